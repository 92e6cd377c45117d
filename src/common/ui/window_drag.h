#pragma once
// Lets the title strip of a frameless window move the window: install it on each strip widget.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace quiz::ui {

class WindowDrag : public QObject {
  Q_OBJECT
 public:
  explicit WindowDrag(QWidget* window) : QObject(window), window_(window) {}
  void attach(QWidget* strip);

 signals:
  void dragStarted();
  void dragFinished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
  QPoint grabOffset_;
  bool dragging_ = false;
};

}  // namespace quiz::ui
