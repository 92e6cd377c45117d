/*
 * Maps the script names of windows to the windows' own names and splits a property target into
 * window, control, array index and member. splitPropertyTarget looks its first part up through
 * windowForScriptName, so a target with an unknown window name still comes back split, only with
 * window empty. propertyWindowNames lists the accepted names from the same table.
 */
#include "script/property_target.h"
#include "script/vocabulary.h"

#include "common/vbtext.h"

namespace quiz::script {

namespace property_errors {
PropertyError invalidCall() { return {5, "Invalid procedure call or argument"}; }
PropertyError overflow() { return {6, "Overflow"}; }
PropertyError typeMismatch() { return {13, "Type mismatch"}; }
// A name that selects no window leaves the statement without an object, as an unset object
// variable does.
PropertyError noWindow() { return {91, "Object variable or With block variable not set"}; }
PropertyError noArrayElement(int index) {
  return {340, "Control array element '" + std::to_string(index) + "' doesn't exist"};
}
PropertyError notAnArray() { return {343, "Object not an array"}; }
PropertyError invalidValue() { return {380, "Invalid property value"}; }
PropertyError readOnly() { return {383, "Property is read-only"}; }
PropertyError unsupported() { return {438, "Object doesn't support this property or method"}; }
PropertyError wrongArguments() { return {450, "Wrong number of arguments or invalid property assignment"}; }
PropertyError noControl(std::string_view name) { return {730, "Control '" + std::string(name) + "' not found"}; }
}  // namespace property_errors

namespace {

struct WindowName {
  std::string_view name;
  std::string_view underscored;
  std::string_view window;
};

// One row per window: its name, its underscored form and the window it selects; "correct" and
// "incorrect" both select frmTestMessage.
constexpr WindowName kWindowNames[] = {
    {"test", "_test", "frmMain"},
    {"explanation", "_explanation", "frmExplanation"},
    {"correct", "_correct", "frmTestMessage"},
    {"incorrect", "_incorrect", "frmTestMessage"},
    {"reviewq", "_reviewq", "frmMarkedQuestions"},
    {"msgbox", "_msgbox", "frmaMsgBox"},
    {"selectq", "_selectq", "frmNQuestions"},
    {"instructions", "_help", "frmHelp"},
    {"scorereport", "_scorereport", "frmScore"},
    {"draganddrop", "_draganddrop", "frmDragAndDrop"},
    {"browser", "_browser", "frmBrowser"},
    {"bg", "_bg", "frmBackground"},
    {"exhibit", "_exhibit", "frmFullExhibit"},
    {"hotspot", "_hotspot", "frmHotSpot"},
    {"input", "_input", "frmInput"},
    {"inputdoc", "_inputdoc", "frmInputDoc"},
    {"inputlist", "_inputlist", "frmInputList"},
    {"inputorder", "_inputorder", "frmInputOrder"},
    {"prompt", "_prompt", "frmQuestion"},
    {"splash", "_splash", "frmSplash"},
    {"email", "_email", "frmEmail"},
};

}  // namespace

// The lower-cased name must equal a row's name or underscored form exactly, so "_TEST" selects
// frmMain, while "_instructions" and "help" select nothing and give "".
std::string windowForScriptName(std::string_view name) {
  const std::string lowered = vb::lcase(name);
  for (const WindowName& w : kWindowNames)
    if (lowered == w.name || lowered == w.underscored) return std::string(w.window);
  return {};
}

PropertyTarget splitPropertyTarget(std::string_view target) {
  PropertyTarget t;
  const size_t first = target.find('.');
  t.windowName = std::string(target.substr(0, first));
  t.window = windowForScriptName(t.windowName);
  // With no dot, only windowName and window are set: control and member stay empty and index stays
  // -1.
  if (first == std::string_view::npos) return t;
  const size_t second = target.find('.', first + 1);
  // Example: "test.opt[2].Caption" gives control "opt[2]" and member "Caption"; "a.b.c.d" gives
  // member "c.d"; "test..Caption" gives an empty control, the window itself.
  t.control = std::string(target.substr(first + 1, second == std::string_view::npos ? std::string_view::npos
                                                                                      : second - first - 1));
  if (second != std::string_view::npos) t.member = std::string(target.substr(second + 1));
  if (!t.control.empty() && t.control.back() == ']') {
    // A name such as "x]" is too short to lose "[n]"; it keeps its text and returns with the error
    // set and index -1.
    if (t.control.size() < 3) {
      t.error = property_errors::invalidCall();
      return t;
    }
    // The digit just before "]"; any other character there reads as 0.
    const char digit = t.control[t.control.size() - 2];
    t.index = digit >= '0' && digit <= '9' ? digit - '0' : 0;
    t.control.resize(t.control.size() - 3);
  }
  return t;
}

// Appends to out without clearing it; besides the plain names it adds only "_help", since every
// other underscored form is its name with "_" in front.
void propertyWindowNames(std::vector<std::string>& out) {
  for (const WindowName& w : kWindowNames) {
    out.emplace_back(w.name);
    // The underscored forms are the names with "_" in front, except where they differ.
    if (w.underscored.substr(1) != w.name) out.emplace_back(w.underscored);
  }
}

}  // namespace quiz::script
