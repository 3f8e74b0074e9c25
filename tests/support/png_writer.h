#pragma once
// Writes a 16-bit frame to a PNG file, to look at what a failing drawing test
// drew. Uncompressed (stored deflate blocks), so it needs no library.
#include <string>

#include "base/types.h"

namespace png_writer {

// pixels: rows of `pitch` pixels, w x h of them written; rgb565 false: 5:5:5.
bool write(const std::string& path, const u16* pixels, int w, int h, int pitch, bool rgb565);

}  // namespace png_writer
