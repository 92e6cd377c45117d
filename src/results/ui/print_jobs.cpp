/*
 * Runs print jobs on a QtPrintDevice and reports the outcome through the prompts. runPrintJob
 * opens the device, hands it to the job callback and shows exactly one information message: no
 * printer, failure or success. printCurrentQuestion is one such job.
 */
#include "results/ui/print_jobs.h"

#include <QApplication>

#include "results/report_printer.h"
#include "results/ui/qt_print_device.h"

namespace quiz::ui {

bool runPrintJob(Prompts& prompts, const std::function<bool(results::PrintDevice&)>& job,
                 const std::string& successMessage, const std::string& successTitle) {
  std::unique_ptr<QtPrintDevice> device = QtPrintDevice::open();
  if (!device) {
    prompts.information(kNoPrinter, kPrinterErrorTitle);
    return false;
  }
  // The job's own return value decides between the failure and success messages. The device is
  // released when runPrintJob returns.
  const bool sent = job(*device);
  if (!sent) {
    prompts.information(kPrinterFailed, kPrinterErrorTitle);
    return false;
  }
  prompts.information(successMessage, successTitle);
  return true;
}

void printCurrentQuestion(Prompts& prompts, TestData& data, const TestSession& session) {
  const auto job = [&](results::PrintDevice& device) {
    // The wait cursor is restored inside the job, before runPrintJob shows its information box, so
    // the box appears with the normal pointer.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool sent = results::printSingleQuestion(device, data.current(), session.current(),
                                                   data.header().appearance.title,
                                                   [&data](const std::string& t) { return data.resolveText(t); });
    QApplication::restoreOverrideCursor();
    return sent;
  };
  runPrintJob(prompts, job, "This question was successfully sent to the printer.", "Question Printed");
}

}  // namespace quiz::ui
