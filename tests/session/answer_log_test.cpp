/*
 * Checks the 146-byte answer record kept in a student's session log, the log's file name and path,
 * reading and writing whole logs, and doSaveLog at the end of a sitting. encodeAnswerRecord and
 * decodeAnswerRecord are tested against hand-built bytes. writeSessionLog and readSessionLog are
 * tested against files that hold older records, that cannot be opened, that exceed the largest
 * log, or that are not regular files. The last test runs a three-question sitting through
 * SittingTest and reads back the log it saves.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "common/paths.h"
#include "session/answer_record.h"
#include "session/session_log.h"
#include "session/session_log_layout.h"
#include "session_fixture.h"

namespace quiz {
namespace {

using testing::TempFolder;

// Builds a string of raw bytes so that expected records can be spelled out field by field.
std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// Sets every field, including the optional texts, so that a round trip covers each one.
AnswerRecord sample() {
  AnswerRecord r;
  r.marked = true;
  r.choices[0] = true;
  r.choices[2] = true;
  r.visits = 3;
  r.savedAt = "10:15 AM";
  r.status = AnswerStatus::Partial;
  r.points = 1.5f;
  r.answerText = "Paris";
  r.partialValue = "3";
  return r;
}

TEST(AnswerRecordBytes, FieldByFieldLittleEndianBlankPadded) {
  // Field offsets: marked 0, eight two-byte choice flags 2, visits 18, savedAt 20, status 40,
  // points 42, answerText 46, partialValue 136; the sizes sum to 146.
  const std::string expected = bytes({1, 0}) +                                   // marked
                               bytes({1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) +  // A..H
                               bytes({3, 0}) +                                   // visits
                               "10:15 AM" + std::string(12, ' ') +               // savedAt
                               bytes({2, 0}) +                                   // status
                               bytes({0x00, 0x00, 0xC0, 0x3F}) +                 // 1.5f
                               "Paris" + std::string(85, ' ') +                  // answerText
                               "3" + std::string(9, ' ');                        // partialValue
  ASSERT_EQ(expected.size(), 146u);
  EXPECT_EQ(encodeAnswerRecord(sample()), expected);
  EXPECT_EQ(decodeAnswerRecord(expected), sample());
}

TEST(AnswerRecordBytes, NeverWrittenTextsAreNulAndLongTextsAreCut) {
  // Absent texts stay NUL. A present but empty savedAt is blank-padded and reads back as an empty
  // string rather than as no value, which is how the decoder tells the two cases apart.
  EXPECT_EQ(encodeAnswerRecord(AnswerRecord{}), std::string(146, '\0'));
  AnswerRecord r;
  r.answerText = std::string(100, 'x');
  r.savedAt = "";
  const std::string b = encodeAnswerRecord(r);
  // The 100-character answer is cut to the field's 90.
  EXPECT_EQ(b.substr(46, 90), std::string(90, 'x'));
  EXPECT_EQ(b.substr(20, 20), std::string(20, ' '));
  EXPECT_EQ(b.substr(136, 10), std::string(10, '\0'));
  EXPECT_EQ(decodeAnswerRecord(b).savedAt, std::optional<std::string>(""));
  EXPECT_FALSE(decodeAnswerRecord(b).partialValue.has_value());
}

TEST(SessionLogFile, NameFollowsTheStudentAndStaysInTheFolder) {
  EXPECT_EQ(logFileName("Ann"), "Ann.log");
  // Backslashes and slashes both become underscores, so the name cannot leave the log folder; an
  // empty name still gets the extension.
  EXPECT_EQ(logFileName(""), ".log");
  EXPECT_EQ(logFileName("..\\..\\x"), ".._.._x.log");
  EXPECT_EQ(logFileName("a/b"), "a_b.log");
  TempFolder dir;
  EXPECT_EQ(logFilePath(dir.str(), "Ann"), dir.file("Ann.log"));
  // An existing file whose name differs only in case is reused rather than a second one being
  // made.
  paths::writeFileAtomic(dir.file("ANN.LOG"), "");
  EXPECT_EQ(logFilePath(dir.str(), "Ann"), dir.file("ANN.LOG"));
}

TEST(SessionLogFile, WritesNRecordsAndKeepsLaterOnes) {
  TempFolder dir;
  const std::string path = dir.file("Ann.log");
  // Three old records followed by four bytes of tail; writing two records must overwrite only the
  // first two.
  const std::string old = std::string(146, 'a') + std::string(146, 'b') + std::string(146, 'c') + "tail";
  paths::writeFileAtomic(path, old);
  const std::vector<AnswerRecord> answers = {sample()};
  ASSERT_TRUE(writeSessionLog(path, answers, 2));  // a second record beyond the answers is empty
  std::string now;
  paths::readFile(path, now, paths::kMaxTextFileBytes);
  EXPECT_EQ(now, encodeAnswerRecord(sample()) + std::string(146, '\0') + std::string(146, 'c') + "tail");
  const auto back = readSessionLog(path);
  // The four-byte tail is not a whole record, so three records come back.
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0], sample());
}

TEST(SessionLogFile, FailureLeavesFalse) {
  TempFolder dir;
  // A directory at the log path makes the write fail.
  std::filesystem::create_directory(dir.file("Ann.log"));
  EXPECT_FALSE(writeSessionLog(dir.file("Ann.log"), {sample()}, 1));
}

// A log is read no further than a log can reach (one record a question of the largest sitting),
// and a log name that stands for a device or a pipe is no log: the end of the sitting neither
// hangs nor grows without end, and a regular log takes its place.
TEST(SessionLogFile, ReadsNoFurtherThanALogCanHold) {
  TempFolder dir;
  const size_t most = layout::answer::kMaxLogBytes;
  const std::string big = dir.file("Big.log");
  paths::writeFileAtomic(big, std::string(146, 'a'));
  // resize_file leaves a large sparse file past the limit. Reading stops at kMaxRecords, and
  // writing cuts the file down to kMaxLogBytes.
  std::filesystem::resize_file(big, most + 10 * 146);  // sparse
  EXPECT_EQ(readSessionLog(big).size(), layout::answer::kMaxRecords);
  ASSERT_TRUE(writeSessionLog(big, {sample()}, 1));
  EXPECT_EQ(std::filesystem::file_size(big), most);
  const auto back = readSessionLog(big);
  ASSERT_EQ(back.size(), layout::answer::kMaxRecords);
  EXPECT_EQ(back[0], sample());

  // A FIFO and a symlink to /dev/zero would block a read or never end it. Both read as empty, and
  // writing replaces the link itself with a regular file, as symlink_status checks.
  ASSERT_EQ(::mkfifo(dir.file("Pipe.log").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.file("Zero.log"));
  for (const char* name : {"Pipe.log", "Zero.log"}) {
    EXPECT_TRUE(readSessionLog(dir.file(name)).empty()) << name;
    ASSERT_TRUE(writeSessionLog(dir.file(name), {sample(), sample()}, 2)) << name;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir.file(name)))) << name;
    EXPECT_EQ(readSessionLog(dir.file(name)).size(), 2u) << name;
  }
}

class SessionLogTest : public testing::SittingTest {};

TEST_F(SessionLogTest, DoSaveLogWritesEveryAnswerAndRetriesThroughThePrompt) {
  start({testing::choiceQuestion("1", "A"), testing::typedQuestion("2", "Paris"), testing::choiceQuestion("3", "B")});
  answer("A");
  session->setTypedAnswer("  Paris  ");
  session->next();
  session->setStudentName("Ann");
  // The first save fails on a directory. The prompt removes it, so the retry writes and exactly
  // one prompt is shown.
  std::filesystem::create_directory(dir.file("Ann.log"));
  prompts.onInformation = [&](const std::string&) { std::filesystem::remove(dir.file("Ann.log")); };
  session->doSaveLog();
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].title, "Database Syncronization Message");
  EXPECT_EQ(prompts.shown[0].message, "Log Database synchronize failed. Click OK to try again. ");

  const auto log = readSessionLog(dir.file("Ann.log"));
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].visits, 1);
  EXPECT_EQ(log[0].status, AnswerStatus::Correct);
  EXPECT_EQ(log[0].savedAt, std::optional<std::string>("10:15 AM"));
  EXPECT_FALSE(log[0].answerText.has_value());  // stored only for typed answers
  EXPECT_EQ(log[1].answerText, std::optional<std::string>("  Paris"));  // as typed, cut, right-padded
  EXPECT_EQ(log[1].status, AnswerStatus::Correct);
  // The question never answered: count 0, result 0, NUL texts.
  const std::string raw = fileBytes("Ann.log").substr(2 * 146, 146);
  EXPECT_EQ(raw.substr(18, 2), std::string(2, '\0'));
  EXPECT_EQ(raw.substr(20, 20), std::string(20, '\0'));
  EXPECT_EQ(raw.substr(40, 2), std::string(2, '\0'));
  EXPECT_EQ(raw.substr(46, 90), std::string(90, '\0'));
  // The unanswered question's points field still holds 1000 / 3, unlike the zeroed fields checked
  // above.
  EXPECT_FLOAT_EQ(log[2].points, 1000.0f / 3.0f);
}

}  // namespace
}  // namespace quiz
