/*
 * Turns statement text into numbers, whole numbers, truth values and colours, each failing with a
 * numbered run-time error instead of a value, and turns truth values and colours back into script
 * form. wholeValue builds on numberValue; colourValue does its own check.
 */
#include "script/property_values.h"

#include <cmath>

#include "common/vbtext.h"

namespace quiz::script {

std::variant<double, PropertyError> numberValue(std::string_view text) {
  if (!vb::isNumeric(text)) return property_errors::typeMismatch();
  return vb::val(text);
}

std::variant<long long, PropertyError> wholeValue(std::string_view text) {
  const auto number = numberValue(text);
  if (const auto* error = std::get_if<PropertyError>(&number)) return *error;
  // Half to even: "2.5" gives 2, "3.5" gives 4; the range check runs on the rounded value.
  const double rounded = vb::roundHalfEven(std::get<double>(number));
  if (rounded < -2147483648.0 || rounded > 2147483647.0) return property_errors::overflow();
  return static_cast<long long>(rounded);
}

std::variant<bool, PropertyError> truthValue(std::string_view text) {
  const std::string t = vb::lcase(vb::trim(text));
  if (t == "true") return true;
  if (t == "false") return false;
  if (vb::isNumeric(t)) return vb::val(t) != 0;
  return property_errors::typeMismatch();
}

const char* booleanText(bool value) { return value ? "True" : "False"; }

std::variant<ColourNumber, PropertyError> colourValue(std::string_view text) {
  if (!vb::isNumeric(text)) return property_errors::typeMismatch();
  const double number = vb::roundHalfEven(vb::val(text));
  // Colour numbers are 32 bits: &H8000000F may be written as a positive or a negative number.
  if (number < -2147483648.0 || number > 4294967295.0) return property_errors::overflow();
  // A negative number is taken as its 32-bit pattern: -2147483633 and 2147483663 both give
  // &H8000000F, system colour index 15; -1 (&HFFFFFFFF) fails, as its middle bits are set.
  const auto bits = static_cast<unsigned long long>(static_cast<long long>(number)) & 0xFFFFFFFFull;
  ColourNumber c;
  if (bits & 0x80000000ull) {
    if (bits & 0x7FFFFF00ull) return property_errors::invalidValue();
    c.system = true;
    c.index = static_cast<int>(bits & 0xFF);
    return c;
  }
  if (bits > 0xFFFFFFull) return property_errors::invalidValue();
  c.red = static_cast<int>(bits & 0xFF);
  c.green = static_cast<int>((bits >> 8) & 0xFF);
  c.blue = static_cast<int>((bits >> 16) & 0xFF);
  return c;
}

long long colourNumber(int red, int green, int blue) {
  // Each part is masked to 0..255 first: (255, 0, 128) gives 255 + 65536 * 128 = 8388863.
  return (red & 0xFF) + 256LL * (green & 0xFF) + 65536LL * (blue & 0xFF);
}

}  // namespace quiz::script
