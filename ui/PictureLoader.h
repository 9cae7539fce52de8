#pragma once
// Reads one picture file through the file-system service and decodes it no larger than asked,
// so that a folder of large camera JPEGs never sits in memory at full size.

#include "FileSystem.h"

#include <QImage>
#include <QSize>

#include <string>

namespace korvane::ui {

struct LoadedPicture {
    QImage Image;        // null when the file could not be shown
    std::string Problem; // why not, in words; empty when Image holds the picture
};

// Decodes the picture in path (BMP, GIF, JPEG and whatever else Qt reads, found by its content,
// not its name). A picture larger than largest in either direction is decoded scaled down to fit
// it, keeping its proportions; JPEGs are then decoded at the smaller size directly.
LoadedPicture LoadPicture(FileSystem& fso, const std::string& path, QSize largest);

} // namespace korvane::ui
