#include "session/student_status.h"

#include <cmath>
#include <optional>

#include "common/paths.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/test_records.h"
#include "common/text_cipher.h"
#include "common/vbtext.h"
#include "session/grading.h"

namespace quiz::student_status {

namespace {

namespace field = layout::student;

// The record number of the student's entry: 0 when none matches, nullopt when the file cannot be
// read. A missing file holds no entries.
std::optional<size_t> findEntry(const RecordFile& file, const std::string& name, const std::string& password) {
  if (!paths::exists(file.path())) return size_t{0};
  // One pass over the file: a class's file may hold many thousands of entries.
  size_t found = 0;
  const bool read = file.scan([&](size_t n, std::string_view record) {
    if (cipher::decipher(getField(record, field::kName)) == name &&
        cipher::decipher(getField(record, field::kPassword)) == password)
      found = n;
  });
  if (!read) return std::nullopt;
  return found;
}

// Rewrites the entry's fields (the others stay as they are).
Outcome update(const std::string& path, const std::string& name, const std::string& password,
               const std::string& progress, const std::string* state, size_t* entryOut) {
  const RecordFile file(path, field::kLength);
  const auto entry = findEntry(file, name, password);
  if (!entry) return Outcome::Failed;
  if (*entry == 0) return Outcome::NoEntry;
  auto record = file.read(*entry);
  if (!record) return Outcome::Failed;
  setField(*record, field::kProgress, cipher::encipher(progress));
  if (state) setField(*record, field::kState, cipher::encipher(*state));
  if (!file.write(*entry, *record)) return Outcome::Failed;
  if (entryOut) *entryOut = *entry;
  return Outcome::Written;
}

}  // namespace

Outcome reportProgress(const std::string& studentFile, const std::string& name, const std::string& password,
                       int question) {
  size_t entry = 0;
  const Outcome written = update(studentFile, name, password, "q-" + std::to_string(question), nullptr, &entry);
  if (written != Outcome::Written) return written;
  const auto record = RecordFile(studentFile, field::kLength).read(entry);
  if (!record) return Outcome::Failed;
  return cipher::decipher(getField(*record, field::kState)) == "DONE" ? Outcome::Done : Outcome::Written;
}

Outcome reportFinal(const std::string& studentFile, const std::string& name, const std::string& password,
                    float score) {
  const std::string done = "DONE";
  return update(studentFile, name, password, finalProgressText(score), &done, nullptr);
}

std::string finalProgressText(float score) {
  const size_t capacity = plainCapacity(field::kProgress.width);
  std::string text = "S-" + grading::singleText(score);
  for (int decimals = 6; text.size() > capacity && decimals >= 0; --decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = vb::roundHalfEven(static_cast<double>(score) * scale) / scale;
    text = "S-" + std::string(rounded >= 0 ? " " : "") + vb::numberText(rounded);
  }
  if (text.size() > capacity) text = vb::replaceAll(text, "S- ", "S-");
  return text.substr(0, capacity);
}

}  // namespace quiz::student_status
