#pragma once
// How the property statements read a text as a value of a property's kind, and how they write a
// value back as text: truth values, numbers, whole numbers and colour numbers.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "script/property_target.h"

namespace quiz::script {

// A number: the whole text must be one (blanks around allowed, "&H" hexadecimal too), else
// "Type mismatch".
std::variant<double, PropertyError> numberValue(std::string_view text);
// A whole number, rounded half to even; "Type mismatch" or, beyond 32 bits, "Overflow".
std::variant<long long, PropertyError> wholeValue(std::string_view text);
// A truth value: "True" or "False" in any letter case (blanks around allowed), or a number (0 is
// false, any other true); anything else is a "Type mismatch".
std::variant<bool, PropertyError> truthValue(std::string_view text);
// The text of a truth value: "True" or "False".
const char* booleanText(bool value);

// A colour number: red + 256 * green + 65536 * blue, or a system colour (the high bit set and the
// colour's index in the low byte, e.g. &H8000000F for the button face).
struct ColourNumber {
  bool system = false;
  int index = 0;               // system colour index
  int red = 0, green = 0, blue = 0;
  bool operator==(const ColourNumber&) const = default;
};
// "Type mismatch" for a text that is no number, "Invalid property value" for a number that is no
// colour (negative without the system bit, or above &HFFFFFF).
std::variant<ColourNumber, PropertyError> colourValue(std::string_view text);
long long colourNumber(int red, int green, int blue);

}  // namespace quiz::script
