#pragma once
// Runs a test in one pixel format: sets `pixel_format`, builds the colour
// tables for it and a small drawing surface, and puts the display's defaults
// back afterwards (format 5:6:5, tables rebuilt, full-screen clip, width 1024).
#include <cstddef>
#include <vector>

#include "base/types.h"

namespace colour_format {

constexpr i32 rgb565 = 16;
constexpr i32 rgb555 = 15;

class scope {
public:
    explicit scope(i32 format);
    ~scope();
    scope(const scope&) = delete;
    scope& operator=(const scope&) = delete;
};

// A w x h surface filled with one colour, made the drawing target: surface
// width w and the clip (0, 0)-(w - 1, h - 1).
struct surface {
    i32 width;
    i32 height;
    std::vector<u16> pixels;
    surface(i32 w, i32 h, u16 fill);
    u16& at(i32 x, i32 y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    u16* data() { return pixels.data(); }
};

// A colour from components in the current format (green 0-63 in 5:6:5).
u16 pack(i32 red, i32 green, i32 blue);

}  // namespace colour_format
