// Shows one window with one label and ends once the window has been drawn: the yardstick that the
// programs' own start is measured against.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace {

class DrawnOnce : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QLabel::paintEvent(event);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  DrawnOnce label("Question 1 of 10: which of these is a prime number?");
  label.resize(640, 480);
  label.show();
  return app.exec();
}
