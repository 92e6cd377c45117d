#include "common/ui/deferred_text_view.h"

#include <QEvent>
#include <QTimer>

namespace quiz::ui {

void DeferredTextView::setTextSource(std::function<QString()> source) {
  clear();
  pending_ = std::move(source);
}

void DeferredTextView::settle() {
  if (!pending_) return;
  const std::function<QString()> source = std::move(pending_);
  pending_ = nullptr;
  setPlainText(source());
}

void DeferredTextView::showEvent(QShowEvent* event) {
  QPlainTextEdit::showEvent(event);
  // Once the events of the moment are handled, so that the first drawing finds the text laid out;
  // not when the view has been closed over unseen by then.
  if (pending_)
    QTimer::singleShot(0, this, [this] {
      if (isVisible()) settle();
    });
}

bool DeferredTextView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Paint) settle();
  return QPlainTextEdit::viewportEvent(event);
}

void settleDeferredText(QObject& object) {
  if (auto* view = dynamic_cast<DeferredTextView*>(&object)) view->settle();
}

}  // namespace quiz::ui
