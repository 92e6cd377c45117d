/*
 * Sets plain colours by writing palette roles instead of a style sheet: each public function picks
 * its list of roles and hands it to setRoles. setRoles copies the widget's palette, gives every
 * listed role the one colour and sets the palette back.
 */
#include "common/ui/widget_colours.h"

#include <QPalette>
#include <QWidget>
#include <initializer_list>

namespace quiz::ui {

namespace {

template <typename Roles>
void setRoles(QWidget& widget, const Roles& roles, const QColor& colour) {
  QPalette palette = widget.palette();
  for (const QPalette::ColorRole role : roles) palette.setColor(role, colour);
  widget.setPalette(palette);
}

}  // namespace

void paintForeground(QWidget& widget, const QColor& colour) {
  const QPalette::ColorRole roles[] = {QPalette::ButtonText, widget.foregroundRole(), QPalette::WindowText, QPalette::Text};
  setRoles(widget, roles, colour);
}

void paintBackground(QWidget& widget, const QColor& colour) {
  const QPalette::ColorRole roles[] = {QPalette::Base, QPalette::Button, widget.backgroundRole(), QPalette::Window};
  setRoles(widget, roles, colour);
  // An alpha of 0 turns auto-fill off, so the widget paints no background of its own; any other
  // alpha fills it.
  widget.setAutoFillBackground(colour.alpha() != 0);
}

void fillContainer(QWidget& container, const QColor& colour) {
  // Tool tips are windows with a palette of their own, so nothing inside reads this role.
  constexpr QPalette::ColorRole kFillRole = QPalette::ToolTipBase;
  // The role becomes the background role first, so auto-fill paints with ToolTipBase and a reader
  // of the background role finds the colour.
  container.setBackgroundRole(kFillRole);
  setRoles(container, std::initializer_list<QPalette::ColorRole>{kFillRole}, colour);
  container.setAutoFillBackground(true);
}

}  // namespace quiz::ui
