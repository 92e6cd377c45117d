/*
 * Sets up each sitting test. start writes Test.dat, the sitting and the bank into a TempFolder,
 * builds a TestSession over the fakes and RecordingHost, loads it, then clears the host's call
 * log. A test must call start before answer or anything else that uses session, because session is
 * null until then. Tests then drive the session through answer or direct calls and check
 * host.calls, messages() and fileBytes(). RecordingHost turns most callbacks into short strings,
 * and the marked-questions window answers from a queue that the test fills in advance.
 */
#pragma once
// A sitting in a temporary test folder as the preparation leaves it (qzqd.dat = the sitting's
// questions, OrigQ.dat = the bank), a session host that records every call, and small builders
// for questions.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/test_data.h"
#include "session/test_session.h"
#include "support/fakes.h"
#include "support/folder_builder.h"

namespace quiz::testing {

// A choice question; correct lists the correct letters ("AC"), options A..D are filled.
inline QuestionRecord choiceQuestion(const std::string& id, const std::string& correct, const std::string& weight = "5",
                                     const std::string& kind = "1") {
  QuestionRecord q = makeQuestion(id, "Cat " + id, "Text of " + id);
  q.kind = kind;
  q.weight = weight;
  q.partialCredit = "3";
  // Overwrites all eight slots that makeQuestion started with Yes/No. For correct "AC", options
  // become "Option A".."Option D" then four empty ones, and the correct flags become
  // 1,0,1,0,0,0,0,0.
  for (size_t i = 0; i < 8; ++i) {
    q.options[i] = i < 4 ? "Option " + std::string(1, static_cast<char>('A' + i)) : "";
    q.correct[i] = correct.find(static_cast<char>('A' + i)) != std::string::npos ? "1" : "0";
  }
  q.explanation = "Because.";
  q.exhibit = "NONE";
  return q;
}

inline QuestionRecord typedQuestion(const std::string& id, const std::string& key, const std::string& weight = "5") {
  // An empty correct string leaves every flag "0". The options are then wiped and slot 0 alone
  // holds the key, with kind "3".
  QuestionRecord q = choiceQuestion(id, "", weight, "3");
  q.options.fill("");
  q.options[0] = key;
  return q;
}

// Every call the session makes on its host, as a short text.
class RecordingHost : public SessionHost {
 public:
  TestSession* session = nullptr;
  std::vector<std::string> calls;
  std::deque<ReviewChoice> reviewChoices;  // answers of the marked-questions window (cancel when empty)
  std::vector<std::vector<MarkedRow>> reviewRows;
  std::vector<std::string> scriptLines;
  std::vector<std::string> feedbackTexts;
  // Returned unchanged from runQuestionBlock, so a test decides what the session sees from every
  // question block.
  bool suppressQuestionBlocks = false;
  std::function<void(const std::string&)> onBlock;  // lets a test act inside a script block
  std::function<void()> onScoreReport;
  std::function<void()> onFeedback;

  // These read host.session, so the pointer must be set before the session calls back. start
  // assigns it before load.
  void applyAppearance() override { calls.push_back("appearance " + session->displaySource()); }
  void showWindow() override { calls.push_back("show window"); }
  void drawQuestion() override { calls.push_back("draw " + std::to_string(session->current())); }
  void runViewStep() override { calls.push_back("view " + session->displaySource()); }
  void runBlock(const std::string& header) override {
    calls.push_back("block " + header);
    if (onBlock) onBlock(header);
  }
  bool runQuestionBlock(const std::string& header) override {
    calls.push_back("question block " + header);
    return suppressQuestionBlocks;
  }
  const std::vector<std::string>& testScriptLines() override { return scriptLines; }
  void runScriptLinesAt(size_t index, const std::string& endLine) override {
    calls.push_back("lines " + std::to_string(index) + " to " + endLine);
  }
  void showFeedback(const std::string& text, bool correct) override {
    calls.push_back(correct ? "feedback correct" : "feedback incorrect");
    feedbackTexts.push_back(text);
    if (onFeedback) onFeedback();
  }
  ReviewChoice showMarkedQuestions(MarkedListForm form, const std::vector<MarkedRow>& rows) override {
    calls.push_back(form == MarkedListForm::Cancel ? "marked list cancel-form" : "marked list end-form");
    reviewRows.push_back(rows);
    // Each showing consumes one queued choice from the front, and an empty queue means cancel. Two
    // showings with one queued choice give that choice, then cancel.
    if (reviewChoices.empty()) return ReviewChoice::cancel();
    const ReviewChoice c = reviewChoices.front();
    reviewChoices.pop_front();
    return c;
  }
  void showScoreReport() override {
    calls.push_back("score report");
    if (onScoreReport) onScoreReport();
  }
  std::string timeOfDayText() override { return "10:15 AM"; }
  void setBusy(bool busy) override { calls.push_back(busy ? "busy" : "normal"); }

  // The calls that match a prefix, in order.
  std::vector<std::string> callsStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  bool called(const std::string& call) const {
    for (const std::string& c : calls)
      if (c == call) return true;
    return false;
  }
};

class SittingTest : public ::testing::Test {
 protected:
  TempFolder dir;
  FakePrompts prompts;
  FakePlatform platform;
  TestData data{prompts, platform};
  RecordingHost host;
  std::unique_ptr<TestSession> session;
  TestHeader header = TestHeader::makeNew("1/1/2026");

  // These values sit only in the member until start writes Test.dat. A test can still change
  // header after construction and before start.
  SittingTest() {
    header.totalPoints = "1000";
    header.correctMessage = "0";
    header.incorrectMessage = "0";
    header.showScoreReport = "0";
  }

  // Writes the folder and loads the sitting.
  void start(const std::vector<QuestionRecord>& sitting, std::vector<QuestionRecord> bank = {}) {
    // With no bank given, OrigQ.dat gets the same records as qzqd.dat.
    if (bank.empty()) bank = sitting;
    writeHeader(dir.file("Test.dat"), header);
    writeQuestions(dir.file("qzqd.dat"), sitting);
    writeQuestions(dir.file("OrigQ.dat"), bank);
    data.setFolders(dir.str(), "");
    session = std::make_unique<TestSession>(data, prompts, platform, host);
    // Set before load, so host callbacks made during load can already read the session.
    host.session = session.get();
    session->load();
    // Only the host's log is cleared. prompts.shown and the platform's lists still hold what load
    // produced.
    host.calls.clear();
  }

  // Ticks the boxes of these letters (as clicks) and presses Next.
  void answer(const std::string& letters) {
    // Maps each letter to a zero-based index, so "AC" clicks 0 then 2, and next is pressed once
    // after all the clicks.
    for (char c : letters) session->clickChoice(c - 'A', true);
    session->next();
  }

  // Runs an action that must end the program.
  template <typename F>
  void expectProgramEnd(F&& action) {
    // Passes only if ProgramEnded escapes. The default FakePlatform ending (Throw) is what turns
    // endProgram into that exception.
    EXPECT_THROW(action(), ProgramEnded);
  }

  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    // Gives each recorded prompt as "title: message", in the order shown.
    for (const auto& s : prompts.shown) out.push_back(s.title + ": " + s.message);
    return out;
  }

  std::string fileBytes(const std::string& name) const {
    std::string bytes;
    // Reads the named file in the test folder, up to paths::kMaxTextFileBytes.
    paths::readFile(dir.file(name), bytes, paths::kMaxTextFileBytes);
    return bytes;
  }
};

inline std::vector<QuestionRecord> choiceQuestions(int n, const std::string& correct = "A") {
  std::vector<QuestionRecord> qs;
  // Ids run Q1..Qn, and every question shares the same correct letters, "A" by default.
  for (int i = 1; i <= n; ++i) qs.push_back(choiceQuestion("Q" + std::to_string(i), correct));
  return qs;
}

}  // namespace quiz::testing
