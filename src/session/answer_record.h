#pragma once
// The student's answer to one question of a sitting, and its 146-byte form in the result log.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quiz {

enum class AnswerStatus : int { Incorrect = 0, Correct = 1, Partial = 2 };

struct AnswerRecord {
  bool marked = false;
  std::array<bool, 8> choices{};  // boxes A..H as last saved
  int visits = 0;
  // Texts that were never written are empty optionals; they are stored as NUL bytes.
  std::optional<std::string> savedAt;
  AnswerStatus status = AnswerStatus::Incorrect;
  float points = 0.0f;
  std::optional<std::string> answerText;
  std::optional<std::string> partialValue;

  bool operator==(const AnswerRecord&) const = default;
};

// The record's 146 bytes: texts cut to their widths and blank-padded.
std::string encodeAnswerRecord(const AnswerRecord& record);
// A record read back from its bytes (a short record reads as zero-filled). A text field whose
// first byte is NUL reads as never written; others lose their right-hand padding blanks.
AnswerRecord decodeAnswerRecord(std::string_view bytes);

}  // namespace quiz
