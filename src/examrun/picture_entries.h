#pragma once
// The two picture entries a script can ask for: the hot spot (click the right area of a picture)
// and drag and drop (move up to eight pictures into place on a grid). This is what they read from
// the request, where an object lands when it is let go, and which result text they hand back;
// the windows only show it. All places are in twips on the background picture.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/window_geometry.h"
#include "common/units.h"

namespace quiz::picture {

struct TwipPoint {
  int left = 0, top = 0;
  bool operator==(const TwipPoint&) const = default;
};

inline constexpr const char* kOnTheMark = "On the Mark";
inline constexpr const char* kOffTheMark = "Off the Mark";
inline constexpr const char* kCorrectPositions = "Correct Positions";

// ---- Hot spot --------------------------------------------------------------------------------

// "picture,left,top,width,height" (its trailing line break already removed): the picture file
// (relative to the test folder, trimmed) and the target area on it.
struct HotSpotRequest {
  std::string picture;
  TwipRect target;
};
HotSpotRequest parseHotSpotRequest(std::string_view message);

inline constexpr const char* kHotSpotHint = "Click proper area on image";
inline constexpr const char* kHotSpotChosenHint = "To undo selection, click anywhere on image.";
inline constexpr const char* kHotSpotUndoneHint = "Click proper area on image.";

// The marker's top-left sits this far up and left of the place clicked.
inline constexpr TwipPoint kMarkerOffset{175, 150};

// The student's choice on the picture. A click chooses a spot (on or off the target); the next
// click anywhere on the picture undoes it; Submit is possible while a spot is chosen.
class HotSpotEntry {
 public:
  explicit HotSpotEntry(TwipRect target) : target_(target) {}

  // A mouse button let go at this place on the picture.
  void release(TwipPoint at);

  bool chosen() const { return chosen_; }
  // "On the Mark" / "Off the Mark" of the last choice ("" before any). An undone choice keeps its
  // text until the next one replaces it; only a chosen spot can be submitted.
  const std::string& result() const { return result_; }
  // Where the marker's top-left goes (meaningful while chosen).
  TwipPoint marker() const { return marker_; }
  // The hint line under the title.
  const char* hint() const { return hint_; }
  bool onTarget(TwipPoint at) const;

 private:
  TwipRect target_;
  bool chosen_ = false;
  std::string result_;
  TwipPoint marker_;
  const char* hint_ = kHotSpotHint;
};

// ---- Drag and drop ---------------------------------------------------------------------------

// The window has eight movable pictures; later objects of a request are dropped.
inline constexpr size_t kDragObjects = 8;

// One row of the object table, kept as text exactly as the request gave it.
struct DragObject {
  std::string file, startLeft, startTop, correctLeft, correctTop;
  bool operator==(const DragObject&) const = default;
};

// "background,grid,file0,startLeft0,startTop0,correctLeft0,correctTop0,file1,..." (its trailing
// line break already removed). Only complete groups of five count.
struct DragRequest {
  std::string background;
  int gridPixels = 1;                // item 1; a grid below one pixel counts as one pixel
  std::vector<DragObject> objects;   // at most kDragObjects
  size_t droppedObjects = 0;         // complete groups beyond the eighth
};
DragRequest parseDragRequest(std::string_view message);

// The snapping step in twips for a grid in pixels.
inline constexpr int gridTwips(int gridPixels) { return units::pixelsToTwips(gridPixels); }

// One coordinate moved onto the grid of step g: the remainder is taken off, and one step added
// when the remainder was more than half a step (1240 -> 1200, 1290 -> 1350 with g = 150). The
// remainder of a negative place is negative, so negative places move towards 0.
int snapToGrid(int place, int g);
// One coordinate kept on the picture: below one step it becomes one step; past the picture's
// extent (its inner width or height) it becomes the last grid line at or before extent - 60.
int keepInside(int place, int g, int extent);
// Where an object let go with its top-left at `released` comes to rest.
TwipPoint restingPlace(TwipPoint released, int g, int pictureWidth, int pictureHeight);

// "Correct Positions", or "[Incorrect Positions for Objects 0 3 ]" naming each misplaced object.
std::string dragResult(const std::vector<size_t>& misplaced);

// The drag-and-drop entry: the objects' places on a background picture of a given size.
class DragEntry {
 public:
  DragEntry(DragRequest request, int pictureWidth, int pictureHeight);

  const DragRequest& request() const { return request_; }
  size_t count() const { return request_.objects.size(); }
  int grid() const { return gridTwips(request_.gridPixels); }
  TwipPoint start(size_t k) const;
  TwipPoint place(size_t k) const { return places_.at(k); }

  // Object k let go with its top-left at `released`: its resting place.
  TwipPoint release(size_t k, TwipPoint released);
  // Object k moved by whole grid steps from where it is (the keyboard's arrows), resting as if it
  // had been let go there; a step against an edge leaves it where it is.
  TwipPoint step(size_t k, int stepsRight, int stepsDown);
  // Every object back at its start; nothing counts as moved.
  void reset();
  // An object was let go since the start or the last reset: Submit and Reset are possible.
  bool moved() const { return moved_; }

  // The objects whose place differs from their correct place.
  std::vector<size_t> misplaced() const;
  std::string result() const { return dragResult(misplaced()); }

 private:
  DragRequest request_;
  int width_, height_;
  std::vector<TwipPoint> places_;
  bool moved_ = false;
};

// ---- Window sizes ----------------------------------------------------------------------------

// The drag-and-drop window's width for a background picture: picture width + 180, and 5985 when
// that is below 5970 (the picture is then centred in it).
int dragWindowWidth(int pictureWidth);

}  // namespace quiz::picture
