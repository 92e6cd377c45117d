#pragma once
// The e-mail the results are sent in: a MIME multipart message with the text and, when there is
// one, a file attached in base64; the server setting as host and port. Texts are Windows-1252.
#include <optional>
#include <string>
#include <string_view>

namespace quiz::results::mail {

inline constexpr const char* kSubject = "Examora Automated Email";
inline constexpr int kDefaultPort = 25;

struct MailMessage {
  std::string sender;
  std::string recipient;
  std::string subject = kSubject;
  std::string body;
  std::string attachmentName;   // "" when nothing is attached
  std::string attachmentBytes;  // the file's bytes, unchanged
};

// The text without its CR and LF characters: what goes into a command or a header line.
std::string withoutLineBreaks(std::string_view text);

// Base64 (RFC 2045 alphabet, "=" padding) in lines of 72 characters joined by CR LF; no line
// break after the last line.
std::string base64Lines(std::string_view bytes);

// Every line break (CR LF, a lone CR or a lone LF) as CR LF.
std::string crlfLines(std::string_view text);

// The message as it goes after DATA: every line ends with CR LF, and a line that begins with "."
// has it doubled; the closing "." line is not included.
std::string dataLines(std::string_view message);

// The message: headers, the text part (US-ASCII, or windows-1252 sent as 8bit when the text is
// not plain ASCII) and the attachment part, each boundary on a line of its own. Lines end with
// CR LF; dot-stuffing is left to dataLines.
std::string buildMessage(const MailMessage& message);

// The file name of a path: its part after the last "\" (or "/").
std::string attachmentFileName(std::string_view path);

struct ServerAddress {
  std::string host;
  int port = kDefaultPort;
};
// "host", "host:port", "[v6 address]:port" or a bare IPv6 address, trimmed; nullopt when the host
// is empty, holds a blank or a control character, or the port is not a number from 1 to 65535.
std::optional<ServerAddress> parseServerAddress(std::string_view setting);

}  // namespace quiz::results::mail
