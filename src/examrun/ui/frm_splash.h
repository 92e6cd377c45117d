#pragma once
// frmSplash: the splash picture a script shows for a few seconds (splashimage). A frameless,
// modeless window the size of the picture plus its border, its top-left corner at the middle of
// the screen.
#include <QDialog>
#include <string>

class QLabel;

namespace quiz::ui {

class frmSplash : public QDialog {
  Q_OBJECT
 public:
  explicit frmSplash(QWidget* parent = nullptr);
  // Loads the picture (a native path) and sizes the window to it; false when it cannot be read.
  bool loadPicture(const std::string& nativePath);
  // Shows the window without waiting, its top-left corner at the middle of the screen.
  void showAtScreenMiddle();

  QLabel* picture() const { return Image1_; }
  static constexpr int kBorder = 1;

 private:
  QLabel* Image1_;
};

}  // namespace quiz::ui
