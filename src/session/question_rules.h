#pragma once
// Rules that follow from one question record: its weight level, how many boxes must be ticked,
// the answering instruction, and the text of its correct answers.
#include <string>
#include <string_view>
#include <vector>

#include "common/test_records.h"

namespace quiz::rules {

inline constexpr const char* kTypedAnswerKind = "3";
inline constexpr const char* kSingleChoiceKind = "2";

bool isTypedAnswer(const QuestionRecord& q);

// The weight level 0..9 of a weight text; anything outside 0..9 counts as 0 (unscored).
int weightLevel(std::string_view weightText);

// Number of options whose correct flag is "1".
int correctCount(const QuestionRecord& q);

// The instruction above the answer controls ("Mark the best choice.", ...); "" for an unscored
// question.
std::string promptText(const QuestionRecord& q, const std::string& bestNFlag);

// How many boxes must be ticked; 0 = any number.
int requiredSelections(const QuestionRecord& q, const std::string& bestNFlag);

// The correct answers as the feedback shows them: "(A) text" lines for a choice question, the
// quoted key as a student reads it for a typed answer (cut before "#HIDDEN" when hideHidden is set).
std::string correctAnswersText(const QuestionRecord& q, bool hideHidden);

// A typed answer's key cut before its "#HIDDEN" marker: the characters before the two that
// precede the marker (nothing when the marker stands within the first two characters).
std::string keyWithoutHidden(std::string_view key);

// The typed answer that drop-downs or fill-in boxes write: the trimmed texts of the visible
// controls in index order, each followed by ",", the last comma removed, the whole trimmed.
std::string joinedAnswer(const std::vector<std::string>& visibleTexts);

}  // namespace quiz::rules
