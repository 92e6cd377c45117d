/*
 * The path is checked as a regular file within the media size limit before the reader opens it;
 * every failure gives a null QImage.
 */
#include "common/ui/picture_file.h"

#include <QImageReader>

#include "common/paths.h"
#include "common/ui/qt_text.h"

namespace quiz::ui {

QImage readPicture(const std::string& nativePath) {
  if (!paths::isRegularFileWithin(nativePath, paths::kMaxMediaFileBytes)) return {};
  QImageReader reader(qpath(nativePath));
  reader.setAutoTransform(true);
  return reader.read();
}

}  // namespace quiz::ui
