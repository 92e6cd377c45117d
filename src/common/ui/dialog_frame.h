#pragma once
// The frame every small window of a sitting shares: no system frame, a title bar that drags the
// window, a background panel, a yellow line under the title, four 3-D edge strips (hidden unless
// the appearance asks), a read-only message field, and an event timer. The frame fires the
// window's script blocks (load, resize, timer), places itself by its placement slot or at the
// centre of the screen, and plays the message cue when asked.
#include <QDialog>
#include <QLabel>
#include <QSize>
#include <QString>
#include <array>
#include <string>

#include "common/window_geometry.h"

class QFrame;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace quiz::ui {

class WindowDrag;

struct FrameOptions {
  const char* objectName = "";
  const char* windowKey = "";        // script name of the window ("MsgBox", "SelectQ", ...)
  const char* appearancePrefix = "msgbox";  // "": no appearance keys
  int placementSlot = 6;             // 0: none
  SlotPositionRule positionRule = SlotPositionRule::SumNotZero;
  bool messageCue = true;            // msg.wav when the window opens
  bool scriptBlocks = true;          // false for the flash program's windows
  // What the window is for, its title when neither its own title, the default dialog title nor
  // the test's title gives one.
  const char* purpose = "Message";
};

class DialogFrame : public QDialog {
  Q_OBJECT
 public:
  DialogFrame(const FrameOptions& options, QWidget* parent = nullptr);

  // The window's own title ("" when it has none). An untitled window shows the test's title, or
  // its purpose, in its title strip and to the window manager, so no window is nameless.
  void setTitle(const QString& title);
  QString title() const;
  void setMessage(const QString& message);
  QString message() const;

  // The button that takes the focus and that Enter presses.
  QPushButton* mainButton() const { return mainButton_; }

  // The area inside the background panel, below the title, in window pixels.
  QRect contentRect() const;

  // A window kept for the program's life is loaded again for each showing: the next show (or
  // loadUnseen) takes the default size again, sizes itself to what it holds, takes its place and
  // runs its load block. Its appearance keys were applied at its first load and are not applied
  // again (unless the keys changed since), so that what a script changed since stays. A window
  // overrides these to put back what else belongs to one showing (an answer, an entry).
  virtual void startShowing();
  // The showing of a kept window is over (the window is hidden and its result read).
  virtual void endShowing() {}
  // The load of a showing without showing the window (a showing cancelled by a script block).
  void loadUnseen();
  // The placement slot this window reads (a window that serves two slots switches between them).
  void setPlacementSlot(int slot) { options_.placementSlot = slot; }

 protected:
  // Subclasses place their own fields here; called after each resize (unless the resize block
  // switched the default layout off).
  virtual void layoutFields() {}
  void setMainButton(QPushButton* button);
  // A font for the window itself that its controls do not take: they keep the toolkit's font.
  // (The style sheet engine keeps fonts apart so; the sheet styles nothing else.)
  void setWindowFontOnly(const QFont& font);
  // The control that has the focus when the window opens (the main button unless set), so that
  // an entry is ready for typing.
  void setFirstFocus(QWidget* widget) { firstFocus_ = widget; }
  // The button that Escape presses (none: Escape does nothing, the window waits for an answer).
  void setEscapeButton(QPushButton* button) { escapeButton_ = button; }
  QPlainTextEdit* messageField() const { return lblMessage_; }
  QLabel* titleLabel() const { return lblTitle_; }
  QLabel* titleBar() const { return lblTitleBar_; }
  // The window's size in pixels before the placement slot applies.
  void setDefaultSize(int width, int height);
  // Called when the window is first shown, after its appearance keys and before its placement:
  // a window may size itself to what it holds here.
  virtual void sizeToContents() {}

  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void layoutFrame();
  void load();
  void place();
  void showTitle(const QString& own);

  FrameOptions options_;
  bool loaded_ = false;
  int styledGeneration_ = -1;  // the appearance keys this window took (appearanceGeneration)
  QSize defaultSize_;
  QLabel* lblBG_;
  QLabel* lblTitleBar_;
  QLabel* lblTitle_;
  QFrame* Line1_;
  std::array<QLabel*, 4> lbl3D_{};
  QPlainTextEdit* lblMessage_;
  QTimer* EventTimer_;
  QPushButton* mainButton_ = nullptr;
  QWidget* firstFocus_ = nullptr;
  QPushButton* escapeButton_ = nullptr;
  QString shownFallback_;  // the stand-in title shown while the window has none of its own
};

// A push button with the frame's look.
QPushButton* makeFrameButton(const QString& caption, const char* objectName, QWidget* parent);

}  // namespace quiz::ui
