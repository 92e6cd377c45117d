/*
 * Shows a frameless modal login window that checks the typed name and password against the test
 * folder's student file. Each Login press asks StudentFile. An admitted student is stored and the
 * window accepted, a refusal shows its reason, a file error shows the sync message, and in both
 * failing cases the window stays open. Cancel and the close mark store the kCancelledLogin name
 * and reject, while Escape is swallowed. runStudentLogin drives the window through a ModalRunner,
 * feeding replayed "login" actions until it closes, and copies the stored name and password into
 * the caller's LoggedInStudent only after an accepted, uncancelled login.
 */
#include "delivery/ui/frm_login.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "common/vbtext.h"
#include "delivery/student_login.h"
#include "common/ui/qt_text.h"
#include "common/ui/window_blocks.h"
#include "common/ui/window_drag.h"

namespace quiz::ui {

namespace {
// Names this window's script blocks in every runWindowBlock call.
constexpr const char* kWindowKey = "login";
constexpr int kWidth = 430;
constexpr int kHeight = 318;

// An index of -1 or below leaves the label without an "index" property; labels that share an
// object name are told apart by it.
QLabel* makeLabel(const QString& text, const char* name, QWidget* parent, int index = -1) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  if (index >= 0) label->setProperty("index", index);
  return label;
}
}  // namespace

frmLogin::frmLogin(const std::string& testFolder, const std::string& testTitle, Prompts& prompts, bool flashVariant,
                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      testFolder_(testFolder),
      prompts_(prompts),
      scriptBlocks_(!flashVariant) {
  setObjectName("frmLogin");
  setModal(true);
  setFixedSize(kWidth, kHeight);
  setAttribute(Qt::WA_StyledBackground);
  // Rules are matched by object name, so every label named "Label1" or "Label2" gets the same rule
  // whatever its index.
  setStyleSheet(
      "QDialog#frmLogin { background: rgb(244,246,249); border: 1px solid rgb(43,58,79); }"
      "QLabel#Label5 { background: rgb(28,44,68); border-bottom: 2px solid rgb(245,196,0); }"
      "QLabel#Label1 { background: transparent; font-size: 15pt; font-weight: bold; }"
      "QLabel#Label10 { color: rgb(200,210,225); background: transparent; }"
      "QLabel#Label7, QLabel#Label8 { color: rgb(96,104,116); }"
      "QLabel#lblClose { color: white; background: transparent; font-weight: bold; }");

  Label5_ = makeLabel({}, "Label5", this);
  Label5_->setGeometry(0, 0, kWidth, 64);
  // The heading and its shadow.
  Label1_[1] = makeLabel("Network Test Login", "Label1", this, 1);
  // The shadow copy sits one pixel right of and below the white text. It is created first, so its
  // sibling, created later, is painted on top.
  Label1_[1]->setStyleSheet("color: rgb(8,16,30);");
  Label1_[1]->setGeometry(19, 9, 320, 30);
  Label1_[0] = makeLabel("Network Test Login", "Label1", this, 0);
  Label1_[0]->setStyleSheet("color: white;");
  Label1_[0]->setGeometry(18, 8, 320, 30);
  Label1_[2] = makeLabel("Network Test Login", "Label1", this, 2);
  // The third heading copy exists only to complete the indexed set and is never shown.
  Label1_[2]->hide();
  Label10_ = makeLabel("Name and Password required ...", "Label10", this);
  Label10_->setGeometry(20, 38, 330, 20);

  lblClose_ = makeLabel("x", "lblClose", this);
  lblClose_->setAlignment(Qt::AlignCenter);
  lblClose_->setToolTip(" Close ");
  lblClose_->setGeometry(kWidth - 30, 6, 22, 22);
  lblClose_->setCursor(Qt::PointingHandCursor);
  // The filter gives the close mark its hover colour and its click.
  lblClose_->installEventFilter(this);

  Label2_[2] = makeLabel("Please Enter your Name and Password", "Label2", this, 2);
  Label2_[2]->setGeometry(24, 76, kWidth - 48, 20);
  QFont bold = Label2_[2]->font();
  bold.setBold(true);
  Label2_[2]->setFont(bold);
  Label2_[0] = makeLabel(qs(testTitle), "Label2", this, 0);
  Label2_[0]->setGeometry(24, 98, kWidth - 48, 20);
  Label2_[0]->setStyleSheet("color: rgb(28,44,68);");

  Label2_[1] = makeLabel("Name", "Label2", this, 1);
  Label2_[1]->setGeometry(24, 134, 80, 26);
  Text1_ = new QLineEdit(this);
  Text1_->setObjectName("Text1");
  Text1_->setGeometry(110, 132, kWidth - 134, 28);
  Label2_[3] = makeLabel("Password", "Label2", this, 3);
  Label2_[3]->setGeometry(24, 172, 80, 26);
  Text2_ = new QLineEdit(this);
  Text2_->setObjectName("Text2");
  Text2_->setEchoMode(QLineEdit::Password);
  Text2_->setGeometry(110, 170, kWidth - 134, 28);
  // The fields are read by their labels.
  Label2_[1]->setBuddy(Text1_);
  Label2_[3]->setBuddy(Text2_);

  Label7_ = makeLabel("Name and Password Fields are Case-sensitive", "Label7", this);
  Label7_->setGeometry(110, 204, kWidth - 134, 20);
  Label8_ = makeLabel("Client Release 4.3.0", "Label8", this);
  Label8_->setGeometry(24, kHeight - 40, 160, 20);

  cmdOK_ = new QPushButton("&Login", this);
  cmdOK_->setObjectName("cmdOK");
  // Enter in either field presses Login. Cancel is kept from becoming the default button when it
  // has focus.
  cmdOK_->setDefault(true);
  cmdOK_->setGeometry(kWidth - 224, kHeight - 48, 96, 32);
  Command2_ = new QPushButton("&Cancel", this);
  Command2_->setObjectName("Command2");
  Command2_->setAutoDefault(false);
  Command2_->setGeometry(kWidth - 120, kHeight - 48, 96, 32);

  EventTimer_ = new QTimer(this);
  EventTimer_->setObjectName("EventTimer");
  if (scriptBlocks_) connect(EventTimer_, &QTimer::timeout, this, [] { runWindowBlock(kWindowKey, "timer"); });

  auto* drag = new WindowDrag(this);
  drag->attach(Label1_[0]);
  drag->attach(Label5_);
  drag->attach(Label10_);

  connect(cmdOK_, &QPushButton::clicked, this, &frmLogin::tryLogin);
  connect(Command2_, &QPushButton::clicked, this, &frmLogin::cancel);
  // The name field has focus when the window first appears.
  Text1_->setFocus();
}

// Cancellation is read from the stored name alone, not from the dialog result.
bool frmLogin::cancelled() const { return name_ == kCancelledLogin; }

void frmLogin::tryLogin() {
  const std::string name = fromQs(Text1_->text());
  const std::string password = fromQs(Text2_->text());
  // The student file is looked up afresh on every press.
  const StudentFile::LoginResult result = StudentFile::inFolder(testFolder_).login(name, password);
  switch (result.status) {
    case StudentFile::LoginStatus::Admitted:
      name_ = name;
      password_ = password;
      accept();
      return;
    case StudentFile::LoginStatus::Refused:
      prompts_.information(result.refusal, "Access Denied");
      break;
    case StudentFile::LoginStatus::FileError:
      prompts_.information(kStudentSyncMessage, kStudentSyncTitle);
      break;
  }
  // After a refusal or file error the window stays open, ready for another attempt.
  Text1_->setFocus();
}

void frmLogin::cancel() {
  name_ = kCancelledLogin;
  // A cancel leaves no password from an earlier attempt.
  password_.clear();
  reject();
}

void frmLogin::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centring and the load block happen on the first showing only.
  if (loaded_) return;
  loaded_ = true;
  // Centred on the owner, or on the screen without one.
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  // An owner counts only while it is visible; otherwise the whole screen geometry, or a fixed 1024
  // by 768 rectangle, is used.
  const QRect area = parentWidget() && parentWidget()->isVisible() ? parentWidget()->frameGeometry()
                                                                   : (screen ? screen->geometry() : QRect(0, 0, 1024, 768));
  move(area.center() - rect().center());
  if (scriptBlocks_) runWindowBlock(kWindowKey, "load");
}

void frmLogin::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (scriptBlocks_) runWindowBlock(kWindowKey, "resize");
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblClose_) {
    // The colour rule lasts only while the pointer is over the mark; Leave removes it.
    if (event->type() == QEvent::Enter) lblClose_->setStyleSheet("color: rgb(255,255,0);");
    if (event->type() == QEvent::Leave) lblClose_->setStyleSheet({});
    if (event->type() == QEvent::MouseButtonRelease) {
      cancel();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmLogin::keyPressEvent(QKeyEvent* event) {
  // Escape does not close the window; only Cancel and the close mark do.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool runStudentLogin(const std::string& testFolder, const std::string& testTitle, Prompts& prompts,
                     LoggedInStudent& student, QWidget* owner, bool flashVariant, ModalRunner& runner) {
  frmLogin window(testFolder, testTitle, prompts, flashVariant, owner);
  runner.run(window, "frmLogin", [&window](ActionSource& actions) {
    // A refused attempt leaves the window visible, so the loop reads the next "login" action; an
    // accepted login or a cancel ends it.
    while (window.isVisible()) {
      const replay::Action a = actions.expect({"login"}, "the login window");
      // Only a single argument equal to "cancel" in any case cancels; "login cancel x" is taken as
      // a name and password.
      if (a.args.size() == 1 && vb::lcase(a.args[0]) == "cancel") {
        window.cancelButton()->click();
        break;
      }
      // "login NAME PASSWORD": the name is the first word, the password the rest of the line.
      const std::string name = a.args.empty() ? std::string() : a.args[0];
      std::string password;
      if (!name.empty()) {
        // For the text "ann my pass", args[0] is "ann", the substring after it is " my pass", and
        // dropping one leading space gives "my pass".
        password = a.text.substr(a.text.find(name) + name.size());
        if (!password.empty() && password[0] == ' ') password.erase(0, 1);
      }
      window.nameBox()->setText(qs(name));
      window.passwordBox()->setText(qs(password));
      window.loginButton()->click();
    }
  });
  // A window closed any other way than an accepted login also returns false and leaves student
  // untouched.
  if (window.cancelled() || window.result() != QDialog::Accepted) return false;
  student = {window.studentName(), window.studentPassword()};
  return true;
}

}  // namespace quiz::ui
