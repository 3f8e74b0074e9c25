#include "gfx/shadow.h"

#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/sprite.h"

i32 span_budget;
i32 compose_highest_row;

namespace {

// One storage area and one set of row heads serve whichever job began last.
union span_storage {
    shadow_span shadow[shadow_node_count];
    compose_span compose[compose_node_count];
};
union span_heads {
    shadow_span* shadow[span_row_count];
    compose_span* compose[span_row_count];
};

span_storage span_pool;
span_heads span_rows;
i32 shadow_nodes_taken;

void clear_heads() {
    for (i32 row = 0; row < span_row_count; ++row) span_rows.compose[row] = nullptr;
}

bool row_in_lists(i32 row) { return row >= 0 && row < span_row_count; }

}  // namespace

shadow_span* shadow_row(i32 row) { return row_in_lists(row) ? span_rows.shadow[row] : nullptr; }
compose_span* compose_row(i32 row) { return row_in_lists(row) ? span_rows.compose[row] : nullptr; }

// ------------------------------------------------------------------ shadows

void shadow_begin() {
    for (i32 row = 0; row < span_row_count; ++row) span_rows.shadow[row] = nullptr;
    shadow_nodes_taken = 0;
    span_budget = shadow_node_count;
}

namespace {

// Links the span in before the first span whose x0 is not less than its own,
// so that among equal starts the newest comes first.
void insert_shadow_span(i32 row, i32 x0, i32 x1) {
    shadow_span* node = &span_pool.shadow[shadow_nodes_taken++];
    --span_budget;
    node->x0 = x0;
    node->x1 = x1;
    shadow_span** link = &span_rows.shadow[row];
    while (*link != nullptr && (*link)->x0 < x0) link = &(*link)->next;
    node->next = *link;
    *link = node;
}

// Adds one mask row's runs at screen row `row`, columns from x; false when
// the pool ran out (the rest of the pass's shadow is dropped).
bool add_shadow_row(const u8* codes, const u8* end, i32 row, i32 x, i32 width) {
    // A run never passes the mask's own width.
    return for_each_literal_run<0>(codes, end, width, [&](i32 column, i32 n, const u8*) {
        if (span_budget <= 0) return false;
        const i32 first = x + column, last = x + column + n - 1;
        // Clamped to the clip's columns; a run wholly outside them becomes an
        // empty span (x0 > x1) that darkens nothing.
        insert_shadow_span(row, first > clip_rect.x0 ? first : clip_rect.x0,
                           last < clip_rect.x1 ? last : clip_rect.x1);
        return true;
    });
}

}  // namespace

void add_shadow_spans(const shadow_mask* mask, i32 x, i32 y) {
    if (mask == nullptr) return;
    const i32 width = mask->width;
    const i32 height = mask->height;
    if (x > clip_rect.x1 || x + width - 1 < clip_rect.x0 || y > clip_rect.y1 || y + height - 1 < clip_rect.y0)
        return;
    const i32 top = clip_rect.y0 > 0 ? clip_rect.y0 : 0;
    const i32 bottom = clip_rect.y1 < span_row_count - 1 ? clip_rect.y1 : span_row_count - 1;
    const u8* codes = sprite_stream(mask);
    for (i32 r = 0; r < height; ++r) {
        const u8* row_start = codes;
        codes += sprite_row_bytes(mask, r);
        const i32 row = y + r;
        if (row < top) continue;
        if (row > bottom) return;
        if (!add_shadow_row(row_start, codes, row, x, width)) return;
    }
}

namespace {

void darken_columns(u16* line, i32 x0, i32 x1, u16 keep) {
    for (i32 x = x0; x <= x1; ++x) line[x] = static_cast<u16>((line[x] & keep) >> 1);
}

}  // namespace

void apply_shadow_spans(u16* surface) {
    const u16 keep = pixel_format == 16 ? 0xF7DF : 0x7BDF;
    const i32 top = clip_rect.y0 > 0 ? clip_rect.y0 : 0;
    const i32 bottom = clip_rect.y1 < span_row_count - 1 ? clip_rect.y1 : span_row_count - 1;
    for (i32 y = top; y <= bottom; ++y) {
        u16* line = surface + static_cast<i64>(y) * surface_width;
        i32 done = -1;  // the last column already darkened in this row
        for (const shadow_span* s = span_rows.shadow[y]; s != nullptr; s = s->next) {
            // The spans were clamped to this clip when added; clamping again
            // keeps a pass whose clip changed inside the surface.
            const i32 x0 = s->x0 > clip_rect.x0 ? s->x0 : clip_rect.x0;
            const i32 x1 = s->x1 < clip_rect.x1 ? s->x1 : clip_rect.x1;
            if (s->x0 <= done) {
                if (s->x1 > done) {
                    darken_columns(line, done + 1 > x0 ? done + 1 : x0, x1, keep);
                    done = s->x1;
                }
            } else {
                done = s->x1;
                darken_columns(line, x0, x1, keep);
            }
        }
    }
}

// -------------------------------------------------------------- composition

void compose_begin() {
    clear_heads();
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
    compose_span* node = &span_pool.compose[span_budget++];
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
    compose_span** link = &span_rows.compose[row];  // where `added` goes if it goes here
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
        for (const compose_span* s = span_rows.compose[row]; s != nullptr; s = s->next) {
            if (y0 < 0) y0 = row;
            if (s->x0 < x0) x0 = s->x0;
            if (s->x1 > x1) x1 = s->x1;
        }
    if (y0 < 0) {  // no span: 0 x 0
        *left = *top = 0;
        return build_sprite16(buffer, room, 0, 0, [](i32, u16*, u8*) {});
    }
    *left = x0;
    *top = y0;
    return build_sprite16(buffer, room, x1 - x0 + 1, compose_highest_row - y0 + 1, [&](i32 r, u16* colours, u8* opaque) {
        for (const compose_span* s = span_rows.compose[y0 + r]; s != nullptr; s = s->next) {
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
        for (const compose_span* s = span_rows.compose[row]; s != nullptr; s = s->next) {
            out = write_skip(out, s->x0 - column);
            out = write_span(out, s);
            column = s->x1 + 1;
        }
        *out++ = 0;
        store_u16(buffer + 4 + 2 * row, static_cast<u16>(out - row_start));
    }
}
