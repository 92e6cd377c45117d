#pragma once
// HTMLLabel: the system's own display control for small HTML documents, without its window.
// It holds the properties and the parsed document, lays the document out on a drawing surface,
// paints the visible part, keeps the scroll bar's numbers, and handles the pointer, clicks and
// the delayed link handling. The window that shows it (ui/html_label_widget.h) supplies the
// surfaces, the scroll bar, the timer and the host callbacks.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "textview/html_document.h"
#include "textview/html_layout.h"

namespace quiz::textview {

class HTMLLabel {
 public:
  struct Host {
    // HyperlinkClick: a link other than an in-document or "VB:" link was clicked.
    std::function<void(const std::string& href)> hyperlinkClick;
    // LoadImage: the picture for a source text, or null.
    std::function<std::shared_ptr<const Picture>(const std::string& source)> loadImage;
    // A "VB:" link: call the hosting window's public procedure of that name. A host without
    // such a procedure does nothing.
    std::function<void(const std::string& name, const std::vector<std::string>& arguments)> callProcedure;
  };

  struct ScrollBar {
    bool visible = false;
    bool enabled = false;
    int minimum = 0;
    int maximum = 0;
    int value = 0;
    int smallChange = 1;
    int largeChange = 1;
  };

  enum class Key { PageUp, PageDown, Up, Down, Home, End };

  struct Hover {
    bool overLink = false;
    std::string tooltip;  // empty when no tooltip is to be shown
  };

  using PropertyBag = std::map<std::string, std::string>;

  static constexpr std::string_view kVersion = "0.2.0";

  HTMLLabel();
  void setHost(Host host) { host_ = std::move(host); }

  // --- properties ---
  int appearance() const { return appearance_; }
  void setAppearance(int value) { appearance_ = value; }
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int value) { borderStyle_ = value; }
  Rgb backColor() const { return backColor_; }
  void setBackColor(Rgb colour) { backColor_ = colour; }
  bool enableAnchors() const { return enableAnchors_; }
  void setEnableAnchors(bool on) { enableAnchors_ = on; }
  bool enableScroll() const { return enableScroll_; }
  void setEnableScroll(bool on);
  bool enableTooltips() const { return enableTooltips_; }
  void setEnableTooltips(bool on) { enableTooltips_ = on; }
  const std::string& defaultFontName() const { return defaultFontName_; }
  void setDefaultFontName(std::string name) { defaultFontName_ = std::move(name); }
  double defaultFontSize() const { return defaultFontSize_; }
  void setDefaultFontSize(double size) { defaultFontSize_ = size; }
  std::string_view version() const { return kVersion; }

  // Assigning parses the document; reading gives the normalised text.
  void setDocumentHTML(std::string_view html);
  const std::string& documentHTML() const { return document_.normalised; }
  std::string documentTitle() const;
  bool hasDocument() const { return !document_.elements.empty(); }
  Rgb textColour() const { return document_.textColour; }
  Rgb linkColour() const { return document_.linkColour; }
  const std::string& backgroundSource() const { return document_.backgroundSource; }

  // Persistence under the property names; absent values take their defaults.
  void readProperties(const PropertyBag& bag);
  void writeProperties(PropertyBag& bag) const;

  // --- public helpers ---
  std::string mstrTagID(int element) const;
  int mintExtractTagAttributes(std::string_view tag);
  const std::vector<std::string>& attributeNames() const { return attributeNames_; }
  const std::vector<std::string>& attributeValues() const { return attributeValues_; }
  void mBuildHierarchy() { buildHierarchy(document_.elements); }
  const std::vector<HtmlElement>& elements() const { return document_.elements; }
  const std::vector<int>& anchors() const { return document_.anchors; }

  // --- layout and painting ---
  // Positions anew across the surface's width, scroll back to the top and set up the scroll bar
  // for a viewport of the surface's height.
  void layout(DrawingSurface& surface);
  // Draws with the stored positions at the current scroll position.
  void paint(DrawingSurface& surface) const;
  const HtmlLayout& currentLayout() const { return layout_; }

  // --- scrolling ---
  const ScrollBar& scrollBar() const { return scrollBar_; }
  // Returns whether the value changed; the value is held to the bar's range.
  bool setScrollValue(int value);
  double scrollOffset() const;
  bool keyPress(Key key, bool control);

  // --- pointer and links (viewport coordinates) ---
  Hover hover(double x, double y) const;
  // A mouse release: true when a link is now pending and the 100 ms timer is to start.
  bool click(double x, double y);
  void timerTick();
  const std::string& pendingLink() const { return pendingLink_; }

 private:
  const LinkBox* linkAt(double x, double y, bool strict) const;
  void scrollToAnchor(std::string_view name);

  Host host_;
  int appearance_ = 1;
  int borderStyle_ = 1;
  Rgb backColor_ = colours::buttonFace;
  bool enableAnchors_ = false;
  bool enableScroll_ = false;
  bool enableTooltips_ = true;
  std::string defaultFontName_ = "Arial";
  double defaultFontSize_ = 10;

  HtmlDocument document_;
  HtmlLayout layout_;
  double viewportHeight_ = 0;
  std::vector<std::string> attributeNames_, attributeValues_;
  ScrollBar scrollBar_;
  std::string pendingLink_;
};

}  // namespace quiz::textview
