#include "assembly/shuffles.h"

#include <algorithm>

#include <utility>

#include "common/random.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/text_cipher.h"

namespace quiz::assembly {

namespace {

namespace q = layout::question;

std::string member(std::string_view record, Field f) {
  return cipher::decipher(record.substr(std::min(f.offset, record.size()), f.width));
}

// Puts a field's bytes (as long as the field) in place.
void putRaw(std::span<char> record, Field f, const std::string& bytes) {
  std::copy_n(bytes.data(), std::min(bytes.size(), f.width), record.data() + f.offset);
}

std::string_view bytesOf(std::span<const char> record) { return {record.data(), record.size()}; }

// A field's bytes holding a value, enciphered and blank-padded.
std::string enciphered(Field f, std::string_view value) {
  std::string bytes = cipher::encipher(value);
  bytes.resize(f.width, ' ');
  return bytes;
}

}  // namespace

bool allowsOptionShuffle(std::string_view record) {
  if (record.size() < q::kLength) return false;
  return member(record, q::kKind) == "1" && member(record, q::kShuffle) == "1";
}

void reorderOptions(std::span<char> record, int order) {
  if (record.size() < q::kLength || order < 1 || order > 6) return;
  struct Option {
    std::string text, flag;  // the fields' bytes as stored
    bool empty;
  };
  std::array<Option, 8> read, placed;
  for (size_t i = 0; i < 8; ++i) {
    read[i].text = getField(bytesOf(record), q::kOption.at(i));
    read[i].flag = getField(bytesOf(record), q::kCorrect.at(i));
    read[i].empty = cipher::decipher(read[i].text).empty();
  }
  for (size_t p = 0; p < 8; ++p)
    placed[p] = read[static_cast<size_t>(kOptionOrders[static_cast<size_t>(order - 1)][p] - 1)];
  // Seven rounds from G back to A: an empty position takes the next option and its flag, and the
  // position it came from is left empty with the flag "0" (enciphered once for the record).
  static const std::string kEmptyOption(q::kOption.width, ' ');
  std::string notCorrect;
  for (int round = 0; round < 7; ++round) {
    for (size_t p = 7; p-- > 0;) {
      if (!placed[p].empty) continue;
      if (notCorrect.empty()) notCorrect = enciphered(q::kCorrect, "0");
      placed[p] = std::move(placed[p + 1]);
      placed[p + 1] = Option{kEmptyOption, notCorrect, true};
    }
  }
  for (size_t i = 0; i < 8; ++i) {
    putRaw(record, q::kOption.at(i), placed[i].text);
    putRaw(record, q::kCorrect.at(i), placed[i].flag);
  }
}

int shuffleOptions(std::span<char> record) {
  if (!allowsOptionShuffle(bytesOf(record))) return 0;
  Random& random = Random::instance();
  random.advanceByTimeOfDay();
  const int order = random.oneTo(6);
  reorderOptions(record, order);
  return order;
}

bool questionShuffleWanted(std::string_view scriptMode, std::string_view headerFlag, bool flash) {
  if (!flash && scriptMode == "on") return true;
  if (!flash && scriptMode == "off") return false;
  return headerFlag == "1";
}

std::vector<uint32_t> questionShuffleOrder(uint32_t n) {
  std::vector<uint32_t> order(n);
  for (uint32_t k = 0; k < n; ++k) order[k] = k;
  Random& random = Random::instance();
  for (uint32_t k = 0; k < n; ++k) {
    random.advanceByTimeOfDay();
    const auto j = static_cast<uint32_t>(random.oneTo(static_cast<int>(n)) - 1);
    std::swap(order[k], order[j]);
  }
  return order;
}

}  // namespace quiz::assembly
