#pragma once
// The one bridge between the colour type and Qt.
#include <QColor>
#include <QString>

#include "common/colour.h"

namespace quiz::ui {

inline QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

inline Rgb fromQColor(const QColor& c) {
  return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()), static_cast<std::uint8_t>(c.blue())};
}

// The colour as a style sheet writes it: "rgb(r,g,b)".
inline QString cssColour(Rgb c) { return QString("rgb(%1,%2,%3)").arg(c.r).arg(c.g).arg(c.b); }
inline QString cssColour(const QColor& c) { return cssColour(fromQColor(c)); }

}  // namespace quiz::ui
