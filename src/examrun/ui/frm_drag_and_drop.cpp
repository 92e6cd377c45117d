/*
 * A modal frameless window where the student drags object pictures over a background picture and
 * submits their places. A picture::DragEntry holds the places in twips and decides whether
 * anything moved and what the result is; after each drop, reset or arrow key the labels are moved
 * back to the entry's places and the buttons follow its moved state. load reads the pictures and
 * rebuilds the entry, startShowing clears the last showing, and the first showEvent of each
 * showing runs the script's load block and then sizes and centres the window. Submit stores the
 * entry's result and accepts; Escape rejects and leaves the result empty.
 */
#include "examrun/ui/frm_drag_and_drop.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "common/paths.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/event_timers.h"
#include "common/ui/qt_text.h"
#include "common/ui/window_blocks.h"
#include "common/ui/window_drag.h"
#include "examrun/ui/picture_entry_windows.h"
#include "results/report_hooks.h"
#include "common/units.h"

namespace quiz::ui {

namespace {
// The key under which the script's window blocks (load, resize, timer) for this window are found.
constexpr const char* kWindowKey = "DragAndDrop";
// The parts of the window in twips.
constexpr int kCaptionLeft = 120;
constexpr int kCaptionTop = 90;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;
constexpr int kPictureTop = 1080;       // below the two buttons (and the caption, when it is longer)
constexpr int kPictureLeft = 30;
constexpr int kExtraHeight = 210;       // below the picture


// A child of the picture that ignores the mouse and is drawn around the object holding the
// keyboard focus.
QLabel* focusRing(QWidget* parent) {
  auto* ring = new QLabel(parent);
  ring->setObjectName("focusRing");
  ring->setAttribute(Qt::WA_TransparentForMouseEvents);
  ring->setProperty("pictureRole", "focus");
  ring->hide();
  return ring;
}
}  // namespace

// Starts with an entry for an empty request, so entry_ is never null before load.
frmDragAndDrop::frmDragAndDrop(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      entry_(std::make_unique<picture::DragEntry>(picture::DragRequest{}, 0, 0)) {
  setObjectName("frmDragAndDrop");
  setProperty("windowKey", kWindowKey);
  setModal(true);
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(pictureWindowStyle("frmDragAndDrop"));
  QFont font("Tahoma");
  font.setPointSizeF(8.25);
  setFont(font);

  Picture1_ = new QLabel(this);
  Picture1_->setObjectName("Picture1");
  Picture1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Picture1_->hide();
  focusRing_ = focusRing(Picture1_);
  // All kDragObjects labels are made once as children of the picture; load shows only as many as a
  // request has, and only the first count() are looked at later.
  for (size_t k = 0; k < picture::kDragObjects; ++k) {
    auto* object = new QLabel(Picture1_);
    object->setObjectName("imgDragImage");
    object->setProperty("index", static_cast<int>(k));
    object->setCursor(Qt::OpenHandCursor);
    object->setFocusPolicy(Qt::StrongFocus);
    object->installEventFilter(this);
    object->hide();
    imgDragImage_[k] = object;
  }

  lblCaption_ = new QLabel(kCaption, this);
  lblCaption_->setObjectName("lblCaption");
  lblCaption_->setProperty("pictureRole", "hint");
  lblCaption_->setWordWrap(true);
  lblCaption_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  lblPrevAnswer_ = new QLabel(this);
  lblPrevAnswer_->setObjectName("lblPrevAnswer");
  lblPrevAnswer_->hide();

  cmdReset_ = makeFrameButton("&Reset", "cmdReset", this);
  cmdSubmit_ = makeFrameButton("&Submit", "cmdSubmit", this);
  // Both stay disabled until the entry reports a move.
  cmdReset_->setEnabled(false);
  cmdSubmit_->setEnabled(false);
  connect(cmdReset_, &QPushButton::clicked, this, &frmDragAndDrop::reset);
  connect(cmdSubmit_, &QPushButton::clicked, this, [this] {
    // The result is taken from the entry at the moment of submitting.
    result_ = entry_->result();
    accept();
  });

  EventTimer_ = new QTimer(this);
  EventTimer_->setObjectName("EventTimer");
  connect(EventTimer_, &QTimer::timeout, this, [] { runWindowBlock(kWindowKey, "timer"); });
  // The timer runs only while the window is shown.
  event_timers::setWindowShown(*EventTimer_, false);

  auto* drag = new WindowDrag(this);
  drag->attach(lblCaption_);
  drag->attach(this);
  // A starting size of 5985 by 2790 twips (1080 + 1500 + 210), until a picture sets the real size.
  resize(units::twipsToPixels(5985), units::twipsToPixels(kPictureTop + 1500 + kExtraHeight));
}

frmDragAndDrop::~frmDragAndDrop() = default;

// Returns the first file that cannot be read, the background before the objects in order, or an
// empty string on success; on failure nothing in the window has changed.
std::string frmDragAndDrop::load(const picture::DragRequest& request, const std::string& folder) {
  const QImage background = readPicture(paths::resolveIn(folder, request.background));
  if (background.isNull()) return request.background;
  std::vector<QImage> objects;
  for (const picture::DragObject& o : request.objects) {
    objects.push_back(readPicture(paths::resolveIn(folder, o.file)));
    if (objects.back().isNull()) return o.file;
  }
  Picture1_->setPixmap(QPixmap::fromImage(background));
  Picture1_->resize(background.size());
  // The entry works in twips of the background's own size, so places are converted to pixels only
  // when the labels are moved.
  entry_ = std::make_unique<picture::DragEntry>(request, units::pixelsToTwips(background.width()),
                                                units::pixelsToTwips(background.height()));
  for (size_t k = 0; k < picture::kDragObjects; ++k) {
    QLabel* object = imgDragImage_[k];
    // Labels beyond the request's objects are hidden.
    object->setVisible(k < objects.size());
    if (k >= objects.size()) continue;
    object->setPixmap(QPixmap::fromImage(objects[k]));
    object->resize(objects[k].size());
  }
  placeObjects();
  showState();
  sizeToPicture();
  return {};
}

void frmDragAndDrop::setQuestionText(const std::string& text) {
  // A question of one line says better than the general caption what to do; an empty one says
  // nothing and leaves the caption.
  if (!text.empty() && text.find('\n') == std::string::npos && text.find('\r') == std::string::npos) {
    // The general caption is saved only on the first change, so several question texts in one
    // showing still restore the original.
    if (!captionBefore_) captionBefore_ = lblCaption_->text();
    lblCaption_->setText(qs(text));
  }
}

void frmDragAndDrop::startShowing() {
  loaded_ = false;
  result_.reset();
  dragging_ = -1;
  // Puts the general caption back and clears the saved copy in one step.
  if (captionBefore_) lblCaption_->setText(*std::exchange(captionBefore_, std::nullopt));
  Picture1_->hide();
}

void frmDragAndDrop::setPreviousAnswer(const std::string& text) { lblPrevAnswer_->setText(qs(text)); }

void frmDragAndDrop::dropObject(size_t k, picture::TwipPoint at) {
  // Drops for an index the entry does not have are ignored.
  if (k >= entry_->count()) return;
  entry_->release(k, at);
  // The label is moved to the place the entry keeps after release, not left where the mouse let
  // go.
  placeObjects();
  showState();
}

void frmDragAndDrop::placeObjects() {
  for (size_t k = 0; k < entry_->count(); ++k) {
    const picture::TwipPoint p = entry_->place(k);
    imgDragImage_[k]->move(units::twipsToPixels(p.left), units::twipsToPixels(p.top));
  }
  // The ring around the object the keyboard works.
  const int k = objectIndex(QApplication::focusWidget());
  focusRing_->setVisible(k >= 0);
  if (k >= 0) {
    focusRing_->setGeometry(imgDragImage_[static_cast<size_t>(k)]->geometry().adjusted(-3, -3, 3, 3));
    // Stacked under the object so the ring frames it without covering it.
    focusRing_->stackUnder(imgDragImage_[static_cast<size_t>(k)]);
  }
}

void frmDragAndDrop::showState() {
  cmdSubmit_->setEnabled(entry_->moved());
  cmdReset_->setEnabled(entry_->moved());
}

void frmDragAndDrop::reset() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  entry_->reset();
  placeObjects();
  QApplication::restoreOverrideCursor();
  showState();
}

int frmDragAndDrop::pictureTop(int windowWidth) const {
  // Below the buttons, and below the whole caption when it needs more lines at this width.
  const int captionWidth = windowWidth - kButtonWidth - 90 - 2 * kCaptionLeft;
  const int captionHeight = units::pixelsToTwips(lblCaption_->heightForWidth(std::max(1, units::twipsToPixels(captionWidth))));
  return std::max(kPictureTop, kCaptionTop + captionHeight + 90);
}

void frmDragAndDrop::sizeToPicture() {
  const int pictureWidth = units::pixelsToTwips(Picture1_->width());
  const int width = picture::dragWindowWidth(pictureWidth);
  // When the window is just the picture plus 180 twips the picture sits 30 twips from the left;
  // otherwise it is centred, so a 4000-twip picture in a 6000-twip window starts at 1000.
  const int left = width == pictureWidth + 180 ? kPictureLeft : (width - pictureWidth) / 2;
  const int top = pictureTop(width);
  Picture1_->move(units::twipsToPixels(left), units::twipsToPixels(top));
  // The height fits the picture below its top plus 210 twips.
  resize(units::twipsToPixels(width), units::twipsToPixels(top + units::pixelsToTwips(Picture1_->height()) + kExtraHeight));
}

void frmDragAndDrop::showEvent(QShowEvent* event) {
  event_timers::setWindowShown(*EventTimer_, true);
  // loaded_ is cleared by startShowing, so the load block, sizing and centring happen once per
  // showing rather than on each re-show.
  if (!loaded_) {
    loaded_ = true;
    runWindowBlock(kWindowKey, "load");
    // Activation: the window takes the picture's size, centred on the screen, and shows it.
    sizeToPicture();
    centreOnScreen(*this);
    Picture1_->show();
  }
  QDialog::showEvent(event);
}

void frmDragAndDrop::hideEvent(QHideEvent* event) {
  event_timers::setWindowShown(*EventTimer_, false);
  QDialog::hideEvent(event);
}

void frmDragAndDrop::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  runWindowBlock(kWindowKey, "resize");
  // When the script's resize block suppresses the default response, the buttons and caption keep
  // the places it gave them.
  if (results::reportScriptHooks().defaultResponseSuppressed()) return;
  const int inner = units::pixelsToTwips(width());
  // Both buttons sit 90 twips from the right edge, Reset 60 twips below Submit.
  const int buttonLeft = inner - kButtonWidth - 90;
  cmdSubmit_->setGeometry(units::twipsToPixels(buttonLeft), units::twipsToPixels(kCaptionTop), units::twipsToPixels(kButtonWidth), units::twipsToPixels(kButtonHeight));
  cmdReset_->setGeometry(units::twipsToPixels(buttonLeft), units::twipsToPixels(kCaptionTop + kButtonHeight + 60), units::twipsToPixels(kButtonWidth), units::twipsToPixels(kButtonHeight));
  // The caption is at least as tall as the space above kPictureTop, and taller when the picture
  // has been pushed lower.
  lblCaption_->setGeometry(units::twipsToPixels(kCaptionLeft), units::twipsToPixels(kCaptionTop), units::twipsToPixels(buttonLeft - 2 * kCaptionLeft),
                           std::max(units::twipsToPixels(kPictureTop - kCaptionTop - 60), Picture1_->y() - units::twipsToPixels(kCaptionTop + 60)));
}

void frmDragAndDrop::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

int frmDragAndDrop::objectIndex(QObject* watched) const {
  for (size_t k = 0; k < entry_->count(); ++k)
    if (watched == imgDragImage_[k]) return static_cast<int>(k);
  return -1;
}

bool frmDragAndDrop::eventFilter(QObject* watched, QEvent* event) {
  const int k = objectIndex(watched);
  // Events of anything but a shown object pass through unchanged.
  if (k < 0) return QDialog::eventFilter(watched, event);
  QLabel* object = imgDragImage_[static_cast<size_t>(k)];
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() != Qt::LeftButton) break;
      dragging_ = k;
      // The press point inside the object, so moves keep the pointer at the same spot on it.
      grab_ = e->position().toPoint();
      object->raise();
      object->setCursor(Qt::ClosedHandCursor);
      return false;  // the object also takes the focus
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (dragging_ != k) break;
      object->move(object->pos() + e->position().toPoint() - grab_);
      // Taken, so the label does not handle the move itself.
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (dragging_ != k || e->button() != Qt::LeftButton) break;
      dragging_ = -1;
      object->setCursor(Qt::OpenHandCursor);
      // The label's pixel position is converted to twips for the entry, which then decides the
      // final place.
      dropObject(static_cast<size_t>(k), picture::TwipPoint{units::pixelsToTwips(object->x()), units::pixelsToTwips(object->y())});
      return true;
    }
    // A focused object comes to the front and the ring follows it; losing focus hides or moves the
    // ring.
    case QEvent::FocusIn:
      object->raise();
      placeObjects();
      break;
    case QEvent::FocusOut:
      placeObjects();
      break;
    case QEvent::KeyPress: {
      auto* e = static_cast<QKeyEvent*>(event);
      int right = 0, down = 0;
      switch (e->key()) {
        case Qt::Key_Left: right = -1; break;
        case Qt::Key_Right: right = 1; break;
        case Qt::Key_Up: down = -1; break;
        case Qt::Key_Down: down = 1; break;
        // Keys other than the arrows go on to the object as usual.
        default: return QDialog::eventFilter(watched, event);
      }
      // The entry decides how far one step moves the object; the labels and buttons are then
      // brought in line with it.
      entry_->step(static_cast<size_t>(k), right, down);
      placeObjects();
      showState();
      return true;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace quiz::ui
