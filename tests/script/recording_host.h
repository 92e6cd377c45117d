#pragma once
// A script host for tests: answers from queues (FakePrompts), keeps the sitting's values in plain fields and
// writes everything the engine asks of the outside world to a transcript, one line per event
// (fields separated by TAB; CR LF written as \n, TAB as \t).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/input_operation.h"
#include "script/script_host.h"
#include "support/fakes.h"

namespace quiz::testing {

inline std::string escapeField(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "\\n";
      ++i;
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out;
}

// A prompt as a transcript line; an input closed without an answer shows as "(closed)".
inline std::string transcriptLine(const FakePrompts::Shown& s) {
  if (s.kind == "message") return "message\t" + escapeField(s.title) + "\t" + escapeField(s.message);
  if (s.kind == "yesno") return "yesno\t" + escapeField(s.title) + "\t" + escapeField(s.message) + "\t" + *s.answer;
  return "input\t" + s.kind.substr(s.kind.find(':') + 1) + "\t" + escapeField(s.title) + "\t" + escapeField(s.message) +
         "\t" + (s.answer ? escapeField(*s.answer) : "(closed)");
}

class RecordingHost : public script::ScriptHost {
 public:
  RecordingHost() {
    promptsImpl.onShown = [this](const FakePrompts::Shown& s) { transcript.push_back(transcriptLine(s)); };
  }
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  std::vector<std::string> transcript;
  // Questions answered from the queues, then "no"; inputs closed once the queue is empty.
  FakePrompts promptsImpl = quietPrompts(false, std::nullopt);
  PromptValues values;
  FakePlatform platformImpl;

  // The sitting.
  std::map<script::SessionText, std::string> texts;
  double scoreValue = 0;
  int questions = 0;
  script::AnswerProgress answerProgress;
  int lastNumber = 0;
  std::map<int, script::QuestionFacts> questionsByIndex;
  std::string questionScript;
  std::string date = "3/15/2024", time = "2:05:09 PM";
  script::DateOrder order = script::DateOrder::MonthDayYear;
  std::map<std::string, std::string> properties;
  std::map<std::string, std::string> pages;
  bool echoAfterStatement = false;
  // What a click does besides being written down (a button whose handler runs a block).
  std::function<void(const std::string&)> onClick;

  Prompts& prompts() override { return promptsImpl; }
  PromptValues& promptValues() override { return values; }
  Platform& platform() override { return platformImpl; }

  std::string dateText() override { return date; }
  std::string timeText() override { return time; }
  script::DateOrder dateOrder() override { return order; }
  std::string sessionText(script::SessionText which) override {
    const auto it = texts.find(which);
    return it == texts.end() ? std::string() : it->second;
  }
  double score() override { return scoreValue; }
  int questionCount() override { return questions; }
  script::AnswerProgress progress() override { return answerProgress; }
  int lastAnsweredNumber() override { return lastNumber; }
  script::QuestionFacts question(int index) override {
    const auto it = questionsByIndex.find(index);
    return it == questionsByIndex.end() ? script::QuestionFacts{} : it->second;
  }
  std::string resultDocument(script::ResultDocument which) override {
    return "[document " + std::to_string(static_cast<int>(which)) + "]";
  }
  std::string categoryPoints(const std::string& category) override { return "[points of " + category + "]"; }
  std::string questionScriptText() override { return questionScript; }

  std::string readProperty(const std::string& call) override {
    transcript.push_back("property\t" + escapeField(call));
    const auto it = properties.find(call);
    return it == properties.end() ? "(--Err#:438)" : it->second;
  }
  void command(script::CommandKind kind, std::string& statement) override {
    transcript.push_back(std::string("command\t") + script::commandKindName(kind) + "\t" + escapeField(statement));
  }
  void click(const std::string& target) override {
    transcript.push_back("click\t" + target);
    if (onClick) onClick(target);
  }
  void navigate(script::Navigation n) override {
    transcript.push_back(std::string("navigate\t") + (n == script::Navigation::Next ? "next" : "back"));
  }
  void afterStatement(const std::string& statement) override {
    if (echoAfterStatement) transcript.push_back("after\t" + escapeField(statement));
  }
  void setFormElement(const std::string& name, const std::string& value) override {
    transcript.push_back("form\t" + escapeField(name) + "\t" + escapeField(value));
  }
  script::FetchedPage fetchPage(const std::string& address) override {
    transcript.push_back("fetch\t" + address);
    const auto it = pages.find(address);
    if (it == pages.end()) return {std::nullopt, "the server does not answer"};
    return {it->second, {}};
  }
};

}  // namespace quiz::testing
