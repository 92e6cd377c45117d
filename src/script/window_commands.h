#pragma once
// The QuizScript commands that show something, print, mail or change the sitting's display:
// display, command.showtextfromfile, command.showimage, command.showhtml, command.showinlinehtml,
// splashimage, refresh, print, command.printfile, mailtext / email.mailtext, mailfile /
// email.mailfile, session.setreviewmode and the test.q. display settings; and the closing work
// after every statement (the answer colour and the choose rule).
//
// The commands read their arguments, files and settings here, in the core; the windows they open
// are the program's, reached through CommandWindows. A file that cannot be read or a picture that
// cannot be loaded is a script problem ("QuizScript Error" with the line); the block goes on.
#include <optional>
#include <string>

#include "session/question_display_settings.h"
#include "script/script_commands.h"
#include "script/script_engine.h"
#include "textview/drawing_surface.h"

namespace quiz::script {

inline constexpr const char* kPrinterErrorTitle = "Printer Error";
inline constexpr const char* kPrinterFailure = "Unable to locate or communicate with printer.";
inline constexpr const char* kDocumentTitle = "Document";

// One side of command.showimage's picture: its own size, a number of pixels (the script's number
// × 15 twips), or a percentage of its own size.
struct PictureExtent {
  enum class Unit { Natural, Pixels, Percent };
  Unit unit = Unit::Natural;
  double value = 0;
};
// The side's length in pixels for a picture of that natural length (at least 1).
int pictureExtentPixels(const PictureExtent& extent, int naturalPixels);
// A width or height argument of command.showimage ("120", "50%"); Natural when it is empty or
// not a positive number.
PictureExtent parsePictureExtent(const std::string& argument);

struct PictureRequest {
  std::string nativePath;
  std::string shownName;    // as the script named it
  PictureExtent width, height;
  bool stretch = false;     // a width or height was given
};

// What the mail commands hand to the mail window.
struct MailRequest {
  EmailSettings settings;
  std::string body;
  std::string attachmentPath;  // native; "" for none
};

struct AnswerBoxState {
  bool visible = false;
  bool ticked = false;
};

// The windows and the main window as the commands see them.
class CommandWindows {
 public:
  virtual ~CommandWindows() = default;
  // The explanation window with the title "Document"; the text becomes the explanation text.
  virtual void showDocument(const std::string& text) = 0;
  // The exhibit window sized to the picture; false when the picture cannot be loaded.
  virtual bool showPicture(const PictureRequest& request) = 0;
  // The browser window on a local page (native path) or a web address; false when a local page
  // cannot be read.
  virtual bool showBrowser(const std::string& page) = 0;
  // The main window's embedded browser wb1; failures are ignored.
  virtual void showInlinePage(const std::string& page) = 0;
  // The splash window, not modal; false when the picture cannot be loaded.
  virtual bool openSplash(const std::string& nativePath) = 0;
  virtual void closeSplash() = 0;
  virtual void refresh() = 0;
  // Prints a text (printer set-up, size 12, margins 400, from height 400); false when there is no
  // printer or it refused the job.
  virtual bool printText(const std::string& text) = 0;
  // The mail window; returns when it has closed.
  virtual void showMail(const MailRequest& request) = 0;
  virtual void setReviewMode(const std::string& mode) = 0;
  // The question display settings the main window draws with (kept for it until it opens).
  virtual QuestionDisplaySettings& displaySettings() = 0;
  // The main window's question area text colour.
  virtual void setQuestionTextColour(Rgb colour) = 0;
  // The main window has finished loading (the session's running flag).
  virtual bool sessionRunning() = 0;
  // Answer boxes 1..8 (chkAnswer).
  virtual AnswerBoxState answerBox(int box) = 0;
  // Toggles the box as a click does, running its click action.
  virtual void clickAnswerBox(int box) = 0;
  virtual bool typedAnswerQuestion() = 0;
  virtual void setTypedAnswer(const std::string& text) = 0;
};

// Runs the statement when it is one of the commands above; false for every other statement.
bool runWindowCommand(ScriptEngine& engine, CommandKind kind, std::string& statement, CommandWindows& windows,
                      const CommandClock& clock = systemCommandClock());

// The closing work after a statement: the answer colour rule, then the choose rule.
void runClosingWork(ScriptEngine& engine, const std::string& statement, CommandWindows& windows);

// The setting checks of the mail commands: the reason shown after "QuizScript Error: Email" and a
// blank line, or "" when the settings pass. mailfile checks each setting on its own (first
// variant); mailtext gives one reason for every fault (second variant).
std::string mailFileSettingProblem(const EmailSettings& settings);
std::string mailTextSettingProblem(const EmailSettings& settings);

}  // namespace quiz::script
