#pragma once
// The printer page for the reports: the default printer, or a PDF file with --print-to, painted
// through the drawing surface in twips.
#include <QPainter>
#include <memory>
#include <string>

#include "results/print_device.h"
#include "results/ui/printer_link.h"
#include "textview/ui/qt_surface.h"

namespace quiz::ui {

class QtPrintDevice : public results::PrintDevice {
 public:
  // A job on the default printer, or a new PDF file in the --print-to folder. nullptr when no
  // printer is installed (or the PDF file cannot be started, or the printer module is missing).
  static std::unique_ptr<QtPrintDevice> open();
  // A job writing this PDF file (tests and --print-to).
  static std::unique_ptr<QtPrintDevice> openPdf(const std::string& nativeFile);
  ~QtPrintDevice() override;

  textview::DrawingSurface& surface() override { return *surface_; }
  double pageWidth() const override { return pageWidth_; }
  double pageHeight() const override { return pageHeight_; }
  void newPage() override;
  bool endDocument() override;

  // The PDF file of the job ("" on a printer).
  const std::string& outputFile() const { return outputFile_; }

 private:
  QtPrintDevice() = default;
  bool begin();

  std::unique_ptr<PrinterLink> printer_;
  QPainter painter_;
  std::unique_ptr<textview::QtSurface> surface_;
  double pageWidth_ = 0, pageHeight_ = 0;
  std::string outputFile_;
  bool ended_ = false;
};

// The next free file name print-NNN.pdf in the folder (created when missing).
std::string nextPdfName(const std::string& nativeFolder);

}  // namespace quiz::ui
