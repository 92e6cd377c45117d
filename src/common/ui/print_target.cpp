/*
 * Keeps the print folder in one function-local string, which the setter overwrites and the getter
 * returns by reference.
 */
#include "common/ui/print_target.h"

namespace quiz::ui {

namespace {
std::string& folder() {
  static std::string f;
  return f;
}
}  // namespace

void setPrintToFolder(const std::string& nativeFolder) { folder() = nativeFolder; }
const std::string& printToFolder() { return folder(); }

}  // namespace quiz::ui
