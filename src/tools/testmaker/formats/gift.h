#pragma once
// GIFT: the plain-text question format with `::title::`, `{=right ~wrong}` answer parts,
// `$CATEGORY:` lines, `//` comments and backslash escapes.
#include <string>
#include <string_view>

#include "tools/testmaker/formats/bank.h"

namespace quiz::testmaker::formats {

Bank readGift(std::string_view text);
// The bank as GIFT; what GIFT cannot say is added to notes (with the question's line).
std::string writeGift(const Bank& bank, std::vector<Note>& notes);

}  // namespace quiz::testmaker::formats
