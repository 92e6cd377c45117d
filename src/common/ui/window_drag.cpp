/*
 * Moves a frameless window from its strips by event filtering: a left press stores the cursor's
 * offset from the frame's top-left, each move keeps that offset, and the release ends the drag.
 */
#include "common/ui/window_drag.h"

#include <QMouseEvent>

namespace quiz::ui {

void WindowDrag::attach(QWidget* strip) { strip->installEventFilter(this); }

bool WindowDrag::eventFilter(QObject* watched, QEvent* event) {
  if (!window_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() != Qt::LeftButton) break;
      // Example: a press at global (500,300) with the frame at (400,280) gives offset (100,20), so
      // a move to (600,350) puts the frame at (500,330).
      grabOffset_ = e->globalPosition().toPoint() - window_->frameGeometry().topLeft();
      dragging_ = true;
      emit dragStarted();
      return true;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (!dragging_ || !(e->buttons() & Qt::LeftButton)) break;
      window_->move(e->globalPosition().toPoint() - grabOffset_);
      return true;
    }
    case QEvent::MouseButtonRelease:
      if (dragging_) {
        dragging_ = false;
        emit dragFinished();
        return true;
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quiz::ui
