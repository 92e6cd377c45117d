/*
 * Shows the score window after a test: the title, the score and passing lines with their bars, the
 * grade, and the summary report, plus print buttons when the test allows printing. The constructor
 * builds the controls at fixed places in twips. open binds a session, and load fills the score
 * figures and bar widths. The first show queues activate through the runner; activate places the
 * window, fills the student and date lines and builds the report once. Later activations repeat
 * only the placement and the labels. A small report is shown as a tab grid in txtReport, a large
 * one in the deferred view, and event filters keep it from being selected.
 */
#include "results/ui/frm_score.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "common/vbtext.h"
#include "common/window_geometry.h"
#include "results/report_hooks.h"
#include "results/report_printer.h"
#include "results/ui/print_jobs.h"
#include "common/ui/deferred_text_view.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/qt_text.h"
#include "common/ui/screen_area.h"
#include "common/ui/window_blocks.h"
#include "common/ui/window_drag.h"
#include "common/units.h"

namespace quiz::ui {

namespace {

// This key names the window's script blocks and its appearance, and it is stored as the windowKey
// property.
constexpr const char* kWindowKey = "scorereport";
// The stored placement slot that activate uses to position this window.
constexpr int kPlacementSlot = 9;
// All sizes and positions here are in twips; place converts them to pixels.
constexpr int kDefaultWidth = 9900;   // twips
constexpr int kDefaultHeight = 8700;
constexpr int kTitleLeft = 135;
constexpr int kTitleTop = 90;
constexpr int kTitleHeight = 450;
constexpr int kPictureTop = 600;
constexpr int kBarLeft = 2880;
constexpr int kBarFrame = 4500;
constexpr int kReportTop = 2250;
constexpr int kButtonWidth = 1500;
constexpr int kButtonHeight = 360;

using units::pixelsToTwips;
using units::twipsToPixels;

QLabel* label(const QString& text, const char* name, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  return l;
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}

void place(QWidget* w, int left, int top, int width, int height) { w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)); }

// A widget paints its palette's Window colour only when autoFillBackground is on.
void setBack(QWidget* w, int r, int g, int b) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, QColor(r, g, b));
  w->setPalette(p);
}

}  // namespace

// Delegates to the plain constructor, then binds the session straight away.
frmScore::frmScore(TestData& data, TestSession& session, Prompts& prompts, QWidget* sessionWindow, QWidget* parent)
    : frmScore(data, prompts, parent) {
  open(session, sessionWindow);
}

// The window is frameless: lblTitleBar and lblTestName draw the title, and WindowDrag makes them
// drag the window.
frmScore::frmScore(TestData& data, Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), data_(data), prompts_(prompts) {
  setWindowTitle("Test Results");
  setObjectName("frmScore");
  setModal(true);
  setProperty("windowKey", kWindowKey);
  buildControls();
  resize(twipsToPixels(kDefaultWidth), twipsToPixels(kDefaultHeight));
}

// Resets the per-session state, so a reused window reloads questions and custom text, rebuilds the
// report and queues activation on its next show.
void frmScore::open(TestSession& session, QWidget* sessionWindow) {
  session_ = &session;
  questions_.clear();
  customText_.clear();
  reportBuilt_ = false;
  firstShow_ = true;
  cmdExit_->setEnabled(true);
  load(sessionWindow);
}

void frmScore::buildControls() {
  setBack(this, 255, 255, 255);
  // The four lbl3D strips are grey border pieces. layOut places index 0 to 3 as right, top, bottom
  // and left. They are hidden here.
  for (size_t i = 0; i < lbl3D_.size(); ++i) {
    lbl3D_[i] = label("", "lbl3D", this);
    lbl3D_[i]->setProperty("index", static_cast<int>(i));
    setBack(lbl3D_[i], 128, 128, 128);
    lbl3D_[i]->hide();
  }
  lblTitleBar_ = label("", "lblTitleBar", this);
  setBack(lblTitleBar_, 0, 0, 100);
  lblTestName_ = label("...", "lblTestName", this);
  QFont titleFont = lblTestName_->font();
  titleFont.setBold(true);
  titleFont.setPointSize(11);
  lblTestName_->setFont(titleFont);
  QPalette titlePalette = lblTestName_->palette();
  titlePalette.setColor(QPalette::WindowText, QColor(250, 250, 0));
  lblTestName_->setPalette(titlePalette);

  Picture1_ = new QFrame(this);
  Picture1_->setObjectName("Picture1");
  setBack(Picture1_, 225, 225, 225);

  lblResultHeader_ = label("Test Results", "lblResultHeader", Picture1_);
  QFont headerFont = lblResultHeader_->font();
  headerFont.setBold(true);
  headerFont.setPointSize(12);
  lblResultHeader_->setFont(headerFont);
  lblMyScore_ = label("Your Score", "lblMyScore", Picture1_);
  lblPassingScore_ = label("Passing Score", "lblPassingScore", Picture1_);
  Label1_ = label("", "Label1", Picture1_);
  Label4_ = label("", "Label4", Picture1_);
  setBack(Label1_, 192, 192, 192);
  setBack(Label4_, 192, 192, 192);
  barMyScore_ = label("", "barMyScore", Picture1_);
  setBack(barMyScore_, 255, 0, 0);
  barPassingScore_ = label("", "barPassingScore", Picture1_);
  setBack(barPassingScore_, 0, 0, 128);
  barMyScore_->setAccessibleName("Your Score bar");
  barPassingScore_->setAccessibleName("Passing Score bar");
  lblGrade_ = label("PASS", "lblGrade", Picture1_);
  QFont gradeFont = lblGrade_->font();
  gradeFont.setBold(true);
  gradeFont.setPointSize(20);
  lblGrade_->setFont(gradeFont);
  lblInfo_ = label("...", "lblInfo", Picture1_);
  Label7_ = label("Test Summary & Study Report", "Label7", Picture1_);
  QFont boldFont = Label7_->font();
  boldFont.setBold(true);
  Label7_->setFont(boldFont);

  txtReport_ = new QTextEdit(Picture1_);
  txtReport_->setObjectName("txtReport");
  txtReport_->setAccessibleName("Test Summary & Study Report");
  txtReport_->setReadOnly(true);
  txtReport_->setUndoRedoEnabled(false);
  txtReport_->setTextInteractionFlags(Qt::NoTextInteraction);
  txtReport_->setContextMenuPolicy(Qt::NoContextMenu);
  txtReport_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtReport_->setPlainText("Generating Summary Report ...\n");
  // Both the box and its viewport are filtered, so eventFilter sees focus changes and mouse events
  // on the text area.
  txtReport_->installEventFilter(this);
  txtReport_->viewport()->installEventFilter(this);
  // A plain text view: it lays out only what is on screen, and takes the report only when drawn
  // (or read), so a report of many megabytes shows at once and costs nothing when not shown.
  rtb1_ = new DeferredTextView(Picture1_);
  rtb1_->setObjectName("rtb1");
  rtb1_->setReadOnly(true);
  rtb1_->setUndoRedoEnabled(false);
  rtb1_->setAccessibleName("Test Summary & Study Report");
  txtReport_->verticalScrollBar()->setAccessibleName("Scroll the report");
  rtb1_->verticalScrollBar()->setAccessibleName("Scroll the report");
  rtb1_->hide();
  // The hidden txtBackup holds the report text while a mouse button is down over the report.
  txtBackup_ = new QPlainTextEdit(Picture1_);
  txtBackup_->setObjectName("txtBackup");
  txtBackup_->hide();
  // This hidden list receives the category names in buildReport.
  cmbCategories_ = new QComboBox(Picture1_);
  cmbCategories_->setObjectName("cmbCategories");
  cmbCategories_->hide();

  cmdPrScore_ = button("Print &Score", "cmdPrScore", Picture1_);
  cmdPrReport_ = button("Print &Full Report", "cmdPrReport", Picture1_);
  cmdExit_ = button("E&xit", "cmdExit", Picture1_);
  // The print buttons stay hidden until activate finds printing allowed.
  cmdPrScore_->hide();
  cmdPrReport_->hide();
  cmdExit_->setDefault(true);
  connect(cmdPrScore_, &QPushButton::clicked, this, &frmScore::printScoreSheet);
  connect(cmdPrReport_, &QPushButton::clicked, this, &frmScore::printStudyAidReport);
  connect(cmdExit_, &QPushButton::clicked, this, &frmScore::exitWindow);

  EventTimer_ = new QTimer(this);
  EventTimer_->setObjectName("EventTimer");
  // Each timeout runs the "timer" block of the window's script.
  connect(EventTimer_, &QTimer::timeout, this, [] { runWindowBlock(kWindowKey, "timer"); });

  auto* drag = new WindowDrag(this);
  drag->attach(lblTitleBar_);
  drag->attach(lblTestName_);

  // The fixed places inside Picture1; the resize rules size the rest.
  place(lblResultHeader_, 360, 150, 8000, 360);
  place(lblMyScore_, 360, 600, 2400, 300);
  place(Label1_, kBarLeft, 600, kBarFrame, 300);
  place(lblPassingScore_, 360, 1000, 2400, 300);
  place(Label4_, kBarLeft, 1000, kBarFrame, 300);
  place(lblGrade_, kBarLeft + kBarFrame + 240, 600, 1600, 700);
  place(lblInfo_, 360, 1480, 8000, 300);
  place(Label7_, 360, 1900, 8000, 300);
  // The bars start at zero width, inset 15 twips inside their 300-twip grey frames. load gives
  // them their widths.
  place(barMyScore_, kBarLeft, 615, 0, 270);
  place(barPassingScore_, kBarLeft, 1015, 0, 270);
  place(txtReport_, 360, kReportTop, 8000, 3000);
}

void frmScore::load(QWidget* sessionWindow) {
  // The session window is shrunk to nothing behind this one.
  if (sessionWindow) sessionWindow->resize(0, 0);
  // The custom text comes from the script's show-report hook. When it is non-empty, it replaces
  // the built report.
  customText_ = results::reportScriptHooks().runShowReport();
  const TestHeader& h = data_.header();
  lblTestName_->setText(qs(h.appearance.title));
  figures_.score = session_->runningScore();
  figures_.wholeScore = session_->shownScore();
  figures_.passingScore = h.passingScore;
  figures_.maxScore = h.totalPoints;
  lblMyScore_->setText(qs(results::myScoreLine(figures_)));
  lblPassingScore_->setText(qs(results::passingScoreLine(figures_)));
  // The bar widths are kept in twips, because the printed score sheet uses the same values.
  myBar_ = results::barWidth(figures_.exactScore(), figures_);
  passingBar_ = results::barWidth(figures_.passing(), figures_);
  // Only the width changes, so each bar keeps the 270-twip height that buildControls gave it.
  barMyScore_->resize(twipsToPixels(myBar_), barMyScore_->height());
  barPassingScore_->resize(twipsToPixels(passingBar_), barPassingScore_->height());
  grade_ = results::gradeLabel(figures_);
  lblGrade_->setText(qs(grade_));
  // The script's load block runs last, after the labels and bars are set.
  runWindowBlock(kWindowKey, "load");
}

void frmScore::clearReport() { txtReport_->clear(); }

void frmScore::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!firstShow_) return;
  firstShow_ = false;
  // Only the first show after open queues work, and it runs after the window is on screen. The
  // runner either activates for the student or hands control to answerFromActions.
  QTimer::singleShot(0, this, [this] {
    runner_->work([this] { activate(); }, [this](ActionSource& actions) { answerFromActions(actions); });
  });
}

bool frmScore::event(QEvent* e) {
  // Later activations (after a print message, for example) run the activation steps again; the
  // report itself is built once.
  if (e->type() == QEvent::WindowActivate && reportBuilt_ && !activating_) QTimer::singleShot(0, this, &frmScore::activate);
  return QDialog::event(e);
}

void frmScore::activate() {
  if (activating_) return;
  activating_ = true;
  const TestHeader& h = data_.header();
  // Printing is allowed only when the header value is exactly "1".
  cmdPrScore_->setVisible(h.printAllowed == "1");
  cmdPrReport_->setVisible(h.printAllowed == "1");
  applyWindowAppearance(this, kWindowKey);

  const DialogSettings& settings = dialogSettings();
  const WindowPlacement none;
  // When no placements are stored, a default placement is passed to placedBySlot.
  const WindowPlacement& slot = settings.placements ? settings.placements->slot(kPlacementSlot) : none;
  // The current geometry is converted to twips for placedBySlot, then back to pixels by
  // placeOnScreen.
  const TwipRect own{pixelsToTwips(x()), pixelsToTwips(y()), pixelsToTwips(width()), pixelsToTwips(height())};
  placeOnScreen(this, placedBySlot(own, slot, screenSizeOf(this), SlotPositionRule::SumNotZero));

  QApplication::setOverrideCursor(Qt::WaitCursor);
  // An unnamed student becomes "Student" here, so the result log is then written as Student.log.
  if (session_->studentName().empty()) session_->setStudentName("Student");
  lblResultHeader_->setText(qs(results::resultHeaderLine(session_->studentName())));
  // The date is in the system's short format, the same format used on the printed score sheet.
  const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
  lblInfo_->setText(qs(results::infoLine(fromQs(today), session_->clockText())));
  // The report is built only on the first activation. Later ones keep report_ as it is.
  if (!reportBuilt_) buildReport();
  QApplication::restoreOverrideCursor();
  activating_ = false;
}

void frmScore::showProgress(const std::string& text, bool force) {
  // Shown at most every 100 ms, so a long sitting is not slowed by painting.
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  // force bypasses the 100 ms rule. Example: a progress text 40 ms after the last one is dropped
  // unless it is forced.
  if (!force && now - lastProgress_ < 100) return;
  lastProgress_ = now;
  txtReport_->setPlainText(qs(text));
  // rtb1 also gets the text, but only when it is already showing.
  if (rtb1_->isVisible()) rtb1_->setPlainText(qs(text));
  // User input is excluded, so clicks wait until the build ends while painting still happens.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmScore::buildReport() {
  // Questions are loaded once per open and shared with printStudyAidReport.
  if (questions_.empty()) questions_ = results::loadSittingQuestions(prompts_, data_.testFolder(), results::kConnectionRetry);
  results::Sitting sitting(questions_, session_->answers(), [this](const std::string& t) { return data_.resolveText(t); });
  report_ = results::buildSummaryReport(sitting, data_.header().appearance.title, figures_, customText_,
                                        [this](const std::string& text) {
                                          // rfind at position 0 is a prefix test. Only the
                                          // per-question "Generating Report:" texts are throttled;
                                          // the two stage texts always show.
                                          const bool step = text.rfind("Generating Report: ", 0) != 0;
                                          showProgress(text, step);
                                        });
  // The verdict colours the score bar: the report's, or the one shown beside the bar when the
  // script words the report itself (the bar is never left red beside a PASS).
  const bool fail = (customText_.empty() ? results::reportGrade(figures_) : grade_) == "FAIL";
  setBack(barMyScore_, fail ? 255 : 0, fail ? 0 : 200, 0);
  cmbCategories_->clear();
  for (const results::CategoryTally& c : report_.categories) cmbCategories_->addItem(qs(c.name));

  // The deferred view calls this source whenever it needs the text, so it always reads the current
  // report_.
  rtb1_->setTextSource([this] { return qs(report_.text); });
  results::setSummaryReportText(report_.text);
  // One UTF-16 unit a Windows-1252 character: the text box's measure of the report.
  if (report_.text.size() > static_cast<size_t>(kTextBoxLimit)) {
    txtReport_->setPlainText("Test Summary is too large to display here. Use the Print functions to view.");
    rtb1_->setGeometry(txtReport_->geometry());
    // "scorereport.summary off" keeps the summary hidden in either form.
    if (!txtReport_->isHidden()) {
      rtb1_->show();
      rtb1_->raise();
    }
  } else {
    showReport(txtReport_, qs(report_.text));
    gridShown_ = true;
  }
  reportBuilt_ = true;
}

// Lines without tabs become paragraphs. Each run of consecutive tabbed lines becomes one
// borderless table, as wide as its widest row. Every column except the last gets a right padding
// of three M widths. Example: "Math\t\t3 of 4 correct. (3 points)" splits on the tab run into two
// cells.
void frmScore::showReport(QTextEdit* box, const QString& text) {
  box->clear();
  QTextCursor cursor(box->document());
  static const QRegularExpression tabRun("\t+");
  // CR LF becomes LF first, so a CR is never left at the end of a cell or paragraph.
  const QStringList lines = QString(text).replace("\r\n", "\n").split('\n');
  bool blockEmpty = true;  // the cursor stands in an empty line, ready for the next one
  for (qsizetype i = 0; i < lines.size();) {
    if (!lines[i].contains('\t')) {
      // blockEmpty makes the first line use the document's existing empty block instead of adding
      // a blank line above it.
      if (!blockEmpty) cursor.insertBlock();
      cursor.insertText(lines[i]);
      blockEmpty = false;
      ++i;
      continue;
    }
    // A run of lines with columns becomes one grid; a run of tabs parts two columns.
    std::vector<QStringList> rows;
    qsizetype columns = 0;
    for (; i < lines.size() && lines[i].contains('\t'); ++i) {
      rows.push_back(lines[i].split(tabRun));
      columns = std::max(columns, rows.back().size());
    }
    if (!blockEmpty) cursor.insertBlock();
    QTextTableFormat grid;
    grid.setBorder(0);
    grid.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    grid.setCellPadding(0);
    grid.setCellSpacing(0);
    // A row with fewer cells than the widest leaves its remaining cells empty.
    QTextTable* table = cursor.insertTable(static_cast<int>(rows.size()), static_cast<int>(columns), grid);
    const qreal gap = box->fontMetrics().horizontalAdvance("MMM");
    for (size_t r = 0; r < rows.size(); ++r)
      for (qsizetype c = 0; c < rows[r].size(); ++c) {
        QTextTableCell cell = table->cellAt(static_cast<int>(r), static_cast<int>(c));
        if (c + 1 < columns) {
          QTextTableCellFormat format = cell.format().toTableCellFormat();
          format.setRightPadding(gap);
          cell.setFormat(format);
        }
        cell.firstCursorPosition().insertText(rows[r][c]);
      }
    // The line that follows starts a paragraph of its own below the grid (the one the grid
    // leaves after itself shows no line of its own).
    cursor.movePosition(QTextCursor::End);
    blockEmpty = false;
  }
  // Scrolls the box back to the top of the report.
  box->moveCursor(QTextCursor::Start);
}

void frmScore::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  runWindowBlock(kWindowKey, "resize");
  // When the script's resize block suppresses the default response, the layout is left to the
  // script.
  if (results::reportScriptHooks().defaultResponseSuppressed()) return;
  layOut();
}

// Recomputes the layout from the current size in twips. Example: a 9900 × 8700 window gives a
// 9630-wide title bar, Picture1 7980 high, a report 8910 × 5010, and the buttons at 7380. Exit
// sits at the right edge, Print Score and then Print Full Report 90 twips apart to its left.
void frmScore::layOut() {
  const int innerWidth = pixelsToTwips(width());
  const int innerHeight = pixelsToTwips(height());
  place(lbl3D_[0], innerWidth - 30, 0, 30, innerHeight);
  place(lbl3D_[1], 0, 0, innerWidth, 30);
  place(lbl3D_[2], 0, innerHeight - 30, innerWidth, 30);
  place(lbl3D_[3], 0, 0, 30, innerHeight);
  place(lblTitleBar_, kTitleLeft, kTitleTop, innerWidth - 270, kTitleHeight);
  place(lblTestName_, kTitleLeft + 120, kTitleTop + 60, innerWidth - 510, kTitleHeight - 120);
  const int pictureWidth = pixelsToTwips(lblTitleBar_->width());
  const int pictureHeight = innerHeight - kPictureTop - 120;
  place(Picture1_, kTitleLeft, kPictureTop, pictureWidth, pictureHeight);
  // The report keeps its current left edge, set to 360 in buildControls.
  const int reportLeft = pixelsToTwips(txtReport_->x());
  const int reportWidth = pictureWidth - 720;
  const int reportHeight = pictureHeight - 2970;
  place(txtReport_, reportLeft, kReportTop, reportWidth, reportHeight);
  const int right = reportLeft + reportWidth;
  const int buttonTop = kReportTop + reportHeight + 120;
  // A button is as wide as its caption needs ("Print Full Report" does not fit the usual width).
  const auto buttonWidth = [](const QPushButton* b) { return std::max(kButtonWidth, pixelsToTwips(b->sizeHint().width())); };
  place(cmdExit_, right - buttonWidth(cmdExit_), buttonTop, buttonWidth(cmdExit_), kButtonHeight);
  place(cmdPrScore_, pixelsToTwips(cmdExit_->x()) - 90 - buttonWidth(cmdPrScore_), buttonTop, buttonWidth(cmdPrScore_), kButtonHeight);
  place(cmdPrReport_, pixelsToTwips(cmdPrScore_->x()) - 90 - buttonWidth(cmdPrReport_), buttonTop, buttonWidth(cmdPrReport_), kButtonHeight);
  // rtb1 follows txtReport's geometry, so the large-report view covers exactly the same area.
  rtb1_->setGeometry(txtReport_->geometry());
  // The title bar is lowered so that lblTestName, and not the bar, is drawn on top.
  lblTitleBar_->lower();
}

bool frmScore::eventFilter(QObject* watched, QEvent* event) {
  // The report cannot be selected or copied: the focus moves on, and while the mouse is held the
  // text waits in txtBackup.
  if (watched == txtReport_ && event->type() == QEvent::FocusIn) {
    // Returning false lets the box take focus first; the queued call then moves focus to Exit.
    QTimer::singleShot(0, cmdExit_, [this] { cmdExit_->setFocus(); });
    return false;
  }
  if (watched == txtReport_->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      // On a press the text moves to txtBackup and the box empties, so dragging has nothing to
      // select.
      txtBackup_->setPlainText(txtReport_->toPlainText());
      txtReport_->clear();
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      const QString kept = txtBackup_->toPlainText();
      // The report comes back in its grid; any other text as it was.
      if (gridShown_) showReport(txtReport_, qs(report_.text));
      else txtReport_->setPlainText(kept);
      return true;
    }
    // Double clicks and moves are swallowed too, so no selection can begin between press and
    // release.
    if (event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseMove) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void frmScore::keyPressEvent(QKeyEvent* event) {
  // Only cmdExit closes the window.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmScore::exitWindow() {
  // Disabling Exit keeps a second click from accepting again; open enables it again.
  cmdExit_->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  accept();
  QApplication::restoreOverrideCursor();
}

void frmScore::printScoreSheet() {
  results::ScoreSheet sheet;
  sheet.testName = data_.header().appearance.title;
  sheet.studentName = session_->studentName();
  // The grade is taken from the label text as it is shown.
  sheet.grade = fromQs(lblGrade_->text());
  // floor rounds down, so 87.9 prints as 87.
  sheet.score = static_cast<long long>(std::floor(figures_.exactScore()));
  sheet.passingScore = figures_.passingScore;
  sheet.myBarWidth = myBar_;
  sheet.passingBarWidth = passingBar_;
  sheet.date = fromQs(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
  sheet.elapsed = session_->clockText();
  // When custom text replaced the report, this list is empty and the sheet lists no categories.
  sheet.categories = report_.categories;
  runPrintJob(prompts_, [&](results::PrintDevice& device) { return results::printScoreSheet(device, sheet); },
              "Your score results have been successfully sent to the default printer.", "Print Successful");
}

void frmScore::printStudyAidReport() {
  if (questions_.empty()) questions_ = results::loadSittingQuestions(prompts_, data_.testFolder(), results::kConnectionRetry);
  results::Sitting sitting(questions_, session_->answers(), [this](const std::string& t) { return data_.resolveText(t); });
  runPrintJob(prompts_,
              [&](results::PrintDevice& device) {
                return results::printStudyAidReport(device, sitting, data_.header().appearance.title, customText_);
              },
              "Your study aid report has been successfully sent to the default printer.", "Print Successful");
}

// Records the window and the report text. It then handles each leading "print" action: text that
// starts with "study" (any case, after trimming) presses Print Full Report, anything else Print
// Score. A hidden button is reported to the actions as a failure. Finally the window exits.
void frmScore::answerFromActions(ActionSource& actions) {
  actions.record("window", {"frmScore"});
  activate();
  actions.record("report", {report_.text});
  // "print" presses Print Score, "print study" Print Full Report; then the window closes itself.
  while (auto a = actions.takeIf({"print"})) {
    const bool study = vb::startsWithIgnoreCase(vb::trim(a->text), "study");
    QPushButton* b = study ? cmdPrReport_ : cmdPrScore_;
    if (!b->isVisible()) actions.fail(replay::describe(*a) + ": " + fromQs(b->objectName()) + " is not shown");
    b->click();
  }
  exitWindow();
}

}  // namespace quiz::ui
