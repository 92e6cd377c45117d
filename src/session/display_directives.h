#pragma once
// The directives of a question's display block (inlineimage, showbutton, showlist, showoption)
// and the arithmetic behind them: reading a directive line, the pick list's width and items, the
// option panel's captions with the display slot shuffle, and the rewrite of "Click Option"
// references that lets a script follow the shuffle.
#include <array>
#include <string>
#include <vector>

namespace quiz {

inline constexpr int kOptionButtons = 9;  // opt(0)..opt(8)
inline constexpr const char* kDefaultExhibitCaption = "Show Exhibit";
inline constexpr const char* kOptionReference = "Click Option";

enum class DisplayDirective { None, InlineImage, ShowButton, ShowList, ShowOption };

struct DirectiveLine {
  DisplayDirective kind = DisplayDirective::None;
  // inlineimage: the file name from the 13th character; showbutton: the caption from the 12th;
  // showlist / showoption: the rest, trimmed but not yet expanded.
  std::string argument;
};

// Which directive a line of the block is, by the start of its lower-cased form.
DirectiveLine readDirective(const std::string& line);

// The text of a showlist / showoption after expansion, with one trailing line break removed.
std::string withoutTrailingLineBreak(const std::string& text);

struct PickListFill {
  int widthTwips = 0;  // item 0 (pixels) × 15
  std::vector<std::string> items;
};

// showlist: the expanded rest split at commas; item 0 is the width in pixels, the others are the
// items with every "&#044;" turned into a comma.
PickListFill parseShowList(const std::string& expanded);

// showoption: the expanded rest split at commas, each item trimmed and "&#044;" turned into a comma.
// Items beyond the ninth have no option button and are dropped.
std::vector<std::string> parseShowOption(const std::string& expanded);

// The display slot permutation: [1..9] hold a permutation of 1..9 ([0] unused).
using DisplaySlots = std::array<int, 10>;

struct OptionPanelFill {
  std::array<std::string, kOptionButtons> captions{};
  int shown = 0;  // opt(0) .. opt(shown - 1) are shown
  // With the shuffle: the script's reference to the option holding choice A, before and after
  // ("" when no item equals choice A).
  std::string oldReference, newReference;
};

// Fills the option captions (starting from those the panel holds) with the items. When shuffled,
// item i goes to opt(displaySlots[i + 1] - 1) and the empty captions are closed up, so the items fill
// opt(0).. without gaps in permuted order.
OptionPanelFill fillOptionPanel(const std::array<std::string, kOptionButtons>& current,
                                const std::vector<std::string>& items, bool shuffled, const DisplaySlots& displaySlots,
                                const std::string& choiceA);

// The question script with every occurrence of the old reference (exact case) replaced by the new.
std::string rewriteOptionReference(const std::string& script, const std::string& oldReference,
                                   const std::string& newReference);

}  // namespace quiz
