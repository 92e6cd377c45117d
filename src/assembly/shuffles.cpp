#include "assembly/shuffles.h"

#include <utility>

#include "assembly/progress.h"
#include "common/host.h"
#include "common/random.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/text_cipher.h"

namespace quiz::assembly {

namespace {

namespace q = layout::question;

std::string member(std::string_view record, Field f) { return cipher::decipher(getField(record, f)); }

void putRaw(std::string& record, Field f, const std::string& bytes) {
  record.replace(f.offset, f.width, bytes);
}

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

void reorderOptions(std::string& record, int order) {
  if (record.size() < q::kLength || order < 1 || order > 6) return;
  std::array<std::string, 8> options, flags;
  for (size_t i = 0; i < 8; ++i) {
    options[i] = getField(record, q::kOption.at(i));
    flags[i] = getField(record, q::kCorrect.at(i));
  }
  std::array<std::string, 8> newOptions, newFlags;
  for (size_t p = 0; p < 8; ++p) {
    const size_t from = static_cast<size_t>(kOptionOrders[static_cast<size_t>(order - 1)][p] - 1);
    newOptions[p] = options[from];
    newFlags[p] = flags[from];
  }
  // Seven rounds from G back to A: an empty position takes the next option and its flag, and the
  // position it came from is left empty with the flag "0".
  const std::string emptyOption(q::kOption.width, ' ');
  for (int round = 0; round < 7; ++round) {
    for (size_t p = 7; p-- > 0;) {
      if (!cipher::decipher(newOptions[p]).empty()) continue;
      newOptions[p] = newOptions[p + 1];
      newFlags[p] = newFlags[p + 1];
      newOptions[p + 1] = emptyOption;
      newFlags[p + 1] = enciphered(q::kCorrect, "0");
    }
  }
  for (size_t i = 0; i < 8; ++i) {
    putRaw(record, q::kOption.at(i), newOptions[i]);
    putRaw(record, q::kCorrect.at(i), newFlags[i]);
  }
}

int shuffleOptions(std::string& record) {
  if (!allowsOptionShuffle(record)) return 0;
  Random& random = Random::instance();
  random.advanceByTimeOfDay();
  const int order = random.oneTo(6);
  reorderOptions(record, order);
  return order;
}

void shuffleAllOptions(std::vector<std::string>& records, ProgressSink& progress, Platform& platform) {
  const int n = static_cast<int>(records.size());
  progress.message("Shuffling Answers");
  progress.bar(1, n + 2);
  for (int r = 1; r <= n; ++r) {
    shuffleOptions(records[static_cast<size_t>(r - 1)]);
    progress.bar(r, n + 2);
    if (r % 25 == 0) platform.yield();
  }
  platform.yield();
}

bool questionShuffleWanted(std::string_view scriptMode, std::string_view headerFlag, bool flash) {
  if (!flash && scriptMode == "on") return true;
  if (!flash && scriptMode == "off") return false;
  return headerFlag == "1";
}

void shuffleQuestions(std::vector<std::string>& records, ProgressSink& progress, Platform& platform) {
  const int n = static_cast<int>(records.size());
  progress.message("Shuffling Questions");
  progress.bar(1, n + 2);
  Random& random = Random::instance();
  for (int k = 1; k <= n; ++k) {
    random.advanceByTimeOfDay();
    const int j = random.oneTo(n);
    std::swap(records[static_cast<size_t>(k - 1)], records[static_cast<size_t>(j - 1)]);
    progress.bar(k, n + 2);
    if (k % 25 == 0) platform.yield();
  }
  platform.yield();
}

}  // namespace quiz::assembly
