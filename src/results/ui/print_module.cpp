// The print module: Qt's printer behind the PrinterLink of results/ui/printer_link.h.
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "results/ui/printer_link.h"

namespace quiz::ui {

namespace {

// A PDF page as a printer would give it: letter paper with a quarter inch it cannot print on.
constexpr int kPdfResolution = 600;
// 6.35 mm is a quarter inch (25.4 / 4), applied to all four sides of the letter page.
constexpr double kPdfMarginMm = 6.35;

// Owns the QPrinter and hands out views of it: the paint device, the geometry in inches or device
// pixels, and a dialog bound to the same printer, so choices made in the dialog reach the device
// that is painted on. The dialog keeps a raw pointer to printer_, so it must be destroyed before
// this link.
class QtPrinterLink : public PrinterLink {
 public:
  explicit QtPrinterLink(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}
  QPagedPaintDevice& device() override { return *printer_; }
  QPrinter& printer() override { return *printer_; }
  int resolution() const override { return printer_->resolution(); }
  QRectF paperInches() const override { return printer_->paperRect(QPrinter::Inch); }
  QRectF printableInches() const override { return printer_->pageRect(QPrinter::Inch); }
  QRectF printablePixels() const override { return printer_->pageRect(QPrinter::DevicePixel); }
  std::unique_ptr<QDialog> makeDialog(QWidget* parent) override {
    return std::make_unique<QPrintDialog>(printer_.get(), parent);
  }

 private:
  std::unique_ptr<QPrinter> printer_;
};

// Builds the printer for one kind of job and returns a new raw pointer that the caller owns. It
// returns nullptr only when the default printer is asked for and none is available.
PrinterLink* openPrinter(PrinterKind kind, const std::string& pdfFile) {
  std::unique_ptr<QPrinter> printer;
  switch (kind) {
    case PrinterKind::defaultPrinter: {
      const QPrinterInfo info = QPrinterInfo::defaultPrinter();
      // A null printer info, or one whose name is empty, counts as no printer installed.
      if (info.isNull() || info.printerName().isEmpty()) return nullptr;
      printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
      break;
    }
    case PrinterKind::reportPdf:
      printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(QString::fromStdString(pdfFile));
      printer->setResolution(kPdfResolution);
      // Resolution and layout are fixed so the PDF pages measure like a printed letter page,
      // whatever the system's default paper is.
      printer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                                         QPageLayout::Millimeter));
      break;
    case PrinterKind::forDialog:
      printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      // An empty name leaves the output on a real printer for the dialog to pick; a name sends the
      // output to that PDF file.
      if (!pdfFile.empty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdfFile));
      }
      break;
  }
  return new QtPrinterLink(std::move(printer));
}

}  // namespace

}  // namespace quiz::ui

// The module's C entry point, looked up by its name; a null file name is treated as "".
extern "C" Q_DECL_EXPORT quiz::ui::PrinterLink* quiz_open_printer(quiz::ui::PrinterKind kind, const char* pdfFile) {
  return quiz::ui::openPrinter(kind, pdfFile ? pdfFile : "");
}
