#pragma once
// Byte layout of one answer record in a session result log (<student>.log in the test folder):
// 146 bytes, no file header, record n = question n of the sitting. Integers are little-endian,
// texts single-byte Windows-1252, blank-padded; a text never written holds NUL bytes.
#include "common/record_layouts.h"

namespace quiz::layout::answer {

inline constexpr size_t kLength = 146;
// One record a question of a sitting: no log the programs write holds more.
inline constexpr size_t kMaxRecords = question::kMaxCount;
inline constexpr size_t kMaxLogBytes = kMaxRecords * kLength;
inline constexpr Field kMarked{0, 2};          // int16: 1 = marked for review
inline constexpr Field kChoices{2, 2};         // 8 x int16, options A..H: 1 = ticked
inline constexpr size_t kChoiceCount = 8;
inline constexpr Field kVisits{18, 2};         // int16: how often the answer was saved
inline constexpr Field kSavedAt{20, 20};       // text: time of day of the last save
inline constexpr Field kStatus{40, 2};         // int16: 0 wrong/ungraded, 1 correct, 2 partial
inline constexpr Field kPoints{42, 4};         // IEEE 754 single: the question's point value
inline constexpr Field kAnswerText{46, 90};    // text: typed (or joined) answer
inline constexpr Field kPartialValue{136, 10};  // text: partial-credit level "1".."6"

}  // namespace quiz::layout::answer
