/*
 * Works out the flash window's rectangles in twips from the window width, the working height and
 * the split ratio; the card area sits left of the splitter and the list area to its right.
 * draggedSplit turns a splitter drag into the ratio fed back into layoutFlashWindow.
 */
#include "flash/flash_layout.h"

#include <algorithm>

namespace quiz::flash {

namespace {
constexpr double kMinSplit = 0.25;
constexpr double kMaxSplit = 0.85;
}

FlashLayout layoutFlashWindow(int windowWidth, int workHeight, double splitRatio) {
  FlashLayout l;
  const int top = 0;
  // Every area is 60 twips shorter than the working height, and never negative.
  const int height = std::max(0, workHeight - 60);
  const int split = static_cast<int>(windowWidth * splitRatio);
  l.cardArea = {0, top, split, height};
  l.splitter = {split, top + 45, kSplitterWidth, height};
  // For width 10000 and ratio 0.5 the split is 5000, and the list area starts 5000 plus the
  // splitter width in, less 180 off its width.
  l.listArea = {split + kSplitterWidth, top, std::max(0, windowWidth - (split + kSplitterWidth) - 180), height};
  l.toolbarWidth = std::max(0, windowWidth - 300);

  // The cards: the area's width less 200 and half its height less 180 each, the back 90 below the
  // front; the faces 300 narrower and lower than their cards, 150 in; shadows 30 down and right.
  const int cardWidth = std::max(0, l.cardArea.width - 200);
  const int cardHeight = std::max(0, l.cardArea.height / 2 - 180);
  l.frontCard = {120, 120, cardWidth, cardHeight};
  l.backCard = {120, l.frontCard.top + cardHeight + 90, cardWidth, cardHeight};
  const auto shadow = [](TwipRect r) { return TwipRect{r.left + 30, r.top + 30, r.width, r.height}; };
  const auto face = [](TwipRect r) {
    return TwipRect{r.left + 150, r.top + 150, std::max(0, r.width - 300), std::max(0, r.height - 300)};
  };
  l.frontShadow = shadow(l.frontCard);
  l.backShadow = shadow(l.backCard);
  l.frontFace = face(l.frontCard);
  l.backFace = face(l.backCard);
  l.list = {15, 15, std::max(0, l.listArea.width - 90), std::max(0, l.listArea.height - 75)};
  return l;
}

// Width 10000, ratio 0.5, dx 1000 gives 6000 / 10000 = 0.6; dx 5000 would give 1.0, clamped to
// 0.85.
double draggedSplit(int windowWidth, double splitRatio, int dx) {
  // A zero or negative width keeps the ratio instead of dividing by it.
  if (windowWidth <= 0) return splitRatio;
  const double cardWidth = windowWidth * splitRatio + dx;
  return std::clamp(cardWidth / windowWidth, kMinSplit, kMaxSplit);
}

}  // namespace quiz::flash
