#pragma once
// Where the flashcard window's parts go, in twips: the card area and the list area on either side
// of the splitter (the split kept as a ratio of the window's width), the two cards with their
// shadows and faces, and the list.
#include "common/window_geometry.h"

namespace quiz::flash {

inline constexpr double kInitialSplit = 0.58;
inline constexpr int kSplitterWidth = 60;

struct FlashLayout {
  TwipRect cardArea;    // Picture1
  TwipRect splitter;    // Label1
  TwipRect listArea;    // Picture2
  int toolbarWidth = 0;
  // Inside the card area:
  TwipRect frontCard, backCard;      // txtQ, txtA
  TwipRect frontShadow, backShadow;  // lblQshadow, lblAshadow
  TwipRect frontFace, backFace;      // txtQuestion, txtAnswer
  // Inside the list area:
  TwipRect list;                     // ListView1
  bool operator==(const FlashLayout&) const = default;
};

// The layout for a window of this width at a split ratio. The areas fill the work area between
// the toolbar and the status bar (workHeight twips high; positions are relative to its top left),
// less a margin of 60 at the bottom.
FlashLayout layoutFlashWindow(int windowWidth, int workHeight, double splitRatio);

// The split ratio after the splitter was dragged by dx twips from where the layout put it: the card
// area ends at the splitter, the ratio being the card area's width over the window's width. Kept
// so that neither side becomes too small to use.
double draggedSplit(int windowWidth, double splitRatio, int dx);

}  // namespace quiz::flash
