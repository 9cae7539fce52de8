#pragma once
// A file of the disk opened for reading, as the disk service hands it out.

#include "FileSystem.h"
#include "NativeFile.h"

#include <memory>

namespace korvane::disk {

// The file opened for reading as a stream, or nothing when the open item turned out to be a
// folder.
std::unique_ptr<InputStream> StartReading(NativeFile file);

#ifndef _WIN32
// The same for a file opened without a look at its kind (NativeFile::OpenInUnchecked): nothing
// when the item turns out to be a folder, a pipe or a device, which only a first piece cut short
// spares the question. The reasons of a refusal are left to an ordinary open.
std::unique_ptr<InputStream> StartReadingUnchecked(NativeFile file);
#endif

} // namespace korvane::disk
