/*
 * Implements the path forms, the noparse marker and the event-flowing wait used by the command
 * statements. Each path form is made native and passed through paths::resolveExisting. takeNoParse
 * edits its argument in place. The wait polls the caller's clock and sleep functions.
 */
#include "script/command_text.h"

#include <algorithm>

#include "common/paths.h"

namespace quiz::script::command_text {

std::string inTestFolder(const std::string& testFolder, std::string_view dataPath) {
  std::string native = paths::toNative(dataPath);
  // Leading separators are dropped, so "\data.txt" still lands inside the test folder.
  native.erase(0, native.find_first_not_of(paths::kSeparator));
  return paths::resolveExisting(paths::withTrailingSeparator(testFolder) + native);
}

std::string relativeToTestFolder(const std::string& testFolder, std::string_view dataPath) {
  return paths::isAbsolute(dataPath) ? paths::resolveExisting(paths::toNative(dataPath))
                                     : inTestFolder(testFolder, dataPath);
}

std::string asWritten(std::string_view dataPath) { return paths::resolveExisting(paths::toNative(dataPath)); }

bool takeNoParse(std::string& argument) {
  // Each ", noparse" loses its blank first, so the single search below finds it. Only the first
  // ",noparse" (8 characters) is then removed.
  for (size_t at = argument.find(", noparse"); at != std::string::npos; at = argument.find(", noparse", at))
    argument.erase(at + 1, 1);
  const size_t at = argument.find(",noparse");
  if (at == std::string::npos) return false;
  argument.erase(at, 8);
  return true;
}

void waitWhileEventsFlow(Platform& platform, double seconds, const std::function<std::chrono::milliseconds()>& now,
                         const std::function<void(std::chrono::milliseconds)>& sleep) {
  if (!(seconds > 0)) return;
  // Seconds are capped at 1e9 so the conversion to milliseconds fits. A wait under 1 ms becomes 0
  // and returns at once.
  const auto length = std::chrono::milliseconds(static_cast<long long>(std::min(seconds, 1e9) * 1000.0));
  if (length.count() <= 0) return;
  const auto end = now() + length;
  // Each turn yields to the platform and then sleeps at most 10 ms, so window events run about
  // every 10 ms until the end time.
  for (auto t = now(); t < end; t = now()) {
    platform.yield();
    const auto left = end - now();
    if (left.count() > 0) sleep(std::min(left, std::chrono::milliseconds(10)));
  }
}

}  // namespace quiz::script::command_text
