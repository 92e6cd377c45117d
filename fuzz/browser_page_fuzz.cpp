// Any page text through the body reader and any link through the link resolver: no crash, and a
// body element always comes back starting with "<body".
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/vbtext.h"
#include "examrun/browser_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string body = quiz::bodyOuterHtml(input);
  if (!quiz::vb::startsWithIgnoreCase(body, "<body")) __builtin_trap();
  (void)quiz::resolvePageLink("/tmp/page.htm", input.substr(0, 300));
  return 0;
}
