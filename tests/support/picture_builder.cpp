/*
 * Builds the run-length pictures the tests draw, and decodes them back pixel by pixel. Each row is
 * a code stream: a byte with the top bit set skips its low seven bits' worth of transparent
 * pixels, a byte below 0x80 is followed by that many literal pixels of pixel_bytes each, and 0
 * ends the row. from_codes wraps the streams as u16 width, u16 height, one u16 length per row,
 * then the streams back to back, and decode walks that same layout. The two encode overloads
 * differ only in where rows come from and in the transparent lead added before each.
 */
#include "support/picture_builder.h"

#include "support/fast_in_debug.h"

#include <algorithm>

#include "gfx/picture.h"

namespace picture_builder {

namespace {

// Little-endian; only the low 16 bits are kept, so a width or row count above 65535 wraps.
void put16(std::vector<u8>& out, int v) {
    out.push_back(static_cast<u8>(v & 0xFF));
    out.push_back(static_cast<u8>((v >> 8) & 0xFF));
}

// A row's code stream: `lead` transparent pixels, then the n pixels. Written
// through a pointer into room for the worst case (plain pointer writes keep
// it quick in debug builds, where the sample world is encoded many times).
std::vector<u8> row_stream(const int* row, int n, int lead, int pixel_bytes, int max_run) {
    // The last opaque pixel bounds the codes, so trailing transparency gets none; a row with no
    // opaque pixel is just the end code 0.
    int last_opaque = -1;
    for (int i = 0; i < n; ++i)
        if (row[i] != clear) last_opaque = i;
    if (last_opaque < 0) return {0};
    // Room for the worst case: a code byte plus pixel_bytes per pixel up to the last opaque one,
    // plus the lead's skip codes and the end code. E.g. lead 300, max_run 127, last_opaque 9,
    // pixel_bytes 1: 300 / 127 + 2 = 4, plus 10 * 3 = 30, so 34 bytes, later cut to what was
    // written.
    std::vector<u8> s(static_cast<std::size_t>(lead / max_run + 2) + static_cast<std::size_t>(last_opaque + 1) * (2 + pixel_bytes));
    u8* out = s.data();
    int x = 0;
    while (row[x] == clear) ++x;
    // The lead and the clear pixels before the first opaque one share skip codes of at most
    // max_run each: lead 0, x 200 and max_run 127 give 0x80|127, then 0x80|73.
    for (int left = lead + x; left > 0; left -= max_run) *out++ = static_cast<u8>(0x80 | std::min(left, max_run));
    while (x <= last_opaque) {
        // A run stops where clear turns opaque or back, past last_opaque, or at max_run pixels;
        // max_run must stay at most 127 for a literal code to keep its top bit clear.
        int end = x;
        const bool skip = row[x] == clear;
        while (end <= last_opaque && (row[end] == clear) == skip && end - x < max_run) ++end;
        *out++ = static_cast<u8>(skip ? 0x80 | (end - x) : end - x);
        // Literal pixels are written low byte first, plus the high byte for pixel_bytes 2; with
        // pixel_bytes 0 only the codes are written, and decode reads such pixels back as 1.
        for (int i = x; !skip && i < end; ++i) {
            if (pixel_bytes >= 1) *out++ = static_cast<u8>(row[i] & 0xFF);
            if (pixel_bytes == 2) *out++ = static_cast<u8>((row[i] >> 8) & 0xFF);
        }
        x = end;
    }
    *out++ = 0;
    // Shrinks the buffer to the bytes actually written.
    s.resize(static_cast<std::size_t>(out - s.data()));
    return s;
}

}  // namespace

// Each table entry is its stream's length, which decode adds to step from one row's start to the
// next.
std::vector<u8> from_codes(int width, const std::vector<std::vector<u8>>& streams) {
    std::vector<u8> out;
    put16(out, width);
    put16(out, static_cast<int>(streams.size()));
    for (const auto& s : streams) put16(out, static_cast<int>(s.size()));
    for (const auto& s : streams) out.insert(out.end(), s.begin(), s.end());
    return out;
}

// The width is the longest row's, so rows of unequal length share one picture; shorter rows just
// end sooner.
std::vector<u8> encode(const grid& pixels, int pixel_bytes, int max_run) {
    int width = 0;
    for (const auto& row : pixels) width = std::max(width, static_cast<int>(row.size()));
    std::vector<std::vector<u8>> streams;
    for (const auto& row : pixels)
        streams.push_back(row_stream(row.data(), static_cast<int>(row.size()), 0, pixel_bytes, max_run));
    return from_codes(width, streams);
}

// Row y starts y * pitch values into the array; the width written includes lead, since every row
// is shifted right by it.
std::vector<u8> encode(const int* pixels, int width, int height, int pitch, int pixel_bytes, int lead, int max_run) {
    std::vector<std::vector<u8>> streams;
    for (int y = 0; y < height; ++y)
        streams.push_back(row_stream(pixels + static_cast<std::ptrdiff_t>(y) * pitch, width, lead, pixel_bytes, max_run));
    return from_codes(width + lead, streams);
}

// A character takes the last matching value in values, so later pairs override earlier ones; '.'
// always becomes clear, even when values names it.
grid grid_from(const std::vector<std::string>& rows, const std::vector<std::pair<char, int>>& values) {
    grid g;
    for (const auto& text : rows) {
        std::vector<int> row;
        for (char ch : text) {
            int v = static_cast<unsigned char>(ch);
            for (const auto& [key, value] : values)
                if (key == ch) v = value;
            row.push_back(ch == '.' ? clear : v);
        }
        g.push_back(row);
    }
    return g;
}

// Rows start right after the 2 * height byte table. Skip codes only advance x, and literal pixels
// past the width are read but dropped. The next row begins at this row's start plus its table
// length, not where its codes ended.
grid decode(const u8* sprite, int pixel_bytes) {
    const int width = load_u16(sprite), height = load_u16(sprite + 2);
    grid g(height, std::vector<int>(width, clear));
    const u8* row = sprite + 4 + 2 * height;
    for (int y = 0; y < height; ++y) {
        const u8* p = row;
        int x = 0;
        for (u8 code = *p++; code != 0; code = *p++) {
            if (code & 0x80) {
                x += code & 0x7F;
                continue;
            }
            for (int i = 0; i < code; ++i, ++x) {
                const int v = pixel_bytes == 2 ? load_u16(p) : pixel_bytes == 1 ? *p : 1;
                p += pixel_bytes;
                if (x < width) g[y][x] = v;
            }
        }
        row += load_u16(sprite + 4 + 2 * y);
    }
    return g;
}

// Literal pixels are rewritten and skip codes left alone: red and green shift down one bit, green
// losing its lowest bit, and blue stays, so 0xFFFF becomes 0x7FFF. Slots without a glyph are
// passed over, and the loop stops one slot before font->count.
void font_back_to_555(glyph_font* font) {
    for (int slot = 0; slot + 1 < font->count; ++slot) {
        rle_sprite16* glyph = font_glyph(font, slot);
        if (glyph == nullptr) continue;
        u8* row = sprite_bytes(glyph) + 4 + 2 * glyph->height;
        for (int y = 0; y < glyph->height; ++y) {
            u8* p = row;
            for (u8 code = *p++; code != 0; code = *p++) {
                if (code & 0x80) continue;
                for (int i = 0; i < code; ++i, p += 2) {
                    const u16 c = load_u16(p);
                    store_u16(p, static_cast<u16>(((c >> 1) & 0x7FE0) | (c & 0x1F)));
                }
            }
            row += sprite_row_bytes(glyph, y);
        }
    }
}

// Each pixel feeds its low byte, then its high byte, so the result depends on the pixel values,
// not on the host's byte order.
u64 hash_pixels(const u16* pixels, int count) {
    u64 h = 1469598103934665603ull;
    for (int i = 0; i < count; ++i) {
        h = (h ^ (pixels[i] & 0xFF)) * 1099511628211ull;
        h = (h ^ (pixels[i] >> 8)) * 1099511628211ull;
    }
    return h;
}

}  // namespace picture_builder
