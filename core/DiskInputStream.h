#pragma once
// A file of the disk opened for reading, as the disk service hands it out.

#include "FileSystem.h"
#include "NativeFile.h"

#include <memory>

namespace korvane::disk {

// The file opened for reading as a stream, or nothing when the open item turned out to be a
// folder.
std::unique_ptr<InputStream> StartReading(NativeFile file);

} // namespace korvane::disk
