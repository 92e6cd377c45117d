// Any text as a flat tag document, with a name and a value taken from the same bytes (split at
// NUL): counting, reading, finding, replacing and handing over elements never crash, and an
// element made of a plain name and value reads back as it was made.
#include <cstddef>
#include <cstdint>
#include <string>

#include "results/flat_tag_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quiz::results;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t first = input.find('\0');
  std::string document = input.substr(0, first);
  const std::string rest = first == std::string::npos ? "" : input.substr(first + 1);
  const size_t second = rest.find('\0');
  const std::string name = rest.substr(0, second);
  const std::string value = second == std::string::npos ? "" : rest.substr(second + 1);

  const int count = countElements(document, name);
  if (count < 0) __builtin_trap();
  for (int k = 0; k <= count + 1 && k <= 64; ++k) (void)elementValue(document, name, k);
  (void)elementIndex(document, name, value);
  populateFromDocument(document, [](const std::string&, const std::string&) {});
  std::string changed = document;
  (void)setElementValue(changed, name, 1, value);
  (void)setElementValue(changed, name, count, value);

  const bool plain = !name.empty() && name.find_first_of("<>/") == std::string::npos &&
                     value.find('<') == std::string::npos;
  if (plain) {
    const std::string element = makeElement(name, value);
    if (countElements(element, name) != 1 || elementValue(element, name, 1) != value) __builtin_trap();
    if (elementIndex(element, name, value) != 1) __builtin_trap();
  }
  return 0;
}
