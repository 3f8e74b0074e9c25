#include "gfx/shadow.h"

#include <algorithm>
#include <cstring>

#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/mask_rows.h"
#include "gfx/pixel_copy.h"
#include "gfx/row_picture.h"
#include "gfx/sprite.h"

i32 span_budget;
i32 compose_highest_row;

namespace {

compose_span span_pool[compose_node_count];
compose_span* span_rows[span_row_count];

bool row_in_lists(i32 row) { return row >= 0 && row < span_row_count; }

}  // namespace

compose_span* compose_row(i32 row) { return row_in_lists(row) ? span_rows[row] : nullptr; }

// ------------------------------------------------------------------ shadows

namespace {

constexpr i32 word_bits = 64;
constexpr i32 shadow_words = shadow_column_count / word_bits;

// The columns the pass's spans cover, a bit each, and per row the words that
// hold any (first > last: none), so that clearing and darkening touch only
// where shadow lies.
u64 shadow_cover[span_row_count][shadow_words];
struct covered_words {
    u8 first = shadow_words;
    u8 last = 0;
};
covered_words shadow_extent[span_row_count];
i32 shadow_first_row = span_row_count;
i32 shadow_last_row = -1;

// Columns are never negative here: shifts rather than divisions.
void cover_columns(u64* words, u32 x0, u32 x1) {
    const u32 first = x0 / word_bits, last = x1 / word_bits;
    const u64 from_x0 = ~u64{0} << (x0 % word_bits);
    const u64 to_x1 = ~u64{0} >> (word_bits - 1 - x1 % word_bits);
    if (first == last) {
        words[first] |= from_x0 & to_x1;
        return;
    }
    words[first] |= from_x0;
    // Or-ed in rather than stored, which a compiler keeps as the few moves
    // it is instead of a call to fill memory.
    for (u32 w = first + 1; w < last; ++w) words[w] |= ~u64{0};
    words[last] |= to_x1;
}

// The row holds bits in words first to last.
void note_covered(i32 row, i32 first, i32 last) {
    covered_words& extent = shadow_extent[row];
    if (first < extent.first) extent.first = static_cast<u8>(first);
    if (last > extent.last) extent.last = static_cast<u8>(last);
}

void note_rows(i32 first, i32 last) {
    if (first < shadow_first_row) shadow_first_row = first;
    if (last > shadow_last_row) shadow_last_row = last;
}

// The columns a pass may cover: the clip's, within the bitmap.
struct covered_columns {
    i32 left;
    i32 right;
};

covered_columns clip_columns() {
    return {clip_rect.x0 > 0 ? clip_rect.x0 : 0,
            clip_rect.x1 < shadow_column_count - 1 ? clip_rect.x1 : shadow_column_count - 1};
}

// Adds one mask row's runs at screen row `row`, columns from x; false when
// the pool ran out (the rest of the pass's shadow is dropped).
bool add_shadow_row(const u8* codes, const u8* end, i32 row, i32 x, i32 width, covered_columns clip) {
    u64* words = shadow_cover[row];
    i32 lowest = shadow_column_count, highest = -1;
    // A run never passes the mask's own width.
    const bool room = for_each_literal_run<0>(codes, end, width, [&](i32 column, i32 n, const u8*) {
        if (span_budget <= 0) return false;
        --span_budget;
        // Clamped to the clip's columns; a run wholly outside them is an
        // empty span that takes its node and darkens nothing.
        const i32 first = x + column, last = x + column + n - 1;
        const i32 x0 = first > clip.left ? first : clip.left;
        const i32 x1 = last < clip.right ? last : clip.right;
        if (x0 > x1) return true;
        cover_columns(words, static_cast<u32>(x0), static_cast<u32>(x1));
        if (x0 < lowest) lowest = x0;
        highest = x1;  // runs go left to right
        return true;
    });
    if (lowest <= highest) note_covered(row, lowest / word_bits, highest / word_bits);
    return room;
}

// Where the rows of a kept mask placed at column x go: the bits of target
// word base + j (j from first to last, the words of the clip's columns)
// come from the row's words j and j + 1, shifted by `shift`. Bits of the
// clip's edge words that lie outside it may be set; the darkening cuts
// every word to the clip's columns.
struct kept_placement {
    i32 base;
    i32 shift;
    i32 first;
    i32 last;
};

kept_placement place_kept_mask(const kept_mask_rows& rows, i32 x, covered_columns clip) {
    kept_placement p;
    p.shift = x & (word_bits - 1);
    p.base = (x - p.shift) / word_bits;  // maybe left of the screen
    p.first = std::max(0, clip.left / word_bits - p.base);
    p.last = std::min(rows.words - 2, clip.right / word_bits - p.base);
    return p;
}

// Adds row r of a kept mask at screen row `row`: its words shifted into
// place, the columns the spans of its runs would cover.
void add_kept_row(const kept_mask_rows& rows, i32 r, i32 row, const kept_placement& p) {
    if (p.first > p.last) return;
    const u64* bits = rows.bits + static_cast<i64>(r) * rows.words;
    u64* words = shadow_cover[row];
    for (i32 j = p.first; j <= p.last; ++j)
        // The low word's top bits come down as the shift moves them up;
        // halving first keeps a shift of 0 from shifting by 64.
        words[p.base + j] |= bits[j + 1] << p.shift | (bits[j] >> 1) >> (word_bits - 1 - p.shift);
    note_covered(row, p.base + p.first, p.base + p.last);
}

u16 darkened(u16 p, u16 keep) { return static_cast<u16>((p & keep) >> 1); }

// Darkens the eight pixels from `line` whose bits of `byte` are set, all
// eight going through the same operations whichever of them are covered.
void darken_block(u16* line, u32 byte, u16 keep) {
    // Copied out and back, so that the eight go through the operations side
    // by side.
    u16 pixels[8], lanes[8];
    std::memcpy(pixels, line, sizeof pixels);
    std::memcpy(lanes, lanes_of_byte.lanes[byte], sizeof lanes);
    for (i32 i = 0; i < 8; ++i)
        pixels[i] = static_cast<u16>((pixels[i] & ~lanes[i]) | (darkened(pixels[i], keep) & lanes[i]));
    std::memcpy(line, pixels, sizeof pixels);
}

// Darkens the pixels of the word at column x0 of `line` whose bits are set
// (none outside the columns left..right): in blocks of eight from its first
// covered block to its last, whichever of their pixels are covered, except
// a block that reaches past those columns, which goes pixel by pixel so
// that nothing outside the clip is touched.
void darken_word(u16* line, i32 x0, u64 bits, u16 keep, i32 left, i32 right) {
    if (bits == ~u64{0}) {  // wholly inside the clip, as its bits say
        for (i32 i = 0; i < word_bits; ++i) line[x0 + i] = darkened(line[x0 + i], keep);
        return;
    }
    const i32 first = __builtin_ctzll(bits) / 8, last = (word_bits - 1 - __builtin_clzll(bits)) / 8;
    if (x0 >= left && x0 + word_bits - 1 <= right) {
        for (i32 k = first; k <= last; ++k) darken_block(line + x0 + 8 * k, (bits >> 8 * k) & 0xFF, keep);
        return;
    }
    for (i32 k = first; k <= last; ++k) {
        const i32 x = x0 + 8 * k;
        const u32 byte = (bits >> 8 * k) & 0xFF;
        if (x >= left && x + 7 <= right) {
            darken_block(line + x, byte, keep);
            continue;
        }
        for (u32 b = byte; b != 0; b &= b - 1) {
            const i32 i = x + __builtin_ctz(b);
            line[i] = darkened(line[i], keep);
        }
    }
}

}  // namespace

void shadow_begin() {
    for (i32 row = shadow_first_row; row <= shadow_last_row; ++row) {
        covered_words& extent = shadow_extent[row];
        for (i32 w = extent.first; w <= extent.last; ++w) shadow_cover[row][w] = 0;
        extent = {};
    }
    shadow_first_row = span_row_count;
    shadow_last_row = -1;
    span_budget = shadow_node_count;
}

void add_shadow_spans(const shadow_mask* mask, i32 x, i32 y) {
    if (mask == nullptr) return;
    const i32 width = mask->width;
    const i32 height = mask->height;
    if (x > clip_rect.x1 || x + width - 1 < clip_rect.x0 || y > clip_rect.y1 || y + height - 1 < clip_rect.y0)
        return;
    const i32 top = clip_rect.y0 > 0 ? clip_rect.y0 : 0;
    const i32 bottom = clip_rect.y1 < span_row_count - 1 ? clip_rect.y1 : span_row_count - 1;
    const covered_columns clip = clip_columns();
    // Rows first to end - 1 of the mask lie within the clip's rows.
    const i32 first = y < top ? top - y : 0;
    const i32 end = std::min(height, bottom - y + 1);
    i32 r = first;
    kept_mask_rows kept;
    if (find_mask_rows(mask, kept)) {
        // A row whose runs the pool still takes whole goes in as words.
        const kept_placement placement = place_kept_mask(kept, x, clip);
        for (; r < end && span_budget >= kept.runs[r]; ++r) {
            span_budget -= kept.runs[r];
            add_kept_row(kept, r, y + r, placement);
        }
    }
    // The rest run by run: the row the pool runs out in takes as many as it
    // can, and ends the mask.
    if (r < end) {
        const u8* codes = sprite_stream(mask);
        for (i32 k = 0; k < r; ++k) codes += sprite_row_bytes(mask, k);
        for (; r < end; ++r) {
            const u8* row_start = codes;
            codes += sprite_row_bytes(mask, r);
            if (!add_shadow_row(row_start, codes, y + r, x, width, clip)) {
                ++r;
                break;
            }
        }
    }
    // Rows that took no span hold no bits, which the darkening finds.
    if (r > first) note_rows(y + first, y + r - 1);
}

void apply_shadow_spans(u16* surface) {
    const u16 keep = pixel_format == 16 ? 0xF7DF : 0x7BDF;
    const i32 top = std::max({clip_rect.y0, shadow_first_row, 0});
    const i32 bottom = std::min({clip_rect.y1, shadow_last_row, span_row_count - 1});
    // Every word is cut to the clip's columns: a kept mask's row may set
    // bits of the edge words outside them (and a pass whose clip changed
    // stays inside the surface).
    const i32 left = std::max(clip_rect.x0, 0);
    const i32 right = std::min(clip_rect.x1, shadow_column_count - 1);
    if (left > right) return;
    for (i32 y = top; y <= bottom; ++y) {
        const covered_words extent = shadow_extent[y];
        u16* line = surface + static_cast<i64>(y) * surface_width;
        for (i32 w = std::max<i32>(extent.first, left / word_bits); w <= std::min<i32>(extent.last, right / word_bits);
             ++w) {
            const i32 x0 = w * word_bits;
            u64 bits = shadow_cover[y][w];
            if (left > x0) bits &= ~u64{0} << (left - x0);
            if (right < x0 + word_bits - 1) bits &= ~u64{0} >> (x0 + word_bits - 1 - right);
            if (bits != 0) darken_word(line, x0, bits, keep, left, right);
        }
    }
}

// -------------------------------------------------------------- composition

void compose_begin() {
    for (compose_span*& head : span_rows) head = nullptr;
    span_budget = 0;
    compose_highest_row = 0;
}

void compose_add_layer(const rle_sprite8* sprite, const palette16* palette, i32 first_row) {
    if (sprite == nullptr) return;
    // Runs stop at the layer's width and at the composed picture's width.
    const i32 right = sprite->width < compose_width ? sprite->width : compose_width;
    const u8* codes = sprite_stream(sprite);
    for (i32 r = 0; r < sprite->height; ++r) {
        const u8* end = codes + sprite_row_bytes(sprite, r);
        const i32 row = first_row + r;
        if (row >= span_row_count) return;
        if (row >= 0)
            for_each_literal_run<1>(codes, end, right, [&](i32 column, i32 n, const u8* pixels) {
                compose_insert_span(row, column, n, pixels, palette);
                return true;
            });
        codes = end;
    }
}

namespace {

compose_span* take_compose_node(i32 x0, i32 x1, const u8* pixels, const palette16* palette) {
    compose_span* node = &span_pool[span_budget++];
    node->pixels = pixels;
    node->next = nullptr;
    node->palette = palette;
    node->x0 = static_cast<u16>(x0);
    node->x1 = static_cast<u16>(x1);
    return node;
}

}  // namespace

void compose_insert_span(i32 row, i32 x, i32 n, const u8* pixels, const palette16* palette) {
    if (!row_in_lists(row) || n <= 0 || x < 0 || x + n > compose_width) return;
    // A new span may split an older one: keep room for both nodes.
    if (span_budget > compose_node_count - 2) return;
    compose_span* added = take_compose_node(x, x + n - 1, pixels, palette);
    if (row > compose_highest_row) compose_highest_row = row;
    compose_span** link = &span_rows[row];  // where `added` goes if it goes here
    while (compose_span* q = *link) {
        if (added->x0 > q->x0) {
            if (added->x0 > q->x1) {  // wholly right of q
                link = &q->next;
            } else if (added->x1 >= q->x1) {  // covers q's right part
                q->x1 = static_cast<u16>(added->x0 - 1);
                link = &q->next;
            } else {  // inside q: q keeps its left part, a new node its right part
                compose_span* right_part = take_compose_node(added->x1 + 1, q->x1, nullptr, q->palette);
                right_part->pixels = q->pixels + (right_part->x0 - q->x0);
                right_part->next = q->next;
                q->x1 = static_cast<u16>(added->x0 - 1);
                q->next = added;
                added->next = right_part;
                return;
            }
        } else if (added->x1 >= q->x1) {  // covers q wholly
            *link = q->next;
        } else {
            if (added->x1 >= q->x0) {  // covers q's left part
                q->pixels += added->x1 - q->x0 + 1;
                q->x0 = static_cast<u16>(added->x1 + 1);
            }
            added->next = q;
            *link = added;
            return;
        }
    }
    *link = added;  // the end of the list (or an empty list)
}

namespace {

u8* write_skip(u8* out, i32 gap) {
    // 127 at a time, so that no skip code reads as 0x80 ("skip nothing").
    while (gap > 0) {
        const i32 n = gap > rle_max_run ? rle_max_run : gap;
        *out++ = static_cast<u8>(rle_skip_bit | n);
        gap -= n;
    }
    return out;
}

u8* write_span(u8* out, const compose_span* s) {
    // Locals, so that the writes cannot be taken to change the span.
    const u8* index = s->pixels;
    const u16* colours = s->palette->colour;
    for (i32 left = s->x1 - s->x0 + 1; left > 0;) {
        const i32 n = left > rle_max_run ? rle_max_run : left;
        *out++ = static_cast<u8>(n);
        for (i32 i = 0; i < n; ++i) store_u16(out + 2 * i, colours[index[i]]);
        out += 2 * n;
        index += n;
        left -= n;
    }
    return out;
}

}  // namespace

u32 compose_build_trimmed(u8* buffer, u32 room, i32* left, i32* top) {
    i32 x0 = compose_width, x1 = -1, y0 = -1;  // the box, ends included
    for (i32 row = 0; row <= compose_highest_row; ++row)
        for (const compose_span* s = span_rows[row]; s != nullptr; s = s->next) {
            if (y0 < 0) y0 = row;
            if (s->x0 < x0) x0 = s->x0;
            if (s->x1 > x1) x1 = s->x1;
        }
    if (y0 < 0) {  // no span: 0 x 0
        *left = *top = 0;
        return build_row_picture(buffer, room, 0, 0, [](i32, u16*, u8*) {});
    }
    *left = x0;
    *top = y0;
    return build_row_picture(buffer, room, x1 - x0 + 1, compose_highest_row - y0 + 1, [&](i32 r, u16* colours, u8* opaque) {
        for (const compose_span* s = span_rows[y0 + r]; s != nullptr; s = s->next) {
            const i32 n = s->x1 - s->x0 + 1;
            palette_run(colours + (s->x0 - x0), s->pixels, s->palette->colour, n);
            std::memset(opaque + (s->x0 - x0), 1, static_cast<size_t>(n));
        }
    });
}

void compose_build_sprite(u8* buffer) {
    const i32 height = compose_highest_row + 1;
    store_u16(buffer, compose_width);
    store_u16(buffer + 2, static_cast<u16>(height));
    u8* out = buffer + 4 + 2 * height;
    for (i32 row = 0; row < height; ++row) {
        u8* row_start = out;
        i32 column = 0;
        for (const compose_span* s = span_rows[row]; s != nullptr; s = s->next) {
            out = write_skip(out, s->x0 - column);
            out = write_span(out, s);
            column = s->x1 + 1;
        }
        *out++ = 0;
        store_u16(buffer + 4 + 2 * row, static_cast<u16>(out - row_start));
    }
}
