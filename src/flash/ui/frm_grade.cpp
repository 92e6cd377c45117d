/*
 * Builds the "Score Details" window from a GradeSummary and runs it. The constructor makes two
 * score labels, each over a white box with a coloured bar whose width is the summary's bar length
 * in twips converted to pixels, then a two-column list with one row per topic, and the Print and
 * Close buttons; layoutFields places them all from contentRect. print hands printGrade to the
 * shared print job with a wait cursor around it. runGradeWindow takes the grade from the session
 * once, so the window and the scripted transcript both use the same copy.
 */
#include "flash/ui/frm_grade.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "common/ui/dialog_settings.h"
#include "common/ui/modal_runner.h"
#include "common/ui/qt_text.h"
#include "flash/flash_printing.h"
#include "flash/ui/flash_windows.h"
#include "common/units.h"
#include "results/ui/print_jobs.h"

namespace quiz::ui {

namespace {
// Width of a bar's interior; layoutFields makes each box 2 px wider, so a full bar at x = 1 fills
// the box exactly inside its 1-px border.
constexpr int kBarBoxPx = units::twipsToPixels(flash::kGradeBarFull);  // 6040 twips
}  // namespace

// The grade and the three strings are kept for print(); prompts is held by reference, so the
// Prompts object must outlive the window.
frmGrade::frmGrade(const flash::GradeSummary& grade, std::string testTitle, std::string studentName,
                   std::string requiredScore, bool printAllowed, Prompts& prompts, QWidget* parent)
    : DialogFrame(flashFrame("frmGrade"), parent),
      grade_(grade),
      testTitle_(std::move(testTitle)),
      studentName_(std::move(studentName)),
      requiredScore_(std::move(requiredScore)),
      prompts_(prompts) {
  setTitle("Score Details");
  titleLabel()->setObjectName("Label1_0");
  titleBar()->setObjectName("Label5");
  messageField()->hide();
  // Appended to the frame's own style sheet so its rules stay in force; the gradeRole property set
  // on each label below picks which of these three rules applies.
  setStyleSheet(styleSheet() +
                "QLabel[gradeRole=\"box\"] { background: white; border: 1px solid rgb(120,130,145); }"
                "QLabel[gradeRole=\"required\"] { background: rgb(230,150,0); }"
                "QLabel[gradeRole=\"cumulative\"] { background: rgb(0,128,0); }");

  // Named child labels; layoutFields reaches them through the members, and the object names
  // identify them.
  const auto label = [this](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    return l;
  };
  Label1_1_ = label("Label1_1", qs(grade.requiredText));
  Label1_2_ = label("Label1_2", {});
  Label1_2_->setProperty("gradeRole", "box");
  // The bar is a child of its box, so its geometry is relative to the box: (1, 1) sits just inside
  // the border, and the 14-px height fits the 16-px box.
  requiredBar_ = new QLabel(Label1_2_);
  requiredBar_->setObjectName("requiredBar");
  requiredBar_->setProperty("gradeRole", "required");
  Label2_ = label("Label2", qs(grade.cumulativeText));
  Label4_ = label("Label4", {});
  Label4_->setProperty("gradeRole", "box");
  cumulativeBar_ = new QLabel(Label4_);
  cumulativeBar_->setObjectName("cumulativeBar");
  cumulativeBar_->setProperty("gradeRole", "cumulative");
  requiredBar_->setGeometry(1, 1, units::twipsToPixels(grade.requiredBar), 14);
  cumulativeBar_->setGeometry(1, 1, units::twipsToPixels(grade.cumulativeBar), 14);
  // A bar of zero length (or less) is hidden, so an empty score shows only the white box.
  requiredBar_->setVisible(grade.requiredBar > 0);
  cumulativeBar_->setVisible(grade.cumulativeBar > 0);

  ListView1_ = new QTreeWidget(this);
  ListView1_->setObjectName("ListView1");
  ListView1_->setColumnCount(2);
  ListView1_->setHeaderLabels({"Topic", "Result"});
  ListView1_->setRootIsDecorated(false);
  ListView1_->setFocusPolicy(Qt::NoFocus);
  // Mouse presses go to the viewport rather than to the tree widget, so the filter is installed
  // there.
  ListView1_->viewport()->installEventFilter(this);
  // Rows keep the summary's order; the tooltip shows the whole topic when the first column cuts it
  // short.
  for (const flash::GradeRow& row : grade.rows) {
    auto* item = new QTreeWidgetItem(ListView1_, {qs(row.topic), qs(row.text)});
    item->setToolTip(0, qs(row.topic));
  }

  Command2_ = makeFrameButton("Print", "Command2", this);
  // A hidden Print stays connected; only its visibility depends on printAllowed.
  Command2_->setVisible(printAllowed);
  connect(Command2_, &QPushButton::clicked, this, &frmGrade::print);
  Command1_ = makeFrameButton("Close", "Command1", this);
  setMainButton(Command1_);
  connect(Command1_, &QPushButton::clicked, this, &QDialog::accept);
  setDefaultSize(kBarBoxPx + 60, 440);
}

// Stacks the two label-and-box pairs from the top (22 px from label to box, 28 px then 30 px below
// each box), pins the 30-px buttons 14 px above the bottom, and gives the list whatever height
// lies between, less a 12-px gap.
void frmGrade::layoutFields() {
  const QRect c = contentRect();
  const int left = c.left() + 20;
  int y = c.top() + 14;
  Label1_1_->setGeometry(left, y, c.width() - 40, 20);
  y += 22;
  Label1_2_->setGeometry(left, y, kBarBoxPx + 2, 16);
  y += 28;
  Label2_->setGeometry(left, y, c.width() - 40, 20);
  y += 22;
  Label4_->setGeometry(left, y, kBarBoxPx + 2, 16);
  y += 30;
  // QRect::bottom() is inclusive (top + height - 1), hence the + 1; the same holds for right()
  // below.
  const int buttonsTop = c.bottom() - 14 - 30 + 1;
  ListView1_->setGeometry(left, y, c.width() - 40, buttonsTop - 12 - y);
  // Both sections get half the list width minus 40 twips, so together they are 80 twips narrower
  // than the list.
  const int half = ListView1_->width() / 2 - units::twipsToPixels(40);
  ListView1_->header()->resizeSection(0, half);
  ListView1_->header()->resizeSection(1, half);
  Command1_->setGeometry(c.right() - 20 - 96 + 1, buttonsTop, 96, 30);
  // Print sits 10 px left of Close; both are 96 px wide.
  Command2_->setGeometry(c.right() - 20 - 96 - 10 - 96 + 1, buttonsTop, 96, 30);
}

bool frmGrade::eventFilter(QObject* watched, QEvent* event) {
  // A click into the list moves the focus to Close.
  if (ListView1_ && watched == ListView1_->viewport() && event->type() == QEvent::MouseButtonPress) Command1_->setFocus();
  // The event is never consumed here; the focus move only comes before the base class's handling.
  return DialogFrame::eventFilter(watched, event);
}

// runPrintJob receives a job that reports whether the page was sent, plus the message and title to
// use; the wait cursor covers only the printGrade call.
void frmGrade::print() {
  runPrintJob(
      prompts_,
      [this](results::PrintDevice& device) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool sent = flash::printGrade(device, grade_, testTitle_, studentName_, requiredScore_);
        QApplication::restoreOverrideCursor();
        return sent;
      },
      flash::kGradePrintedMessage, flash::kGradePrintedTitle);
}

void runGradeWindow(flash::FlashSession& session, Prompts& prompts, ModalRunner& runner, QWidget* owner) {
  // Copied once, so the rows recorded below are exactly those the window shows.
  const flash::GradeSummary grade = session.grade();
  frmGrade window(grade, session.appearance().title, session.studentNameShown(), session.requiredScore(),
                  session.printAllowed(), prompts, owner);
  // Worked by actions, the window's rows and scores go to the transcript and it closes at once.
  runner.run(window, "frmGrade", [&](ActionSource& actions) {
    // Rows are recorded first, in list order, and then the required and cumulative texts as one
    // "score" entry.
    for (const flash::GradeRow& row : grade.rows) actions.record("grade", {row.topic, row.text});
    actions.record("score", {grade.requiredText, grade.cumulativeText});
    window.closeButton()->click();
  });
}

}  // namespace quiz::ui
