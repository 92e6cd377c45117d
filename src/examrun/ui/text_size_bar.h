#pragma once
// The main window's text-size control: a small vertical scroll bar that runs from 16 at the top to
// 6 at the bottom, so that its up arrow, the Up key and the wheel turned up all enlarge the text.
// (A plain scroll bar with its appearance turned over still steps its top arrow toward the
// minimum.)
#include <QScrollBar>

namespace quiz::ui {

class TextSizeBar : public QScrollBar {
  Q_OBJECT
 public:
  explicit TextSizeBar(QWidget* parent = nullptr);

 protected:
  void wheelEvent(QWheelEvent* event) override;
};

}  // namespace quiz::ui
