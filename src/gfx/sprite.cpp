#include "gfx/sprite.h"

#include <algorithm>
#include <cstring>

#include "gfx/colour_tables.h"
#include "gfx/draw2d.h"
#include "gfx/pixel_copy.h"

probe_point hit_probe;

namespace {

bool place_sprite(const rle_sprite* s, i32 x, i32 y, const clip_rectangle& c, picture_window& w) {
    return place_picture(s->width, s->height, x, y, c, w);
}

// Decodes one row's codes from p to its end (the row's row_bytes), handing
// every visible piece of a literal run to the op. Columns left of `left` are
// consumed first (a skip crossing it leaves its excess transparent, a literal
// crossing it is entered at its first visible pixel); the row stops once
// `right` is reached. A run that would pass the row's bytes or the width is
// stopped there.
template <class Op>
void walk_row(const u8* p, const u8* end, i32 left, i32 right, i32 x, Op& op) {
    constexpr i32 pixel_bytes = Op::pixel_bytes;
    i32 col = 0;
    while (p < end) {
        const u8 code = *p++;
        if (code == 0) return;
        if (code & rle_skip_bit) {
            col += code & 0x7F;
            if (col >= right) return;
            continue;
        }
        const i32 n = std::min<i32>(code, static_cast<i32>((end - p) / pixel_bytes));
        const i32 from = std::max(col, left);
        const i32 to = std::min(col + n, right);
        if (from < to) {
            op.run(x + from, p + (from - col) * pixel_bytes, to - from);
            if (op.finished()) return;
        }
        p += n * pixel_bytes;
        col += n;
        if (col >= right || n < code) return;
    }
}

// The one row walk of every drawing routine and hit test: rows above the clip
// are passed over by their row_bytes, each drawn row starts at its own
// row_bytes offset, rows below the clip are never touched.
template <class Op>
void walk_sprite(const rle_sprite* s, i32 x, i32 y, const clip_rectangle& clip, Op& op) {
    picture_window w;
    if (!place_sprite(s, x, y, clip, w)) return;
    const u8* row = sprite_stream(s);
    for (i32 r = 0; r < w.first_row; ++r) row += sprite_row_bytes(s, r);
    for (i32 r = w.first_row; r <= w.last_row; ++r) {
        const u8* const end = row + sprite_row_bytes(s, r);
        op.begin_row(y + r);
        walk_row(row, end, w.left, w.right, x, op);
        if (op.finished()) return;
        row = end;
    }
}

// Pixel operations. Each gets the surface row once per row and writes runs.
struct surface_op {
    u16* surface;
    u16* line = nullptr;
    void begin_row(i32 y) { line = surface + static_cast<i64>(y) * surface_width; }
    static bool finished() { return false; }
};

struct copy16_op : surface_op {
    static constexpr i32 pixel_bytes = 2;
    void run(i32 x, const u8* src, i32 n) {
        copy_run(reinterpret_cast<u8*>(line + x), src, 2 * static_cast<size_t>(n));
    }
};

struct palette8_op : surface_op {
    static constexpr i32 pixel_bytes = 1;
    const u16* colours;
    void run(i32 x, const u8* src, i32 n) { palette_run(line + x, src, colours, n); }
};

inline u16 half_blend(u16 s, u16 d) {
    return static_cast<u16>(half_colour_table[s] + half_colour_table[d]);
}

struct half16_op : surface_op {
    static constexpr i32 pixel_bytes = 2;
    void run(i32 x, const u8* src, i32 n) {
        u16* d = line + x;
        for (i32 i = 0; i < n; ++i) d[i] = half_blend(load_u16(src + 2 * i), d[i]);
    }
};

struct half8_op : surface_op {
    static constexpr i32 pixel_bytes = 1;
    const u16* colours;
    void run(i32 x, const u8* src, i32 n) {
        u16* d = line + x;
        for (i32 i = 0; i < n; ++i) d[i] = half_blend(colours[src[i]], d[i]);
    }
};

struct glow_op : surface_op {
    static constexpr i32 pixel_bytes = 2;
    void run(i32 x, const u8* src, i32 n) {
        u16* d = line + x;
        for (i32 i = 0; i < n; ++i) {
            const u16 s = load_u16(src + 2 * i);
            const u8 a = glow_weights[s];
            const u16 dest = d[i];
            d[i] = static_cast<u16>(s + glow_red_green[(dest & 0xFFE0) + a] + glow_blue[dest & 0x1F][a]);
        }
    }
};

template <i32 PixelBytes>
struct hit_op {
    static constexpr i32 pixel_bytes = PixelBytes;
    i32 hit = 0;
    static void begin_row(i32) {}
    void run(i32, const u8*, i32) { hit = 1; }
    bool finished() const { return hit != 0; }
};

template <i32 PixelBytes>
i32 hit_test(const rle_sprite* s, i32 x, i32 y) {
    const clip_rectangle probe = {hit_probe.x, hit_probe.x, hit_probe.y, hit_probe.y};
    hit_op<PixelBytes> op;
    walk_sprite(s, x, y, probe, op);
    return op.hit;
}

}  // namespace

void draw_sprite8(u16* surface, const rle_sprite8* sprite, const palette16* palette, i32 x, i32 y) {
    palette8_op op{{surface}, palette->colour};
    walk_sprite(sprite, x, y, clip_rect, op);
}

void draw_sprite16(u16* surface, const rle_sprite16* sprite, i32 x, i32 y) {
    copy16_op op{{surface}};
    walk_sprite(sprite, x, y, clip_rect, op);
}

void draw_built_sprite16(u16* surface, const rle_sprite16* sprite, i32 x, i32 y) {
    picture_window w;
    if (!place_sprite(sprite, x, y, clip_rect, w)) return;
    if (w.left != 0 || w.right != sprite->width) {
        draw_sprite16(surface, sprite, x, y);
        return;
    }
    const u8* p = sprite_stream(sprite);
    for (i32 r = 0; r < w.first_row; ++r) p += sprite_row_bytes(sprite, r);
    for (i32 r = w.first_row; r <= w.last_row; ++r) {
        u8* d = reinterpret_cast<u8*>(surface + static_cast<i64>(y + r) * surface_width + x);
        for (u8 code = *p++; code != 0; code = *p++) {
            if (code & rle_skip_bit) {
                d += 2 * (code & 0x7F);
                continue;
            }
            const size_t bytes = 2 * static_cast<size_t>(code);
            copy_run(d, p, bytes);
            d += bytes;
            p += bytes;
        }
    }
}

void draw_sprite8_half(u16* surface, const rle_sprite8* sprite, const palette16* palette, i32 x,
                       i32 y) {
    half8_op op{{surface}, palette->colour};
    walk_sprite(sprite, x, y, clip_rect, op);
}

void draw_sprite16_half(u16* surface, const rle_sprite16* sprite, i32 x, i32 y) {
    half16_op op{{surface}};
    walk_sprite(sprite, x, y, clip_rect, op);
}

void draw_glow_sprite16(u16* surface, const glow_sprite* sprite, i32 x, i32 y) {
    glow_op op{{surface}};
    walk_sprite(sprite, x, y, clip_rect, op);
}

i32 hit_test_sprite8(const rle_sprite8* sprite, i32 x, i32 y) { return hit_test<1>(sprite, x, y); }

i32 hit_test_sprite16(const rle_sprite16* sprite, i32 x, i32 y) { return hit_test<2>(sprite, x, y); }
