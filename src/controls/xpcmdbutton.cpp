/*
 * Draws and drives a push-button widget. paintEvent stretches one of five skin-strip cells over
 * the widget in nine slices and draws the caption on top. Mouse, focus, key and shortcut events
 * choose the cell through drawCell and emit the button's signals. hovering_, pressed_ and the 10
 * ms poll_ timer share the pointer state: pointerOver starts the timer, pollPointer notices a
 * pointer that left without a leave event, and pointerGone clears the hover. normalRedraw picks
 * the resting cell from the enabled flag and State, and setCaption keeps the access key and the
 * grabbed window shortcut in step with the caption.
 */
#include "controls/xpcmdbutton.h"

#include <QCursor>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QShortcutEvent>

// The skin is a resource of this static library: it is registered by hand, since nothing else
// would keep its initialiser in the program.
static void initSkinResource() { Q_INIT_RESOURCE(controls); }

namespace quiz::controls {

namespace {

// The skin strip at scale 1 and 2 (drawn by skin/make_skin.py), loaded once.
const QPixmap& skinStrip(bool highDensity) {
  // The comma expression runs the resource registration once, on the first call. Function-local
  // statics are initialised in order, so registration happens before the pixmaps below are loaded
  // from the resource.
  static const bool registered = (initSkinResource(), true);
  (void)registered;
  static const QPixmap normal(QStringLiteral(":/controls/xpcmdbutton.png"));
  static const QPixmap dense(QStringLiteral(":/controls/xpcmdbutton@2x.png"));
  // A missing @2x image gives a null pixmap, so a high-density request falls back to the scale-1
  // strip.
  return highDensity && !dense.isNull() ? dense : normal;
}

// Returns the character after the first single "&". "Save && &Quit" skips the "&&" and returns
// 'Q'. A trailing "&" has nothing after it, so "Go&" gives a null QChar.
QChar accessKeyOf(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] == u'&') {  // "&&" is a literal ampersand
      ++i;
      continue;
    }
    return caption[i + 1].toUpper();
  }
  return {};
}

}  // namespace

XpCmdButton::XpCmdButton(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  // Hover is followed through mouse moves, enter events and the poll timer, not through Qt's hover
  // repaints.
  setAttribute(Qt::WA_Hover, false);
  poll_.setInterval(10);
  connect(&poll_, &QTimer::timeout, this, &XpCmdButton::pollPointer);
  // Picks the first cell from Enabled and State. drawCell repaints only when the cell differs from
  // the Normal default.
  normalRedraw();
}

XpCmdButton::XpCmdButton(const QString& caption, QWidget* parent) : XpCmdButton(parent) { setCaption(caption); }

void XpCmdButton::setCaption(const QString& caption) {
  caption_ = caption;
  accessKey_ = accessKeyOf(caption);
  // The window shortcut is grabbed again for each caption, because the old grab belongs to the
  // previous mnemonic.
  updateShortcut();
  updateGeometry();
  update();
}

void XpCmdButton::setState(int state) {
  state_ = state;
  normalRedraw();
}

void XpCmdButton::updateShortcut() {
  if (shortcutId_ != 0) releaseShortcut(shortcutId_);
  shortcutId_ = 0;
  // For "&Quit" QKeySequence::mnemonic gives Alt+Q. A caption with no mnemonic gives an empty
  // sequence, so nothing is grabbed.
  const QKeySequence key = QKeySequence::mnemonic(caption_);
  if (!key.isEmpty()) shortcutId_ = grabShortcut(key);
}

QSize XpCmdButton::sizeHint() const {
  const QFontMetrics fm(font());
  const QString shown = QString(caption_).remove(u'&');
  // The "&" signs do not draw, so they are removed before measuring. The hint is at least 75 wide
  // and at least 23 high (kCellHeight + 2).
  return {std::max(75, fm.horizontalAdvance(shown) + 24), std::max(kCellHeight + 2, fm.height() + 10)};
}

// Two 3-pixel corners plus one middle pixel on each axis: 7 by 7.
QSize XpCmdButton::minimumSizeHint() const { return {2 * kSlice + 1, 2 * kSlice + 1}; }

QRect XpCmdButton::captionRect() const {
  const QFontMetrics fm(font());
  // A null caption falls back to the object name, as paintEvent does.
  const QString shown = caption_.isNull() ? objectName() : caption_;
  const QRect text = fm.boundingRect(QRect(0, 0, width(), height()), Qt::AlignCenter | Qt::TextShowMnemonic, shown);
  return text;
}

void XpCmdButton::drawCell(Cell cell) {
  // Setting the same cell again causes no repaint.
  if (cell_ == cell) return;
  cell_ = cell;
  update();
}

// Disabled takes precedence over State. State 1 shows the Default cell; any other value shows
// Normal.
void XpCmdButton::normalRedraw() {
  if (!isEnabled())
    drawCell(Disabled);
  else
    drawCell(state_ == 1 ? Default : Normal);
}

// Emits Click without checking whether the button is enabled.
void XpCmdButton::click() { emit Click(); }

void XpCmdButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The density of the surface painted on (the screen, or an image a widget is rendered into).
  const bool dense = std::max(devicePixelRatioF(), p.deviceTransform().m11()) > 1.5;
  const QPixmap& strip = skinStrip(dense);
  // Source coordinates are doubled only when the strip is wide enough for five cells at scale 2,
  // that is at least 180 pixels.
  const int s = dense && strip.width() >= 2 * 5 * kCellWidth ? 2 : 1;
  const int W = width(), H = height();
  // The chosen cell's left edge in the strip: Hover (3) starts at 54.
  const int cx = static_cast<int>(cell_) * kCellWidth;
  // Nine slices: (source x, source y, source w, source h) in cell pixels -> target rectangle.
  struct Slice {
    int sx, sy, sw, sh;
    QRect target;
  };
  const int k = kSlice;
  // With the 18 by 21 cell and 3-pixel slices, the middle part is 12 by 15.
  const int midW = kCellWidth - 2 * k, midH = kCellHeight - 2 * k;
  // Corners are copied at their size, edges stretch along one axis and the centre along both. On a
  // 100 by 30 button, the 12-pixel top edge stretches to 94.
  const Slice slices[] = {
      {0, 0, k, k, QRect(0, 0, k, k)},
      {kCellWidth - k, 0, k, k, QRect(W - k, 0, k, k)},
      {0, kCellHeight - k, k, k, QRect(0, H - k, k, k)},
      {kCellWidth - k, kCellHeight - k, k, k, QRect(W - k, H - k, k, k)},
      {k, 0, midW, k, QRect(k, 0, W - 2 * k, k)},
      {k, kCellHeight - k, midW, k, QRect(k, H - k, W - 2 * k, k)},
      {0, k, k, midH, QRect(0, k, k, H - 2 * k)},
      {kCellWidth - k, k, k, midH, QRect(W - k, k, k, H - 2 * k)},
      {k, k, midW, midH, QRect(k, k, W - 2 * k, H - 2 * k)},
  };
  for (const Slice& slice : slices) {
    // On a button narrower or shorter than 6 pixels the middle targets are empty and are skipped.
    if (slice.target.width() <= 0 || slice.target.height() <= 0) continue;
    // A copy of the piece, so that smooth stretching never reads the neighbouring piece.
    const QPixmap piece = strip.copy((cx + slice.sx) * s, slice.sy * s, slice.sw * s, slice.sh * s);
    p.drawPixmap(slice.target, piece);
  }
  const QString shown = caption_.isNull() ? objectName() : caption_;
  p.setPen(isEnabled() ? QColor(Qt::black) : disabledCaptionColour());
  p.setFont(font());
  QRect textArea = rect();
  // The caption moves down one pixel while the Pressed cell shows.
  if (cell_ == Pressed) textArea.translate(0, 1);
  p.drawText(textArea, Qt::AlignCenter | Qt::TextShowMnemonic, shown);
}

bool XpCmdButton::event(QEvent* event) {
  if (event->type() == QEvent::Shortcut) {
    const auto* shortcut = static_cast<QShortcutEvent*>(event);
    // Only this button's own mnemonic, and only while it is enabled. Other shortcut events go on
    // to QWidget::event.
    if (shortcut->shortcutId() == shortcutId_ && isEnabled()) {
      emit Click();
      return true;
    }
  }
  return QWidget::event(event);
}

void XpCmdButton::pointerOver(bool leftHeld) {
  // The poll restarts on every sighting, so it runs for as long as the pointer is reported over
  // the button.
  poll_.start();
  // MouseMove is emitted once per entry, not on every move.
  if (hovering_) return;
  emit MouseMove();
  hovering_ = true;
  drawCell(leftHeld ? Pressed : Hover);
}

void XpCmdButton::pointerGone() {
  if (!hovering_) return;
  hovering_ = false;
  poll_.stop();
  emit MouseOut();
  normalRedraw();
}

void XpCmdButton::pollPointer() {
  // Catches a pointer that left the button without a leave event reaching it.
  if (!rect().contains(mapFromGlobal(QCursor::pos()))) pointerGone();
}

void XpCmdButton::mouseMoveEvent(QMouseEvent* event) {
  // Moves outside the rectangle are ignored. These can arrive while a mouse button is held down.
  if (rect().contains(event->position().toPoint())) pointerOver(event->buttons() & Qt::LeftButton);
}

void XpCmdButton::enterEvent(QEnterEvent* event) { pointerOver(event->buttons() & Qt::LeftButton); }

void XpCmdButton::leaveEvent(QEvent*) { pointerGone(); }

void XpCmdButton::mousePressEvent(QMouseEvent* event) {
  emit MouseDown(event->button());
  // Only a left press arms Click, but any button shows the Pressed cell.
  if (event->button() == Qt::LeftButton) pressed_ = true;
  drawCell(Pressed);
}

void XpCmdButton::mouseReleaseEvent(QMouseEvent* event) {
  emit MouseUp(event->button());
  normalRedraw();
  const bool wasPressed = pressed_;
  pressed_ = false;
  // Click needs a left press and a left release, with the release inside the button.
  if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Click();
}

void XpCmdButton::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // Focus shows the Default cell whatever State is.
  if (isEnabled()) drawCell(Default);
}

void XpCmdButton::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  normalRedraw();
}

void XpCmdButton::keyPressEvent(QKeyEvent* event) {
  emit KeyDown(event->key());
  if (!event->text().isEmpty()) emit KeyPress(event->text().at(0));
  // Only Tab and Backtab go on to QWidget so the focus can move. Other keys end here once their
  // signals are emitted.
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) QWidget::keyPressEvent(event);
}

void XpCmdButton::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeat releases are ignored, so holding Space or the access key clicks once.
  if (event->isAutoRepeat()) return;
  emit KeyUp(event->key());
  const QString text = event->text().toUpper();
  // Both sides are in capitals, so "q" and "Q" both match an access key taken from "&quit".
  const bool accessKey = !accessKey_.isNull() && text.size() == 1 && text[0] == accessKey_;
  if (isEnabled() && (accessKey || event->key() == Qt::Key_Space)) emit Click();
}

void XpCmdButton::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
    // Disabling clears the hover and stops the poll without emitting MouseOut.
    if (!isEnabled()) {
      hovering_ = false;
      poll_.stop();
    }
    normalRedraw();
    update();
  } else if (event->type() == QEvent::FontChange) {
    // A new font changes the size hint.
    updateGeometry();
  }
}

}  // namespace quiz::controls
