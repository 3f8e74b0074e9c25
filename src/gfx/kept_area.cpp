/*
 * Keeps what a compose routine draws into one screen rectangle and later copies it instead of
 * calling the routine. The area is composed twice into a scratch surface, once over black and once
 * over white. Pixels that match in both passes are the ones compose draws, and they are stored as
 * runs together with the source bytes, the routine's address and the clip it leaves. A later call
 * with the same area, routine and byte-identical sources copies those runs into frame_pixels. An
 * area that does not fit, or that cannot be kept, is drawn by calling compose directly.
 */
#include "gfx/kept_area.h"

#include <algorithm>
#include <cstring>

#include "gfx/display.h"
#include "gfx/frame_buffer.h"
#include "gfx/picture_store.h"

namespace {

constexpr i32 surface_pixels = screen_width * screen_height;
// Room for the sources of one area (a page picture of the whole map area
// with its palette and a backdrop tile); larger ones are drawn anew.
constexpr u32 source_room = 1u << 20;
// Runs of drawn pixels; an area of more is drawn anew.
constexpr i32 run_room = 1 << 15;

// A row's run of drawn pixels.
struct drawn_run {
    u16 row, first, count;
};

struct kept_area {
    // Set to false at the start of make_kept_area and left false if it fails, so a half-filled
    // area never matches.
    bool made = false;
    clip_rectangle area{};
    void (*compose)() = nullptr;
    clip_rectangle clip_after{};
    i32 source_count = 0;
    // Eight slots, which sets source_limit. The bytes of the sources lie end to end in sources, in
    // the order given.
    u32 source_lengths[8]{};
    u8 sources[source_room];
    i32 run_count = 0;
    drawn_run runs[run_room];
    u16 pixels[surface_pixels];  // where the runs' pixels lie on the screen
};

kept_area kept;
u16 scratch[surface_pixels];

constexpr i32 source_limit = sizeof kept.source_lengths / sizeof kept.source_lengths[0];

// Compares lengths and contents in order. Sources with the same addresses but changed bytes still
// miss.
bool same_sources(const area_source* sources, i32 count) {
    if (count != kept.source_count) return false;
    u32 at = 0;
    for (i32 k = 0; k < count; ++k) {
        if (sources[k].length != kept.source_lengths[k]) return false;
        if (sources[k].length != 0 && std::memcmp(kept.sources + at, sources[k].bytes, sources[k].length) != 0)
            return false;
        at += sources[k].length;
    }
    return true;
}

bool keep_sources(const area_source* sources, i32 count) {
    if (count > source_limit) return false;
    u32 at = 0;
    for (i32 k = 0; k < count; ++k) {
        // Written as a subtraction so that a large length cannot wrap the sum; at never exceeds
        // source_room here.
        if (sources[k].length > source_room - at) return false;
        if (sources[k].length != 0) std::memcpy(kept.sources + at, sources[k].bytes, sources[k].length);
        kept.source_lengths[k] = sources[k].length;
        at += sources[k].length;
    }
    kept.source_count = count;
    return true;
}

// `compose` drawn into the scratch surface, over `background` within the area.
void compose_over(const clip_rectangle& area, u16 background, void (*compose)()) {
    // Only the area's rows are filled. Scratch outside the area keeps what an earlier call left
    // there, and compose is required to draw within the area.
    for (i32 y = area.y0; y <= area.y1; ++y)
        std::fill_n(scratch + y * screen_width + area.x0, area.x1 - area.x0 + 1, background);
    u16* const frame = frame_pixels;
    // compose draws through frame_pixels, so the pointer is swapped to scratch and then restored.
    frame_pixels = scratch;
    compose();
    frame_pixels = frame;
}

// The pixels drawn over both backgrounds alike are the ones `compose` draws:
// kept as runs. False when there are too many.
bool keep_runs(const clip_rectangle& area) {
    kept.run_count = 0;
    for (i32 y = area.y0; y <= area.y1; ++y) {
        const u16* over_black = kept.pixels + y * screen_width;
        const u16* over_white = scratch + y * screen_width;
        for (i32 x = area.x0; x <= area.x1;) {
            // A pixel that differs between the passes still shows the background, so it is
            // skipped. Example: over black 0,5,5,0 and over white FFFF,5,5,FFFF give one run with
            // first 1 and count 2.
            if (over_black[x] != over_white[x]) {
                ++x;
                continue;
            }
            const i32 first = x;
            while (x <= area.x1 && over_black[x] == over_white[x]) ++x;
            // Checked only when a run is about to be stored, so exactly run_room runs still fit.
            if (kept.run_count == run_room) return false;
            kept.runs[kept.run_count++] = {static_cast<u16>(y), static_cast<u16>(first), static_cast<u16>(x - first)};
        }
    }
    return true;
}

bool make_kept_area(const clip_rectangle& area, const area_source* sources, i32 count, void (*compose)()) {
    kept.made = false;
    if (!keep_sources(sources, count)) return false;
    // compose may change the clip, so both passes are started from the same saved clip.
    const clip_rectangle clip_before = clip_rect;
    compose_over(area, 0x0000, compose);
    for (i32 y = area.y0; y <= area.y1; ++y)
        std::memcpy(kept.pixels + y * screen_width + area.x0, scratch + y * screen_width + area.x0,
                    static_cast<size_t>(area.x1 - area.x0 + 1) * sizeof(u16));
    clip_rect = clip_before;
    compose_over(area, 0xFFFF, compose);
    // The clip the second pass leaves is what draw_kept_area sets in place of running compose.
    kept.clip_after = clip_rect;
    clip_rect = clip_before;
    if (!keep_runs(area)) return false;
    kept.area = area;
    kept.compose = compose;
    kept.made = true;
    return true;
}

bool area_fits(const clip_rectangle& area) {
    // Rows are addressed with screen_width as the stride, so the surface must have that width and
    // the area must be non-empty and on screen.
    return surface_width == screen_width && area.x0 >= 0 && area.y0 >= 0 && area.x0 <= area.x1 &&
           area.y0 <= area.y1 && area.x1 < screen_width && area.y1 < screen_height;
}

bool kept_for(const clip_rectangle& area, const area_source* sources, i32 count, void (*compose)()) {
    // The area is compared byte for byte as a whole struct.
    return kept.made && kept.compose == compose && std::memcmp(&kept.area, &area, sizeof area) == 0 &&
           same_sources(sources, count);
}

}  // namespace

void draw_kept_area(const clip_rectangle& area, const area_source* sources, i32 source_count, void (*compose)()) {
    if (!keep_pictures || !area_fits(area) ||
        (!kept_for(area, sources, source_count, compose) && !make_kept_area(area, sources, source_count, compose))) {
        compose();
        return;
    }
    for (i32 k = 0; k < kept.run_count; ++k) {
        const drawn_run& run = kept.runs[k];
        const i32 at = run.row * screen_width + run.first;
        std::memcpy(frame_pixels + at, kept.pixels + at, static_cast<size_t>(run.count) * sizeof(u16));
    }
    clip_rect = kept.clip_after;
}
