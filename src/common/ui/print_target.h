#pragma once
// Where print jobs go: the default printer, or with --print-to DIR a new PDF file in DIR for each
// job, so printed output can be checked.
#include <string>

namespace quiz::ui {

void setPrintToFolder(const std::string& nativeFolder);
// "" means the default printer.
const std::string& printToFolder();

}  // namespace quiz::ui
