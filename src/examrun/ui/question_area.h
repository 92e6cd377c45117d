#pragma once
// picQuestionArea: the tall surface the question is drawn on. It shows a recorded drawing and
// holds the answer controls, which the main window places where the drawing left room for them.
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

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPicture drawing_;
  QColor background_ = Qt::white;
};

}  // namespace quiz::ui
