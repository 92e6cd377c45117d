#pragma once
// The printed pages of flash: the current card (the front on the upper half of the page, the
// correct choices on the lower half, so the sheet folds into a card) and the grade.
#include <string>

#include "flash/card_set.h"
#include "flash/flash_session.h"
#include "results/print_device.h"

namespace quiz::flash {

inline constexpr const char* kCardPrintedMessage = "This Flashcard was successfully sent to the printer.";
inline constexpr const char* kCardPrintedTitle = "Flashcard Printed";
inline constexpr const char* kGradePrintedMessage = "Score Details have been successfully sent to the default printer.";
inline constexpr const char* kGradePrintedTitle = "Print Successful";

// One card; false when the printer refused the job.
bool printCard(results::PrintDevice& device, const CardPrint& card);

// The grade: heading, student, the cumulative and required scores with their bars, the topics.
bool printGrade(results::PrintDevice& device, const GradeSummary& grade, const std::string& testTitle,
                const std::string& studentName, const std::string& requiredScore);

}  // namespace quiz::flash
