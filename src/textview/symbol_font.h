#pragma once
// The characters of the "Symbol" font: equations name Greek letters and signs by the byte that
// font puts them at (for example "a" for alpha, 0xD6 for the radical sign). A surface that draws
// with a Unicode font shows each byte as the character given here.
namespace quiz::textview {

char32_t symbolToUnicode(unsigned char byte);

}  // namespace quiz::textview
