/*
 * Cuts the status line's rectangle out of a full-screen pixel buffer, and draws expected status
 * text into a copy so tests can compare the two. status_band_showing pastes an empty band into a
 * blank screen and draws the text with the game's draw_text under a clip limited to the band. It
 * then restores the global surface width and clip and cuts the band out again. The result lines up
 * pixel for pixel with status_band.
 */
#include "support/status_band.h"

#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "platform/headless/headless.h"
#include "ui/status_line.h"

namespace test_support {

namespace {

constexpr i32 band_left = status_clear_left, band_right = 1018;
constexpr i32 band_top = status_text_y, band_bottom = status_bottom;
// The bounds are inclusive, hence the +1: if band_left is 140, rows are 1018 - 140 + 1 = 879
// pixels wide.
constexpr i32 band_width = band_right - band_left + 1;

std::vector<u16> band_of(const std::vector<u16>& screen) {
    std::vector<u16> band;
    for (i32 y = band_top; y <= band_bottom; ++y) {
        // Row y starts y * screen_width pixels into the buffer.
        const auto row = screen.begin() + y * screen_width;
        band.insert(band.end(), row + band_left, row + band_right + 1);
    }
    return band;
}

void put_band(std::vector<u16>& screen, const std::vector<u16>& band) {
    for (i32 y = band_top; y <= band_bottom; ++y)
        for (i32 x = 0; x < band_width; ++x)
            screen[static_cast<std::size_t>(y * screen_width + band_left + x)] =
                band[static_cast<std::size_t>((y - band_top) * band_width + x)];
}

}  // namespace

std::vector<u16> status_band() { return band_of(plat::headless::screen_pixels()); }

std::vector<u16> status_band_showing(const std::vector<u16>& empty, const char* text, const glyph_font* font,
                                     const char* legend, const glyph_font* legend_font) {
    std::vector<u16> screen(static_cast<std::size_t>(screen_width * screen_height));
    put_band(screen, empty);
    // The clip and surface width are global drawing state, so they are saved and put back.
    const clip_rectangle kept_clip = clip_rect;
    const i32 kept_width = surface_width;
    set_surface_width(screen_width);
    // The clip keeps the text inside the band, the only part band_of keeps.
    set_clip(band_left, band_top, band_right, band_bottom);
    draw_text(screen.data(), font, status_text_x, status_text_y, text);
    if (legend != nullptr) draw_text(screen.data(), legend_font, status_text_x, status_legend_y, legend);
    set_surface_width(kept_width);
    clip_rect = kept_clip;
    return band_of(screen);
}

std::size_t band_differences(const std::vector<u16>& a, const std::vector<u16>& b) {
    // A size mismatch counts as the larger size, so it can never read as a match of 0.
    if (a.size() != b.size()) return a.size() > b.size() ? a.size() : b.size();
    std::size_t n = 0;
    for (std::size_t k = 0; k < a.size(); ++k) n += a[k] != b[k];
    return n;
}

}  // namespace test_support
