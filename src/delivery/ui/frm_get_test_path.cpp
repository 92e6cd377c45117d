/*
 * Shows a frameless folder browser in which every folder the tree moves to is scanned for a test,
 * and OK is enabled only while that scan succeeds. A scan starts from a tree click or from
 * chooseFolder. It fills the hidden file list, asks folderHoldsTest for the test file and stores
 * the answer in testFile_. Cancel, Escape and the close mark all go through reject, which marks
 * the window cancelled and resets testFile_ to kNoTest. QtTestLocator::locate runs the window
 * through the ModalRunner, answers a replayed "locate" action by choosing a folder and pressing OK
 * or Cancel, and returns no value after a cancel.
 */
#include "delivery/ui/frm_get_test_path.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>

#include "common/vbtext.h"
#include "common/ui/qt_text.h"
#include "common/ui/window_blocks.h"
#include "common/ui/window_drag.h"

namespace quiz::ui {

namespace {
// Names this window's script blocks in every runWindowBlock call.
constexpr const char* kWindowKey = "TestBrowser";
constexpr int kWidth = 480;
constexpr int kHeight = 420;
}  // namespace

// The signals are connected before the start folder is applied, so setting the drive below already
// reaches the tree. The earlier addItems call, made before any connection, moves the tree nowhere.
frmGetTestPath::frmGetTestPath(const std::string& startFolder, bool scriptBlocks, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), scriptBlocks_(scriptBlocks) {
  setObjectName("frmGetTestPath");
  setWindowTitle("Test Locator");
  setFixedSize(kWidth, kHeight);
  setMouseTracking(true);
  setAutoFillBackground(true);
  setStyleSheet("QDialog#frmGetTestPath { background: #f2f2f2; border: 1px solid #606060; }");

  Label5_ = new QLabel(this);
  Label5_->setObjectName("Label5");
  Label5_->setGeometry(1, 1, kWidth - 2, 34);
  Label5_->setStyleSheet("background: white;");

  Label1_ = new QLabel("Test Locator", this);
  Label1_->setObjectName("Label1");
  Label1_->setProperty("index", 0);
  Label1_->setGeometry(12, 6, 300, 24);
  QFont bold = Label1_->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() + 2);
  Label1_->setFont(bold);

  Label2_ = new QLabel(
      "Browse for the path that contains the test you want to use. This path will become the default path "
      "each time this software is started. See the Developer help files for changing the path after setting "
      "it here.",
      this);
  Label2_->setObjectName("Label2");
  Label2_->setProperty("index", 2);
  Label2_->setWordWrap(true);
  Label2_->setGeometry(12, 42, kWidth - 24, 58);

  Drive1_ = new QComboBox(this);
  Drive1_->setObjectName("Drive1");
  Drive1_->setGeometry(12, 106, kWidth - 24, 26);
  // The drive list holds "/" first, then the home folder, then the root of each valid, ready
  // mounted volume, and skips any path already listed.
  QStringList roots{"/"};
  const QString home = QDir::homePath();
  if (!roots.contains(home)) roots << home;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath())) roots << volume.rootPath();
  Drive1_->addItems(roots);

  dirModel_ = new QFileSystemModel(this);
  // The tree shows folders only, without "." and ".."; files are read separately by scanFolder.
  dirModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  dirModel_->setRootPath("/");
  Dir1_ = new QTreeView(this);
  Dir1_->setObjectName("Dir1");
  Dir1_->setModel(dirModel_);
  // Every column after the first is hidden, leaving only the folder names.
  for (int c = 1; c < dirModel_->columnCount(); ++c) Dir1_->hideColumn(c);
  Dir1_->setHeaderHidden(true);
  Dir1_->setGeometry(12, 138, kWidth - 24, 222);

  // The file list only serves the scan; it lies outside the visible area.
  File1_ = new QListWidget(this);
  File1_->setObjectName("File1");
  // At x = kWidth + 50 = 530 the list starts past the 480-pixel-wide dialog, so it is clipped out
  // of sight.
  File1_->setGeometry(kWidth + 50, 0, 100, 100);

  cmdOK_ = new QPushButton("&OK", this);
  cmdOK_->setObjectName("cmdOK");
  cmdOK_->setGeometry(kWidth - 212, kHeight - 48, 96, 32);
  // OK starts disabled; only a scan that finds a test enables it.
  cmdOK_->setEnabled(false);
  cmdOK_->setDefault(true);
  Command2_ = new QPushButton("&Cancel", this);
  Command2_->setObjectName("Command2");
  Command2_->setGeometry(kWidth - 108, kHeight - 48, 96, 32);

  Shape1_ = new QFrame(this);
  Shape1_->setObjectName("Shape1");
  Shape1_->setGeometry(kWidth - 34, 7, 22, 22);
  lblClose_ = new QLabel("x", this);
  lblClose_->setObjectName("lblClose");
  lblClose_->setAlignment(Qt::AlignCenter);
  lblClose_->setGeometry(kWidth - 33, 8, 20, 20);
  lblClose_->setToolTip(" Close ");
  lblClose_->setMouseTracking(true);

  EventTimer_ = new QTimer(this);
  EventTimer_->setObjectName("EventTimer");
  if (scriptBlocks_) connect(EventTimer_, &QTimer::timeout, this, [] { runWindowBlock(kWindowKey, "timer"); });

  auto* drag = new WindowDrag(this);
  drag->attach(Label1_);
  drag->attach(Label5_);
  // The white header strip turns yellow while the window is being dragged.
  connect(drag, &WindowDrag::dragStarted, this, [this] { Label5_->setStyleSheet("background: rgb(255,255,0);"); });
  connect(drag, &WindowDrag::dragFinished, this, [this] { Label5_->setStyleSheet("background: white;"); });
  for (QWidget* w : {static_cast<QWidget*>(Label1_), static_cast<QWidget*>(Label2_), static_cast<QWidget*>(Label5_),
                     static_cast<QWidget*>(lblClose_)}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  // Any state other than 1 paints the close mark white.
  setHoverState(2);

  connect(Drive1_, &QComboBox::currentTextChanged, this, [this](const QString& root) {
    // A drive whose path does not exist leaves the tree where it was.
    if (QDir(root).exists()) Dir1_->setRootIndex(dirModel_->index(root));
  });
  // Programmatic moves also fire this signal, so chooseFolder can scan twice; the second scan
  // clears and refills the same list.
  connect(Dir1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& index) { scanFolder(dirModel_->filePath(index)); });
  connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
  connect(Command2_, &QPushButton::clicked, this, &frmGetTestPath::reject);

  // Load: the drive of the start folder.
  const QString start = qpath(startFolder);
  // Picks the longest root other than "/" that starts the start folder. With roots "/",
  // "/home/ann" and "/mnt/usb", the start "/home/ann/tests" gives "/home/ann" (9 characters beat
  // 1).
  QString drive = "/";
  for (const QString& root : roots)
    if (root != "/" && start.startsWith(root) && root.size() > drive.size()) drive = root;
  Drive1_->setCurrentText(drive);
  // Set directly as well, because setCurrentText emits nothing when the text is already current,
  // as it is for "/".
  Dir1_->setRootIndex(dirModel_->index(drive));
  // The start folder is only scrolled into view, not selected, so no scan runs and OK stays
  // disabled until a folder is chosen.
  if (QDir(start).exists()) {
    const QModelIndex at = dirModel_->index(QDir(start).absolutePath());
    Dir1_->scrollTo(at);
  }
}

void frmGetTestPath::chooseFolder(const QString& folder) {
  const QString absolute = QDir(folder).absolutePath();
  const QModelIndex index = dirModel_->index(absolute);
  // An index the lazily filled model cannot give yet leaves the tree selection unchanged.
  if (index.isValid()) Dir1_->setCurrentIndex(index);
  // The model may fill in lazily; the scan must not wait for it.
  scanFolder(absolute);
}

void frmGetTestPath::scanFolder(const QString& folder) {
  File1_->clear();
  // Hidden files are listed too, sorted by name.
  const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  File1_->addItems(files);
  std::string found;
  const bool hasTest = folderHoldsTest(fromQpath(folder), &found);
  // Each scan overwrites the previous answer with whatever folderHoldsTest left in found.
  testFile_ = found;
  cmdOK_->setEnabled(hasTest);
}

void frmGetTestPath::setHoverState(int state) {
  // State 1 means the pointer is on the close mark (yellow); any other value means white.
  const char* colour = state == 1 ? "rgb(255,255,0)" : "rgb(255,255,255)";
  lblClose_->setStyleSheet(QString("color: black; background: %1;").arg(colour));
  Shape1_->setStyleSheet(QString("border: 1px solid black; background: %1;").arg(colour));
}

void frmGetTestPath::reject() {
  cancelled_ = true;
  // A later testFile() call therefore never returns a file from an earlier scan.
  testFile_ = kNoTest;
  QDialog::reject();
}

void frmGetTestPath::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred on the owner, or the screen when there is none.
  const QRect area = parentWidget() ? parentWidget()->frameGeometry()
                                    : (screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768));
  move(area.center() - rect().center());
  // Runs on every showing; this window has no first-show guard.
  if (scriptBlocks_) runWindowBlock(kWindowKey, "load");
}

void frmGetTestPath::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (scriptBlocks_) runWindowBlock(kWindowKey, "resize");
}

void frmGetTestPath::mouseMoveEvent(QMouseEvent* event) {
  // Moving over the dialog body clears the close mark's highlight.
  setHoverState(2);
  QDialog::mouseMoveEvent(event);
}

bool frmGetTestPath::eventFilter(QObject* watched, QEvent* event) {
  // Enter or movement on the close mark highlights it; the same events on the other filtered
  // labels clear it.
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
    setHoverState(watched == lblClose_ ? 1 : 2);
  // The release is consumed so that no other handler acts on a click that has already closed the
  // window.
  if (watched == lblClose_ && event->type() == QEvent::MouseButtonRelease) {
    reject();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

std::optional<std::string> QtTestLocator::locate(const std::string& startFolder) {
  frmGetTestPath window(startFolder, scriptBlocks_);
  runner_.run(window, "frmGetTestPath", [&window](ActionSource& actions) {
    const replay::Action a = actions.expect({"locate"}, "the Test Locator");
    // A trimmed, case-insensitive "cancel" presses Cancel; any other text is taken as a folder
    // path.
    if (vb::lcase(vb::trim(a.text)) == "cancel") {
      window.cancelButton()->click();
    } else {
      // The action text is converted from cp1252 to UTF-8 before it becomes a path.
      window.chooseFolder(QString::fromStdString(cp1252::toUtf8(vb::trim(a.text))));
      if (!window.okButton()->isEnabled())
        actions.fail(replay::describe(a) + ": the folder holds no test.dat, so OK cannot be pressed");
      window.okButton()->click();
    }
  });
  // A cancelled window yields no value; any other ending returns the file from the last scan.
  if (window.cancelled()) return std::nullopt;
  return window.testFile();
}

}  // namespace quiz::ui
