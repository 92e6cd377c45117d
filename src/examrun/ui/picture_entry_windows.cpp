/*
 * Runs the hot-spot and drag-and-drop picture entries: runPictureEntry picks the entry by kind,
 * and each entry loads its picture into the kept window (or one of its own) and hands the window
 * to the ModalRunner. The runner's action loop replays recorded actions against the window's
 * controls until the window is no longer visible, and the result is then recorded as an input
 * action. installPictureEntries binds this to the prompts; the remaining helpers give picture
 * windows their stylesheet, image reading and screen centring.
 */
#include "examrun/ui/picture_entry_windows.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "common/paths.h"
#include "common/vbtext.h"
#include "common/window_geometry.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/qt_prompts.h"
#include "common/ui/qt_text.h"
#include "common/ui/showing_window.h"
#include "common/ui/screen_area.h"
#include "examrun/picture_entries.h"
#include "examrun/ui/frm_drag_and_drop.h"
#include "examrun/ui/frm_hot_spot.h"
#include "examrun/ui/kept_windows.h"
#include "common/units.h"

namespace quiz::ui {

namespace {

void pictureMissing(Prompts& prompts, const std::string& file, const char* entry) {
  prompts.information("The picture file \"" + file + "\" of the " + entry + " entry could not be loaded.",
                      "QuizScript Error");
}

// The whole numbers an action gives after its verb; the run fails unless there are `count`.
std::vector<int> numbersOf(const replay::Action& a, size_t count, ActionSource& actions, const char* form) {
  // Reading stops at the first non-numeric word, and any left-over word also fails the run: "drag
  // 1 300 abc" gives two numbers and fails.
  std::vector<int> out;
  for (const std::string& word : a.args) {
    if (!vb::isNumeric(word)) break;
    out.push_back(vb::toInt(vb::val(word)));
  }
  if (out.size() != count || a.args.size() != count) actions.fail(replay::describe(a) + ": the form is " + form);
  return out;
}

std::optional<std::string> hotSpot(const std::string& message, const std::string& previous, Prompts& prompts,
                                   ModalRunner& runner, const PictureEntryContext& context) {
  const picture::HotSpotRequest request = picture::parseHotSpotRequest(message);
  KeptWindows* kept = keptWindows();
  ShowingWindow<frmHotSpot> shown(kept ? &kept->hotSpot() : nullptr, dialogSettings().owner);
  frmHotSpot& window = *shown;
  // The picture is resolved in the test folder; when it cannot be loaded, the error is reported
  // and no answer is given before the runner starts.
  if (!window.loadPicture(paths::resolveIn(context.testFolder(), request.picture))) {
    pictureMissing(prompts, request.picture, "hot-spot");
    return std::nullopt;
  }
  window.setTarget(request.target);
  window.setPreviousAnswer(previous);
  runner.run(window, {}, [&](ActionSource& actions) {
    // Each action either presses Submit or chooses a spot, and the loop runs until the window is
    // no longer visible.
    while (window.isVisible()) {
      const replay::Action a = actions.expect({"hotspot", "submit"}, "the hot-spot entry \"" + message + "\"");
      if (a.verb == "submit") {
        if (!window.submitButton()->isEnabled())
          actions.fail(replay::describe(a) + ": Submit is not enabled before a spot is chosen");
        window.submitButton()->click();
        continue;
      }
      const std::vector<int> at = numbersOf(a, 2, actions, "hotspot X Y (twips on the picture)");
      // The spot is checked in twips against the picture label's pixel size converted to twips, so
      // X must be at least 0 and below the picture's width in twips, and likewise Y against its
      // height.
      if (at[0] < 0 || at[1] < 0 || at[0] >= units::pixelsToTwips(window.picture()->width()) ||
          at[1] >= units::pixelsToTwips(window.picture()->height()))
        actions.fail(replay::describe(a) + ": the place is not on the picture");
      window.releaseAt(picture::TwipPoint{at[0], at[1]});
    }
  });
  // A window closed without a result is recorded with an empty answer.
  runner.record("input", {"HotSpot", "", message, window.result().value_or("")});
  return window.result();
}

std::optional<std::string> dragAndDrop(const std::string& message, const std::string& previous, Prompts& prompts,
                                       ModalRunner& runner, const PictureEntryContext& context) {
  const picture::DragRequest request = picture::parseDragRequest(message);
  KeptWindows* kept = keptWindows();
  ShowingWindow<frmDragAndDrop> shown(kept ? &kept->dragAndDrop() : nullptr, dialogSettings().owner);
  frmDragAndDrop& window = *shown;
  // load gives the name of a picture it could not read, or an empty string when every picture
  // loaded.
  const std::string missing = window.load(request, context.testFolder());
  if (!missing.empty()) {
    pictureMissing(prompts, missing, "drag-and-drop");
    return std::nullopt;
  }
  if (context.questionText) window.setQuestionText(context.questionText());
  window.setPreviousAnswer(previous);
  runner.run(window, {}, [&](ActionSource& actions) {
    while (window.isVisible()) {
      const replay::Action a =
          actions.expect({"drag", "reset", "submit"}, "the drag-and-drop entry \"" + message + "\"");
      // Submit and Reset are clicked only when enabled; a replayed press before any move fails the
      // run instead.
      if (a.verb == "submit" || a.verb == "reset") {
        QPushButton* button = a.verb == "submit" ? window.submitButton() : window.resetButton();
        if (!button->isEnabled()) actions.fail(replay::describe(a) + ": the button is not enabled before a move");
        button->click();
        continue;
      }
      const std::vector<int> v = numbersOf(a, 3, actions, "drag K X Y (object K, twips on the picture)");
      // K must name one of the entry's objects, counted from 0.
      if (v[0] < 0 || static_cast<size_t>(v[0]) >= window.entry().count())
        actions.fail(replay::describe(a) + ": there is no object " + std::to_string(v[0]));
      window.dropObject(static_cast<size_t>(v[0]), picture::TwipPoint{v[1], v[2]});
    }
  });
  runner.record("input", {"DragAndDrop", "", message, window.result().value_or("")});
  return window.result();
}

}  // namespace

std::optional<std::string> runPictureEntry(const std::string& kind, const std::string& message,
                                           const std::string& previous, Prompts& prompts, ModalRunner& runner,
                                           const PictureEntryContext& context) {
  // The previous answer is the one in the main window's typed-answer box.
  std::string earlier = context.typedAnswer ? context.typedAnswer() : std::string();
  // A non-empty typed answer wins over previous: typed "B2" with previous "A1" opens the entry
  // with "B2".
  if (earlier.empty()) earlier = previous;
  if (kind == "HotSpot") return hotSpot(message, earlier, prompts, runner, context);
  if (kind == "DragAndDrop") return dragAndDrop(message, earlier, prompts, runner, context);
  return std::nullopt;
}

void installPictureEntries(QtPrompts& prompts, PictureEntryContext context) {
  // prompts is captured by reference, so it must outlive the installed entry; the context is moved
  // into the lambda and shared by every call.
  prompts.setPictureEntry([&prompts, context = std::move(context)](const std::string& kind, const std::string& message,
                                                                    const std::string& previous) {
    return runPictureEntry(kind, message, previous, prompts, prompts.runner(), context);
  });
}

QString pictureWindowStyle(const char* objectName) {
  // %1 is replaced with the object name, so the background and border rules reach only that
  // dialog.
  return QString(
             "QDialog#%1 { background: rgb(28,44,68); border: 2px solid rgb(43,58,79); }"
             "QLabel[pictureRole=\"hint\"] { color: white; background: transparent; }"
             "QLabel[pictureRole=\"focus\"] { background: transparent; border: 2px dashed rgb(245,196,0); }"
             "QLabel#Picture1 { background: white; }")
      .arg(objectName);
}

QImage readPicture(const std::string& nativePath) {
  QImageReader reader(qpath(nativePath));
  // Auto-transform applies the orientation stored in the image file, so a rotated photo shows
  // upright.
  reader.setAutoTransform(true);
  return reader.read();
}

void centreOnScreen(QWidget& window) {
  // The window's pixel size is turned into twips, centred within its screen's size, and the window
  // is placed from that rectangle.
  placeOnScreen(&window, centredOnScreen({0, 0, units::pixelsToTwips(window.width()), units::pixelsToTwips(window.height())},
                                         screenSizeOf(&window)));
}

}  // namespace quiz::ui
