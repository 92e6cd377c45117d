#pragma once
// The printer: Qt's print support and the print server's client, built as a module and loaded the
// first time something is printed, so that starting a program does not pay for it.
#include <QRectF>
#include <memory>
#include <string>

class QDialog;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace quiz::ui {

// One print job's printer, as the module makes it.
class PrinterLink {
 public:
  virtual ~PrinterLink() = default;
  // What to paint on; newPage() on it starts the next page.
  virtual QPagedPaintDevice& device() = 0;
  // The same device as Qt's printer, for the web engine's own printing.
  virtual QPrinter& printer() = 0;
  // Dots per inch.
  virtual int resolution() const = 0;
  // The paper and its printable area, in inches and (the area) in device pixels.
  virtual QRectF paperInches() const = 0;
  virtual QRectF printableInches() const = 0;
  virtual QRectF printablePixels() const = 0;
  // The print dialog over the printer (the printer, the pages, the copies).
  virtual std::unique_ptr<QDialog> makeDialog(QWidget* parent) = 0;
};

// The default printer at high resolution; nullptr when none is installed (or the module cannot
// be loaded).
std::unique_ptr<PrinterLink> openDefaultPrinter();
// A PDF file as a printer would print it: letter paper, a quarter inch it cannot print on, 600 dots
// an inch.
std::unique_ptr<PrinterLink> openPdfPrinter(const std::string& nativeFile);
// A printer at high resolution for the print dialog to set up; with a file name, that PDF file
// instead. nullptr when the module cannot be loaded.
std::unique_ptr<PrinterLink> openPrinterForDialog(const std::string& pdfFile);

// The module's entry points: a new printer, nullptr when there is none. `pdfFile` is "" for a
// printer. `kind` picks what the functions above describe.
enum class PrinterKind { defaultPrinter, reportPdf, forDialog };
using OpenPrinter = PrinterLink* (*)(PrinterKind kind, const char* pdfFile);
inline constexpr const char* kPrintModule = "quiz_print";
inline constexpr const char* kOpenPrinter = "quiz_open_printer";

}  // namespace quiz::ui
