#pragma once
// The drawing surface that the text renderers (HTML label, equations, wrapped text) draw on.
// Positions and sizes are in the surface's own units (pixels for the HTML label, twips for the
// printer page and the question area); font sizes are always in points. Texts are Windows-1252.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/colour.h"

namespace quiz::textview {

// Parses "r,g,b"; nullopt when the text is not three numbers.
std::optional<Rgb> parseColourTriple(const std::string& text);

// The font name under which the symbol characters (Greek letters, radical, therefore sign, ...)
// are requested; a surface shows these characters through symbolToUnicode (symbol_font.h).
inline constexpr std::string_view kSymbolFontName = "Symbol";

struct FontSpec {
  std::string name;
  double size = 10;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const FontSpec&) const = default;
};

// A picture handed in by the host; only the surface that created its kind can draw it.
class Picture {
 public:
  virtual ~Picture() = default;
  virtual int widthPixels() const = 0;
  virtual int heightPixels() const = 0;
};

class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;

  // Usable size in surface units.
  virtual double width() const = 0;
  virtual double height() const = 0;

  virtual void setBackColor(Rgb colour) = 0;
  virtual Rgb backColor() const = 0;
  // Fills the whole surface with the back colour and puts the pen at the top left.
  virtual void clear() = 0;

  virtual void setFont(const FontSpec& font) = 0;
  virtual const FontSpec& font() const = 0;
  virtual void setTextColor(Rgb colour) = 0;
  virtual Rgb textColor() const = 0;

  // Width of a text in the current font; height of a line of the current font (any text).
  virtual double textWidth(std::string_view text) const = 0;
  virtual double textHeight(std::string_view text) const = 0;
  // How far below a line's top the middle of its capital letters stands, where the eye puts the
  // line's centre (the middle of the line when the surface cannot tell).
  virtual double textMiddle() const { return textHeight("X") / 2; }

  // Text with its top left corner at (x, y) in the current font and text colour.
  virtual void drawText(double x, double y, std::string_view text) = 0;
  // penWidth is in device pixels, as a drawing width is.
  virtual void drawLine(double x1, double y1, double x2, double y2, Rgb colour, int penWidth) = 0;
  virtual void fillRect(double x, double y, double w, double h, Rgb colour) = 0;
  // The picture scaled into the rectangle.
  virtual void drawPicture(const Picture& picture, double x, double y, double w, double h) = 0;
  // The picture repeated at its own size over the rectangle, rows starting offsetY above its top.
  virtual void tilePicture(const Picture& picture, double x, double y, double w, double h, double offsetY);
  // Pixels of a picture's own size expressed in surface units (1 for a pixel surface).
  virtual double unitsPerPixel() const { return 1.0; }

  // Convenience setters over setFont.
  void setFontName(std::string name);
  void setFontSize(double points);
  void setFontBold(bool on);
  void setFontItalic(bool on);
  void setFontUnderline(bool on);

  // The pen: where print puts the next text.
  double currentX = 0;
  double currentY = 0;

  // Draws text at the pen. With lineBreak the pen goes to the left edge one line lower, else it
  // stays right after the text. An empty text with lineBreak only moves down one line.
  void print(std::string_view text, bool lineBreak);
};

}  // namespace quiz::textview
