// Any bytes as an HTML label document: parse, lay out, paint at a scroll position, and try the
// pointer, a click and the link timer. Nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "textview/html_label.h"
#include "support/recording_surface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quiz::textview;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const unsigned char flags = size > 0 ? data[0] : 0;

  HTMLLabel label;
  label.setEnableAnchors(flags & 1);
  label.setEnableScroll(flags & 2);
  label.setDefaultFontSize((flags & 4) ? 24 : 10);
  auto picture = std::make_shared<RecordingPicture>(17, 9);
  HTMLLabel::Host host;
  host.loadImage = [&](const std::string& source) -> std::shared_ptr<const Picture> {
    return source.size() % 2 ? picture : nullptr;
  };
  host.hyperlinkClick = [](const std::string&) {};
  host.callProcedure = [](const std::string&, const std::vector<std::string>&) {};
  label.setHost(host);
  label.setDocumentHTML(input);
  (void)label.documentTitle();

  RecordingSurface surface((flags & 8) ? 120 : 400, 300);
  label.layout(surface);
  label.setScrollValue(label.scrollBar().maximum / 2);
  surface.ops.clear();
  label.paint(surface);

  for (const LinkBox& box : label.currentLayout().linkBoxes) {
    const double x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2 - label.scrollOffset();
    (void)label.hover(x, y);
    if (label.click(x, y)) label.timerTick();
    break;
  }
  label.keyPress(HTMLLabel::Key::PageDown, false);
  return 0;
}
