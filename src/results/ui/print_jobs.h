#pragma once
// The print buttons' work: open the printer (or say "No Printer Found."), print, and report the
// outcome in the information box.
#include <functional>
#include <string>

#include "common/host.h"
#include "common/test_data.h"
#include "session/test_session.h"
#include "results/print_device.h"

namespace quiz::ui {

inline constexpr const char* kNoPrinter = "No Printer Found.";
inline constexpr const char* kPrinterErrorTitle = "Printer Error";
inline constexpr const char* kPrinterFailed = "Unable to locate or communicate with printer.";

// Runs one print job. Without a printer: "No Printer Found." titled "Printer Error", nothing
// printed, false. A job the printer refused: the printer failure message. Otherwise the success
// message under its title.
bool runPrintJob(Prompts& prompts, const std::function<bool(results::PrintDevice&)>& job,
                 const std::string& successMessage, const std::string& successTitle);

// The session window's print button after its onprintquestion block: the test title and the
// current question, with the hourglass pointer while printing.
void printCurrentQuestion(Prompts& prompts, TestData& data, const TestSession& session);

}  // namespace quiz::ui
