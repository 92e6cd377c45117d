#pragma once
// frm2: the launcher's window. Three columns (the tests and learning mode, certification mode
// with the selected test's summary, the additional tools), the banner with the tool icons, the
// configurable links, and the options, categories and About panels over the columns. Every
// clickable element carries a command text (its Tag, else its caption) that the Launcher runs;
// the window shows the Launcher's state and hands it the student's choices.
#include <QDialog>
#include <QLabel>
#include <functional>
#include <string>
#include <vector>

#include "launcher/launcher_model.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QListWidget;
class QRadioButton;

namespace quiz::controls {
class XpCmdButton;
}

namespace quiz::ui {

// A label or picture that can be clicked: a link, a tool icon.
class ClickLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QString Tag READ tag WRITE setTag)
 public:
  explicit ClickLabel(const QString& text, QWidget* parent = nullptr);
  QString tag() const { return tag_; }
  void setTag(const QString& tag) { tag_ = tag; }
  void click() { emit clicked(); }
 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString tag_;
};

class Frm2 : public QDialog, public launcher::LauncherView {
  Q_OBJECT
 public:
  Frm2(launcher::Launcher& model, std::string prefix, QWidget* parent = nullptr);

  // Start: the list, texts, branding pictures, the configuration file, the one-test case.
  void start();

  // The element whose command text (tag, else caption) or name is TEXT (any case) among those
  // shown; null when none.
  QWidget* findElement(const QString& text) const;
  // Clicks an element as the student would.
  void clickElement(QWidget* element);
  // A click on list position N (0-based) of the test chooser; false when it is not shown or
  // has no such position.
  bool selectListPosition(int index);
  // A configuration line applied to the window; false when the control or property is unknown.
  bool applySetting(const launcher::ConfigSetting& setting);
  // The options panel and the categories panel as the student set them, handed to the model.
  void readChoices();

  // LauncherView.
  void showPanel(Panel panel) override;
  void closeLauncher() override;
  void setBusy(bool busy) override;

  // Called when the window closes (by <CLOSE> or the frame's close box).
  void setOnClosed(std::function<void()> closed) { onClosed_ = std::move(closed); }
  // Whether a panel is shown.
  Panel panel() const { return panel_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  QWidget* buildBanner();
  QWidget* buildColumns();
  QWidget* buildFooter();
  QFrame* buildOptionsPanel();
  QFrame* buildCategoriesPanel();
  QFrame* buildAboutPanel();
  QFrame* panelFrame(const QString& name, const QString& title, const QString& closeName, QWidget*& body);
  // A flat button with its command text; a click runs the text, or ON_CLICK when given.
  controls::XpCmdButton* button(const QString& name, const QString& caption, const QString& tag, QWidget* parent,
                                std::function<void()> onClick = {});
  ClickLabel* link(const QString& name, const QString& caption, const QString& tag, QWidget* parent);
  void run(QWidget* element);
  void loadBranding();
  void setPicture(QLabel* label, const std::string& file, int size = 0);
  void fillTestList();
  void showSelection();
  void refreshCategories();
  void moveCategories(const QString& which);
  void placePanels();

  launcher::Launcher& model_;
  std::string prefix_;
  std::vector<QWidget*> elements_;  // everything that carries a command text
  QComboBox* testList_ = nullptr;
  QLabel* lblTitle_ = nullptr;
  QLabel* lblTitleShadow_ = nullptr;
  QLabel* lblPracticeTests_ = nullptr;
  QLabel* lblSelectedTest_ = nullptr;
  QLabel* lblSummary_ = nullptr;
  QLabel* lblCopyRight_ = nullptr;
  QLabel* lblAboutTestName_ = nullptr;
  QLabel* lblAboutCopyright_ = nullptr;
  QFrame* panels_[3] = {nullptr, nullptr, nullptr};
  QListWidget* use_ = nullptr;
  QListWidget* notUse_ = nullptr;
  QComboBox* count_ = nullptr;
  QCheckBox *chkShuffle_ = nullptr, *chkEnableBack_ = nullptr, *chkCheat_ = nullptr, *chkShowScore_ = nullptr,
            *chkMissedOnly_ = nullptr;
  QRadioButton *optAlways_ = nullptr, *optSometimes_ = nullptr, *optNever_ = nullptr;
  QWidget* page_ = nullptr;  // the whole layout, scrolled where the screen is smaller than it
  QWidget* columns_ = nullptr;
  Panel panel_ = Panel::None;
  bool closing_ = false;
  std::function<void()> onClosed_;
};

}  // namespace quiz::ui
