/*
 * Reads the comma-separated requests of the hot-spot and drag-and-drop entries and keeps each
 * entry's state as the student clicks or moves objects. HotSpotEntry flips between chosen and not
 * chosen on each release and grades a click against the target rectangle. DragEntry keeps one
 * place per object, starting from the request's start texts, and passes every release and arrow
 * step through restingPlace so that places land on the grid inside the picture.
 */
#include "examrun/picture_entries.h"

#include <algorithm>
#include <cmath>

#include "common/vbtext.h"

namespace quiz::picture {

namespace {

// Places and sizes are held to a range where every sum and product below stays exact.
constexpr double kPlaceLimit = 1 << 24;

// A number item of a request: its leading numeric value in whole twips.
int twipsOf(std::string_view text) {
  const double v = vb::val(text);
  if (!std::isfinite(v)) return 0;
  // Clamping comes before rounding so that huge values fit an int; "150.5" rounds to 150 and
  // "151.5" to 152.
  return static_cast<int>(vb::roundHalfEvenToInt(std::clamp(v, -kPlaceLimit, kPlaceLimit)));
}

// Missing items read as empty text, so a short request still parses.
std::string item(const std::vector<std::string>& items, size_t i) { return i < items.size() ? items[i] : std::string(); }

// The remainder as the language of the scripts has it: with the sign of the place.
int remainder(int place, int g) { return place % g; }

}  // namespace

HotSpotRequest parseHotSpotRequest(std::string_view message) {
  const std::vector<std::string> items = vb::split(message, ",");
  HotSpotRequest r;
  r.picture = vb::trim(item(items, 0));
  r.target = TwipRect{twipsOf(item(items, 1)), twipsOf(item(items, 2)), twipsOf(item(items, 3)),
                      twipsOf(item(items, 4))};
  return r;
}

bool HotSpotEntry::onTarget(TwipPoint at) const {
  // The rectangle is half-open: with target {100, 200, 50, 40}, a click at left 149 hits and one
  // at left 150 misses.
  return at.left >= target_.left && at.left < target_.left + target_.width && at.top >= target_.top &&
         at.top < target_.top + target_.height;
}

void HotSpotEntry::release(TwipPoint at) {
  // A release while a spot is chosen only undoes it; result_ and marker_ keep their last values.
  if (chosen_) {
    chosen_ = false;
    hint_ = kHotSpotUndoneHint;
    return;
  }
  result_ = onTarget(at) ? kOnTheMark : kOffTheMark;
  chosen_ = true;
  // A click at (1000, 800) puts the marker at (825, 650).
  marker_ = TwipPoint{at.left - kMarkerOffset.left, at.top - kMarkerOffset.top};
  hint_ = kHotSpotChosenHint;
}

DragRequest parseDragRequest(std::string_view message) {
  const std::vector<std::string> items = vb::split(message, ",");
  DragRequest r;
  r.background = vb::trim(item(items, 0));
  r.gridPixels = std::clamp(twipsOf(item(items, 1)), 1, 10000);
  // Groups start at item 2 and need all five items: with 13 items only the groups at 2 and 7 are
  // read, and item 12 is ignored.
  for (size_t first = 2; first + 5 <= items.size(); first += 5) {
    if (r.objects.size() == kDragObjects) {
      ++r.droppedObjects;
      continue;
    }
    r.objects.push_back(DragObject{vb::trim(items[first]), items[first + 1], items[first + 2], items[first + 3],
                                   items[first + 4]});
  }
  return r;
}

int snapToGrid(int place, int g) {
  const int removed = remainder(place, g);
  place -= removed;
  // Exactly half a step rounds down: with g = 150, 1275 loses 75 and becomes 1200.
  if (2 * removed > g) place += g;
  return place;
}

int keepInside(int place, int g, int extent) {
  if (place < g) place = g;
  // With extent 4000 and g = 150, 3940 has remainder 40, giving 3900.
  if (place > extent) place = (extent - 60) - remainder(extent - 60, g);
  return place;
}

TwipPoint restingPlace(TwipPoint released, int g, int pictureWidth, int pictureHeight) {
  return TwipPoint{keepInside(snapToGrid(released.left, g), g, pictureWidth),
                   keepInside(snapToGrid(released.top, g), g, pictureHeight)};
}

std::string dragResult(const std::vector<size_t>& misplaced) {
  if (misplaced.empty()) return kCorrectPositions;
  std::string text = "[Incorrect Positions for Objects ";
  for (size_t k : misplaced) text += std::to_string(k) + " ";
  return text + "]";
}

DragEntry::DragEntry(DragRequest request, int pictureWidth, int pictureHeight)
    : request_(std::move(request)), width_(pictureWidth), height_(pictureHeight) {
  reset();
}

TwipPoint DragEntry::start(size_t k) const {
  const DragObject& o = request_.objects.at(k);
  return TwipPoint{twipsOf(o.startLeft), twipsOf(o.startTop)};
}

TwipPoint DragEntry::release(size_t k, TwipPoint released) {
  TwipPoint& p = places_.at(k);
  const auto clampPlace = [](int v) { return std::clamp(v, -static_cast<int>(kPlaceLimit), static_cast<int>(kPlaceLimit)); };
  // The raw place is clamped first, so a release far off the picture still lands on its edge
  // through keepInside.
  p = restingPlace(TwipPoint{clampPlace(released.left), clampPlace(released.top)}, grid(), width_, height_);
  moved_ = true;
  return p;
}

TwipPoint DragEntry::step(size_t k, int stepsRight, int stepsDown) {
  const TwipPoint from = place(k);
  TwipPoint to = release(k, TwipPoint{from.left + stepsRight * grid(), from.top + stepsDown * grid()});
  // At the edge a further step stays put rather than jumping back to the last grid line.
  if ((stepsRight > 0 && to.left < from.left) || (stepsRight < 0 && to.left > from.left)) to.left = from.left;
  if ((stepsDown > 0 && to.top < from.top) || (stepsDown < 0 && to.top > from.top)) to.top = from.top;
  // release stored the unadjusted place, so the kept coordinate is written back.
  places_[k] = to;
  return to;
}

void DragEntry::reset() {
  places_.clear();
  // Start places come straight from the request and are not snapped to the grid.
  for (size_t k = 0; k < count(); ++k) places_.push_back(start(k));
  moved_ = false;
}

std::vector<size_t> DragEntry::misplaced() const {
  std::vector<size_t> out;
  for (size_t k = 0; k < count(); ++k) {
    const DragObject& o = request_.objects[k];
    // Places are compared exactly, in whole twips, against the correct texts parsed the same way
    // as the starts.
    if (places_[k] != TwipPoint{twipsOf(o.correctLeft), twipsOf(o.correctTop)}) out.push_back(k);
  }
  return out;
}

int dragWindowWidth(int pictureWidth) {
  const int width = pictureWidth + 180;
  // A 5789-twip picture gives 5969 and so 5985; a 5790-twip picture gives 5970.
  return width < 5970 ? 5985 : width;
}

}  // namespace quiz::picture
