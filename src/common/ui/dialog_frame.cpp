/*
 * Builds the frameless modal window that the small prompts share and runs each showing of it. The
 * constructor makes the title strip, panel, yellow line, edge strips, message field and event
 * timer, coloured by palette. resizeEvent lays these out around contentRect and then calls
 * layoutFields for the subclass. A showing starts with startShowing, which puts back the default
 * size and marks the window unloaded. The next showEvent (or loadUnseen) then loads it once:
 * appearance keys when their generation moved, sizeToContents, placement, the load block, the
 * message cue and a title. Focus, Escape and clicks on the message go to the main or escape
 * button.
 */
#include "common/ui/dialog_frame.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "common/sound_cues.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/event_timers.h"
#include "common/ui/qt_text.h"
#include "common/ui/screen_area.h"
#include "common/ui/widget_colours.h"
#include "common/ui/window_blocks.h"
#include "common/ui/window_drag.h"
#include "common/units.h"

namespace quiz::ui {

namespace {
constexpr int kBorder = 6;      // the frame colour around the panel
// Pixel heights that contentRect and layoutFrame share: the panel starts at y = 6 + 26 + 2 = 34.
constexpr int kTitleHeight = 26;
constexpr int kLineHeight = 2;
const QColor kFrameColour(43, 58, 79);
const QColor kPanelColour(244, 246, 249);
const QColor kTitleBarColour(28, 44, 68);
const QColor kLineColour(245, 196, 0);
const QColor kEdgeColour(160, 160, 160);
const QColor kMessageColour(26, 26, 26);

}  // namespace

QPushButton* makeFrameButton(const QString& caption, const char* objectName, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(objectName);
  button->setMinimumWidth(84);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

DialogFrame::DialogFrame(const FrameOptions& options, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), options_(options) {
  setObjectName(options.objectName);
  setModal(true);
  setProperty("windowKey", options.windowKey);
  // Coloured through palettes, not a style sheet: a sheet would send every control of every
  // prompt through the style sheet engine, which a program otherwise never loads at its start.
  fillContainer(*this, kFrameColour);
  // The panel label is lowered in layoutFrame, so the fields a subclass places later are drawn
  // above it.
  lblBG_ = new QLabel(this);
  lblBG_->setObjectName("lblBG");
  lblBG_->setProperty("frameRole", "bg");
  paintBackground(*lblBG_, kPanelColour);
  lblTitleBar_ = new QLabel(this);
  lblTitleBar_->setObjectName("lblTitleBar");
  lblTitleBar_->setProperty("frameRole", "titlebar");
  paintBackground(*lblTitleBar_, kTitleBarColour);
  lblTitle_ = new QLabel(this);
  lblTitle_->setObjectName("lblTitle");
  lblTitle_->setProperty("frameRole", "title");
  lblTitle_->setTextFormat(Qt::PlainText);
  paintForeground(*lblTitle_, Qt::white);
  QFont titleFont = lblTitle_->font();
  titleFont.setBold(true);
  lblTitle_->setFont(titleFont);
  Line1_ = new QFrame(this);
  Line1_->setObjectName("Line1");
  Line1_->setProperty("frameRole", "line");
  paintBackground(*Line1_, kLineColour);
  // The edge strips start hidden; layoutFrame sizes them by index whether they are shown or not.
  for (int i = 0; i < 4; ++i) {
    lbl3D_[static_cast<size_t>(i)] = new QLabel(this);
    lbl3D_[static_cast<size_t>(i)]->setObjectName("lbl3D");
    lbl3D_[static_cast<size_t>(i)]->setProperty("index", i);
    lbl3D_[static_cast<size_t>(i)]->setProperty("frameRole", "edge");
    paintBackground(*lbl3D_[static_cast<size_t>(i)], kEdgeColour);
    lbl3D_[static_cast<size_t>(i)]->hide();
  }
  lblMessage_ = new QPlainTextEdit(this);
  lblMessage_->setObjectName("lblMessage");
  lblMessage_->setAccessibleName("Message");
  lblMessage_->verticalScrollBar()->setAccessibleName("Scroll the message");
  lblMessage_->setProperty("frameRole", "message");
  // The text on the panel's colour; its scroll bar keeps the toolkit's colours.
  lblMessage_->setFrameShape(QFrame::NoFrame);
  QPalette messagePalette = lblMessage_->palette();
  messagePalette.setColor(QPalette::Base, Qt::transparent);
  messagePalette.setColor(QPalette::Text, kMessageColour);
  lblMessage_->setPalette(messagePalette);
  lblMessage_->setReadOnly(true);
  // The message field is read-only, takes no focus and allows no text interaction, so the keyboard
  // stays with the buttons.
  lblMessage_->setFocusPolicy(Qt::NoFocus);
  lblMessage_->setTextInteractionFlags(Qt::NoTextInteraction);
  lblMessage_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  lblMessage_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // eventFilter watches the viewport rather than the field, because the viewport is the widget
  // that receives the mouse presses.
  lblMessage_->viewport()->installEventFilter(this);
  QFont messageFont = lblMessage_->font();
  messageFont.setPointSizeF(10);
  lblMessage_->setFont(messageFont);

  // The timer's block runs only when scriptBlocks is set. showEvent and hideEvent report
  // visibility to event_timers, starting here as not shown.
  EventTimer_ = new QTimer(this);
  EventTimer_->setObjectName("EventTimer");
  if (options_.scriptBlocks)
    connect(EventTimer_, &QTimer::timeout, this, [this] { runWindowBlock(options_.windowKey, "timer"); });
  event_timers::setWindowShown(*EventTimer_, false);

  // Both the bar and the title label drag, since the label covers most of the bar.
  auto* drag = new WindowDrag(this);
  drag->attach(lblTitleBar_);
  drag->attach(lblTitle_);
  // Recorded so that startShowing can give a kept window this size back before each showing.
  setDefaultSize(400, 180);
  setWindowRole(options.objectName);
}

void DialogFrame::setDefaultSize(int width, int height) {
  defaultSize_ = QSize(width, height);
  resize(width, height);
}

void DialogFrame::startShowing() {
  // Clearing loaded_ makes the next showEvent or loadUnseen run load again.
  loaded_ = false;
  if (defaultSize_.isValid()) resize(defaultSize_);
}

void DialogFrame::loadUnseen() {
  if (!loaded_) load();
}

void DialogFrame::setTitle(const QString& title) { showTitle(title); }

QString DialogFrame::title() const {
  const QString shown = lblTitle_->text();
  return !shownFallback_.isEmpty() && shown == shownFallback_ ? QString() : shown;
}

void DialogFrame::showTitle(const QString& own) {
  shownFallback_.clear();
  QString shown = own;
  if (shown.isEmpty()) {
    // An empty title shows the fallback, and the fallback is remembered so that title() can tell
    // it apart.
    shown = qs(fallbackWindowTitle(options_.purpose));
    shownFallback_ = shown;
  }
  lblTitle_->setText(shown);
  setWindowTitle(shown);
}

void DialogFrame::setMessage(const QString& message) { lblMessage_->setPlainText(message); }
QString DialogFrame::message() const { return lblMessage_->toPlainText(); }

void DialogFrame::setWindowFontOnly(const QFont& font) {
  setStyleSheet(QString("QDialog#%1 {}").arg(objectName()));
  setFont(font);
}

void DialogFrame::setMainButton(QPushButton* button) {
  mainButton_ = button;
  // Setting both default and autoDefault makes Enter press this button.
  button->setDefault(true);
  button->setAutoDefault(true);
}

QRect DialogFrame::contentRect() const {
  const int top = kBorder + kTitleHeight + kLineHeight;
  // With the default 400 by 180 size this gives QRect(6, 34, 388, 140).
  return QRect(kBorder, top, width() - 2 * kBorder, height() - top - kBorder);
}

void DialogFrame::layoutFrame() {
  const int w = width();
  lblTitleBar_->setGeometry(kBorder, kBorder, w - 2 * kBorder, kTitleHeight);
  // The title text is inset 10 pixels on each side within the bar.
  lblTitle_->setGeometry(kBorder + 10, kBorder, w - 2 * kBorder - 20, kTitleHeight);
  Line1_->setGeometry(kBorder, kBorder + kTitleHeight, w - 2 * kBorder, kLineHeight);
  lblBG_->setGeometry(contentRect());
  // The 3-D edges: left, top, right, bottom of the panel.
  const QRect c = contentRect();
  lbl3D_[0]->setGeometry(c.left(), c.top(), 1, c.height());
  lbl3D_[1]->setGeometry(c.left(), c.top(), c.width(), 1);
  // QRect::right() is left + width - 1, so at 400 pixels wide the right strip sits at x 393,
  // inside the panel.
  lbl3D_[2]->setGeometry(c.right(), c.top(), 1, c.height());
  lbl3D_[3]->setGeometry(c.left(), c.bottom(), c.width(), 1);
  lblBG_->lower();
}

void DialogFrame::place() {
  // The current geometry is converted to twips because placedBySlot works in twips.
  const TwipRect own{units::pixelsToTwips(x()), units::pixelsToTwips(y()), units::pixelsToTwips(width()), units::pixelsToTwips(height())};
  const DialogSettings& settings = dialogSettings();
  const WindowPlacement none;
  // A slot is read only when placements exist and the slot number is positive; otherwise an empty
  // placement is passed.
  const WindowPlacement& slot =
      settings.placements && options_.placementSlot > 0 ? settings.placements->slot(options_.placementSlot) : none;
  placeOnScreen(this, placedBySlot(own, slot, screenSizeOf(this), options_.positionRule));
}

void DialogFrame::load() {
  // loaded_ is set first, so a showEvent that arrives while load runs does not load again.
  loaded_ = true;
  // Appearance keys are applied only when the generation changed since this window last took them,
  // so a script's later changes survive a reload. An empty prefix skips them.
  if (styledGeneration_ != appearanceGeneration()) {
    styledGeneration_ = appearanceGeneration();
    if (*options_.appearancePrefix) applyWindowAppearance(this, options_.appearancePrefix);
  }
  // The window is sized to its contents before it is placed, so that the placement uses the final
  // size.
  sizeToContents();
  place();
  if (options_.scriptBlocks) runWindowBlock(options_.windowKey, "load");
  const DialogSettings& settings = dialogSettings();
  if (options_.messageCue && settings.platform)
    playSoundCue(*settings.platform, settings.soundFolder, SoundCue::Message);
  // The title is chosen in order: the window's own title, then the default dialog title, then the
  // fallback.
  if (title().isEmpty() && settings.defaultTitle) setTitle(qs(settings.defaultTitle()));
  if (title().isEmpty()) showTitle({});
}

void DialogFrame::showEvent(QShowEvent* event) {
  event_timers::setWindowShown(*EventTimer_, true);
  // The window is loaded before QDialog::showEvent, so its size and place are set before it
  // appears. Focus is set after, once the window is shown.
  if (!loaded_) load();
  QDialog::showEvent(event);
  if (QWidget* first = firstFocus_ ? firstFocus_ : mainButton_) first->setFocus();
}

void DialogFrame::hideEvent(QHideEvent* event) {
  event_timers::setWindowShown(*EventTimer_, false);
  QDialog::hideEvent(event);
}

void DialogFrame::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // When script blocks are on, a resize block that returns false leaves all layout, the frame
  // included, to the script.
  if (options_.scriptBlocks && !runResizeBlock(options_.windowKey)) return;
  layoutFrame();
  layoutFields();
}

bool DialogFrame::eventFilter(QObject* watched, QEvent* event) {
  // A click on the message field hands the focus to the main button.
  if (watched == lblMessage_->viewport() && event->type() == QEvent::MouseButtonPress && mainButton_) {
    mainButton_->setFocus();
    // Returning true swallows the press, so the message field never acts on it. Without a main
    // button the press passes through.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void DialogFrame::keyPressEvent(QKeyEvent* event) {
  // Escape presses the window's escape button where it has one (No, or OK of a plain message);
  // a window that needs an answer stays open.
  if (event->key() == Qt::Key_Escape) {
    // The event is always accepted, so QDialog's own Escape handling, which rejects the dialog,
    // never runs. A window without a usable escape button therefore stays open.
    event->accept();
    if (escapeButton_ && escapeButton_->isVisible() && escapeButton_->isEnabled()) escapeButton_->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace quiz::ui
