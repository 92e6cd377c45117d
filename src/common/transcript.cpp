#include "common/transcript.h"

#include "common/cp1252.h"

namespace quiz::replay {

std::string escapeField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\\n";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out;
}

void Transcript::write(std::string_view event, std::initializer_list<std::string_view> fields) {
  if (!out_) return;
  std::string line(event);
  for (std::string_view f : fields) {
    line += '\t';
    line += cp1252::toUtf8(escapeField(f));
  }
  line += '\n';
  *out_ << line;
  out_->flush();
}

}  // namespace quiz::replay
