/*
 * Turns the element list into a flat list of display ops, fonts, pictures and link boxes in one
 * pass over the drawn range, and writes each element's position back into it. Engine holds the
 * running text state: font, colour, link, centring, hidden flag, list levels and quote depth.
 * Words and pictures collect as fragments in the innermost Flow's line. flushLine places the
 * fragments on a shared baseline, applies the alignment shift and emits the ops. Each table pushes
 * a TableState, and each cell pushes its own Flow, which is popped when the cell closes.
 * collectTableRows must run first so openTable knows the rows. paintLayout replays the ops,
 * shifted by the scroll offset.
 */
#include "textview/html_layout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "common/vbtext.h"

namespace quiz::textview {

namespace {

using K = ElementKind;

enum class Align { Left, Centre, Right };

// One piece of a pending line. It is either a run of text in one font, colour and link, or a
// picture with its spacing and border.
struct Fragment {
  bool isPicture = false;
  double x = 0;       // left edge before the line's alignment shift
  double width = 0;   // advance
  double height = 0;  // text height, or the picture's box with its spaces and border
  std::string text;
  int font = 0;
  Rgb colour;
  // Index of the A element this piece belongs to, or -1 when it is not part of a link.
  int anchor = -1;
  std::shared_ptr<const Picture> picture;
  double pictureWidth = 0, pictureHeight = 0, hspace = 0, vspace = 0;
  int border = 0;
};

// One open UL or OL level. counter is the number of the last LI placed in it.
struct ListLevel {
  ListKind kind = ListKind::Bullet;
  int counter = 0;
};

// A region that text flows in: the document, or the inside of a table cell.
struct Flow {
  double left = 0, right = 0;         // wrap bounds; the indent adds to left
  double ruleLeft = 0, ruleRight = 0;  // where HR draws
  // The pen position: where the next fragment starts and the top of the current line.
  double x = 0, y = 0;
  Align align = Align::Left;
  // The alignment fixed when the first fragment of the current line arrived. flushLine uses it,
  // not align.
  Align lineAlign = Align::Left;
  std::vector<Fragment> line;
  bool blankLeft = true;  // the last thing placed was an empty line (or nothing yet)
  bool breakable = false;  // the line may break after what it holds so far (a blank, a picture)
  // Indentation of the region that holds this one, given back when the cell ends.
  std::vector<ListLevel> savedLists;
  int savedQuoteDepth = 0;
};

// The horizontal extent of one cell in the current row. element is -1 for a cell opened
// implicitly.
struct CellBox {
  int element = -1;
  double left = 0, right = 0;
};

// The running state of one open table. cursorY is the top of the next row, nextCellX the left edge
// of the next cell, and column the next column index after the spans so far. maxRight is the
// farthest right edge any cell reached, which can widen the table when it closes.
struct TableState {
  int element = -1;
  double x0 = 0, top = 0, width = 0;
  double border = 0, spacing = 0, padding = 0;
  std::vector<double> columns;
  double fallbackColumn = 0;
  double cursorY = 0;
  bool rowOpen = false, cellOpen = false;
  double rowTop = 0, rowBottom = 0, nextCellX = 0;
  int column = 0;
  std::vector<CellBox> rowCells;
  double maxRight = 0;
};

class Engine {
 public:
  Engine(std::vector<HtmlElement>& elements, DrawingSurface& surface, const LayoutSettings& settings,
         const ImageLoader& loadImage)
      : elements_(elements), surface_(surface), settings_(settings), loadImage_(loadImage) {}

  // The line height is the base font's "X" height plus 4, and one indent step is twice the width
  // of "W". Both are measured once and used for the whole document. The top flow wraps text
  // between 4 and width - 8, while rules span 4 to width - 4.
  HtmlLayout run() {
    if (!settings_.backgroundSource.empty()) out_.background = load(settings_.backgroundSource);
    font_ = settings_.defaultFont;
    colour_ = settings_.textColour;
    const int baseFont = fontIndex();
    useFont(baseFont);
    lineHeight_ = surface_.textHeight("X") + 4;
    indentStep_ = 2 * surface_.textWidth("W");

    Flow top;
    top.left = top.ruleLeft = 4;
    top.right = surface_.width() - 8;
    top.ruleRight = surface_.width() - 4;
    top.x = top.left;
    top.y = 4;
    flows_.push_back(std::move(top));

    // Open anchors start with a box of -1. Those that never get placed (hidden, or outside the
    // drawn range) keep it, and linked ones are overwritten by recordAnchorBoxes.
    for (HtmlElement& e : elements_)
      if (e.kind == K::Anchor && e.role == TreeRole::Open) e.left = e.top = e.right = e.bottom = -1;

    const DrawRange range = drawRange(elements_);
    collectTableRows(range);
    out_.ops.reserve(elements_.size() + 16);
    // Each element takes its left, top and indent from the pen before it is placed, and its bottom
    // from the pen afterwards. A hidden section skips everything up to its HiddenEnd, which still
    // runs so that it can clear the flag. An open anchor is given zero width here; linked anchors
    // are widened later from their link boxes.
    for (int i = range.first; i <= range.last && i < static_cast<int>(elements_.size()); ++i) {
      HtmlElement& e = elements_[i];
      if (hidden_ && e.kind != K::HiddenEnd) continue;
      Flow& f = flow();
      e.left = static_cast<int>(f.x);
      e.top = static_cast<int>(f.y);
      e.indent = static_cast<int>(indent());
      place(e);
      e.bottom = static_cast<int>(flow().y + lineHeight_);
      if (e.kind == K::Anchor && e.role == TreeRole::Open) e.right = e.left;
    }
    while (!tables_.empty()) closeTable();
    flushLine();
    maxBottom_ = std::max(maxBottom_, flow().y);
    out_.documentBottom = maxBottom_;
    recordAnchorBoxes();
    return std::move(out_);
  }

 private:
  Flow& flow() { return flows_.back(); }

  // Each open list level and each quotation level adds one step. With 2 lists, 1 quotation and a
  // step of 16, the indent is 48.
  double indent() const {
    return static_cast<double>(lists_.size() + static_cast<size_t>(quoteDepth_)) * indentStep_;
  }

  // --- fonts -------------------------------------------------------------------------------

  int fontIndex() {
    // The size is held to the allowed range. A NaN size passes through std::clamp unchanged and is
    // caught by the self-comparison, which fails only for NaN. Equal specs share one index, so
    // each distinct font appears once in out_.fonts, and the two caches grow with it using -1 to
    // mean not yet measured.
    FontSpec f = font_;
    f.size = std::clamp(f.size, kMinimumFontSize, kMaximumFontSize);
    if (!(f.size == f.size)) f.size = settings_.defaultFont.size;  // NaN
    if (lastFont_ >= 0 && out_.fonts[lastFont_] == f) return lastFont_;
    for (size_t i = 0; i < out_.fonts.size(); ++i)
      if (out_.fonts[i] == f) return lastFont_ = static_cast<int>(i);
    out_.fonts.push_back(f);
    blankWidths_.push_back(-1);
    heights_.push_back(-1);
    return lastFont_ = static_cast<int>(out_.fonts.size() - 1);
  }

  // measuredFont_ tracks the surface's current font. Every textWidth or textHeight call has to be
  // preceded by useFont for the font being measured.
  void useFont(int index) {
    if (index == measuredFont_) return;
    surface_.setFont(out_.fonts[index]);
    measuredFont_ = index;
  }

  double blankWidth(int index) {
    if (blankWidths_[index] < 0) {
      useFont(index);
      blankWidths_[index] = surface_.textWidth(" ");
    }
    return blankWidths_[index];
  }

  double textHeight(int index) {
    if (heights_[index] < 0) {
      useFont(index);
      heights_[index] = surface_.textHeight("X");
    }
    return heights_[index];
  }

  // Looks up the same font without underline and then restores font_, so the running style is left
  // untouched.
  int linkFontWithoutUnderline(int index) {
    const FontSpec saved = font_;
    font_ = out_.fonts[index];
    font_.underline = false;
    const int plain = fontIndex();
    font_ = saved;
    return plain;
  }

  // --- lines -------------------------------------------------------------------------------

  Align currentAlign() const {
    // Any open CENTER overrides the flow's own alignment, including a cell's ALIGN.
    if (centring_ > 0) return Align::Centre;
    return flows_.back().align;
  }

  void startFragmentLine(Flow& f) {
    if (f.line.empty()) f.lineAlign = currentAlign();
  }

  // A piece with the same font, colour and link as the last fragment joins it instead of starting
  // a new one: "a", " " and "b" become one fragment "a b". The line counts as breakable only when
  // the text just added ends with a blank.
  void appendText(std::string_view text, double width, int font, int anchor) {
    Flow& f = flow();
    startFragmentLine(f);
    if (!f.line.empty()) {
      Fragment& last = f.line.back();
      if (!last.isPicture && last.font == font && last.colour == colour_ && last.anchor == anchor) {
        last.text += text;
        last.width += width;
        f.x += width;
        f.breakable = !text.empty() && text.back() == ' ';
        return;
      }
    }
    Fragment frag;
    frag.x = f.x;
    frag.width = width;
    frag.height = textHeight(font);
    frag.text = std::string(text);
    frag.font = font;
    frag.colour = colour_;
    frag.anchor = anchor;
    f.line.push_back(std::move(frag));
    f.x += width;
    f.breakable = !text.empty() && text.back() == ' ';
  }

  // An empty line only returns the pen to the left edge plus indent. Otherwise the line is
  // max(line height, tallest fragment + 4) tall, and every fragment's bottom sits on a baseline 4
  // above the line's bottom. For a centred line that ends at 300 with a right bound of 400, every
  // fragment shifts by (400 - 300) / 2 = 50. A right-aligned one shifts by 100. A line that
  // already overflows is not shifted.
  void flushLine() {
    Flow& f = flow();
    if (f.line.empty()) {
      f.x = f.left + indent();
      return;
    }
    double tallest = 0;
    for (const Fragment& frag : f.line) tallest = std::max(tallest, frag.height);
    const double height = std::max(lineHeight_, tallest + 4);
    const double baseline = f.y + height - 4;
    const double lineEnd = f.line.back().x + f.line.back().width;
    double shift = 0;
    if (f.lineAlign != Align::Left && f.right > lineEnd)
      shift = f.lineAlign == Align::Centre ? (f.right - lineEnd) / 2 : f.right - lineEnd;
    for (Fragment& frag : f.line) {
      const double x = frag.x + shift;
      const double top = baseline - frag.height;
      if (frag.isPicture) {
        placePicture(frag, x, top);
      } else {
        DisplayOp op;
        op.kind = DisplayOp::Kind::Text;
        op.x = x;
        op.y = top;
        op.x2 = x + frag.width;
        op.y2 = baseline;
        op.text = std::move(frag.text);
        op.font = frag.font;
        op.colour = frag.colour;
        out_.ops.push_back(std::move(op));
      }
      // Link boxes use the shifted position, so hit testing matches what is drawn.
      if (frag.anchor >= 0) addLinkBox(frag.anchor, x, top, x + frag.width, baseline);
    }
    f.line.clear();
    f.y += height;
    f.x = f.left + indent();
    f.blankLeft = false;
    maxBottom_ = std::max(maxBottom_, f.y);
  }

  // The picture sits inside its horizontal and vertical spaces and its border. The frame reaches
  // border units beyond the picture on each side, with its right and bottom edges one unit in, and
  // is drawn in the text colour that was current at the IMG.
  void placePicture(const Fragment& frag, double x, double top) {
    const double px = x + frag.hspace + frag.border;
    const double py = top + frag.vspace + frag.border;
    DisplayOp op;
    op.kind = DisplayOp::Kind::Picture;
    op.x = px;
    op.y = py;
    op.x2 = px + frag.pictureWidth;
    op.y2 = py + frag.pictureHeight;
    out_.pictures.push_back(frag.picture);
    op.picture = static_cast<int>(out_.pictures.size() - 1);
    out_.ops.push_back(std::move(op));
    if (frag.border > 0) {
      DisplayOp frame;
      frame.kind = DisplayOp::Kind::Frame;
      frame.x = px - frag.border;
      frame.y = py - frag.border;
      frame.x2 = px + frag.pictureWidth + frag.border - 1;
      frame.y2 = py + frag.pictureHeight + frag.border - 1;
      frame.penWidth = frag.border;
      frame.colour = frame.colour2 = frag.colour;
      out_.ops.push_back(std::move(frame));
    }
  }

  // A fragment of the same link that continues the previous box on the same baseline and touches
  // it extends that box. A link split by a style change therefore stays one box per line, and its
  // top takes the higher of the two.
  void addLinkBox(int anchor, double left, double top, double right, double bottom) {
    if (!out_.linkBoxes.empty()) {
      LinkBox& last = out_.linkBoxes.back();
      if (last.anchor == anchor && last.bottom == bottom && last.right == left) {
        last.right = right;
        last.top = std::min(last.top, top);
        return;
      }
    }
    out_.linkBoxes.push_back({anchor, left, top, right, bottom});
  }

  // A soft new line: ends the current line when it holds anything.
  void newLine() { flushLine(); }

  // BR: ends the current line, or leaves an empty one.
  void hardBreak() {
    // Unlike flushLine, an empty line here still advances by one line height, so two BR in a row
    // leave a visible empty line.
    Flow& f = flow();
    if (!f.line.empty()) {
      flushLine();
    } else {
      f.y += lineHeight_;
      f.x = f.left + indent();
      f.blankLeft = false;
      maxBottom_ = std::max(maxBottom_, f.y);
    }
  }

  // P and the like: a new line and an empty line, unless one was just left.
  void emptyLine() {
    // blankLeft stops empty lines from piling up: P after P, or P after the opening of an outer
    // list, adds only one.
    flushLine();
    Flow& f = flow();
    if (!f.blankLeft) {
      f.y += lineHeight_;
      f.blankLeft = true;
      maxBottom_ = std::max(maxBottom_, f.y);
    }
  }

  // Text already on the line keeps its position; a new indent only applies from the next line.
  void indentChanged() {
    Flow& f = flow();
    if (f.line.empty()) f.x = f.left + indent();
  }

  // --- elements ----------------------------------------------------------------------------

  void place(HtmlElement& e) {
    // Any role other than Close counts as opening, so leaf elements act as starts.
    const bool open = e.role != TreeRole::Close;
    switch (e.kind) {
      case K::Text:
        placeText(e);
        break;
      case K::Bold:
        font_.bold = open;
        break;
      case K::Italic:
        font_.italic = open;
        break;
      case K::Underline:
        font_.underline = open;
        break;
      case K::Font:
        if (open) {
          font_.name = e.fontName;
          font_.size = e.fontSize;
          colour_ = e.colour;
        } else {
          font_.name = settings_.defaultFont.name;
          font_.size = settings_.defaultFont.size;
          colour_ = settings_.textColour;
        }
        break;
      case K::Heading:
        // A heading starts after an empty line and ends with a new line. Its size comes from the
        // element, and it is always bold.
        if (open) {
          emptyLine();
          font_.size = e.fontSize;
          font_.bold = true;
        } else {
          newLine();
          font_.size = settings_.defaultFont.size;
          font_.bold = false;
        }
        break;
      case K::Bigger:
      case K::Smaller:
        font_.size = open ? e.fontSize : settings_.defaultFont.size;
        break;
      case K::Paragraph:
        emptyLine();
        break;
      case K::LineBreak:
        hardBreak();
        break;
      case K::Rule:
        placeRule();
        break;
      case K::BulletList:
      case K::NumberedList:
        placeList(e, open);
        break;
      case K::ListItem:
        placeListItem(e);
        break;
      case K::Quotation:
        newLine();
        quoteDepth_ = open ? quoteDepth_ + 1 : std::max(0, quoteDepth_ - 1);
        indentChanged();
        break;
      case K::Centring:
        newLine();
        centring_ = open ? centring_ + 1 : std::max(0, centring_ - 1);
        break;
      case K::Anchor:
        // Only A elements with a target, and only when anchors are enabled, start link styling. A
        // named anchor leaves the text as it is. Only an active link is ended by a close.
        if (open && settings_.enableAnchors && !e.linkTarget.empty()) {
          anchor_ = e.index;
          colour_ = settings_.linkColour;
          font_.underline = true;
        } else if (!open && anchor_ >= 0) {
          anchor_ = -1;
          colour_ = settings_.textColour;
          font_.underline = false;
        }
        break;
      case K::Image:
        placeImage(e);
        break;
      case K::Table:
        if (open) openTable(e);
        else if (!tables_.empty()) closeTable();
        break;
      case K::TableRow:
        if (open) openRow();
        else if (!tables_.empty()) closeRow();
        break;
      case K::TableCell:
        if (open) openCell(&e);
        else if (!tables_.empty() && tables_.back().cellOpen) closeCell();
        break;
      case K::HiddenStart:
        hidden_ = true;
        break;
      case K::HiddenEnd:
        hidden_ = false;
        break;
      default:
        break;
    }
  }

  // A run made only of blanks is dropped when it has no words or the line is still empty, so lines
  // never begin with a blank. Words are joined with one blank each; a blank and word that would
  // pass the right bound start a new line and the blank is dropped. The first word of a run wraps
  // only when the line's last text ended in a blank. Otherwise it is the continuation of a word
  // across a tag and stays on the line even when it overflows.
  void placeText(const HtmlElement& e) {
    const std::vector<std::string>& words = e.words;
    bool any = false;
    for (const std::string& w : words) any = any || !w.empty();
    if (!any && (words.empty() || flow().line.empty())) return;
    ensureCell();
    const int font = fontIndex();
    useFont(font);
    const double blank = blankWidth(font);
    const int anchor = anchor_;
    for (size_t i = 0; i < words.size(); ++i) {
      const std::string& w = words[i];
      const double ww = w.empty() ? 0 : surface_.textWidth(w);
      Flow& f = flow();
      bool separator = i > 0 && !f.line.empty();
      if (separator && f.x + blank + ww > f.right) {
        flushLine();
        separator = false;
      } else if (i == 0 && !f.line.empty() && f.breakable && f.x + ww > f.right) {
        flushLine();  // the run's first word does not fit after the blank that ended the line
      }
      if (separator) {
        // When a link's text begins with a blank (the first word is empty), that blank is drawn
        // without underline and outside the link, so both the underline and the link box start at
        // the first word.
        if (anchor >= 0 && i == 1 && words[0].empty()) appendText(" ", blank, linkFontWithoutUnderline(font), -1);
        else appendText(" ", blank, font, anchor);
      }
      if (!w.empty()) appendText(w, ww, font, anchor);
    }
  }

  // Starts a new line, draws the rule at the current top across the rule bounds, and moves down 5
  // units.
  void placeRule() {
    ensureCell();
    newLine();
    Flow& f = flow();
    addLine(f.ruleLeft, f.y, f.ruleRight, f.y, colour_);
    f.y += 5;
    f.blankLeft = false;
    maxBottom_ = std::max(maxBottom_, f.y);
  }

  // Only the outermost list is surrounded by empty lines; nested lists start and end with a plain
  // new line.
  void placeList(HtmlElement& e, bool open) {
    newLine();
    if (open) {
      if (lists_.empty()) emptyLine();
      lists_.push_back({e.kind == K::NumberedList ? ListKind::Numbered : ListKind::Bullet, 0});
    } else if (!lists_.empty()) {
      lists_.pop_back();
      if (lists_.empty()) emptyLine();
    }
    indentChanged();
  }

  // An LI outside any list only starts a new line. Inside one, it numbers the item from that
  // level's counter, writes the kind and number back into the element, and places a marker outside
  // the link with the current font: "3. " for the third numbered item.
  void placeListItem(HtmlElement& e) {
    ensureCell();
    newLine();
    if (lists_.empty()) return;
    ListLevel& level = lists_.back();
    e.listKind = level.kind;
    e.listNumber = ++level.counter;
    std::string marker =
        level.kind == ListKind::Numbered ? std::to_string(level.counter) + ". " : std::string("\x95  ");
    const int font = fontIndex();
    useFont(font);
    appendText(marker, surface_.textWidth(marker), font, -1);
  }

  // A size given in the tag wins; otherwise the picture's pixel size is converted to surface
  // units. With no picture or no positive size, the alternative text is shown instead: "logo"
  // becomes "[logo] ", wrapped as one word. With no alternative text nothing is shown. A picture
  // always starts on a new line, but what follows stays on its line.
  void placeImage(const HtmlElement& e) {
    ensureCell();
    const std::shared_ptr<const Picture> picture = e.imageSource.empty() ? nullptr : load(e.imageSource);
    const double unit = surface_.unitsPerPixel();
    double w = e.imageWidth > 0 ? e.imageWidth : (picture ? picture->widthPixels() * unit : 0);
    double h = e.imageHeight > 0 ? e.imageHeight : (picture ? picture->heightPixels() * unit : 0);
    if (!picture || !(w > 0) || !(h > 0)) {
      if (e.imageAlternativeText.empty()) return;
      const int font = fontIndex();
      useFont(font);
      const std::string shown = "[" + e.imageAlternativeText + "] ";  // the advance takes the blank
      const double advance = surface_.textWidth(shown);
      Flow& f = flow();
      if (!f.line.empty() && f.x + advance > f.right) flushLine();
      appendText(shown, advance, font, anchor_);
      flow().breakable = true;
      return;
    }
    newLine();
    Flow& f = flow();
    startFragmentLine(f);
    Fragment frag;
    frag.isPicture = true;
    frag.x = f.x;
    frag.hspace = e.horizontalSpace;
    frag.vspace = e.verticalSpace;
    frag.border = e.border;
    frag.pictureWidth = w;
    frag.pictureHeight = h;
    frag.width = w + 2.0 * (e.horizontalSpace + e.border);
    frag.height = h + 2.0 * (e.verticalSpace + e.border);
    frag.picture = picture;
    frag.colour = colour_;
    frag.anchor = anchor_;
    f.line.push_back(std::move(frag));
    f.x += w + 2.0 * (e.horizontalSpace + e.border);
    f.breakable = true;
  }

  // With no loader, or when the loader throws, there is no picture, and the caller falls back to
  // the alternative text.
  std::shared_ptr<const Picture> load(const std::string& source) {
    if (!loadImage_) return nullptr;
    try {
      return loadImage_(source);
    } catch (...) {
      return nullptr;  // a host that fails to load gives no picture
    }
  }

  // --- drawing helpers ---------------------------------------------------------------------

  void addLine(double x1, double y1, double x2, double y2, Rgb colour) {
    DisplayOp op;
    op.kind = DisplayOp::Kind::Line;
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.colour = colour;
    out_.ops.push_back(std::move(op));
  }


  // A bevelled frame of the given width; raised frames are light at the top and left.
  void addBevel(double x1, double y1, double x2, double y2, int width, bool raised) {
    // The light edge is white unless the background is white, in which case button face is used so
    // the edge stays visible.
    const Rgb light = settings_.backColour == colours::white ? colours::buttonFace : colours::white;
    const Rgb dark = colours::buttonShadow;
    DisplayOp op;
    op.kind = DisplayOp::Kind::Frame;
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.penWidth = width;
    op.colour = raised ? light : dark;
    op.colour2 = raised ? dark : light;
    out_.ops.push_back(std::move(op));
  }

  // --- tables ------------------------------------------------------------------------------

  // The rows and cells of every table, found by walking the elements as layout will meet them:
  // unclosed cells and rows nest in the tree, but they still sit side by side.
  void collectTableRows(const DrawRange& range) {
    // Keyed by the table's element index, with a stack for nested tables. The entry is created
    // even for a table with no rows. A cell that comes before any row gets a row of its own.
    // Hidden sections are skipped exactly as run skips them.
    std::vector<int> open;
    bool hidden = false;
    for (int i = range.first; i <= range.last && i < static_cast<int>(elements_.size()); ++i) {
      const HtmlElement& e = elements_[i];
      if (hidden && e.kind != K::HiddenEnd) continue;
      const bool opens = e.role != TreeRole::Close;
      switch (e.kind) {
        case K::HiddenStart: hidden = true; break;
        case K::HiddenEnd: hidden = false; break;
        case K::Table:
          if (opens) {
            open.push_back(i);
            tableRows_[i];
          } else if (!open.empty()) {
            open.pop_back();
          }
          break;
        case K::TableRow:
          if (opens && !open.empty()) tableRows_[open.back()].emplace_back();
          break;
        case K::TableCell:
          if (opens && !open.empty()) {
            auto& rows = tableRows_[open.back()];
            if (rows.empty()) rows.emplace_back();
            rows.back().push_back(i);
          }
          break;
        default:
          break;
      }
    }
  }

  // A width factor above 1 is a width in units; at most 1 it is a fraction of what remains. With
  // right 600, left 4, border 1, spacing 2 and factor 1, T = round(600 - 4 - 2 - 2) = 592. For 3
  // columns, b = 592 - 2 - 6 - 6 = 578 is left for cell content, 192.67 each by default.
  void openTable(const HtmlElement& e) {
    ensureCell();
    newLine();
    Flow& f = flow();
    TableState t;
    t.element = e.index;
    t.border = e.border;
    t.spacing = e.cellSpacing;
    t.padding = e.cellPadding;
    const double B = t.border, S = t.spacing;
    double x0 = f.left + indent();
    const bool pixels = e.widthFactor > 1;
    double T = pixels ? e.widthFactor : std::round((f.right - x0 - 2 * B - S) * e.widthFactor);
    T = std::max(T, 0.0);

    static const std::vector<std::vector<int>> noRows;
    const auto found = tableRows_.find(e.index);
    const std::vector<std::vector<int>>& rows = found == tableRows_.end() ? noRows : found->second;
    // The column count comes from the first row's spans, with at least 1 even for an empty table.
    long long a = 0;
    if (!rows.empty())
      for (int c : rows.front()) a += elements_[c].columnSpan;
    a = std::clamp<long long>(a, 1, 10000);
    const double b = T - 2 * B - 2 * B * static_cast<double>(a) - S * static_cast<double>(a);

    // Widths are read from the first row whose cells all span one column; without such a row every
    // column keeps the equal share.
    const std::vector<int>* widthRow = nullptr;
    for (const std::vector<int>& cells : rows) {
      bool single = !cells.empty();
      for (int c : cells) single = single && elements_[c].columnSpan == 1;
      if (single) {
        widthRow = &cells;
        break;
      }
    }

    std::vector<double> columns(static_cast<size_t>(a), b / static_cast<double>(a));
    if (widthRow) {
      const std::vector<int>& cells = *widthRow;
      double sum = 0;
      int open = 0;
      std::vector<bool> given(columns.size(), false);
      // A factor below 1 takes that fraction of b, one above 1 is units, and exactly 1 leaves the
      // column open. The open columns share what is left, rounded and then divided as integers:
      // with b 578, one column at 0.5 takes 289, and two open columns get 289 / 2 = 144 each.
      for (size_t c = 0; c < columns.size(); ++c) {
        const double wf = c < cells.size() ? elements_[cells[c]].widthFactor : 1;
        if (wf < 1) {
          columns[c] = wf * b;
        } else if (wf > 1) {
          columns[c] = wf;
        } else {
          ++open;
          continue;
        }
        given[c] = true;
        sum += columns[c];
      }
      if (open > 0) {
        const long long share = vb::roundHalfEvenToInt(b - sum) / open;
        for (size_t c = 0; c < columns.size(); ++c)
          if (!given[c]) columns[c] = static_cast<double>(share);
      }
    }
    // A table given in units that its columns exceed is widened to the columns' total. Otherwise,
    // columns that add up to less than T are scaled in proportion so they add up to b. Negative
    // widths become 0.
    double F = 0;
    for (double w : columns) F += w;
    if (F > 1 && pixels && T < F) {
      T = std::round(F);
    } else if (F < T && F > 0) {
      for (double& w : columns) w = b * w / F;
    }
    for (double& w : columns) w = std::max(w, 0.0);
    t.columns = std::move(columns);
    // Used for columns past the computed count, which a row with more or wider cells than the
    // first row can reach.
    t.fallbackColumn = std::max(b / static_cast<double>(a), 0.0);

    // Centring applies only when the table is narrower than the space to its right.
    if (e.centred && f.right - x0 > T) x0 += (f.right - x0 - T) / 2;
    t.x0 = x0;
    t.width = T;
    t.top = f.y;
    t.cursorY = f.y + B;
    t.maxRight = x0 + T;
    tables_.push_back(std::move(t));
  }

  // A new row closes any row still open. Its bottom starts at least half the spacing and the
  // border below its top, so an empty row still has height.
  void openRow() {
    if (tables_.empty()) return;
    TableState& t = tables_.back();
    if (t.rowOpen) closeRow();
    t.rowOpen = true;
    t.rowTop = t.cursorY;
    t.rowBottom = t.rowTop + t.spacing / 2 + t.border;
    t.nextCellX = t.x0 + t.border + t.spacing / 2;
    t.column = 0;
    t.rowCells.clear();
  }

  // Content inside a table but outside any cell opens an unnamed cell for it.
  void ensureCell() {
    if (!tables_.empty() && !tables_.back().cellOpen) openCell(nullptr);
  }

  // A cell spanning columns also takes the gaps between them: spanning two columns of 144 with
  // border 1 and spacing 2 gives 144 + 144 + 4 = 292. The cell's text region lies inside the
  // padding and is never narrower than zero. The enclosing lists and quotation depth are set aside
  // so that outside indentation does not apply inside the cell; closeCell gives them back.
  void openCell(HtmlElement* e) {
    if (tables_.empty()) return;
    if (!tables_.back().rowOpen) openRow();
    if (tables_.back().cellOpen) closeCell();
    TableState& t = tables_.back();
    const int span = e ? e->columnSpan : 1;
    const double B = t.border, S = t.spacing, P = t.padding;
    double width = (span - 1) * (2 * B + S);
    for (int c = t.column; c < t.column + span; ++c)
      width += c < static_cast<int>(t.columns.size()) ? t.columns[c] : t.fallbackColumn;
    const double left = t.nextCellX;
    const double right = left + width;
    t.nextCellX = right + S + B;
    t.column += span;
    t.cellOpen = true;
    t.rowCells.push_back({e ? e->index : -1, left, right});

    Flow cell;
    cell.left = cell.ruleLeft = left + P;
    cell.right = cell.ruleRight = std::max(right - P, left + P);
    cell.y = t.rowTop + S / 2 + B + P / 2;
    cell.align = Align::Left;
    if (e && e->centred) cell.align = Align::Centre;
    if (e && e->rightAligned) cell.align = Align::Right;
    cell.savedLists = std::move(lists_);
    cell.savedQuoteDepth = quoteDepth_;
    lists_.clear();
    quoteDepth_ = 0;
    cell.x = cell.left;
    flows_.push_back(std::move(cell));
    if (e) {
      e->left = static_cast<int>(left);
      e->top = static_cast<int>(t.rowTop);
      e->right = static_cast<int>(right);
    }
  }

  // The row grows to fit this cell's content, and the cell element's bottom is set to where its
  // text ended.
  void closeCell() {
    TableState& t = tables_.back();
    flushLine();
    Flow& cell = flow();
    const double contentBottom = cell.y;
    lists_ = std::move(cell.savedLists);
    quoteDepth_ = cell.savedQuoteDepth;
    flows_.pop_back();
    t.cellOpen = false;
    t.rowBottom = std::max(t.rowBottom, contentBottom + t.padding / 2 + t.border);
    const CellBox& box = t.rowCells.back();
    t.maxRight = std::max(t.maxRight, box.right + t.spacing / 2 + t.border);
    if (box.element >= 0) elements_[box.element].bottom = static_cast<int>(contentBottom);
  }

  // With a border of at least 1, each cell gets a sunken frame of that width. The next row starts
  // below this one's bottom plus half the spacing and the border.
  void closeRow() {
    TableState& t = tables_.back();
    if (!t.rowOpen) return;
    if (t.cellOpen) closeCell();
    TableState& table = tables_.back();
    if (table.border >= 1)
      for (const CellBox& c : table.rowCells)
        addBevel(c.left, table.rowTop + table.spacing / 2, c.right, table.rowBottom, static_cast<int>(table.border),
                 false);
    table.cursorY = table.rowBottom + table.spacing / 2 + table.border;
    table.rowOpen = false;
  }

  // The table is at least as wide as its widest row, and a bordered table gets a raised frame
  // around it. The enclosing flow then resumes below the table at its left edge plus indent.
  void closeTable() {
    if (tables_.back().rowOpen) closeRow();
    TableState t = std::move(tables_.back());
    tables_.pop_back();
    const double width = std::max(t.width, t.maxRight - t.x0);
    const double bottom = t.cursorY;
    if (t.border >= 1) addBevel(t.x0, t.top, t.x0 + width, bottom, static_cast<int>(t.border), true);
    HtmlElement& e = elements_[t.element];
    e.left = static_cast<int>(t.x0);
    e.top = static_cast<int>(t.top);
    e.right = static_cast<int>(t.x0 + width);
    e.bottom = static_cast<int>(bottom);
    Flow& f = flow();
    f.y = std::max(f.y, bottom);
    f.x = f.left + indent();
    f.blankLeft = false;
    maxBottom_ = std::max(maxBottom_, f.y);
  }

  // Each linked anchor gets the bounding rectangle of all its link boxes, so a link that wraps
  // covers every line it is on.
  void recordAnchorBoxes() {
    std::vector<bool> seen(elements_.size(), false);
    for (const LinkBox& box : out_.linkBoxes) {
      HtmlElement& a = elements_[box.anchor];
      if (!seen[box.anchor]) {
        seen[box.anchor] = true;
        a.left = static_cast<int>(box.left);
        a.top = static_cast<int>(box.top);
        a.right = static_cast<int>(box.right);
        a.bottom = static_cast<int>(box.bottom);
      } else {
        a.left = std::min(a.left, static_cast<int>(box.left));
        a.top = std::min(a.top, static_cast<int>(box.top));
        a.right = std::max(a.right, static_cast<int>(box.right));
        a.bottom = std::max(a.bottom, static_cast<int>(box.bottom));
      }
    }
  }

  // Held by reference and written to: layout stores positions, list numbers and boxes in the
  // caller's elements.
  std::vector<HtmlElement>& elements_;
  DrawingSurface& surface_;
  const LayoutSettings& settings_;
  const ImageLoader& loadImage_;
  HtmlLayout out_;

  FontSpec font_;
  Rgb colour_;
  int lastFont_ = -1;
  int measuredFont_ = -1;
  std::vector<double> blankWidths_, heights_;
  double lineHeight_ = 0, indentStep_ = 0;
  double maxBottom_ = 0;
  int anchor_ = -1;
  int centring_ = 0;
  bool hidden_ = false;
  std::vector<ListLevel> lists_;
  int quoteDepth_ = 0;
  std::vector<Flow> flows_;
  std::vector<TableState> tables_;
  // Table element index to its rows, each row the element indices of its cells, filled by
  // collectTableRows before placing starts.
  std::unordered_map<int, std::vector<std::vector<int>>> tableRows_;
};

}  // namespace

// A fresh Engine for each call, so no state carries over between layouts.
HtmlLayout layoutDocument(std::vector<HtmlElement>& elements, DrawingSurface& surface, const LayoutSettings& settings,
                          const ImageLoader& loadImage) {
  return Engine(elements, surface, settings, loadImage).run();
}

// Clears to the back colour and tiles the background with the scroll offset. It then replays the
// ops in order, skipping those entirely above or below the viewport. The surface font changes only
// when an op's font differs from the last one used. A frame is drawn as penWidth nested
// rectangles, with colour on the top and left and colour2 on the bottom and right.
void paintLayout(const HtmlLayout& layout, DrawingSurface& surface, Rgb backColour, double scrollOffset) {
  surface.setBackColor(backColour);
  surface.clear();
  const double height = surface.height();
  if (layout.background)
    surface.tilePicture(*layout.background, 0, 0, surface.width(), height, scrollOffset);
  int font = -1;
  for (const DisplayOp& op : layout.ops) {
    const double top = std::min(op.y, op.y2), bottom = std::max(op.y, op.y2);
    if (bottom < scrollOffset || top > scrollOffset + height) continue;
    switch (op.kind) {
      case DisplayOp::Kind::Text:
        if (op.font != font) {
          surface.setFont(layout.fonts[op.font]);
          font = op.font;
        }
        surface.setTextColor(op.colour);
        surface.drawText(op.x, op.y - scrollOffset, op.text);
        break;
      case DisplayOp::Kind::Line:
        surface.drawLine(op.x, op.y - scrollOffset, op.x2, op.y2 - scrollOffset, op.colour, op.penWidth);
        break;
      case DisplayOp::Kind::Picture:
        if (op.picture >= 0 && layout.pictures[op.picture])
          surface.drawPicture(*layout.pictures[op.picture], op.x, op.y - scrollOffset, op.x2 - op.x, op.y2 - op.y);
        break;
      case DisplayOp::Kind::Frame:
        for (int k = 0; k < op.penWidth; ++k) {
          const double x1 = op.x + k, y1 = op.y + k - scrollOffset, x2 = op.x2 - k, y2 = op.y2 - k - scrollOffset;
          surface.drawLine(x1, y1, x2, y1, op.colour, 1);
          surface.drawLine(x1, y1, x1, y2, op.colour, 1);
          surface.drawLine(x1, y2, x2, y2, op.colour2, 1);
          surface.drawLine(x2, y1, x2, y2, op.colour2, 1);
        }
        break;
    }
  }
}

}  // namespace quiz::textview
