/*
 * Sets up a print job as a QPainter on a PrinterLink's device, with sizes in twips. open() writes
 * a numbered PDF in the print-to folder when one is set, and otherwise uses the default printer.
 * begin() starts painting and derives the page size and the drawing surface from the printer's
 * geometry. newPage moves the surface's position back to the page's top left, and endDocument or
 * the destructor ends the painter.
 */
#include "results/ui/qt_print_device.h"

#include <QDir>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <cstdio>

#include "common/ui/print_target.h"
#include "common/units.h"

namespace quiz::ui {

namespace {
constexpr double kTwipsPerInch = units::kTwipsPerInch;
}  // namespace

std::string nextPdfName(const std::string& nativeFolder) {
  QDir dir(QString::fromStdString(nativeFolder));
  dir.mkpath(".");
  // Tries print-001.pdf, print-002.pdf and so on, and returns the first that does not exist; after
  // 999 the number simply grows a digit.
  for (int n = 1;; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "print-%03d.pdf", n);
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!QFileInfo::exists(path)) return path.toStdString();
  }
}

std::unique_ptr<QtPrintDevice> QtPrintDevice::open() {
  if (!printToFolder().empty()) return openPdf(nextPdfName(printToFolder()));
  std::unique_ptr<QtPrintDevice> device(new QtPrintDevice);
  device->printer_ = openDefaultPrinter();
  if (!device->printer_ || !device->begin()) return nullptr;
  return device;
}

std::unique_ptr<QtPrintDevice> QtPrintDevice::openPdf(const std::string& nativeFile) {
  std::unique_ptr<QtPrintDevice> device(new QtPrintDevice);
  device->printer_ = openPdfPrinter(nativeFile);
  device->outputFile_ = nativeFile;
  if (!device->printer_ || !device->begin()) return nullptr;
  return device;
}

bool QtPrintDevice::begin() {
  if (!painter_.begin(&printer_->device())) return false;
  const QRectF paper = printer_->paperInches();
  const QRectF printable = printer_->printableInches();
  // The page size covers the whole paper, while the surface covers only the printable area.
  pageWidth_ = paper.width() * kTwipsPerInch;
  pageHeight_ = paper.height() * kTwipsPerInch;
  // For example, at 600 dots an inch and 1440 twips an inch, each device pixel is 2.4 twips.
  const double unitsPerPixel = kTwipsPerInch / printer_->resolution();
  surface_ = std::make_unique<textview::QtSurface>(&painter_, printable.width() * kTwipsPerInch,
                                                   printable.height() * kTwipsPerInch, unitsPerPixel);
  return true;
}

QtPrintDevice::~QtPrintDevice() {
  // A job that was never ended explicitly is closed here, so the painter is not left active on the
  // device.
  if (!ended_ && painter_.isActive()) painter_.end();
}

void QtPrintDevice::newPage() {
  printer_->device().newPage();
  surface_->currentX = 0;
  surface_->currentY = 0;
}

bool QtPrintDevice::endDocument() {
  ended_ = true;
  return painter_.end();
}

}  // namespace quiz::ui
