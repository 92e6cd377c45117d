#include "results/ui/qt_print_device.h"

#include <QDir>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>
#include <cstdio>

#include "common/ui/print_target.h"
#include "common/units.h"

namespace quiz::ui {

namespace {
constexpr double kTwipsPerInch = units::kTwipsPerInch;
// A PDF page as a printer would give it: letter paper with a quarter inch it cannot print on.
constexpr int kPdfResolution = 600;
constexpr double kPdfMarginMm = 6.35;
}  // namespace

std::string nextPdfName(const std::string& nativeFolder) {
  QDir dir(QString::fromStdString(nativeFolder));
  dir.mkpath(".");
  for (int n = 1;; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "print-%03d.pdf", n);
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!QFileInfo::exists(path)) return path.toStdString();
  }
}

std::unique_ptr<QtPrintDevice> QtPrintDevice::open() {
  if (!printToFolder().empty()) return openPdf(nextPdfName(printToFolder()));
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull() || info.printerName().isEmpty()) return nullptr;
  std::unique_ptr<QtPrintDevice> device(new QtPrintDevice);
  device->printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  if (!device->begin()) return nullptr;
  return device;
}

std::unique_ptr<QtPrintDevice> QtPrintDevice::openPdf(const std::string& nativeFile) {
  std::unique_ptr<QtPrintDevice> device(new QtPrintDevice);
  device->printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrinter& p = *device->printer_;
  p.setOutputFormat(QPrinter::PdfFormat);
  p.setOutputFileName(QString::fromStdString(nativeFile));
  p.setResolution(kPdfResolution);
  p.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                              QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm), QPageLayout::Millimeter));
  device->outputFile_ = nativeFile;
  if (!device->begin()) return nullptr;
  return device;
}

bool QtPrintDevice::begin() {
  if (!painter_.begin(printer_.get())) return false;
  const QRectF paper = printer_->paperRect(QPrinter::Inch);
  const QRectF printable = printer_->pageRect(QPrinter::Inch);
  pageWidth_ = paper.width() * kTwipsPerInch;
  pageHeight_ = paper.height() * kTwipsPerInch;
  const double unitsPerPixel = kTwipsPerInch / printer_->resolution();
  surface_ = std::make_unique<textview::QtSurface>(&painter_, printable.width() * kTwipsPerInch,
                                                   printable.height() * kTwipsPerInch, unitsPerPixel);
  return true;
}

QtPrintDevice::~QtPrintDevice() {
  if (!ended_ && painter_.isActive()) painter_.end();
}

void QtPrintDevice::newPage() {
  printer_->newPage();
  surface_->currentX = 0;
  surface_->currentY = 0;
}

bool QtPrintDevice::endDocument() {
  ended_ = true;
  return painter_.end();
}

}  // namespace quiz::ui
