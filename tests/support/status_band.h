#pragma once
// The status line as the player reads it: the band of the visible screen
// that its texts are drawn in, and the same band drawn afresh with a given
// text over an empty line, so a test compares what the screen shows with
// the exact text it expects.
#include <vector>

#include "base/types.h"

struct glyph_font;

namespace test_support {

// Pixels of the band (x 140-1018, y 713-766) of the visible screen, row by row.
std::vector<u16> status_band();
// The band as the line shows `text` in `font` over `empty` (a band taken
// while the line showed nothing), with an item legend one line below when
// `legend` is given. Draws with the game's own glyphs, so it is made while
// the run's fonts are loaded.
std::vector<u16> status_band_showing(const std::vector<u16>& empty, const char* text, const glyph_font* font,
                                     const char* legend = nullptr, const glyph_font* legend_font = nullptr);
// Pixels that differ between two bands (all of them when the sizes differ).
std::size_t band_differences(const std::vector<u16>& a, const std::vector<u16>& b);

}  // namespace test_support
