#include "common/transcript.h"

#include <algorithm>
#include <array>

#include "common/cp1252.h"

namespace quiz::replay {

namespace {

// How a field's character is written: a line break (CR LF, CR or LF) as \n, a tab as \t, a
// backslash doubled; null for a character written as it is.
const char* escapeOf(char c) {
  return c == '\r' || c == '\n' ? "\\n" : c == '\t' ? "\\t" : c == '\\' ? "\\\\" : nullptr;
}

// Where the next character to escape is at or after i (the text's end when none is): a table
// (made from escapeOf) looked up per byte, since a field may be a score report of megabytes.
size_t nextEscape(std::string_view text, size_t i) {
  static const auto kEscaped = [] {
    std::array<bool, 256> escaped{};
    for (size_t c = 0; c < escaped.size(); ++c) escaped[c] = escapeOf(static_cast<char>(c)) != nullptr;
    return escaped;
  }();
  while (i < text.size() && !kEscaped[static_cast<unsigned char>(text[i])]) ++i;
  return i;
}

// Where the escape of text[i] ends: a CR LF is one line break.
size_t escapedEnd(std::string_view text, size_t i) {
  return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? i + 1 : i;
}

}  // namespace

std::string escapeField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t stop = nextEscape(text, i);
    out.append(text.substr(i, stop - i));
    if (stop == text.size()) break;
    out += escapeOf(text[stop]);
    i = escapedEnd(text, stop);
  }
  return out;
}

namespace {

// A line is handed to the stream in pieces of about this size, so that a field of megabytes (a
// score report) is escaped and converted on its way out rather than copied whole twice.
constexpr size_t kPiece = 64 * 1024;

// Appends a field as escapeField gives it, in UTF-8; whole pieces go to the stream.
void writeField(std::ostream& out, std::string& line, std::string_view text) {
  size_t plain = 0;  // start of the run not yet appended (nothing in it to escape)
  const auto appendPlain = [&](size_t end) {
    cp1252::appendUtf8(line, text.substr(plain, end - plain));
    if (line.size() >= kPiece) {
      out.write(line.data(), static_cast<std::streamsize>(line.size()));
      line.clear();
    }
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t stop = nextEscape(text, i);
    // A long run without escapes still goes out in pieces.
    for (; stop - plain >= kPiece; plain += kPiece) appendPlain(plain + kPiece);
    if (stop == text.size()) break;
    appendPlain(stop);
    line += escapeOf(text[stop]);
    i = escapedEnd(text, stop);
    plain = i + 1;
  }
  appendPlain(text.size());
}

}  // namespace

void Transcript::write(std::string_view event, std::initializer_list<std::string_view> fields) {
  if (!out_) return;
  size_t size = event.size() + 1;
  for (std::string_view f : fields) size += f.size() + 1;
  std::string line;
  line.reserve(std::min(size + size / 8, kPiece + kPiece / 2));
  line += event;
  for (std::string_view f : fields) {
    line += '\t';
    writeField(*out_, line, f);
  }
  line += '\n';
  out_->write(line.data(), static_cast<std::streamsize>(line.size()));
  out_->flush();
}

}  // namespace quiz::replay
