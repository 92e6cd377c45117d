#pragma once
// The target of the property statements (setproperty, GETPROPERTY(, domethod): a window named by
// its script name, a control of it (or the window itself), an optional control-array index and a
// property or method name. Also the run-time errors those statements report, numbered as the
// platform numbers them, so that scripts that test for a number keep working.
#include <optional>
#include <string>
#include <string_view>

namespace quiz::script {

struct PropertyError {
  int number = 0;
  std::string description;
  bool operator==(const PropertyError&) const = default;
};

namespace property_errors {
PropertyError invalidCall();                 // 5   Invalid procedure call or argument
PropertyError overflow();                    // 6   Overflow
PropertyError typeMismatch();                // 13  Type mismatch
PropertyError noWindow();                    // 91  the window name selects no open window
PropertyError noArrayElement(int index);     // 340 Control array element 'n' doesn't exist
PropertyError notAnArray();                  // 343 Object not an array
PropertyError invalidValue();                // 380 Invalid property value
PropertyError readOnly();                    // 383 Property is read-only
PropertyError unsupported();                 // 438 Object doesn't support this property or method
PropertyError wrongArguments();              // 450 Wrong number of arguments or invalid property assignment
PropertyError noControl(std::string_view);   // 730 Control 'name' not found
}  // namespace property_errors

struct PropertyTarget {
  std::string windowName;  // as written, e.g. "_test"
  std::string window;      // the window's own name ("frmMain"); "" when the name selects none
  std::string control;     // "" for the window itself; without the array index
  int index = -1;          // control-array element 0..9, -1 when not indexed
  std::string member;      // property or method name: parts 3 and after, joined with "."
  // Set when the target cannot be taken apart (an indexed name too short to cut).
  std::optional<PropertyError> error;
};

// The window a property-statement name selects (compared in lower case; each name is also
// accepted with a leading underscore, the instructions window as "_help"); "" for any other name.
std::string windowForScriptName(std::string_view name);

// Splits "window.control.property" (the text up to the statement's first blank). A control name
// ending in "]" carries the digit before the "]" as an array index and loses its last three
// characters ("opt[2]" is element 2 of "opt"); two dots in a row name the window itself.
PropertyTarget splitPropertyTarget(std::string_view target);

}  // namespace quiz::script
