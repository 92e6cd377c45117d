#pragma once
// Texts between the YAML source (UTF-8, line feeds) and the test files (Windows-1252, CR LF).
#include <string>
#include <string_view>
#include <vector>

namespace quiz::testmaker::text {

// True when every line break of the text is CR LF (no CR or LF on its own).
bool hasOnlyCrLf(std::string_view s);
std::string crlfToLf(std::string_view s);
// Every line break (CR LF or LF) as CR LF; a lone CR stays as it is.
std::string toCrLf(std::string_view s);

// UTF-8 to Windows-1252. False, with a message naming the first character that Windows-1252 has
// no form for (or the first byte that is not UTF-8), when the text cannot be stored exactly.
bool toCp1252(std::string_view utf8, std::string& out, std::string& error);

// Why a Windows-1252 value would not come back from a text field as it is: blanks at its start or
// end (the fields trim them) or a control character other than TAB, CR and LF. "" when it would.
std::string storageProblem(std::string_view value);

// Splits at every occurrence of the separator; "a\r\n" gives "a" and "".
std::vector<std::string> splitAll(std::string_view s, std::string_view separator);
std::string join(const std::vector<std::string>& parts, std::string_view separator);

}  // namespace quiz::testmaker::text
