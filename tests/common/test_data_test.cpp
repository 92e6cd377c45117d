/*
 * Tests the data of a test folder: the header in Test.dat, the records of the question bank
 * qzqd.dat, text indirections, and the sitting's file swap. The swap moves the bank aside to
 * OrigQ.dat and puts the assembled ToUse.dat in its place, and the restore at the end of a sitting
 * or recoverInterruptedSitting at the next start puts the bank back. A TestData is built over fake
 * prompts and a fake platform and pointed at a temporary folder, and SetUp writes a fresh header
 * into that folder. Paths that end the program show one prompt and throw ProgramEnded, and the
 * tests catch it and read prompts.shown. The swap and restore are stopped after each step, killed
 * at varying moments in child processes, and run under injected file faults from io::ScopedFaults.
 * Each time, the checks require qzqd.dat to hold the original bank and OrigQ.dat to be gone.
 */
#include "common/test_data.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "common/io_faults.h"
#include "common/paths.h"
#include "common/record_layouts.h"
#include "common/test_records_fields.h"
#include "common/text_cipher.h"
#include "support/fakes.h"
#include "support/folder_builder.h"

namespace quiz {
namespace {

using testing::FakePlatform;
using testing::FakePrompts;
using testing::TempFolder;

// Questions with ids "Q1" to "Qn" in category "Cat", so the id of each question matches its
// 1-based position.
std::vector<QuestionRecord> bank(int n) {
  std::vector<QuestionRecord> qs;
  for (int i = 1; i <= n; ++i) qs.push_back(testing::makeQuestion("Q" + std::to_string(i), "Cat"));
  return qs;
}

// The result of readFile is ignored, so comparisons rest on whatever bytes it leaves in data.
std::string fileBytes(const std::string& path) {
  std::string data;
  paths::readFile(path, data, paths::kMaxTextFileBytes);
  return data;
}

class TestDataTest : public ::testing::Test {
 protected:
  TempFolder dir;
  FakePrompts prompts;
  FakePlatform platform;
  // data is declared after prompts and platform and constructed from them, so both are built
  // before it.
  TestData data{prompts, platform};

  void SetUp() override {
    // The empty second argument means no source folder; the source-folder test passes one there
    // instead.
    data.setFolders(dir.str(), "");
    // Every test starts with a header in the folder, so readHeader finds one unless a test removes
    // or replaces it.
    testing::writeHeader(dir.file("Test.dat"), TestHeader::makeNew("1/1/2026"));
  }
};

TEST_F(TestDataTest, HeaderRoundTripsEveryMember) {
  // Sets a few members and relies on makeNew for the rest: the preset rule, a 150/150/150
  // background, score report "1" and correct sound "0".
  TestHeader h = TestHeader::makeNew("12/13/2026");
  h.appearance.title = "Networking Basics";
  h.helpText = "Line one\r\nLine two";
  h.deliveryMode = "ENTERPRISE";
  h.appearance.titleBarColour = {10, 20, 255};
  testing::writeHeader(dir.file("Test.dat"), h);
  data.readHeader(dir.str());
  const TestHeader& r = data.header();
  EXPECT_EQ(r.appearance.title, "Networking Basics");
  EXPECT_EQ(r.helpText, "Line one\r\nLine two");
  EXPECT_TRUE(r.isEnterprise());
  EXPECT_EQ(r.presetRule, "Questions from any category or weight");
  EXPECT_EQ(r.appearance.titleBarColour, (HeaderColour{10, 20, 255}));
  EXPECT_EQ(r.appearance.background, (HeaderColour{150, 150, 150}));
  EXPECT_EQ(r.showScoreReport, "1");
  EXPECT_EQ(r.correctSound, "0");
  EXPECT_EQ(r.createdDate, "12/13/2026");
}

// A header colour keeps any 16-bit value it was written with; what it shows is each component
// taken into 0 to 255.
TEST_F(TestDataTest, HeaderColourOutOfRangeIsKeptAndShownClamped) {
  TestHeader h = TestHeader::makeNew("1/1/2026");
  // -1 and 300 lie outside 0 to 255 but fit in 16 bits. They come back as written, while rgb()
  // turns -1 into 0 and 300 into 255. The 16-bit extremes -32768 and 32767 clamp the same way.
  h.appearance.mainBackground = {-1, 300, 128};
  testing::writeHeader(dir.file("Test.dat"), h);
  data.readHeader(dir.str());
  EXPECT_EQ(data.header().appearance.mainBackground, (HeaderColour{-1, 300, 128}));
  EXPECT_EQ(data.header().appearance.mainBackground.rgb(), (Rgb{0, 255, 128}));
  EXPECT_EQ((HeaderColour{-32768, 32767, 255}.rgb()), (Rgb{0, 255, 255}));
}

TEST_F(TestDataTest, TooLongValueIsRefusedNotCut) {
  // 48 characters, one more than the 47 the id field holds. Encoding returns no value, and the
  // error gives the length and the limit instead of storing a shortened id.
  QuestionRecord q = testing::makeQuestion(std::string(48, 'x'), "c");
  std::string error;
  EXPECT_FALSE(encodeQuestion(q, &error).has_value());
  EXPECT_EQ(error, "id is 48 characters long; at most 47 fit");
}

// A reader that needs only the members gets the same ones, from whole and cut records alike.
TEST_F(TestDataTest, MembersAloneDecodeAsTheWholeRecord) {
  QuestionRecord q = testing::makeQuestion("Q7", "Geography", "Which river is longest?");
  q.explanation = "The Nile, by most measures.";
  q.options[2] = "Amazon";
  const std::string record = *encodeQuestion(q);
  // Three lengths: the whole record, a record cut 5 bytes into the question text, and an empty
  // one. For each, both decoders must give the same text members in the same order.
  for (const size_t length : {record.size(), layout::question::kText.offset + 5, size_t{0}}) {
    const std::string_view cut(record.data(), length);
    const QuestionRecord whole = decodeQuestion(cut);
    const QuestionRecord members = decodeQuestionMembers(cut);
    EXPECT_TRUE(members.raw.empty()) << length;
    std::vector<std::string> a, b;
    QuestionRecord w = whole, m = members;
    forEachQuestionText(w, [&](const std::string&, Field, std::string& v) { a.push_back(v); });
    forEachQuestionText(m, [&](const std::string&, Field, std::string& v) { b.push_back(v); });
    EXPECT_EQ(a, b) << length;
  }
  EXPECT_EQ(decodeQuestionMembers(record).text, "Which river is longest?");
}

TEST_F(TestDataTest, ReservedBytesSurviveRewrite) {
  // A blank record whose only content is text in a reserved field. Decoding it, setting an id and
  // encoding it again must carry that text over.
  std::string raw(layout::question::kLength, '\0');
  setField(raw, layout::question::kReserved19, "keep me");
  QuestionRecord q = decodeQuestion(raw);
  q.id = "1";
  const auto out = encodeQuestion(q);
  ASSERT_TRUE(out);
  EXPECT_EQ(getField(*out, layout::question::kReserved19).substr(0, 7), "keep me");
}

TEST_F(TestDataTest, MissingHeaderEndsWithTestNotFound) {
  TempFolder empty;
  // A folder with no Test.dat gives exactly one "Test Not Found" prompt naming the expected path,
  // then ProgramEnded.
  EXPECT_THROW(data.readHeader(empty.str()), ProgramEnded);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].title, "Test Not Found");
  EXPECT_EQ(prompts.shown[0].message, "Unable to find the following test: \r\n\r\n" + empty.str() + "Test.dat");
}

TEST_F(TestDataTest, GarbageOrShortHeaderReadsWithoutCrash) {
  // 107 bytes of filler instead of a header: the help text reads empty, the colour reads as zeros,
  // and nothing throws.
  std::ofstream(dir.file("Test.dat"), std::ios::binary) << std::string(100, '\xC5') << "garbage";
  data.readHeader(dir.str());
  EXPECT_EQ(data.header().helpText, "");
  EXPECT_EQ(data.header().appearance.background, (HeaderColour{0, 0, 0}));
}

TEST_F(TestDataTest, HeaderFoundWithoutRegardToCase) {
  // Renamed to upper case, the file is still read: the title is "Test", the one the SetUp header
  // carries.
  std::filesystem::rename(dir.file("Test.dat"), dir.file("TEST.DAT"));
  data.readHeader(dir.str());
  EXPECT_EQ(data.header().appearance.title, "Test");
}

TEST_F(TestDataTest, CountingCreatesMissingFileAndRetriesBusyOne) {
  // Counting in a folder without qzqd.dat creates it and returns 0.
  EXPECT_EQ(data.countQuestions(dir.str()), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.file("qzqd.dat")));
  // A file that cannot be opened: the prompt repeats until it can.
  std::filesystem::remove(dir.file("qzqd.dat"));
  // A directory with the bank's name cannot be opened as a file, so counting prompts and tries
  // again. The second prompt's hook puts a three-question file in its place, so the count returns
  // 3 after exactly two prompts.
  std::filesystem::create_directory(dir.file("qzqd.dat"));
  int prompts_seen = 0;
  prompts.onInformation = [&](const std::string&) {
    if (++prompts_seen == 2) {
      std::filesystem::remove(dir.file("qzqd.dat"));
      testing::writeQuestions(dir.file("qzqd.dat"), bank(3));
    }
  };
  EXPECT_EQ(data.countQuestions(dir.str()), 3);
  ASSERT_EQ(prompts.shown.size(), 2u);
  EXPECT_EQ(prompts.shown[0].message, "Database Connection Problem. Click OK to reconnect.");
  EXPECT_EQ(prompts.shown[0].title, "Database Syncronization Message");
}

TEST_F(TestDataTest, ReadRetriesWithItsOwnMessage) {
  // The same blocked file for readQuestion; the first prompt's hook puts a two-question bank in
  // place, so the retry reads position 2, id Q2. Its prompt text is not the one counting shows.
  std::filesystem::create_directory(dir.file("qzqd.dat"));
  prompts.onInformation = [&](const std::string&) {
    std::filesystem::remove(dir.file("qzqd.dat"));
    testing::writeQuestions(dir.file("qzqd.dat"), bank(2));
  };
  data.readQuestion(dir.str(), 2);
  EXPECT_EQ(data.current().id, "Q2");
  EXPECT_EQ(prompts.shown.at(0).message, "Data Syncroniztion Timing failed. Click OK to try again.");
}

TEST_F(TestDataTest, FindByIdUsesSixCharacterZeroPaddedForm) {
  // Ids are compared in a six-character form: "42" pads to "000042", and "ABC1234567" keeps its
  // last six, "234567". The searched id is trimmed of spaces. An unpadded "42" and an unknown id
  // give 0, and matches give 1-based positions.
  auto qs = bank(3);
  qs[1].id = "42";
  qs[2].id = "ABC1234567";
  testing::writeQuestions(dir.file("qzqd.dat"), qs);
  EXPECT_EQ(data.findQuestionById("000042"), 2);
  EXPECT_EQ(data.findQuestionById("42"), 0);
  EXPECT_EQ(data.findQuestionById("  000042 "), 2);
  EXPECT_EQ(data.findQuestionById("234567"), 3);
  EXPECT_EQ(data.findQuestionById("00000q1"), 0);
}

TEST_F(TestDataTest, ResolvesTextIndirections) {
  // Lines end in both \r\n and a bare \n, with no final line end; the resolved text has \r\n after
  // every line, the last included.
  std::ofstream(dir.file("Intro.TXT"), std::ios::binary) << "first\r\nsecond\nthird";
  struct Case {
    std::string text, expected;
  } cases[] = {
      {"plain", "plain"},
      {"\\single", "\\single"},
      {"  ", "  "},
      {"\\\\FILE: intro.txt", "first\r\nsecond\r\nthird\r\n"},
      {"\\\\file:intro.txt\r\n", "first\r\nsecond\r\nthird\r\n"},
      {"\\\\blank:anything", ""},
      {"\\\\BLANK:", ""},
      {"\\\\other", "\\\\other"},
      {"\\\\file:..\\outside.txt", "[Question Text file not found]"},
      {"\\\\file:/etc/passwd", "[Question Text file not found]"},
      {"\\\\file:", "[Question Text file not found]"},
      {"\\\\file:new.txt", ""},
  };
  // Only text starting with two backslashes and then FILE: or BLANK:, in any case, is an
  // indirection; one backslash or another word passes through. Spaces and line ends around the
  // name are ignored, and the name matches Intro.TXT regardless of case. A name that climbs out of
  // the folder, an absolute path or an empty name gives the not-found text, while a missing plain
  // name gives empty text and creates the file.
  for (const auto& c : cases) EXPECT_EQ(data.resolveText(c.text), c.expected) << c.text;
  EXPECT_TRUE(std::filesystem::exists(dir.file("new.txt")));
}

TEST_F(TestDataTest, SittingSwapAndRestoreGiveTheBankBack) {
  testing::writeQuestions(dir.file("qzqd.dat"), bank(5));
  const std::string original = fileBytes(dir.file("qzqd.dat"));
  // The assembled sitting holds bank questions 4 and 2.
  testing::writeQuestions(dir.file("ToUse.dat"), {bank(5)[3], bank(5)[1]});
  // After the swap, qzqd.dat holds only the two assembled questions, ToUse.dat is used up, and
  // OrigQ.dat holds the bank byte for byte.
  ASSERT_TRUE(data.swapInAssembled());
  EXPECT_EQ(data.countQuestions(dir.str()), 2);
  EXPECT_FALSE(std::filesystem::exists(dir.file("ToUse.dat")));
  EXPECT_EQ(fileBytes(dir.file("OrigQ.dat")), original);
  data.readHeader(dir.str());
  // The restore ends the program by throwing ProgramEnded even when it succeeds; afterwards the
  // bank is back and OrigQ.dat is gone.
  EXPECT_THROW(data.endOfSessionRestore(), ProgramEnded);
  EXPECT_EQ(fileBytes(dir.file("qzqd.dat")), original);
  EXPECT_FALSE(std::filesystem::exists(dir.file("OrigQ.dat")));
}

TEST_F(TestDataTest, RestoreKeepsWorkingFileWhenBankIsMissing) {
  // With no OrigQ.dat there is no bank to put back, and the restore leaves qzqd.dat as it was.
  testing::writeQuestions(dir.file("qzqd.dat"), bank(2));
  const std::string working = fileBytes(dir.file("qzqd.dat"));
  EXPECT_THROW(data.endOfSessionRestore(), ProgramEnded);
  EXPECT_EQ(fileBytes(dir.file("qzqd.dat")), working);
}

TEST_F(TestDataTest, EnterpriseWritesLastCorrectFlagsBack) {
  TestHeader h = TestHeader::makeNew("d");
  h.deliveryMode = "ENTERPRISE";
  testing::writeHeader(dir.file("Test.dat"), h);
  testing::writeQuestions(dir.file("qzqd.dat"), bank(4));
  auto sitting = bank(4);
  // The sitting holds bank questions 3 and 1 in that order, so working position 1 is Q3.
  testing::writeQuestions(dir.file("ToUse.dat"), {sitting[2], sitting[0]});
  ASSERT_TRUE(data.swapInAssembled());
  data.readHeader(dir.str());
  data.readQuestion(dir.str(), 1);  // Q3
  data.current().lastCorrect = "1";
  // The flag is set in the working file only. In enterprise mode the restore carries it to Q3's
  // place in the bank, so only position 3 reads "1" afterwards.
  ASSERT_TRUE(data.writeQuestion(dir.str(), 1));
  EXPECT_THROW(data.endOfSessionRestore(), ProgramEnded);
  // A second TestData reads the restored bank fresh, so nothing left in data's state can affect
  // the result.
  TestData check(prompts, platform);
  check.setFolders(dir.str(), "");
  const char* expected[] = {"0", "0", "1", "0"};
  for (int n = 1; n <= 4; ++n) {
    check.readQuestion(dir.str(), n);
    EXPECT_EQ(check.current().lastCorrect, expected[n - 1]) << n;
  }
}

TEST_F(TestDataTest, EnterpriseWithSourceFolderWritesThereAndRestoresBankUnchanged) {
  TempFolder source;
  TestHeader h = TestHeader::makeNew("d");
  h.deliveryMode = "ENTERPRISE";
  testing::writeHeader(dir.file("Test.dat"), h);
  testing::writeQuestions(dir.file("qzqd.dat"), bank(3));
  testing::writeQuestions(source.file("qzqd.dat"), bank(3));
  const std::string original = fileBytes(dir.file("qzqd.dat"));
  auto sitting = bank(3);
  // The assembled copy of Q2 already carries lastCorrect "1". The restore writes it into the
  // source folder's bank, while the working folder's bank comes back exactly as it was.
  sitting[1].lastCorrect = "1";
  testing::writeQuestions(dir.file("ToUse.dat"), {sitting[1]});
  data.setFolders(dir.str(), source.str());
  ASSERT_TRUE(data.swapInAssembled());
  data.readHeader(dir.str());
  EXPECT_THROW(data.endOfSessionRestore(), ProgramEnded);
  EXPECT_EQ(fileBytes(dir.file("qzqd.dat")), original);
  data.readQuestion(source.str(), 2);
  EXPECT_EQ(data.current().lastCorrect, "1");
}

TEST_F(TestDataTest, MissedQuestionResetClearsEveryFlag) {
  TestHeader h = TestHeader::makeNew("d");
  h.deliveryMode = "ENTERPRISE";
  testing::writeHeader(dir.file("Test.dat"), h);
  auto qs = bank(3);
  // Every flag starts at "1", even on questions left out of the sitting. After missedQuestionReset
  // ends the program, all three read "0".
  for (auto& q : qs) q.lastCorrect = "1";
  testing::writeQuestions(dir.file("qzqd.dat"), qs);
  testing::writeQuestions(dir.file("ToUse.dat"), {qs[0]});
  ASSERT_TRUE(data.swapInAssembled());
  data.readHeader(dir.str());
  EXPECT_THROW(data.missedQuestionReset(), ProgramEnded);
  for (int n = 1; n <= 3; ++n) {
    data.readQuestion(dir.str(), n);
    EXPECT_EQ(data.current().lastCorrect, "0");
  }
}

// Interrupting the swap or the restore after any of its steps never costs the next start the bank,
// whether the files were moved by renames or (where a rename failed) by copies.
TEST_F(TestDataTest, InterruptedSittingAlwaysRecoversTheWholeBank) {
  testing::writeQuestions(dir.file("qzqd.dat"), bank(6));
  const std::string original = fileBytes(dir.file("qzqd.dat"));
  // Two ways of carrying out the sitting step by step: three renames, or five copies and removals.
  // Each way is run to every possible stopping point, then recovered.
  const std::vector<QuestionRecord> assembled = {bank(6)[4], bank(6)[0]};
  using Step = std::function<void()>;
  const auto rename = [&](const char* from, const char* to) -> Step {
    // from and to are captured by value, so each Step keeps its own names after the helper
    // returns; dir lives for the whole test.
    return [&, from, to] { paths::renameReplacing(dir.file(from), dir.file(to)); };
  };
  const auto copy = [&](const char* from, const char* to) -> Step {
    return [&, from, to] { paths::copyFileAtomic(dir.file(from), dir.file(to)); };
  };
  const Step removeAssembled = [&] { paths::removeFile(dir.file("ToUse.dat")); };
  const Step removeSaved = [&] { paths::removeFile(dir.file("OrigQ.dat")); };
  const struct {
    const char* how;
    std::vector<Step> steps;  // the swap's, then the restore's
  } ways[] = {
      {"renamed", {rename("qzqd.dat", "OrigQ.dat"), rename("ToUse.dat", "qzqd.dat"), rename("OrigQ.dat", "qzqd.dat")}},
      {"copied",
       {copy("qzqd.dat", "OrigQ.dat"), copy("ToUse.dat", "qzqd.dat"), removeAssembled, copy("OrigQ.dat", "qzqd.dat"),
        removeSaved}},
  };
  for (const auto& way : ways) {
    // stop goes from 0, where only ToUse.dat was written, to every step done, a complete sitting.
    // Each of these states must recover to the original bank with no OrigQ.dat left.
    for (size_t stop = 0; stop <= way.steps.size(); ++stop) {
      testing::writeQuestions(dir.file("ToUse.dat"), assembled);
      for (size_t i = 0; i < stop; ++i) way.steps[i]();
      data.recoverInterruptedSitting();
      EXPECT_EQ(fileBytes(dir.file("qzqd.dat")), original) << way.how << ", stopped after step " << stop;
      EXPECT_FALSE(std::filesystem::exists(dir.file("OrigQ.dat"))) << way.how << ", " << stop;
      // ToUse.dat is removed so that every round starts from the same folder.
      paths::removeFile(dir.file("ToUse.dat"));
    }
  }
}

// A sitting's files killed at any moment of the swap or the restore: the next start finds the
// whole bank.
TEST_F(TestDataTest, KilledSittingAlwaysLeavesTheBankToTheNextStart) {
  // 400 questions make the files large enough that a kill can land partway through a copy or a
  // write.
  std::vector<QuestionRecord> questions = bank(400);
  testing::writeQuestions(dir.file("qzqd.dat"), questions);
  const std::string original = fileBytes(dir.file("qzqd.dat"));
  const std::vector<QuestionRecord> assembled(questions.begin(), questions.begin() + 40);
  // The kill delay is 1000 + round × 997 % 9000 microseconds, for example 1000, 1997 and 2994 for
  // rounds 0 to 2, and 1970 for round 10 (9970 % 9000 = 970), so the kills fall at moments spread
  // up to about 10 ms.
  for (int round = 0; round < 24; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Sitting after sitting, as fast as the files go, until killed.
      FakePrompts quiet;
      FakePlatform platform;
      TestData sitting(quiet, platform);
      sitting.setFolders(dir.str(), "");
      while (true) {
        testing::writeQuestions(dir.file("ToUse.dat"), assembled);
        // A sitting that fails exits with 3, which the signal check below reports as the child
        // stopping by itself.
        if (!sitting.swapInAssembled() || !sitting.restoreBank()) ::_exit(3);
      }
    }
    ::usleep(static_cast<useconds_t>(1000 + round * 997 % 9000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the sittings stopped by themselves in round " << round;
    // Recovery must then find the whole bank in qzqd.dat, whichever step the kill interrupted.
    data.recoverInterruptedSitting();
    ASSERT_TRUE(fileBytes(dir.file("qzqd.dat")) == original) << "round " << round;
    EXPECT_FALSE(std::filesystem::exists(dir.file("OrigQ.dat"))) << round;
    paths::removeFile(dir.file("ToUse.dat"));
  }
}

// The folder an interrupted sitting leaves: the sitting's working file in qzqd.dat, the bank in
// OrigQ.dat.
class InterruptedSitting : public TestDataTest {
 protected:
  // Bytes of the bank and of the working file, kept to prove that a failed recovery left both
  // alone.
  std::string bankBytes, workingBytes;

  void SetUp() override {
    TestDataTest::SetUp();
    // OrigQ.dat holds the six-question bank and qzqd.dat a two-question working file, as a sitting
    // stopped between the swap and the restore leaves them.
    testing::writeQuestions(dir.file("OrigQ.dat"), bank(6));
    testing::writeQuestions(dir.file("qzqd.dat"), {bank(6)[4], bank(6)[0]});
    bankBytes = fileBytes(dir.file("OrigQ.dat"));
    workingBytes = fileBytes(dir.file("qzqd.dat"));
  }

  void expectUntouched() {
    EXPECT_EQ(fileBytes(dir.file("OrigQ.dat")), bankBytes);
    EXPECT_EQ(fileBytes(dir.file("qzqd.dat")), workingBytes);
  }
};

// A start that cannot put the bank back stops with a message and changes nothing; had it gone on,
// the preparation would have assembled from the working file and the swap would have copied that
// over the bank.
TEST_F(InterruptedSitting, StartThatCannotPutTheBankBackStopsAndTouchesNothing) {
  struct Case {
    const char* what;
    io::FaultPlan plan;
  } cases[] = {
      {"the rename fails", {io::kChanges, 1}},
      {"the disk is full", {io::kChanges, 1, true, ENOSPC}},
      {"OrigQ.dat cannot be opened", {io::bit(io::Op::Open), 1}},
  };
  // For each fault, the start must show one File Error prompt naming OrigQ.dat in its data form,
  // throw ProgramEnded with code 1, and leave both files as they were. The prompts are cleared so
  // that each case counts only its own.
  for (const Case& c : cases) {
    prompts.shown.clear();
    {
      // The faults last only for this block, so the checks after it, and the next case, run
      // without them.
      const io::ScopedFaults faults(c.plan);
      try {
        data.recoverInterruptedSitting();
        ADD_FAILURE() << c.what << ": the start went on";
      } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.code, 1) << c.what;
      }
    }
    ASSERT_EQ(prompts.shown.size(), 1u) << c.what;
    EXPECT_EQ(prompts.shown[0].title, "File Error");
    EXPECT_NE(prompts.shown[0].message.find("could not be put back"), std::string::npos) << prompts.shown[0].message;
    EXPECT_NE(prompts.shown[0].message.find(paths::toData(dir.file("OrigQ.dat"))), std::string::npos)
        << prompts.shown[0].message;
    expectUntouched();
  }
  // Once the fault is gone, the next start puts the whole bank back.
  EXPECT_TRUE(data.recoverInterruptedSitting());
  // Without faults, recovery returns true and qzqd.dat becomes the bank byte for byte.
  EXPECT_EQ(fileBytes(dir.file("qzqd.dat")), bankBytes);
  EXPECT_FALSE(std::filesystem::exists(dir.file("OrigQ.dat")));
}

// Putting the bank back is one rename: it needs no room on a full disk.
TEST_F(InterruptedSitting, BankGoesBackOnAFullDisk) {
  {
    // Only writes fail, with ENOSPC, and recovery still returns true.
    const io::ScopedFaults full({io::bit(io::Op::Write), 1, true, ENOSPC});
    EXPECT_TRUE(data.recoverInterruptedSitting());
  }
  EXPECT_EQ(fileBytes(dir.file("qzqd.dat")), bankBytes);
  EXPECT_FALSE(std::filesystem::exists(dir.file("OrigQ.dat")));
}

// The swap never writes over OrigQ.dat: while it exists it is the bank, and qzqd.dat may be a
// sitting's working file.
TEST_F(InterruptedSitting, SwapNeverWritesOverTheBank) {
  testing::writeQuestions(dir.file("ToUse.dat"), {bank(6)[1], bank(6)[2]});
  FileFailure failure;
  // OrigQ.dat already exists, so the swap refuses with EEXIST and names that path rather than
  // overwriting the bank.
  EXPECT_FALSE(data.swapInAssembled(&failure));
  EXPECT_EQ(failure.path, dir.file("OrigQ.dat"));
  EXPECT_EQ(failure.error, EEXIST);
  EXPECT_EQ(fileBytes(dir.file("OrigQ.dat")), bankBytes);
}

// The end of a sitting that cannot put the bank back says so and leaves the folder as an
// interrupted sitting does, which the next start recovers.
TEST_F(InterruptedSitting, FailedRestoreIsToldAndTheNextStartRecovers) {
  data.readHeader(dir.str());
  {
    // The restore's rename fails. The message names OrigQ.dat with a reason in parentheses and
    // says the bank waits there for the next start.
    const io::ScopedFaults faults({io::bit(io::Op::Rename), 1});
    try {
      data.endOfSessionRestore();
    } catch (const ProgramEnded& ended) {
      EXPECT_EQ(ended.code, 1);
    }
  }
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].title, "File Error");
  EXPECT_EQ(prompts.shown[0].message, "The question bank could not be put back:\r\n\r\n" +
                                          paths::toData(dir.file("OrigQ.dat")) +
                                          " (Input/output error)\r\n\r\nThe bank stays in this file and is put back "
                                          "when the test is started again.");
  expectUntouched();
  EXPECT_TRUE(data.recoverInterruptedSitting());
  EXPECT_EQ(fileBytes(dir.file("qzqd.dat")), bankBytes);
}

// A rename of the swap that fails is done by a copy instead; when the copy fails too, the swap names
// the file that could not be written, and the end of the sitting or the next start finds the bank.
// A full disk (only writes fail) costs the renames nothing.
TEST_F(TestDataTest, SwapFallsBackToCopiesAndOtherwiseKeepsTheBank) {
  testing::writeQuestions(dir.file("qzqd.dat"), bank(5));
  const std::string original = fileBytes(dir.file("qzqd.dat"));
  const std::vector<QuestionRecord> assembled = {bank(5)[3], bank(5)[1]};
  // failing names the file the swap must report. In the nullptr cases the swap must complete, by
  // copies where a rename fails, or by renames alone where only writes fail.
  const struct Case {
    const char* what;
    io::FaultPlan plan;
    const char* failing;  // the file the failure names; nullptr: the swap succeeds
  } cases[] = {
      {"nothing fails", {}, nullptr},
      {"the bank's rename fails", {io::kChanges, 1}, nullptr},
      {"the assembled file's rename fails", {io::kChanges, 2}, nullptr},
      {"the disk is full", {io::bit(io::Op::Write), 1, true, ENOSPC}, nullptr},
      {"the bank can be neither renamed nor copied", {io::kChanges, 1, true}, "OrigQ.dat"},
      {"the assembled file can be neither renamed nor copied", {io::kChanges, 2, true}, "qzqd.dat"},
  };
  for (const Case& c : cases) {
    testing::writeQuestions(dir.file("ToUse.dat"), assembled);
    const std::string assembledBytes = fileBytes(dir.file("ToUse.dat"));
    FileFailure failure;
    bool swapped = false;
    {
      const io::ScopedFaults faults(c.plan);
      swapped = data.swapInAssembled(&failure);
    }
    // ToUse.dat is gone whether the swap succeeded or failed.
    EXPECT_FALSE(std::filesystem::exists(dir.file("ToUse.dat"))) << c.what;
    if (!c.failing) {
      EXPECT_TRUE(swapped) << c.what;
      EXPECT_TRUE(fileBytes(dir.file("qzqd.dat")) == assembledBytes) << c.what;
      EXPECT_TRUE(fileBytes(dir.file("OrigQ.dat")) == original) << c.what;
    } else {
      EXPECT_FALSE(swapped) << c.what;
      EXPECT_EQ(failure.path, dir.file(c.failing)) << c.what;
      EXPECT_NE(failure.error, 0) << c.what;
    }
    // Whatever happened, the end of the sitting or the next start gives the whole bank back.
    data.recoverInterruptedSitting();
    // This holds even after a successful swap, since recovery also puts the bank back from the
    // state a complete swap leaves.
    EXPECT_TRUE(fileBytes(dir.file("qzqd.dat")) == original) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir.file("OrigQ.dat"))) << c.what;
  }
}

// A process id that no running process has (a child that has ended).
pid_t endedProcessId() {
  // The child exits at once and the parent reaps it, so its id now belongs to no running process.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// The start sweeps the temporary files that killed runs left in the test folder, and only those.
TEST_F(TestDataTest, StartRemovesTemporaryFilesOfEndedProcesses) {
  testing::writeQuestions(dir.file("qzqd.dat"), bank(2));
  const std::string ended = std::to_string(endedProcessId());
  const std::string running = std::to_string(::getpid());
  // Each stale name is a dot, a file name, ".tmp", the ended process's id, a dash and a number.
  // Such files are removed for any file name, not only the bank's.
  const std::vector<std::string> stale = {".qzqd.dat.tmp" + ended + "-0", ".OrigQ.dat.tmp" + ended + "-7",
                                          ".Ann.log.tmp" + ended + "-0"};
  // Kept are: the running process's own file, a name without the leading dot, one without the dash
  // and number, one whose id is not a number, and one with no file name before ".tmp".
  const std::vector<std::string> kept = {".qzqd.dat.tmp" + running + "-0", "qzqd.dat.tmp" + ended + "-0",
                                         ".notes.tmp" + ended, ".a.tmpX-1", ".tmp" + ended + "-0"};
  for (const auto& name : stale) std::ofstream(dir.file(name)) << "part of a copy";
  for (const auto& name : kept) std::ofstream(dir.file(name)) << "not ours to remove";
  // With no OrigQ.dat there is no sitting to recover, so the call returns false, yet the sweep
  // still runs.
  EXPECT_FALSE(data.recoverInterruptedSitting());
  for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir.file(name))) << name;
  for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
}

}  // namespace
}  // namespace quiz
