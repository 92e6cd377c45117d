/*
 * Shows the sitting's marked questions with their answers and lets the candidate review one,
 * cancel or end the test; the choice is kept in choice_ before the dialog accepts or rejects. The
 * private constructor builds the controls once, and fill sets the title, rows and form, and may
 * run again on the same window. The form's texts decide which instruction label shows and whether
 * Cancel appears. Cancel sits in End Test's exact place, so only one of them can be reached.
 * layoutFields places everything from the frame's content rect.
 */
#include "examrun/ui/frm_marked_questions.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "examrun/marked_list.h"
#include "examrun/ui/session_windows.h"
#include "examrun/ui/text_window_frame.h"
#include "common/ui/qt_text.h"

namespace quiz::ui {

namespace {
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;
constexpr int kQuestionColumnWidth = 110;

FrameOptions markedFrame() {
  FrameOptions o;
  o.objectName = "frmMarkedQuestions";
  o.windowKey = "ReviewQ";
  o.appearancePrefix = "reviewq";
  o.placementSlot = 5;
  o.messageCue = false;
  return o;
}

// Plain text, so a label never reads its text as markup.
QLabel* makeLabel(const QString& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}
}  // namespace

frmMarkedQuestions::frmMarkedQuestions(const SessionWindowContext& context, MarkedListForm form,
                                       const std::vector<MarkedRow>& rows, QWidget* parent)
    : frmMarkedQuestions(parent) {
  fill(context, form, rows);
}

// form_ holds Cancel until fill gives the real form.
frmMarkedQuestions::frmMarkedQuestions(QWidget* parent) : DialogFrame(markedFrame(), parent), form_(MarkedListForm::Cancel) {
  QFont font("Tahoma");
  font.setPointSizeF(8.25);
  setWindowFontOnly(font);
  messageField()->hide();
  titleLabel()->setObjectName("lblTestName");
  if (QLabel* back = findChild<QLabel*>("lblBG", Qt::FindDirectChildrenOnly)) back->setObjectName("lblBack");

  Label1_ = makeLabel(qs(kMarkedListHeading), "Label1", this);
  QFont heading = font;
  heading.setBold(true);
  Label1_->setFont(heading);
  // Both instruction labels are built with the End Test and Cancel forms' texts; fill shows at
  // most one, chosen by the form's instructionLabel of 2 or 3.
  Label2_ = makeLabel(qs(markedListTexts(MarkedListForm::EndTest).instruction), "Label2", this);
  Label3_ = makeLabel(qs(markedListTexts(MarkedListForm::Cancel).instruction), "Label3", this);

  ListView1_ = new QTreeWidget(this);
  ListView1_->setObjectName("ListView1");
  ListView1_->setAccessibleName("Marked questions");
  ListView1_->setColumnCount(2);
  ListView1_->setHeaderLabels({"Question", "Your answer"});
  ListView1_->setRootIsDecorated(false);
  ListView1_->setUniformRowHeights(true);
  ListView1_->setAllColumnsShowFocus(true);
  ListView1_->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1_->header()->setSectionsMovable(false);
  ListView1_->header()->setStretchLastSection(false);
  ListView1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  Command1_ = makeFrameButton("&Review", "Command1", this);
  cmdCancel_ = makeFrameButton("&Cancel", "cmdCancel", this);
  Command2_ = makeFrameButton("End Test", "Command2", this);
  setMainButton(Command1_);

  // Review is enabled only while a row is current.
  connect(ListView1_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current) { Command1_->setEnabled(current != nullptr); });
  connect(ListView1_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { reviewRow(item); });
  connect(Command1_, &QPushButton::clicked, this, [this] { reviewRow(ListView1_->currentItem()); });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] {
    choice_ = ReviewChoice::cancel();
    reject();
  });
  connect(Command2_, &QPushButton::clicked, this, [this] {
    choice_ = ReviewChoice::endTest();
    accept();
  });
  setDefaultSize(480, 420);
}

void frmMarkedQuestions::fill(const SessionWindowContext& context, MarkedListForm form, const std::vector<MarkedRow>& rows) {
  form_ = form;
  // Reset on each fill, so a dialog closed without a button reports cancel.
  choice_ = ReviewChoice::cancel();
  setTitle(qs(context.testTitle));
  const MarkedListTexts texts = markedListTexts(form);
  Label2_->setVisible(texts.instructionLabel == 2);
  Label3_->setVisible(texts.instructionLabel == 3);

  ListView1_->clear();
  for (const MarkedRow& row : rows) {
    auto* item = new QTreeWidgetItem(ListView1_, QStringList{qs(row.label), qs(row.answer)});
    item->setData(0, Qt::UserRole, row.question);
  }
  // The first row starts selected, so Review is enabled unless there are no rows.
  if (ListView1_->topLevelItemCount() > 0) ListView1_->setCurrentItem(ListView1_->topLevelItem(0));
  Command1_->setEnabled(ListView1_->currentItem() != nullptr);

  cmdCancel_->setVisible(texts.cancelVisible);
  if (texts.cancelVisible) {
    // Cancel lies over End Test; nothing reaches the covered button.
    Command2_->setFocusPolicy(Qt::NoFocus);
    Command2_->lower();
  } else {
    // Without Cancel, End Test takes focus again and comes to the top.
    Command2_->setFocusPolicy(Qt::StrongFocus);
    Command2_->raise();
  }

  // The style is set on the first fill only; later fills keep that context's colours.
  if (!styled_) {
    styled_ = true;
    applyMainWindowStyle(this, context.threeD, context.mainBackColor);
  }
}

void frmMarkedQuestions::reviewRow(QTreeWidgetItem* item) {
  if (!item) return;
  // The review target comes from the row's label text in column 0.
  choice_ = ReviewChoice::pick(reviewTargetOfRow(fromQs(item->text(0))));
  accept();
}

// Sizes are in pixels from the content rect, except the list height, which follows the window
// height: a 420-high window gives a 233-high list, and a 458-wide rect gives fields 436 wide with
// a second column of 436 - 20 - 110 = 306.
void frmMarkedQuestions::layoutFields() {
  const QRect bg = contentRect();
  const int left = bg.left() + 11;
  const int width = std::max(40, bg.width() - 22);
  Label1_->setGeometry(left, bg.top() + 10, width, 18);
  const int listTop = bg.top() + 34;
  const int listHeight = std::max(40, height() - 187);
  ListView1_->setGeometry(left, listTop, width, listHeight);
  ListView1_->setColumnWidth(0, kQuestionColumnWidth);
  ListView1_->setColumnWidth(1, std::max(40, width - 20 - kQuestionColumnWidth));
  const int instructionTop = listTop + listHeight + 6;
  Label2_->setGeometry(left, instructionTop, width, 44);
  Label3_->setGeometry(left, instructionTop, width, 44);
  const int buttonTop = instructionTop + 44 + 8;
  // Review's right edge ends 24 pixels inside the rect's right edge; Cancel and End Test share the
  // place 6 pixels to its left.
  const int reviewLeft = bg.right() - 24 - kButtonWidth + 1;
  Command1_->setGeometry(reviewLeft, buttonTop, kButtonWidth, kButtonHeight);
  const QRect cancelPlace(reviewLeft - 6 - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight);
  cmdCancel_->setGeometry(cancelPlace);
  Command2_->setGeometry(cancelPlace);
}

}  // namespace quiz::ui
