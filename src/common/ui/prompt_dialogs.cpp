/*
 * Builds the six prompt windows on DialogFrame. Each constructor makes the window's widgets, picks
 * its main button and sets a default size. layoutFields places the widgets inside contentRect with
 * a shared padding. The prompts that take an answer reset it in startShowing and store it only
 * when their OK, Yes or No button is clicked, just before accept. The two message prompts size
 * themselves to their text through fittedSize. The ordering window leaves the numbering to entry_
 * and mirrors its state on a fixed set of buttons.
 */
#include "common/ui/prompt_dialogs.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/ui/dialog_settings.h"
#include "common/ui/qt_text.h"
#include "common/units.h"

namespace quiz::ui {

namespace {

// kPad is the gap between contentRect and the fields, and between rows; kButtonHeight is also the
// height of the entry row beside the OK button.
constexpr int kPad = 12;          // inside the background panel
constexpr int kButtonHeight = 30;

// Every other FrameOptions member keeps its default; of the six windows, only the ordering window
// changes one.
FrameOptions promptFrame(const char* objectName, const char* windowKey) {
  FrameOptions o;
  o.objectName = objectName;
  o.windowKey = windowKey;
  return o;
}

// The height a message needs in a field of the given width.
int messageHeight(const QPlainTextEdit* field, const QString& text, int width) {
  const QFontMetrics metrics(field->font());
  // The 10000-pixel height only leaves room for wrapping; the result is the wrapped text's height,
  // 12 narrower than the field, plus 14.
  const QRect r = metrics.boundingRect(QRect(0, 0, width - 12, 10000), Qt::TextWordWrap, text);
  return r.height() + 14;
}

// Width and height that fit a message between the frame and a row of buttons below it.
QSize fittedSize(const DialogFrame* dialog, const QPlainTextEdit* field, const QString& text, int minHeight) {
  // Example: a 300-character text gets width 520. With a frame whose contentRect is 30 shorter
  // than the window, chrome is 30 + 24 + 30 + 12 = 96, so a text that wraps to 100 pixels gives
  // 100 + 14 + 96 = 210.
  const int width = text.size() > 240 ? 520 : 420;
  const int chrome = dialog->height() - dialog->contentRect().height() + 2 * kPad + kButtonHeight + kPad;
  // The height stays between minHeight and 520 however long or short the text.
  const int height = std::clamp(messageHeight(field, text, width - 2 * kPad - 12) + chrome, minHeight, 520);
  return {width, height};
}

}  // namespace

// ---- frmaMsgBox -------------------------------------------------------------------------------

frmaMsgBox::frmaMsgBox(QWidget* parent) : DialogFrame(promptFrame("frmaMsgBox", "MsgBox"), parent) {
  cmdOK_ = makeFrameButton("&OK", "cmdOK", this);
  setMainButton(cmdOK_);
  // OK is both the main button and Escape's button, so the message ends through accept either way.
  setEscapeButton(cmdOK_);
  connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
  setDefaultSize(420, 170);
}

void frmaMsgBox::fitMessage() { resize(fittedSize(this, messageField(), message(), 160)); }

void frmaMsgBox::layoutFields() {
  const QRect c = contentRect();
  // The +1 turns QRect's inclusive bottom into the row's top. Example: contentRect rows 0 to 169
  // give buttonTop 169 - 12 - 30 + 1 = 128, so the button covers 128 to 157 and leaves 12 pixels
  // below.
  const int buttonTop = c.bottom() - kPad - kButtonHeight + 1;
  messageField()->setGeometry(c.left() + kPad, c.top() + kPad, c.width() - 2 * kPad, buttonTop - c.top() - 2 * kPad);
  cmdOK_->setGeometry(c.left() + (c.width() - 96) / 2, buttonTop, 96, kButtonHeight);
}

// ---- frmQuestion ------------------------------------------------------------------------------

frmQuestion::frmQuestion(QWidget* parent) : DialogFrame(promptFrame("frmQuestion", "Prompt"), parent) {
  cmdYES_ = makeFrameButton("&Yes", "cmdYES", this);
  cmdNO_ = makeFrameButton("&No", "cmdNO", this);
  // No is the default and Escape's answer: an Enter pressed by habit must not end a sitting or
  // delete a history.
  setMainButton(cmdNO_);
  setEscapeButton(cmdNO_);
  // Each button stores its word before accept, so answer_ holds it once the window's loop ends.
  connect(cmdYES_, &QPushButton::clicked, this, [this] {
    answer_ = "YES";
    accept();
  });
  connect(cmdNO_, &QPushButton::clicked, this, [this] {
    answer_ = "NO";
    accept();
  });
  setDefaultSize(420, 170);
}

void frmQuestion::startShowing() {
  DialogFrame::startShowing();
  // Set after the base call, so every showing starts at NO, and a showing that ends without a
  // click on Yes answers NO.
  answer_ = "NO";
}

void frmQuestion::fitMessage() { resize(fittedSize(this, messageField(), message(), 160)); }

void frmQuestion::layoutFields() {
  const QRect c = contentRect();
  const int buttonTop = c.bottom() - kPad - kButtonHeight + 1;
  messageField()->setGeometry(c.left() + kPad, c.top() + kPad, c.width() - 2 * kPad, buttonTop - c.top() - 2 * kPad);
  // Two 96-wide buttons with a 10-pixel gap are centred together; No sits 106 (96 + 10) to the
  // right of Yes.
  const int left = c.left() + (c.width() - 2 * 96 - 10) / 2;
  cmdYES_->setGeometry(left, buttonTop, 96, kButtonHeight);
  cmdNO_->setGeometry(left + 106, buttonTop, 96, kButtonHeight);
}

// ---- frmInput ---------------------------------------------------------------------------------

frmInput::frmInput(QWidget* parent) : DialogFrame(promptFrame("frmInput", "Input"), parent) {
  Text1_ = new QLineEdit(this);
  Text1_->setObjectName("Text1");
  Text1_->setAccessibleName("Entry");
  cmdOK_ = makeFrameButton("&OK", "cmdOK", this);
  setMainButton(cmdOK_);
  setFirstFocus(Text1_);
  connect(cmdOK_, &QPushButton::clicked, this, [this] {
    // The text is read only on OK; otherwise result_ keeps the empty value that startShowing gave
    // it.
    result_ = Text1_->text();
    accept();
  });
  setDefaultSize(420, 190);
}

void frmInput::startShowing() {
  DialogFrame::startShowing();
  result_.clear();
}

// The entry is emptied when a showing ends, so the next showing starts blank while result_ keeps
// the answer.
void frmInput::endShowing() { Text1_->clear(); }

void frmInput::layoutFields() {
  // The message above; the entry and OK side by side at the bottom.
  const QRect c = contentRect();
  const int rowTop = c.bottom() - kPad - kButtonHeight + 1;
  messageField()->setGeometry(c.left() + kPad, c.top() + kPad, c.width() - 2 * kPad, rowTop - c.top() - 2 * kPad);
  const int buttonWidth = 84;
  // The entry takes the width left after the 84-wide button and a 6-pixel gap.
  Text1_->setGeometry(c.left() + kPad, rowTop, c.width() - 2 * kPad - 6 - buttonWidth, kButtonHeight);
  cmdOK_->setGeometry(c.right() - kPad - buttonWidth + 1, rowTop, buttonWidth, kButtonHeight);
}

// ---- frmInputDoc ------------------------------------------------------------------------------

frmInputDoc::frmInputDoc(QWidget* parent) : DialogFrame(promptFrame("frmInputDoc", "InputDoc"), parent) {
  // The document prompt shows no message; its text field takes the whole area above the button.
  messageField()->hide();
  Text1_ = new QPlainTextEdit(this);
  Text1_->setObjectName("Text1");
  Text1_->setAccessibleName("Entry");
  Text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1_->setTabChangesFocus(true);
  cmdOK_ = makeFrameButton("&OK", "cmdOK", this);
  cmdOK_->setDefault(false);
  setMainButton(cmdOK_);
  // Enter makes a new line in the document; only a click (or Alt+O) confirms.
  cmdOK_->setDefault(false);
  cmdOK_->setAutoDefault(false);
  setFirstFocus(Text1_);
  connect(cmdOK_, &QPushButton::clicked, this, [this] {
    result_ = Text1_->toPlainText();
    // Line breaks are stored as CRLF: "a\nb" becomes "a\r\nb".
    result_.replace("\n", "\r\n");
    accept();
  });
  setDefaultSize(480, 320);
}

void frmInputDoc::startShowing() {
  DialogFrame::startShowing();
  result_.clear();
}

void frmInputDoc::endShowing() { Text1_->clear(); }

void frmInputDoc::layoutFields() {
  const QRect c = contentRect();
  const int buttonTop = c.bottom() - kPad - kButtonHeight + 1;
  Text1_->setGeometry(c.left() + kPad, c.top() + kPad, c.width() - 2 * kPad, buttonTop - c.top() - 2 * kPad);
  cmdOK_->setGeometry(c.right() - kPad - 96 + 1, buttonTop, 96, kButtonHeight);
}

// ---- frmInputList -----------------------------------------------------------------------------

frmInputList::frmInputList(QWidget* parent) : DialogFrame(promptFrame("frmInputList", "InputList"), parent) {
  Combo1_ = new QComboBox(this);
  Combo1_->setObjectName("Combo1");
  Combo1_->setAccessibleName("Choice");
  Combo1_->setEditable(false);
  // The filter in eventFilter sees the combo box's key presses before the combo box does.
  Combo1_->installEventFilter(this);
  setFirstFocus(Combo1_);
  cmdOK_ = makeFrameButton("&OK", "cmdOK", this);
  setMainButton(cmdOK_);
  connect(cmdOK_, &QPushButton::clicked, this, [this] {
    // With nothing picked (index -1, as setItems leaves it), the answer is an empty string.
    result_ = Combo1_->currentIndex() >= 0 ? Combo1_->currentText() : QString();
    accept();
  });
  setDefaultSize(420, 200);
}

void frmInputList::startShowing() {
  DialogFrame::startShowing();
  result_.clear();
}

void frmInputList::setItems(const QStringList& items) {
  Combo1_->clear();
  Combo1_->addItems(items);
  // No item is preselected, so OK pressed without a choice answers "".
  Combo1_->setCurrentIndex(-1);
}

void frmInputList::layoutFields() {
  const QRect c = contentRect();
  const int rowTop = c.bottom() - kPad - kButtonHeight + 1;
  messageField()->setGeometry(c.left() + kPad, c.top() + kPad, c.width() - 2 * kPad, rowTop - c.top() - 2 * kPad);
  const int buttonWidth = 84;
  Combo1_->setGeometry(c.left() + kPad, rowTop, c.width() - 2 * kPad - 6 - buttonWidth, kButtonHeight);
  cmdOK_->setGeometry(c.right() - kPad - buttonWidth + 1, rowTop, buttonWidth, kButtonHeight);
}

bool frmInputList::eventFilter(QObject* watched, QEvent* event) {
  // Pick only: typed characters choose nothing.
  if (watched == Combo1_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Returning true swallows every printable key except Space, so typed letters never jump to an
    // item, while arrows and other non-text keys still reach the combo box.
    if (!key->text().isEmpty() && key->text().at(0).isPrint() && key->key() != Qt::Key_Space) return true;
  }
  return DialogFrame::eventFilter(watched, event);
}

// ---- frmInputOrder ----------------------------------------------------------------------------

namespace {
// The ordering dialog sizes itself by its buttons and always opens at the centre of the screen.
FrameOptions orderFrame() {
  FrameOptions o = promptFrame("frmInputOrder", "InputOrder");
  // The only option that differs from the other prompts: placementSlot set to 0.
  o.placementSlot = 0;
  return o;
}

// The default dialog title, else the ordering dialog's own.
QString orderTitle() {
  // The hook is optional; without it, or when it returns "", the built-in kOrderDialogTitle is
  // used.
  const DialogSettings& settings = dialogSettings();
  const std::string byDefault = settings.defaultTitle ? settings.defaultTitle() : std::string();
  return byDefault.empty() ? QString(kOrderDialogTitle) : qs(byDefault);
}
}  // namespace

frmInputOrder::frmInputOrder(QWidget* parent) : DialogFrame(orderFrame(), parent) {
  // The title is set here and again at each showing, so a default title that becomes available
  // later is picked up.
  setTitle(orderTitle());
  // All kOrderButtons buttons and number labels are made up front and hidden; setItems shows as
  // many as there are items, and each click passes its fixed index i to pressed.
  for (int i = 0; i < static_cast<int>(kOrderButtons); ++i) {
    auto* button = new QPushButton(this);
    button->setObjectName("chk");
    button->setProperty("index", i);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        "QPushButton { text-align: left; padding-left: 10px; }"
        "QPushButton:checked, QPushButton:disabled { color: rgb(90,90,90); background: rgb(222,228,236); }");
    button->hide();
    connect(button, &QPushButton::clicked, this, [this, i] { pressed(i); });
    chk_[static_cast<size_t>(i)] = button;
    auto* number = new QLabel(this);
    number->setObjectName("lblOrder");
    number->setProperty("index", i);
    number->setAlignment(Qt::AlignCenter);
    number->setStyleSheet("color: rgb(28,44,68); font-weight: bold;");
    number->hide();
    lblOrder_[static_cast<size_t>(i)] = number;
  }
  lblCounter_ = new QLabel("0", this);
  lblCounter_->setObjectName("lblCounter");
  lblCounter_->hide();
  lblOrderString_ = new QLabel(this);
  lblOrderString_->setObjectName("lblOrderString");
  lblOrderString_->hide();
  cmdReset_ = makeFrameButton("&Reset", "cmdReset", this);
  cmdOK_ = makeFrameButton("&OK", "cmdOK", this);
  setMainButton(cmdOK_);
  connect(cmdReset_, &QPushButton::clicked, this, &frmInputOrder::reset);
  connect(cmdOK_, &QPushButton::clicked, this, [this] {
    // The answer is entry_'s order text at the moment OK is clicked.
    result_ = qs(entry_.orderText());
    accept();
  });
  // The window starts at the height for zero extra rows; setItems resizes it to fit the items.
  setDefaultSize(380, units::twipsToPixels(orderDialogHeightTwips(0)));
}

void frmInputOrder::startShowing() {
  DialogFrame::startShowing();
  result_.clear();
  // reset clears any order left from the previous showing before the window appears.
  reset();
  setTitle(orderTitle());
}

void frmInputOrder::setItems(const QStringList& items) {
  visible_ = 0;
  for (int i = 0; i < static_cast<int>(kOrderButtons); ++i) {
    // Items past kOrderButtons are dropped. Example: with 3 items, buttons 0 to 2 show and
    // visible_ becomes 3.
    const bool shown = i < items.size();
    chk_[static_cast<size_t>(i)]->setText(shown ? items[i] : QString());
    chk_[static_cast<size_t>(i)]->setVisible(shown);
    lblOrder_[static_cast<size_t>(i)]->setVisible(shown);
    if (shown) ++visible_;
  }
  // One extra row of height for each item after the first; max(0, …) keeps an empty list at the
  // zero-row height.
  resize(width(), units::twipsToPixels(orderDialogHeightTwips(std::max(0, visible_ - 1))));
}

void frmInputOrder::pressed(int i) {
  // orderFlag_ is true only while reset runs, so presses during a reset are ignored.
  if (orderFlag_) return;
  // A press that entry_ rejects leaves the screen unchanged.
  if (!entry_.press(static_cast<size_t>(i))) return;
  showState();
}

void frmInputOrder::reset() {
  orderFlag_ = true;
  entry_.reset();
  showState();
  orderFlag_ = false;
}

void frmInputOrder::showState() {
  for (size_t i = 0; i < kOrderButtons; ++i) {
    const int n = entry_.numberOf(i);
    // A numbered button shows its number and is checked and disabled, so it cannot be pressed
    // twice; an unnumbered one is blank, unchecked and enabled.
    lblOrder_[i]->setText(n ? QString::number(n) : QString());
    chk_[i]->setChecked(n != 0);
    chk_[i]->setEnabled(n == 0);
  }
  lblCounter_->setText(QString::number(entry_.counter()));
  lblOrderString_->setText(qs(entry_.orderText()));
}

void frmInputOrder::layoutFields() {
  const QRect c = contentRect();
  // A fixed 30-pixel message strip, then rows 26 apart (23 high plus a 3-pixel gap): row i sits at
  // top + 26 * i, so the third row is at top + 52.
  const int messageHeight = 30;
  messageField()->setGeometry(c.left() + kPad, c.top() + 4, c.width() - 2 * kPad, messageHeight);
  int top = c.top() + 4 + messageHeight + 2;
  for (size_t i = 0; i < kOrderButtons; ++i) {
    lblOrder_[i]->setGeometry(c.left() + kPad, top + 26 * static_cast<int>(i), 26, 23);
    chk_[i]->setGeometry(c.left() + kPad + 30, top + 26 * static_cast<int>(i), c.width() - 2 * kPad - 30, 23);
  }
  // The bottom row sits 8 pixels above contentRect's bottom rather than kPad; Reset is placed 84 +
  // 6 = 90 pixels left of OK.
  const int buttonTop = c.bottom() - 8 - kButtonHeight + 1;
  cmdOK_->setGeometry(c.right() - kPad - 84 + 1, buttonTop, 84, kButtonHeight);
  cmdReset_->setGeometry(c.right() - kPad - 2 * 84 - 6 + 1, buttonTop, 84, kButtonHeight);
}

}  // namespace quiz::ui
