/*
 * Builds the text of a MIME mail with a plain-text body and an optional base64 attachment, and
 * helpers that shape text for sending and parse a mail server setting. buildMessage strips line
 * breaks from header values, turns every line break of the body into CR LF, and picks a boundary
 * the body cannot contain. An attachment sits in an inner multipart/parallel part. dataLines
 * prepares a finished message for an SMTP DATA transfer by doubling leading dots and ending it on
 * CR LF.
 */
#include "results/mail_message.h"

#include <algorithm>
#include <array>

namespace quiz::results::mail {

namespace {

constexpr std::string_view kCrLf = "\r\n";

bool plainAscii(std::string_view text) {
  // Only bytes above 126 count; control characters and DEL... rather, control characters still
  // pass as plain ASCII, while DEL and every byte from 128 up do not.
  for (char c : text)
    if (static_cast<unsigned char>(c) > 126) return false;
  return true;
}

// A boundary that no line of the text can be taken for.
std::string boundaryFor(std::string_view text) {
  std::string boundary = "Unique-Boundary";
  // A body containing "--Unique-Boundary" moves on to "Unique-Boundary.1", then ".2", and so on.
  // The inner boundary is this one plus "-2", so a dash line for it would also contain this one
  // and be caught by the same search.
  for (int n = 1; text.find("--" + boundary) != std::string_view::npos; ++n)
    boundary = "Unique-Boundary." + std::to_string(n);
  return boundary;
}

// A header parameter or name in quotes, its quotes and backslashes escaped.
std::string quoted(std::string_view value) {
  std::string out = "\"";
  for (char c : value) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The display name of the From line, quoted when it holds a character that a name may not hold
// as it stands.
std::string displayName(std::string_view name) {
  constexpr std::string_view kSpecials = "()<>[]:;@\\,.\"";
  // A name with none of these characters is written bare; "j.doe" has a dot and becomes
  // "\"j.doe\"".
  if (name.find_first_of(kSpecials) == std::string_view::npos) return std::string(name);
  return quoted(name);
}

bool hostCharacter(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Blanks, control characters and DEL are refused; every byte from 128 up is accepted.
  return u > 32 && u != 127;
}

}  // namespace

std::string withoutLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

std::string base64Lines(std::string_view bytes) {
  static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // 72 characters hold 54 input bytes. A line break goes in only before a further character, so
  // the text never ends with CR LF, and the caller adds one.
  constexpr size_t kLine = 72;
  std::string out;
  out.reserve(bytes.size() / 3 * 4 + bytes.size() / 54 * 2 + 8);
  size_t onLine = 0;
  auto put = [&](char c) {
    if (onLine == kLine) {
      out += kCrLf;
      onLine = 0;
    }
    out += c;
    ++onLine;
  };
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    std::array<unsigned, 3> b{0, 0, 0};
    for (size_t k = 0; k < n; ++k) b[k] = static_cast<unsigned char>(bytes[i + k]);
    // A short final group is padded with zero bytes and '='. For the single byte "M" (77), the
    // group is 0x4D0000, whose 6-bit indexes 19 and 16 give "TQ==".
    const unsigned group = (b[0] << 16) | (b[1] << 8) | b[2];
    put(kAlphabet[(group >> 18) & 63]);
    put(kAlphabet[(group >> 12) & 63]);
    put(n > 1 ? kAlphabet[(group >> 6) & 63] : '=');
    put(n > 2 ? kAlphabet[group & 63] : '=');
  }
  return out;
}

std::string crlfLines(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // CR LF, a lone CR and a lone LF each become one CR LF, so "a\rb\nc\r\n" gives
    // "a\r\nb\r\nc\r\n".
    if (c == '\r') {
      out += kCrLf;
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += kCrLf;
    } else {
      out += c;
    }
  }
  return out;
}

std::string dataLines(std::string_view message) {
  const std::string lines = crlfLines(message);
  std::string out;
  out.reserve(lines.size() + 16);
  bool lineStart = true;
  for (char c : lines) {
    // A line starting with '.' gets a second one, so the end-of-data line "." cannot appear inside
    // the message: ".x" gives "..x\r\n".
    if (lineStart && c == '.') out += '.';
    out += c;
    lineStart = c == '\n';
  }
  // The text always ends with CR LF, as the end-of-data dot must start a line of its own.
  if (!lineStart) out += kCrLf;
  return out;
}

std::string attachmentFileName(std::string_view path) {
  const size_t cut = path.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string buildMessage(const MailMessage& m) {
  const std::string sender = withoutLineBreaks(m.sender);
  const std::string recipient = withoutLineBreaks(m.recipient);
  const std::string body = crlfLines(m.body);
  const bool attached = !m.attachmentName.empty();
  const std::string outer = boundaryFor(body);
  const std::string inner = outer + "-2";

  std::string out;
  out.reserve(body.size() + m.attachmentBytes.size() * 4 / 3 + 1024);
  out += "MIME-Version: 1.0\r\n";
  // The display name is the part of the address before '@', or the whole address when it has none.
  out += "From: " + displayName(sender.substr(0, sender.find('@'))) + " <" + sender + ">\r\n";
  out += "To: <" + recipient + ">\r\n";
  out += "Subject: " + withoutLineBreaks(m.subject) + "\r\n";
  out += "Content-Type: multipart/mixed;\r\n";
  out += "              boundary=" + outer + "\r\n\r\n";
  // A preamble before the first boundary, which MIME readers skip.
  out += " [ Random garbage here ]\r\n\r\n";
  out += "\r\n--" + outer + "\r\n";
  // A body with any byte above 126 is labelled windows-1252 and sent as 8-bit text.
  if (plainAscii(body)) {
    out += "Content-type: text/plain; charset=US-ASCII\r\n\r\n";
  } else {
    out += "Content-type: text/plain; charset=windows-1252\r\n";
    out += "Content-Transfer-Encoding: 8bit\r\n\r\n";
  }
  out += body + "\r\n\r\n";
  if (attached) {
    const std::string name = quoted(withoutLineBreaks(m.attachmentName));
    out += "--" + outer + "\r\n";
    out += "Content-Type: multipart/parallel; boundary=" + inner + "\r\n\r\n";
    out += "--" + inner + "\r\n";
    out += "Content-Type: application/octet-stream;\r\n";
    out += " name=" + name + "\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: inline;\r\n";
    out += " filename=" + name + "\r\n\r\n";
    out += base64Lines(m.attachmentBytes) + "\r\n";
    out += "--" + inner + "--\r\n";
  }
  out += "--" + outer + "--\r\n";
  return out;
}

std::optional<ServerAddress> parseServerAddress(std::string_view setting) {
  // Blanks and tabs around the setting are ignored; an empty or blank setting gives nothing.
  const size_t first = setting.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  const size_t last = setting.find_last_not_of(" \t");
  std::string_view s = setting.substr(first, last - first + 1);

  ServerAddress address;
  std::string_view host = s, port;
  // A bracketed host such as "[::1]:25" may hold colons; anything after the bracket must be ":"
  // followed by a port.
  if (s.front() == '[') {
    const size_t close = s.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = s.substr(1, close - 1);
    std::string_view rest = s.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      port = rest.substr(1);
      if (port.empty()) return std::nullopt;
    }
  } else if (const size_t colon = s.find(':'); colon != std::string_view::npos && s.find(':', colon + 1) == std::string_view::npos) {
    host = s.substr(0, colon);
    port = s.substr(colon + 1);
    if (port.empty()) return std::nullopt;
  }
  if (host.empty()) return std::nullopt;
  for (char c : host)
    if (!hostCharacter(c)) return std::nullopt;
  if (!port.empty()) {
    // At most five digits are allowed, so the value cannot overflow; "00025" gives 25, while "0"
    // and "65536" are refused.
    if (port.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : port) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return std::nullopt;
    // With no port in the setting, address.port is left as ServerAddress sets it.
    address.port = value;
  }
  address.host = std::string(host);
  return address;
}

}  // namespace quiz::results::mail
