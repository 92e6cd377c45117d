/*
 * A frameless window implementing PreparationView: it paints a backdrop of colour and tiled
 * picture over the screen and hosts the splash panel (picMsgBox_), which holds the splash image
 * and the message box with title, message line and progress bar. Preparation code shows it (or
 * marks it small), paints the backdrop, loads and lays out the splash, calls beginAssembly,
 * reports progress through message and bar, and ends with endPreparation. Progress reports are
 * kept in progress_ and painted at most once per 30 ms, with a single-shot timer flushing the last
 * pending one. busy_ records whether the wait cursor override is in place, so each override is
 * restored exactly once.
 */
#include "delivery/ui/frm_background.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "common/ui/dialog_settings.h"
#include "common/ui/widget_colours.h"
#include "delivery/ui/backdrop_parts.h"
#include "common/ui/drawing_buffer.h"
#include "common/ui/picture_file.h"
#include "common/ui/qt_text.h"
#include "common/ui/window_blocks.h"
#include "common/ui/window_stack.h"
#include "common/vbtext.h"
#include "common/units.h"
#include "common/ui/qt_colour.h"

namespace quiz::ui {

namespace {
// The key under which this window's script blocks run, for the timer and for resizes.
constexpr const char* kWindowKey = "bg";

// The message box of the reference layout is 2745 x 720 twips; on today's screens and fonts it is
// drawn larger, with the same proportions of its parts.
constexpr TwipSize kBoxTwips{4950, 1200};

// The progress is painted at most this often: about two screen frames.
constexpr qint64 kProgressPeriodMs = 30;

// Falls back to the primary screen, and to a fixed 1024 x 768 rectangle when there is no screen at
// all.
QRect screenRect(const QWidget* w) {
  const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

// Reports the fixed design size, not the current size of Picture1_.
TwipSize frmBackground::messageBoxSize() { return kBoxTwips; }


frmBackground::frmBackground(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName("frmBackground");
  // Scenery behind the sitting: below the other windows, never focused, not listed.
  makeBackdrop(this);
  setFocusPolicy(Qt::NoFocus);
  // Safe to declare because paintEvent fills the whole rectangle before anything else.
  setAttribute(Qt::WA_OpaquePaintEvent);

  imgLogo_ = new QLabel(this);
  imgLogo_->setObjectName("imgLogo");
  imgLogo_->hide();
  picTileImage_ = new QLabel(this);
  picTileImage_->setObjectName("picTileImage");
  picTileImage_->hide();

  // The splash panel: the splash picture with the message box on it.
  // Coloured through palettes and painted by hand, not by style sheets: a sheet anywhere loads the
  // style sheet engine, which the program otherwise does without at its start.
  picMsgBox_ = new OutlinedBox(QColor(236, 239, 243), QColor(43, 58, 79), this);
  picMsgBox_->setObjectName("picMsgBox");
  picMsgBox_->hide();
  Image1_ = new QLabel(picMsgBox_);
  Image1_->setObjectName("Image1");
  Picture1_ = new OutlinedBox(QColor(28, 44, 68), QColor(12, 22, 38), picMsgBox_);
  Picture1_->setObjectName("Picture1");
  lblAppTitle_ = new QLabel(Picture1_);
  lblAppTitle_->setObjectName("lblAppTitle");
  QFont titleFont = lblAppTitle_->font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(10);
  lblAppTitle_->setFont(titleFont);
  lblMessage_ = new QLabel(Picture1_);
  lblMessage_->setObjectName("lblMessage");
  ProgressBar1_ = new FlatProgressBar(Picture1_);
  ProgressBar1_->setObjectName("ProgressBar1");
  ProgressBar1_->setTextVisible(false);
  // Matches the defaults of progress_, so an empty bar shows until the first report.
  ProgressBar1_->setRange(1, 1);
  ProgressBar1_->setValue(1);
  Label1_ = new QLabel(Picture1_);
  Label1_->setObjectName("Label1");
  Label1_->hide();
  for (int i = 0; i < 2; ++i) {
    Label2_[static_cast<size_t>(i)] = new QLabel(Picture1_);
    Label2_[static_cast<size_t>(i)]->setObjectName("Label2");
    Label2_[static_cast<size_t>(i)]->setProperty("index", i);
    Label2_[static_cast<size_t>(i)]->hide();
  }
  // Covers every label created inside Picture1_ so far, the hidden ones included; only the message
  // line gets the dimmer colour.
  for (QLabel* label : Picture1_->findChildren<QLabel*>()) {
    paintForeground(*label, label == lblMessage_ ? QColor(214, 222, 235) : QColor(Qt::white));
    paintBackground(*label, Qt::transparent);
  }
  const int boxWidth = units::twipsToPixels(kBoxTwips.width);
  const int boxHeight = units::twipsToPixels(kBoxTwips.height);
  Picture1_->resize(boxWidth, boxHeight);
  // Children sit 12 pixels in from each side; the bar is 10 pixels tall and 22 pixels above the
  // bottom, leaving 12 pixels below it.
  lblAppTitle_->setGeometry(12, 8, boxWidth - 24, 22);
  lblMessage_->setGeometry(12, 32, boxWidth - 24, 18);
  ProgressBar1_->setGeometry(12, boxHeight - 22, boxWidth - 24, 10);

  // Hidden facilities.
  lblFMBack_ = new QLabel("formmain backcolor", this);
  lblFMBack_->setObjectName("lblFMBack");
  paintBackground(*lblFMBack_, Qt::white);
  lblFMBack_->hide();
  lbl3D0_ = new RaisedEdge(this);
  lbl3D0_->setObjectName("lbl3D");
  lbl3D0_->setProperty("index", 0);
  lbl3D0_->setAttribute(Qt::WA_TransparentForMouseEvents);
  lbl3D0_->hide();
  for (int i = 0; i < 24; ++i) {
    auto* label = new QLabel(this);
    label->setObjectName("userLabel");
    label->setProperty("index", i);
    label->hide();
    userLabel_[static_cast<size_t>(i)] = label;
  }
  xpcmdbutton1_ = new QPushButton(this);
  xpcmdbutton1_->setObjectName("xpcmdbutton1");
  xpcmdbutton1_->hide();
  // The page browser for the script's page fetches arrives with the browser window.
  WebBrowser1_ = new QWidget(this);
  WebBrowser1_->setObjectName("WebBrowser1");
  WebBrowser1_->hide();

  EventTimer_ = new QTimer(this);
  EventTimer_->setObjectName("EventTimer");
  // Each tick runs the script's "timer" block for this window.
  connect(EventTimer_, &QTimer::timeout, this, [] { runWindowBlock(kWindowKey, "timer"); });
  // The script's wait command: one tick, then the timer switches itself off.
  PauseTimer_ = new QTimer(this);
  PauseTimer_->setObjectName("PauseTimer");
  PauseTimer_->setSingleShot(true);
  progressTimer_ = new QTimer(this);
  // The single-shot timer flushes a progress report that arrived too soon after the last paint.
  progressTimer_->setSingleShot(true);
  connect(progressTimer_, &QTimer::timeout, this, [this] { showProgress(); });
}

frmBackground::~frmBackground() {
  // Balances an override cursor still in place, since endPreparation may not have run.
  if (busy_) QGuiApplication::restoreOverrideCursor();
}

void frmBackground::setAppTitle(const std::string& text) {
  lblAppTitle_->setText(qs(text));
  // The label keeps the text as given; only the window title is trimmed.
  setWindowTitle(qs(vb::trim(text)));
}

void frmBackground::useSmallWindow() {
  small_ = true;
  // A small window stays hidden until beginAssembly shows just the panel.
  hide();
}

void frmBackground::showWindow() {
  if (small_) return;  // a window of no size: nothing to show until the assembly
  setGeometry(screenRect(this));
  show();
}

TwipSize frmBackground::windowSize() {
  // Zero size in small mode, matching a window that is never shown full-screen.
  if (small_) return {0, 0};
  return {units::pixelsToTwips(width()), units::pixelsToTwips(height())};
}

void frmBackground::paintBackdrop(const Backdrop& backdrop) {
  backColour_ = toQColor(backdrop.colour);
  // Reset on every call so that an absent or unreadable tile picture clears the earlier tile; an
  // absent or unreadable logo instead leaves any earlier logo as it was.
  tile_ = QPixmap();
  if (!backdrop.tilePicture.empty()) {
    const QPixmap tile = QPixmap::fromImage(readPicture(backdrop.tilePicture));
    if (!tile.isNull()) tile_ = tile;
  }
  picTileImage_->setPixmap(tile_);
  if (!backdrop.logoPicture.empty()) {
    const QPixmap logo = QPixmap::fromImage(readPicture(backdrop.logoPicture));
    if (!logo.isNull()) {
      imgLogo_->setPixmap(logo);
      imgLogo_->resize(logo.size());
      imgLogo_->move(units::twipsToPixels(backdrop.logoPosition.x), units::twipsToPixels(backdrop.logoPosition.y));
      imgLogo_->show();
    }
  }
  update();
}

void frmBackground::setPanelVisible(bool visible) {
  picMsgBox_->setVisible(visible);
  // Raised so the panel lies above the logo and the other children.
  if (visible) picMsgBox_->raise();
}

std::optional<TwipSize> frmBackground::loadSplash(const std::string& path) {
  const QPixmap picture = QPixmap::fromImage(readPicture(path));
  // An unreadable picture leaves Image1_ unchanged.
  if (picture.isNull()) return std::nullopt;
  Image1_->setPixmap(picture);
  Image1_->resize(picture.size());
  return TwipSize{units::pixelsToTwips(picture.width()), units::pixelsToTwips(picture.height())};
}

void frmBackground::applyFrame(const PreparationState& state) {
  lbl3D0_->setVisible(state.edge3d);
  // buttonFace takes the application's button colour instead of the stored RGB value.
  const QColor border = state.border.buttonFace ? QApplication::palette().color(QPalette::Button)
                                                : toQColor(state.border.rgb);
  paintBackground(*lblFMBack_, border);
  DialogSettings& settings = dialogSettings();
  // Shared settings that other dialogs read for their 3D look and main background.
  settings.threeD = state.edge3d || state.style3d;
  settings.mainBackColor = border;
}

void frmBackground::layoutPanel(const PanelLayout& layout) {
  picMsgBox_->setGeometry(units::twipsToPixels(layout.panel.left), units::twipsToPixels(layout.panel.top), units::twipsToPixels(layout.panel.width),
                          units::twipsToPixels(layout.panel.height));
  Picture1_->move(units::twipsToPixels(layout.messageBox.x), units::twipsToPixels(layout.messageBox.y));
  Image1_->move(units::twipsToPixels(layout.splash.x), units::twipsToPixels(layout.splash.y));
  // The window is resized only when the layout gives a size.
  if (layout.window) resize(units::twipsToPixels(layout.window->width), units::twipsToPixels(layout.window->height));
}

void frmBackground::beginAssembly() {
  if (small_) {
    // Only the panel shows, at the centre of the screen, its border outside the window.
    const QSize panel = picMsgBox_->size();
    const QRect screen = screenRect(this);
    // The window is two pixels smaller than the panel and the panel sits at (-1,-1), so its
    // one-pixel outline falls just outside on every side; a 330 x 80 panel gives a 328 x 78 window
    // centred on the screen.
    setGeometry(QRect(screen.center() - QPoint(panel.width() / 2, panel.height() / 2), panel - QSize(2, 2)));
    picMsgBox_->move(-1, -1);
    show();
  }
  // Setting the override cursor twice would need two restores, so the flag guards it.
  if (!busy_) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    busy_ = true;
  }
  setPanelVisible(true);
}

std::string frmBackground::askQuestionCount(int available) {
  // The cleared message is painted at once, bypassing the throttle, before the message box is
  // hidden for the question; the wait cursor is lifted while the user answers and put back
  // afterwards.
  progress_.message.clear();
  showProgress();
  Picture1_->hide();
  const bool wasBusy = busy_;
  if (busy_) QGuiApplication::restoreOverrideCursor();
  // Without a count window every question is taken.
  const std::string answer = askCount_ ? askCount_(available) : std::string("All");
  if (wasBusy) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  Picture1_->show();
  return answer;
}

// With no login window the login counts as cancelled.
bool frmBackground::login() { return login_ ? login_() : false; }

void frmBackground::endPreparation() {
  // Paints a still-pending report and stops its timer before the panel is hidden.
  if (progressPending_) showProgress();
  setPanelVisible(false);
  if (busy_) {
    QGuiApplication::restoreOverrideCursor();
    busy_ = false;
  }
  if (small_) hide();
}

void frmBackground::message(const std::string& text) {
  progress_.message = text;
  progressChanged();
}

void frmBackground::bar(int value, int maximum) {
  // A step with nothing to do reports a maximum below the minimum of 1.
  progress_.maximum = std::max(1, maximum);
  // For example, bar(0, 0) gives maximum 1 and value 1, and bar(7, 5) gives value 5.
  progress_.value = std::clamp(value, 1, progress_.maximum);
  progressChanged();
}

void frmBackground::progressChanged() {
  // Before the first paint the clock is invalid, so the first report paints at once. Within the
  // period the timer is started only once and is not restarted by later reports, so the newest
  // progress_ shows at most 30 ms later.
  if (progressPainted_.isValid() && progressPainted_.elapsed() < kProgressPeriodMs) {
    if (!progressPending_) progressTimer_->start(static_cast<int>(kProgressPeriodMs));
    progressPending_ = true;
    return;
  }
  showProgress();
}

void frmBackground::showProgress() {
  // This paint supersedes any pending one.
  progressTimer_->stop();
  progressPending_ = false;
  lblMessage_->setText(qs(progress_.message));
  ProgressBar1_->setRange(1, progress_.maximum);
  ProgressBar1_->setValue(progress_.value);
  // repaint paints synchronously, so progress appears even while the preparation work keeps the
  // event loop busy.
  lblMessage_->repaint();
  ProgressBar1_->repaint();
  // Restarts the period that progressChanged measures against.
  progressPainted_.start();
}

void frmBackground::paintEvent(QPaintEvent*) {
  // The backdrop covers the screen: megabytes of buffer, all written here.
  prefaultDrawingBuffer(*this);
  QPainter painter(this);
  painter.fillRect(rect(), backColour_);
  if (!tile_.isNull()) {
    // A non-null tile has a positive size, so the loops end; tiles start at the top-left corner
    // and the last row and column are clipped by the window edge.
    for (int y = 0; y < height(); y += tile_.height())
      for (int x = 0; x < width(); x += tile_.width()) painter.drawPixmap(x, y, tile_);
  }
}

void frmBackground::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The raised edge is stretched over the whole window only when runResizeBlock returns true.
  if (runResizeBlock(kWindowKey)) lbl3D0_->setGeometry(rect());
}

}  // namespace quiz::ui
