#include "examrun/ui/question_area.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

namespace quiz::ui {

QuestionArea::QuestionArea(QWidget* parent) : QWidget(parent) {
  setObjectName("picQuestionArea");
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void QuestionArea::setDrawing(const QPicture& drawing, const QColor& background) {
  drawing_ = drawing;
  background_ = background;
  update();
}

void QuestionArea::setTextColour(const QColor& colour) {
  if (colour == textColour()) return;
  QPalette p = palette();
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::Text, colour);
  setPalette(p);
}

QColor QuestionArea::textColour() const { return palette().color(QPalette::WindowText); }

void QuestionArea::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), background_);
  painter.drawPicture(0, 0, drawing_);
}

}  // namespace quiz::ui
