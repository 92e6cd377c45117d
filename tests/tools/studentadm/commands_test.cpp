// studentadm's commands as the program runs them, against a class's student file: adding a class
// from a list, the states each command sets, the table and the live view, and what a missing or
// damaged file or a wrong argument tells.
#include "tools/studentadm/commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/student_records.h"
#include "support/fakes.h"
#include "support/student_class.h"
#include "support/param_names.h"

namespace quiz::studentadm {
namespace {

using quiz::testing::TempFolder;
using quiz::testing::bytesOf;
using quiz::testing::writeClass;

struct ToolRun {
  int code;
  std::string out, err;
};

// Runs the tool in-process and captures both streams as text. When the caller sets no sleep
// function, a do-nothing one is put in so that watch's pauses take no time. The terminal is taken
// by value, so this change never reaches the caller's copy.
ToolRun runTool(const std::vector<std::string>& args, Terminal terminal = {}) {
  std::ostringstream out, err;
  if (!terminal.sleep) terminal.sleep = [](std::chrono::milliseconds) {};
  const int code = run(args, out, err, terminal);
  return {code, out.str(), err.str()};
}

// Reads the student file through the shared record code, not through studentadm, so the tests
// check what was stored rather than what the tool prints.
std::vector<StudentEntry> classIn(const TempFolder& dir) { return students::readAll(dir.file("student.dat")).entries; }

TEST(Studentadm, ManagesAClassFromAClassList) {
  TempFolder dir, lists;
  // UTF-8 with Windows line ends, a comment and a blank line; "Zoë" is stored as Windows-1252.
  std::ofstream(lists.file("class.txt"), std::ios::binary)
      << "# period 3\r\nAnn\tpw1\r\n\r\nBob Brown\tsecret word\r\nZo\xc3\xab\tp3\r\n";
  // The list's comment line and blank line add nobody. The CRLF ends are stripped, so the stored
  // password is "pw1", not "pw1\r". Only the TAB separates name from password, so the blanks in
  // "Bob Brown" and "secret word" are kept.
  const ToolRun add = runTool({"add", dir.str(), "--from", lists.file("class.txt")});
  ASSERT_EQ(add.code, 0) << add.err;
  // Output gives the names back in the list's UTF-8, while the stored entry holds the single
  // Windows-1252 byte "\xeb". The tool converts in both directions.
  EXPECT_EQ(add.out, "Ann: added, PERMIT\nBob Brown: added, PERMIT\nZo\xc3\xab: added, PERMIT\n");
  EXPECT_EQ(classIn(dir), (std::vector<StudentEntry>{{"Ann", "pw1", "", "PERMIT"},
                                                     {"Bob Brown", "secret word", "", "PERMIT"},
                                                     {"Zo\xeb", "p3", "", "PERMIT"}}));
  // Every entry is 222 bytes and nothing else is in the file: three students make exactly 666
  // bytes.
  EXPECT_EQ(bytesOf(dir.file("student.dat")).size(), 3u * 222);

  // One more, denied; then a sitting runs and one ends.
  ASSERT_EQ(runTool({"add", dir.str(), "Cy", "c", "--deny"}).code, 0);
  // Sets Ann's state and progress through the record code, found by name and password, so that
  // list has an ONLINE entry to show. The progress code "q-7" must appear as "question 7".
  students::changeLastMatch(dir.file("student.dat"), "Ann", "pw1", [](StudentEntry& e) {
    e.state = "ONLINE";
    e.progress = "q-7";
    return true;
  });
  // The progress code "S- 750" of a finished sitting must appear as "finished, score 750".
  students::changeLastMatch(dir.file("student.dat"), "Zo\xeb", "p3", [](StudentEntry& e) {
    e.state = "DONE";
    e.progress = "S- 750";
    return true;
  });
  const ToolRun list = runTool({"list", dir.str()});
  EXPECT_EQ(list.code, 0) << list.err;
  // Columns are padded to the widest name plus two blanks. "Bob Brown" is 9 characters, so the
  // column is 11 wide. "Zoë" gets 8 blanks like "Ann", because it counts as three characters even
  // though its UTF-8 is four bytes. The last line counts each state: PERMIT is "may start", ONLINE
  // "taking the test", DONE "finished" and DENY "denied".
  EXPECT_EQ(list.out,
            "    #  Name       State   Progress\n"
            "    1  Ann        ONLINE  question 7\n"
            "    2  Bob Brown  PERMIT\n"
            "    3  Zo\xc3\xab        DONE    finished, score 750\n"
            "    4  Cy         DENY\n"
            "4 students, 1 may start, 1 taking the test, 1 finished, 1 denied\n");

  // remove needs only the name, no password.
  const ToolRun remove = runTool({"remove", dir.str(), "Bob Brown"});
  EXPECT_EQ(remove.code, 0) << remove.err;
  EXPECT_EQ(remove.out, "Bob Brown: removed\n");
  // The remaining entries keep their order and fields, from Ann first to Cy last. The file drops
  // from four entries to three with no gap left behind.
  const auto left = classIn(dir);
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(left[0], (StudentEntry{"Ann", "pw1", "q-7", "ONLINE"}));
  EXPECT_EQ(left[2], (StudentEntry{"Cy", "c", "", "DENY"}));
  EXPECT_EQ(bytesOf(dir.file("student.dat")).size(), 3u * 222);

  // --all ends every student whatever the state. The ONLINE, DONE and DENY entries left here all
  // read DONE afterwards.
  const ToolRun all = runTool({"end", dir.str(), "--all"});
  EXPECT_EQ(all.code, 0) << all.err;
  for (const StudentEntry& e : classIn(dir)) EXPECT_EQ(e.state, "DONE") << e.name;
}

// One state command run on one student: the entry before and after, and the line the command
// prints, given without its newline.
struct StateCase {
  const char* name;
  const char* command;
  StudentEntry before;
  StudentEntry after;
  const char* said;
};

class StateCommands : public ::testing::TestWithParam<StateCase> {};

TEST_P(StateCommands, SetTheNamedStudentOnly) {
  const StateCase& c = GetParam();
  TempFolder dir;
  // The named student sits between two identical ONLINE entries with progress. A command that
  // touched another entry, or every entry, would show in the whole-file comparison below.
  const StudentEntry other{"Other", "o", "q-2", "ONLINE"};
  writeClass(dir.file("student.dat"), {other, c.before, other});
  // Only the name is given; no password is passed to the state commands.
  const ToolRun r = runTool({c.command, dir.str(), c.before.name});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, std::string(c.said) + "\n");
  EXPECT_EQ(classIn(dir), (std::vector<StudentEntry>{other, c.after, other}));
}

// reset clears the progress and returns ONLINE or DONE to PERMIT, while end keeps the progress.
// Asking for the state a student already has succeeds with exit 0, prints "already" and leaves the
// entry as it was.
INSTANTIATE_TEST_SUITE_P(
    Studentadm, StateCommands,
    ::testing::Values(
        StateCase{"DenyBeforeTheSitting", "deny", {"Ann", "pw", "", "PERMIT"}, {"Ann", "pw", "", "DENY"}, "Ann: PERMIT -> DENY"},
        StateCase{"PermitADeniedStudent", "permit", {"Ann", "pw", "", "DENY"}, {"Ann", "pw", "", "PERMIT"}, "Ann: DENY -> PERMIT"},
        StateCase{"EndARunningSitting", "end", {"Ann", "pw", "q-4", "ONLINE"}, {"Ann", "pw", "q-4", "DONE"}, "Ann: ONLINE -> DONE"},
        StateCase{"ResetAStudentLeftOnline", "reset", {"Ann", "pw", "q-4", "ONLINE"}, {"Ann", "pw", "", "PERMIT"}, "Ann: ONLINE -> PERMIT"},
        StateCase{"ResetForASecondSitting", "reset", {"Ann", "pw", "S- 750", "DONE"}, {"Ann", "pw", "", "PERMIT"}, "Ann: DONE -> PERMIT"},
        StateCase{"PermitTwice", "permit", {"Ann", "pw", "", "PERMIT"}, {"Ann", "pw", "", "PERMIT"}, "Ann: already PERMIT"}),
    testing::byName);

// One failing run. file picks what the folder holds first: None holds nothing, Class a two-student
// file, Cut that file plus stray bytes, Folder a directory where the file would be, and Damaged
// one good entry plus a bad one. code is the expected exit code. tableShown says whether the table
// heading appears on standard output.
struct ErrorCase {
  const char* name;
  enum class File { None, Class, Cut, Folder, Damaged } file;
  std::vector<std::string> args;  // "DIR" stands for the test folder, "LIST" for the class list
  const char* classList;
  int code;
  const char* said;  // a part of the error output
  bool tableShown;
};

class Errors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Errors, TellWhatIsWrongAndChangeNothing) {
  const ErrorCase& c = GetParam();
  TempFolder dir, lists;
  const std::string path = dir.file("student.dat");
  using F = ErrorCase::File;
  if (c.file == F::Class || c.file == F::Cut) writeClass(path, {{"Ann", "pw", "", "PERMIT"}, {"Bob", "x", "", "DENY"}});
  // Appends 40 zero bytes, so the file is 2 × 222 + 40 = 484 bytes, which is not a multiple of
  // 222.
  if (c.file == F::Cut) std::ofstream(path, std::ios::binary | std::ios::app) << std::string(40, '\0');
  if (c.file == F::Damaged) {
    writeClass(path, {{"Ann", "pw", "", "PERMIT"}});
    // No state of the four, and a name that would clear a terminal's screen.
    std::ofstream(path, std::ios::binary | std::ios::app) << *encodeStudent({"Bad\n\x1b[2Jname", "p", "", "LOST"});
  }
  if (c.file == F::Folder) std::filesystem::create_directory(path);
  std::ofstream(lists.file("class.txt"), std::ios::binary) << c.classList;
  // Keeps the file's bytes so that every failing command can be shown to leave them exactly as
  // they were. A directory has no bytes to compare, so it gets an empty string.
  const std::string before = c.file == F::Folder ? "" : bytesOf(path);
  std::vector<std::string> args;
  // The placeholders become real paths only here, because the temporary folders exist only once
  // the test runs.
  for (const std::string& a : c.args)
    args.push_back(a == "DIR" ? dir.str() : a == "LIST" ? lists.file("class.txt") : a);
  const ToolRun r = runTool(args);
  EXPECT_EQ(r.code, c.code) << r.err;
  EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
  // The "Name" heading shows whether a table was printed. For the Cut and Damaged files, list
  // prints what it could read and still exits 1.
  EXPECT_EQ(r.out.find("Name") != std::string::npos, c.tableShown) << r.out;
  // Whatever bytes a damaged entry holds, the table is lines of printable text.
  for (char ch : r.out) EXPECT_TRUE(ch == '\n' || static_cast<unsigned char>(ch) >= 32) << r.out;
  if (c.file != F::Folder) {
    EXPECT_EQ(bytesOf(path), before);
  }
  // A failing command must not create a missing student file, not even a command such as deny that
  // would write to it.
  if (c.file == F::None) {
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

using F = ErrorCase::File;
INSTANTIATE_TEST_SUITE_P(
    Studentadm, Errors,
    ::testing::Values(
        ErrorCase{"NoArguments", F::None, {}, "", 2, "usage: studentadm add", false},
        ErrorCase{"UnknownCommand", F::Class, {"promote", "DIR"}, "", 2, "unknown command promote", false},
        ErrorCase{"NotAFolder", F::None, {"list", "/no/such/folder"}, "", 1, "/no/such/folder: not a folder", false},
        ErrorCase{"MissingFile", F::None, {"list", "DIR"}, "", 1, "no student file here yet", false},
        ErrorCase{"MissingFileNotCreatedByAChange", F::None, {"deny", "DIR", "Ann"}, "", 1, "no student file", false},
        ErrorCase{"FileIsAFolder", F::Folder, {"list", "DIR"}, "", 1, "cannot be read (a folder)", false},
        ErrorCase{"CutFileIsListed", F::Cut, {"list", "DIR"}, "", 1, "is damaged: its size is not a whole number of 222-byte entries (40 bytes", true},
        ErrorCase{"CutFileIsNotChanged", F::Cut, {"deny", "DIR", "Ann"}, "", 1, "nothing was changed", false},
        ErrorCase{"DamagedEntryIsMarked", F::Damaged, {"list", "DIR"}, "", 1, "damaged entries (unknown state or no name): 2", true},
        ErrorCase{"UnknownStudent", F::Class, {"deny", "DIR", "Zed"}, "", 1, "Zed: no such student", false},
        ErrorCase{"RemoveUnknownStudent", F::Class, {"remove", "DIR", "Zed"}, "", 1, "Zed: no such student", false},
        ErrorCase{"NamesOrAll", F::Class, {"permit", "DIR"}, "", 2, "permit takes the NAMEs of the students or --all", false},
        ErrorCase{"AddTwice", F::Class, {"add", "DIR", "Bob", "y"}, "", 1, "Bob: already in the class", false},
        ErrorCase{"NameTooLong", F::Class, {"add", "DIR", std::string(48, 'n'), "pw"}, "", 1, "longer than 47 characters", false},
        ErrorCase{"BlankAroundName", F::Class, {"add", "DIR", " Dee", "pw"}, "", 1, "starts or ends with a blank", false},
        ErrorCase{"ClassListLineWithoutTab", F::Class, {"add", "DIR", "--from", "LIST"}, "Dee\tp\nEve p\n", 1, "line 2: expected a name, a TAB and a password", false},
        ErrorCase{"ClassListNamesOneTwice", F::Class, {"add", "DIR", "--from", "LIST"}, "Dee\tp\nDee\tq\n", 1, "Dee: named twice", false},
        ErrorCase{"ClassListWithAClassmate", F::Class, {"add", "DIR", "--from", "LIST"}, "Dee\tp\nAnn\tq\n", 1, "Ann: already in the class", false},
        ErrorCase{"ClassListCharacterOutsideTheFile", F::Class, {"add", "DIR", "--from", "LIST"}, "\xe6\x9d\x8e\tp\n", 1, "line 1: a character that the student file cannot hold", false},
        ErrorCase{"WatchCountZero", F::Class, {"watch", "DIR", "--count", "0"}, "", 2, "--count takes a whole number", false}),
    testing::byName);

// The live view looks at the file again after each pause and draws the table anew only when it
// changed; on a terminal each drawing replaces the last.
TEST(Studentadm, WatchRedrawsWhenEnginesReport) {
  TempFolder dir;
  const std::string path = dir.file("student.dat");
  writeClass(path, {{"Ann", "pw", "q-1", "ONLINE"}, {"Bob", "x", "", "PERMIT"}});
  // Counts the calls to sleep, which is the number of pauses watch takes.
  int pauses = 0;
  Terminal terminal;
  // A fixed clock keeps the heading's time the same in every drawing.
  terminal.clock = [] { return std::string("10:00:00"); };
  terminal.sleep = [&](std::chrono::milliseconds pause) {
    // --interval 0.5 is in seconds and must arrive as a 500 ms pause.
    EXPECT_EQ(pause, std::chrono::milliseconds(500));
    if (++pauses == 2)  // an engine reports between the second and the third look
      students::changeLastMatch(path, "Ann", "pw", [](StudentEntry& e) {
        e.progress = "q-2";
        return true;
      });
  };
  // --count 4 makes four looks with three pauses between them and none after the last. Look 1
  // draws the table and look 2 sees no change. Ann's progress changes during the second pause, so
  // look 3 draws again, and look 4 sees no change. That gives two drawings.
  const ToolRun plain = runTool({"watch", dir.str(), "--interval", "0.5", "--count", "4"}, terminal);
  EXPECT_EQ(plain.code, 0) << plain.err;
  EXPECT_EQ(pauses, 3);
  const std::string heading = "studentadm watch " + path + "  10:00:00\n";
  const std::string rest = "    2  Bob   PERMIT\n2 students, 1 may start, 1 taking the test\n";
  const std::string table = "    #  Name  State   Progress\n";
  // Off a terminal, drawings are separated by an empty line and carry no screen-control codes.
  EXPECT_EQ(plain.out, heading + table + "    1  Ann   ONLINE  question 1\n" + rest + "\n" + heading + table +
                           "    1  Ann   ONLINE  question 2\n" + rest);

  // On a terminal, each drawing starts with cursor-home and clear-screen codes, and the heading
  // tells how to stop. --once draws a single time without pausing.
  terminal.interactive = true;
  terminal.sleep = [](std::chrono::milliseconds) { FAIL() << "--once never pauses"; };
  const ToolRun once = runTool({"watch", dir.str(), "--once"}, terminal);
  EXPECT_EQ(once.out, "\x1b[H\x1b[2J" "studentadm watch " + path + "  10:00:00  (Ctrl+C ends)\n" + table +
                          "    1  Ann   ONLINE  question 2\n" + rest);

  // A file that is not there yet is told in the view, which keeps looking.
  std::filesystem::remove(path);
  // A missing file is reported inside the view rather than as an error. The run still exits 0
  // after its two looks.
  const ToolRun missing = runTool({"watch", dir.str(), "--count", "2"});
  EXPECT_EQ(missing.code, 0);
  EXPECT_NE(missing.out.find("no student file here yet"), std::string::npos) << missing.out;
}

}  // namespace
}  // namespace quiz::studentadm
