#pragma once
// Writes a 16-bit frame to a PNG file, to look at what a failing drawing test
// or a whole run drew: 8-bit RGB, each row filtered the way that suits it
// best and the whole compressed with zlib.
#include <string>
#include <vector>

#include "base/types.h"

namespace png_writer {

// pixels: rows of `pitch` pixels, w x h of them written; rgb565 false: 5:5:5.
bool write(const std::string& path, const u16* pixels, int w, int h, int pitch, bool rgb565);
// The file's bytes, as `write` writes them; empty when they cannot be made.
std::vector<u8> encode(const u16* pixels, int w, int h, int pitch, bool rgb565);

}  // namespace png_writer
