#pragma once
// Pictures that a test names (splash, logo and tile, exhibits, pictures in question texts and
// pages) are outside files: only a regular file of a bounded size reaches the image reader, whose
// own limit on the decoded size stays in force.
#include <QImage>
#include <string>

namespace quiz::ui {

// The picture of a file (turned as its orientation tag says); a null image when the file is
// missing, no regular file, too large or no picture.
QImage readPicture(const std::string& nativePath);

}  // namespace quiz::ui
