/*
 * Reads the appearance keys from a script's initialize blocks. initializeKeyLines collects the
 * trimmed lines between "initialize" and "end initialize". appearanceSettings then matches each
 * line against the key list that keysOf builds for one window prefix from the common, review,
 * score and main tables. Each line gives at most one setting, and the value is read from fixed
 * character positions after the key. The other functions name keys, find the message box title and
 * read .move statements, whose pixel values become twips.
 */
#include "script/appearance_keys.h"
#include "script/vocabulary.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "common/vbtext.h"
#include "common/units.h"

namespace quiz::script {

namespace {

// Compared with the whole trimmed, lowercased line, so any text after the word does not open a
// block.
constexpr std::string_view kBlockHeader = "initialize";
constexpr std::string_view kBlockEnd = "end initialize";

// The styled windows' key prefixes, in the order of their placement slots (1 test ... 10 browser).
constexpr std::string_view kWindowPrefixes[] = {"test",    "explanation", "correct",     "incorrect",   "reviewq",
                                                "msgbox",  "selectq",     "instructions", "scorereport", "browser"};

// Font and Text take the rest of the line, Caption takes the rest passed through the evaluator,
// Size takes a whole number and Colour takes three numbers. Switch must be the whole line,
// SwitchPrefix only its start, and neither carries a value.
enum class Form { Font, Size, Colour, Caption, Text, Switch, SwitchPrefix };

// A key of the table: its name after the prefix (or the whole line of a switch), its form, and
// whether `app.` carries it too.
struct KeyRule {
  std::string_view name;
  Form form;
  AppearanceKey key;
  // When true, keysOf lists the key a second time under "app." besides the window's own prefix.
  bool app;
};

// Every window knows these keys; all but the title caption also have an app. form.
constexpr std::array kCommonKeys{
    KeyRule{"font", Form::Font, AppearanceKey::Font, true},
    KeyRule{"textsize", Form::Size, AppearanceKey::TextSize, true},
    KeyRule{"textcolor", Form::Colour, AppearanceKey::TextColour, true},
    KeyRule{"backcolor", Form::Colour, AppearanceKey::BackColour, true},
    KeyRule{"titlebar.font", Form::Font, AppearanceKey::TitleFont, true},
    KeyRule{"titlebar.textsize", Form::Size, AppearanceKey::TitleTextSize, true},
    KeyRule{"titlebar.textcolor", Form::Colour, AppearanceKey::TitleTextColour, true},
    KeyRule{"titlebar.backcolor", Form::Colour, AppearanceKey::TitleBackColour, true},
    KeyRule{"titlebar.caption", Form::Caption, AppearanceKey::TitleCaption, false},
};

// Added only for the reviewq window.
constexpr std::array kReviewKeys{
    KeyRule{"list.font", Form::Font, AppearanceKey::ListFont, false},
    KeyRule{"list.textsize", Form::Size, AppearanceKey::ListTextSize, false},
    KeyRule{"list.textcolor", Form::Colour, AppearanceKey::ListTextColour, false},
    KeyRule{"list.backcolor", Form::Colour, AppearanceKey::ListBackColour, false},
};

// Added only for scorereport. Each switch must be the whole line, e.g. "scorereport.summary off".
constexpr std::array kScoreKeys{
    KeyRule{"summary.font", Form::Font, AppearanceKey::SummaryFont, false},
    KeyRule{"summary.textsize", Form::Size, AppearanceKey::SummaryTextSize, false},
    KeyRule{"summary.textcolor", Form::Colour, AppearanceKey::SummaryTextColour, false},
    KeyRule{"summary.backcolor", Form::Colour, AppearanceKey::SummaryBackColour, false},
    KeyRule{"summary.caption", Form::Caption, AppearanceKey::SummaryCaption, false},
    KeyRule{"showscore off", Form::Switch, AppearanceKey::HideScore, false},
    KeyRule{"showpassingscore off", Form::Switch, AppearanceKey::HidePassingScore, false},
    KeyRule{"showpassfail off", Form::Switch, AppearanceKey::HidePassFail, false},
    KeyRule{"showbargraphs off", Form::Switch, AppearanceKey::HideBarGraphs, false},
    KeyRule{"button.printreport off", Form::Switch, AppearanceKey::HidePrintReport, false},
    KeyRule{"button.printresults off", Form::Switch, AppearanceKey::HidePrintResults, false},
    KeyRule{"summary off", Form::Switch, AppearanceKey::HideSummary, false},
};

// Added only for the test window; "interface 3d" is the one main key with an app. form.
constexpr std::array kMainKeys{
    KeyRule{"interface 3d", Form::Switch, AppearanceKey::Interface3d, true},
    KeyRule{"questiontextsize", Form::Size, AppearanceKey::QuestionTextSize, false},
    KeyRule{"showobjective on", Form::Switch, AppearanceKey::ShowObjective, false},
    KeyRule{"resizable on", Form::Switch, AppearanceKey::Resizable, false},
    KeyRule{"bordercolor", Form::Colour, AppearanceKey::BorderColour, false},
    KeyRule{"border mergetitlebar", Form::Switch, AppearanceKey::BorderMergeTitleBar, false},
    KeyRule{"border mergebackground", Form::Switch, AppearanceKey::BorderMergeBackground, false},
    KeyRule{"textsizebutton off", Form::Switch, AppearanceKey::TextSizeButtonOff, false},
    KeyRule{"printbutton off", Form::Switch, AppearanceKey::PrintButtonOff, false},
    KeyRule{"reviewbuttoncaption", Form::Text, AppearanceKey::ReviewButtonCaption, false},
    KeyRule{"showanswersbuttoncaption", Form::Text, AppearanceKey::ShowAnswersButtonCaption, false},
    KeyRule{"questioncounter off", Form::SwitchPrefix, AppearanceKey::QuestionCounterOff, false},
    KeyRule{"explanationbuttoncaption", Form::Text, AppearanceKey::ExplanationButtonCaption, false},
};

// "app.confirmexit off" belongs to the main window and has no `test.` form.
constexpr std::string_view kConfirmExitOff = "app.confirmexit off";

// Reads three characters at the given position, rounds the value half to even and clamps it to
// 0..255, so an entry such as 300 gives 255.
std::uint8_t colourPart(std::string_view line, long long position) {
  const double v = vb::roundHalfEven(vb::val(vb::mid(line, position, 3)));
  return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
}

// Clamps to int's range before rounding so that a huge value cannot overflow the conversion.
int wholeNumber(double v) {
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  return static_cast<int>(vb::roundHalfEvenToInt(std::clamp(v, lo, hi)));
}

// The setting a line makes when it starts with (or, for a switch, is) `name`.
std::optional<AppearanceSetting> readKey(const std::string& line, const std::string& lowered, const std::string& name,
                                         const KeyRule& rule, const EvaluateFn& evaluate) {
  // A Switch needs the lowercased line to equal its name; every other form only needs the line to
  // start with it.
  switch (rule.form) {
    case Form::Switch:
      if (lowered != name) return std::nullopt;
      break;
    case Form::SwitchPrefix:
      if (lowered.rfind(name, 0) != 0) return std::nullopt;
      break;
    default:
      if (lowered.rfind(name, 0) != 0) return std::nullopt;
  }
  // The setting starts with only its key; the switch below fills the one field its form carries.
  AppearanceSetting s{rule.key, {}, 0, {}};
  switch (rule.form) {
    case Form::Font:
    case Form::Text: s.text = appearanceRest(line, name.size()); break;
    // Only captions are evaluated, and only when an evaluator is given.
    case Form::Caption: s.text = evaluate ? evaluate(appearanceRest(line, name.size())) : appearanceRest(line, name.size()); break;
    case Form::Size: s.size = appearanceSize(line, name.size()); break;
    case Form::Colour: s.colour = appearanceColour(line, name.size()); break;
    case Form::Switch:
    case Form::SwitchPrefix: break;
  }
  return s;
}

// The key names one window knows, with their specs.
using NamedKey = std::pair<std::string, KeyRule>;

// Each rule is listed as prefix.name and, when its app flag is set, again as app.name, both
// sharing the same rule.
template <size_t N>
void addKeys(std::vector<NamedKey>& out, const std::array<KeyRule, N>& table, const std::string& prefix) {
  for (const KeyRule& rule : table) {
    out.emplace_back(prefix + "." + std::string(rule.name), rule);
    if (rule.app) out.emplace_back("app." + std::string(rule.name), rule);
  }
}

// The prefix must already be lowercased, since it is compared with the lowercase window names.
std::vector<NamedKey> keysOf(const std::string& prefix) {
  std::vector<NamedKey> keys;
  addKeys(keys, kCommonKeys, prefix);
  if (prefix == "reviewq") addKeys(keys, kReviewKeys, prefix);
  if (prefix == "scorereport") addKeys(keys, kScoreKeys, prefix);
  if (prefix == "test") {
    addKeys(keys, kMainKeys, prefix);
    // Listed under its full name, so it matches only as "app.confirmexit off" and only in the test
    // window.
    keys.emplace_back(std::string(kConfirmExitOff), KeyRule{kConfirmExitOff, Form::Switch, AppearanceKey::ConfirmExitOff, false});
  }
  // The longest name first: "test.textsizebutton off" is not "test.textsize".
  std::stable_sort(keys.begin(), keys.end(), [](const NamedKey& a, const NamedKey& b) { return a.first.size() > b.first.size(); });
  return keys;
}

// Reads through an accessor so that both a vector and the LineTable can be walked. Several blocks
// each add their lines in order, and a block without an end runs to the last line.
template <typename Lines>
std::vector<std::string> keyLinesOf(const Lines& lines, size_t count) {
  std::vector<std::string> keys;
  bool inside = false;
  for (size_t i = 0; i < count; ++i) {
    const std::string& line = lines(i);
    const std::string lowered = vb::lcase(vb::trim(line));
    if (!inside) {
      // Inside a block a second "initialize" is kept as a key line; only "end initialize" closes
      // the block.
      inside = lowered == kBlockHeader;
    } else if (lowered == kBlockEnd) {
      inside = false;
    } else {
      // Key lines keep their case; matching lowers them later, and captions and text keep the
      // original.
      keys.push_back(vb::trim(line));
    }
  }
  return keys;
}

}  // namespace

std::vector<std::string> initializeKeyLines(const std::vector<std::string>& scriptLines) {
  return keyLinesOf([&](size_t i) -> const std::string& { return scriptLines[i]; }, scriptLines.size());
}

std::vector<std::string> initializeKeyLines(const LineTable& script) {
  // LineTable lines are numbered from 1, hence i + 1.
  return keyLinesOf([&](size_t i) -> const std::string& { return script.line(static_cast<int>(i) + 1); },
                    static_cast<size_t>(script.count()));
}

// Skips the key and the one character after it: for "test.font Arial" (key length 9) the rest is
// "Arial".
std::string appearanceRest(std::string_view line, size_t keyLength) {
  return vb::mid(line, static_cast<long long>(keyLength) + 2);
}

// For example, "test.textsize 12" gives 12.
int appearanceSize(std::string_view line, size_t keyLength) { return wholeNumber(vb::val(appearanceRest(line, keyLength))); }

// Three three-character fields, one character apart, after the key: "test.textcolor 255,128,000"
// reads 255, 128 and 0.
Rgb appearanceColour(std::string_view line, size_t keyLength) {
  const auto at = static_cast<long long>(keyLength);
  return {colourPart(line, at + 2), colourPart(line, at + 6), colourPart(line, at + 10)};
}

std::vector<AppearanceSetting> appearanceSettings(const std::vector<std::string>& keyLines, std::string_view prefix,
                                                  const EvaluateFn& evaluate) {
  // Because the list is longest first and the first match ends the search, a line yields at most
  // one setting; a line that matches no key is dropped.
  const std::vector<NamedKey> keys = keysOf(vb::lcase(prefix));
  std::vector<AppearanceSetting> out;
  for (const std::string& line : keyLines) {
    const std::string lowered = vb::lcase(line);
    for (const auto& [name, rule] : keys) {
      if (auto s = readKey(line, lowered, name, rule, evaluate)) {
        out.push_back(std::move(*s));
        break;
      }
    }
  }
  return out;
}

// Prefers the window-prefixed name over the app. one. For example, TextColour for "test" gives
// "test.textcolor", and ConfirmExitOff gives "app.confirmexit off". The result is empty when the
// window lacks the key.
std::string appearanceKeyName(std::string_view prefix, AppearanceKey key) {
  const std::string p = vb::lcase(prefix);
  std::string found;
  for (const auto& [name, rule] : keysOf(p))
    if (rule.key == key && (found.empty() || name.rfind(p + ".", 0) == 0)) found = name;
  return found;
}

// The last line that starts with the key, case ignored, wins. Its caption goes through the
// evaluator when one is given, and the result is empty when no line matches.
std::string defaultDialogTitle(const std::vector<std::string>& keyLines, const EvaluateFn& evaluate) {
  constexpr std::string_view key = "msgbox.titlebar.caption";
  const std::string* last = nullptr;
  for (const std::string& line : keyLines)
    if (vb::startsWithIgnoreCase(line, key)) last = &line;
  if (!last) return {};
  const std::string rest = appearanceRest(*last, key.size());
  return evaluate ? evaluate(rest) : rest;
}

// Matches "<window>.move" at the start, case ignored, and reads up to four comma-separated pixel
// values after evaluation; missing values are 0. The slot counts kWindowPrefixes from 1. For
// example, "scorereport.move 10,20" gives slot 9 with left and top set and width and height 0.
std::optional<MoveStatement> readMoveStatement(std::string_view statement, const EvaluateFn& evaluate) {
  const std::string text = vb::trim(statement);
  const std::string lowered = vb::lcase(text);
  for (size_t i = 0; i < std::size(kWindowPrefixes); ++i) {
    const std::string head = std::string(kWindowPrefixes[i]) + ".move";
    if (lowered.rfind(head, 0) != 0) continue;
    const std::string rest = text.substr(head.size());
    const std::vector<std::string> parts = vb::split(evaluate ? evaluate(rest) : rest, ",");
    auto twips = [&](size_t n) -> int16_t {
      if (n >= parts.size()) return 0;
      const double t = units::pixelsToTwipsHalfEven(vb::val(parts[n]));
      // Clamped so the cast to int16_t cannot overflow.
      return static_cast<int16_t>(std::clamp(t, -32768.0, 32767.0));
    };
    MoveStatement m;
    m.slot = static_cast<int>(i) + 1;
    m.placement.left = twips(0);
    m.placement.top = twips(1);
    m.placement.width = twips(2);
    m.placement.height = twips(3);
    return m;
  }
  return std::nullopt;
}

// Appends every window's key names without duplicates, then one .move name per window, which skips
// the duplicate check.
void appearanceKeyNames(std::vector<std::string>& out) {
  // Every window's keys; a common key is listed once, in its `app.` form.
  for (auto prefix : kWindowPrefixes)
    for (const auto& [name, rule] : keysOf(std::string(prefix))) {
      const std::string_view ruleName = rule.name;  // a structured binding is not captured by every compiler
      const bool common = std::any_of(kCommonKeys.begin(), kCommonKeys.end(),
                                      [&](const KeyRule& c) { return c.name == ruleName; });
      // A common key that has an app. form is listed only as app., not under each window prefix.
      // The title caption has no app. form, so it stays listed per window.
      if (common && name.rfind("app.", 0) != 0 && rule.app) continue;
      // The linear search keeps first-seen order, so each window's app. forms of the common keys
      // are added only once.
      if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    }
  for (auto w : kWindowPrefixes) out.push_back(std::string(w) + ".move");
}

}  // namespace quiz::script
