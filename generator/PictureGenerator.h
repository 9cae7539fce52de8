#pragma once
// Real, valid picture files for generated aircraft folders: BMP and GIF written byte by byte, and
// one small baseline JPEG kept as bytes. Each drawing is a small aircraft against the sky; the
// variant changes its colours and the number of marks in the top left corner, so that paging
// through an aircraft's pictures visibly changes the picture.

#include <string>

namespace korvane::generator {

// A Windows bitmap, bottom-up, uncompressed; bitsPerPixel is 8 (with a palette) or 24.
std::string MakeBmp(int width, int height, int bitsPerPixel, int variant);

// A GIF89a with a 128-colour palette. The LZW stream sends a clear code often enough that the
// code width never grows, which every decoder reads and no compressor is needed for.
std::string MakeGif(int width, int height, int variant);

// A 120 x 90 baseline JFIF JPEG of an aircraft in a blue sky.
std::string SampleJpeg();

} // namespace korvane::generator
