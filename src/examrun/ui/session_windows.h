#pragma once
// The windows a sitting opens over the main test window: the marked-questions list, the feedback
// after a graded answer, the explanation, the instructions and the exhibit picture.
//
// The session (and the main window that carries it out) decides when a window opens and what it
// holds; these functions decide how it looks and behaves. Each one shows its window modally over
// `owner` and returns when it is closed. The caller keeps the script's copies of the texts (last
// feedback, explanation, help text) and the pending script captions; the windows run their own
// script blocks (load, resize, timer) and apply their appearance keys and placement slots. Sounds
// and links go through the program's platform (dialogSettings().platform); without one they are
// skipped.
//
// They run through the context's runner. Worked by actions, the display-only windows write
// "window NAME" to the transcript, run their load as usual and close by themselves; the
// marked-questions window takes its answer from the next action ("reviewpick N", "reviewpick
// cancel", "reviewpick endtest").
#include <QColor>
#include <QSize>
#include <functional>
#include <string>
#include <vector>

#include "common/ui/modal_runner.h"
#include "session/session_host.h"

class QDialog;
class QWidget;

namespace quiz::ui {

// What every window of the sitting takes from the main window.
struct SessionWindowContext {
  std::string testFolder;   // sounds (cli.wav, cor.wav, wro.wav) and exhibit pictures
  std::string testTitle;    // the marked list's lblTestName; the explanation's fallback title
  bool threeD = false;      // the main window's 3-D style: edge strips shown ...
  QColor mainBackColor;     // ... and the background panel in this colour (invalid: the own one)
  ModalRunner* runner = &liveRunner();  // how the windows run
};

// frmMarkedQuestions. rows: the session's rows in order. The choice: a question (Review button or
// a double-click on its row), Cancel (the Review form only) or End Test. The session clears the
// marks when End Test was chosen.
ReviewChoice showMarkedQuestionsWindow(QWidget* owner, const SessionWindowContext& context, MarkedListForm form,
                                       const std::vector<MarkedRow>& rows);

// frmTestMessage, after the question's oncorrect or onincorrect block has run.
struct FeedbackWindowRequest {
  std::string text;              // the feedback text (Windows-1252)
  bool correct = true;           // correct.* / incorrect.* keys and slot, cor.wav / wro.wav
  std::string title;             // the correct or incorrect title ("Correct" / "Incorrect" unless changed)
  std::string scoreCaption;      // the main window's score caption (lblScore)
  int scoreBarWidthTwips = 0;    // the main window's score bar fill (out of 1330 twips)
  bool showScorePanel = false;   // the header's score flag of this outcome reads "1"
  bool suppressed = false;       // the question block said "defaultresponse off": the sound plays and
                                 // the window loads, but it closes at once without being seen
};
void showFeedbackWindow(QWidget* owner, const SessionWindowContext& context, const FeedbackWindowRequest& request);

// frmExplanation.
struct ExplanationWindowRequest {
  std::string text;            // the resolved explanation (see engine/explanation_text.h)
  std::string pendingCaption;  // the onshowexplanation "caption" line; "" keeps the window's title
};
void showExplanationWindow(QWidget* owner, const SessionWindowContext& context, const ExplanationWindowRequest& request);

// frmHelp: the header's help text under the instructions title ("Instructions" unless changed).
struct HelpWindowRequest {
  std::string text;
  std::string title;
};
void showHelpWindow(QWidget* owner, const SessionWindowContext& context, const HelpWindowRequest& request);

// frmFullExhibit: the question's exhibit picture from the test folder. The caller has run the
// onbuttonpress and onshowexhibit blocks and checked that the name does not end in "NONE".
struct ExhibitWindowRequest {
  std::string pictureName;    // as the question stores it (relative to the test folder unless it holds ":\")
  std::string closeCaption;   // the onshowexhibit "buttoncaption" line; "" keeps "Close"
};
void showExhibitWindow(QWidget* owner, const SessionWindowContext& context, const ExhibitWindowRequest& request);

// frmFullExhibit for the script's display and showimage commands: a picture by its native path,
// stretched by sizeFor when given. false (nothing shown) when the picture cannot be loaded.
bool showPictureWindow(QWidget* owner, const std::string& nativePath, const std::string& shownName,
                       const std::function<QSize(QSize)>& sizeFor = {}, ModalRunner& runner = liveRunner());

// A window that only shows something, through the runner: worked by actions it is written to the
// transcript as "window NAME", loaded as usual and closed at once; live it is shown modally.
void runDisplayWindow(QDialog& window, const char* name, ModalRunner& runner);

}  // namespace quiz::ui
