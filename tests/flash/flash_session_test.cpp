// The flashcard session on a real sitting folder: the faces, wrap-around, reveal with the
// explanation's file forms, judging, sorting with the card on show, the options' extra lines, the
// log and the restore at the end, and the sets that are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/paths.h"
#include "flash/flash_session.h"
#include "session/session_log.h"
#include "support/fakes.h"
#include "support/folder_builder.h"

namespace quiz::flash {
namespace {

using testing::FakePlatform;
using testing::FakePrompts;
using testing::TempFolder;

QuestionRecord question(int n, const std::string& topic, const std::string& weight = "5") {
  // Every question has the options Alpha, Beta and Gamma. Alpha and Gamma are marked correct, and
  // the explanation names the question's number.
  QuestionRecord q = testing::makeQuestion(std::to_string(n), topic, "Question " + std::to_string(n) + "?");
  q.weight = weight;
  q.options = {"Alpha", "Beta", "Gamma", "", "", "", "", ""};
  q.correct = {"1", "0", "1", "0", "0", "0", "0", "0"};
  q.explanation = "Because " + std::to_string(n) + ".";
  return q;
}

struct FlashFixture : ::testing::Test {
  TempFolder folder;
  FakePrompts prompts;
  FakePlatform platform;
  TestData data{prompts, platform};

  // A sitting of these questions; the bank (OrigQ.dat) holds one more record so that the restore
  // can be told from the sitting.
  void sitting(const std::vector<QuestionRecord>& questions, const std::string& total = "1000",
               const std::string& delivery = "") {
    // The sitting's header sets the total and the pass mark used by the grade, and sets the
    // delivery mode that the close step checks.
    TestHeader h = TestHeader::makeNew("1/1/2026");
    h.appearance.title = "Networks";
    h.totalPoints = total;
    h.passingScore = "600";
    h.deliveryMode = delivery;
    h.printAllowed = "1";
    testing::writeHeader(folder.file("Test.dat"), h);
    testing::writeQuestions(folder.file("qzqd.dat"), questions);
    std::vector<QuestionRecord> bank = questions;
    // The bank has one record more than the sitting. After a restore, qzqd.dat holding n+1 records
    // shows that the bank came back, not that the sitting stayed.
    bank.push_back(question(99, "Bank"));
    testing::writeQuestions(folder.file("OrigQ.dat"), bank);
    data.setFolders(folder.str(), "");
    data.readHeader(folder.str());
  }
  // Counts records by dividing the file's byte size by 9188. For example, seven records make a
  // file of 64316 bytes.
  size_t records(const std::string& name) { return std::filesystem::file_size(folder.file(name)) / 9188; }
};

TEST_F(FlashFixture, FacesWrapAroundAndJudging) {
  std::vector<QuestionRecord> qs;
  for (int n = 1; n <= 12; ++n) qs.push_back(question(n, n % 2 ? "Odd" : "Even"));
  sitting(qs);
  FlashSession s(data, prompts, platform);
  s.load();
  EXPECT_EQ(s.caption(), " F L A S H C A R D S   -   Networks");
  EXPECT_EQ(s.row(), 0u);
  EXPECT_EQ(s.frontFace(), "Question 1?");
  EXPECT_EQ(s.backFace(), "Click here to see answer.");
  // Loading shows the first card and marks it Viewed. Cards not yet shown stay Incomplete.
  EXPECT_EQ(s.card().state, CardState::Viewed);
  EXPECT_EQ(s.cards().atRow(1).state, CardState::Incomplete);
  EXPECT_EQ(s.statusText(), "Viewing flashcard 1 of 12.");

  // Back from row 0 wraps to the last row, which holds card 12.
  s.back();  // from the first to the last
  EXPECT_EQ(s.card().number, 12);
  s.next();  // and round again
  EXPECT_EQ(s.card().number, 1);
  s.showRow(11);
  s.next();
  EXPECT_EQ(s.card().number, 1);

  s.reveal();
  // The back lists the options flagged "1", one per line. Then come a blank line, a rule line and
  // the explanation.
  EXPECT_EQ(s.backFace(), "Alpha\r\nGamma\r\n\r\n____________________\r\nBecause 1.");
  // Judges card 1 correct and card 2 incorrect, then returns to card 1.
  s.judge(true);
  s.next();
  s.judge(false);
  s.back();
  // A judged card shown again keeps its judgement; only Incomplete becomes Viewed.
  EXPECT_EQ(s.card().state, CardState::Correct);
  EXPECT_EQ(s.cards().atRow(1).state, CardState::Incorrect);
}

TEST_F(FlashFixture, OptionsAddLinesAndAutoReveal) {
  std::vector<QuestionRecord> qs;
  for (int n = 1; n <= 10; ++n) qs.push_back(question(n, "Topic A"));
  // With a total of "100", ten weight-5 cards are worth 10 points each. That is the figure the
  // weight line shows.
  sitting(qs, "100");
  FlashSession s(data, prompts, platform);
  s.load();
  s.options().topic = true;
  s.options().weight = true;
  // The front changes when a card is shown, not when the option is ticked.
  EXPECT_EQ(s.frontFace(), "Question 1?");
  s.next();
  EXPECT_EQ(s.frontFace(), "Topic: Topic A\r\nQuestion Weight : 5 (Worth 10 points)\r\n\r\nQuestion 2?");
  s.options().topic = false;
  s.options().autoReveal = true;
  s.next();
  EXPECT_EQ(s.frontFace(), "Question Weight : 5 (Worth 10 points)\r\n\r\nQuestion 3?");
  // With autoReveal on, the next card is shown with its back already revealed.
  EXPECT_TRUE(s.revealed());
  EXPECT_EQ(s.backFace().substr(0, 14), "Alpha\r\nGamma\r\n");
}

TEST_F(FlashFixture, ExplanationFileFormsAndTheFrontAsStored) {
  std::vector<QuestionRecord> qs{question(1, "t"), question(2, "t"), question(3, "t"), question(4, "t")};
  // The explanation names a file relative to the sitting folder. why.txt is written below with
  // bare "\n" breaks.
  qs[0].explanation = "\\\\file: why.txt";
  // No such file is written, so the reveal shows the not-found text in place of the explanation.
  qs[1].explanation = "\\\\file: ../outside.txt";
  qs[2].explanation = "\\\\blank:";
  qs[3].text = "\\\\file: front.txt";
  std::ofstream(folder.file("why.txt"), std::ios::binary) << "line one\nline two";
  sitting(qs);
  FlashSession s(data, prompts, platform);
  s.load();
  s.reveal();
  // The file's "\n" breaks come back as "\r\n", and a final "\r\n" is added after the last line.
  EXPECT_EQ(s.backFace(), "Alpha\r\nGamma\r\n\r\n____________________\r\nline one\r\nline two\r\n");
  s.next();
  s.reveal();
  EXPECT_EQ(s.backFace(), "Alpha\r\nGamma\r\n\r\n____________________\r\n[Question Text file not found]");
  s.next();
  s.reveal();
  EXPECT_EQ(s.backFace(), "Alpha\r\nGamma\r\n");  // a blank explanation adds no rule
  s.next();
  EXPECT_EQ(s.frontFace(), "\\\\file: front.txt");  // the front is never resolved
}

TEST_F(FlashFixture, SortingKeepsTheCardOnShowAndItsState) {
  std::vector<QuestionRecord> qs{question(1, "c"), question(2, "a"), question(3, "b")};
  sitting(qs);
  FlashSession s(data, prompts, platform);
  s.load();
  s.next();  // card 2
  s.judge(true);
  // Topics c, a and b sort as a, b, c. Card 2 moves to row 0, and the row shown follows it with
  // its Correct state.
  s.sortBy(Column::Topic);
  EXPECT_EQ(s.row(), 0u);
  EXPECT_EQ(s.card().number, 2);
  EXPECT_EQ(s.card().state, CardState::Correct);
  EXPECT_EQ(s.statusText(), "Viewing flashcard 1 of 3.");
  s.next();
  EXPECT_EQ(s.card().number, 3);
}

TEST_F(FlashFixture, CloseWritesTheLogAndRestoresTheBank) {
  std::vector<QuestionRecord> qs;
  for (int n = 1; n <= 6; ++n) qs.push_back(question(n, n <= 3 ? "Alpha" : "Beta"));
  sitting(qs);
  FlashSession s(data, prompts, platform);
  s.load();
  // Cards 1 and 2 are judged correct and card 3 incorrect. Alpha holds cards 1 to 3, so it scores
  // 2 of 3 at 1000/6 each, about 333.33, shown as 333.
  s.judge(true);
  s.next();
  s.judge(true);
  s.next();
  s.judge(false);
  const GradeSummary g = s.grade();
  ASSERT_EQ(g.rows.size(), 2u);
  EXPECT_EQ(g.rows[0].text, "2 of 3 correct. (333 points)");
  EXPECT_EQ(g.rows[1].text, "0 of 3 correct. (0 points)");
  EXPECT_EQ(g.cumulativeText, "Your Cumulative Score: 333");
  // Closing ends the session by throwing ProgramEnded, after writing the log and restoring the
  // bank.
  EXPECT_THROW(s.close(), ProgramEnded);
  const auto log = readSessionLog(folder.file("Student.log"));
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0].status, AnswerStatus::Correct);
  EXPECT_EQ(log[1].status, AnswerStatus::Correct);
  EXPECT_EQ(log[2].status, AnswerStatus::Incorrect);
  // Every card keeps its loaded value of 1000/6, about 166.667, whether judged or not.
  EXPECT_NEAR(log[5].points, 166.667, 0.001);
  // The bank is back in qzqd.dat and OrigQ.dat is gone.
  EXPECT_EQ(records("qzqd.dat"), 7u);
  EXPECT_FALSE(paths::exists(folder.file("OrigQ.dat")));
}

TEST_F(FlashFixture, LogUnderTheSignedInStudentAndNoRestoreInAdministeredDelivery) {
  // The NETWORK delivery mode is set for this sitting.
  sitting({question(1, "t"), question(2, "t")}, "1000", "NETWORK");
  FlashSession s(data, prompts, platform);
  // The name must be set before closing, since the log file is named after it.
  s.setStudentName("Ann");
  s.load();
  EXPECT_THROW(s.close(), ProgramEnded);
  EXPECT_EQ(readSessionLog(folder.file("Ann.log")).size(), 2u);
  // Under this delivery mode the sitting's two records stay in qzqd.dat, and OrigQ.dat is kept.
  EXPECT_EQ(records("qzqd.dat"), 2u);
  EXPECT_TRUE(paths::exists(folder.file("OrigQ.dat")));
}

TEST_F(FlashFixture, ALogThatCannotBeWrittenIsToldAndTheBankStillComesBack) {
  sitting({question(1, "t"), question(2, "t")});
  std::filesystem::create_directory(folder.file("Student.log"));  // a folder where the log would go
  FlashSession s(data, prompts, platform);
  s.load();
  // The failed log write is reported through one prompt that names the file. The restore still
  // runs, leaving the bank's 2+1 records.
  EXPECT_THROW(s.close(), ProgramEnded);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].title, "File Error");
  EXPECT_NE(prompts.shown[0].message.find("Student.log"), std::string::npos);
  EXPECT_EQ(records("qzqd.dat"), 3u);
}

TEST_F(FlashFixture, FewerThanTwoCardsAreRefusedAndTheBankRestored) {
  // Zero and one card are both refused.
  for (int count : {0, 1}) {
    std::vector<QuestionRecord> qs;
    for (int n = 1; n <= count; ++n) qs.push_back(question(n, "t"));
    sitting(qs);
    // For the zero case this leaves qzqd.dat as an empty file of zero bytes.
    if (count == 0) std::ofstream(folder.file("qzqd.dat"), std::ios::binary | std::ios::trunc);
    prompts.shown.clear();
    FlashSession s(data, prompts, platform);
    EXPECT_THROW(s.load(), ProgramEnded) << count;
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].title, "Invalid Test");
    EXPECT_EQ(prompts.shown[0].message,
              "Generated Test has less than 2 questions, and will therefore now be ended (valid tests must have 2 "
              "or more questions).");
    // After the refusal the bank is back, with count+1 records, and OrigQ.dat is removed.
    EXPECT_EQ(records("qzqd.dat"), static_cast<size_t>(count) + 1) << count;
    EXPECT_FALSE(paths::exists(folder.file("OrigQ.dat")));
  }
}

TEST_F(FlashFixture, UnreadableRecordsAndOddTotals) {
  std::vector<QuestionRecord> qs{question(1, "t", "5"), question(2, "t", "x"), question(3, "t", "12")};
  sitting(qs, "garbage");
  // A record in the middle overwritten with bytes that decipher to nonsense.
  {
    std::fstream f(folder.file("qzqd.dat"), std::ios::in | std::ios::out | std::ios::binary);
    // The offset lands in the second record. The 3000 bytes end at offset 12521, short of the
    // third record at 18376, so only card 2 is damaged.
    f.seekp(9188 + 333);
    const std::string junk(3000, '\xff');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  FlashSession s(data, prompts, platform);
  s.load();
  ASSERT_EQ(s.cards().size(), 3u);
  // Weights that are no level count as 0; the set's one scored card is worth the whole 1000.
  EXPECT_FLOAT_EQ(s.cards().cards()[0].points, 1000.0f);
  // Card 3's weight "12" is outside the ten levels.
  EXPECT_FLOAT_EQ(s.cards().cards()[2].points, 0.0f);
  s.showRow(1);
  s.reveal();
  // With the total "garbage" the grade bars stay empty, though the points were still counted
  // against 1000.
  EXPECT_EQ(s.grade().requiredBar, 0);
}

}  // namespace
}  // namespace quiz::flash
