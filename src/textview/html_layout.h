#pragma once
// Layout of an HTML label document on a drawing surface. Layout measures text through the
// surface and produces a display list in document coordinates (pixels, top of the document at
// 0); painting replays the part of the list that a scroll offset makes visible. Element
// positions and anchor boxes are written back into the elements.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "textview/drawing_surface.h"
#include "textview/html_document.h"

namespace quiz::textview {

struct DisplayOp {
  // Frame: a bevelled rectangle penWidth lines wide, colour at the top and left edges and
  // colour2 at the bottom and right.
  enum class Kind : std::uint8_t { Text, Line, Picture, Frame };
  Kind kind = Kind::Text;
  Rgb colour, colour2;
  int penWidth = 1;
  int font = 0;     // Text: index into HtmlLayout::fonts
  int picture = -1;  // Picture: index into HtmlLayout::pictures
  double x = 0, y = 0;    // Text, Picture and Frame: top left; Line: first end
  double x2 = 0, y2 = 0;  // Text, Picture and Frame: bottom right; Line: second end
  std::string text;
};

// One rectangle of a link's text (a link that wraps has one per line).
struct LinkBox {
  int anchor = -1;  // element index of the A element
  double left = 0, top = 0, right = 0, bottom = 0;
};

struct HtmlLayout {
  std::vector<FontSpec> fonts;
  std::vector<std::shared_ptr<const Picture>> pictures;
  std::vector<DisplayOp> ops;
  std::vector<LinkBox> linkBoxes;
  double documentBottom = 0;
  std::shared_ptr<const Picture> background;
};

struct LayoutSettings {
  FontSpec defaultFont{"Arial", 10};
  Rgb textColour = colours::black;
  Rgb linkColour = colours::blue;
  Rgb backColour = colours::buttonFace;
  bool enableAnchors = false;
  std::string backgroundSource;
};

// Asked for the picture of an IMG source or the background; null when there is none.
using ImageLoader = std::function<std::shared_ptr<const Picture>(const std::string& source)>;

// Lays out the document across the surface's width (its height is not used).
HtmlLayout layoutDocument(std::vector<HtmlElement>& elements, DrawingSurface& surface,
                          const LayoutSettings& settings, const ImageLoader& loadImage);

// Clears the surface to the back colour and draws what lies between scrollOffset and
// scrollOffset + surface height, moved up by scrollOffset.
void paintLayout(const HtmlLayout& layout, DrawingSurface& surface, Rgb backColour, double scrollOffset);

// Font sizes are held to this range when drawn (a FONT SIZE can compute to anything).
inline constexpr double kMinimumFontSize = 1;
inline constexpr double kMaximumFontSize = 300;

}  // namespace quiz::textview
