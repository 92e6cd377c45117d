/*
 * Tests runCoreCommand through a real ScriptEngine. CommandHost hands every command to
 * runCoreCommand first and records only those it leaves. SetUp sets %S1% to "hi", so the rows show
 * which arguments are substituted. File commands are checked by the files they leave and the one
 * File Error line. Program starts go through ProgramPlatform, which records the line, wait flag
 * and working folder. Waits run on a clock that they advance themselves, so no real time passes.
 */
#include "script/script_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include "common/paths.h"
#include "script/recording_host.h"
#include "script/script_engine.h"
#include "support/param_names.h"

namespace quiz::script {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Records every program start with its wait flag and the working folder it was started in.
class ProgramPlatform : public testing::FakePlatform {
 public:
  struct Start {
    std::string line;
    bool wait = false;
    std::string folder;
  };
  std::vector<Start> starts;
  bool startWorks = true;
  bool startProgram(const std::string& line, bool wait) override {
    // The working folder is captured at the moment of the start, since the command changes into
    // its folder only for the start.
    starts.push_back({line, wait, fs::current_path().string()});
    return startWorks;
  }
};

// A test host that carries out the core commands with a clock the waits advance themselves.
class CommandHost : public testing::RecordingHost {
 public:
  ProgramPlatform programs;
  ScriptEngine* engine = nullptr;
  milliseconds clockNow{0};
  CommandClock clock{[this] { return clockNow; }, [this](milliseconds d) { clockNow += d; }};

  // Routes starts, sounds and opened documents to the recording platform.
  Platform& platform() override { return programs; }
  void command(CommandKind kind, std::string& statement) override {
    // engine must be set before any statement runs, which SetUp does.
    if (!runCoreCommand(*engine, kind, statement, clock)) RecordingHost::command(kind, statement);
  }
};

// The working folder of the process, set for one test and given back.
class InFolder {
 public:
  // The working folder belongs to the whole process, so the destructor restores it even when an
  // assertion leaves the test early.
  explicit InFolder(const std::string& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
  ~InFolder() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

class Commands : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  CommandHost host;
  ScriptEngine engine{host};

  // The engine pointer is set before the first run because command() dereferences it.
  void SetUp() override {
    host.engine = &engine;
    engine.setTestFolder(folder.str());
    run("%S1% = hi");
  }
  void run(std::string statement) { engine.executeStatement(statement); }
  void put(const std::string& name, const std::string& text) {
    fs::create_directories(fs::path(folder.file(name)).parent_path());
    ASSERT_TRUE(paths::writeFileAtomic(folder.file(name), text));
  }
  std::optional<std::string> content(const std::string& name) {
    std::string text;
    if (!paths::readFile(folder.file(name), text, paths::kMaxTextFileBytes)) return std::nullopt;
    return text;
  }
  // A "File Error" line of the transcript as the recording host writes it.
  std::string fileError(const std::string& message, const std::string& path) {
    // The recording host writes line breaks as the two characters \n and escapes the path. An
    // empty path leaves the message ending in two escaped breaks.
    return "message\tFile Error\t" + message + "\\n\\n" + testing::escapeField(path);
  }
};

// ---- files -----------------------------------------------------------------------------------------

struct FileRow {
  const char* name;
  std::map<std::string, std::string> before;  // files of the test folder
  std::vector<std::string> statements;
  // nullopt requires the file to be absent after the statements.
  std::map<std::string, std::optional<std::string>> after;  // nullopt: no such file
  // Null means the transcript must stay empty.
  const char* failure = nullptr;  // the File Error message, when one is shown
  const char* failurePath = "";   // its path inside the test folder ("" for no path at all)
};

class FileCommands : public Commands, public ::testing::WithParamInterface<FileRow> {};

TEST_P(FileCommands, DoTheirWorkOrShowTheFileError) {
  const FileRow& row = GetParam();
  for (const auto& [name, text] : row.before) put(name, text);
  for (const std::string& s : row.statements) run(s);
  for (const auto& [name, text] : row.after) EXPECT_EQ(content(name), text) << name;
  std::vector<std::string> expected;
  if (row.failure)
    expected.push_back(fileError(row.failure, std::string(row.failurePath) == "" ? "" : folder.file(row.failurePath)));
  EXPECT_EQ(host.transcript, expected);
}

// Worked case: copying "say %S1%\nend" writes "say hi\r\nend\r\n\r\n", with CR LF line ends and a
// blank line added. Backslashes in names are folder separators, so "nowhere\\b.txt" is checked as
// "nowhere/b.txt". NOPARSE keeps copies raw in any case, but in append only lower-case "noparse"
// is raw.
const FileRow kFileRows[] = {
    {"CopySubstitutes", {{"a.txt", "say %S1%\nend"}}, {"file.copyfile a.txt, b.txt"},
     {{"b.txt", "say hi\r\nend\r\n\r\n"}, {"a.txt", "say %S1%\nend"}}},
    {"CopyNoparseAnyCaseIsRaw", {{"a.txt", "say %S1%"}}, {"file.copyfile a.txt , b.txt , NOPARSE"},
     {{"b.txt", "say %S1%\r\n\r\n"}}},
    {"CopyNamesAreSubstituted", {{"hi.txt", "x"}}, {"file.copyfile %S1%.txt, %S1%2.txt"}, {{"hi2.txt", "x\r\n\r\n"}}},
    {"CopyOfAMissingFile", {}, {"file.copyfile gone.txt, b.txt"}, {{"b.txt", std::nullopt}},
     "Unable to save file: ", "b.txt"},
    {"CopyIntoAMissingFolder", {{"a.txt", "x"}}, {"file.copyfile a.txt, nowhere\\b.txt"},
     {{"nowhere/b.txt", std::nullopt}}, "Unable to save file: ", "nowhere/b.txt"},
    {"CopyWithoutTarget", {{"a.txt", "x"}}, {"file.copyfile a.txt"}, {}, "Unable to save file: ", ""},
    {"ClearEmptiesAFile", {{"log.txt", "old"}}, {"file.clearfile  log.txt "}, {{"log.txt", ""}}},
    {"ClearCreatesAMissingFile", {}, {"file.clearfile new.txt"}, {{"new.txt", ""}}},
    {"ClearInAMissingFolder", {}, {"file.clearfile nowhere\\x.txt"}, {}, "Unable to create file: ", "nowhere/x.txt"},
    {"MakeKeepsContents", {{"keep.txt", "kept"}}, {"file.makefile keep.txt"}, {{"keep.txt", "kept"}}},
    {"MakeCreatesEmpty", {}, {"file.makefile %S1%.txt"}, {{"hi.txt", ""}}},
    {"MakeOnAFolder", {{"sub/x.txt", "x"}}, {"file.makefile sub"}, {}, "Unable to create file: ", "sub"},
    {"MakeWithoutPathDoesNothing", {}, {"file.makefile"}, {}},
    {"DeleteRemoves", {{"old.txt", "x"}}, {"file.deletefile old.txt"}, {{"old.txt", std::nullopt}}},
    {"DeleteOfAMissingFileIsSilent", {}, {"file.deletefile notthere.txt"}, {{"notthere.txt", std::nullopt}}},
    {"DeleteInAMissingFolder", {}, {"file.deletefile nowhere\\x.txt"}, {}, "Unable to delete file: ", "nowhere/x.txt"},
    {"AppendAddsLines", {}, {"file.appendfile log.txt, one %S1%", "file.appendfile log.txt,two"},
     {{"log.txt", "one hi\r\ntwo\r\n"}}},
    {"AppendLowerNoparseIsRaw", {{"log.txt", "a\r\n"}}, {"file.appendfile log.txt, %S1% , noparse"},
     {{"log.txt", "a\r\n%S1%\r\n"}}},
    {"AppendUpperNoparseSubstitutes", {}, {"file.appendfile log.txt, %S1%, NOPARSE"}, {{"log.txt", "hi\r\n"}}},
    {"AppendKeepsOnlyTheSecondPart", {}, {"file.appendfile log.txt, a, b, c"}, {{"log.txt", "a\r\n"}}},
    {"AppendWithoutText", {}, {"file.appendfile log.txt"}, {{"log.txt", std::nullopt}},
     "Unable to Append to file: ", "log.txt"},
    {"AppendInAMissingFolder", {}, {"file.appendfile nowhere\\log.txt, x"}, {},
     "Unable to Append to file: ", "nowhere/log.txt"},
    {"UnknownFileCommandDoesNothing", {}, {"file.frobnicate x.txt"}, {{"x.txt", std::nullopt}}},
    {"SaveIntoAMissingFolder", {{"page.txt", "dear %S1%"}}, {"save page.txt, out\\%S1%.txt"},
     {{"out/hi.txt", std::nullopt}}, "Unable to save file: ", "out/hi.txt"},
    {"SaveWritesTheCopy", {{"page.txt", "dear %S1%"}}, {"save page.txt, %S1%.txt"}, {{"hi.txt", "dear hi\r\n\r\n"}}},
    {"SaveOfAMissingFile", {}, {"save gone.txt, out.txt"}, {{"out.txt", std::nullopt}}, "Unable to save file: ", "out.txt"},
    {"SaveWithoutTarget", {{"page.txt", "x"}}, {"save page.txt"}, {}, "Unable to save file: ", ""},
    {"VsaveWritesTheText", {{"v.txt", "old"}}, {"vsave hello %S1% , v.txt"}, {{"v.txt", "hello hi\r\n"}}},
    {"VsaveWithoutTarget", {}, {"vsave hello"}, {}, "Unable to save file: ", ""},
    {"VsaveIntoAMissingFolder", {}, {"vsave x, nowhere\\v.txt"}, {}, "Unable to save file: ", "nowhere/v.txt"},
};

INSTANTIATE_TEST_SUITE_P(Rows, FileCommands, ::testing::ValuesIn(kFileRows),
    quiz::testing::byName);

// A "c:" path is taken as absolute. The save writes "x\r\n\r\n" and the append adds "more\r\n" to
// the same file outside the test folder.
TEST_F(Commands, AbsoluteTargetsAreTakenAsWritten) {
  testing::TempFolder elsewhere;
  put("page.txt", "x");
  const std::string target = "c:" + paths::toData(elsewhere.file("out.txt"));
  run("save page.txt, " + target);
  run("file.appendfile " + target + ", more");
  std::string text;
  ASSERT_TRUE(paths::readFile(elsewhere.file("out.txt"), text, paths::kMaxTextFileBytes));
  EXPECT_EQ(text, "x\r\n\r\nmore\r\n");
  EXPECT_TRUE(host.transcript.empty());
}

// makedir works relative to the process's working folder, not the test folder. Making an existing
// folder shows nothing.
TEST_F(Commands, MakeDirWorksInTheWorkingFolder) {
  testing::TempFolder working;
  InFolder in(working.str());
  run("file.makedir out");
  run("file.makedir out");  // already there: no failure
  run("file.makedir %S1%");
  EXPECT_TRUE(fs::is_directory(working.file("out")));
  EXPECT_TRUE(fs::is_directory(working.file("hi")));
  EXPECT_FALSE(fs::exists(folder.file("out")));
  EXPECT_TRUE(host.transcript.empty());

  run("file.makedir nowhere\\deeper");
  // %S9% is never assigned here, so the error names no path.
  run("file.makedir %S9%");
  ASSERT_EQ(host.transcript.size(), 2u);
  EXPECT_EQ(host.transcript[0].rfind("message\tFile Error\tUnable to create folder: \\n\\n", 0), 0u);
  EXPECT_NE(host.transcript[0].find("nowhere/deeper"), std::string::npos);
  EXPECT_EQ(host.transcript[1], "message\tFile Error\tUnable to create folder: \\n\\n");
  EXPECT_FALSE(fs::exists(working.file("nowhere")));
}

// ---- sounds and documents --------------------------------------------------------------------------

TEST_F(Commands, SoundsPlayFromTheTestFolderAndMissingOnesStaySilent) {
  // A file literally named "%S1%.wav" exists. play does not substitute and plays it, while
  // playsound turns it into hi.wav. Missing files and a bare play add nothing, which leaves three
  // sounds.
  put("hi.wav", "RIFF");
  put("%S1%.wav", "RIFF");
  run("play hi.wav");
  run("play %S1%.wav");  // not substituted
  run("play gone.wav");
  run("play");
  run("command.playsound %S1%.wav");
  run("command.playsound gone.wav");
  EXPECT_EQ(host.programs.sounds,
            (std::vector<std::string>{folder.file("hi.wav"), folder.file("%S1%.wav"), folder.file("hi.wav")}));
  EXPECT_TRUE(host.transcript.empty());
}

// shell substitutes, and its drive-prefixed path still lands in the test folder. runfile keeps an
// absolute path. Empty arguments open nothing, and no program is started.
TEST_F(Commands, DocumentsOpenWithTheDefaultHandler) {
  testing::TempFolder elsewhere;
  run("shell %S1%.pdf");
  run("shell c:\\notes.txt");  // always inside the test folder
  run("command.runfile guide.html");
  run("command.runfile c:" + paths::toData(elsewhere.file("x.doc")));
  run("shell ");
  run("command.runfile ");
  EXPECT_EQ(host.programs.opened, (std::vector<std::string>{folder.file("hi.pdf"), folder.file("notes.txt"),
                                                            folder.file("guide.html"), elsewhere.file("x.doc")}));
  EXPECT_TRUE(host.programs.starts.empty());
}

// ---- programs ----------------------------------------------------------------------------------------

struct ProgramRow {
  const char* name;
  const char* statement;
  const char* line;    // what the platform is asked to start
  bool wait;
  const char* folder;  // working folder at the start, inside the test folder ("" for the test folder)
};

class ProgramCommands : public Commands, public ::testing::WithParamInterface<ProgramRow> {};

TEST_P(ProgramCommands, StartThroughThePlatformInTheCommandsFolder) {
  const ProgramRow& row = GetParam();
  // Both folders exist so the rows can start in "tools" and "hi".
  fs::create_directories(folder.file("tools"));
  fs::create_directories(folder.file("hi"));
  const fs::path before = fs::current_path();
  run(row.statement);
  ASSERT_EQ(host.programs.starts.size(), 1u);
  EXPECT_EQ(host.programs.starts[0].line, row.line);
  EXPECT_EQ(host.programs.starts[0].wait, row.wait);
  // Compared through canonical so the two spellings of the same folder match.
  EXPECT_EQ(fs::path(host.programs.starts[0].folder), fs::canonical(folder.file(row.folder)));
  // The working folder must be back where it was after the start.
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_TRUE(host.transcript.empty());
}

// The working folder is the program's folder part. command takes it after substitution
// ("%S1%\\run.sh" starts in "hi"), but runwait takes it before, so it stays in the test folder.
// Shell characters reach the platform unchanged.
const ProgramRow kProgramRows[] = {
    {"CommandSubstitutes", "command viewer --name %S1%", "viewer --name hi", false, ""},
    {"CommandFolderOfItsProgram", "command tools\\run.sh a", "tools\\run.sh a", false, "tools"},
    {"CommandFolderAfterSubstitution", "command %S1%\\run.sh", "hi\\run.sh", false, "hi"},
    {"CommandQuotedProgram", "command \"tools\\my tool\" x", "\"tools\\my tool\" x", false, "tools"},
    {"CliCommand", "command.clicommand tools\\run.sh", "tools\\run.sh", false, "tools"},
    {"ShellCharactersStayArguments", "command echo a; rm -rf / | cat", "echo a; rm -rf / | cat", false, ""},
    {"RunWaitWaits", "runwait tools\\run.sh %S1%", "tools\\run.sh hi", true, "tools"},
    {"RunWaitFolderBeforeSubstitution", "runwait %S1%\\run.sh", "hi\\run.sh", true, ""},
    {"RunAndWait", "command.runandwait tools\\run.sh", "tools\\run.sh", true, "tools"},
};

INSTANTIATE_TEST_SUITE_P(Rows, ProgramCommands, ::testing::ValuesIn(kProgramRows),
    quiz::testing::byName);

// command shows no message when the start fails. runwait and runandwait do, and an empty runwait
// shows the message without a start.
TEST_F(Commands, ProgramThatCannotStart) {
  host.programs.startWorks = false;
  run("command missing-program");  // no message of its own
  run("runwait missing-program %S1%");
  run("command.runandwait missing-program");
  run("runwait");
  const std::string reason = "The program could not be found or could not be started.";
  EXPECT_EQ(host.transcript, (std::vector<std::string>{
                                 "message\t\tError starting program missing-program hi\\n" + reason,
                                 "message\t\tError starting program missing-program\\n" + reason,
                                 "message\t\tError starting program \\n" + reason,
                             }));
  EXPECT_EQ(host.programs.starts.size(), 3u);  // an empty line is not handed over
}

// ---- waiting -----------------------------------------------------------------------------------------

struct WaitRow {
  const char* statement;
  long long waitedMs;
};

class WaitCommands : public Commands, public ::testing::WithParamInterface<WaitRow> {};

// "pause %V1%" gives 1000, so pause does not use the variable, while "command.delay %V1%" gives
// 1500. Waiting 5000 ms must yield at least 500 times, and a zero wait never yields.
TEST_P(WaitCommands, WaitWhileEventsFlow) {
  run("%V1% = 1.5");
  const milliseconds start = host.clockNow;
  run(GetParam().statement);
  EXPECT_EQ((host.clockNow - start).count(), GetParam().waitedMs);
  if (GetParam().waitedMs > 0) EXPECT_GE(host.programs.yields, GetParam().waitedMs / 10);
  else EXPECT_EQ(host.programs.yields, 0);
  EXPECT_TRUE(host.transcript.empty());
}

// pause turns 0, a missing or a non-numeric value into 1000 ms and caps 90 seconds at 60000.
// command.delay has no cap, and 0, negative or non-numeric values give no wait.
INSTANTIATE_TEST_SUITE_P(Rows, WaitCommands,
                         ::testing::Values(WaitRow{"pause 5", 5000}, WaitRow{"pause 0", 1000}, WaitRow{"pause 90", 60000},
                                           WaitRow{"pause", 1000}, WaitRow{"pause soon", 1000},
                                           WaitRow{"pause 2.5", 2500}, WaitRow{"pause %V1%", 1000},
                                           WaitRow{"command.delay 2", 2000}, WaitRow{"command.delay %V1%", 1500},
                                           WaitRow{"command.delay 90", 90000}, WaitRow{"command.delay 0", 0},
                                           WaitRow{"command.delay -3", 0}, WaitRow{"command.delay never", 0}),
    quiz::testing::numberedBy([](const WaitRow& c) { return std::string(c.statement); }));

// ---- what stays with the caller ----------------------------------------------------------------------

TEST_F(Commands, OtherStatementsAreLeftToTheCaller) {
  // runCoreCommand returns false for command.end and display. Run through the host, print ends up
  // recorded as a command line.
  std::string statement = "command.end";
  EXPECT_FALSE(runCoreCommand(engine, CommandKind::CommandDot, statement, host.clock));
  statement = "display notes.txt";
  EXPECT_FALSE(runCoreCommand(engine, CommandKind::Display, statement, host.clock));
  run("print notes.txt");
  EXPECT_EQ(host.transcript, std::vector<std::string>{"command\tprint\tprint notes.txt"});
}

}  // namespace
}  // namespace quiz::script
