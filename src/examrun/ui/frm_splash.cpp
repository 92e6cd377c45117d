/*
 * Builds a frameless, always-on-top tool window holding one picture label inset by kBorder, so the
 * dialog's own one-pixel border shows around it. loadPicture sizes the label and the window
 * together, and showAtScreenMiddle only moves and shows; a picture that cannot be read leaves the
 * old picture and size in place.
 */
#include "examrun/ui/frm_splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "common/ui/picture_file.h"
#include "common/ui/qt_text.h"

namespace quiz::ui {

frmSplash::frmSplash(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("frmSplash");
  setModal(false);
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet("QDialog#frmSplash { background: white; border: 1px solid rgb(43,58,79); }");
  Image1_ = new QLabel(this);
  Image1_->setObjectName("Image1");
  Image1_->move(kBorder, kBorder);
}

bool frmSplash::loadPicture(const std::string& nativePath) {
  const QImage image = readPicture(nativePath);
  if (image.isNull()) return false;
  Image1_->setPixmap(QPixmap::fromImage(image));
  Image1_->resize(image.size());
  // The border is added on both sides: a 200 by 100 picture gives a 202 by 102 window.
  resize(image.width() + 2 * kBorder, image.height() + 2 * kBorder);
  return true;
}

void frmSplash::showAtScreenMiddle() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  move(area.left() + area.width() / 2, area.top() + area.height() / 2);
  show();
}

}  // namespace quiz::ui
