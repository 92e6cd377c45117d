#pragma once
// The transcript of a replayed session: one event a line, fields separated by TAB. In texts,
// CR LF (or a lone CR or LF) is written \n, TAB \t and backslash \\. Output is UTF-8.
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

namespace quiz::replay {

std::string escapeField(std::string_view text);

class Transcript {
 public:
  explicit Transcript(std::ostream* out = nullptr) : out_(out) {}
  void setStream(std::ostream* out) { out_ = out; }
  bool active() const { return out_ != nullptr; }
  // Writes one event: the event name and its fields (Windows-1252 texts), then flushes.
  void write(std::string_view event, std::initializer_list<std::string_view> fields);

 private:
  std::ostream* out_;
};

}  // namespace quiz::replay
