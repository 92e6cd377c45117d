/*
 * Tests runCoreCommand, runWindowCommand and runClosingWork through a WindowsHost. That host gives
 * each engine command first to the core commands, then to the window commands, then to the plain
 * recording host, and runs the closing work after every statement. Its RecordingWindows writes
 * each window call to the same transcript as the host's messages, and its clock only advances when
 * asked to wait. The fixture sets %S1% to "hi" so substitution shows in every result. Table rows
 * then cover file display, pictures, pages, splash, printing, review mode, mail checks, display
 * settings and the choose rule.
 */
#include "script/window_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include "common/paths.h"
#include "common/vbtext.h"
#include "script/recording_host.h"
#include "script/script_engine.h"
#include "support/param_names.h"

namespace quiz::script {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Writes an extent as "natural", "<n>px" or "<n>%" so picture lines can be compared as text.
std::string extentText(const PictureExtent& e) {
  switch (e.unit) {
    case PictureExtent::Unit::Natural: return "natural";
    case PictureExtent::Unit::Pixels: return vb::numberText(e.value) + "px";
    case PictureExtent::Unit::Percent: return vb::numberText(e.value) + "%";
  }
  return {};
}

// Windows that write what they were asked to the host's transcript. Pictures load when their file
// exists; the printer works unless told otherwise.
class RecordingWindows : public CommandWindows {
 public:
  explicit RecordingWindows(std::vector<std::string>& out) : out_(out) {}
  // The value printText returns, so a row can act out a printer that fails.
  bool printerWorks = true;
  bool running = true;
  bool typedQuestion = false;
  // Box states for boxes 1 to 8, stored at index 0 to 7.
  std::array<AnswerBoxState, 8> boxes{};
  QuestionDisplaySettings settings;
  std::optional<Rgb> colour;
  // Read while showMail runs, because the attachment file may be gone once the command returns.
  std::string attachmentSeen;  // the attachment's text while the mail window was open

  void showDocument(const std::string& text) override { write("document\t" + text); }
  bool showPicture(const PictureRequest& r) override {
    write("picture\t" + r.shownName + "\t" + extentText(r.width) + "\t" + extentText(r.height) +
          (r.stretch ? "\tstretch" : ""));
    // A picture loads only when its file exists and is not a folder, so a missing name turns into
    // a load problem.
    return paths::exists(r.nativePath) && !paths::isDirectory(r.nativePath);
  }
  bool showBrowser(const std::string& page) override {
    write("browser\t" + page);
    return page.rfind("http://", 0) == 0 || paths::exists(page);
  }
  void showInlinePage(const std::string& page) override { write("inline\t" + page); }
  bool openSplash(const std::string& path) override {
    write("splash\t" + path);
    return paths::exists(path);
  }
  void closeSplash() override { write("splash closed"); }
  void refresh() override { write("refresh"); }
  bool printText(const std::string& text) override {
    write("print\t" + text);
    return printerWorks;
  }
  void showMail(const MailRequest& r) override {
    // Reads at most paths::kMaxTextFileBytes of the attachment.
    if (!r.attachmentPath.empty()) paths::readFile(r.attachmentPath, attachmentSeen, paths::kMaxTextFileBytes);
    write("mail\t" + r.settings.server + "\t" + r.settings.recipient + "\t" + r.settings.sender + "\t" + r.body +
          "\t" + (r.attachmentPath.empty() ? "no attachment" : "attachment"));
  }
  void setReviewMode(const std::string& mode) override { write("review mode\t" + mode); }
  QuestionDisplaySettings& displaySettings() override { return settings; }
  void setQuestionTextColour(Rgb c) override { colour = c; }
  bool sessionRunning() override { return running; }
  // Boxes are numbered from 1, so box 1 is at index 0.
  AnswerBoxState answerBox(int box) override { return boxes[static_cast<size_t>(box - 1)]; }
  void clickAnswerBox(int box) override {
    AnswerBoxState& b = boxes[static_cast<size_t>(box - 1)];
    // A click toggles the box, as a real click would.
    b.ticked = !b.ticked;
    write("click box\t" + std::to_string(box));
  }
  bool typedAnswerQuestion() override { return typedQuestion; }
  void setTypedAnswer(const std::string& text) override { write("typed\t" + text); }

 private:
  // Fields stay separated by TAB; line breaks are written "\n".
  void write(const std::string& line) { out_.push_back(vb::replaceAll(line, "\r\n", "\\n")); }
  std::vector<std::string>& out_;
};

// A host that runs the core and window commands and the closing work, with a test clock.
class WindowsHost : public testing::RecordingHost {
 public:
  // Set by the fixture's SetUp; command and afterStatement need it set before any statement runs.
  ScriptEngine* engine = nullptr;
  // Writes into the transcript inherited from RecordingHost, which is built before this member.
  RecordingWindows windows{transcript};
  milliseconds clockNow{0};
  // The first function reads the time; the second waits by adding the duration, so a splash of
  // seconds takes no real time.
  CommandClock clock{[this] { return clockNow; }, [this](milliseconds d) { clockNow += d; }};

  // The first runner that returns true has handled the statement; only statements that neither
  // handles reach the recording host.
  void command(CommandKind kind, std::string& statement) override {
    if (runCoreCommand(*engine, kind, statement, clock)) return;
    if (runWindowCommand(*engine, kind, statement, windows, clock)) return;
    RecordingHost::command(kind, statement);
  }
  void afterStatement(const std::string& statement) override { runClosingWork(*engine, statement, windows); }
};

class WindowCommandsTest : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  WindowsHost host;
  ScriptEngine engine{host};

  // The engine address is handed to the host before any statement runs. The start-up assignment's
  // transcript lines are cleared, so each test starts empty.
  void SetUp() override {
    host.engine = &engine;
    engine.setTestFolder(folder.str());
    run("%S1% = hi");
    host.transcript.clear();
  }
  void run(std::string statement) { engine.executeStatement(statement); }
  void put(const std::string& name, const std::string& text) {
    fs::create_directories(fs::path(folder.file(name)).parent_path());
    ASSERT_TRUE(paths::writeFileAtomic(folder.file(name), text));
  }
  // The transcript with the test folder written as "<folder>/".
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (std::string line : host.transcript) {
      for (size_t at = line.find(folder.str()); at != std::string::npos; at = line.find(folder.str()))
        line.replace(at, folder.str().size(), "<folder>/");
      out.push_back(line);
    }
    return out;
  }
};

// A script problem as the engine reports it (the problem and the statement).
std::string problemLine(const std::string& message) { return "message\tQuizScript Error\tQuizScript Error\\n\\n" + message; }

// ---- every command row: files, missing arguments, paths to nowhere -----------------------------------

struct CommandRow {
  const char* name;
  std::map<std::string, std::string> files;
  std::string statement;
  std::vector<std::string> expected;  // transcript lines; a line ending in "*" matches by its start
  bool printerWorks = true;
};

class WindowCommandRows : public WindowCommandsTest, public ::testing::WithParamInterface<CommandRow> {};

// Each row writes its files, sets the printer, runs one statement and compares the whole
// transcript line by line.
TEST_P(WindowCommandRows, ShowPrintOrReport) {
  const CommandRow& row = GetParam();
  for (const auto& [name, text] : row.files) put(name, text);
  host.windows.printerWorks = row.printerWorks;
  run(row.statement);
  const std::vector<std::string> got = lines();
  ASSERT_EQ(got.size(), row.expected.size()) << ::testing::PrintToString(got);
  for (size_t i = 0; i < got.size(); ++i) {
    const std::string& want = row.expected[i];
    // A "*" at the end of an expected line compares only the text before it with the start of the
    // line.
    if (!want.empty() && want.back() == '*') EXPECT_EQ(got[i].substr(0, want.size() - 1), want.substr(0, want.size() - 1));
    else EXPECT_EQ(got[i], want);
  }
}

// The rows cover each command with a good file, a missing one, no argument and a folder in place
// of a file. Note DisplaySubstitutedPictureName: the file really is named "%S1%.gif", but the name
// is substituted to "hi.gif", which does not exist. In ShowImageWrongNumbers, unreadable sizes
// fall back to natural, yet stretch stays on because size arguments were given. An empty
// showinlinehtml writes nothing at all.
const CommandRow kCommandRows[] = {
    // display: a text file becomes a document, a picture goes to the exhibit window.
    {"DisplayTextSubstitutesNameAndText", {{"hi.txt", "say %S1%"}}, "display %S1%.TXT", {"document\tsay hi\\n"}},
    {"DisplayMissingText", {}, "display gone.txt", {problemLine("The file \"gone.txt\" cannot be read.*")}},
    {"DisplayPicture", {{"map.gif", "x"}}, "display map.gif", {"picture\tmap.gif\tnatural\tnatural"}},
    {"DisplaySubstitutedPictureName", {{"%S1%.gif", "x"}}, "display %S1%.gif",
     {"picture\thi.gif\tnatural\tnatural", problemLine("The picture \"hi.gif\" cannot be loaded.*")}},
    {"DisplayWithoutFile", {}, "display", {problemLine("The picture \"\" cannot be loaded.*")}},
    // command.showtextfromfile: noparse keeps the text raw.
    {"ShowTextSubstitutes", {{"a.txt", "%S1%"}}, "command.showtextfromfile  a.txt ", {"document\thi\\n"}},
    {"ShowTextNoparse", {{"a.txt", "%S1%"}}, "command.showtextfromfile a.txt, noparse", {"document\t%S1%\\n"}},
    {"ShowTextNoparseWithoutBlank", {{"a.txt", "%S1%"}}, "command.showtextfromfile a.txt,noparse", {"document\t%S1%\\n"}},
    {"ShowTextInAFolder", {{"sub/a.txt", "x"}}, "command.showtextfromfile sub\\a.txt", {"document\tx\\n"}},
    {"ShowTextOfAFolder", {{"sub/a.txt", "x"}}, "command.showtextfromfile sub", {problemLine("The file \"sub\" cannot be read.*")}},
    {"ShowTextWithoutFile", {}, "command.showtextfromfile ", {problemLine("The statement names no file.*")}},
    // command.showimage: sizes in pixels or percent.
    {"ShowImageNatural", {{"m.gif", "x"}}, "command.showimage m.gif", {"picture\tm.gif\tnatural\tnatural"}},
    {"ShowImageHalfWidth", {{"m.gif", "x"}}, "command.showimage m.gif, 50%",
     {"picture\tm.gif\t50%\tnatural\tstretch"}},
    {"ShowImageBothSides", {{"m.gif", "x"}}, "command.showimage m.gif, 120, 25%",
     {"picture\tm.gif\t120px\t25%\tstretch"}},
    {"ShowImageWrongNumbers", {{"m.gif", "x"}}, "command.showimage m.gif, wide, -3",
     {"picture\tm.gif\tnatural\tnatural\tstretch"}},
    {"ShowImageMissing", {}, "command.showimage none.gif, 10",
     {"picture\tnone.gif\t10px\tnatural\tstretch", problemLine("The picture \"none.gif\" cannot be loaded.*")}},
    {"ShowImageWithoutFile", {}, "command.showimage ", {problemLine("The picture \"\" cannot be loaded.*")}},
    // command.showhtml and command.showinlinehtml.
    {"ShowHtmlLocal", {{"p.htm", "<b>x</b>"}}, "command.showhtml p.htm", {"browser\t<folder>/p.htm"}},
    {"ShowHtmlWebAddress", {}, "command.showhtml http://example.org/%S1%", {"browser\thttp://example.org/hi"}},
    {"ShowHtmlMissing", {}, "command.showhtml gone.htm",
     {"browser\t<folder>/gone.htm", problemLine("The file \"gone.htm\" cannot be read.*")}},
    {"ShowHtmlWithoutPage", {}, "command.showhtml", {problemLine("The statement names no file.*")}},
    {"InlineHtml", {{"p.htm", "x"}}, "command.showinlinehtml p.htm", {"inline\t<folder>/p.htm"}},
    {"InlineHtmlWithoutPageIsIgnored", {}, "command.showinlinehtml   ", {}},
    // splashimage: seconds from characters 13 and 14, the picture from character 16.
    {"SplashShowsAndCloses", {{"s.gif", "x"}}, "splashimage 02 s.gif", {"splash\t<folder>/s.gif", "splash closed"}},
    {"SplashMissingPicture", {}, "splashimage 02 gone.gif", {"splash\t<folder>/gone.gif", problemLine("The picture \"gone.gif\" cannot be loaded.*")}},
    {"SplashShortStatement", {}, "splashimage", {problemLine("The picture \"\" cannot be loaded.*")}},
    {"Refresh", {}, "refresh", {"refresh"}},
    // print and command.printfile.
    {"PrintSubstitutes", {{"p.txt", "score %S1%"}}, "print p.txt", {"print\tscore hi\\n"}},
    {"PrintMissingFile", {}, "print nothere.txt", {problemLine("The file \"nothere.txt\" cannot be read.*")}},
    {"PrintWithoutFile", {}, "print", {problemLine("The statement names no file.*")}},
    {"PrintFailsOnThePrinter", {{"p.txt", "x"}}, "print p.txt",
     {"print\tx\\n", "message\tPrinter Error\tUnable to locate or communicate with printer."}, false},
    {"PrintFileNoparse", {{"p.txt", "%S1%"}}, "command.printfile p.txt , noparse", {"print\t%S1%\\n"}},
    {"PrintFileSubstitutesName", {{"hi.txt", "%S1%"}}, "command.printfile %S1%.txt", {"print\thi\\n"}},
    {"PrintFileMissing", {}, "command.printfile gone.txt", {problemLine("The file \"gone.txt\" cannot be read.*")}},
    // session.setreviewmode: trimmed, not substituted.
    {"ReviewMode", {}, "session.setreviewmode  Full ", {"review mode\tFull"}},
    {"ReviewModeNotSubstituted", {}, "session.setreviewmode %S1%", {"review mode\t%S1%"}},
};
// byName takes each row's test name from its name field.
INSTANTIATE_TEST_SUITE_P(Rows, WindowCommandRows, ::testing::ValuesIn(kCommandRows),
    quiz::testing::byName);

// The waits are measured on the test clock: 90 is held to 60 seconds, 00 and "xx" become 1, and "7
// " is read as 7.
TEST_F(WindowCommandsTest, SplashWaitsItsSecondsWithinOneToSixty) {
  put("s.gif", "x");
  const std::pair<const char*, long long> cases[] = {
      {"splashimage 05 s.gif", 5000}, {"splashimage 90 s.gif", 60000}, {"splashimage 00 s.gif", 1000},
      {"splashimage xx s.gif", 1000}, {"splashimage 7  s.gif", 7000},
  };
  for (const auto& [statement, waited] : cases) {
    // Taking the clock before the statement measures only this statement's wait.
    const milliseconds before = host.clockNow;
    run(statement);
    EXPECT_EQ((host.clockNow - before).count(), waited) << statement;
  }
}

// executeStatement takes the statement by reference, and display writes back the substituted text.
TEST_F(WindowCommandsTest, DisplayedDocumentIsTheStatementRewritten) {
  put("hi.txt", "x");
  std::string statement = "display %S1%.txt";
  engine.executeStatement(statement);
  EXPECT_EQ(statement, "display hi.txt");
}

// ---- pictures --------------------------------------------------------------------------------------

TEST(PictureExtents, ParseAndApply) {
  const struct {
    const char* argument;
    int natural;
    int pixels;
  } cases[] = {
      {"", 200, 200},     {"120", 200, 120},  {" 50% ", 200, 100}, {"150%", 10, 15}, {"0", 200, 200},
      {"-5", 200, 200},   {"abc", 200, 200},  {"1%", 10, 1},       {"1e9", 10, 20000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pictureExtentPixels(parsePictureExtent(c.argument), c.natural), c.pixels) << c.argument;
}

// ---- mail ----------------------------------------------------------------------------------------------

struct MailRow {
  const char* name;
  const char *server, *recipient, *sender;
  // mailfile's message after the common prefix; an empty string means the mail window opens.
  const char* fileReason;  // mailfile's reason ("" when the checks pass)
  bool textPasses;         // mailtext's checks pass
};

class MailChecks : public WindowCommandsTest, public ::testing::WithParamInterface<MailRow> {};

// The same settings go to both commands, which check them differently: mailfile names the failing
// field, while mailtext has one message for every failure.
TEST_P(MailChecks, ShowTheReasonAndStop) {
  const MailRow& row = GetParam();
  // The body holds %S1%, so a mail sent by mailtext shows that the body was substituted: "dear
  // hi".
  put("body.txt", "dear %S1%");
  EmailSettings& e = engine.email();
  e = {row.server, row.recipient, row.sender};
  run("mailfile body.txt");
  if (*row.fileReason)
    EXPECT_EQ(host.transcript.back(),
              std::string("message\tQuizScript Error\tQuizScript Error: Email\\n\\n") + row.fileReason);
  else
    EXPECT_EQ(host.transcript.back().rfind("mail\t", 0), 0u);
  host.transcript.clear();
  run("email.mailtext body.txt");
  if (row.textPasses)
    EXPECT_EQ(host.transcript.back(), std::string("mail\t") + row.server + "\t" + row.recipient + "\t" + row.sender +
                                          "\tdear hi\\n\tno attachment");
  else
    EXPECT_EQ(host.transcript.back(),
              "message\tQuizScript Error\tQuizScript Error: Email\\n\\nSMTP, Mailto, or Mailfrom invalid.");
  // After the clear, mailtext writes exactly one transcript line, whether it is the mail or the
  // problem.
  EXPECT_EQ(host.transcript.size(), 1u);
}

// BothWithoutAt expects the MailTo message, so the recipient is checked before the sender.
const MailRow kMailRows[] = {
    {"AllGood", "mail.example.org", "teacher@example.org", "me@example.org", "", true},
    {"NoServer", "", "teacher@example.org", "me@example.org", "Email.SMTP, Email.MailTo, or Email.MailFrom invalid.", false},
    {"NoSender", "smtp", "teacher@example.org", "", "Email.SMTP, Email.MailTo, or Email.MailFrom invalid.", false},
    {"RecipientWithoutAt", "smtp", "teacher", "me@example.org", "Email.MailTo is in an invalid format.", false},
    {"SenderWithoutAt", "smtp", "teacher@example.org", "me", "Email.MailFrom is in an invalid format", false},
    {"BothWithoutAt", "smtp", "teacher", "me", "Email.MailTo is in an invalid format.", false},
};
INSTANTIATE_TEST_SUITE_P(Rows, MailChecks, ::testing::ValuesIn(kMailRows),
    quiz::testing::byName);

// mailfile writes a substituted copy, "_report.txt", sends it as the attachment with an empty
// body, then deletes the copy and keeps the original.
TEST_F(WindowCommandsTest, MailFileAttachesATranslatedCopyAndDeletesIt) {
  put("report.txt", "score %S1%");
  engine.email() = {"smtp", "t@x.org", "me@x.org"};
  run("email.mailfile report.txt");
  EXPECT_EQ(lines(), std::vector<std::string>{"mail\tsmtp\tt@x.org\tme@x.org\t\tattachment"});
  EXPECT_EQ(host.windows.attachmentSeen, "score hi\r\n");
  EXPECT_FALSE(fs::exists(folder.file("_report.txt")));
  EXPECT_TRUE(fs::exists(folder.file("report.txt")));
}

// A missing file and no file at all both give a File Error naming the "_" copy in the test folder,
// rather than a script problem.
TEST_F(WindowCommandsTest, MailFileThatCannotBeTranslated) {
  engine.email() = {"smtp", "t@x.org", "me@x.org"};
  const char* statements[] = {"mailfile gone.txt", "mailfile"};
  for (const char* s : statements) {
    host.transcript.clear();
    run(s);
    ASSERT_EQ(lines().size(), 1u) << s;
    EXPECT_EQ(lines()[0].rfind("message\tFile Error\tUnable to translate file: \\n\\n<folder>/_", 0), 0u) << lines()[0];
  }
}

// mailtext reads the file itself, so a missing file is a script problem naming it.
TEST_F(WindowCommandsTest, MailTextOfAMissingFileIsAProblem) {
  engine.email() = {"smtp", "t@x.org", "me@x.org"};
  run("mailtext gone.txt");
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0].rfind(problemLine("The file \"gone.txt\" cannot be read."), 0), 0u);
}

// ---- question display settings --------------------------------------------------------------------------

TEST_F(WindowCommandsTest, QuestionDisplaySettings) {
  const char* statements[] = {
      "test.q.font.name  Times New Roman ", "test.q.font.size 14", "test.q.font.bold True",
      "test.q.font.color 255, 0, %S1%",      "test.q.margin.top 120", "test.q.margin.left 200.5",
      "test.q.margin.right 300",            "test.q.answer.font.name Arial", "test.q.answer.font.bold 0",
      "test.q.answer.font.size 9",          "test.q.answer.font.color 0,128,0",
      "test.q.answer.margin.left 150",      "test.q.answer.margin.right 450", "test.q.prefix Q%S1%:",
  };
  for (const char* s : statements) run(s);
  const QuestionDisplaySettings& q = host.windows.settings;
  EXPECT_EQ(q.fontName, "Times New Roman");
  EXPECT_EQ(q.fontSize, 14);
  EXPECT_EQ(q.fontBold, "1");
  EXPECT_EQ(q.fontColor, "255, 0, hi");
  EXPECT_EQ(q.marginTop, 120);
  EXPECT_EQ(q.marginLeft, 200);
  EXPECT_EQ(q.marginRight, 300);
  EXPECT_EQ(q.answerFontName, "Arial");
  EXPECT_EQ(q.answerFontBold, "0");
  EXPECT_EQ(q.answerFontSize, 9);
  EXPECT_EQ(q.answerFontColor, "0,128,0");
  EXPECT_EQ(q.answerMarginLeft, 150);
  EXPECT_EQ(q.answerMarginRight, 450);
  EXPECT_EQ(q.prefix, " Q%S1%:");  // raw, from character 14
  // Setting display values writes nothing to the transcript.
  EXPECT_TRUE(host.transcript.empty());
}

// A value that is not a number, a missing value or an unknown setting changes nothing and reports
// nothing; marginTop keeps its starting 0.
TEST_F(WindowCommandsTest, DisplaySettingsThatAreNoNumberKeepTheirValue) {
  run("test.q.font.size 12");
  run("test.q.font.size big");
  run("test.q.font.bold 1");
  run("test.q.font.bold maybe");
  run("test.q.margin.top");
  run("test.q.unknown 5");
  EXPECT_EQ(host.windows.settings.fontSize, 12);
  EXPECT_EQ(host.windows.settings.fontBold, "1");
  EXPECT_EQ(host.windows.settings.marginTop, 0);
  EXPECT_TRUE(host.transcript.empty());
}

// ---- closing work ----------------------------------------------------------------------------------------

TEST_F(WindowCommandsTest, AnswerColourIsAppliedAfterEveryStatement) {
  run("%S2% = x");
  EXPECT_FALSE(host.windows.colour.has_value());
  run("test.q.answer.font.color 10, 20, 30");
  ASSERT_TRUE(host.windows.colour.has_value());
  EXPECT_EQ(*host.windows.colour, (Rgb{10, 20, 30}));
  host.windows.colour.reset();
  run("%S2% = y");
  EXPECT_TRUE(host.windows.colour.has_value());
}

struct ChooseRow {
  const char* name;
  const char* statement;
  std::array<bool, 8> visible, tickedBefore;
  bool typed;
  bool running;
  std::vector<std::string> expected;
};

class ChooseRule : public WindowCommandsTest, public ::testing::WithParamInterface<ChooseRow> {};

// Each row sets the eight boxes, the question kind and whether the session runs, then runs one
// choose statement.
TEST_P(ChooseRule, TicksOrTypes) {
  const ChooseRow& row = GetParam();
  for (size_t i = 0; i < 8; ++i) host.windows.boxes[i] = {row.visible[i], row.tickedBefore[i]};
  host.windows.typedQuestion = row.typed;
  host.windows.running = row.running;
  run(row.statement);
  EXPECT_EQ(lines(), row.expected);
}

// Boxes 1 to 4 shown; kSecond has only box 2, as the ticked box.
constexpr std::array<bool, 8> kFour{true, true, true, true, false, false, false, false};
constexpr std::array<bool, 8> kNone{};
constexpr std::array<bool, 8> kSecond{false, true, false, false, false, false, false, false};

// A letter ticks its box only when the box is shown and not yet ticked; all ticks the unticked
// shown boxes; none unticks the ticked ones. On a typed question the text is substituted and
// lowercased, "Paris %S1%" into "paris hi". Nothing happens before the session runs, or when
// "choose" is not followed by a blank.
const ChooseRow kChooseRows[] = {
    {"LetterTicksItsBox", "choose b", kFour, kNone, false, true, {"click box\t2"}},
    {"LetterOfATickedBox", "choose B", kFour, kSecond, false, true, {}},
    {"LetterOfAHiddenBox", "choose f", kFour, kNone, false, true, {}},
    {"AllTicksTheVisibleUnticked", "command.choose all", kFour, kSecond, false, true,
     {"click box\t1", "click box\t3", "click box\t4"}},
    {"NoneUnticksTheTicked", "choose  NONE ", kFour, kSecond, false, true, {"click box\t2"}},
    {"TextOnATypedQuestion", "choose Paris %S1%", kNone, kNone, true, true, {"typed\tparis hi"}},
    {"TextOnAChoiceQuestion", "choose Paris", kFour, kNone, false, true, {}},
    {"NotBeforeTheSessionRuns", "choose a", kFour, kNone, false, false, {}},
    {"EmptyChoiceTypesNothingOnChoices", "choose ", kFour, kNone, false, true, {}},
    {"WordMustBeFollowedByABlank", "chooseb", kFour, kNone, false, true, {}},
};
INSTANTIATE_TEST_SUITE_P(Rows, ChooseRule, ::testing::ValuesIn(kChooseRows),
    quiz::testing::byName);

}  // namespace
}  // namespace quiz::script
