#include "common/ui/drawing_buffer.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include "common/memory_prefault.h"

namespace quiz::ui {

void prefaultDrawingBuffer(QWidget& window) {
  QBackingStore* store = window.backingStore();
  if (!store) return;
  auto* image = dynamic_cast<QImage*>(store->paintDevice());
  if (!image || image->isNull()) return;
  // The pixels are written by the paint that follows, so mapping them first changes nothing else.
  memory::prefaultWritable(const_cast<uchar*>(image->constBits()), static_cast<std::size_t>(image->sizeInBytes()));
}

}  // namespace quiz::ui
