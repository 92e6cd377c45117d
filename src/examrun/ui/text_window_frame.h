#pragma once
// What the explanation, help and feedback windows share: the way they show a text (the plain field
// Text1(0), its scrolling copy Text1(1) when the text is too long, and the HTML label HTMLLabel1
// when the text holds links), the close mark lblClose with its frame Shape1, and the 3-D look they
// take from the main window.
#include <QColor>
#include <QObject>
#include <QRect>
#include <string>

#include "common/ui/dialog_frame.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace quiz::ui {

class HTMLLabel;

class TextFields : public QObject {
  Q_OBJECT
 public:
  // focusTarget: the button that takes the focus when a field is clicked. allowHtml: the window
  // renders texts with links as HTML (explanation and feedback, not help).
  TextFields(QWidget* window, QPushButton* focusTarget, bool allowHtml);
  ~TextFields() override;

  // Both fields take the text; a text with links goes to the HTML view instead when allowed.
  void setText(const std::string& text);
  // The three views take the same place; the scrolling copy is shown when the lines do not fit.
  void setGeometry(const QRect& rect);
  // The field height (pixels) that shows the whole text at a field width, without scrolling.
  int heightNeededAt(int fieldWidth) const;

  QPlainTextEdit* field(int index) const { return index == 0 ? Text1_0_ : Text1_1_; }
  // HTMLLabel1 (hidden unless the text is shown as HTML); null in a window without HTML.
  HTMLLabel* htmlLabel() const { return HTMLLabel1_; }
  bool showingHtml() const { return showingHtml_; }
  // The HTML form of the text last set ("" when it is shown plain).
  const std::string& htmlText() const { return htmlText_; }

 signals:
  // A link chosen in the HTML view; the window opens it with the system's default handler.
  void linkChosen(const std::string& href);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void updateViews();
  int wrappedLineCount(int textWidth) const;
  int textMargin() const;
  QRect textArea() const;

  QWidget* window_;
  QPushButton* focusTarget_;
  bool allowHtml_;
  QPlainTextEdit* Text1_0_;
  QPlainTextEdit* Text1_1_;
  HTMLLabel* HTMLLabel1_ = nullptr;
  bool showingHtml_ = false;
  std::string htmlText_;
};

// The close mark "x" at the right end of the title bar, hidden unless the appearance shows it.
// While the pointer is over it, the mark and its frame are yellow; otherwise white.
class CloseMark : public QObject {
  Q_OBJECT
 public:
  explicit CloseMark(QWidget* window);
  QLabel* label() const { return lblClose_; }
  QFrame* frame() const { return Shape1_; }
  // Right end of the title bar, vertically centred in it.
  void place(const QRect& titleBar);
  bool hovered() const { return hovered_; }

 signals:
  void clicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setHovered(bool on);

  QLabel* lblClose_;
  QFrame* Shape1_;
  bool hovered_ = false;
};

// The frame of the explanation, help and feedback windows: the text views, the OK button under a
// separator line, and the default layout of their resize (in twips: text views 120 inside the
// background and 1170 shorter than it, the line 90 below them, OK 120 below the line with its
// right edge 90 inside the background).
class TextWindowFrame : public DialogFrame {
  Q_OBJECT
 public:
  TextWindowFrame(const FrameOptions& options, bool allowHtml, bool withCloseMark, QWidget* parent);

  TextFields* textFields() const { return fields_; }
  QPushButton* okButton() const { return cmdOK_; }
  CloseMark* closeMark() const { return close_; }
  // Shows the window's text (plain, scrolling or HTML).
  void setText(const std::string& text) { fields_->setText(text); }
  // The test folder, where the close cue cli.wav is looked for.
  void setSoundFolder(const std::string& folder) { soundFolder_ = folder; }
  const std::string& soundFolder() const { return soundFolder_; }

 protected:
  void layoutFields() override;
  // The window grows to show its whole text, within the screen.
  void sizeToContents() override;
  // The place below the separator line, for what a window shows beside OK (the score panel).
  virtual void layoutBelowLine(int lineBottom, const QRect& background) {
    (void)lineBottom;
    (void)background;
  }
  // The close mark's click: cli.wav, then close.
  void closeWithCue();

 private:
  QRect textRect() const;

  TextFields* fields_;
  QPushButton* cmdOK_;
  QFrame* Line2_;
  CloseMark* close_ = nullptr;
  std::string soundFolder_;
};

// The main window's 3-D look for a window of the sitting: its four edge strips shown and its
// background panel in the main window's colour (when one is given).
void applyMainWindowStyle(QWidget* window, bool threeD, const QColor& mainBackColor);

}  // namespace quiz::ui
