/*
 * Classifies display-block lines by their directive, splits the expanded showlist and showoption
 * texts into items, and places option items on the nine buttons. fillOptionPanel works out the
 * captions and the reference pair that rewriteOptionReference then applies to the script; a
 * reference is "Click Option" plus the letter A + position, with no blank between.
 */
#include "session/display_directives.h"

#include "common/vbtext.h"
#include "common/units.h"

namespace quiz {

namespace {

constexpr const char* kEscapedComma = "&#044;";

bool startsWith(const std::string& lowered, std::string_view prefix) { return lowered.rfind(prefix, 0) == 0; }

std::string letterReference(int position) {
  return std::string(kOptionReference) + static_cast<char>('A' + position);
}

}  // namespace

DirectiveLine readDirective(const std::string& line) {
  // Only the prefix test uses the lower-cased copy; arguments are cut from the original line so
  // their case survives.
  const std::string lowered = vb::lcase(line);
  DirectiveLine d;
  if (startsWith(lowered, "inlineimage")) {
    d.kind = DisplayDirective::InlineImage;
    // The 11-letter keyword and the one character after it are skipped, as with showbutton;
    // showlist and showoption start right after the keyword and are trimmed instead.
    d.argument = vb::mid(line, 13);
  } else if (startsWith(lowered, "showbutton")) {
    d.kind = DisplayDirective::ShowButton;
    d.argument = vb::mid(line, 12);
  } else if (startsWith(lowered, "showlist")) {
    d.kind = DisplayDirective::ShowList;
    d.argument = vb::trim(vb::mid(line, 9));
  } else if (startsWith(lowered, "showoption")) {
    d.kind = DisplayDirective::ShowOption;
    d.argument = vb::trim(vb::mid(line, 11));
  }
  return d;
}

std::string withoutTrailingLineBreak(const std::string& text) {
  // Only one break goes, so a text ending in two LFs keeps one.
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) return text.substr(0, text.size() - 2);
  if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) return text.substr(0, text.size() - 1);
  return text;
}

PickListFill parseShowList(const std::string& expanded) {
  PickListFill fill;
  const std::vector<std::string> parts = vb::split(withoutTrailingLineBreak(expanded), ",");
  if (parts.empty()) return fill;
  // "120,Red,Blue" gives a width of 1800 twips and the items Red and Blue; unlike showoption's,
  // these items are not trimmed.
  fill.widthTwips = vb::toInt(units::pixelsToTwipsFloor(vb::val(parts[0])));
  // The escape is undone only after splitting, so an item can carry a comma.
  for (size_t i = 1; i < parts.size(); ++i) fill.items.push_back(vb::replaceAll(parts[i], kEscapedComma, ","));
  return fill;
}

std::vector<std::string> parseShowOption(const std::string& expanded) {
  std::vector<std::string> items;
  for (const std::string& part : vb::split(withoutTrailingLineBreak(expanded), ",")) {
    if (items.size() == static_cast<size_t>(kOptionButtons)) break;
    items.push_back(vb::replaceAll(vb::trim(part), kEscapedComma, ","));
  }
  return items;
}

OptionPanelFill fillOptionPanel(const std::array<std::string, kOptionButtons>& current,
                                const std::vector<std::string>& items, bool shuffled, const DisplaySlots& displaySlots,
                                const std::string& choiceA) {
  OptionPanelFill fill;
  fill.captions = current;
  const int count = static_cast<int>(std::min(items.size(), static_cast<size_t>(kOptionButtons)));
  fill.shown = count;
  if (!shuffled) {
    for (int i = 0; i < count; ++i) fill.captions[static_cast<size_t>(i)] = items[static_cast<size_t>(i)];
    return fill;
  }
  for (int i = 0; i < count; ++i) {
    const int slot = displaySlots[static_cast<size_t>(i + 1)];
    // A slot outside 1..9 leaves the item at its own position.
    const int target = slot >= 1 && slot <= kOptionButtons ? slot - 1 : i;
    fill.captions[static_cast<size_t>(target)] = items[static_cast<size_t>(i)];
    // The old reference uses the item's position as written; if several items equal choice A, the
    // last wins.
    if (items[static_cast<size_t>(i)] == choiceA) fill.oldReference = letterReference(i);
  }
  // Nine passes close every gap: an empty caption takes the one below it.
  for (int pass = 0; pass < kOptionButtons; ++pass)
    for (int j = kOptionButtons - 2; j >= 0; --j) {
      auto& here = fill.captions[static_cast<size_t>(j)];
      auto& below = fill.captions[static_cast<size_t>(j + 1)];
      if (vb::trim(here).empty()) {
        here = below;
        below.clear();
      }
    }
  // Example: three items with slots 5, 2 and 9 land on opt(4), opt(1) and opt(8); with the other
  // captions empty they close up to item 1, item 0, item 2, so a choice A equal to item 0 turns
  // Click OptionA into Click OptionB.
  for (int i = 0; i < count; ++i)
    if (fill.captions[static_cast<size_t>(i)] == choiceA) fill.newReference = letterReference(i);
  return fill;
}

std::string rewriteOptionReference(const std::string& script, const std::string& oldReference,
                                   const std::string& newReference) {
  // With either side empty or both equal, the script comes back unchanged.
  if (oldReference.empty() || newReference.empty() || oldReference == newReference) return script;
  return vb::replaceAll(script, oldReference, newReference);
}

}  // namespace quiz
