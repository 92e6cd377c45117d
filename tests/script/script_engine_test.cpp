/*
 * Exercises ScriptEngine against a RecordingHost that logs each host call as a TAB-separated
 * transcript line, with a temporary folder as the test folder. The Engine fixture builds the
 * engine on that host and points it at the folder before each test. Scripts come in either as text
 * through loadScriptText or as an encoded SCR_ file read by loadRuntimeScript. Tests then run
 * blocks, single statements or evaluateText, and compare the transcript, the variables and
 * reportedProblems. The later tests check that string assignments worked out when their line is
 * compiled give the same text as evaluateText's full scan, including values that bring their own
 * names back in.
 */
#include "script/script_engine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "common/paths.h"
#include "common/random.h"
#include "common/vbtext.h"
#include "script/recording_host.h"
#include "script/script_file.h"

namespace quiz::script {
namespace {

// Member order matters: folder and host are declared before engine, so both exist when engine is
// built from host, and they are destroyed after it.
class Engine : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  testing::RecordingHost host;
  ScriptEngine engine{host};

  // The runtime script (SCR_) and its include files are looked up in this folder, so every test
  // reads only the files it writes there itself.
  void SetUp() override { engine.setTestFolder(folder.str()); }

  // Fails the test when loadScriptText returns a non-empty result. Only the helper returns at the
  // failure; the calling test goes on.
  void load(const std::string& script) { ASSERT_TRUE(engine.loadScriptText(script).empty()); }
  std::string eval(const std::string& text) { return engine.evaluateText(text); }
  void writeScriptFile(const std::string& text) {
    // The file is written in the encoded form produced by encodeScriptFile, which is the form
    // loadRuntimeScript decodes.
    ASSERT_TRUE(paths::writeFileAtomic(folder.file("SCR_"), encodeScriptFile(text)));
  }
};

// The script is bound to "Demo" and loaded for "Demo", so it is accepted; its three statements
// (onstart, message, end onstart) fill the table.
TEST_F(Engine, RuntimeScriptIsDecodedAndBoundToItsTest) {
  writeScriptFile(bindToTest("onstart\r\nmessage bound\r\nend onstart\r\n", "Demo"));
  engine.loadRuntimeScript("Demo");
  EXPECT_EQ(engine.runtimeScript().count(), 3);
  engine.runBlock("onstart");
  // A message line reads "message", then the title (empty here), then the text, each separated by
  // a TAB.
  EXPECT_EQ(host.transcript, std::vector<std::string>{"message\t\tbound"});
}

// A script bound to "Other" and loaded for "Demo" is refused: the script message is shown, then
// ProgramEnded is thrown.
TEST_F(Engine, ScriptOfAnotherTestEndsTheProgram) {
  writeScriptFile(bindToTest("onstart\r\nend onstart\r\n", "Other"));
  EXPECT_THROW(engine.loadRuntimeScript("Demo"), ProgramEnded);
  EXPECT_EQ(host.transcript,
            std::vector<std::string>{"message\tScript Problem\tThere was a problem reading the runtime script."});
}

// With no SCR_ file, only "Question Preview" carries on, with an empty table whose onstart block
// does nothing.
TEST_F(Engine, MissingScriptEndsTheProgramUnlessPreview) {
  EXPECT_THROW(engine.loadRuntimeScript("Demo"), ProgramEnded);
  // The failed Demo load has already written its script message; clearing it lets the preview be
  // checked on its own.
  host.transcript.clear();
  engine.loadRuntimeScript("Question Preview");
  EXPECT_EQ(engine.runtimeScript().count(), 0);
  engine.runBlock("onstart");
  EXPECT_TRUE(host.transcript.empty());
}

// The text is written without bindToTest, yet the preview still runs it.
TEST_F(Engine, PreviewRunsAScriptWithoutTag) {
  writeScriptFile("onstart\r\nmessage preview\r\nend onstart");
  engine.loadRuntimeScript("Question Preview");
  engine.runBlock("onstart");
  EXPECT_EQ(host.transcript, std::vector<std::string>{"message\t\tpreview"});
}

// A missing include and a for without its next are collected while loading, then shown together in
// one QuizScript Error message that names both.
TEST_F(Engine, LoadingProblemsAreShownTogether) {
  writeScriptFile(bindToTest("#include gone.txt\r\nfor %V1% = 1 to 2\r\n", "Demo"));
  engine.loadRuntimeScript("Demo");
  ASSERT_EQ(host.transcript.size(), 1u);
  EXPECT_NE(host.transcript[0].find("QuizScript Error\t"), std::string::npos);
  EXPECT_NE(host.transcript[0].find("gone.txt"), std::string::npos);
  EXPECT_NE(host.transcript[0].find("next %V1%"), std::string::npos);
  EXPECT_EQ(engine.reportedProblems().size(), 2u);
}

// The loader turns a for loop into a generated sub that calls itself, so a million passes must not
// add a million nested calls. %V1% ends at 1000001: the last pass adds one to 1000000, and 1000001
// <= 1000000 fails.
TEST_F(Engine, AMillionLoopPassesRunWithoutNesting) {
  load("onstart\r\nfor %V1% = 1 to 1000000\r\n%V2% = %V2% + 1\r\nnext %V1%\r\nend onstart\r\n");
  engine.runBlock("onstart");
  EXPECT_EQ(engine.variables().number(2), 1000000);
  EXPECT_EQ(engine.variables().number(1), 1000001);
  EXPECT_TRUE(engine.reportedProblems().empty());
}

TEST_F(Engine, StepLimitAbandonsAnEndlessLoop) {
  // The body sets %V1% back to 1 on every pass, so the loop never ends by itself.
  load("onstart\r\nfor %V1% = 1 to 2\r\n%V1% = 1\r\nnext %V1%\r\nend onstart\r\n");
  engine.setStepLimit(5000);
  engine.runBlock("onstart");
  ASSERT_EQ(engine.reportedProblems().size(), 1u);
  // Only the step limit can stop this run, and its problem names the limit: "more than 5000".
  EXPECT_NE(engine.reportedProblems()[0].message.find("more than 5000"), std::string::npos);
  // The next block runs normally again.
  load("onstart\r\nmessage again\r\nend onstart\r\n");
  host.transcript.clear();
  engine.runBlock("onstart");
  EXPECT_EQ(host.transcript, std::vector<std::string>{"message\t\tagain"});
}

// The on-screen question and question 7 have different facts, so each expected value shows which
// one was read.
TEST_F(Engine, QuestionNamesReadTheSelectedQuestion) {
  QuestionFacts q;
  q.exists = true;
  q.number = 3;
  q.id = "42";
  q.text = "What?";
  q.choices[0] = "Yes";
  q.choices[1] = "No";
  q.correct[1] = true;
  q.views = 2;
  host.questionsByIndex[kOnScreenQuestion] = q;
  // The same facts are copied to index 7 with a longer ID, a new number and no view count.
  q.id = "ABC1234567";
  q.number = 7;
  q.views.reset();
  host.questionsByIndex[7] = q;
  // Names are read in any case ($q.id equals $Q.ID). ID "42" is padded to six digits, "000042". An
  // unset point value reads -1, and before any setindex GETINDEX reads 9999.
  EXPECT_EQ(eval("$Q.ID $q.id $Q.NUMBER $q.text $Q.TEXT $Q.VIEWS $Q.POINTVALUE $Q.GETINDEX"),
            "000042 000042 3 What? What? 2 -1 9999");
  // Each correct choice comes out followed by CRLF; only choice 1, "No", is marked correct here.
  EXPECT_EQ(eval("[$Q.CORRECTANSWER]"), "[No\r\n]");
  std::string statement = "$q.setindex 7";
  engine.executeStatement(statement);
  // Index 7 is read now: the last six characters of "ABC1234567" give "234567", and the reset view
  // count reads -1.
  EXPECT_EQ(eval("$Q.ID $Q.NUMBER $Q.VIEWS $Q.GETINDEX"), "234567 7 -1 7");
  statement = "%qindex% = 5";
  engine.executeStatement(statement);
  // No facts exist at index 5, so the names are replaced by empty text.
  EXPECT_EQ(eval("[$Q.TEXT][$Q.ID]"), "[][]");
  statement = "%qindex% = abc";
  engine.executeStatement(statement);
  // A value that is not a number leaves the index at 5, as set before.
  EXPECT_EQ(engine.questionIndex(), 5);
}

TEST_F(Engine, RandomStaysInItsRange) {
  // Seeding fixes the random sequence, so a failure comes back the same on every run.
  Random::instance().seed(11);
  for (int i = 0; i < 200; ++i) {
    const std::string v = eval("RANDOM(6) sides");
    // RANDOM(6) becomes exactly one digit and leaves the following text as it was: 1 + 6
    // characters.
    ASSERT_EQ(v.size(), 7u) << v;
    EXPECT_GE(v[0], '1');
    EXPECT_LE(v[0], '6');
    EXPECT_EQ(v.substr(1), " sides");
  }
  // RANDOM(1) has only one possible value.
  EXPECT_EQ(eval("RANDOM(1)"), "1");
}

// The round trip is checked on the deciphered value itself, and a wrong key gives a fixed message
// text.
TEST_F(Engine, KeyedEncryptionRoundTrips) {
  Random::instance().seed(3);
  std::string s = "%S1% = str.encrypt(secret text, key)";
  engine.executeStatement(s);
  const std::string enciphered = engine.variables().text(1);
  EXPECT_NE(enciphered, "secret text");
  // Decipher directly from the variable (its text may hold characters that substitution reads).
  s = "%S2% = str.decrypt(%S1%, key)";
  engine.executeStatement(s);
  EXPECT_EQ(engine.variables().text(2), "secret text");
  s = "%S3% = str.decrypt(%S1%, wrong)";
  engine.executeStatement(s);
  EXPECT_EQ(engine.variables().text(3), "[Invalid decrypt key provided]");
}

TEST_F(Engine, HandleIfFromOutsideLeavesTheIndexOnEndIf) {
  // Table rows: 1 onscore, 2 if 1 = 1, 3 message yes, 4 if 1 = 2, 5 message no, 6 end if, 7 end
  // if, 8 end onscore.
  load("onscore > 5\r\nif 1 = 1\r\nmessage yes\r\nif 1 = 2\r\nmessage no\r\nend if\r\nend if\r\nend onscore\r\n");
  std::string text = "if 1 = 1";
  int index = 2;
  // Called from outside a run with the if at row 2: the true branch runs, the inner false if is
  // skipped up to its end if at 6, and the index is left on the outer end if, 7. The statement
  // text is cleared.
  engine.handleIf(text, index);
  EXPECT_EQ(index, 7);
  EXPECT_EQ(text, "");
  EXPECT_EQ(host.transcript, std::vector<std::string>{"message\t\tyes"});
  host.transcript.clear();
  // Running from the row after 1 up to "end onscore" runs the same group and gives the same single
  // message.
  engine.runLinesAfter(1, "end onscore");
  EXPECT_EQ(host.transcript, std::vector<std::string>{"message\t\tyes"});
}

TEST_F(Engine, ClosingWorkFollowsEveryStatementAndCallsAfterTheirSub) {
  // With echoAfterStatement set, the host logs "after" plus each statement as its closing work is
  // called.
  host.echoAfterStatement = true;
  load("onstart\r\ncall s\r\n%V1% = 1\r\nend onstart\r\nsub s\r\nmessage in\r\nend s\r\n");
  engine.runBlock("onstart");
  // The sub's statements and its end line get their closing work first; "call s" gets its own only
  // after the sub has returned.
  EXPECT_EQ(host.transcript, (std::vector<std::string>{"message\t\tin", "after\tmessage in", "after\tend s",
                                                       "after\tcall s", "after\t%V1% = 1", "after\tend onstart"}));
}

// Ninety-one declarations: one more than ninety. The variable table's limit then reads 99, and
// exactly one problem is reported.
TEST_F(Engine, DeclarationsBeyondNinetyAreReported) {
  for (int i = 0; i < 91; ++i) {
    // Names that do not begin one another ("$1z", "$11z").
    std::string s = "dim $" + std::to_string(i) + "z";
    engine.executeStatement(s);
  }
  EXPECT_EQ(engine.variables().limit(), 99);
  EXPECT_EQ(engine.reportedProblems().size(), 1u);
}

// The script file and its includes are read no further than a script can reach, and only when they
// are regular files: a pipe or a device in their place ends the start with the script message
// instead of waiting or growing without end.
TEST_F(Engine, ScriptFilesAreReadWithinTheirBound) {
  // A FIFO in place of SCR_ must be refused, not read, or the load would wait for a writer.
  ASSERT_EQ(::mkfifo(folder.file("SCR_").c_str(), 0600), 0);
  EXPECT_THROW(engine.loadRuntimeScript("Demo"), ProgramEnded);
  std::filesystem::remove(folder.file("SCR_"));
  // A link to /dev/zero would give endless bytes if it were read.
  std::filesystem::create_symlink("/dev/zero", folder.file("SCR_"));
  EXPECT_THROW(engine.loadRuntimeScript("Demo"), ProgramEnded);
  std::filesystem::remove(folder.file("SCR_"));
  std::ofstream(folder.file("SCR_")).close();
  // One byte past kMaxScriptFileBytes is enough to be refused; the file is sparse, so the test
  // writes nothing.
  std::filesystem::resize_file(folder.file("SCR_"), kMaxScriptFileBytes + 1);  // sparse
  EXPECT_THROW(engine.loadRuntimeScript("Demo"), ProgramEnded);
  // Each of the three refusals ended the program with the same script message.
  EXPECT_EQ(host.transcript, std::vector<std::string>(3, "message\tScript Problem\tThere was a problem reading the runtime script."));

  std::filesystem::remove(folder.file("SCR_"));
  // An include that is a FIFO is not a reason to end: it becomes one loading problem and the start
  // goes on.
  ASSERT_EQ(::mkfifo(folder.file("common.txt").c_str(), 0600), 0);
  writeScriptFile(bindToTest("#include common.txt\r\nonstart\r\nend onstart\r\n", "Demo"));
  host.transcript.clear();
  engine.loadRuntimeScript("Demo");
  ASSERT_EQ(engine.reportedProblems().size(), 1u);
  EXPECT_EQ(engine.reportedProblems()[0].message, "The include file \"common.txt\" cannot be read.");
}

TEST_F(Engine, SelfGrowingValueStops) {
  std::string s = "%S1% = %S1%";
  // %S1% holds its own name, so each substitution brings the name back in again.
  engine.variables().setText(1, "x%S1%");
  const std::string v = eval("%S1%");
  // The scan must stop while the result is still well under 200000 characters.
  EXPECT_LT(v.size(), 200000u);
  // The recursive parse mode must also stop, and still give some text.
  engine.setParseMode(ParseMode::Recursive);
  EXPECT_FALSE(eval("%S1%").empty());
}

}  // namespace
}  // namespace quiz::script

namespace quiz::script {
namespace {

TEST_F(Engine, RawFileValueKeepsItsNames) {
  // The file holds a name and plain LF breaks, so it shows both whether names are left as written
  // and how breaks are normalized.
  ASSERT_TRUE(paths::writeFileAtomic(folder.file("data.txt"), "line $TEST.NAME\nsecond"));
  // In C++ "\\\\" is two backslashes, so the script sees \\rawfile:data.txt.
  std::string s = "%S2% = \\\\rawfile:data.txt";
  engine.executeStatement(s);
  // $TEST.NAME stays as written; the LF becomes CRLF and a final CRLF is added.
  EXPECT_EQ(engine.variables().text(2), "line $TEST.NAME\r\nsecond\r\n");
  s = "%S3% = file.loadfile data.txt, noparse";
  engine.executeStatement(s);
  // file.loadfile with noparse gives the same raw text as \\rawfile.
  EXPECT_EQ(engine.variables().text(3), "line $TEST.NAME\r\nsecond\r\n");
}

}  // namespace
}  // namespace quiz::script

namespace quiz::script {
namespace {

TEST_F(Engine, AnAbandonedIfGroupLeavesTheIndexWhereItStopped) {
  // The step limit abandons the run inside a loop of the group; the index stays a script line.
  load("onstart\r\nif 1 = 1\r\nsub spin\r\ncall spin\r\nend sub\r\ncall spin\r\nend if\r\nend onstart\r\n");
  // A small limit ends the endless calls quickly, while handleIf is still inside the group.
  engine.setStepLimit(50);
  std::string text = "if 1 = 1";
  int index = 2;
  engine.handleIf(text, index);
  EXPECT_GE(index, 1);
  // However the run was abandoned, the index handed back must be a valid table row, from 1 to
  // kRuntimeScriptLines.
  EXPECT_LE(index, kRuntimeScriptLines);
  ASSERT_FALSE(engine.reportedProblems().empty());
}

TEST_F(Engine, IfGroupsWithoutEndIfStopAtTheTableEnd) {
  // Neither if has an end if, so searching past a false condition finds none.
  load("onstart\r\nif 1 = 2\r\nif x = y\r\nmessage never\r\nend onstart\r\n");
  std::string text = "if 1 = 2";
  int index = 1;
  engine.handleIf(text, index);
  // The search stops at the last table row rather than running past the table.
  EXPECT_EQ(index, kRuntimeScriptLines);
  engine.runBlock("onstart");
  ASSERT_EQ(engine.reportedProblems().size(), 1u);
  // Running the block then reports exactly one problem, that the block has no "end onstart" line.
  EXPECT_EQ(engine.reportedProblems()[0].message, "The block has no \"end onstart\" line.");
}

// A string assignment's text is worked out when its line is compiled; whatever the values hold,
// the assignment must come out as the full scan of the text does.
TEST_F(Engine, PlannedStringAssignmentsGiveWhatTheScanGives) {
  // One text to evaluate, and the values %S1% and the test title hold while it is worked out.
  struct Case {
    const char* text;
    const char* s1;     // %S1%
    const char* title;  // $TEST.NAME
  };
  // Many values hold pieces of names, so substitution could read them as names when the scan meets
  // them again.
  const Case cases[] = {
      {"item %V1% of $TEST.NAME", "", "Demo Test"},
      {"%S1%$TEST.NAME", "", "Title"},             // an empty value: the scan passes over what follows
      {"%S1%%V1%", "", "Title"},
      {"%V2%%S1%x", "", "Title"},
      {"[%S1%]", "$test.name", "Title"},           // a value holding a name
      {"%S1%.NAME", "$TEST", "Title"},              // a value ending in the start of a name
      {"%S1%ession.testname", "xS", "Title"},
      {"$score%S1%", "report.summary.text", "Title"},
      {"a%S1%b", "%V1%", "Title"},                  // a value holding a variable
      {"a %S1% b", "%V", "Title"},
      {"%S1%[br]x[tab]y[spc]z", "ok", "Title"},
      {"Error 448%V1%", "", "Title"},
      {"$TEST.NAME%V1%", "", "%S1%"},
      {"$TEST.NAME$TEST.NAME", "", ""},
      {"%S1%", "  padded  ", "Title"},
      {"%V1%%V1% %S1% %V3%", "x", "Title"},
      {"x %S1%mail.getsmtp", "E", "Title"},
      {"%S1%", "random(3)", "Title"},
      {"$Q.TEXT and %S1%", "$Q.ID", "Title"},
      {"%S1% %input%", "", "Title"},
      {"$_session(x) %S1%", "y", "Title"},
  };
  // Each case runs in both parse modes, because the planned assignment must follow the scan in
  // each.
  for (const ParseMode mode : {ParseMode::Normal, ParseMode::Recursive}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.text) + " with %S1% = " + c.s1 + (mode == ParseMode::Recursive ? ", recursive" : ""));
      // prepare resets the seed, the variables and the title, so the scan and the assignment start
      // from the same state; random(3) needs this to give the same number twice.
      auto prepare = [&] {
        Random::instance().seed(5);
        engine.setParseMode(mode);
        engine.variables().setNumber(1, 7);
        engine.variables().setNumber(2, 0.5);
        engine.variables().setText(1, c.s1);
        host.texts[SessionText::TestTitle] = c.title;
      };
      prepare();
      // The scan's result is trimmed before comparing, so the assignment is expected to store the
      // trimmed text (as in the "  padded  " case).
      const std::string scanned = vb::trim(eval(c.text));
      prepare();
      std::string statement = std::string("%S9% = ") + c.text;
      engine.executeStatement(statement);
      EXPECT_EQ(engine.variables().text(9), scanned);
    }
  }
  // The scan's own way, kept: after an empty value the next character is not looked at.
  engine.setParseMode(ParseMode::Normal);
  engine.variables().setText(1, "");
  std::string statement = "%S9% = %S1%$TEST.NAME";
  engine.executeStatement(statement);
  EXPECT_EQ(engine.variables().text(9), "$TEST.NAME");
}

// Declared names are replaced before the text is worked out; a later declaration is seen.
TEST_F(Engine, PlannedAssignmentsFollowDeclarations) {
  host.texts[SessionText::TestTitle] = "Quiz";
  load("onstart\r\ndim $who\r\n$who = Ann\r\n%S9% = hi $who of $TEST.NAME\r\ndim #n\r\n#n = 4\r\n"
       "%S8% = #n and $who\r\nend onstart\r\n");
  engine.runBlock("onstart");
  // $who is replaced by its value, "Ann", before $TEST.NAME is worked out from the host's title.
  EXPECT_EQ(engine.variables().text(9), "hi Ann of Quiz");
  EXPECT_EQ(engine.variables().text(8), "4 and Ann");
}

// FNV-1a, 64 bits: a digest of a long result.
uint64_t digest(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Values that bring in their own names again, up to the limits of a substitution. Each result is
// pinned (length and digest) as the substitution gave it when every replacement still moved the
// whole text after it; the first input, found by the plan fuzz target, took seconds then. An
// input is split at NUL bytes into the text, %S1%, %S2%, the test's title and the parse mode, as
// that target splits it.
TEST_F(Engine, SelfReferringValuesGiveWhatTheyAlwaysGave) {
  std::string found;
  // The fuzz input is read from the regressions folder with a 4096-byte cap.
  ASSERT_TRUE(paths::readFile(std::string(QUIZ_SCRIPT_REGRESSIONS_DIR) + "/self_referring_value.bin", found, 4096));
  using namespace std::string_literals;
  // The expected length and digest of the scan, then the same two for the assignment to %S9%.
  struct Case {
    std::string name, input;
    size_t scanned;
    uint64_t scannedDigest;
    size_t assigned;
    uint64_t assignedDigest;
  } cases[] = {
      {"found by fuzzing", found, 2100059, 0x78f036f843916902, 2100059, 0x78f036f843916902},
      {"growing tail", "%S1%\0a%S1%b\0\0\0"s, 40004, 0x2f99ac3ff47655b9, 40004, 0x2f99ac3ff47655b9},
      {"each other", "[%S1%]\0%S2%x\0%S1%y\0\0"s, 8, 0xca662d6010a25056, 8, 0xca662d6010a25056},
      {"call closed far ahead", "%S1%)\0$_session(%S1%\0\0\0"s, 200005, 0x0c7fb80c3da4e6d0, 200005,
       0x0c7fb80c3da4e6d0},
      {"random eating a character", "%S1%\0random(%S1%x) \0\0\0"s, 200004, 0x8001d2d01308f819, 200003,
       0x23c2f1c3dcbbc123},
      {"date not read", "$_util.getmonth(%S1%)\0%S1%z\0\0\0"s, 22, 0xcd7c3c22b6e3f251, 22, 0xcd7c3c22b6e3f251},
      {"recursive", "%S1%\0a%S1%b\0\0\0r"s, 4, 0xa710b7c536050419, 4, 0xa710b7c536050419},
      {"names in values", "%S2%\0$test.name\0%S1%%S2%$score\0T%S2%\0"s, 200004, 0xe2d96e1141eb0962, 200004,
       0xe2d96e1141eb0962},
  };
  // Only "random eating a character" expects the assignment to differ from the scan (200003
  // against 200004 characters); every other case expects the two to be equal.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> parts(1);
    for (char ch : c.input) {
      // Once five parts exist, further NUL bytes are kept as text in the fifth part.
      if (ch == '\0' && parts.size() < 5) parts.emplace_back();
      else parts.back() += ch;
    }
    // Short inputs are padded with empty parts, so parts[1] to parts[4] can always be read.
    parts.resize(5);
    auto prepare = [&] {
      Random::instance().seed(7);
      // The fifth part picks the mode: recursive when it starts with 'r', normal otherwise (the
      // "recursive" case ends in "r").
      engine.setParseMode(!parts[4].empty() && parts[4][0] == 'r' ? ParseMode::Recursive : ParseMode::Normal);
      engine.variables().setNumber(1, 7);
      engine.variables().setNumber(2, 0.25);
      engine.variables().setText(1, parts[1]);
      engine.variables().setText(2, parts[2]);
      host.texts[SessionText::TestTitle] = parts[3];
    };
    prepare();
    // evaluateText's full scan of the text; unlike the earlier test, it is not trimmed.
    const std::string scanned = eval(parts[0]);
    EXPECT_EQ(scanned.size(), c.scanned);
    EXPECT_EQ(digest(scanned), c.scannedDigest);
    prepare();
    // The same text, assigned to %S9% by a compiled statement.
    std::string statement = "%S9% = " + parts[0];
    engine.executeStatement(statement);
    EXPECT_EQ(engine.variables().text(9).size(), c.assigned);
    EXPECT_EQ(digest(engine.variables().text(9)), c.assignedDigest);
  }
}

}  // namespace
}  // namespace quiz::script
