#pragma once
// The text and number rules that test files and scripts rely on, in one place.
// Texts are Windows-1252 byte strings; positions are 1-based as in the data and scripts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quiz::vb {

// Trimming removes blanks (code 32) only; tabs and line breaks stay.
std::string trim(std::string_view s);
std::string ltrim(std::string_view s);
std::string rtrim(std::string_view s);
// The trimmed part of s, without a copy.
std::string_view trimView(std::string_view s);

// Case folding over the Windows-1252 letters (A-Z and the accented letters).
char lower(char c);
char upper(char c);
std::string lcase(std::string_view s);
std::string ucase(std::string_view s);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
bool startsWithIgnoreCase(std::string_view s, std::string_view prefix);

// Position (1-based) of needle in hay at or after start, 0 when absent.
// An empty needle is found at start (when start is inside hay); an empty hay holds nothing.
size_t inStr(std::string_view hay, std::string_view needle, size_t start = 1, bool ignoreCase = false);
// Last position of needle in hay, 0 when absent.
size_t inStrRev(std::string_view hay, std::string_view needle, bool ignoreCase = false);

// Substring from 1-based start; start past the end gives "". count < 0 means "to the end".
std::string mid(std::string_view s, long long start, long long count = -1);
std::string left(std::string_view s, long long count);
std::string right(std::string_view s, long long count);

// Every occurrence of find replaced (exact case); an empty find leaves the text as it is.
std::string replaceAll(std::string_view text, std::string_view find, std::string_view with);

// Splits at every delimiter. An empty text gives no parts; an empty delimiter gives the whole text.
std::vector<std::string> split(std::string_view text, std::string_view delimiter);

// The lenient leading-number read: blanks, tabs and line feeds are skipped anywhere, then a sign,
// digits, one point, digits and an exponent (E or D) are read as far as they go; "&H" and "&O"
// read hexadecimal and octal. Anything unreadable counts as 0; so does a value out of range.
double val(std::string_view s);

// Whether the whole text is one number: surrounding blanks, a sign, digits with at most one point
// and an optional exponent (E or D), or "&H" hexadecimal / "&O" octal digits.
bool isNumeric(std::string_view s);

// The largest whole number not above x.
double intPart(double x);

// Rounding to a whole number with a half going to the even neighbour.
double roundHalfEven(double x);
long long roundHalfEvenToInt(double x);

// A number read from a file or a script as an int, truncated toward zero; values beyond the int
// range stop at its ends and a value that is not a number is 0 (a plain cast would be undefined).
int toInt(double x);

// The general number text: up to 15 significant digits, no leading zero before the point
// (".5", "-.5"), exponent form from 1E+15 up and below 1E-04 ("1E+16", "1.5E-05").
std::string numberText(double x);

// The Like operator with binary comparison: ? any one character, * any run, # one digit,
// [abc] [a-z] one of, [!a-z] none of. A malformed pattern matches nothing.
bool like(std::string_view text, std::string_view pattern);

}  // namespace quiz::vb
