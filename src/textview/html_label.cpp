/*
 * Implements HTMLLabel on top of a parsed HtmlDocument and an HtmlLayout. setDocumentHTML parses
 * the text and discards the old layout, so layout must run against a surface before paint can show
 * more than the background. layout also rebuilds the scroll bar from the document's height. Scroll
 * values count steps of 10 units, and scrollOffset turns them into the document units that paint,
 * linkAt and scrollToAnchor share. A click only stores the link in pendingLink_; timerTick later
 * passes it to callProcedure for "VB:" links or to hyperlinkClick for the rest.
 */
#include "textview/html_label.h"

#include <algorithm>
#include <cstdlib>

#include "common/vbtext.h"
#include "textview/html_text.h"
#include "textview/procedure_link.h"

namespace quiz::textview {

namespace {

// Packs red, green and blue into one number, red lowest: Rgb{1,2,3} gives 1 + 2*256 + 3*65536 =
// 197121. colourFromText reverses this.
std::string colourText(Rgb c) { return std::to_string(c.r + c.g * 256 + c.b * 65536); }

// Takes each byte from the low bits up: 197121 & 0xFF = 1, (197121 >> 8) & 0xFF = 2, (197121 >>
// 16) & 0xFF = 3.
Rgb colourFromText(const std::string& text) {
  const long long v = static_cast<long long>(vb::val(text));
  return Rgb{static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF),
             static_cast<std::uint8_t>((v >> 16) & 0xFF)};
}

// Accepts "True" in any case and with surrounding blanks, or any numeric text other than zero
// ("-1" and " 2 " are true). Other text is false.
bool boolFromText(const std::string& text) {
  const std::string t = vb::lcase(vb::trim(text));
  return t == "true" || (vb::isNumeric(t) && vb::val(t) != 0);
}

}  // namespace

HTMLLabel::HTMLLabel() = default;

// Switching scrolling off also returns the value to 0, so scrolling starts from the top when it is
// switched back on.
void HTMLLabel::setEnableScroll(bool on) {
  enableScroll_ = on;
  scrollBar_.visible = on;
  if (!on) scrollBar_.value = 0;
}

// The document's BGCOLOR replaces the BackColor property, and button face is used when BODY gives
// none. The layout is cleared because its ops and link boxes point at the old elements. Any
// pending link is dropped so that a later timerTick cannot act on a link from the old document.
void HTMLLabel::setDocumentHTML(std::string_view html) {
  document_ = parseDocument(html, defaultFontName_, defaultFontSize_);
  backColor_ = document_.backColour.value_or(colours::buttonFace);
  layout_ = HtmlLayout{};
  pendingLink_.clear();
}

std::string HTMLLabel::documentTitle() const { return textview::documentTitle(document_.elements); }

// Each property falls back to its default when the bag lacks the name. EnableScroll goes through
// setEnableScroll so the bar's visibility follows it.
void HTMLLabel::readProperties(const PropertyBag& bag) {
  const auto get = [&](const char* name, const std::string& fallback) {
    const auto it = bag.find(name);
    return it == bag.end() ? fallback : it->second;
  };
  appearance_ = vb::toInt(vb::val(get("Appearance", "1")));
  borderStyle_ = vb::toInt(vb::val(get("BorderStyle", "1")));
  backColor_ = colourFromText(get("BackColor", colourText(colours::buttonFace)));
  enableAnchors_ = boolFromText(get("EnableAnchors", "False"));
  setEnableScroll(boolFromText(get("EnableScroll", "False")));
  enableTooltips_ = boolFromText(get("EnableTooltips", "True"));
  defaultFontName_ = get("DefaultFontName", "MS Sans Serif");
  defaultFontSize_ = vb::val(get("DefaultFontSize", "10"));
}

void HTMLLabel::writeProperties(PropertyBag& bag) const {
  bag["Appearance"] = std::to_string(appearance_);
  bag["BorderStyle"] = std::to_string(borderStyle_);
  bag["BackColor"] = colourText(backColor_);
  bag["EnableAnchors"] = enableAnchors_ ? "True" : "False";
  bag["EnableScroll"] = enableScroll_ ? "True" : "False";
  bag["EnableTooltips"] = enableTooltips_ ? "True" : "False";
  bag["DefaultFontName"] = defaultFontName_;
  bag["DefaultFontSize"] = vb::numberText(defaultFontSize_);
}

// Returns an empty string for an index outside the element list.
std::string HTMLLabel::mstrTagID(int element) const {
  if (element < 0 || element >= static_cast<int>(document_.elements.size())) return {};
  return html::tagName(document_.elements[element].source);
}

// Replaces both lists, which stay parallel: name k belongs with value k. Returns the number of
// attributes found.
int HTMLLabel::mintExtractTagAttributes(std::string_view tag) {
  attributeNames_.clear();
  attributeValues_.clear();
  for (auto& [name, value] : html::extractTagAttributes(tag)) {
    attributeNames_.push_back(std::move(name));
    attributeValues_.push_back(std::move(value));
  }
  return static_cast<int>(attributeNames_.size());
}

// For a document bottom of 500 and a viewport of 300, the maximum is round((500 + 20 - 300) / 10)
// = 22 steps, and a page is round(300 / 10) = 30 steps. The maximum is capped at 1 << 30 so it
// fits in an int. When the document fits in the viewport, the bar is disabled with a maximum of 0.
void HTMLLabel::layout(DrawingSurface& surface) {
  LayoutSettings settings;
  settings.defaultFont = FontSpec{defaultFontName_, defaultFontSize_};
  settings.textColour = document_.textColour;
  settings.linkColour = document_.linkColour;
  settings.backColour = backColor_;
  settings.enableAnchors = enableAnchors_;
  settings.backgroundSource = document_.backgroundSource;
  layout_ = layoutDocument(document_.elements, surface, settings, host_.loadImage);
  viewportHeight_ = surface.height();

  // A fresh bar starts at value 0, so every layout scrolls back to the top.
  scrollBar_ = ScrollBar{};
  scrollBar_.visible = enableScroll_;
  if (enableScroll_) {
    const long long maximum = vb::roundHalfEvenToInt((layout_.documentBottom + 20 - viewportHeight_) / 10);
    scrollBar_.largeChange = std::max<int>(1, static_cast<int>(vb::roundHalfEvenToInt(viewportHeight_ / 10)));
    scrollBar_.enabled = maximum > 0;
    scrollBar_.maximum = maximum > 0 ? static_cast<int>(std::min<long long>(maximum, 1 << 30)) : 0;
  }
}

// With no elements there is nothing laid out, so only the background colour is filled.
void HTMLLabel::paint(DrawingSurface& surface) const {
  if (!hasDocument()) {
    surface.setBackColor(backColor_);
    surface.clear();
    return;
  }
  paintLayout(layout_, surface, backColor_, scrollOffset());
}

// With a range of 0..22, a request for 30 stores 22 and returns true. A second request for 25 also
// clamps to 22 and returns false.
bool HTMLLabel::setScrollValue(int value) {
  value = std::clamp(value, scrollBar_.minimum, scrollBar_.maximum);
  if (value == scrollBar_.value) return false;
  scrollBar_.value = value;
  return true;
}

double HTMLLabel::scrollOffset() const { return enableScroll_ ? scrollBar_.value * 10.0 : 0.0; }

// Returns whether the scroll value changed. Home and End act only together with Control; without
// it, short-circuit evaluation leaves the value alone and returns false.
bool HTMLLabel::keyPress(Key key, bool control) {
  if (!enableScroll_) return false;
  const int v = scrollBar_.value;
  switch (key) {
    case Key::PageUp: return setScrollValue(v - scrollBar_.largeChange);
    case Key::PageDown: return setScrollValue(v + scrollBar_.largeChange);
    case Key::Up: return setScrollValue(v - scrollBar_.smallChange);
    case Key::Down: return setScrollValue(v + scrollBar_.smallChange);
    case Key::Home: return control && setScrollValue(scrollBar_.minimum);
    case Key::End: return control && setScrollValue(scrollBar_.maximum);
  }
  return false;
}

// Adds the scroll offset to turn viewport y into document y, the space the link boxes were
// recorded in. Strict mode excludes the box edges and serves hovering; the inclusive mode serves
// clicks. The first box in layout order that matches wins, and boxes whose anchor has an empty
// target are skipped.
const LinkBox* HTMLLabel::linkAt(double x, double y, bool strict) const {
  const double docY = y + scrollOffset();
  for (const LinkBox& box : layout_.linkBoxes) {
    const bool inside = strict ? (x > box.left && x < box.right && docY > box.top && docY < box.bottom)
                               : (x >= box.left && x <= box.right && docY >= box.top && docY <= box.bottom);
    if (inside && !document_.elements[box.anchor].linkTarget.empty()) return &box;
  }
  return nullptr;
}

HTMLLabel::Hover HTMLLabel::hover(double x, double y) const {
  Hover h;
  if (!enableAnchors_) return h;
  const LinkBox* box = linkAt(x, y, true);
  if (!box) return h;
  h.overLink = true;
  if (enableTooltips_) {
    const HtmlElement& a = document_.elements[box->anchor];
    // A link's title wins over its target as the tooltip text.
    h.tooltip = a.linkTitle.empty() ? a.linkTarget : a.linkTitle;
  }
  return h;
}

// A "#name" target scrolls in place only when scrolling is on, and it returns false because
// nothing is left pending. With scrolling off, the whole "#name" text becomes the pending link and
// goes to the host like any other link.
bool HTMLLabel::click(double x, double y) {
  if (!enableAnchors_) return false;
  const LinkBox* box = linkAt(x, y, false);
  if (!box) return false;
  const std::string& target = document_.elements[box->anchor].linkTarget;
  if (!target.empty() && target[0] == '#' && enableScroll_) {
    scrollToAnchor(std::string_view(target).substr(1));
    return false;
  }
  pendingLink_ = target;
  return true;
}

// Every anchor with that name sets the value in turn, so the last match decides. An anchor at top
// 235 gives round(23.5) = 24 under half-even rounding, which is then held to 0..maximum.
void HTMLLabel::scrollToAnchor(std::string_view name) {
  for (const HtmlElement& e : document_.elements) {
    if (e.anchorName != name || e.kind != ElementKind::Anchor) continue;
    const long long v = vb::roundHalfEvenToInt(e.top / 10.0);
    setScrollValue(static_cast<int>(std::clamp<long long>(v, 0, scrollBar_.maximum)));
  }
}

// The link is moved out and cleared before any host callback runs. A callback that leads to a new
// click therefore sets a fresh pending link, and the old one cannot run twice.
void HTMLLabel::timerTick() {
  if (pendingLink_.empty()) return;
  const std::string link = std::move(pendingLink_);
  pendingLink_.clear();
  // A "VB:" prefix in any case never reaches hyperlinkClick. A link that parseProcedureLink cannot
  // parse, or a host without callProcedure, does nothing.
  if (vb::startsWithIgnoreCase(link, "VB:")) {
    const std::optional<ProcedureCall> call = parseProcedureLink(link);
    if (call && host_.callProcedure) host_.callProcedure(call->name, call->arguments);
    return;
  }
  if (host_.hyperlinkClick) host_.hyperlinkClick(link);
}

}  // namespace quiz::textview
