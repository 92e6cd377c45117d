/*
 * Builds the hot-spot question window: a picture at its own size, an invisible target rectangle, a
 * marker the student places by clicking, and a strip holding the hint and the Submit button. Mouse
 * releases on the picture go through eventFilter to releaseAt. releaseAt updates the Qt-free
 * HotSpotEntry, moves the marker, and showState mirrors the entry onto the marker, hint and
 * Submit. Submit stores the entry's result and accepts. The caller calls loadPicture and setTarget
 * before showing, and startShowing when a kept window is reused. On a real-time run, a 10 ms timer
 * gives the marker a random colour while the window is shown.
 */
#include "examrun/ui/frm_hot_spot.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "common/random.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/event_timers.h"
#include "common/ui/qt_text.h"
#include "common/ui/window_blocks.h"
#include "common/ui/window_drag.h"
#include "examrun/ui/picture_entry_windows.h"
#include "common/units.h"

namespace quiz::ui {

namespace {
constexpr const char* kWindowKey = "HotSpot";
constexpr int kButtonWidth = 130;
constexpr int kButtonHeight = 28;
// The window is never narrower than this, even for a small picture, so the hint and Submit always
// fit side by side.
constexpr int kMinWidth = 420;  // the hint and Submit side by side
// The marker's size: its centre falls on the place clicked (it sits 175 by 150 twips up-left).
constexpr int kMarkerWidth = 24;
constexpr int kMarkerHeight = 20;
}  // namespace

MarkerGlyph::MarkerGlyph(QWidget* parent) : QWidget(parent) {
  setObjectName("Label1");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(kMarkerWidth, kMarkerHeight);
}

void MarkerGlyph::setColor(const QColor& color) {
  color_ = color;
  update();
}

void MarkerGlyph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The marker is drawn around a point 175 by 150 twips into its own widget. That point is what
  // lands on the clicked spot once the widget is moved to the entry's marker corner.
  const QPointF centre(175.0 / units::kTwipsPerPixel, 150.0 / units::kTwipsPerPixel);
  // A white halo first, so the marker shows on dark and light pictures alike.
  for (const auto& [pen, width] : {std::pair{QColor(Qt::white), 4.5}, std::pair{color_, 2.5}}) {
    p.setPen(QPen(pen, width, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 6.5, 6.5);
    p.drawLine(QPointF(centre.x() - 10.5, centre.y()), QPointF(centre.x() - 3, centre.y()));
    p.drawLine(QPointF(centre.x() + 3, centre.y()), QPointF(centre.x() + 10.5, centre.y()));
    p.drawLine(QPointF(centre.x(), centre.y() - 9), QPointF(centre.x(), centre.y() - 3));
    p.drawLine(QPointF(centre.x(), centre.y() + 3), QPointF(centre.x(), centre.y() + 9));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(color_);
  // A small filled dot in the marker's colour marks the exact centre.
  p.drawEllipse(centre, 1.5, 1.5);
}

frmHotSpot::frmHotSpot(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("frmHotSpot");
  setProperty("windowKey", kWindowKey);
  setModal(true);
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(pictureWindowStyle("frmHotSpot"));
  QFont font("Tahoma");
  font.setPointSizeF(8.25);
  setFont(font);

  Picture1_ = new QLabel(this);
  Picture1_->setObjectName("Picture1");
  Picture1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Picture1_->setCursor(Qt::CrossCursor);
  // Clicks reach the window through this filter on the picture, not through a mouse handler on the
  // label.
  Picture1_->installEventFilter(this);

  hotSpot_ = new QLabel(Picture1_);
  hotSpot_->setObjectName("hotSpot");
  // The target and the marker both let mouse events through, so a click on either still reaches
  // the picture's filter.
  hotSpot_->setAttribute(Qt::WA_TransparentForMouseEvents);
  hotSpot_->setStyleSheet("background: transparent;");

  Label1_ = new MarkerGlyph(Picture1_);
  Label1_->hide();

  Label2_ = new QLabel(picture::kHotSpotHint, this);
  Label2_->setObjectName("Label2");
  Label2_->setProperty("pictureRole", "hint");

  lblPrevAnswer_ = new QLabel(this);
  lblPrevAnswer_->setObjectName("lblPrevAnswer");
  lblPrevAnswer_->hide();

  cmdSubmit_ = makeFrameButton("&Submit Selection", "cmdSubmit", this);
  // Submit stays disabled until showState finds a chosen spot.
  cmdSubmit_->setEnabled(false);
  connect(cmdSubmit_, &QPushButton::clicked, this, [this] {
    // The result is taken from the entry before accept(), so the caller reads it after the dialog
    // returns. Escape and reject leave result_ empty.
    result_ = entry_.result();
    accept();
  });

  Timer1_ = new QTimer(this);
  Timer1_->setObjectName("Timer1");
  Timer1_->setInterval(10);
  connect(Timer1_, &QTimer::timeout, this, &frmHotSpot::newMarkerColour);

  EventTimer_ = new QTimer(this);
  EventTimer_->setObjectName("EventTimer");
  connect(EventTimer_, &QTimer::timeout, this, [] { runWindowBlock(kWindowKey, "timer"); });
  event_timers::setWindowShown(*EventTimer_, false);

  auto* drag = new WindowDrag(this);
  drag->attach(Label2_);
  drag->attach(this);
  resize(kMinWidth, kStrip + 200);
}

bool frmHotSpot::loadPicture(const std::string& nativePath) {
  const QImage image = readPicture(nativePath);
  // On a failed read the previous picture and window size stay as they were.
  if (image.isNull()) return false;
  Picture1_->setPixmap(QPixmap::fromImage(image));
  Picture1_->resize(image.size());
  // Picture width + 120 twips, picture height + 120 twips + the strip above it.
  resize(std::max(kMinWidth, image.width() + 2 * kMargin), kStrip + image.height() + 2 * kMargin);
  return true;
}

void frmHotSpot::startShowing() {
  loaded_ = false;
  result_.reset();
}

void frmHotSpot::setTarget(TwipRect target) {
  // A new entry replaces the old one, so any spot chosen earlier is dropped and the marker is
  // hidden by showState.
  entry_ = picture::HotSpotEntry(target);
  hotSpot_->setGeometry(units::twipsToPixels(target.left), units::twipsToPixels(target.top), units::twipsToPixels(target.width),
                        units::twipsToPixels(target.height));
  showState();
}

void frmHotSpot::setPreviousAnswer(const std::string& text) { lblPrevAnswer_->setText(qs(text)); }

void frmHotSpot::releaseAt(picture::TwipPoint at) {
  entry_.release(at);
  // The marker only moves when the release leaves a spot chosen. When a click undoes the choice,
  // the marker stays where it was and showState hides it.
  if (entry_.chosen()) Label1_->move(units::twipsToPixels(entry_.marker().left), units::twipsToPixels(entry_.marker().top));
  showState();
}

void frmHotSpot::showState() {
  cmdSubmit_->setEnabled(entry_.chosen());
  Label1_->setVisible(entry_.chosen());
  Label1_->raise();
  Label2_->setText(entry_.hint());
}

void frmHotSpot::newMarkerColour() {
  Random& random = Random::instance();
  // Each channel is drawn from the shared generator in the range 1 to 254.
  const int r = random.oneTo(254);
  const int g = random.oneTo(254);
  const int b = random.oneTo(254);
  Label1_->setColor(QColor(r, g, b));
}

void frmHotSpot::showEvent(QShowEvent* event) {
  event_timers::setWindowShown(*EventTimer_, true);
  if (!loaded_) {
    loaded_ = true;
    // Centring, the black marker colour and the load block happen once per showing, until
    // startShowing clears loaded_.
    centreOnScreen(*this);
    Label1_->setColor(Qt::black);
    runWindowBlock(kWindowKey, "load");
    // The marker's colours come from the program's one generator: a replayed run draws none.
    if (dialogSettings().runner->realTime()) Timer1_->start();
  }
  QDialog::showEvent(event);
}

void frmHotSpot::hideEvent(QHideEvent* event) {
  // A kept window's timers rest while it is hidden.
  Timer1_->stop();
  event_timers::setWindowShown(*EventTimer_, false);
  QDialog::hideEvent(event);
}

void frmHotSpot::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  runWindowBlock(kWindowKey, "resize");
  // The picture is centred horizontally but never closer than kMargin to the left. In a 608-wide
  // window with a 600-wide picture, the left is max(4, 4) = 4, below the strip at 44.
  const int pictureLeft = std::max(kMargin, (width() - Picture1_->width()) / 2);
  Picture1_->move(pictureLeft, kStrip + kMargin);
  cmdSubmit_->setGeometry(width() - kMargin - 4 - kButtonWidth, (kStrip - kButtonHeight) / 2 + 2, kButtonWidth,
                          kButtonHeight);
  // The hint fills the strip from just inside the left margin up to 6 pixels before Submit.
  Label2_->setGeometry(kMargin + 6, 0, cmdSubmit_->x() - kMargin - 12, kStrip + 4);
}

void frmHotSpot::keyPressEvent(QKeyEvent* event) {
  // Escape closes the window without an answer; Enter only presses Submit once it is enabled.
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool frmHotSpot::eventFilter(QObject* watched, QEvent* event) {
  // Only releases are handled, and they are consumed even when they fall outside the picture's
  // rectangle, where nothing happens. Presses and moves pass on.
  if (watched == Picture1_ && event->type() == QEvent::MouseButtonRelease) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (Picture1_->rect().contains(at)) releaseAt(picture::TwipPoint{units::pixelsToTwips(at.x()), units::pixelsToTwips(at.y())});
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace quiz::ui
