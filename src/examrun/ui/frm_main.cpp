/*
 * Runs the main test window: a frameless window that owns the TestSession and shows its state.
 * buildControls creates every control once. connectControls routes user actions through act(),
 * which calls the session and then showView() to copy the session's view onto the controls.
 * drawQuestion measures and paints the current question onto a recorded picture, then places the
 * answer controls from the resulting layout. layoutOnResize positions the rest in twips after the
 * script's bg_resize block. Script helpers fill and align drop-downs, text boxes and options, and
 * the show methods open the other windows using the context from windowContext.
 */
#include "examrun/ui/frm_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPicture>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTime>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

#include "common/paths.h"
#include "common/vbtext.h"
#include "examrun/explanation_text.h"
#include "session/question_rules.h"
#include "common/window_geometry.h"
#include "examrun/ui/inline_page.h"
#include "examrun/ui/kept_windows.h"
#include "common/ui/showing_window.h"
#include "examrun/ui/session_windows.h"
#include "examrun/ui/question_area.h"
#include "examrun/ui/text_size_bar.h"
#include "textview/ui/html_label_widget.h"
#include "results/report_hooks.h"
#include "results/ui/frm_score.h"
#include "results/ui/print_jobs.h"
#include "textview/ui/qt_surface.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/qt_text.h"
#include "common/ui/screen_area.h"
#include "common/ui/window_stack.h"
#include "common/ui/window_blocks.h"
#include "common/units.h"
#include "common/ui/qt_colour.h"
#include "common/ui/widget_colours.h"

namespace quiz::ui {

namespace {

// All layout here is in twips and becomes pixels only through place(), so these sizes are twip
// values.
constexpr int kDefaultWidth = 13500;   // twips: 900 pixels
constexpr int kDefaultHeight = 9750;   // 650 pixels
constexpr int kTitleLeft = 135;
constexpr int kTitleTop = 90;
constexpr int kTitleHeight = 540;
constexpr int kScorePanelWidth = 2700;
constexpr int kTimePanelWidth = 2300;
constexpr int kPanelHeight = 420;
constexpr int kScrollLeft = 120;
constexpr int kScrollTop = 420;
constexpr int kButtonHeight = 360;

using units::pixelsToTwips;
using units::twipsToPixels;

// The main window's access keys. The letters A to I are left to the answers, so no key here
// reads as an answer's letter.
struct AccessKey {
  const char* control;
  char letter;
};
// Each key is found by the control's object name with findChild. A control whose name changes
// loses its key without any error, because addAccessKeys skips missing names and accessKeyControl
// returns null.
constexpr AccessKey kAccessKeys[] = {
    {"cmdNext", 'N'},        {"cmdBack", 'K'},           {"chkMarkQuestion", 'M'}, {"cmdReview", 'R'},
    {"cmdExit", 'Q'},        {"cmdExplanation", 'X'},    {"cmdHelp", 'L'},         {"cmdPrint", 'P'},
    {"cmdShowAnswers", 'W'}, {"cmdShowExhibit", 'T'},    {"scrTextSize", 'Z'},
};

// place() takes twips and sets pixel geometry. The leftOf, widthOf and heightOf helpers read
// positions back in twips, so each layout step can build on the previous one.
void place(QWidget* w, int left, int top, int width, int height) { w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)); }
int leftOf(const QWidget* w) { return pixelsToTwips(w->x()); }
int widthOf(const QWidget* w) { return pixelsToTwips(w->width()); }
int heightOf(const QWidget* w) { return pixelsToTwips(w->height()); }


QPushButton* makeButton(const QString& caption, const char* name, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setFocusPolicy(Qt::StrongFocus);
  return b;
}

QLabel* makeLabel(const QString& text, const char* name, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

// Groups of controls share one object name and are told apart by their "index" property.
template <typename T>
T* indexed(T* w, const char* name, int index) {
  w->setObjectName(name);
  w->setProperty("index", index);
  return w;
}

}  // namespace

frmMain::frmMain(TestData& data, Prompts& prompts, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), data_(data), prompts_(prompts), platform_(platform) {
  setObjectName("frmMain");
  // The session exists before the controls are built and connected, so the lambdas and layout code
  // that dereference session_ never find it null.
  session_ = std::make_unique<TestSession>(data_, prompts_, platform_, *this);
  buildControls();
  connectControls();
  resize(twipsToPixels(kDefaultWidth), twipsToPixels(kDefaultHeight));
}

frmMain::~frmMain() = default;

void frmMain::buildControls() {
  // White until the appearance keys say otherwise; the controls keep the toolkit's colours.
  fillContainer(*this, Qt::white);

  // The four grey edges are raised at the end of every layout so they stay above the panels.
  for (size_t i = 0; i < border_.size(); ++i) {
    border_[i] = indexed(new QLabel(this), "lbl3D", static_cast<int>(i));
    paintBackground(*border_[i], QColor(128, 128, 128));
  }

  lblTitleBar_ = makeLabel("", "lblTitleBar", this);
  lblTestName_ = makeLabel("", "lblTestName", this);
  QFont titleFont = lblTestName_->font();
  titleFont.setBold(true);
  titleFont.setPointSize(12);
  lblTestName_->setFont(titleFont);

  picTimeBack_ = new QFrame(this);
  picTimeBack_->setObjectName("picTimeBack");
  lblElapsed_ = makeLabel("Elapsed Time", "lblElapsed", picTimeBack_);
  lblElapsedData_ = makeLabel("00:00:00", "lblElapsedData", picTimeBack_);
  QFont bold = lblElapsedData_->font();
  bold.setBold(true);
  lblElapsedData_->setFont(bold);

  picScoreBack_ = new QFrame(this);
  picScoreBack_->setObjectName("picScoreBack");
  lblScore_ = makeLabel("Score", "lblScore", picScoreBack_);
  lblScore_->setFont(bold);
  ScoreBar_ = new QFrame(picScoreBack_);
  ScoreBar_->setObjectName("ScoreBar");
  ScoreBarData_ = makeLabel("", "ScoreBarData", ScoreBar_);

  picMainBack_ = new QFrame(this);
  picMainBack_->setObjectName("picMainBack");
  picQScroll_ = new QFrame(picMainBack_);
  picQScroll_->setObjectName("picQScroll");
  // The question surface sits inside picQScroll_. Scrolling moves it up within that frame instead
  // of scrolling its contents.
  picQuestionArea_ = new QuestionArea(picQScroll_);
  Scroll1_ = new QScrollBar(Qt::Vertical, picMainBack_);
  Scroll1_->setObjectName("Scroll1");
  Scroll1_->hide();

  lblQCounter_ = makeLabel("", "lblQCounter", picMainBack_);
  lblQCounter_->setFont(bold);
  // Marked for the screen reader's toggle before its caption gives it an accessible face.
  chkMarkQuestion_ = new QCheckBox(picMainBack_);
  toggleByClick(chkMarkQuestion_);
  chkMarkQuestion_->setText("Mark Question");
  chkMarkQuestion_->setObjectName("chkMarkQuestion");
  cmdReview_ = makeButton("Review", "cmdReview", picMainBack_);
  lblObjective_ = makeLabel("", "lblObjective", picMainBack_);
  lblObjective_->hide();
  scrTextSize_ = new TextSizeBar(picMainBack_);
  scrTextSize_->setObjectName("scrTextSize");
  // The text size runs from 6 to 16 and starts at 10. applyAppearance puts it back to 10.
  scrTextSize_->setRange(6, 16);
  scrTextSize_->setValue(10);
  scrTextSize_->setToolTip("Text size");
  lblTextSize_ = makeLabel(" Text Size", "lblTextSize", picMainBack_);
  cmdHelp_ = makeButton("Help", "cmdHelp", picMainBack_);
  cmdHelp_->hide();
  cmdPrint_ = makeButton("Print", "cmdPrint", picMainBack_);
  cmdPrint_->hide();

  lblQuestionPrompt_ = makeLabel("", "lblQuestionPrompt", picMainBack_);
  QFont promptFont = lblQuestionPrompt_->font();
  promptFont.setBold(true);
  lblQuestionPrompt_->setFont(promptFont);
  cmdExplanation_ = makeButton("Explanation", "cmdExplanation", picMainBack_);
  cmdShowAnswers_ = makeButton("Show Answers", "cmdShowAnswers", picMainBack_);
  cmdBack_ = makeButton("< Back", "cmdBack", picMainBack_);
  cmdBack_->setEnabled(false);
  cmdNext_ = makeButton("Next >", "cmdNext", picMainBack_);
  cmdNext_->setDefault(true);
  cmdExit_ = makeButton("End", "cmdExit", picMainBack_);

  lblSizeHandle_ = makeLabel(QString::fromUtf8("\u25e2"), "lblSizeHandle", this);
  lblSizeHandle_->setCursor(Qt::SizeFDiagCursor);
  lblSizeHandle_->hide();

  Timer1_ = new QTimer(this);
  Timer1_->setObjectName("Timer1");
  Timer1_->setInterval(1000);
  EventTimer_ = new QTimer(this);
  EventTimer_->setObjectName("EventTimer");
  // The five script buttons start hidden, and a click on ButtonN runs the onbuttonNclick block.
  for (int i = 0; i < 5; ++i) {
    Button_[static_cast<size_t>(i)] = makeButton(QString("Button%1").arg(i + 1), qPrintable(QString("Button%1").arg(i + 1)), picMainBack_);
    Button_[static_cast<size_t>(i)]->hide();
  }
  txtGetFocus_ = new QLineEdit(this);
  txtGetFocus_->setObjectName("txtGetFocus");
  // Placed off the window so it is never seen but can still hold the focus and name the question
  // for screen readers.
  txtGetFocus_->setGeometry(-200, -200, 10, 10);
  // It takes the focus when told to, but Tab and Shift+Tab never land in it.
  txtGetFocus_->setFocusPolicy(Qt::ClickFocus);

  // Hidden holders the script reads.
  Label1_ = makeLabel("", "Label1", picMainBack_);
  Label2_ = makeLabel("", "Label2", picMainBack_);
  txtQChecksum_ = makeLabel("", "txtQChecksum", picMainBack_);
  for (QLabel* l : {Label1_, Label2_, txtQChecksum_}) l->hide();

  // Answer controls live on the question surface.
  for (int i = 0; i < 8; ++i) {
    auto* box = indexed(new AnswerBox(picQuestionArea_), "chkAnswer", i + 1);
    box->setToolTip(QString("(%1)").arg(QChar('A' + i)));
    box->hide();
    chkAnswer_[static_cast<size_t>(i)] = box;
  }
  txtAnswer_ = new QPlainTextEdit(picQuestionArea_);
  txtAnswer_->setObjectName("txtAnswer");
  txtAnswer_->setTabChangesFocus(true);  // Tab moves on; an answer holds no tab characters
  txtAnswer_->hide();
  for (int i = 0; i < 5; ++i) {
    textbox_[static_cast<size_t>(i)] = indexed(new QLineEdit(picQuestionArea_), "textbox", i);
    auto* dd = indexed(new QComboBox(picQuestionArea_), "dropdown", i);
    dd->setEditable(false);
    dropdown_[static_cast<size_t>(i)] = dd;
    listbox_[static_cast<size_t>(i)] = indexed(new QListWidget(picQuestionArea_), "listbox", i);
    textbox_[static_cast<size_t>(i)]->hide();
    dd->hide();
    listbox_[static_cast<size_t>(i)]->hide();
  }
  txtMultiLine_ = new QPlainTextEdit(picQuestionArea_);
  txtMultiLine_->setObjectName("txtMultiLine");
  txtMultiLine_->hide();
  auto* wb1 = new HTMLLabel(picQuestionArea_);
  wb1->setObjectName("wb1");
  wb1->hide();
  wb1_ = wb1;
  inlinePage_ = std::make_unique<InlinePage>(*wb1);
  // Each inline page that finishes loading is recorded by its title through the runner.
  inlinePage_->setLoaded([this](const std::string& title) { runner_->record("inline", {title}); });
  cmbList_ = new QComboBox(picQuestionArea_);
  cmbList_->setObjectName("cmbList");
  cmbList_->hide();
  picOptions_ = new QFrame(picQuestionArea_);
  picOptions_->setObjectName("picOptions");
  picOptions_->hide();
  // Nine option buttons carry tooltips (A) to (I), in an 18-point font.
  for (int i = 0; i < 9; ++i) {
    auto* o = indexed(new QRadioButton(picOptions_), "opt", i);
    toggleByClick(o);
    QFont f = o->font();
    f.setPointSize(18);
    o->setFont(f);
    o->setToolTip(QString("(%1)").arg(QChar('A' + i)));
    o->hide();
    opt_[static_cast<size_t>(i)] = o;
  }
  cmdShowExhibit_ = makeButton("Show Exhibit", "cmdShowExhibit", picQuestionArea_);
  cmdShowExhibit_->hide();
  // nameControls runs before addAccessKeys, so the key text is appended to the descriptions it
  // set, for example "Up makes the text larger, down smaller, Alt+Z", instead of replacing them.
  setTabOrder();
  nameControls();
  addAccessKeys();

  // Pressing the title strip or the panels on it moves the window.
  for (QWidget* w : std::initializer_list<QWidget*>{lblTitleBar_, lblTestName_, picScoreBack_, ScoreBarData_, lblScore_,
                                                    lblElapsed_, lblElapsedData_, picTimeBack_})
    w->installEventFilter(this);
  lblSizeHandle_->installEventFilter(this);
}

template <typename F>
void frmMain::act(F&& f) {
  f();
  showView();
}

void frmMain::connectControls() {
  connect(cmdNext_, &QPushButton::clicked, this, [this] { act([this] { session_->next(); }); });
  connect(cmdBack_, &QPushButton::clicked, this, [this] { act([this] { session_->back(); }); });
  connect(cmdReview_, &QPushButton::clicked, this, [this] { act([this] { session_->review(); }); });
  connect(cmdExit_, &QPushButton::clicked, this, [this] { act([this] { session_->requestEnd(); }); });
  connect(cmdShowAnswers_, &QPushButton::clicked, this, [this] { act([this] { session_->showAnswers(); }); });
  connect(cmdPrint_, &QPushButton::clicked, this, [this] {
    // Printing does not go through act. The onprintquestion block can turn the default response
    // off, and then nothing is printed.
    hooks_->runBlock("onprintquestion");
    if (results::reportScriptHooks().defaultResponseSuppressed()) return;
    printCurrentQuestion(prompts_, data_, *session_);
  });
  connect(cmdExplanation_, &QPushButton::clicked, this, [this] { act([this] { showExplanation(); }); });
  connect(cmdHelp_, &QPushButton::clicked, this, [this] { act([this] { showHelp(); }); });
  connect(cmdShowExhibit_, &QPushButton::clicked, this, [this] { act([this] { showExhibit(); }); });
  connect(Timer1_, &QTimer::timeout, this, &frmMain::clockTick);
  connect(EventTimer_, &QTimer::timeout, this, [this] { hooks_->runBlock("test_eventtimer"); });
  for (int i = 0; i < 5; ++i)
    connect(Button_[static_cast<size_t>(i)], &QPushButton::clicked, this,
            [this, i] { act([this, i] { hooks_->runBlock("onbutton" + std::to_string(i + 1) + "click"); }); });
  for (int i = 0; i < 8; ++i)
    connect(chkAnswer_[static_cast<size_t>(i)], &QCheckBox::clicked, this, [this, i](bool ticked) {
      // Ticks are ignored while showView is writing the session's ticks onto the boxes, so they
      // are never sent back as clicks.
      if (showingView_) return;
      act([this, i, ticked] { session_->clickChoice(i, ticked); });
    });
  // The mark box goes straight to the session, with no showView afterwards.
  connect(chkMarkQuestion_, &QCheckBox::clicked, this, [this](bool ticked) { session_->setMarkBox(ticked); });
  connect(txtAnswer_, &QPlainTextEdit::textChanged, this, [this] {
    // This handler also fires for programmatic text. showView's own write is kept out by
    // showingView_, but joinAnswers' write is passed on, so drop-down and fill-in choices become
    // the typed answer this way.
    if (!showingView_) session_->setTypedAnswer(fromQs(txtAnswer_->toPlainText()));
  });
  connect(Scroll1_, &QScrollBar::valueChanged, this, &frmMain::scrollQuestion);
  for (QComboBox* dd : dropdown_) {
    // currentTextChanged covers script changes through setCurrentText. activated also covers the
    // student choosing the item that is already current.
    connect(dd, &QComboBox::currentTextChanged, this, [this] { joinAnswers(true); });
    connect(dd, QOverload<int>::of(&QComboBox::activated), this, [this] { joinAnswers(true); });
  }
  // textEdited fires only for the student's typing, so doParsePrevAnswer filling the boxes does
  // not rejoin them.
  for (QLineEdit* box : textbox_) connect(box, &QLineEdit::textEdited, this, [this] { joinAnswers(false); });
  connect(scrTextSize_, &QScrollBar::valueChanged, this, [this] {
    // The focus moves off the size bar before the redraw, then the script's ontextsizechange block
    // runs on the redrawn question.
    txtGetFocus_->setFocus();
    redrawQuestion();
    hooks_->runBlock("ontextsizechange");
  });
  connectDisplayControls();
}

void frmMain::start() {
  session_->load();
  showView();
  // The clock only runs on a real-time run. A replayed run gets no ticks.
  if (runner_->realTime()) Timer1_->start();
}

// ---- appearance and layout ----------------------------------------------------------------------

void frmMain::applyAppearance() {
  const TestHeader& h = data_.header();
  const AppearanceBlock& a = h.appearance;
  setWindowTitle(qs(a.title));
  lblTestName_->setText(qs(a.title));
  // Palettes, not style sheets: a sheet on the question panel would send every control of the
  // test through the style sheet engine (see widget_colours.h).
  const QColor titleText = toQColor(a.titleTextColour.rgb());
  const QColor titleBar = toQColor(a.titleBarColour.rgb());
  const QColor main = toQColor(a.mainBackground.rgb());
  for (QLabel* l : {lblTestName_, lblElapsed_, lblElapsedData_, lblScore_}) {
    paintForeground(*l, titleText);
    paintBackground(*l, Qt::transparent);
  }
  paintBackground(*lblTitleBar_, titleBar);
  fillContainer(*picScoreBack_, titleBar);
  fillContainer(*picTimeBack_, titleBar);
  ScoreBar_->setFrameStyle(QFrame::Box | QFrame::Plain);
  ScoreBar_->setLineWidth(1);
  paintForeground(*ScoreBar_, titleText);
  paintBackground(*ScoreBar_, Qt::transparent);
  paintBackground(*ScoreBarData_, titleText);
  fillContainer(*picMainBack_, main);
  fillContainer(*picQScroll_, main);
  for (QWidget* w : std::initializer_list<QWidget*>{lblQuestionPrompt_, lblTextSize_, chkMarkQuestion_, lblObjective_, lblQCounter_}) {
    paintForeground(*w, toQColor(a.questionTextColour.rgb()));
    paintBackground(*w, main);
  }
  // If the value was not already 10, this emits valueChanged and so calls redrawQuestion, which
  // does nothing until a question has been shown.
  scrTextSize_->setValue(10);
  QFont answerFont = txtAnswer_->font();
  answerFont.setFamily(qs(a.questionFont));
  txtAnswer_->setFont(answerFont);

  // The header's switches.
  cmdBack_->setVisible(h.allowBack != "0");
  cmdShowAnswers_->setVisible(h.showAnswers != "0");
  chkMarkQuestion_->setVisible(h.allowMarking != "0");
  cmdReview_->setVisible(h.allowMarking != "0");
  cmdExit_->setVisible(h.allowEnd != "0");
  picTimeBack_->setVisible(vb::val(h.timeLimit) != 0);
  picScoreBack_->setVisible(h.showScore != "0");
  cmdHelp_->setVisible(!h.helpText.empty());
  cmdPrint_->setVisible(h.printAllowed == "1");

  // The window is placed before the script's initialize keys run. The layout comes after them, so
  // controls they hide are laid out around.
  placeOnLoad();
  // The initialize keys of the script, which may hide controls the layout places around.
  applyWindowAppearance(this, "test");
  layoutOnResize();
}

void frmMain::placeOnLoad() {
  const DialogSettings& settings = dialogSettings();
  const WindowPlacement none;
  // With no placement table, a default WindowPlacement is passed to placedBySlot.
  const WindowPlacement& slot = settings.placements ? settings.placements->slot(1) : none;
  placeOnScreen(this, placedBySlot({pixelsToTwips(x()), pixelsToTwips(y()), pixelsToTwips(width()), pixelsToTwips(height())},
                                   slot, screenSizeOf(this)));
}

void frmMain::moveByScript(const WindowPlacement& place) {
  // A zero width or height keeps that dimension. For example, width 0 and height 6000 keeps the
  // current width and resizes only the height, and the window is then moved to the given corner.
  if (place.width != 0 || place.height != 0)
    resize(place.width != 0 ? twipsToPixels(place.width) : width(), place.height != 0 ? twipsToPixels(place.height) : height());
  move(twipsToPixels(place.left), twipsToPixels(place.top));
}

void frmMain::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutOnResize();
}

void frmMain::layoutOnResize() {
  // The script's bg_resize block runs first; its "defaultresponse off" keeps the layout as it is.
  hooks_->runBlock("bg_resize");
  if (results::reportScriptHooks().defaultResponseSuppressed()) return;
  const int w = pixelsToTwips(width());
  const int h = pixelsToTwips(height());
  place(lblTitleBar_, kTitleLeft, kTitleTop, w - 270, kTitleHeight);
  place(lblTestName_, kTitleLeft + 180, kTitleTop + 75, w / 2, kTitleHeight - 150);
  // Later positions are based on the title bar's width as actually placed: the window width less
  // 270 twips.
  const int titleWidth = widthOf(lblTitleBar_);
  // The panels are as wide as their texts need in the fonts they have: "Score: 1000/1000" beside
  // the bar, "Elapsed Time" beside the clock.
  const QString total = QString::number(session_->totalPoints());
  // With 1000 points, the label needs at least 1200 twips. The panel is then max(2700, 90 + 1200 +
  // 60 + 1365 + 90) = 2805, wider than the default.
  const int scoreLabelWidth =
      std::max(1200, pixelsToTwips(lblScore_->fontMetrics().horizontalAdvance("Score: " + total + "/" + total)) + 60);
  const int scorePanelWidth = std::max(kScorePanelWidth, 90 + scoreLabelWidth + 60 + 1365 + 90);
  const int elapsedWidth = std::max(1200, pixelsToTwips(lblElapsed_->fontMetrics().horizontalAdvance("Elapsed Time")) + 90);
  const int clockWidth = std::max(950, pixelsToTwips(lblElapsedData_->fontMetrics().horizontalAdvance("00:00:00")) + 60);
  // With all the minimums, the time panel is 90 + 1200 + 950 + 60 = 2300, exactly the default.
  const int timePanelWidth = std::max(kTimePanelWidth, 90 + elapsedWidth + clockWidth + 60);
  // kTitleLeft cancels out here: the score panel's right edge sits 45 twips inside the title bar's
  // width.
  place(picScoreBack_, titleWidth - kTitleLeft - scorePanelWidth - 45 + kTitleLeft, kTitleTop + 60, scorePanelWidth, kPanelHeight);
  // isVisibleTo: the switches count before the window itself is shown.
  const int timeLeft = picScoreBack_->isVisibleTo(this)
                           ? leftOf(picScoreBack_) - timePanelWidth - 60
                           : leftOf(picScoreBack_) + scorePanelWidth - timePanelWidth + 100;
  place(picTimeBack_, timeLeft, kTitleTop + 60, timePanelWidth, kPanelHeight);
  place(lblElapsed_, 90, 60, elapsedWidth, 300);
  place(lblElapsedData_, 90 + elapsedWidth, 60, clockWidth, 300);
  place(lblScore_, 90, 60, scoreLabelWidth, 300);
  place(ScoreBar_, scorePanelWidth - 1365 - 90, 105, 1365, 210);
  // The title runs up to the first panel shown.
  int titleRight = titleWidth;
  if (picTimeBack_->isVisibleTo(this)) titleRight = std::min(titleRight, leftOf(picTimeBack_));
  if (picScoreBack_->isVisibleTo(this)) titleRight = std::min(titleRight, leftOf(picScoreBack_));
  // For example, a 10000-twip title with the time panel at 7000 leaves 7000 − 135 − 180 − 120 =
  // 6565 twips for the name. The width never goes negative.
  lblTestName_->resize(twipsToPixels(std::max(0, titleRight - kTitleLeft - 180 - 120)), lblTestName_->height());
  ScoreBarData_->setGeometry(0, 0, twipsToPixels(session_->view().scoreBarWidth), ScoreBar_->height());

  place(picMainBack_, kTitleLeft, kTitleTop + kTitleHeight, titleWidth, h - 690);
  const int mainW = widthOf(picMainBack_);
  const int mainH = heightOf(picMainBack_);
  place(picQScroll_, kScrollLeft, kScrollTop, mainW - 255, mainH - 825);
  const int scrollW = widthOf(picQScroll_);
  const int scrollH = heightOf(picQScroll_);
  const int scrollRight = kScrollLeft + scrollW;

  // The top row: counter, marking and review on the left; text size, help and print on the right.
  place(lblQCounter_, kScrollLeft, 90, 1500, 270);
  place(chkMarkQuestion_, kScrollLeft + 1560, 75, 1900, 300);
  place(cmdReview_, kScrollLeft + 3500, 45, 1150, 330);
  place(cmdPrint_, scrollRight - 1150, 45, 1150, 330);
  const int helpLeft = cmdPrint_->isVisibleTo(this) ? leftOf(cmdPrint_) - 30 - 1150 : scrollRight - 1150;
  place(cmdHelp_, helpLeft, 45, 1150, 330);
  place(lblTextSize_, helpLeft - 120 - 1050, 90, 1050, 270);
  place(scrTextSize_, leftOf(lblTextSize_) - 60 - 255, 30, 255, 360);
  place(lblObjective_, kScrollLeft + 4800, 90, std::max(0, leftOf(scrTextSize_) - kScrollLeft - 4900), 270);

  // Only the width follows the frame here. The height is set by applyScroll from the drawn
  // question.
  picQuestionArea_->resize(picQScroll_->width(), picQuestionArea_->height());
  place(Scroll1_, scrollRight - 255, kScrollTop, 255, scrollH - 30);

  // The bottom row is chained from the right: End, then Next 360 twips left of it, then Back, Show
  // Answers and Explanation. Positions ignore visibility, so a hidden button still keeps its slot.
  const int rowTop = mainH - 400;
  place(lblQuestionPrompt_, kScrollLeft, rowTop + 30, 4400, 300);
  place(cmdExit_, scrollRight - 1000, rowTop, 1000, kButtonHeight);
  place(cmdNext_, leftOf(cmdExit_) - 360 - 1200, rowTop, 1200, kButtonHeight);
  place(cmdBack_, leftOf(cmdNext_) - 1200 - 90, rowTop, 1200, kButtonHeight);
  place(cmdShowAnswers_, leftOf(cmdBack_) - 90 - 1500, rowTop, 1500, kButtonHeight);
  place(cmdExplanation_, leftOf(cmdShowAnswers_) - 90 - 1400, rowTop, 1400, kButtonHeight);
  for (size_t i = 0; i < Button_.size(); ++i) place(Button_[i], kScrollLeft + static_cast<int>(i) * 1200, rowTop - 420, 1100, kButtonHeight);

  place(border_[0], 0, h - 15, w, 15);
  place(border_[1], w - 15, 0, 15, h);
  place(border_[2], 0, 0, w, 15);
  place(border_[3], 0, 0, 15, h);
  // The grip is placed at the bottom-right corner, inside the border.
  place(lblSizeHandle_, w - 210, h - 195, 195, 195);
  for (QLabel* b : border_) b->raise();
}

// ---- the question --------------------------------------------------------------------------------

void frmMain::drawQuestion() {
  // The controls are reset first, then the script's display block runs, so it can show controls
  // that the drawing below measures around. onshowquestion runs only for a new question, not a
  // redraw.
  resetQuestionControls();
  hooks_->runDisplayBlock();
  if (!session_->rerendering()) hooks_->runBlock("onshowquestion");
  const SessionView view = session_->view();
  const QuestionRecord& q = data_.current();
  if (!session_->rerendering()) {
    // Each question is logged, and the focus parked, only on first drawing. A redraw at a new text
    // size does neither.
    runner_->record("question", {std::to_string(view.number), std::to_string(view.count), q.id});
    // A new question starts with the focus just before its first answer control, wherever the
    // button that brought it was (a typed answer's box takes it in the view step).
    txtGetFocus_->setFocus();
  }

  QuestionDrawInput in;
  in.number = view.number;
  in.count = view.count;
  in.question = &q;
  in.resolvedText = view.questionText;
  in.header = &data_.header();
  in.textSize = scrTextSize_->value();
  in.exhibitFileExists = !q.exhibit.empty() && paths::exists(paths::resolveIn(data_.testFolder(), q.exhibit));
  in.viewportHeight = heightOf(picQScroll_);
  in.exhibitButtonHeight = 375;
  in.pickListHeight = heightOf(cmbList_);
  in.pickListHasItems = cmbList_->count() > 0;
  in.optionPanelVisible = !picOptions_->isHidden();
  in.optionPanelHeight = heightOf(picOptions_);
  in.showButtonRequested = exhibitRequested_;
  in.showButtonCaption = exhibitCaption_;
  // pictures owns the inline images. in.inlineImages holds plain pointers to them, which stay
  // valid only while pictures lives, through drawQuestionOn.
  const auto pictures = loadInlineImages();
  for (const auto& picture : pictures) in.inlineImages.push_back(picture.get());

  const double widthTwips = widthOf(picQScroll_);
  // Measure first, then draw on a recording of the final height.
  QPicture drawing;
  QPainter painter(&drawing);
  // The surface is made 50000 twips tall so measuring is never cut short. The real height comes
  // back in layout.surfaceHeight.
  textview::QtSurface surface(&painter, widthTwips, 50000, units::kTwipsPerPixel);
  surface.setBackColor(data_.header().appearance.mainBackground.rgb());
  // The script's question prefix is expanded at every drawing.
  const std::string rawPrefix = displaySettings_.prefix;
  // The expansion is done on a copy and the raw prefix is put back after drawing, so every drawing
  // expands the script's original text again.
  if (!rawPrefix.empty()) displaySettings_.prefix = hooks_->expandText(rawPrefix);
  const QuestionLayout layout = drawQuestionOn(surface, in, displaySettings_, view.pointsText);
  displaySettings_.prefix = rawPrefix;
  painter.end();
  picQuestionArea_->setDrawing(drawing, toQColor(data_.header().appearance.mainBackground.rgb()));
  placeAnswerControls(layout);
  placeDisplayControls(layout);
}

void frmMain::placeAnswerControls(const QuestionLayout& layout) {
  lblQuestionPrompt_->setText(qs(layout.prompt));
  lblObjective_->setText(qs(layout.objective));
  lblQCounter_->setText(qs(layout.counter));
  Label1_->setText(qs(layout.pointsText));
  Label2_->setText(qs(layout.weightText));
  txtQChecksum_->setText(qs(layout.checksumText));
  cmdExplanation_->setVisible(layout.explanationVisible);

  // Each box covers its choice's text (a click on the text ticks it) and paints its box level
  // with the text's first line; it reads the choice's text to screen readers.
  // Rounded to the nearest pixel, as the text itself is drawn.
  const auto pixel = [](double twips) { return static_cast<int>(std::lround(twips / units::kTwipsPerPixel)); };
  const int lineHeight = std::max(1, pixel(layout.choiceLineHeight));
  const int left = twipsToPixels(static_cast<int>(layout.answerLeft));
  // A box is always at least one line height wide and tall, even when the layout gives a narrower
  // or shorter choice.
  const int right = std::max(left + lineHeight, twipsToPixels(static_cast<int>(layout.choiceRight)));
  for (size_t i = 0; i < 8; ++i) {
    auto* box = static_cast<AnswerBox*>(chkAnswer_[i]);
    // A choice with no box top hides its box and clears its accessible name, so a screen reader
    // does not read the text of the previous question's choice.
    if (layout.boxTop[i]) {
      const int top = pixel(layout.choiceTop[i]);
      const int bottom = std::max(top + lineHeight, pixel(layout.choiceBottom[i]));
      box->setLine(lineHeight, pixel(layout.choiceTop[i] + layout.choiceLineMiddle) - top);
      box->setGeometry(left, top, right - left, bottom - top);
      box->setAccessibleName(qs(layout.choiceText[i]));
      box->show();
    } else {
      box->setAccessibleName({});
      box->hide();
    }
  }
  const int questionTop = twipsToPixels(static_cast<int>(layout.questionTop));
  picQuestionArea_->setQuestionText(qs(layout.questionText),
                                    QRect(0, questionTop, picQScroll_->width(),
                                          std::max(1, twipsToPixels(static_cast<int>(layout.questionBottom)) - questionTop)));
  // The focus rests on txtGetFocus while a new question is read: it names the question.
  txtGetFocus_->setAccessibleName(qs("Question " + layout.counter));
  txtGetFocus_->setAccessibleDescription(qs(layout.questionText));
  // The typed-answer box stays hidden here. runViewStep shows it afterwards when no script takes
  // over.
  typedWanted_ = layout.typedAnswer;
  txtAnswer_->hide();
  if (layout.typedAnswer) {
    QFont f = txtAnswer_->font();
    f.setPointSize(layout.answerFontSize);
    txtAnswer_->setFont(f);
    // The box reaches 600 twips short of the frame's right edge, but is never narrower than 1500
    // twips.
    const int w = std::max(1500, widthOf(picQScroll_) - static_cast<int>(layout.answerBoxX) - 600);
    place(txtAnswer_, static_cast<int>(layout.answerBoxX), static_cast<int>(layout.answerBoxY), w, 1100);
  }
  if (layout.exhibitVisible) {
    cmdShowExhibit_->setText(qs(layout.exhibitCaption));
    place(cmdShowExhibit_, static_cast<int>(layout.exhibitX), static_cast<int>(layout.exhibitY), 1700, 375);
    cmdShowExhibit_->show();
  } else {
    cmdShowExhibit_->hide();
  }
  applyScroll({layout.surfaceHeight, layout.scrollMax, layout.scale, layout.largeChange}, layout.scrollVisible);
}

void frmMain::applyScroll(const ScrollSetting& scroll, bool visible) {
  // The surface is put back at the top here, so the scroll bar's reset to 0 can be made without
  // signals.
  picQuestionArea_->setGeometry(0, 0, picQScroll_->width(), std::max(1, twipsToPixels(static_cast<int>(scroll.areaHeight))));
  // A non-positive scale falls back to 1, so scrollQuestion never multiplies by zero.
  questionScale_ = scroll.scale > 0 ? scroll.scale : 1;
  Scroll1_->blockSignals(true);
  Scroll1_->setRange(0, scroll.maximum);
  Scroll1_->setValue(0);
  Scroll1_->setPageStep(std::max(1, scroll.largeChange));
  // A small step is a tenth of a page, at least 1. For example, a large change of 25 gives 2.
  Scroll1_->setSingleStep(std::max(1, scroll.largeChange / 10));
  Scroll1_->blockSignals(false);
  Scroll1_->setVisible(visible);
  Scroll1_->raise();
}

void frmMain::scrollQuestion(int value) {
  // The bar's value times the scale gives twips to shift. The surface moves up by that many
  // pixels.
  picQuestionArea_->move(0, -twipsToPixels(static_cast<int>(value * questionScale_)));
  txtGetFocus_->setFocus();
}

void frmMain::redrawQuestion() {
  // Before the first question has been shown there is nothing to redraw.
  if (!session_->firstShown()) return;
  txtGetFocus_->setFocus();
  // placeAnswerControls hides the typed-answer box, so its visibility is saved and restored around
  // the redraw.
  const bool typedVisible = txtAnswer_->isVisible();
  // The drawing starts without the controls that scripts show; the view step shows them again.
  bool scriptControls = txtMultiLine_->isVisible() || wb1_->isVisible();
  for (size_t i = 0; i < 5; ++i)
    scriptControls = scriptControls || textbox_[i]->isVisible() || dropdown_[i]->isVisible() || listbox_[i]->isVisible();
  // The flag is set only around drawQuestion, so the redraw skips onshowquestion, logging and the
  // focus reset.
  session_->setRerendering(true);
  drawQuestion();
  session_->setRerendering(false);
  txtAnswer_->setVisible(typedVisible);
  // The view step runs again only if the script had shown its own controls, since drawQuestion hid
  // them.
  if (scriptControls) runViewStep();
  showView();
}

void frmMain::runViewStep() {
  // The restored answer is on the controls before the question's script looks at them
  // (ShowPrevAnswersInDropDowns, doParsePrevAnswer and doSelectPrevAnswer read the typed answer).
  showView();
  // When the script's view step handles the question, the typed-answer box is left to the script.
  if (hooks_->runViewStep()) return;
  // Without a script the typed-answer box is shown and takes the focus.
  if (typedWanted_) {
    txtAnswer_->show();
    txtAnswer_->setFocus();
  }
  // The request is used once, so a later view step does not show the box again by itself.
  typedWanted_ = false;
}

void frmMain::showWindow() {
  if (!isVisible()) show();
}

// Shows the model's state: captions, switches, ticks, the score and the clock.
void frmMain::showView() {
  const SessionView v = session_->view();
  showingView_ = true;
  for (size_t i = 0; i < 8; ++i) chkAnswer_[i]->setChecked(v.choices[i].ticked);
  // The text is rewritten only when it differs, so an unchanged answer keeps its cursor and does
  // not fire another textChanged.
  if (fromQs(txtAnswer_->toPlainText()) != v.typedText) txtAnswer_->setPlainText(qs(v.typedText));
  showingView_ = false;
  chkMarkQuestion_->setChecked(v.markTicked);
  // When marking is switched off in the header, the mark box and Review stay hidden whatever the
  // view says.
  if (data_.header().allowMarking != "0") {
    chkMarkQuestion_->setVisible(v.markVisible);
    cmdReview_->setVisible(v.reviewVisible);
  }
  cmdReview_->setEnabled(v.reviewEnabled);
  cmdBack_->setVisible(v.backVisible);
  cmdBack_->setEnabled(v.backEnabled);
  cmdNext_->setText(qs(v.nextCaption));
  cmdNext_->setDefault(v.nextIsDefault);
  lblScore_->setText(qs(v.scoreText));
  ScoreBarData_->setGeometry(0, 0, twipsToPixels(v.scoreBarWidth), ScoreBar_->height());
  lblElapsedData_->setText(qs(v.clockText));
}

void frmMain::clockTick() {
  session_->tick();
  // The clock text is read back from the session after each tick, and only the clock label
  // changes.
  lblElapsedData_->setText(qs(session_->clockText()));
}

void frmMain::doEndRoutine() {
  act([this] { session_->doEndRoutine(); });
}

// ---- drop-downs, fill-in boxes and option buttons ---------------------------------------------------

void frmMain::joinAnswers(bool fromDropDowns) {
  std::vector<std::string> texts;
  for (size_t i = 0; i < 5; ++i) {
    QWidget* w = fromDropDowns ? static_cast<QWidget*>(dropdown_[i]) : static_cast<QWidget*>(textbox_[i]);
    // Hidden drop-downs or boxes are skipped, so only the ones a question shows make up the joined
    // answer.
    if (!w->isVisibleTo(this)) continue;
    texts.push_back(fromQs(fromDropDowns ? dropdown_[i]->currentText() : textbox_[i]->text()));
  }
  txtAnswer_->setPlainText(qs(rules::joinedAnswer(texts)));
}

std::vector<std::string> frmMain::firstLineItems(const std::string& text) const {
  // Only the text before the first CR or LF is used, and items are split on commas and trimmed.
  // For example, "red, green\r\nblue" gives "red" and "green". Text with no line break is used
  // whole.
  const size_t end = text.find_first_of("\r\n");
  std::vector<std::string> items;
  for (const std::string& item : vb::split(text.substr(0, end), ",")) items.push_back(vb::trim(item));
  return items;
}

// Filling the lists is quiet and leaves nothing chosen, as a pick-only list starts: the joined
// answer changes only when the student (or ShowPrevAnswersInDropDowns) chooses an item.
void frmMain::PopulateDropDown() {
  const QSignalBlocker quiet(dropdown_[0]);
  dropdown_[0]->clear();
  // The items come from the question's first option text and are sorted alphabetically.
  for (const std::string& item : firstLineItems(data_.current().options[0])) dropdown_[0]->addItem(qs(item));
  dropdown_[0]->model()->sort(0);
  dropdown_[0]->setCurrentIndex(-1);
}

void frmMain::CloneDropDowns() {
  for (size_t i = 1; i < 5; ++i) {
    const QSignalBlocker quiet(dropdown_[i]);
    dropdown_[i]->clear();
    // Every clone is emptied, but only visible ones get the first list's items.
    if (!dropdown_[i]->isVisibleTo(this)) continue;
    for (int k = 0; k < dropdown_[0]->count(); ++k) dropdown_[i]->addItem(dropdown_[0]->itemText(k));
    dropdown_[i]->setCurrentIndex(-1);
  }
}

void frmMain::AlignDropDowns() {
  for (size_t i = 1; i < 5; ++i)
    dropdown_[i]->move(dropdown_[0]->x(), dropdown_[i - 1]->y() + dropdown_[i - 1]->height() + twipsToPixels(30));
}

void frmMain::doSetupMatch() {
  // Each drop-down is set level with its option button, 45 twips lower, counting the option
  // panel's own offset. The panel then moves to 300 twips right of the first drop-down.
  for (size_t i = 0; i < 5; ++i) dropdown_[i]->move(dropdown_[i]->x(), opt_[i]->y() + twipsToPixels(45) + picOptions_->y());
  picOptions_->move(dropdown_[0]->x() + dropdown_[0]->width() + twipsToPixels(300), picOptions_->y());
}

void frmMain::ShowAnswersInDropDowns() {
  const auto items = firstLineItems(data_.current().options[0]);
  // Items are assigned in their given order, so drop-down i shows item i. Since the lists are not
  // editable, a text matching no item leaves that list unchanged.
  for (size_t i = 0; i < 5 && i < items.size(); ++i) dropdown_[i]->setCurrentText(qs(items[i]));
}

void frmMain::ShowPrevAnswersInDropDowns() {
  const std::string typed = fromQs(txtAnswer_->toPlainText());
  if (typed.empty()) return;
  // Unlike doParsePrevAnswer, the whole typed answer is split here, with no cut at a line break.
  const auto items = vb::split(typed, ",");
  for (size_t i = 0; i < 5 && i < items.size(); ++i) dropdown_[i]->setCurrentText(qs(vb::trim(items[i])));
}

void frmMain::doParsePrevAnswer() {
  const std::string typed = fromQs(txtAnswer_->toPlainText());
  if (typed.empty()) return;
  const auto items = firstLineItems(typed);
  for (size_t i = 0; i < 5 && i < items.size(); ++i)
    if (textbox_[i]->isVisibleTo(this)) textbox_[i]->setText(qs(items[i]));
}

void frmMain::doSelectPrevAnswer() {
  const std::string typed = vb::trim(fromQs(txtAnswer_->toPlainText()));
  if (typed.empty()) return;
  for (QRadioButton* o : opt_)
    if (o->isVisibleTo(this) && vb::equalsIgnoreCase(vb::trim(fromQs(o->text())), typed)) o->setChecked(true);
}

// ---- windows on top --------------------------------------------------------------------------------

SessionWindowContext frmMain::windowContext() const {
  SessionWindowContext context;
  context.testFolder = data_.testFolder();
  context.testTitle = data_.header().appearance.title;
  context.threeD = dialogSettings().threeD;
  context.mainBackColor = dialogSettings().mainBackColor;
  context.runner = runner_;
  return context;
}

void frmMain::showFeedback(const std::string& text, bool correct) {
  const TestHeader& h = data_.header();
  const SessionView view = session_->view();
  FeedbackWindowRequest request;
  request.text = text;
  request.correct = correct;
  // The question's own block runs first; "defaultresponse off" in it keeps the window unseen.
  request.suppressed = hooks_->runQuestionBlock(correct ? "oncorrect" : "onincorrect");
  request.title = correct ? correctTitle_ : incorrectTitle_;
  request.scoreCaption = view.scoreText;
  request.scoreBarWidthTwips = view.scoreBarWidth;
  // The score panel shows only when the header's option for that outcome is exactly "1".
  request.showScorePanel = (correct ? h.correctFeedbackOption : h.incorrectFeedbackOption) == "1";
  // The last text of each kind is kept after the window is requested.
  if (correct) lastCorrectFeedback_ = text;
  else lastIncorrectFeedback_ = text;
  showFeedbackWindow(this, windowContext(), request);
}

ReviewChoice frmMain::showMarkedQuestions(MarkedListForm form, const std::vector<MarkedRow>& rows) {
  return showMarkedQuestionsWindow(this, windowContext(), form, rows);
}

void frmMain::showExplanation() {
  ExplanationWindowRequest request;
  request.text = resolveExplanation(data_, "");
  // explanationText_ holds the resolved text before the script runs, so onshowexplanation can see
  // it.
  explanationText_ = request.text;
  hooks_->runBlock("onshowexplanation");
  // When the script suppresses the explanation, no window opens and the pending caption stays for
  // the next showing.
  if (hooks_->takeExplanationSuppressed()) return;
  // A pending caption is used once and cleared.
  request.pendingCaption = std::exchange(pendingExplanationCaption_, std::string());
  showExplanationWindow(this, windowContext(), request);
}

void frmMain::showHelp() {
  setBusy(true);
  hooks_->runBlock("onshowhelp");
  if (hooks_->helpSuppressed()) {
    // The busy cursor is restored on both paths, so each setBusy(true) has a matching false.
    setBusy(false);
    return;
  }
  setBusy(false);
  showHelpWindow(this, windowContext(), {data_.header().helpText, instructionsTitle_});
}

void frmMain::showExhibit() {
  // The question's own block may move to another question instead; then nothing is shown.
  if (hooks_->runButtonPress()) return;
  hooks_->runBlock("onshowexhibit");
  const std::string& picture = data_.current().exhibit;
  // An exhibit whose name ends in "NONE", in any case, opens nothing.
  if (vb::equalsIgnoreCase(vb::right(picture, 4), "NONE")) return;
  showExhibitWindow(this, windowContext(), {picture, std::exchange(pendingExhibitCaption_, std::string())});
}

void frmMain::showScoreReport() {
  KeptWindows* kept = keptWindows();
  ShowingWindow<frmScore> report(kept ? kept->score() : nullptr, this, data_, *session_, prompts_);
  // A reused score window is reopened on the current session before its report is cleared and run.
  if (report.kept()) report->open(*session_, this);
  report->setRunner(*runner_);
  report->clearReport();
  runDialog(*report);
}

std::string frmMain::timeOfDayText() {
  // The time uses the system locale's short format.
  return fromQs(QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat));
}

void frmMain::beforeFeedback() { wb1_->hide(); }

void frmMain::timeLimitReached() { lblElapsed_->setToolTip("TEST OVER"); }

QString frmMain::gDispSource() const { return qs(session_->displaySource()); }

void frmMain::setBusy(bool busy) {
  // Qt's override cursors stack, so each busy call must be paired with a restore.
  if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

QPushButton* frmMain::button(const QString& name) const { return findChild<QPushButton*>(name); }

// ---- names for screen readers and access keys ------------------------------------------------------

void frmMain::nameControls() {
  // Controls whose caption says what they are are read by it; these have none of their own.
  picMainBack_->setAccessibleName("Test");
  picQScroll_->setAccessibleName("Question");
  Scroll1_->setAccessibleName("Scroll the question");
  scrTextSize_->setAccessibleName("Text size");
  scrTextSize_->setAccessibleDescription("Up makes the text larger, down smaller");
  lblSizeHandle_->setAccessibleName("Size grip");
  ScoreBar_->setAccessibleName("Score bar");
  txtGetFocus_->setAccessibleName("Question");
  txtAnswer_->setAccessibleName("Your answer");
  txtMultiLine_->setAccessibleName("Text");
  wb1_->setAccessibleName("Page");
  cmbList_->setAccessibleName("Choose from the list");
  picOptions_->setAccessibleName("Options");
  for (size_t i = 0; i < 5; ++i) {
    textbox_[i]->setAccessibleName(QString("Answer %1").arg(i + 1));
    dropdown_[i]->setAccessibleName(QString("Answer list %1").arg(i + 1));
    listbox_[i]->setAccessibleName(QString("List %1").arg(i + 1));
  }
  for (size_t i = 0; i < opt_.size(); ++i) opt_[i]->setAccessibleDescription(QString("Option %1").arg(QChar('A' + static_cast<int>(i))));
}

QWidget* frmMain::accessKeyControl(QChar letter) const {
  for (const AccessKey& k : kAccessKeys)
    if (letter.toUpper() == QLatin1Char(k.letter)) return findChild<QWidget*>(k.control);
  return nullptr;
}

void frmMain::addAccessKeys() {
  for (const AccessKey& k : kAccessKeys) {
    QWidget* control = findChild<QWidget*>(k.control);
    if (!control) continue;
    // The key text is in the platform's native form, used both in the tooltip and the
    // screen-reader description.
    const QString keyText = QKeySequence(Qt::ALT | static_cast<Qt::Key>(k.letter)).toString(QKeySequence::NativeText);
    // The key is told where the control is looked at: its tool tip and what a screen reader says.
    const QString tip = control->toolTip();
    // A control with a tooltip gets the key added in brackets, for example "Text size (Alt+Z)".
    // One without a tooltip gets the key text alone.
    control->setToolTip(tip.isEmpty() ? keyText : tip + " (" + keyText + ")");
    control->setAccessibleDescription(control->accessibleDescription().isEmpty()
                                          ? keyText
                                          : control->accessibleDescription() + ", " + keyText);
    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | static_cast<Qt::Key>(k.letter)), this);
    // The shortcut works anywhere in this window, not just when the control has the focus.
    shortcut->setContext(Qt::WindowShortcut);
    const QChar letter = QLatin1Char(k.letter);
    connect(shortcut, &QShortcut::activated, this, [this, letter] { pressAccessKey(letter); });
  }
}

bool frmMain::pressAccessKey(QChar letter) {
  QWidget* control = accessKeyControl(letter);
  // Hidden or disabled controls ignore their key, which then reports false.
  if (!control || !control->isVisible() || !control->isEnabled()) return false;
  if (auto* b = qobject_cast<QAbstractButton*>(control)) {
    // Buttons take the focus before clicking, so the focus ends up where a mouse click would leave
    // it.
    b->setFocus(Qt::ShortcutFocusReason);
    b->click();
  } else {
    control->setFocus(Qt::ShortcutFocusReason);
  }
  return true;
}

// ---- window moving and sizing ----------------------------------------------------------------------

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  // The grip's events go to handleSizeGrip. Anything it does not take goes to the default filter.
  if (watched == lblSizeHandle_) return handleSizeGrip(event) || QWidget::eventFilter(watched, event);
  // The title strip: dragged, it moves the window; a double-click maximises the window or gives
  // it back its size.
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
      // The press is consumed and only remembered. The move starts once the pointer travels past
      // the drag distance.
      titlePress_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      return true;
    case QEvent::MouseMove:
      if (!titlePress_ || !(static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) break;
      if ((static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - *titlePress_).manhattanLength() <
          QApplication::startDragDistance())
        return true;
      titlePress_.reset();
      // The system move runs only for a window that is not maximised. The press is cleared so the
      // move starts once per press.
      if (QWindow* w = windowHandle(); w && !isMaximized()) w->startSystemMove();
      return true;
    case QEvent::MouseButtonRelease:
      titlePress_.reset();
      break;
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
      titlePress_.reset();
      if (isMaximized()) showNormal();
      else showMaximized();
      return true;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void frmMain::setTabOrder() {
  // Tab goes through the answer first, in the order the question shows it, then the buttons in
  // the order of a sitting: mark, back, next, the helps, the size of the text, and End last.
  // Hidden controls are passed over.
  std::vector<QWidget*> chain(chkAnswer_.begin(), chkAnswer_.end());
  chain.insert(chain.end(), opt_.begin(), opt_.end());
  chain.push_back(txtAnswer_);
  for (size_t i = 0; i < textbox_.size(); ++i) {
    chain.push_back(textbox_[i]);
    chain.push_back(dropdown_[i]);
  }
  chain.insert(chain.end(), listbox_.begin(), listbox_.end());
  chain.insert(chain.end(), {txtMultiLine_, cmbList_, cmdShowExhibit_, chkMarkQuestion_, cmdBack_, cmdNext_, cmdReview_,
                             cmdShowAnswers_, cmdExplanation_, cmdHelp_, cmdPrint_});
  chain.insert(chain.end(), Button_.begin(), Button_.end());
  chain.insert(chain.end(), {scrTextSize_, cmdExit_});
  // The size bar is reached by Tab but not by a click, so clicking it does not take the focus
  // away.
  scrTextSize_->setFocusPolicy(Qt::TabFocus);  // Up and Down change the size
  // Each control is chained after the one before it in the list above.
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void frmMain::keyPressEvent(QKeyEvent* event) {
  // Enter presses the button that has the focus, else Next while it is the window's default
  // button (not for a typed answer, where Enter belongs to the answer).
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Ctrl+Enter and Alt+Enter are left to the base handler.
  if (enter && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    // A focused, visible, enabled push button is clicked first. Otherwise Next is clicked, only
    // while the session makes it the default button.
    if (focused && focused->isVisible() && focused->isEnabled()) {
      focused->click();
      return;
    }
    if (cmdNext_->isDefault() && cmdNext_->isVisible() && cmdNext_->isEnabled()) {
      cmdNext_->click();
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

void frmMain::closeEvent(QCloseEvent* event) {
  // The close box (or Alt+F4) ends the sitting the way End does, with End's question, so that
  // the answers are never thrown away without the report and the log; the end routine puts the
  // bank back and ends the program. No keeps the sitting going.
  event->ignore();
  act([this] { session_->requestEnd(); });
}

}  // namespace quiz::ui
