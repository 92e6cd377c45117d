#pragma once
// The backdrop's drawn parts: boxes with a one-pixel outline, its progress bar and the raised edge
// around the window, drawn as the style sheet declarations they replace drew them.
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>

namespace quiz::ui {

// A flat box: the fill, and a one-pixel outline on its outer edge. The fill is the box's own
// colour (as a script reads it); the controls inside keep theirs.
class OutlinedBox : public QFrame {
 public:
  OutlinedBox(const QColor& fill, const QColor& outline, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor outline_;
};

// A dark groove with a one-pixel outline, rounded by two pixels, and a yellow bar for the part done.
class FlatProgressBar : public QProgressBar {
 public:
  using QProgressBar::QProgressBar;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Two pixels of light along the top and left and of shadow along the bottom and right; the light
// and the shadow meet on the diagonals.
class RaisedEdge : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quiz::ui
