#pragma once
// Flat tag documents: texts of elements "<name>value</name>" one after another, read and written
// whole. The script's data source and the session store's serialized form use them.
#include <functional>
#include <string>
#include <string_view>

namespace quiz::results {

// The whole file, or "" when it cannot be read.
std::string readTagDocument(const std::string& nativePath);
// Replaces the file with the text followed by CR LF; false when it could not be written.
bool writeTagDocument(const std::string& nativePath, std::string_view text);

// "<name>value</name>".
std::string makeElement(std::string_view name, std::string_view value);

// Number of "<name>" in the text; each search starts two characters after the previous find.
int countElements(std::string_view document, std::string_view name);

// The text between the k-th "<name>" (k from 1) and the next "</name>"; "" when there is none.
std::string elementValue(std::string_view document, std::string_view name, int k);

// Position (from 1) among the "<name>" elements of the first one whose whole text is
// "<name>value</name>"; 0 when none.
int elementIndex(std::string_view document, std::string_view name, std::string_view value);

// Replaces the first "<name>old</name>" at or after the k-th "<name>" (old being the k-th
// element's value) by "<name>value</name>". false, and nothing changed, when it is missing.
bool setElementValue(std::string& document, std::string_view name, int k, std::string_view value);

// For every closing tag "</name>": the value between the first "<name>" of the text and the next
// "</name>" after it, handed over with the name. A text without "</" gives nothing.
void populateFromDocument(std::string_view document,
                          const std::function<void(const std::string& name, const std::string& value)>& take);

}  // namespace quiz::results
