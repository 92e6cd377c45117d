/*
 * Shows a question's exhibit picture in a modal frameless dialog that sizes itself to the picture.
 * loadPicture reads the file, optionally stretches it with the caller's sizeFor, shrinks it to the
 * screen's free area and resizes the window. If the file cannot be read, a message takes the
 * picture's place. On the first showing after startShowing, showEvent centres the window and runs
 * the script's load block. Each showing can swap the Close caption, and hideEvent puts the
 * previous caption back. resizeEvent lays out Close on the top strip and the picture below it,
 * unless the script's resize block keeps the layout.
 */
#include "examrun/ui/frm_full_exhibit.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <utility>

#include "common/ui/dialog_frame.h"
#include "common/ui/event_timers.h"
#include "common/ui/picture_file.h"
#include "common/ui/qt_text.h"
#include "common/ui/window_blocks.h"
#include "common/ui/window_drag.h"

namespace quiz::ui {

namespace {
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;
// The window is never narrower than the Close button plus 24 pixels, even for a very thin picture.
constexpr int kMinWidth = kButtonWidth + 24;

QRect availableScreen(const QWidget* w) {
  const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  // With no screen known, a 1024 by 768 area is assumed, so the layout arithmetic still has
  // numbers to work with.
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}
}  // namespace

frmFullExhibit::frmFullExhibit(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("frmFullExhibit");
  setProperty("windowKey", "Exhibit");
  setWindowTitle("Exhibit");
  setModal(true);
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(
      "QDialog#frmFullExhibit { background: rgb(28,44,68); border: 2px solid rgb(43,58,79); }"
      "QLabel#Image1 { background: white; color: rgb(26,26,26); }");
  QFont font("Tahoma");
  font.setPointSizeF(8.25);
  setFont(font);

  Image1_ = new QLabel(this);
  Image1_->setObjectName("Image1");
  Image1_->setAlignment(Qt::AlignCenter);
  Image1_->setWordWrap(true);
  Image1_->setCursor(Qt::SizeAllCursor);

  cmdClose_ = makeFrameButton("Close", "cmdClose", this);
  cmdClose_->setDefault(true);
  connect(cmdClose_, &QPushButton::clicked, this, &QDialog::accept);

  EventTimer_ = new QTimer(this);
  EventTimer_->setObjectName("EventTimer");
  connect(EventTimer_, &QTimer::timeout, this, [] { runWindowBlock("Exhibit", "timer"); });
  event_timers::setWindowShown(*EventTimer_, false);

  auto* drag = new WindowDrag(this);
  drag->attach(Image1_);
  drag->attach(this);
  resize(360, 220);
}

bool frmFullExhibit::loadPicture(const std::string& nativePath, const std::string& shownName,
                                 const std::function<QSize(QSize)>& sizeFor) {
  const QImage image = readPicture(nativePath);
  const QRect screen = availableScreen(this);
  // A failed read clears any earlier pixmap and leaves a fixed 360-pixel-wide window with 180
  // pixels for the message, between the strip and the bottom frame.
  if (image.isNull()) {
    Image1_->setPixmap(QPixmap());
    Image1_->setText("The exhibit picture \"" + qs(shownName) + "\" could not be loaded.");
    resize(360, kStrip + 180 + kFrame);
    return false;
  }
  QPixmap pixmap = QPixmap::fromImage(image);
  // sizeFor may ignore the aspect ratio. The pixmap is rescaled only when the size it returns
  // differs from the picture's own size.
  if (sizeFor) {
    const QSize stretched = sizeFor(pixmap.size());
    if (stretched != pixmap.size()) pixmap = pixmap.scaled(stretched, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  // The room left for the picture is the screen minus the frame on both sides, and the strip plus
  // the bottom frame vertically. For example, a 1280 by 1024 area leaves 1276 by 984. An oversized
  // picture keeps its proportions as it shrinks into that room.
  const QSize room(screen.width() - 2 * kFrame, screen.height() - kStrip - kFrame);
  if (pixmap.width() > room.width() || pixmap.height() > room.height())
    pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  Image1_->setText(QString());
  Image1_->setPixmap(pixmap);
  // For a 400 by 300 picture the window becomes 404 by 340: 2 + 400 + 2 wide, and 38 + 300 + 2
  // high.
  resize(std::max(kMinWidth, pixmap.width() + 2 * kFrame), kStrip + pixmap.height() + kFrame);
  return true;
}

void frmFullExhibit::showEvent(QShowEvent* event) {
  event_timers::setWindowShown(*EventTimer_, true);
  // loaded_ is cleared only by startShowing, so centring and the load block happen once per
  // showing cycle, not on every show event.
  if (!loaded_) {
    loaded_ = true;
    const QRect screen = availableScreen(this);
    // The window is centred using the size loadPicture gave it. This relies on loadPicture being
    // called before the window is shown.
    move(screen.left() + (screen.width() - width()) / 2, screen.top() + (screen.height() - height()) / 2);
    runWindowBlock("Exhibit", "load");
  }
  // Activation: the pending caption of the Close button, for this showing.
  if (!pendingCaption_.empty()) {
    // The original caption is saved only once, so pending captions from several showings in a row
    // all restore the caption the button had first.
    if (!captionBefore_) captionBefore_ = cmdClose_->text();
    cmdClose_->setText(qs(pendingCaption_));
    pendingCaption_.clear();
  }
  QDialog::showEvent(event);
  cmdClose_->setFocus();
}

void frmFullExhibit::hideEvent(QHideEvent* event) {
  event_timers::setWindowShown(*EventTimer_, false);
  // std::exchange restores the saved caption and clears it in one step, so the next pending
  // caption saves afresh.
  if (captionBefore_) cmdClose_->setText(*std::exchange(captionBefore_, std::nullopt));
  QDialog::hideEvent(event);
}

void frmFullExhibit::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // When runResizeBlock returns false, the script keeps the current layout and nothing is moved.
  if (!runResizeBlock("Exhibit")) return;
  // Close sits 6 pixels in from the right frame and is centred in the strip. In a 404-pixel window
  // its left is 404 − 2 − 6 − 88 = 308, and its top is (38 − 28) / 2 = 5.
  cmdClose_->setGeometry(width() - kFrame - 6 - kButtonWidth, (kStrip - kButtonHeight) / 2, kButtonWidth,
                         kButtonHeight);
  Image1_->setGeometry(kFrame, kStrip, width() - 2 * kFrame, height() - kStrip - kFrame);
}

}  // namespace quiz::ui
