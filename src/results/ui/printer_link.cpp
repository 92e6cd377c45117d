#include "results/ui/printer_link.h"

#include <iostream>

#include "common/ui/optional_module.h"

namespace quiz::ui {

namespace {

std::unique_ptr<PrinterLink> open(PrinterKind kind, const std::string& pdfFile) {
  // Without the module nothing can be printed, which the caller tells as for a missing printer;
  // why is said once, here.
  static const OpenPrinter entry = [] {
    std::string error;
    auto found = reinterpret_cast<OpenPrinter>(moduleEntry(kPrintModule, kOpenPrinter, &error));
    if (!found) std::cerr << "no printing: " << error << std::endl;
    return found;
  }();
  if (!entry) return nullptr;
  return std::unique_ptr<PrinterLink>(entry(kind, pdfFile.c_str()));
}

}  // namespace

std::unique_ptr<PrinterLink> openDefaultPrinter() { return open(PrinterKind::defaultPrinter, ""); }

std::unique_ptr<PrinterLink> openPdfPrinter(const std::string& nativeFile) {
  return open(PrinterKind::reportPdf, nativeFile);
}

std::unique_ptr<PrinterLink> openPrinterForDialog(const std::string& pdfFile) {
  return open(PrinterKind::forDialog, pdfFile);
}

}  // namespace quiz::ui
