/*
 * Fills the shared text window with the current question's explanation and keeps its title fresh
 * while it is shown. The constructor sets up a half-second timer, prepare() stores the test title,
 * applies the explanation.* appearance on the first call only, and picks the title and text for
 * the showing. showEvent adjusts the title once on activation and starts the timer. hideEvent
 * stops it, so the title only changes while the window is on screen.
 */
#include "examrun/ui/frm_explanation.h"

#include <QTimer>

#include "examrun/text_window_rules.h"
#include "examrun/ui/session_windows.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/qt_text.h"

namespace quiz::ui {

namespace {
FrameOptions explanationFrame() {
  FrameOptions o;
  o.objectName = "frmExplanation";
  o.windowKey = "Explanation";
  o.appearancePrefix = "";  // explanation.*, applied by prepare() before the caption
  // The window's place comes from placement slot 2 of the shared placement table.
  o.placementSlot = 2;
  o.messageCue = false;
  return o;
}
}  // namespace

frmExplanation::frmExplanation(QWidget* parent)
    : TextWindowFrame(explanationFrame(), /*allowHtml=*/true, /*withCloseMark=*/true, parent) {
  setTitle("Explanation");
  Timer1_ = new QTimer(this);
  Timer1_->setObjectName("Timer1");
  Timer1_->setInterval(500);
  // Each tick passes the current title and the stored test title to explanationTitleAfterTick and
  // sets whatever it returns, so the title can change every half second while the timer runs.
  connect(Timer1_, &QTimer::timeout, this,
          [this] { setTitle(qs(explanationTitleAfterTick(fromQs(title()), testTitle_))); });
}

void frmExplanation::prepare(const SessionWindowContext& context, const ExplanationWindowRequest& request) {
  setSoundFolder(context.testFolder);
  testTitle_ = context.testTitle;
  // The appearance keys can rename the window, so ownTitle_ is read only after they are applied.
  // Later showings reuse it and skip the styling.
  if (!styled_) {
    styled_ = true;
    applyWindowAppearance(this, "explanation");
    ownTitle_ = title();
  }
  // An empty pending caption falls back to ownTitle_, so a caption used for one showing does not
  // carry over to the next.
  setTitle(request.pendingCaption.empty() ? ownTitle_ : qs(request.pendingCaption));
  setText(request.text);
}

void frmExplanation::showEvent(QShowEvent* event) {
  TextWindowFrame::showEvent(event);
  const DialogSettings& settings = dialogSettings();
  // With no defaultTitle callback set, an empty string is passed as the default.
  const std::string byDefault = settings.defaultTitle ? settings.defaultTitle() : std::string();
  setTitle(qs(explanationTitleOnActivation(fromQs(title()), byDefault)));
  Timer1_->start();
}

void frmExplanation::hideEvent(QHideEvent* event) {
  // The timer is stopped before the base hide runs, so no tick can retitle a hidden window.
  Timer1_->stop();
  TextWindowFrame::hideEvent(event);
}

}  // namespace quiz::ui
