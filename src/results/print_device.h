#pragma once
// The printer as the reports need it: a drawing surface over the current page (twips, origin at
// the printable area's top left), the paper size, new pages and the end of the job.
#include "textview/drawing_surface.h"

namespace quiz::results {

class PrintDevice {
 public:
  virtual ~PrintDevice() = default;
  // The page surface; its width is the printable width.
  virtual textview::DrawingSurface& surface() = 0;
  // Paper width and height in twips.
  virtual double pageWidth() const = 0;
  virtual double pageHeight() const = 0;
  // Starts a new page; the pen goes to the top left.
  virtual void newPage() = 0;
  // Ends the job and sends it; false when the printer refused it.
  virtual bool endDocument() = 0;
};

}  // namespace quiz::results
