/*
 * Finds the body element that scripts see in a page's HTML, and turns a clicked link into a web
 * address for the system's handler or the native path of a local file. Tags are searched in a
 * lowercased copy, so they match in any case.
 */
#include "examrun/browser_page.h"

#include "common/paths.h"
#include "common/vbtext.h"

namespace quiz {

std::string bodyOuterHtml(std::string_view html) {
  const std::string lowered = vb::lcase(html);
  size_t start = std::string::npos;
  // "<body" followed by ">" or a blank, not "<bodyx".
  for (size_t at = lowered.find("<body"); at != std::string::npos; at = lowered.find("<body", at + 1)) {
    // A "<body" at the very end of the text counts as a tag start, as if ">" followed it.
    const char next = at + 5 < lowered.size() ? lowered[at + 5] : '>';
    if (next == '>' || next == ' ' || next == '\t' || next == '\r' || next == '\n' || next == '/') {
      start = at;
      break;
    }
  }
  if (start == std::string::npos) return "<body>" + std::string(html) + "</body>";
  const size_t end = lowered.rfind("</body>");
  if (end == std::string::npos || end < start) return std::string(html.substr(start));
  // The body runs through the last "</body>" (7 characters): for "<p><body>x</body>" start is 3
  // and end is 10, so 14 characters are taken.
  return std::string(html.substr(start, end + 7 - start));
}

bool isWebAddress(std::string_view address) {
  const std::string a = vb::lcase(vb::trim(address));
  for (const char* scheme : {"http://", "https://", "mailto:", "ftp://"})
    if (a.rfind(scheme, 0) == 0) return true;
  return false;
}

PageLink resolvePageLink(const std::string& pageNativePath, const std::string& href) {
  PageLink link;
  const std::string h = vb::trim(href);
  if (h.empty()) return link;
  if (isWebAddress(h)) {
    link.web = true;
    link.target = h;
    return link;
  }
  // Only the part before the first "#" or "?" names the file, so an href of just "#top" gives an
  // empty path and leads nowhere.
  std::string path = h.substr(0, h.find_first_of("#?"));
  if (path.empty()) return link;
  if (vb::startsWithIgnoreCase(path, "file:///")) {
    path = path.substr(8);
    // file:///c:/x names a drive path; file:///home/x a path from the root.
    if (path.find(':') == std::string::npos) path = "/" + path;
    link.target = paths::resolveExisting(paths::toNative(path));
    return link;
  }
  const size_t slash = pageNativePath.rfind(paths::kSeparator);
  // The folder keeps its trailing separator; a page path with no separator resolves against "./".
  const std::string folder = slash == std::string::npos ? std::string() : pageNativePath.substr(0, slash + 1);
  link.target = paths::resolveIn(folder.empty() ? "./" : folder, path);
  return link;
}

}  // namespace quiz
