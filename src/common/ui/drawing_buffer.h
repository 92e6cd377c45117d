// A window's drawing buffer, mapped in one go before a paint that fills all of it.
#pragma once

class QWidget;

namespace quiz::ui {

// Maps the pages of the top-level window's current drawing buffer at once (see
// common/memory_prefault.h); nothing happens where the buffer is not a plain image in memory.
void prefaultDrawingBuffer(QWidget& window);

}  // namespace quiz::ui
