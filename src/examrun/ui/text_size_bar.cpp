#include "examrun/ui/text_size_bar.h"

#include <QWheelEvent>
#include <algorithm>

namespace quiz::ui {

TextSizeBar::TextSizeBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
  setInvertedAppearance(true);
  // Each step toward the top (arrow, Up key, page above the handle) is a step toward the maximum.
  // The slider has already moved by the action when this runs; the value follows afterwards.
  connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
    const auto to = [this](int position) { setSliderPosition(std::clamp(position, minimum(), maximum())); };
    switch (action) {
      case SliderSingleStepSub: to(value() + singleStep()); break;
      case SliderSingleStepAdd: to(value() - singleStep()); break;
      case SliderPageStepSub: to(value() + pageStep()); break;
      case SliderPageStepAdd: to(value() - pageStep()); break;
      default: break;
    }
  });
}

void TextSizeBar::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta > 0) triggerAction(SliderSingleStepSub);
  else if (delta < 0) triggerAction(SliderSingleStepAdd);
  event->accept();
}

}  // namespace quiz::ui
