#pragma once
// The one crossing between the core's Windows-1252 texts and Qt's strings.
#include <QString>
#include <string>
#include <string_view>

#include "common/cp1252.h"

namespace quiz::ui {

// Every Windows-1252 byte is one UTF-16 unit: one pass, with no UTF-8 text in between.
inline QString qs(std::string_view cp1252Text) {
  QString out(static_cast<qsizetype>(cp1252Text.size()), Qt::Uninitialized);
  QChar* unit = out.data();
  for (const char byte : cp1252Text) {
    const auto c = static_cast<unsigned char>(byte);
    *unit++ = QChar(static_cast<char16_t>(c < 0x80 ? c : cp1252::toCodePoint(c)));
  }
  return out;
}
inline std::string fromQs(const QString& text) { return cp1252::fromUtf8(text.toStdString()); }
// Native file system paths are UTF-8 already.
inline QString qpath(const std::string& nativePath) { return QString::fromStdString(nativePath); }
inline std::string fromQpath(const QString& path) { return path.toStdString(); }

}  // namespace quiz::ui
