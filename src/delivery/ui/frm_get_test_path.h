#pragma once
// The Test Locator: a folder chooser whose OK button is enabled only while the chosen folder holds
// a test (a file named test.dat in any case).
#include <QDialog>
#include <optional>
#include <string>

#include "common/ui/modal_runner.h"
#include "delivery/startup.h"

class QComboBox;
class QFileSystemModel;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class QTreeView;

namespace quiz::ui {

class frmGetTestPath : public QDialog {
  Q_OBJECT
 public:
  // scriptBlocks: false for the flash variant (no load, resize or timer blocks).
  frmGetTestPath(const std::string& startFolder, bool scriptBlocks, QWidget* parent = nullptr);

  // The test file found by the last folder scan, or "/NONE/".
  const std::string& testFile() const { return testFile_; }
  bool cancelled() const { return cancelled_; }

  // Chooses a folder as a click in the folder list would (the scan follows).
  void chooseFolder(const QString& folder);
  QPushButton* okButton() const { return cmdOK_; }
  QPushButton* cancelButton() const { return Command2_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Escape, Cancel and the close mark: no test is chosen.
  void reject() override;

 private:
  void scanFolder(const QString& folder);
  void setHoverState(int state);

  bool scriptBlocks_;
  bool cancelled_ = false;
  std::string testFile_ = kNoTest;
  QLabel* Label1_;
  QLabel* Label2_;
  QLabel* Label5_;
  QComboBox* Drive1_;
  QTreeView* Dir1_;
  QFileSystemModel* dirModel_;
  QListWidget* File1_;
  QPushButton* cmdOK_;
  QPushButton* Command2_;
  QLabel* lblClose_;
  QFrame* Shape1_;
  QTimer* EventTimer_;
};

// The Test Locator as the start routine uses it; in the replay mode the action
// "locate FOLDER" chooses a folder and presses OK, "locate cancel" presses Cancel.
class QtTestLocator : public TestLocator {
 public:
  explicit QtTestLocator(bool scriptBlocks, ModalRunner& runner = liveRunner())
      : scriptBlocks_(scriptBlocks), runner_(runner) {}
  std::optional<std::string> locate(const std::string& startFolder) override;

 private:
  bool scriptBlocks_;
  ModalRunner& runner_;
};

}  // namespace quiz::ui
