/*
 * Reads, writes and edits flat tag documents as plain text, with no parsing into a tree. Every
 * lookup finds "<name>" by text search and takes the value up to the next "</name>", so nested or
 * repeated names are handled only as far as that search goes. nthOpen gives the k-th opening, and
 * both elementValue and setElementValue rely on it. Files are read and written whole through the
 * paths helpers.
 */
#include "results/flat_tag_document.h"

#include "common/paths.h"

namespace quiz::results {

namespace {

std::string openTag(std::string_view name) { return "<" + std::string(name) + ">"; }
std::string closeTag(std::string_view name) { return "</" + std::string(name) + ">"; }

// Offset of the k-th "<name>", or npos.
size_t nthOpen(std::string_view document, const std::string& open, int k) {
  // k counts from 1; k below 1 or an empty tag finds nothing.
  if (k < 1 || open.empty()) return std::string_view::npos;
  size_t at = document.find(open);
  // Each later search starts two characters past the previous find, so the next match cannot be
  // that same opening.
  for (int i = 1; i < k && at != std::string_view::npos; ++i) at = document.find(open, at + 2);
  return at;
}

}  // namespace

std::string readTagDocument(const std::string& nativePath) {
  std::string text;
  // An unreadable file and an empty one both give "".
  if (!paths::readFile(nativePath, text, paths::kMaxTextFileBytes)) return {};
  return text;
}

bool writeTagDocument(const std::string& nativePath, std::string_view text) {
  std::string data(text);
  data += "\r\n";
  return paths::writeFileAtomic(nativePath, data);
}

std::string makeElement(std::string_view name, std::string_view value) {
  return openTag(name) + std::string(value) + closeTag(name);
}

int countElements(std::string_view document, std::string_view name) {
  const std::string open = openTag(name);
  int count = 0;
  for (size_t at = document.find(open); at != std::string_view::npos; at = document.find(open, at + 2)) ++count;
  return count;
}

std::string elementValue(std::string_view document, std::string_view name, int k) {
  const std::string open = openTag(name);
  const size_t at = nthOpen(document, open, k);
  if (at == std::string_view::npos) return {};
  const size_t start = at + open.size();
  const size_t end = document.find(closeTag(name), start);
  if (end == std::string_view::npos) return {};
  return std::string(document.substr(start, end - start));
}

int elementIndex(std::string_view document, std::string_view name, std::string_view value) {
  const std::string open = openTag(name);
  const std::string whole = makeElement(name, value);
  int index = 0;
  for (size_t at = document.find(open); at != std::string_view::npos; at = document.find(open, at + 2)) {
    ++index;
    // Only an element whose value is exactly the given one counts, but every "<name>" seen,
    // matching or not, advances the index.
    if (document.compare(at, whole.size(), whole) == 0) return index;
  }
  return 0;
}

bool setElementValue(std::string& document, std::string_view name, int k, std::string_view value) {
  const std::string open = openTag(name);
  const size_t at = nthOpen(document, open, k);
  if (at == std::string::npos) return false;
  const size_t start = at + open.size();
  const size_t end = document.find(closeTag(name), start);
  if (end == std::string::npos) return false;
  const std::string old = makeElement(name, document.substr(start, end - start));
  // Searching from the k-th opening finds that element itself, since its text there is exactly
  // old.
  const size_t from = document.find(old, at);
  if (from == std::string::npos) return false;
  document.replace(from, old.size(), makeElement(name, value));
  return true;
}

void populateFromDocument(std::string_view document,
                          const std::function<void(const std::string&, const std::string&)>& take) {
  // Every closing tag is handed on, repeats included: "<a>1</a><a>2</a>" calls take("a", "1")
  // twice. An outer tag gets its inner text: "<s><a>1</a></s>" gives ("a", "1") and then ("s",
  // "<a>1</a>").
  size_t at = document.find("</");
  while (at != std::string_view::npos) {
    const size_t nameStart = at + 2;
    const size_t gt = document.find('>', nameStart);
    if (gt == std::string_view::npos) break;
    const std::string name(document.substr(nameStart, gt - nameStart));
    const std::string open = openTag(name);
    const size_t first = document.find(open);
    if (first != std::string_view::npos) {
      const size_t start = first + open.size();
      const size_t end = document.find(closeTag(name), start);
      if (end != std::string_view::npos) take(name, std::string(document.substr(start, end - start)));
    }
    at = document.find("</", gt + 1);
  }
}

}  // namespace quiz::results
