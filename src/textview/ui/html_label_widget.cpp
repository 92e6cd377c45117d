/*
 * Wraps the core textview::HTMLLabel model in a Qt widget: an HtmlViewport child shows the image
 * picHTML_ and hands pointer and key events back through the friend's private methods. Refresh
 * sizes the viewport and the image to the control, lays the document out when needed, paints it
 * into the image through a QtSurface and then copies the model's scroll bar state onto the Qt bar.
 * Scrolling, clicks and keys go to the model first, and only a change it reports repaints the
 * image with the stored positions. The host callbacks set in the constructor turn model requests
 * into signals, and into calls of the hosting window's public methods that take only QString
 * arguments.
 */
#include "textview/ui/html_label_widget.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "textview/ui/qt_surface.h"
#include "common/ui/qt_text.h"
#include "common/units.h"
#include "common/ui/qt_colour.h"

namespace quiz::ui {

namespace {

// Holds the wait cursor for the object's lifetime, so it is restored on every way out of the
// scope; a copy would restore the override twice, hence the deleted copy members.
class WaitCursor {
 public:
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

// The viewport (picViewPort): shows the document surface and takes the pointer and the keys.
class HtmlViewport : public QWidget {
 public:
  // Mouse tracking delivers moves without a pressed button, for the hover cursor and tooltips;
  // strong focus lets the navigation keys arrive here; the opaque attribute is kept because
  // paintEvent covers the whole rectangle.
  explicit HtmlViewport(HTMLLabel* owner) : QWidget(owner), owner_(owner) {
    setObjectName("picViewPort");
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The background goes first because the image can be smaller than the viewport, as the 1×1
    // image is before the first Refresh.
    p.fillRect(rect(), toQColor(owner_->model_.backColor()));
    p.drawImage(QPoint(0, 0), owner_->picHTML_);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    owner_->viewportMouseMove(e->position().toPoint(), e->globalPosition().toPoint());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) owner_->viewportMouseRelease(e->position().toPoint());
  }
  void keyPressEvent(QKeyEvent* e) override {
    // Keys the label does not take go to QWidget, which passes them on to the parent.
    if (!owner_->viewportKey(e->key(), e->modifiers())) QWidget::keyPressEvent(e);
  }

 private:
  HTMLLabel* owner_;
};

HTMLLabel::HTMLLabel(QWidget* parent)
    : QWidget(parent), picViewPort_(new HtmlViewport(this)), vscScroll_(new QScrollBar(Qt::Vertical, this)) {
  vscScroll_->setObjectName("vscScroll");
  vscScroll_->setAccessibleName("Scroll");
  vscScroll_->hide();
  tmrHyperlinkClick_.setObjectName("tmrHyperlinkClick");
  // A click on a link only starts this timer; the model handles the link in timerTick 100 ms
  // later, after the release event has returned.
  tmrHyperlinkClick_.setInterval(100);
  tmrHyperlinkClick_.setSingleShot(true);
  connect(&tmrHyperlinkClick_, &QTimer::timeout, this, [this] { model_.timerTick(); });
  // syncScrollBar blocks this signal, so only a user's change of the bar reaches scrollTo.
  connect(vscScroll_, &QScrollBar::valueChanged, this, [this](int v) { scrollTo(v); });

  textview::HTMLLabel::Host host;
  host.hyperlinkClick = [this](const std::string& href) { emit HyperlinkClick(qs(href)); };
  host.loadImage = [this](const std::string& source) -> std::shared_ptr<const textview::Picture> {
    QImage image;
    // The slot must fill the local image before emit returns, so it needs a direct connection; an
    // image left null means no picture.
    emit LoadImage(&image, qs(source));
    if (image.isNull()) return nullptr;
    return std::make_shared<textview::QtPicture>(std::move(image));
  };
  host.callProcedure = [this](const std::string& name, const std::vector<std::string>& args) {
    callHostProcedure(name, args);
  };
  model_.setHost(std::move(host));
  // A 1×1 placeholder, so the viewport has something to draw before the first Refresh.
  picHTML_ = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
  picHTML_.fill(toQColor(model_.backColor()));
}

void HTMLLabel::setAppearance(int value) {
  model_.setAppearance(value);
  update();
}

void HTMLLabel::setBorderStyle(int value) {
  model_.setBorderStyle(value);
  update();
}

QColor HTMLLabel::backColor() const { return toQColor(model_.backColor()); }

void HTMLLabel::setBackColor(const QColor& colour) {
  model_.setBackColor(fromQColor(colour));
  Refresh(true);
}

void HTMLLabel::setEnableScroll(bool on) {
  model_.setEnableScroll(on);
  vscScroll_->setVisible(on);
}

QString HTMLLabel::defaultFontName() const { return qs(model_.defaultFontName()); }
void HTMLLabel::setDefaultFontName(const QString& name) { model_.setDefaultFontName(fromQs(name)); }
QString HTMLLabel::documentHTML() const { return qs(model_.documentHTML()); }
QString HTMLLabel::documentTitle() const { return qs(model_.documentTitle()); }
QString HTMLLabel::version() const { return qs(std::string(model_.version())); }

void HTMLLabel::setDocumentHTML(const QString& html) {
  {
    WaitCursor wait;
    model_.setDocumentHTML(fromQs(html));
    // Clearing laidOut_ makes even a paint-only Refresh lay the new document out.
    laidOut_ = false;
  }
  // A hidden window is refreshed later by showEvent.
  if (window()->isVisible()) Refresh(false);
}

void HTMLLabel::Refresh(bool paintOnly) {
  WaitCursor wait;
  resizeSurfaces();
  // Positions are redone unless paintOnly is asked and a layout exists: Refresh(true) straight
  // after setDocumentHTML still lays out, since laidOut_ is false.
  paintDocument(!paintOnly || !laidOut_);
  syncScrollBar();
  picViewPort_->update();
}

void HTMLLabel::resizeSurfaces() {
  // A control of 360 twips or less, or a minimized window, keeps the previous geometry and image.
  if (units::pixelsToTwips(height()) <= 360 || window()->isMinimized()) return;
  const int inset = units::twipsToPixels(model_.appearance() == 1 ? 60 : 30);  // insets are given in twips
  QSize surface;
  if (model_.enableScroll()) {
    const int barWidth = vscScroll_->sizeHint().width();
    // With an inset of 2 pixels, a width of 400 and a bar 16 wide, the bar starts at 382 and the
    // viewport spans x 2 to 382.
    const int barLeft = width() - barWidth - inset;
    const int barTop = inset;
    const int barHeight = height() - barTop - inset;
    vscScroll_->setGeometry(barLeft, barTop, barWidth, barHeight);
    vscScroll_->show();
    // The sizes never fall below 1, so the image is never empty.
    surface = QSize(std::max(1, barLeft - inset), std::max(1, barHeight));
    picViewPort_->setGeometry(QRect(QPoint(inset, barTop), surface));
    model_.setScrollValue(0);
  } else {
    vscScroll_->hide();
    const int frame = model_.appearance() == 1 ? units::twipsToPixels(30) : 0;
    surface = QSize(std::max(1, width() - frame), std::max(1, height() - frame));
    // The frame is split equally, so the viewport is centred inside the border.
    picViewPort_->setGeometry(QRect(QPoint(frame / 2, frame / 2), surface));
  }
  // The image is replaced only when its size changes; model_.paint fills the new one.
  if (picHTML_.size() != surface) picHTML_ = QImage(surface, QImage::Format_ARGB32_Premultiplied);
}

void HTMLLabel::paintDocument(bool newPositions) {
  QPainter painter(&picHTML_);
  painter.setRenderHint(QPainter::TextAntialiasing);
  textview::QtSurface surface(&painter, picHTML_.width(), picHTML_.height());
  // laidOut_ records that positions exist, so later paint-only calls can reuse them.
  if (model_.hasDocument() && newPositions) {
    model_.layout(surface);
    laidOut_ = true;
  }
  model_.paint(surface);
}

void HTMLLabel::syncScrollBar() {
  const auto& bar = model_.scrollBar();
  const QSignalBlocker block(vscScroll_);
  vscScroll_->setRange(bar.minimum, bar.maximum);
  vscScroll_->setPageStep(bar.largeChange);
  vscScroll_->setSingleStep(bar.smallChange);
  vscScroll_->setValue(bar.value);
  vscScroll_->setEnabled(bar.enabled);
  vscScroll_->setVisible(bar.visible);
}

void HTMLLabel::scrollTo(int value) {
  // The model returns false when the value changes nothing, and no repaint follows.
  if (!model_.setScrollValue(value)) return;
  paintDocument(false);
  picViewPort_->update();
}

void HTMLLabel::viewportMouseMove(QPoint pos, QPoint globalPos) {
  const textview::HTMLLabel::Hover hover = model_.hover(pos.x(), pos.y());
  picViewPort_->setCursor(hover.overLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (!hover.tooltip.empty()) QToolTip::showText(globalPos, qs(hover.tooltip), picViewPort_);
  else QToolTip::hideText();
}

void HTMLLabel::viewportMouseRelease(QPoint pos) {
  // A click can also scroll the model, so the value is compared before and after.
  const int before = model_.scrollBar().value;
  if (model_.click(pos.x(), pos.y())) tmrHyperlinkClick_.start();
  if (model_.scrollBar().value != before) {
    syncScrollBar();
    paintDocument(false);
    picViewPort_->update();
  }
}

bool HTMLLabel::viewportKey(int key, Qt::KeyboardModifiers modifiers) {
  using Key = textview::HTMLLabel::Key;
  Key k;
  switch (key) {
    case Qt::Key_PageUp: k = Key::PageUp; break;
    case Qt::Key_PageDown: k = Key::PageDown; break;
    case Qt::Key_Up: k = Key::Up; break;
    case Qt::Key_Down: k = Key::Down; break;
    case Qt::Key_Home: k = Key::Home; break;
    case Qt::Key_End: k = Key::End; break;
    default: return false;
  }
  // A key the model did not act on is still reported as handled when scrolling is on, so it stays
  // with the label; without scrolling it goes on to QWidget.
  if (!model_.keyPress(k, modifiers.testFlag(Qt::ControlModifier))) return model_.enableScroll();
  syncScrollBar();
  paintDocument(false);
  picViewPort_->update();
  return true;
}

// The signal is emitted first; then the first own, public, non-signal method of the window whose
// name matches without regard to case, with as many parameters as there are arguments and all of
// them QString, is called directly.
void HTMLLabel::callHostProcedure(const std::string& name, const std::vector<std::string>& arguments) {
  QStringList args;
  for (const std::string& a : arguments) args << qs(a);
  const QString procedure = qs(name);
  emit ProcedureCalled(procedure, args);
  QObject* host = window();
  const QMetaObject* meta = host->metaObject();
  // Starting at methodOffset leaves out methods inherited from QWidget and its bases.
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
    const QMetaMethod method = meta->method(i);
    if (method.access() != QMetaMethod::Public || method.methodType() == QMetaMethod::Signal) continue;
    if (QString::fromLatin1(method.name()).compare(procedure, Qt::CaseInsensitive) != 0) continue;
    if (method.parameterCount() != args.size()) continue;
    bool allText = true;
    for (int p = 0; p < method.parameterCount(); ++p) allText = allText && method.parameterType(p) == QMetaType::QString;
    if (!allText) continue;
    QGenericArgument a[8];
    for (int k = 0; k < args.size() && k < 8; ++k) a[k] = Q_ARG(QString, args[k]);
    // The unused slots stay default-constructed, as invoke expects for a method with fewer
    // parameters; the direct connection runs the method before this call returns.
    method.invoke(host, Qt::DirectConnection, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    return;
  }
  // A host without such a procedure: nothing happens.
}

void HTMLLabel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (isVisible()) Refresh(false);
}

void HTMLLabel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Refresh(false);
}

void HTMLLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), toQColor(model_.backColor()));
  // Only border style 1 draws a frame: appearance 1 gives a sunken edge, with shadow on the top
  // and left and white on the bottom and right, and any other appearance a black rectangle; the
  // rectangle is shrunk by one so the lines fall inside the widget.
  if (model_.borderStyle() != 1) return;
  const QRect r = rect().adjusted(0, 0, -1, -1);
  if (model_.appearance() == 1) {
    p.setPen(toQColor(colours::buttonShadow));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(Qt::white);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
  } else {
    p.setPen(Qt::black);
    p.drawRect(r);
  }
}

}  // namespace quiz::ui
