/*
 * Keeps the `dim` tables and the limit. declare adds a name to the string or numeric table and
 * resets the limit through setLimit, which clamps it to 0..99 and bumps the generation so cached
 * readings go stale. replaceDeclaredNames rewrites declared names into numbered tokens.
 */
#include "script/variables.h"

#include <algorithm>

namespace quiz::script {

void Variables::setLimit(int limit) {
  // For example, 120 becomes 99 and -3 becomes 0.
  limit_ = std::clamp(limit, 0, kMaxVariables);
  ++generation_;
}

bool Variables::declare(std::string_view name) {
  bool kept = true;
  if (!name.empty() && (name[0] == '$' || name[0] == '#')) {
    auto& table = name[0] == '$' ? stringNames_ : numericNames_;
    if (table.size() < static_cast<size_t>(kDeclaredSlots)) table.emplace_back(name);
    else kept = false;
  }
  declared_ = true;
  setLimit(kPlainVariables + static_cast<int>(std::max(stringNames_.size(), numericNames_.size())));
  return kept;
}

std::string Variables::replaceDeclaredNames(std::string_view text) const {
  const size_t slots = std::max(stringNames_.size(), numericNames_.size());
  std::string out;
  out.reserve(text.size() + 8);
  size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    bool replaced = false;
    if (c == '$' || c == '#') {
      for (size_t k = 0; k < slots && !replaced; ++k) {
        for (int kind = 0; kind < 2 && !replaced; ++kind) {
          const auto& table = kind == 0 ? stringNames_ : numericNames_;
          if (k >= table.size()) continue;
          const std::string& name = table[k];
          if (text.compare(pos, name.size(), name) != 0) continue;
          out += kind == 0 ? "%S" : "%V";
          // Slot k comes after the nine plain variables, so the first "$" name becomes %S10% and
          // the second "#" name becomes %V11%.
          out += std::to_string(k + 1 + kPlainVariables);
          out += '%';
          pos += name.size();
          replaced = true;
        }
      }
    }
    if (!replaced) out += text[pos++];
  }
  return out;
}

}  // namespace quiz::script
