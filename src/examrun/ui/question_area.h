#pragma once
// picQuestionArea: the tall surface the question is drawn on. It shows a recorded drawing and
// holds the answer controls, which the main window places where the drawing left room for them.
// The drawing is read to screen readers: the question as a static text, each choice through its
// tick box, which carries the choice's text.
#include <QAbstractButton>
#include <QCheckBox>
#include <QPicture>
#include <QWidget>

namespace quiz::ui {

class QuestionArea : public QWidget {
  Q_OBJECT
 public:
  explicit QuestionArea(QWidget* parent);
  // The drawing to show (made with a painter on a QPicture, in pixels).
  void setDrawing(const QPicture& drawing, const QColor& background);
  // The text colour (the script's answer colour); the drawing brings its own colours.
  void setTextColour(const QColor& colour);
  QColor textColour() const;
  // The question as the drawing shows it and where (pixels on the surface). A new text is
  // announced to screen readers.
  void setQuestionText(const QString& text, const QRect& where);
  const QString& questionText() const { return questionText_; }
  const QRect& questionRect() const { return questionRect_; }
  // The object that stands for the question text in the accessibility tree.
  QObject* questionTextObject() const { return questionTextObject_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPicture drawing_;
  QColor background_ = Qt::white;
  QString questionText_;
  QRect questionRect_;
  QObject* questionTextObject_;
};

// A check box or option button whose click the sitting follows: a screen reader's "toggle" on it
// is a click (Qt's own toggles the state without one, which the sitting would never hear of).
// Called before the button's text is set, which already makes its accessible interface.
void toggleByClick(QAbstractButton* button);

// A choice's tick box. It covers the whole text of its choice, so that a click anywhere on the
// text ticks it, and paints the box level with the text's first line, as large as that line.
class AnswerBox : public QCheckBox {
  Q_OBJECT
 public:
  explicit AnswerBox(QWidget* parent);
  // The height of the first line of the choice's text and the middle of its capitals below the
  // line's top, pixels: the box is as large as most of the line and centred on that middle.
  void setLine(int height, int middle);
  int lineHeight() const { return lineHeight_; }
  // Where the box itself is painted, in the widget.
  QRect indicatorRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  int lineHeight_ = 16;
  int lineMiddle_ = 8;
};

}  // namespace quiz::ui
