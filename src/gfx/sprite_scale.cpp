// Resampling of run-length sprites: every source column and row is repeated
// by a count (0, 1 or more) from `scale_table`, and the picture is re-encoded
// run by run.
#include <algorithm>
#include <cstring>

#include "gfx/sprite.h"

void scale_table(i32 new_size, i32 old_size, u16* counts) {
    // A single source pixel simply becomes the whole result.
    if (old_size == 1) {
        counts[0] = static_cast<u16>(new_size);
        return;
    }
    const i32 whole = new_size / old_size, rest = new_size % old_size;
    i32 error = 0;
    for (i32 i = 0; i < old_size; ++i) {
        i32 count = whole;
        error += rest;
        if (error >= old_size / 2) {
            ++count;
            error -= old_size;
        }
        counts[i] = static_cast<u16>(count);
    }
}

namespace {

constexpr i32 scale_max_new_width = 16384;  // keeps a row's byte count within its u16
constexpr i32 scale_max_new_height = 65535;

// The counts of one axis, kept with the (new, old) pair they were made for:
// the same figure size is drawn many times a frame.
template <i32 Size>
struct count_cache {
    i32 new_size = -1;
    i32 old_size = -1;
    u16 counts[Size];

    const u16* get(i32 new_sz, i32 old_sz) {
        if (new_sz != new_size || old_sz != old_size) {
            scale_table(new_sz, old_sz, counts);
            new_size = new_sz;
            old_size = old_sz;
        }
        return counts;
    }
};

count_cache<scale_max_source_width> column_counts;
count_cache<scale_max_source_height> row_counts;

// Writes skip codes for n transparent pixels: 127 while more remain, then the rest.
u8* put_skip(u8* out, i32 n) {
    for (; n > rle_max_run; n -= rle_max_run) *out++ = rle_skip_bit | rle_max_run;
    if (n > 0) *out++ = static_cast<u8>(rle_skip_bit | n);
    return out;
}

// A literal run being written: its code byte is filled in when it closes.
template <i32 PixelBytes>
struct literal_writer {
    u8* out;
    u8* code = nullptr;
    i32 length = 0;

    void open() {
        code = out++;
        length = 0;
    }
    void put(const u8* pixel) {
        if (length == rle_max_run) {
            *code = rle_max_run;
            open();
        }
        std::memcpy(out, pixel, PixelBytes);
        out += PixelBytes;
        ++length;
    }
    // An empty run is taken back: no code is written for it.
    void close() {
        if (length == 0) out = code;
        else *code = static_cast<u8>(length);
    }
};

// Re-encodes one source row (codes from p to end) with the column counts.
template <i32 PixelBytes>
u8* scale_row(u8* out, const u8* p, const u8* end, i32 width, const u16* columns) {
    i32 col = 0;
    while (p < end && col < width) {
        const u8 code = *p++;
        if (code == 0) break;
        if (code & rle_skip_bit) {
            const i32 last = std::min(width, col + (code & 0x7F));
            i32 sum = 0;
            for (; col < last; ++col) sum += columns[col];
            out = put_skip(out, sum);
            continue;
        }
        const i32 n = std::min({i32{code}, width - col, static_cast<i32>((end - p) / PixelBytes)});
        literal_writer<PixelBytes> run{out};
        run.open();
        for (i32 i = 0; i < n; ++i, ++col, p += PixelBytes)
            for (i32 k = 0; k < columns[col]; ++k) run.put(p);
        run.close();
        out = run.out;
        if (n < code) break;
    }
    *out++ = 0;
    return out;
}

template <i32 PixelBytes>
void scale_sprite(u8* buffer, const rle_sprite* sprite, i32 new_w, i32 new_h) {
    const i32 width = sprite->width, height = sprite->height;
    if (width < 1 || height < 1 || width > scale_max_source_width || height > scale_max_source_height ||
        new_w < 1 || new_h < 1 || new_w > scale_max_new_width || new_h > scale_max_new_height) {
        std::memset(buffer, 0, 4);
        return;
    }
    const u16* columns = column_counts.get(new_w, width);
    const u16* rows = row_counts.get(new_h, height);
    store_u16(buffer, static_cast<u16>(new_w));
    store_u16(buffer + 2, static_cast<u16>(new_h));
    u8* table = buffer + 4;
    u8* out = table + 2 * new_h;
    const u8* row = sprite_stream(sprite);
    for (i32 r = 0; r < height; ++r) {
        const u8* const end = row + sprite_row_bytes(sprite, r);
        for (i32 k = 0; k < rows[r]; ++k) {
            u8* const start = out;
            out = scale_row<PixelBytes>(out, row, end, width, columns);
            store_u16(table, static_cast<u16>(out - start));
            table += 2;
        }
        row = end;
    }
}

}  // namespace

void scale_sprite8(u8* buffer, const rle_sprite8* sprite, i32 new_w, i32 new_h) {
    scale_sprite<1>(buffer, sprite, new_w, new_h);
}

void scale_sprite16(u8* buffer, const rle_sprite16* sprite, i32 new_w, i32 new_h) {
    scale_sprite<2>(buffer, sprite, new_w, new_h);
}
