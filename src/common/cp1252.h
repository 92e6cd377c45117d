#pragma once
// Windows-1252 <-> UTF-8. The core keeps every stored or scripted text as Windows-1252 bytes;
// only the boundary to the toolkit and the file system converts.
#include <string>
#include <string_view>

namespace quiz::cp1252 {

// Every byte maps to one code point (the five undefined bytes map to C1 controls, as Windows does),
// so toUtf8 followed by fromUtf8 gives back the same bytes.
std::string toUtf8(std::string_view bytes);
// toUtf8 appended to out (no string of its own for a large text).
void appendUtf8(std::string& out, std::string_view bytes);

// Characters without a Windows-1252 form become '?'. Invalid UTF-8 bytes are taken as Latin-1.
std::string fromUtf8(std::string_view utf8);

// The Unicode code point of one Windows-1252 byte.
char32_t toCodePoint(unsigned char byte);

// The Windows-1252 byte of a code point, or '?' when it has none.
unsigned char fromCodePoint(char32_t cp);

}  // namespace quiz::cp1252
