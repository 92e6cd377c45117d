#pragma once
// What the browser window reads from a page: the body's outer HTML that scripts see after the page
// has loaded, and where a chosen link leads (a web address for the system's handler, or a local
// page beside the current one).
#include <string>
#include <string_view>

namespace quiz {

// The page's <body ...>...</body> element as written (any letter case). A page without a body
// element is wrapped in "<body>" and "</body>"; a body without its end tag runs to the end.
std::string bodyOuterHtml(std::string_view html);

// True for an address that only a web browser or mail program can open ("http://", "https://",
// "mailto:", "ftp://", any letter case).
bool isWebAddress(std::string_view address);

struct PageLink {
  bool web = false;        // open with the system's default handler
  std::string target;      // the address, or the native path of the local page
};
// A link of the page at pageNativePath: web addresses as they are, "file:///" links and paths
// relative to the page's folder as native paths; any "#anchor" or "?query" is dropped from a local
// page. An empty target means the link leads nowhere.
PageLink resolvePageLink(const std::string& pageNativePath, const std::string& href);

}  // namespace quiz
