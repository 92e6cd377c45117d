/*
 * Carries out the script commands that act on windows: text documents, pictures, pages, a splash
 * image, printing, mail, review mode and the test.q. question display settings. runWindowCommand
 * builds a WindowCommands over the engine, windows and clock for one statement, and run dispatches
 * on its CommandKind, returning false for a statement it does not take. Most handlers evaluate the
 * statement or its argument through the engine, place the file in the test folder unless a drive
 * root is written, read it through the host, and report failures as script problems or prompts.
 * runClosingWork applies the answer font colour and carries out choose.
 */
#include "script/window_commands.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "common/cp1252.h"
#include "common/paths.h"
#include "common/vbtext.h"
#include "script/command_text.h"
#include "script/script_loader.h"
#include "script/vocabulary.h"

namespace quiz::script {

using command_text::asWritten;
using command_text::hasDriveRoot;
using command_text::kLineBreak;
using command_text::restAfter;
using command_text::starts;

namespace {

enum class Dot { ShowTextFromFile, PrintFile, ShowImage, ShowInlineHtml, ShowHtml, Choose };
// kChoose is kept apart because runClosingWork also accepts choose without the "command." prefix,
// while run only matches the prefixed form.
constexpr std::string_view kChoose = "choose ", kCommandChoose = "command.choose ";
constexpr command_text::Keyword<Dot> kDotCommands[] = {
    {"command.showtextfromfile ", Dot::ShowTextFromFile}, {"command.printfile ", Dot::PrintFile},
    {"command.showimage ", Dot::ShowImage},               {"command.showinlinehtml", Dot::ShowInlineHtml},
    {"command.showhtml", Dot::ShowHtml},                  {kCommandChoose, Dot::Choose},
};
constexpr std::string_view kSetReviewMode = "session.setreviewmode";

// The question display settings (test.q. + name + blank + value).
constexpr std::string_view kPrefixSetting = "test.q.prefix";
// Text stores the evaluated value and Truth stores "1" or "0", both through the text member; Whole
// stores an int through the number member. Each row fills only the pointer its form uses.
enum class SettingForm { Text, Whole, Truth };
struct Setting {
  std::string_view keyword;
  SettingForm form;
  std::string QuestionDisplaySettings::*text;
  int QuestionDisplaySettings::*number;
};
// Longer forms first where one begins another.
using S = QuestionDisplaySettings;
// testQ takes the first row whose keyword starts the statement, so a row is never reached when an
// earlier keyword is a prefix of it.
constexpr Setting kSettings[] = {
    {"test.q.answer.font.name", SettingForm::Text, &S::answerFontName, nullptr},
    {"test.q.answer.font.bold", SettingForm::Truth, &S::answerFontBold, nullptr},
    {"test.q.answer.font.size", SettingForm::Whole, nullptr, &S::answerFontSize},
    {"test.q.answer.font.color", SettingForm::Text, &S::answerFontColor, nullptr},
    {"test.q.answer.margin.left", SettingForm::Whole, nullptr, &S::answerMarginLeft},
    {"test.q.answer.margin.right", SettingForm::Whole, nullptr, &S::answerMarginRight},
    {"test.q.font.name", SettingForm::Text, &S::fontName, nullptr},
    {"test.q.font.bold", SettingForm::Truth, &S::fontBold, nullptr},
    {"test.q.font.size", SettingForm::Whole, nullptr, &S::fontSize},
    {"test.q.font.color", SettingForm::Text, &S::fontColor, nullptr},
    {"test.q.margin.top", SettingForm::Whole, nullptr, &S::marginTop},
    {"test.q.margin.left", SettingForm::Whole, nullptr, &S::marginLeft},
    {"test.q.margin.right", SettingForm::Whole, nullptr, &S::marginRight},
};

}  // namespace

// Pixels replaces the natural size, Percent scales it, and any other unit keeps it. The result is
// rounded and held to 1..20000, so natural 640 at 50% gives 320, while at 5000% it gives 32000 and
// so 20000.
int pictureExtentPixels(const PictureExtent& extent, int naturalPixels) {
  double pixels = naturalPixels;
  if (extent.unit == PictureExtent::Unit::Pixels) pixels = extent.value;
  else if (extent.unit == PictureExtent::Unit::Percent) pixels = naturalPixels * extent.value / 100.0;
  // A picture larger than any screen would only exhaust memory.
  return static_cast<int>(std::clamp(std::round(pixels), 1.0, 20000.0));
}

// A "%" anywhere makes the value a percentage, and every "%" is removed before the number is read:
// "50%" gives Percent 50 and "120" gives Pixels 120. An empty text, or a value not above zero,
// returns the default-constructed extent.
PictureExtent parsePictureExtent(const std::string& argument) {
  const std::string text = vb::trim(argument);
  PictureExtent e;
  const bool percent = text.find('%') != std::string::npos;
  const double value = vb::val(percent ? vb::replaceAll(text, "%", "") : text);
  if (text.empty() || !(value > 0)) return e;
  e.unit = percent ? PictureExtent::Unit::Percent : PictureExtent::Unit::Pixels;
  e.value = value;
  return e;
}

// Returns the first problem found, or an empty string when the settings are usable. Missing fields
// are reported before the "@" checks, so an empty sender wins over a recipient without "@".
std::string mailFileSettingProblem(const EmailSettings& s) {
  if (s.server.empty() || s.recipient.empty() || s.sender.empty())
    return "Email.SMTP, Email.MailTo, or Email.MailFrom invalid.";
  if (s.recipient.find('@') == std::string::npos) return "Email.MailTo is in an invalid format.";
  if (s.sender.find('@') == std::string::npos) return "Email.MailFrom is in an invalid format";
  return {};
}

// Makes the same checks as the file form, but every failure gives the one message.
std::string mailTextSettingProblem(const EmailSettings& s) {
  if (s.server.empty() || s.recipient.empty() || s.sender.empty() || s.recipient.find('@') == std::string::npos ||
      s.sender.find('@') == std::string::npos)
    return "SMTP, Mailto, or Mailfrom invalid.";
  return {};
}

namespace {

// A whole number of a display setting ("12", "12.5" → 12); nullopt when the value is no number.
std::optional<int> wholeNumber(const std::string& value) {
  if (!vb::isNumeric(value)) return std::nullopt;
  // Rounds half to even, so "13.5" gives 14 while "12.5" gives 12.
  const double v = vb::roundHalfEven(vb::val(value));
  // Guards the cast, since a value beyond the int range cannot be converted by static_cast<int>
  // and so counts as no number.
  if (std::abs(v) > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(v);
}

// A truth value as the number text the drawing reads ("True" / non-zero → "1"); nullopt when the
// value is none.
std::optional<std::string> truthValue(const std::string& value) {
  if (vb::equalsIgnoreCase(value, "true")) return "1";
  if (vb::equalsIgnoreCase(value, "false")) return "0";
  // Any other number counts by being zero or not: "2" and "-1" give "1", and "0.0" gives "0". Text
  // such as "yes" gives nullopt, and the setting keeps its value.
  if (vb::isNumeric(value)) return vb::val(value) != 0 ? "1" : "0";
  return std::nullopt;
}

// Holds only references to the engine, windows and clock. runWindowCommand builds one per
// statement, so nothing carries over from one command to the next.
class WindowCommands {
 public:
  WindowCommands(ScriptEngine& engine, CommandWindows& windows, const CommandClock& clock)
      : engine_(engine), windows_(windows), clock_(clock) {}

  bool run(CommandKind kind, std::string& statement);

 private:
  std::string evaluate(std::string_view text) { return engine_.evaluateText(text); }
  std::string inTestFolder(std::string_view dataPath) const {
    return command_text::inTestFolder(engine_.testFolder(), dataPath);
  }
  // Reads a text file as the commands read it (lines followed by CR LF); a failure is a script
  // problem naming the file.
  std::optional<std::string> readText(const std::string& native, const std::string& shownName);
  void cannotRead(const std::string& shownName);

  void display(std::string& statement);
  void showTextFromFile(std::string& statement, size_t keywordLength, bool print);
  void showImage(const std::string& statement);
  void showPage(std::string& statement, size_t keywordLength, bool inline_);
  void splashImage(const std::string& statement);
  void print(const std::string& statement);
  void printText(const std::string& text);
  void mail(const std::string& statement, bool file);
  void testQ(const std::string& statement);

  ScriptEngine& engine_;
  CommandWindows& windows_;
  const CommandClock& clock_;
};

bool WindowCommands::run(CommandKind kind, std::string& statement) {
  // Keywords are matched on this lower-cased copy, while arguments are taken from statement so
  // they keep their case.
  const std::string low = vb::lcase(statement);
  switch (kind) {
    case CommandKind::Display: display(statement); return true;
    case CommandKind::SplashImage: splashImage(statement); return true;
    case CommandKind::Refresh: windows_.refresh(); return true;
    case CommandKind::Print: print(statement); return true;
    case CommandKind::MailFile: mail(statement, true); return true;
    case CommandKind::MailText: mail(statement, false); return true;
    case CommandKind::TestQ: testQ(statement); return true;
    case CommandKind::Session:
      // A session statement other than setreviewmode is left unhandled here (false).
      if (!starts(low, kSetReviewMode)) return false;
      // The value starts one character past the keyword, skipping its separator, and is passed on
      // trimmed but not evaluated.
      windows_.setReviewMode(vb::trim(restAfter(statement, kSetReviewMode.size() + 1)));
      return true;
    case CommandKind::CommandDot:
    {
      const auto* k = command_text::findKeyword(low, kDotCommands);
      if (!k) return false;
      const size_t length = k->text.size();
      switch (k->what) {
        case Dot::ShowTextFromFile: showTextFromFile(statement, length, false); break;
        case Dot::PrintFile: showTextFromFile(statement, length, true); break;
        case Dot::ShowImage: showImage(statement); break;
        // These two take one character after the keyword, whatever it is.
        case Dot::ShowInlineHtml: showPage(statement, length + 1, true); break;
        case Dot::ShowHtml: showPage(statement, length + 1, false); break;
        case Dot::Choose: break;  // carried out by the closing work
      }
      return true;
    }
    default: return false;
  }
}

void WindowCommands::cannotRead(const std::string& shownName) {
  // A blank name gets its own message, which also covers a statement that gives no file at all.
  if (vb::trim(shownName).empty()) engine_.reportProblem("The statement names no file.");
  else engine_.reportProblem("The file \"" + shownName + "\" cannot be read.");
}

std::optional<std::string> WindowCommands::readText(const std::string& native, const std::string& shownName) {
  std::string content;
  // The checks run in order and stop at the first failure: blank name, empty path, a folder, then
  // the host read capped at kMaxTextFileBytes. Every failure reports through cannotRead.
  if (vb::trim(shownName).empty() || native.empty() || paths::isDirectory(native) ||
      !engine_.host().readFile(native, content, paths::kMaxTextFileBytes)) {
    cannotRead(shownName);
    return std::nullopt;
  }
  return normalizeLineBreaks(content);
}

// ---- documents, pictures, pages -------------------------------------------------------------------

void WindowCommands::display(std::string& statement) {
  // The whole statement is evaluated first, so the "txt" test below sees the evaluated name; the
  // argument is what follows its first 8 characters.
  statement = evaluate(statement);
  const std::string rest = restAfter(statement, 8);
  // A statement ending in "txt", in any case, shows the file as a document: its name is evaluated
  // again, and so are its contents. Any other ending is treated as a picture.
  if (vb::equalsIgnoreCase(vb::right(statement, 3), "txt")) {
    const std::string name = evaluate(rest);
    const std::optional<std::string> text = readText(inTestFolder(name), name);
    if (text) windows_.showDocument(evaluate(*text));
    return;
  }
  PictureRequest request;
  request.shownName = rest;
  // A blank name leaves the path empty, so it fails with the same picture message as an unloadable
  // file.
  request.nativePath = vb::trim(rest).empty() ? std::string() : inTestFolder(rest);
  if (request.nativePath.empty() || !windows_.showPicture(request))
    engine_.reportProblem("The picture \"" + rest + "\" cannot be loaded.");
}

void WindowCommands::showTextFromFile(std::string& statement, size_t keywordLength, bool print) {
  statement = evaluate(statement);
  std::string argument = vb::trim(restAfter(statement, keywordLength));
  // takeNoParse strips its marker from the argument and reports whether it was there; when it was,
  // the file's text is shown or printed without evaluation.
  const bool raw = command_text::takeNoParse(argument);
  const std::string name = evaluate(vb::trim(argument));
  // The drive root test looks at the whole evaluated statement, not only the name: a drive root
  // there opens the name as written, and otherwise the name is placed in the test folder.
  const std::string native = hasDriveRoot(statement) ? asWritten(name) : inTestFolder(name);
  std::optional<std::string> text = readText(native, name);
  if (!text) return;
  if (!raw) *text = evaluate(*text);
  if (print) printText(*text);
  else windows_.showDocument(*text);
}

void WindowCommands::showImage(const std::string& statement) {
  // Unlike the other handlers, the statement is not evaluated as a whole. The part after the
  // 18-character keyword is split at commas and each part is evaluated on its own, so "pic.png,
  // 50%" gives width Percent 50 and no height.
  const std::vector<std::string> parts = vb::split(restAfter(statement, 18), ",");
  PictureRequest request;
  request.shownName = vb::trim(evaluate(parts.empty() ? std::string() : parts[0]));
  if (parts.size() > 1) request.width = parsePictureExtent(evaluate(parts[1]));
  if (parts.size() > 2) request.height = parsePictureExtent(evaluate(parts[2]));
  // Giving any size part turns stretching on, even when that part parses to the default extent.
  request.stretch = parts.size() > 1;
  if (!request.shownName.empty())
    request.nativePath = hasDriveRoot(statement) ? asWritten(request.shownName) : inTestFolder(request.shownName);
  if (request.nativePath.empty() || !windows_.showPicture(request))
    engine_.reportProblem("The picture \"" + request.shownName + "\" cannot be loaded.");
}

void WindowCommands::showPage(std::string& statement, size_t keywordLength, bool inlinePage) {
  statement = evaluate(statement);
  const std::string page = vb::trim(evaluate(vb::trim(restAfter(statement, keywordLength))));
  const bool asItIs = hasDriveRoot(statement) || vb::inStr(statement, "http://", 1, true) > 0;
  const std::string target = page.empty() ? std::string() : asItIs ? (hasDriveRoot(page) ? asWritten(page) : page) : inTestFolder(page);
  if (inlinePage) {
    // An inline page with no name does nothing and reports nothing, while the browser form reports
    // an empty or failed target through cannotRead.
    if (!target.empty()) windows_.showInlinePage(target);
    return;
  }
  if (target.empty() || !windows_.showBrowser(target)) cannotRead(page);
}

void WindowCommands::splashImage(const std::string& statement) {
  // The two characters vb::mid takes from position 13 give the seconds, held to 1..60, so "99"
  // gives 60 and a non-number gives 0 and so 1. The name is everything from position 16.
  const double seconds = std::clamp(vb::val(vb::mid(statement, 13, 2)), 1.0, 60.0);
  const std::string name = vb::mid(statement, 16);
  if (vb::trim(name).empty() || !windows_.openSplash(inTestFolder(name))) {
    engine_.reportProblem("The picture \"" + name + "\" cannot be loaded.");
    return;
  }
  // A failed open has already returned, so waiting happens only for a shown splash. It waits the
  // given seconds with the clock's now and sleep, then the splash is closed.
  command_text::waitWhileEventsFlow(engine_.host().platform(), seconds, clock_.now, clock_.sleep);
  windows_.closeSplash();
}

// ---- printing ---------------------------------------------------------------------------------------

void WindowCommands::print(const std::string& statement) {
  // The name follows the first 6 characters, and the file's text is evaluated before printing, as
  // display does for documents.
  const std::string name = evaluate(restAfter(statement, 6));
  const std::optional<std::string> text = readText(inTestFolder(name), name);
  if (text) printText(evaluate(*text));
}

void WindowCommands::printText(const std::string& text) {
  // A printer failure is shown as an information prompt, not reported as a script problem.
  if (!windows_.printText(text)) engine_.host().prompts().information(kPrinterFailure, kPrinterErrorTitle);
}

// ---- mail -------------------------------------------------------------------------------------------

void WindowCommands::mail(const std::string& statement, bool file) {
  const EmailSettings& settings = engine_.email();
  // Settings are checked before any file is read; a problem shows a prompt, and nothing is read or
  // shown.
  const std::string problem = file ? mailFileSettingProblem(settings) : mailTextSettingProblem(settings);
  if (!problem.empty()) {
    engine_.host().prompts().information(std::string("QuizScript Error: Email") + kLineBreak + kLineBreak + problem,
                                         kScriptErrorTitle);
    return;
  }
  // The name starts 15 characters in when the statement begins with "email.", and 9 otherwise.
  const size_t keyword = starts(vb::lcase(statement), "email.") ? 15 : 9;
  const std::string name = evaluate(restAfter(statement, keyword));
  MailRequest request;
  request.settings = settings;
  if (!file) {
    // For text mail, the file's evaluated contents become the body. An unreadable file is reported
    // through readText, and no mail window opens.
    const std::optional<std::string> text = readText(inTestFolder(name), name);
    if (!text) return;
    request.body = evaluate(*text);
    windows_.showMail(request);
    return;
  }
  // The attachment is a copy with the script's names replaced, deleted once the window closes.
  const std::string copy = inTestFolder("_" + name);
  std::string content;
  const std::string source = inTestFolder(name);
  // The chain stops at the first failure: blank name, source a folder, source unreadable, copy
  // path a folder, copy unwritable. Any of these shows the translate prompt naming the copy, and
  // no mail window opens.
  const bool ok = !vb::trim(name).empty() && !paths::isDirectory(source) && engine_.host().readFile(source, content, paths::kMaxTextFileBytes) &&
                  !paths::isDirectory(copy) && engine_.host().writeFile(copy, evaluate(normalizeLineBreaks(content)));
  if (!ok) {
    engine_.host().prompts().information(
        std::string("Unable to translate file: ") + kLineBreak + kLineBreak + cp1252::fromUtf8(copy), kFileErrorTitle);
    return;
  }
  request.attachmentPath = copy;
  windows_.showMail(request);
  paths::removeFile(copy);
}

// ---- question display settings ----------------------------------------------------------------------

void WindowCommands::testQ(const std::string& statement) {
  QuestionDisplaySettings& s = windows_.displaySettings();
  const std::string low = vb::lcase(statement);
  // The prefix is checked before the table, and its value is taken as written after the keyword,
  // neither evaluated nor trimmed, unlike the table settings.
  if (starts(low, kPrefixSetting)) {
    s.prefix = vb::mid(statement, static_cast<long long>(kPrefixSetting.size()) + 1);
    return;
  }
  // A test.q. statement that matches no row changes nothing and reports nothing.
  for (const Setting& setting : kSettings) {
    const size_t length = setting.keyword.size();
    if (!starts(low, setting.keyword)) continue;
    // The value follows the keyword and one separating character and is evaluated, then trimmed; a
    // Text setting stores it even when it is empty.
    const std::string value = vb::trim(evaluate(restAfter(statement, length + 1)));
    switch (setting.form) {
      case SettingForm::Text: s.*setting.text = value; break;
      case SettingForm::Truth:
        if (const auto truth = truthValue(value)) s.*setting.text = *truth;
        break;
      case SettingForm::Whole:
        // A value that is no number leaves the setting as it was.
        if (const auto n = wholeNumber(value)) s.*setting.number = *n;
        break;
    }
    return;
  }
}

}  // namespace

bool runWindowCommand(ScriptEngine& engine, CommandKind kind, std::string& statement, CommandWindows& windows,
                      const CommandClock& clock) {
  return WindowCommands(engine, windows, clock).run(kind, statement);
}

void runClosingWork(ScriptEngine& engine, const std::string& statement, CommandWindows& windows) {
  // The answer font colour is applied on every call, before the session check, so it takes effect
  // even when no session runs. A colour that does not parse as a triple is ignored.
  const std::string& colour = windows.displaySettings().answerFontColor;
  if (!colour.empty())
    if (const auto rgb = textview::parseColourTriple(colour)) windows.setQuestionTextColour(*rgb);

  if (!windows.sessionRunning()) return;
  const std::string low = vb::lcase(statement);
  size_t keyword = 0;
  // Both "choose " and "command.choose " are accepted; any other statement ends the closing work
  // here.
  if (starts(low, kChoose)) keyword = kChoose.size();
  else if (starts(low, kCommandChoose)) keyword = kCommandChoose.size();
  else return;
  // The choice is evaluated, trimmed and lower-cased, so a typed answer arrives in lower case.
  const std::string choice = vb::lcase(vb::trim(engine.evaluateText(restAfter(statement, keyword))));
  if (choice == "all" || choice == "none") {
    const bool tick = choice == "all";
    // Clicking toggles a box, so only visible boxes whose tick differs from the wanted state are
    // clicked: "all" ticks boxes 1..8 and "none" clears them.
    for (int box = 1; box <= 8; ++box) {
      const AnswerBoxState state = windows.answerBox(box);
      if (state.visible && state.ticked != tick) windows.clickAnswerBox(box);
    }
    return;
  }
  // A single letter a..h picks box 1..8 (c gives 3) and only ticks it, never clearing it. A
  // one-letter typed answer in that range is therefore taken as a box.
  if (choice.size() == 1 && choice[0] >= 'a' && choice[0] <= 'h') {
    const int box = choice[0] - 'a' + 1;
    const AnswerBoxState state = windows.answerBox(box);
    if (state.visible && !state.ticked) windows.clickAnswerBox(box);
    return;
  }
  // Any other choice becomes the typed answer, used only when the question takes one.
  if (windows.typedAnswerQuestion()) windows.setTypedAnswer(choice);
}

void windowCommandKeywords(std::vector<std::string>& out) {
  // The keywords go in as the tables hold them, trailing blanks included. kCommandChoose comes
  // from kDotCommands, and kChoose adds the short form.
  for (const auto& k : kDotCommands) out.emplace_back(k.text);
  out.emplace_back(kChoose);
  out.emplace_back(kSetReviewMode);
  out.emplace_back(kPrefixSetting);
  for (const Setting& setting : kSettings) out.emplace_back(setting.keyword);
}

}  // namespace quiz::script
