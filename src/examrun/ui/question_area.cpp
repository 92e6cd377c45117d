/*
 * Draws a recorded QPicture over a background colour on the question surface, and shows that
 * surface to screen readers through an accessibility factory that is installed once. The factory
 * gives the QuestionArea a pane interface whose first child is a plain QObject standing for the
 * question text. It gives any button marked by toggleByClick an interface whose toggle and press
 * actions both click the button. setQuestionText stores the text and rectangle that the text
 * interface reports. AnswerBox paints only its indicator, sized by setLine, and takes clicks
 * anywhere in its rectangle.
 */
#include "examrun/ui/question_area.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <algorithm>

namespace quiz::ui {

namespace {

constexpr const char* kQuestionTextName = "questionText";

QuestionArea* areaOf(QObject* textObject) { return textObject ? qobject_cast<QuestionArea*>(textObject->parent()) : nullptr; }

// The question text: a static text child of the question area.
class QuestionTextAccessible : public QAccessibleObject {
 public:
  explicit QuestionTextAccessible(QObject* o) : QAccessibleObject(o) {}
  QWindow* window() const override {
    QuestionArea* area = areaOf(object());
    return area && area->window() ? area->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(areaOf(object())); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    QuestionArea* area = areaOf(object());
    if (!area) return {};
    // Name and Value both read the area's current text, so a screen reader gets the question
    // whichever one it asks for; other text kinds are empty.
    return t == QAccessible::Name || t == QAccessible::Value ? area->questionText() : QString();
  }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    QuestionArea* area = areaOf(object());
    // Hidden when there is no area, when the area is not visible, or when no question text has
    // been set.
    s.invisible = !area || !area->isVisible() || area->questionText().isEmpty();
    return s;
  }
  QRect rect() const override {
    QuestionArea* area = areaOf(object());
    if (!area) return {};
    const QRect r = area->questionRect();
    // questionRect is in area pixels; screen readers need screen coordinates, so only the corner
    // is mapped and the size is kept.
    return QRect(area->mapToGlobal(r.topLeft()), r.size());
  }
};

// The question area: its widgets, with the question text first.
class QuestionAreaAccessible : public QAccessibleWidget {
 public:
  explicit QuestionAreaAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Pane) {}
  QuestionArea* area() const { return static_cast<QuestionArea*>(widget()); }
  int childCount() const override { return QAccessibleWidget::childCount() + 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(area()->questionTextObject());
    // Widget children move up by one, so base child 0 becomes index 1.
    return QAccessibleWidget::child(index - 1);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object() == area()->questionTextObject()) return 0;
    const int i = QAccessibleWidget::indexOfChild(child);
    // The reverse of child(): base index 2 becomes 3, and a child the base does not know stays -1.
    return i < 0 ? -1 : i + 1;
  }
};

constexpr const char* kToggleByClick = "toggleByClick";

// A check box or option button that a screen reader presses or toggles by a click.
class ClickedButtonAccessible : public QAccessibleWidget {
 public:
  explicit ClickedButtonAccessible(QAbstractButton* b)
      : QAccessibleWidget(b, qobject_cast<QRadioButton*>(b) ? QAccessible::RadioButton : QAccessible::CheckBox) {}
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
  QString text(QAccessible::Text t) const override {
    // Without an accessible name, the button's text is used with its '&' mnemonic markers removed,
    // so "&Yes" is read as "Yes".
    if (t == QAccessible::Name && button()->accessibleName().isEmpty()) return button()->text().remove('&');
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = button()->isChecked();
    return s;
  }
  QStringList actionNames() const override {
    if (!button()->isEnabled()) return {};
    // A disabled button offers no actions. Toggle and press both lead to click() in doAction.
    return {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction()};
  }
  void doAction(const QString& action) override {
    // A click emits clicked and toggled, which a direct state change would not, so the sitting
    // hears of the answer.
    if (button()->isEnabled() && actionNames().contains(action)) button()->click();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* questionAccessibility(const QString& className, QObject* object) {
  if (!object) return nullptr;
  // The marker property is tested first, so any marked button gets the click-based interface
  // whatever its class.
  if (object->property(kToggleByClick).toBool())
    if (auto* b = qobject_cast<QAbstractButton*>(object)) return new ClickedButtonAccessible(b);
  // A Q_OBJECT class in a namespace reports its fully qualified name, so the string must include
  // the namespace.
  if (className == QLatin1String("quiz::ui::QuestionArea") && object->isWidgetType())
    return new QuestionAreaAccessible(static_cast<QWidget*>(object));
  if (object->objectName() == QLatin1String(kQuestionTextName) && areaOf(object))
    return new QuestionTextAccessible(object);
  return nullptr;
}

void installAccessibility() {
  // The static initialiser runs once, so the factory is registered only once, however many areas
  // or buttons call this.
  static const bool installed = [] {
    QAccessible::installFactory(questionAccessibility);
    return true;
  }();
  (void)installed;
}

}  // namespace

QuestionArea::QuestionArea(QWidget* parent) : QWidget(parent) {
  installAccessibility();
  setObjectName("picQuestionArea");
  setAccessibleName("Question");
  // With an opaque paint event Qt does not clear the background, so paintEvent must fill every
  // rect it is given.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Owned by the area through the QObject parent, which is what areaOf relies on.
  questionTextObject_ = new QObject(this);
  questionTextObject_->setObjectName(kQuestionTextName);
}

void QuestionArea::setDrawing(const QPicture& drawing, const QColor& background) {
  drawing_ = drawing;
  background_ = background;
  update();
}

void QuestionArea::setTextColour(const QColor& colour) {
  // Leaving early when the colour is unchanged avoids setting the palette and repainting for
  // nothing.
  if (colour == textColour()) return;
  QPalette p = palette();
  // Both roles are set so that labels and text-entry children under the area take the same colour;
  // textColour reads WindowText back.
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::Text, colour);
  setPalette(p);
}

QColor QuestionArea::textColour() const { return palette().color(QPalette::WindowText); }

void QuestionArea::setQuestionText(const QString& text, const QRect& where) {
  // The rectangle is always updated, but only a new text sends NameChanged, so moving the same
  // text stays silent to screen readers.
  questionRect_ = where;
  if (text == questionText_) return;
  questionText_ = text;
  QAccessibleEvent changed(questionTextObject_, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

void QuestionArea::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Fills only the damaged region, then replays the whole picture from the top-left corner; the
  // painter clips it to that region.
  painter.fillRect(event->rect(), background_);
  painter.drawPicture(0, 0, drawing_);
}

void toggleByClick(QAbstractButton* button) {
  // Installs the factory before the property is set, so it is in place before the button's
  // accessible interface is built.
  installAccessibility();
  button->setProperty(kToggleByClick, true);
}

AnswerBox::AnswerBox(QWidget* parent) : QCheckBox(parent) { toggleByClick(this); }

void AnswerBox::setLine(int height, int middle) {
  // A height of at least 1 and a middle within [0, height]; for example setLine(0, 5) keeps height
  // 1 and middle 1.
  lineHeight_ = std::max(1, height);
  // std::clamp needs low <= high, which the line above guarantees.
  lineMiddle_ = std::clamp(middle, 0, lineHeight_);
  update();
}

QRect AnswerBox::indicatorRect() const {
  // Four fifths of the line, never smaller than a box one can still tell ticked from clear.
  const int side = std::max(9, (lineHeight_ * 4 + 2) / 5);
  // With the default line of 16 and middle 8: side = max(9, 66/5) = 13 and top = max(0, 8 - 7) =
  // 1, giving (0, 1, 13, 13). A 10-pixel line gives 42/5 = 8, so side is raised to 9.
  return QRect(0, std::max(0, lineMiddle_ - (side + 1) / 2), side, side);
}

void AnswerBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  // initStyleOption gives the checked, hover and enabled state; only the rect is replaced, and no
  // label is drawn.
  initStyleOption(&option);
  option.rect = indicatorRect();
  painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);
  if (hasFocus()) {
    // The focus goes round the whole choice, so the keyboard shows which choice Space ticks.
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect();
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

// The whole widget counts as the button, not only the indicator, so a click anywhere on the
// choice's text ticks it.
bool AnswerBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

}  // namespace quiz::ui
