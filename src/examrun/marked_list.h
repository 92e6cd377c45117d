#pragma once
// The marked-questions list: the texts of its two forms, and which question a row stands for.
#include <string>
#include <string_view>
#include <vector>

#include "session/session_host.h"

namespace quiz {

inline constexpr const char* kMarkedListHeading = "You have marked the following questions for review. ";

struct MarkedListTexts {
  int instructionLabel = 3;    // Label2 (End Test form) or Label3 (Review form) is shown
  std::string instruction;
  bool cancelVisible = true;   // cmdCancel, which lies over "End Test"
};

MarkedListTexts markedListTexts(MarkedListForm form);

// The review target that a row stands for: the numeric value of the row text after its first nine
// characters ("Question ").
int reviewTargetOfRow(std::string_view rowText);

// The index of the row that shows question n, or -1 when the list does not hold it.
int rowOfQuestion(const std::vector<MarkedRow>& rows, int question);

}  // namespace quiz
