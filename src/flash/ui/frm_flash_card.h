#pragma once
// The flashcard window: the two faces of the card on show (front above, back below, each a card
// with its shadow), the list of every card with its state on the right, a splitter between them,
// a toolbar to move and to judge oneself, menus for printing, colours, text size and options, and
// the status bar. It shows what the FlashSession holds and forwards its clicks to it; the windows
// it opens (grade, colour choosers, help, about) run through the ModalRunner it is given.
#include <QColor>
#include <QMainWindow>
#include <array>
#include <functional>
#include <string>

#include "common/host.h"
#include "flash/flash_layout.h"
#include "flash/flash_session.h"

class QAction;
class QLabel;
class QMenu;
class QTextEdit;
class QTimer;
class QToolBar;
class QTreeView;

namespace quiz::ui {

class CardListModel;
class ModalRunner;

class frmFlashCard : public QMainWindow {
  Q_OBJECT
 public:
  frmFlashCard(flash::FlashSession& session, Prompts& prompts, ModalRunner& runner, QWidget* parent = nullptr);
  ~frmFlashCard() override;

  // The load step: caption, print entry, size, the appearance of the test, the list, the first card.
  // A set of fewer than two cards ends the program there ("Invalid Test").
  void load();

  // What the controls do (the replay and the tests use the same paths as the clicks).
  void clickRow(size_t row);
  void pressNext();
  void pressBack();
  void reveal();
  void judge(bool correct);
  void sortBy(flash::Column column);
  void setOption(const std::string& name, bool on);  // "autoreveal", "topic", "weight"
  bool setTextSize(int points);                      // false for a size the menu does not offer
  void openGrade();
  void openColourChooser(bool cardColour);
  void openHelp();
  void openAbout();
  void printCurrent();
  // Closing: the log, the bank put back, the end of the program.
  void closeWindow();


  flash::FlashSession& session() { return session_; }
  QTreeView* list() const { return ListView1_; }
  QTextEdit* frontFace() const { return txtQuestion_; }
  QTextEdit* backFace() const { return txtAnswer_; }
  QAction* action(const QString& objectName) const;
  QColor faceTextColour() const { return textColour_; }
  QColor cardColour() const { return cardColour_; }
  void setFaceTextColour(const QColor& colour);
  void setCardColour(const QColor& colour);
  double splitRatio() const { return split_; }
  const flash::FlashLayout& currentLayout() const { return layout_; }

 signals:
  // A card was shown or its faces changed (the replay writes its transcript line).
  void cardShown();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void buildToolbar();
  void buildFaces();
  void showCard();
  // The card line of the transcript ("card POS NUMBER STATE FRONT BACK") and cardShown.
  void recordCard();
  void refreshFaces();
  void relayout();
  void selectListRow(size_t row);
  QAction* menuEntry(QMenu* menu, const QString& text, const char* name);

  flash::FlashSession& session_;
  Prompts& prompts_;
  ModalRunner& runner_;
  double split_ = flash::kInitialSplit;
  flash::FlashLayout layout_;
  bool closing_ = false;
  QColor textColour_{Qt::black};
  QColor cardColour_{Qt::white};

  QWidget* work_ = nullptr;          // the area between toolbar and status bar
  QWidget* Picture1_ = nullptr;      // card area
  QWidget* Picture2_ = nullptr;      // list area
  QLabel* Label1_ = nullptr;         // splitter
  QLabel* lblPanel1_ = nullptr;      // the split ratio (hidden)
  QLabel* txtQ_ = nullptr;
  QLabel* txtA_ = nullptr;
  QLabel* lblQshadow_ = nullptr;
  QLabel* lblAshadow_ = nullptr;
  QTextEdit* txtQuestion_ = nullptr;
  QTextEdit* txtAnswer_ = nullptr;
  QTreeView* ListView1_ = nullptr;
  CardListModel* model_ = nullptr;
  QToolBar* Toolbar1_ = nullptr;
  QLabel* status_ = nullptr;
  std::array<QAction*, 7> sizeActions_{};
  int dragStartX_ = 0;
  bool dragging_ = false;
};

}  // namespace quiz::ui
