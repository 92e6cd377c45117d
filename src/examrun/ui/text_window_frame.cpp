/*
 * Builds the text views, close mark and frame that the explanation, help and feedback windows
 * share. TextFields owns two read-only plain fields stacked in the same place and, when HTML is
 * allowed, an HTML label over them. setText fills all of them, and updateViews picks which one is
 * on top by comparing the wrapped line count with the field height. TextWindowFrame creates these
 * with the OK button as the focus target. layoutFields places the views, the separator and OK, and
 * sizeToContents grows the window by asking heightNeededAt at trial widths. CloseMark drives its
 * hover colours, frame visibility and clicked signal from its label's own events.
 */
#include "examrun/ui/text_window_frame.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QStringList>
#include <QTextLayout>

#include "examrun/text_window_rules.h"
#include "examrun/ui/appearance_qt.h"
#include "textview/ui/html_label_widget.h"
#include "common/sound_cues.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/qt_text.h"
#include "common/ui/screen_area.h"

namespace quiz::ui {

namespace {

// Both fields get the object name "Text1" and are told apart by the "index" property. Field 0
// never shows a scroll bar, so its text area is what the line counts are measured against. Field 1
// always reserves one, which is why it is kept hidden until the text overflows.
QPlainTextEdit* makeTextField(QWidget* parent, int index) {
  auto* field = new QPlainTextEdit(parent);
  field->setObjectName("Text1");
  field->setAccessibleName("Message");
  field->verticalScrollBar()->setAccessibleName("Scroll the message");
  field->setProperty("index", index);
  field->setReadOnly(true);
  field->setFocusPolicy(Qt::NoFocus);
  field->setFrameShape(QFrame::NoFrame);
  field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  field->setVerticalScrollBarPolicy(index == 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
  field->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  return field;
}

}  // namespace

// Parented to the window as a QObject, so it goes when the window goes.
TextFields::TextFields(QWidget* window, QPushButton* focusTarget, bool allowHtml)
    : QObject(window), window_(window), focusTarget_(focusTarget), allowHtml_(allowHtml) {
  Text1_0_ = makeTextField(window, 0);
  Text1_1_ = makeTextField(window, 1);
  Text1_1_->hide();
  // The filter sits on the viewports because a QPlainTextEdit receives its mouse presses there,
  // not on the widget itself.
  for (QPlainTextEdit* f : {Text1_0_, Text1_1_}) f->viewport()->installEventFilter(this);
  if (allowHtml_) {
    HTMLLabel1_ = new HTMLLabel(window);
    HTMLLabel1_->setObjectName("HTMLLabel1");
    HTMLLabel1_->hide();
    // The label's href is turned into a std::string and re-emitted; the frame decides what opening
    // it means.
    connect(HTMLLabel1_, &HTMLLabel::HyperlinkClick, this, [this](const QString& href) { emit linkChosen(fromQs(href)); });
  }
}

TextFields::~TextFields() = default;

void TextFields::setText(const std::string& text) {
  QString shown = qs(text);
  // "\r\n" is replaced before a lone '\r': "a\r\nb" becomes "a\nb", whereas the other order would
  // give "a\n\nb" and an extra blank line.
  shown.replace("\r\n", "\n").replace('\r', '\n');
  Text1_0_->setPlainText(shown);
  Text1_1_->setPlainText(shown);
  // Reset before deciding, so a plain text set after an HTML one leaves showingHtml_ false and
  // htmlText_ empty.
  showingHtml_ = false;
  htmlText_.clear();
  // Both conditions are needed: the label exists only when allowHtml was given, and
  // wantsHtmlRendering looks at the original text rather than the normalised copy.
  if (HTMLLabel1_ && wantsHtmlRendering(text)) {
    // The document first: a document without a BODY colour resets the label's background. Then
    // the label takes the plain field's font and background, and scrolls.
    htmlText_ = htmlFromPlainText(text);
    HTMLLabel1_->setEnableAnchors(true);
    HTMLLabel1_->setDocumentHTML(qs(htmlText_));
    const QFont font = Text1_0_->font();
    HTMLLabel1_->setDefaultFontName(font.family());
    HTMLLabel1_->setDefaultFontSize(font.pointSizeF());
    HTMLLabel1_->setBackColor(Text1_0_->palette().color(QPalette::Base));
    HTMLLabel1_->setEnableScroll(true);
    // The label paints its text: a screen reader reads it from here.
    HTMLLabel1_->setAccessibleName("Message");
    // The description carries the normalised plain text, not the HTML.
    HTMLLabel1_->setAccessibleDescription(shown);
    showingHtml_ = true;
  }
  // Runs last, once showingHtml_ and the field contents are final.
  updateViews();
}

void TextFields::setGeometry(const QRect& rect) {
  Text1_0_->setGeometry(rect);
  Text1_1_->setGeometry(rect);
  if (HTMLLabel1_) HTMLLabel1_->setGeometry(rect);
  // The scrolling decision depends on the new height, so it is made again after every move or
  // resize.
  updateViews();
}

// Lays out each newline-separated paragraph with field 0's font at the given width. A paragraph
// that makes no line still counts as one. For example, "ab\n\ncd" gives at least 3. A width of
// zero or less is measured as one pixel.
int TextFields::wrappedLineCount(int textWidth) const {
  const int width = std::max(1, textWidth);
  QTextOption option;
  // Long words are broken anywhere, so a word wider than the field adds lines instead of
  // overflowing.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  int lines = 0;
  const QStringList paragraphs = Text1_0_->toPlainText().split('\n');
  for (const QString& paragraph : paragraphs) {
    QTextLayout layout(paragraph, Text1_0_->font());
    layout.setTextOption(option);
    layout.beginLayout();
    int inParagraph = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      ++inParagraph;
    }
    layout.endLayout();
    lines += std::max(1, inParagraph);
  }
  return lines;
}

int TextFields::textMargin() const {
  // The document margin plus the frame width, the space between the field's edge and its text on
  // each side.
  return static_cast<int>(Text1_0_->document()->documentMargin()) + Text1_0_->frameWidth();
}

QRect TextFields::textArea() const {
  // From the field's own size: its viewport follows only once the field has been laid out.
  const int margin = textMargin();
  // Inset by the margin on all four sides.
  return Text1_0_->rect().adjusted(margin, margin, -margin, -margin);
}

int TextFields::heightNeededAt(int fieldWidth) const {
  const int margin = textMargin();
  const int lineSpacing = QFontMetrics(Text1_0_->font()).lineSpacing();
  // The HTML rendering spaces its lines a little more loosely: one line to spare.
  const int spare = showingHtml_ ? lineSpacing : 0;
  // Example: margin 4, line spacing 16, field width 208 gives a text width of 200; with 5 wrapped
  // lines that is 5*16 + 8 = 88, or 104 when the text is shown as HTML.
  return wrappedLineCount(fieldWidth - 2 * margin) * lineSpacing + 2 * margin + spare;
}

void TextFields::updateViews() {
  // In HTML mode field 0 stays underneath; raising the label keeps it on top, and Refresh repaints
  // it with the current geometry.
  if (showingHtml_) {
    Text1_1_->hide();
    HTMLLabel1_->show();
    HTMLLabel1_->raise();
    HTMLLabel1_->Refresh();
    return;
  }
  if (HTMLLabel1_) HTMLLabel1_->hide();
  // Line count, line spacing and the text area's height go to needsScrollingCopy; the copy is
  // shown and raised only when it reports that the text does not fit.
  const bool scroll =
      needsScrollingCopy(wrappedLineCount(textArea().width()), QFontMetrics(Text1_0_->font()).lineSpacing(), textArea().height());
  Text1_1_->setVisible(scroll);
  if (scroll) Text1_1_->raise();
}

bool TextFields::eventFilter(QObject* watched, QEvent* event) {
  // A click into a text field hands the focus to the window's button.
  if (event->type() == QEvent::MouseButtonPress && focusTarget_ &&
      (watched == Text1_0_->viewport() || watched == Text1_1_->viewport())) {
    focusTarget_->setFocus();
  }
  // The base filter returns false, so the press still reaches the field after the focus has moved.
  return QObject::eventFilter(watched, event);
}

CloseMark::CloseMark(QWidget* window) : QObject(window) {
  // Both widgets are children of the window, not of this object. The frame ignores the mouse, so
  // hover and clicks reach the label inside it.
  Shape1_ = new QFrame(window);
  Shape1_->setObjectName("Shape1");
  Shape1_->setFrameShape(QFrame::Box);
  Shape1_->setAttribute(Qt::WA_TransparentForMouseEvents);
  lblClose_ = new QLabel("x", window);
  lblClose_->setObjectName("lblClose");
  lblClose_->setToolTip(" Close ");
  lblClose_->setAlignment(Qt::AlignCenter);
  lblClose_->setCursor(Qt::PointingHandCursor);
  QFont f = lblClose_->font();
  f.setBold(true);
  lblClose_->setFont(f);
  // From here the label's Show and Hide events show and hide the frame, so code that shows only
  // the label gets both.
  lblClose_->installEventFilter(this);
  lblClose_->hide();
  Shape1_->hide();
  // Sets the initial white style.
  setHovered(false);
}

void CloseMark::place(const QRect& titleBar) {
  // Example: a title bar 24 high at top 0 with right edge 439 gives side 16, x = 439 - 16 - 4 =
  // 419 and y = (24 - 16) / 2 = 4. The side never drops below 12.
  const int side = std::max(12, titleBar.height() - 8);
  const QRect r(titleBar.right() - side - 4, titleBar.top() + (titleBar.height() - side) / 2, side, side);
  Shape1_->setGeometry(r);
  // The label sits 1 pixel inside the frame's border.
  lblClose_->setGeometry(r.adjusted(1, 1, -1, -1));
  Shape1_->raise();
  // Raised after the frame, so the label stays above it and both stay above the title bar.
  lblClose_->raise();
}

void CloseMark::setHovered(bool on) {
  hovered_ = on;
  const QString colour = on ? "rgb(255,255,0)" : "rgb(255,255,255)";
  // Each sheet is keyed by object name, so it styles only that widget.
  lblClose_->setStyleSheet("QLabel#lblClose { color: " + colour + "; background: transparent; }");
  Shape1_->setStyleSheet("QFrame#Shape1 { border: 1px solid " + colour + "; background: transparent; }");
}

bool CloseMark::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblClose_) {
    switch (event->type()) {
      case QEvent::Enter: setHovered(true); break;
      case QEvent::Leave: setHovered(false); break;
      case QEvent::Show: Shape1_->show(); break;
      case QEvent::Hide: Shape1_->hide(); break;
      // The release is consumed after emitting, so the label does no further handling of it.
      case QEvent::MouseButtonRelease: emit clicked(); return true;
      default: break;
    }
  }
  return QObject::eventFilter(watched, event);
}

// Does nothing unless threeD is set. The edge strips are found by the name "lbl3D", and background
// panels by the "frameRole" property "bg". An invalid colour leaves the backgrounds as they are.
void applyMainWindowStyle(QWidget* window, bool threeD, const QColor& mainBackColor) {
  if (!threeD) return;
  for (QLabel* edge : window->findChildren<QLabel*>("lbl3D")) edge->show();
  if (!mainBackColor.isValid()) return;
  // On the label itself, so that whichever of this and the appearance keys comes later wins.
  for (QLabel* back : window->findChildren<QLabel*>())
    if (back->property("frameRole").toString() == "bg") setOwnStyle(back, "background", cssColour(mainBackColor));
}

}  // namespace quiz::ui

namespace quiz::ui {

namespace {
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;
}  // namespace

TextWindowFrame::TextWindowFrame(const FrameOptions& options, bool allowHtml, bool withCloseMark, QWidget* parent)
    : DialogFrame(options, parent) {
  QFont font("Tahoma");
  font.setPointSizeF(8.25);
  setWindowFontOnly(font);
  // DialogFrame's own message field is replaced by the TextFields views.
  messageField()->hide();

  cmdOK_ = makeFrameButton("&OK", "cmdOK", this);
  setMainButton(cmdOK_);
  connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

  // Created after cmdOK_ because the fields hand the focus to it.
  fields_ = new TextFields(this, cmdOK_, allowHtml);
  QFont textFont = font;
  textFont.setPointSizeF(10);
  // Font and palette are set on both fields before any setText, because the HTML label copies its
  // font and background from field 0 at that time.
  for (int i = 0; i < 2; ++i) {
    QPlainTextEdit* f = fields_->field(i);
    f->setFont(textFont);
    QPalette p = f->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 255));
    p.setColor(QPalette::Text, QColor(26, 26, 26));
    f->setPalette(p);
  }
  connect(fields_, &TextFields::linkChosen, this, [](const std::string& href) {
    // Opens the link with the platform from the dialog settings; when none is set, the link does
    // nothing.
    if (Platform* platform = dialogSettings().platform) platform->openDocument(href);
  });

  Line2_ = new QFrame(this);
  Line2_->setObjectName("Line2");
  Line2_->setFrameShape(QFrame::HLine);
  Line2_->setStyleSheet("QFrame#Line2 { color: rgb(200,205,214); }");

  if (withCloseMark) {
    close_ = new CloseMark(this);
    // The close mark exists only when it was asked for; close_ stays null otherwise, and
    // layoutFields checks for that.
    connect(close_, &CloseMark::clicked, this, &TextWindowFrame::closeWithCue);
  }
  setDefaultSize(440, 260);
}

void TextWindowFrame::closeWithCue() {
  // Without a platform no cue plays, but the window still closes as rejected.
  if (Platform* platform = dialogSettings().platform) playSoundCue(*platform, soundFolder_, SoundCue::Close);
  reject();
}

QRect TextWindowFrame::textRect() const {
  const QRect bg = contentRect();
  // 8 pixels inside the content rectangle, 16 narrower and 78 shorter, never below 16 by 16. For
  // example, content of 424 by 230 at (8,22) gives text at (16,30), 408 by 152.
  return QRect(bg.left() + 8, bg.top() + 8, std::max(16, bg.width() - 16), std::max(16, bg.height() - 78));
}

void TextWindowFrame::sizeToContents() {
  const QRect text = textRect();
  const PixelSize own{width(), height()};
  // Everything outside the text area, taken as fixed while the text area grows.
  const PixelSize chrome{width() - text.width(), height() - text.height()};
  // Within the screen, a margin left around the window.
  const QRect screen = availableArea(this);
  // 90% of the available area, e.g. 1728 by 972 on a 1920 by 1080 screen.
  const PixelSize largest{screen.width() * 9 / 10, screen.height() * 9 / 10};
  const PixelSize size = textWindowSize(own, chrome, largest, [this](int fieldWidth) { return fields_->heightNeededAt(fieldWidth); });
  resize(size.width, size.height);
}

void TextWindowFrame::layoutFields() {
  const QRect bg = contentRect();
  const QRect text = textRect();
  fields_->setGeometry(text);
  // The separator is 6 pixels below the text's last row and 2 pixels high.
  const int lineTop = text.bottom() + 1 + 6;
  Line2_->setGeometry(text.left(), lineTop, text.width(), 2);
  const int lineBottom = lineTop + 2;
  // OK's right edge ends up at bg.right() - 6: x + 88 - 1 = bg.right() - 6. Its top is 8 pixels
  // below the line.
  cmdOK_->setGeometry(bg.right() - 6 - kButtonWidth + 1, lineBottom + 8, kButtonWidth, kButtonHeight);
  // Placed from the title bar's current geometry on every layout, so the mark follows resizes.
  if (close_) close_->place(titleBar()->geometry());
  layoutBelowLine(lineBottom, bg);
}

}  // namespace quiz::ui
