/*
 * Shows the question-count window, built on DialogFrame, that offers a list of counts from
 * questionCountChoices and turns the chosen entry into an answer with questionCountResult when OK
 * is pressed. askQuestionCount shows either the program's kept window or a new one, fills it for
 * this test and runs it through the ModalRunner. A replayed "pick" action is matched against the
 * list entries, trimmed and ignoring case.
 */
#include "delivery/ui/frm_nquestions.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/vbtext.h"
#include "delivery/question_count.h"
#include "common/ui/qt_text.h"
#include "common/ui/showing_window.h"

namespace quiz::ui {

namespace {
// The flash program's frame has no appearance prefix, placement slot 0 and no script blocks;
// otherwise the prefix is "selectq" and the slot is 7.
FrameOptions countFrame(bool flash) {
  FrameOptions o;
  o.objectName = "frmNQuestions";
  o.windowKey = "SelectQ";
  o.appearancePrefix = flash ? "" : "selectq";
  o.placementSlot = flash ? 0 : 7;
  o.positionRule = SlotPositionRule::EitherNotZero;
  o.messageCue = false;
  o.scriptBlocks = !flash;
  return o;
}
}  // namespace

frmNQuestions::frmNQuestions(const std::string& testTitle, int available, bool flashVariant, QWidget* parent)
    : DialogFrame(countFrame(flashVariant), parent), flash_(flashVariant) {
  QFont font("Tahoma");
  font.setPointSizeF(8.25);
  setWindowFontOnly(font);
  // Appended to the frame's rules so that its own rules stay in force.
  setStyleSheet(styleSheet() + "QLabel[frameRole=\"bg\"] { background: white; }");

  Combo1_ = new QComboBox(this);
  Combo1_->setObjectName("Combo1");
  Combo1_->setAccessibleName("Number of questions");
  Combo1_->setEditable(false);
  Combo1_->installEventFilter(this);

  cmdOK_ = makeFrameButton("&OK", flashVariant ? "Command1" : "cmdOK", this);
  setMainButton(cmdOK_);
  connect(cmdOK_, &QPushButton::clicked, this, [this] {
    // The answer is computed at click time from the shown entry and the count from the latest
    // fill.
    result_ = questionCountResult(fromQs(Combo1_->currentText()), available_);
    accept();
  });

  // Decorations the appearance settings may show.
  Label3_ = new QLabel(this);
  Label3_->setObjectName("Label3");
  Label3_->hide();
  Label5_ = new QLabel(this);
  Label5_->setObjectName("Label5");
  Label5_->hide();

  fill(testTitle, available);
  QFont messageFont = messageField()->font();
  messageFont.setPointSizeF(9.5);
  messageField()->setFont(messageFont);
  // Renaming happens after fill, so the frame's parts are renamed with their texts already set.
  if (flashVariant) {
    titleLabel()->setObjectName("Label6");
    titleBar()->setObjectName("Label2");
    messageField()->setObjectName("Label4");
  }
  setDefaultSize(400, 196);
}

void frmNQuestions::fill(const std::string& testTitle, int available) {
  available_ = available;
  Combo1_->clear();
  for (const std::string& choice : questionCountChoices(available)) Combo1_->addItem(qs(choice));
  Combo1_->setCurrentIndex(0);
  setTitle(qs(testTitle));
  setMessage(qs(flash_ ? flashcardCountMessage(available) : questionCountMessage(available)));
}

void frmNQuestions::startShowing() {
  DialogFrame::startShowing();
  // Cleared after the base class runs, so a kept window never reports the previous showing's
  // answer.
  result_.clear();
}

void frmNQuestions::layoutFields() {
  const QRect c = contentRect();
  // QRect::bottom() is top + height - 1, hence the + 1. A content area from y 30 with height 150
  // has bottom 179, giving rowTop 136; the 30-pixel row ends at 165, leaving a 14-pixel margin.
  const int rowTop = c.bottom() - 14 - 30 + 1;
  messageField()->setGeometry(c.left() + 14, c.top() + 12, c.width() - 28, rowTop - c.top() - 22);
  Combo1_->setGeometry(c.left() + 14, rowTop, 120, 30);
  cmdOK_->setGeometry(c.right() - 14 - 96 + 1, rowTop, 96, 30);
}

bool frmNQuestions::eventFilter(QObject* watched, QEvent* event) {
  // Selection only: typed characters choose nothing.
  if (watched == Combo1_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Printable keys other than Space are consumed, so typing never jumps to an entry; arrows and
    // Space still reach the box.
    if (!key->text().isEmpty() && key->text().at(0).isPrint() && key->key() != Qt::Key_Space) return true;
  }
  return DialogFrame::eventFilter(watched, event);
}

std::string askQuestionCount(const std::string& testTitle, int available, bool flashVariant, ModalRunner& runner,
                             frmNQuestions* kept) {
  ShowingWindow<frmNQuestions> shown(kept, nullptr, testTitle, available, flashVariant);
  frmNQuestions& window = *shown;
  // Refilled because a kept window may still hold another test's title and counts.
  window.fill(testTitle, available);
  runner.run(window, "frmNQuestions", [&window](ActionSource& actions) {
    const replay::Action a = actions.expect({"pick"}, "the question count window");
    const std::string wanted = vb::trim(a.text);
    int found = -1;
    // The search stops at the first matching entry.
    for (int i = 0; i < window.choices()->count() && found < 0; ++i)
      if (vb::equalsIgnoreCase(vb::trim(fromQs(window.choices()->itemText(i))), wanted)) found = i;
    if (found < 0) actions.fail(replay::describe(a) + ": the question count window offers no such choice");
    window.choices()->setCurrentIndex(found);
    window.okButton()->click();
  });
  return window.result();
}

}  // namespace quiz::ui
