#pragma once
// Sprite drawing: run-length pictures onto a 16-bit surface (opaque,
// half translucent, glowing), hit tests against one screen point, and
// resampling to a new size. Every routine reads the shared drawing state of
// draw2d.h (surface width, clip rectangle) and `hit_probe`.
#include "base/types.h"
#include "gfx/picture.h"

struct probe_point {
    i32 x;
    i32 y;
};
// The point the hit tests examine: the mouse during a frame, or a caller's own.
extern probe_point hit_probe;

// Writes the colours of n palette indices to d. Four colours are read before
// any of them is written, so that the lookups need not wait for the stores
// (a destination never overlaps a palette).
inline void palette_run(u16* d, const u8* src, const u16* colours, i32 n) {
    i32 i = 0;
    for (; i + 4 <= n; i += 4) {
        const u16 a = colours[src[i]], b = colours[src[i + 1]];
        const u16 c = colours[src[i + 2]], e = colours[src[i + 3]];
        d[i] = a;
        d[i + 1] = b;
        d[i + 2] = c;
        d[i + 3] = e;
    }
    for (; i < n; ++i) d[i] = colours[src[i]];
}

// (x, y): where the sprite's top-left pixel goes; clipped by clip_rect.
void draw_sprite8(u16* surface, const rle_sprite8* sprite, const palette16* palette, i32 x, i32 y);
void draw_sprite16(u16* surface, const rle_sprite16* sprite, i32 x, i32 y);
// As draw_sprite16, for a picture this program wrote itself (composed,
// resampled or built: every run lies within its row's bytes and the width,
// and each row's codes follow the last one's 0 code). Placed wholly inside
// the clip's columns, its rows are copied straight through without the
// checks that pictures read from files need.
void draw_built_sprite16(u16* surface, const rle_sprite16* sprite, i32 x, i32 y);
// 50 % translucent: d = half[s] + half[d].
void draw_sprite8_half(u16* surface, const rle_sprite8* sprite, const palette16* palette, i32 x,
                       i32 y);
void draw_sprite16_half(u16* surface, const rle_sprite16* sprite, i32 x, i32 y);
// Blends by the brightness that made each pixel: d = s + d x (32 - L) / 32.
void draw_glow_sprite16(u16* surface, const glow_sprite* sprite, i32 x, i32 y);

// 1 when an opaque pixel of the sprite placed at (x, y) lies at hit_probe.
i32 hit_test_sprite8(const rle_sprite8* sprite, i32 x, i32 y);
i32 hit_test_sprite16(const rle_sprite16* sprite, i32 x, i32 y);

// Limits of the resamplers (the size of their count caches).
constexpr i32 scale_max_source_width = 2048;
constexpr i32 scale_max_source_height = 1024;

// Writes the sprite resampled to new_w x new_h into buffer. A source larger
// than the limits or a new size outside 1-65535 writes an empty 0 x 0 picture.
// The buffer must hold scale_buffer_bytes(new_w, new_h, pixel bytes).
void scale_sprite8(u8* buffer, const rle_sprite8* sprite, i32 new_w, i32 new_h);
void scale_sprite16(u8* buffer, const rle_sprite16* sprite, i32 new_w, i32 new_h);

// The most bytes a resampled picture can take (every other pixel opaque).
constexpr u32 scale_buffer_bytes(i32 new_w, i32 new_h, i32 pixel_bytes) {
    const u32 w = static_cast<u32>(new_w);
    return 4 + static_cast<u32>(new_h) * (2 + w * (1 + static_cast<u32>(pixel_bytes)) + 1);
}

// counts[i] = how many times source index i (0 <= i < old_size) appears in a
// result of new_size; the counts add up to new_size.
void scale_table(i32 new_size, i32 old_size, u16* counts);
