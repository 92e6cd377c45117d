/*
 * Shows the windows a sitting opens over the main test window, each through a ShowingWindow built
 * on the program's kept window of that kind when the program keeps one. Each show function
 * prepares its window from the context and the request, then hands it to the context's
 * ModalRunner. Display-only windows go through runDisplayWindow, while the marked-questions window
 * passes a callback that answers it from the next replay action. Slow loading runs under a
 * BusyPointer, so the wait cursor covers the work and is put back when the block ends, even on an
 * early return.
 */
#include "examrun/ui/session_windows.h"

#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "common/paths.h"
#include "common/vbtext.h"
#include "examrun/marked_list.h"
#include "examrun/ui/frm_explanation.h"
#include "examrun/ui/frm_full_exhibit.h"
#include "examrun/ui/frm_help.h"
#include "examrun/ui/frm_marked_questions.h"
#include "examrun/ui/frm_test_message.h"
#include "examrun/ui/kept_windows.h"
#include "common/ui/showing_window.h"
#include "common/ui/window_stack.h"

namespace quiz::ui {

namespace {

// The hourglass pointer while a window loads.
class BusyPointer {
 public:
  // Qt stacks override cursors, so each constructor must be matched by exactly one restore;
  // copying is deleted so that a copy cannot restore a second time.
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

// The marked-questions window worked by the next action.
void answerMarkedList(frmMarkedQuestions& window, const std::vector<MarkedRow>& rows, ActionSource& actions) {
  // Only a reviewpick action is accepted here; its first argument picks the outcome and is
  // compared in lower case.
  const replay::Action a = actions.expect({"reviewpick"}, "the marked-questions window");
  const std::string what = a.args.empty() ? std::string() : vb::lcase(a.args[0]);
  if (what == "cancel") {
    // Cancel exists only on the form opened by Review; on the end-of-test form it is hidden, so
    // asking for it fails.
    if (!window.cancelButton()->isVisible())
      actions.fail(replay::describe(a) + ": the marked-questions window at the end of the test has no Cancel button");
    window.cancelButton()->click();
  } else if (what == "endtest") {
    // End Test is refused while Cancel is shown.
    if (window.cancelButton()->isVisible())
      actions.fail(replay::describe(a) + ": in the marked-questions window opened by Review, Cancel covers End Test");
    window.endTestButton()->click();
  } else if (!what.empty() && vb::isNumeric(what)) {
    // The argument is a question number mapped to its row in the list, so "reviewpick 12" selects
    // question 12 wherever it sits; -1 means the question is not in the list.
    const int row = rowOfQuestion(rows, vb::toInt(vb::val(what)));
    if (row < 0)
      actions.fail(replay::describe(a) + ": question " + vb::trim(a.text) + " is not in the marked-questions list");
    // Selects the row and then presses Review, as a student would.
    window.list()->setCurrentItem(window.list()->topLevelItem(row));
    window.reviewButton()->click();
  } else {
    actions.fail(replay::describe(a) + ": reviewpick takes a question number, cancel or endtest");
  }
  // Every choice should close the window; one left open is hidden so it does not stay over the
  // test, and then reported.
  if (window.isVisible()) {
    window.hide();
    actions.fail("the marked-questions window did not close");
  }
}

// The program's kept window of a kind, null when the program keeps none.
template <class Window>
Window* keptOne(Window& (KeptWindows::*kept)()) {
  // Calls the given KeptWindows accessor through a member pointer, so one template serves every
  // window kind; with no kept windows it passes null on to ShowingWindow.
  KeptWindows* windows = keptWindows();
  return windows ? &(windows->*kept)() : nullptr;
}

}  // namespace

void runDisplayWindow(QDialog& window, const char* name, ModalRunner& runner) { runner.show(window, name); }

ReviewChoice showMarkedQuestionsWindow(QWidget* owner, const SessionWindowContext& context, MarkedListForm form,
                                       const std::vector<MarkedRow>& rows) {
  ShowingWindow<frmMarkedQuestions> window(keptOne(&KeptWindows::markedQuestions), owner);
  window->fill(context, form, rows);
  context.runner->run(*window, "frmMarkedQuestions",
                      [&](ActionSource& actions) { answerMarkedList(*window, rows, actions); });
  // The choice is read after run returns, once the window has been answered and closed.
  return window->choice();
}

void showFeedbackWindow(QWidget* owner, const SessionWindowContext& context, const FeedbackWindowRequest& request) {
  ShowingWindow<frmTestMessage> window(keptOne(&KeptWindows::feedback), owner);
  window->prepare(context, request);
  // Suppressed feedback still goes through prepare and its sound and load block, but it is never
  // handed to the runner.
  if (request.suppressed) {
    // Loaded (sound and load block) but never seen.
    window->loadUnseen();
    return;
  }
  runDisplayWindow(*window, "frmTestMessage", *context.runner);
}

void showExplanationWindow(QWidget* owner, const SessionWindowContext& context,
                           const ExplanationWindowRequest& request) {
  ShowingWindow<frmExplanation> window(keptOne(&KeptWindows::explanation), owner);
  window->prepare(context, request);
  runDisplayWindow(*window, "frmExplanation", *context.runner);
}

void showHelpWindow(QWidget* owner, const SessionWindowContext& context, const HelpWindowRequest& request) {
  ShowingWindow<frmHelp> window(keptOne(&KeptWindows::help), owner);
  {
    BusyPointer busy;
    window->prepare(context, request);
    // Only in real time is the window shown here, standing over the working window, so its load
    // block runs while the hourglass is still up; otherwise the runner alone shows it.
    if (context.runner->realTime()) {
      standOver(*window);
      window->show();  // the load block runs under the hourglass
    }
  }
  runDisplayWindow(*window, "frmHelp", *context.runner);
}

void showExhibitWindow(QWidget* owner, const SessionWindowContext& context, const ExhibitWindowRequest& request) {
  ShowingWindow<frmFullExhibit> window(keptOne(&KeptWindows::exhibit), owner);
  {
    BusyPointer busy;
    // The picture name is trimmed and resolved inside the test folder, which is given a trailing
    // separator first.
    window->loadPicture(paths::resolveIn(paths::withTrailingSeparator(context.testFolder), vb::trim(request.pictureName)), request.pictureName);
    window->setPendingCloseCaption(request.closeCaption);
  }
  runDisplayWindow(*window, "frmFullExhibit", *context.runner);
}

bool showPictureWindow(QWidget* owner, const std::string& nativePath, const std::string& shownName,
                       const std::function<QSize(QSize)>& sizeFor, ModalRunner& runner) {
  ShowingWindow<frmFullExhibit> window(keptOne(&KeptWindows::exhibit), owner);
  {
    BusyPointer busy;
    // A picture that cannot be loaded returns false before anything is shown; the busy pointer is
    // still restored by its destructor.
    if (!window->loadPicture(nativePath, shownName, sizeFor)) return false;
  }
  runDisplayWindow(*window, "frmFullExhibit", runner);
  return true;
}

}  // namespace quiz::ui
