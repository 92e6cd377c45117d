#pragma once
// The one crossing between the core's Windows-1252 texts and Qt's strings.
#include <QString>
#include <string>

#include "common/cp1252.h"

namespace quiz::ui {

inline QString qs(const std::string& cp1252Text) { return QString::fromStdString(cp1252::toUtf8(cp1252Text)); }
inline std::string fromQs(const QString& text) { return cp1252::fromUtf8(text.toStdString()); }
// Native file system paths are UTF-8 already.
inline QString qpath(const std::string& nativePath) { return QString::fromStdString(nativePath); }
inline std::string fromQpath(const QString& path) { return path.toStdString(); }

}  // namespace quiz::ui
