/*
 * Keeps the session and form stores as a vector of name and value pairs that is searched front to
 * back. Every call trims the given name and then compares it exactly, so case matters. New names
 * go at the end until kCapacity is reached. A removal fills its gap with the last entry, so
 * positions reported by nameAt can change after any remove. serialize writes the entries in their
 * current vector order.
 */
#include "script/keyed_store.h"

#include <algorithm>

#include "common/vbtext.h"
#include "results/flat_tag_document.h"

namespace quiz::script {

std::string KeyedStore::value(std::string_view name) const {
  const std::string key = vb::trim(name);
  for (const auto& [n, v] : entries_)
    if (n == key) return v;
  return {};
}

bool KeyedStore::isSet(std::string_view name) const {
  const std::string key = vb::trim(name);
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
}

void KeyedStore::setValue(std::string_view name, std::string value) {
  std::string key = vb::trim(name);
  if (key.empty()) return;
  for (auto& [n, v] : entries_)
    if (n == key) {
      v = std::move(value);
      return;
    }
  // When the store is full, a new name is dropped without notice, but names already present can
  // still be updated above.
  if (entries_.size() < kCapacity) entries_.emplace_back(std::move(key), std::move(value));
}

void KeyedStore::remove(std::string_view name) {
  const std::string key = vb::trim(name);
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].first != key) continue;
    // For example, removing "a" from [a, b, c] gives [c, b].
    if (i + 1 != entries_.size()) entries_[i] = std::move(entries_.back());
    entries_.pop_back();
    return;
  }
}

std::string KeyedStore::nameAt(long long n) const {
  if (n < 0 || static_cast<size_t>(n) >= entries_.size()) return {};
  return entries_[static_cast<size_t>(n)].first;
}

std::string KeyedStore::serialize() const {
  std::string out;
  for (const auto& [n, v] : entries_) {
    out += results::makeElement(n, v);
    out += "\r\n";
  }
  return out;
}

}  // namespace quiz::script
