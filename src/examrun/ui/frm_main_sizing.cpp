// frmMain's own sizing: the size grip of a resizable test window and the re-layout when the
// window is activated.
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "examrun/size_grip.h"
#include "examrun/ui/frm_main.h"
#include "common/units.h"

namespace quiz::ui {

using units::pixelsToTwipsTruncated;

// Either way a drag under way ends; when on, the grip is raised above its siblings.
void frmMain::setResizable(bool on) {
  resizable_ = on;
  gripDragging_ = false;
  lblSizeHandle_->setVisible(on);
  if (on) lblSizeHandle_->raise();
}

// True when the grip took the event; false when the window is not resizable, for buttons other
// than the left one, and for other event types.
bool frmMain::handleSizeGrip(QEvent* event) {
  if (!resizable_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
      gripDragging_ = true;
      return true;
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (!gripDragging_ || !(mouse->buttons() & Qt::LeftButton)) return false;
      const GripGeometry grip{pixelsToTwipsTruncated(lblSizeHandle_->x()), pixelsToTwipsTruncated(lblSizeHandle_->y()),
                              pixelsToTwipsTruncated(lblSizeHandle_->width()), pixelsToTwipsTruncated(lblSizeHandle_->height())};
      // gripResize works in twips, so the grip and the pointer are converted with truncation.
      const GripResize r = gripResize(pixelsToTwipsTruncated(mouse->position().x()), pixelsToTwipsTruncated(mouse->position().y()), grip);
      // A side that gripResize leaves empty keeps its current pixel size.
      if (r.width || r.height)
        resize(r.width ? units::twipsToPixels(*r.width) : width(), r.height ? units::twipsToPixels(*r.height) : height());
      return true;
    }
    case QEvent::MouseButtonRelease:
      // A release only ends a left-button drag that the grip started.
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton || !gripDragging_) return false;
      gripDragging_ = false;
      // As for a text-size change, without the ontextsizechange block.
      redrawQuestion();
      return true;
    default:
      return false;
  }
}

void frmMain::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Only gaining activation re-lays out the window.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) relayoutOnActivation();
}

void frmMain::relayoutOnActivation() {
  // Nothing is redrawn before the first question has been shown.
  if (!session_->firstShown()) return;
  const bool exhibitLeft = cmdShowExhibit_->isVisible() && cmdShowExhibit_->x() < 0;
  const bool optionsLeft = picOptions_->isVisible() && picOptions_->x() < 0;
  // The question is redrawn only when the exhibit button or the option panel is visible at a
  // negative x.
  if (!exhibitLeft && !optionsLeft) return;
  update();
  drawQuestion();
  // The view step runs with the display source "frmmain.activate", which is cleared once it
  // returns.
  session_->setDisplaySource("frmmain.activate");
  runViewStep();
  session_->setDisplaySource("");
  showView();
}

}  // namespace quiz::ui
