/*
 * Packs an AnswerRecord into the result log's fixed-length bytes and reads it back, placing each
 * field at its layout offset and width. Numbers go through setInt16/getInt16, the points as the
 * float's four bit-pattern bytes lowest first, and texts as blank-padded fields whose untouched
 * NUL fill marks a text never written.
 */
#include "session/answer_record.h"

#include <cstdint>
#include <cstring>

#include "common/record_file.h"
#include "common/vbtext.h"
#include "session/session_log_layout.h"

namespace quiz {

namespace {

namespace field = layout::answer;

void putText(std::string& record, Field f, const std::optional<std::string>& text) {
  // An absent text leaves its bytes NUL, which takeText reads back as absent; an empty string
  // becomes all blanks instead and reads back as present but empty.
  if (!text) return;  // the zero fill stays
  std::string value = text->substr(0, f.width);
  value.resize(f.width, ' ');
  record.replace(f.offset, f.width, value);
}

std::optional<std::string> takeText(std::string_view record, Field f) {
  const std::string raw = getField(record, f);
  if (raw.empty() || raw[0] == '\0') return std::nullopt;
  return vb::rtrim(raw);
}

void putFloat(std::string& record, size_t offset, float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  // Bytes go lowest first whatever the host's byte order, so 1.0f (bits 0x3F800000) is stored as
  // 00 00 80 3F.
  for (size_t i = 0; i < 4; ++i) record[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

float takeFloat(std::string_view record, size_t offset) {
  std::uint32_t bits = 0;
  for (size_t i = 0; i < 4; ++i)
    bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(record[offset + i])) << (8 * i);
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

std::string encodeAnswerRecord(const AnswerRecord& r) {
  std::string record(field::kLength, '\0');
  setInt16(record, field::kMarked.offset, r.marked ? 1 : 0);
  for (size_t i = 0; i < field::kChoiceCount; ++i)
    setInt16(record, field::kChoices.at(i).offset, r.choices[i] ? 1 : 0);
  setInt16(record, field::kVisits.offset, r.visits);
  putText(record, field::kSavedAt, r.savedAt);
  setInt16(record, field::kStatus.offset, static_cast<int>(r.status));
  putFloat(record, field::kPoints.offset, r.points);
  putText(record, field::kAnswerText, r.answerText);
  putText(record, field::kPartialValue, r.partialValue);
  return record;
}

AnswerRecord decodeAnswerRecord(std::string_view bytes) {
  std::string record(bytes.substr(0, field::kLength));
  // Short input is padded with NUL, so its missing numbers read as 0 and its missing texts as
  // absent; extra bytes are ignored.
  record.resize(field::kLength, '\0');
  AnswerRecord r;
  r.marked = getInt16(record, field::kMarked.offset) != 0;
  for (size_t i = 0; i < field::kChoiceCount; ++i)
    r.choices[i] = getInt16(record, field::kChoices.at(i).offset) != 0;
  r.visits = getInt16(record, field::kVisits.offset);
  r.savedAt = takeText(record, field::kSavedAt);
  const int status = getInt16(record, field::kStatus.offset);
  // Any stored status other than 1 or 2, 0 included, reads as Incorrect.
  r.status = status == 1 ? AnswerStatus::Correct : status == 2 ? AnswerStatus::Partial : AnswerStatus::Incorrect;
  r.points = takeFloat(record, field::kPoints.offset);
  r.answerText = takeText(record, field::kAnswerText);
  r.partialValue = takeText(record, field::kPartialValue);
  return r;
}

}  // namespace quiz
