/*
 * Sets the global pixel format and rebuilds the colour tables for a test's lifetime. It also packs
 * colours by shifting red 11 bits in 5:6:5 or 10 bits in 5:5:5.
 */
#include "support/colour_format.h"

#include "gfx/colour_tables.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"

namespace colour_format {

scope::scope(i32 format) {
    pixel_format = format;
    build_colour_tables();
}

scope::~scope() {
    pixel_format = rgb565;
    build_colour_tables();
    set_surface_width(1024);
    set_clip(0, 0, 1023, 767);
}

surface::surface(i32 w, i32 h, u16 fill) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {
    set_surface_width(w);
    set_clip(0, 0, w - 1, h - 1);
}

// The components go in unmasked. For example, (31, 63, 31) in 5:6:5 gives 0xF800 | 0x07E0 | 0x001F
// = 0xFFFF.
u16 pack(i32 red, i32 green, i32 blue) {
    const i32 red_shift = pixel_format == rgb565 ? 11 : 10;
    return static_cast<u16>((red << red_shift) | (green << 5) | blue);
}

}  // namespace colour_format
