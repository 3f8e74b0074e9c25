#include "gfx/row_picture.h"

#include <algorithm>

#include "gfx/colour_tables.h"
#include "gfx/draw2d.h"
#include "gfx/pixel_copy.h"
#include "gfx/sprite.h"

namespace {

constexpr i32 segment_header_bytes = 6;
constexpr u16 opaque_mask = 0xFFFF;

// Where the end of the segment that starts at column `first` lies: the end
// of its last run, runs closer than the bridge joined. `masked` tells
// whether it joined any.
i32 segment_end(const u8* opaque, i32 first, i32 width, bool* masked) {
    i32 end = first;
    *masked = false;
    for (;;) {
        while (end < width && opaque[end] != 0) ++end;
        i32 next = end;
        while (next < width && opaque[next] == 0) ++next;
        if (next >= width || next - end > row_picture_bridge) return end;
        *masked = true;
        end = next;
    }
}

u32 row_offset(const row_picture* picture, i32 row) {
    u32 offset;
    std::memcpy(&offset, reinterpret_cast<const u8*>(picture) + 4 + 4 * row, 4);
    return offset;
}

// Hands each segment of the row to op(first, count, colours, mask); mask is
// null for a segment without gaps. op returns false to stop.
template <class Op>
void for_each_segment(const row_picture* picture, i32 row, Op&& op) {
    const u8* p = reinterpret_cast<const u8*>(picture) + row_offset(picture, row);
    const i32 segments = load_u16(p);
    p += 2;
    for (i32 k = 0; k < segments; ++k) {
        const i32 first = load_u16(p), count = load_u16(p + 2);
        const bool masked = load_u16(p + 4) != 0;
        const u8* colours = p + segment_header_bytes;
        const u8* mask = masked ? colours + 2 * count : nullptr;
        p = colours + 2 * count * (masked ? 2 : 1);
        if (!op(first, count, colours, mask)) return;
    }
}

bool place_row_picture(const row_picture* p, i32 x, i32 y, const clip_rectangle& c, picture_window& w) {
    return place_picture(p->width, p->height, x, y, c, w);
}

// Hands every visible piece of every segment to
// op(line, first column, count, colours, mask): the part of the segment
// within the window, its pixels and mask entered at that column.
template <class Op>
void for_each_visible_piece(u16* surface, const row_picture* picture, i32 x, i32 y, Op&& op) {
    picture_window w;
    if (!place_row_picture(picture, x, y, clip_rect, w)) return;
    for (i32 r = w.first_row; r <= w.last_row; ++r) {
        u16* line = surface + static_cast<i64>(y + r) * surface_width + x;
        for_each_segment(picture, r, [&](i32 first, i32 count, const u8* colours, const u8* mask) {
            const i32 from = std::max(first, w.left), to = std::min(first + count, w.right);
            if (from < to) {
                const i32 skipped = from - first;
                op(line + from, to - from, colours + 2 * skipped, mask != nullptr ? mask + 2 * skipped : nullptr);
            }
            return true;
        });
    }
}

}  // namespace

u8* encode_picture_row(u8* out, const u8* limit, const u16* colours, const u8* opaque, i32 width) {
    if (limit - out < 2) return nullptr;
    u8* const count_at = out;
    out += 2;
    i32 segments = 0;
    for (i32 c = 0;;) {
        while (c < width && opaque[c] == 0) ++c;
        if (c >= width) break;
        bool masked = false;
        const i32 end = segment_end(opaque, c, width, &masked);
        const i32 count = end - c;
        if (limit - out < segment_header_bytes + 2 * count * (masked ? 2 : 1)) return nullptr;
        store_u16(out, static_cast<u16>(c));
        store_u16(out + 2, static_cast<u16>(count));
        store_u16(out + 4, masked ? 1 : 0);
        out += segment_header_bytes;
        // A masked segment's gaps hold colour 0, so that a picture's bytes
        // depend on its pixels alone.
        for (i32 i = 0; i < count; ++i) store_u16(out + 2 * i, opaque[c + i] != 0 ? colours[c + i] : 0);
        out += 2 * count;
        if (masked) {
            for (i32 i = 0; i < count; ++i) store_u16(out + 2 * i, opaque[c + i] != 0 ? opaque_mask : 0);
            out += 2 * count;
        }
        ++segments;
        c = end;
    }
    store_u16(count_at, static_cast<u16>(segments));
    return out;
}

u32 trim_to_row_picture(u8* buffer, u32 room, const rle_sprite16* picture, i32* left, i32* top) {
    i32 x0 = picture->width, x1 = 0, y0 = picture->height, y1 = 0;  // the box, ends excluded
    const u8* row = sprite_stream(picture);
    for (i32 r = 0; r < picture->height; ++r) {
        const u8* end = row + sprite_row_bytes(picture, r);
        for_each_literal_run<2>(row, end, picture->width, [&](i32 column, i32 n, const u8*) {
            x0 = std::min(x0, column);
            x1 = std::max(x1, column + n);
            y0 = std::min(y0, r);
            y1 = r + 1;
            return true;
        });
        row = end;
    }
    if (x0 >= x1) x0 = x1 = y0 = y1 = 0;
    *left = x0;
    *top = y0;
    // Each box row is filled as its picture row is walked.
    row = sprite_stream(picture);
    for (i32 r = 0; r < y0; ++r) row += sprite_row_bytes(picture, r);
    return build_row_picture(buffer, room, x1 - x0, y1 - y0, [&](i32 r, u16* colours, u8* opaque) {
        const u8* end = row + sprite_row_bytes(picture, y0 + r);
        for_each_literal_run<2>(row, end, x1, [&](i32 column, i32 n, const u8* pixels) {
            // Every run lies within the box.
            std::memcpy(colours + (column - x0), pixels, 2 * static_cast<size_t>(n));
            std::memset(opaque + (column - x0), 1, static_cast<size_t>(n));
            return true;
        });
        row = end;
    });
}

namespace {

// Inlined where it is called: it is the whole work of the hottest loops.
[[gnu::always_inline]] inline void draw_piece(u16* d, i32 n, const u8* colours, const u8* mask) {
    if (mask != nullptr)
        blend_run(d, colours, mask, n);
    else
        copy_run(reinterpret_cast<u8*>(d), colours, 2 * static_cast<size_t>(n));
}

}  // namespace

void draw_row_picture(u16* surface, const row_picture* picture, i32 x, i32 y) {
    picture_window w;
    if (!place_row_picture(picture, x, y, clip_rect, w)) return;
    if (w.left != 0 || w.right != picture->width) {
        for_each_visible_piece(surface, picture, x, y, [](u16* d, i32 n, const u8* colours, const u8* mask) {
            draw_piece(d, n, colours, mask);
        });
        return;
    }
    // Wholly within the clip's columns, the most common case: every segment
    // goes whole, and each row's bytes follow the row before.
    const u8* p = reinterpret_cast<const u8*>(picture) + row_offset(picture, w.first_row);
    u16* line = surface + static_cast<i64>(y + w.first_row) * surface_width + x;
    for (i32 r = w.first_row; r <= w.last_row; ++r, line += surface_width) {
        const i32 segments = load_u16(p);
        p += 2;
        for (i32 k = 0; k < segments; ++k) {
            const i32 first = load_u16(p), count = load_u16(p + 2);
            const u8* colours = p + segment_header_bytes;
            const bool masked = load_u16(p + 4) != 0;
            draw_piece(line + first, count, colours, masked ? colours + 2 * count : nullptr);
            p = colours + 2 * count * (masked ? 2 : 1);
        }
    }
}

void draw_row_picture_half(u16* surface, const row_picture* picture, i32 x, i32 y) {
    for_each_visible_piece(surface, picture, x, y, [](u16* d, i32 n, const u8* colours, const u8* mask) {
        for (i32 i = 0; i < n; ++i)
            if (mask == nullptr || mask[2 * i] != 0)
                d[i] = static_cast<u16>(half_colour_table[load_u16(colours + 2 * i)] + half_colour_table[d[i]]);
    });
}

i32 hit_test_row_picture(const row_picture* picture, i32 x, i32 y) {
    const clip_rectangle probe = {hit_probe.x, hit_probe.x, hit_probe.y, hit_probe.y};
    picture_window w;
    if (!place_row_picture(picture, x, y, probe, w)) return 0;
    const i32 column = w.left;
    i32 hit = 0;
    for_each_segment(picture, w.first_row, [&](i32 first, i32 count, const u8*, const u8* mask) {
        if (column < first) return false;
        if (column >= first + count) return true;
        hit = mask == nullptr || mask[2 * (column - first)] != 0 ? 1 : 0;
        return false;
    });
    return hit;
}
