#include "flash/ui/frm_flash_help.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/ui/modal_runner.h"
#include "common/ui/qt_text.h"
#include "flash/ui/flash_windows.h"

namespace quiz::ui {

// Only the object name varies; every other option gets the same fixed value for all the flashcard
// dialogs.
FrameOptions flashFrame(const char* objectName) {
  FrameOptions o;
  o.objectName = objectName;
  o.appearancePrefix = "";
  o.placementSlot = 0;
  o.messageCue = false;
  o.scriptBlocks = false;
  return o;
}

// Plain text with blank lines between paragraphs, shown through setMessage.
QString flashHelpText() {
  return QStringLiteral(
      "NAVIGATION\n"
      "\n"
      "Each flashcard has two sides. The upper card is the front: it shows the question. The lower card "
      "is the back: it shows the answer.\n"
      "\n"
      "The list on the right holds every card of the set with its number, status, weight and topic. Click "
      "a card in the list to show it; the arrow keys move through the list as well.\n"
      "\n"
      "The Back and Next buttons of the toolbar show the previous and the next card. Next on the last card "
      "goes to the first, and Back on the first card goes to the last.\n"
      "\n"
      "The answer card reads \"Click here to see answer.\" until you click it; it then shows the correct "
      "choices and, under a line, the explanation.\n"
      "\n"
      "The Options menu has three switches: Auto Reveal Answer shows the answer with each card at once; "
      "Display Topic and Display Weight/Point Value add the card's topic and its weight and points above "
      "the question.\n"
      "\n"
      "The bar between the cards and the list changes their sizes: drag it left or right. The columns of "
      "the list can be made wider or narrower and moved by dragging their headings; a click on a heading "
      "sorts the list by that column, and a second click reverses the order.\n"
      "\n"
      "A card you have not looked at yet is \"Incomplete\"; once shown it is \"Viewed\".\n"
      "\n"
      "GRADING AND SCORING\n"
      "\n"
      "Judge yourself: after looking at the answer, press Correct if you knew it or Incorrect if you did "
      "not. The card's status and colour show your judgement. Grade shows your progress: the cards you "
      "judged correct in each topic, the points they are worth, and your cumulative score against the "
      "required score.\n"
      "\n"
      "CONFIGURING THE INTERFACE\n"
      "\n"
      "The Options menu sets the colour of the cards (Flashcard Color), the colour of their text (Text "
      "Color) and the size of the text (8 to 24 points).\n"
      "\n"
      "PRINTING\n"
      "\n"
      "File - Print current flashcard prints the card on show on a sheet of 8.5 x 11 paper: the question "
      "on the upper half and the answer on the lower half. Fold the sheet in half so that the question "
      "and the answer fall on the two sides of a card.\n");
}

frmFlashHelp::frmFlashHelp(QWidget* parent) : DialogFrame(flashFrame("frmFlashHelp"), parent) {
  setTitle(" Help Using F L A S H C A R D S");
  setWindowTitle(" Help Using F L A S H C A R D S");
  setMessage(flashHelpText());
  // The text can be selected with the mouse but not edited.
  messageField()->setTextInteractionFlags(Qt::TextSelectableByMouse);
  messageField()->setObjectName("Text1");
  // The viewport, not the field itself, receives the mouse release that eventFilter acts on.
  messageField()->viewport()->installEventFilter(this);
  Command1_ = makeFrameButton("Close", "Command1", this);
  setMainButton(Command1_);
  connect(Command1_, &QPushButton::clicked, this, &QDialog::accept);
  setDefaultSize(560, 520);
}

void frmFlashHelp::layoutFields() {
  const QRect c = contentRect();
  const int buttonsTop = c.bottom() - 14 - 30 + 1;
  // Example: a content rect at 0,0 of 560 by 520 has bottom 519 and buttonsTop 476. The text field
  // then gets 532 by 452 px, with 12 px above it and 12 px before the button row.
  messageField()->setGeometry(c.left() + 14, c.top() + 12, c.width() - 28, buttonsTop - c.top() - 24);
  Command1_->setGeometry(c.right() - 14 - 96 + 1, buttonsTop, 96, 30);
}

bool frmFlashHelp::eventFilter(QObject* watched, QEvent* event) {
  // A click into the text moves the focus to Close.
  if (Command1_ && watched == messageField()->viewport() && event->type() == QEvent::MouseButtonRelease)
    Command1_->setFocus();
  // The release is not consumed, so the text still handles it after the focus moves.
  return DialogFrame::eventFilter(watched, event);
}

frmAbout::frmAbout(const QString& testTitle, const QString& copyright, QWidget* parent)
    : DialogFrame(flashFrame("frmAbout"), parent) {
  setTitle("About Flashcards");
  messageField()->hide();
  const auto label = [this](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
  };
  lblProgram_ = label("lblProgram", "F L A S H   C A R D S");
  // The same title appears twice: the grey shadow label sits 2 px right and 2 px down, and the
  // coloured title is laid over it.
  lblTitleShadow_ = label("lblTitleShadow", testTitle);
  lblTestTitle_ = label("lblTitle", testTitle);
  lblCopyright_ = label("lblCopyright", copyright);
  lblNotice_ = label("lblNotice",
                     "Flashcards for practice and study. Free to use for practice and teaching; the questions "
                     "belong to the makers of the test.");
  lblProgram_->setStyleSheet("color: rgb(28,44,68); font-size: 15pt; font-weight: bold;");
  lblTitleShadow_->setStyleSheet("color: rgb(180,186,196); font-size: 13pt; font-weight: bold;");
  // A transparent background lets the shadow show around the title's glyphs.
  lblTestTitle_->setStyleSheet("color: rgb(20,60,140); font-size: 13pt; font-weight: bold; background: transparent;");
  lblNotice_->setStyleSheet("color: rgb(80,80,80); font-size: 8pt;");
  cmdOK_ = makeFrameButton("OK", "cmdOK", this);
  setMainButton(cmdOK_);
  connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
  setDefaultSize(420, 300);
}

void frmAbout::layoutFields() {
  const QRect c = contentRect();
  const int w = c.width() - 32;
  const int left = c.left() + 16;
  lblProgram_->setGeometry(left, c.top() + 14, w, 30);
  lblTitleShadow_->setGeometry(left + 2, c.top() + 56, w, 48);
  lblTestTitle_->setGeometry(left, c.top() + 54, w, 48);
  // raise() keeps the title above its shadow whatever their creation order.
  lblTestTitle_->raise();
  lblCopyright_->setGeometry(left, c.top() + 108, w, 22);
  lblNotice_->setGeometry(left, c.top() + 134, w, 44);
  // OK is centred horizontally: for a width of 420 it sits 162 px from the left edge.
  cmdOK_->setGeometry(c.left() + (c.width() - 96) / 2, c.bottom() - 14 - 30 + 1, 96, 30);
}

void runFlashHelp(ModalRunner& runner, QWidget* owner) {
  // The dialog is a local, so it exists only for the runner's call.
  frmFlashHelp window(owner);
  runner.show(window, "frmFlashHelp");
}

void runFlashAbout(const flash::FlashSession& session, ModalRunner& runner, QWidget* owner) {
  frmAbout window(qs(session.appearance().title), qs(session.copyrightLine()), owner);
  runner.show(window, "frmAbout");
}

}  // namespace quiz::ui
