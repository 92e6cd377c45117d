#pragma once
// Plain colours for a widget through its palette, drawn as the style sheet declarations "color"
// and "background" draw them. A style sheet on a container sends every widget inside it through
// the style sheet engine (for the test window, a quarter of its start); these give the same
// pixels, and the same colours to a script that reads them.
#include <QColor>

class QWidget;

namespace quiz::ui {

// The text: the roles a style sheet's "color" sets (window text, text, button text).
void paintForeground(QWidget& widget, const QColor& colour);
// The background: the roles a style sheet's "background" sets (window, base, button), which the
// widget's children inherit; the widget fills itself unless the colour is transparent.
void paintBackground(QWidget& widget, const QColor& colour);

// A container's own colour, as a style sheet rule for the container alone gives it: the controls
// inside keep the palette they had, since the colour goes into a role that no control draws with
// (made the container's background role, where a script reading the colour finds it).
void fillContainer(QWidget& container, const QColor& colour);

}  // namespace quiz::ui
