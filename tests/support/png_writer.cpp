/*
 * Turns 16-bit pixels into a PNG. Each row is widened to 8-bit RGB, filtered five ways against the
 * row above, and the way with the least weight is kept; all kept rows are then compressed with
 * zlib into a single IDAT chunk between IHDR and IEND. The current row and the row above take
 * turns in one buffer by swapping pointers, so the row above stays at hand without copying.
 */
#include "support/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace png_writer {

namespace {

constexpr int pixel_bytes = 3;

// Big-endian, as PNG lengths and CRCs are.
void put32(std::vector<u8>& out, u32 v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<u8>(v >> shift));
}

// The CRC covers the type and the body, not the length.
void chunk(std::vector<u8>& out, const char* type, const std::vector<u8>& body) {
    put32(out, static_cast<u32>(body.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, static_cast<u32>(::crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// One row of 8-bit RGB.
void row_rgb(const u16* pixels, int w, bool rgb565, u8* out) {
    for (int x = 0; x < w; ++x) {
        const u16 p = pixels[x];
        // Each channel is scaled to 0-255 by integer division: 5-bit 31 gives 255 and 16 gives
        // 131; 6-bit green divides by 63 instead.
        const int r = rgb565 ? p >> 11 : (p >> 10) & 31;
        const int g = rgb565 ? (p >> 5) & 63 : (p >> 5) & 31;
        const int b = p & 31;
        out[pixel_bytes * x] = static_cast<u8>(r * 255 / 31);
        out[pixel_bytes * x + 1] = static_cast<u8>(g * 255 / (rgb565 ? 63 : 31));
        out[pixel_bytes * x + 2] = static_cast<u8>(b * 255 / 31);
    }
}

// Returns whichever of left, above and upper-left is nearest to a + b - c; ties go to left, then
// to above.
u8 paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<u8>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// The filter types of a row: none, sub, up, average, Paeth.
constexpr int filter_types = 5;

// The row filtered every way against the row above (zeros above the first),
// each behind its type byte; the index of the way whose bytes, read as
// signed, add up to the least (the usual choice).
int filter_row(const u8* row, const u8* above, size_t n, u8* const filtered[filter_types]) {
    u32 weight[filter_types] = {};
    for (size_t i = 0; i < n; ++i) {
        // Bytes of the first pixel have no left neighbour and use 0; for the first row, above is
        // all zeros.
        const int a = i >= pixel_bytes ? row[i - pixel_bytes] : 0, b = above[i];
        const int c = i >= pixel_bytes ? above[i - pixel_bytes] : 0;
        const int predicted[filter_types] = {0, a, b, (a + b) / 2, paeth(a, b, c)};
        for (int type = 0; type < filter_types; ++type) {
            // The filtered byte wraps modulo 256; the weight reads it as signed, so 255 counts as
            // 1, not 255.
            const u8 byte = static_cast<u8>(row[i] - predicted[type]);
            filtered[type][1 + i] = byte;
            weight[type] += static_cast<u32>(std::abs(static_cast<int>(static_cast<signed char>(byte))));
        }
    }
    int best = 0;
    for (int type = 0; type < filter_types; ++type) {
        filtered[type][0] = static_cast<u8>(type);
        // The strict comparison keeps the lowest type on a tie.
        if (weight[type] < weight[best]) best = type;
    }
    return best;
}

// Every row behind its filter type byte, ready for compression.
std::vector<u8> filtered_image(const u16* pixels, int w, int h, int pitch, bool rgb565) {
    // n bytes per RGB row; each output row holds one more, its filter type byte.
    const size_t n = static_cast<size_t>(w) * pixel_bytes;
    std::vector<u8> rows(2 * n, 0), trials(filter_types * (n + 1)), raw(static_cast<size_t>(h) * (n + 1));
    u8* row = rows.data();
    u8* above = rows.data() + n;
    u8* const filtered[filter_types] = {&trials[0], &trials[n + 1], &trials[2 * (n + 1)], &trials[3 * (n + 1)],
                                        &trials[4 * (n + 1)]};
    for (int y = 0; y < h; ++y) {
        row_rgb(pixels + static_cast<size_t>(y) * pitch, w, rgb565, row);
        const int best = filter_row(row, above, n, filtered);
        std::memcpy(&raw[static_cast<size_t>(y) * (n + 1)], filtered[best], n + 1);
        // The row just converted becomes `above` for the next row, and the old `above` buffer is
        // overwritten next.
        std::swap(row, above);
    }
    return raw;
}

}  // namespace

std::vector<u8> encode(const u16* pixels, int w, int h, int pitch, bool rgb565) {
    // No file for an empty size or a pitch shorter than the width.
    if (w <= 0 || h <= 0 || pitch < w) return {};
    const std::vector<u8> raw = filtered_image(pixels, w, h, pitch, rgb565);
    // compressBound is the most compress2 can need; packed_size then holds the real size.
    uLongf packed_size = ::compressBound(static_cast<uLong>(raw.size()));
    std::vector<u8> packed(packed_size);
    if (::compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packed_size);
    std::vector<u8> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<u8> header;
    put32(header, static_cast<u32>(w));
    put32(header, static_cast<u32>(h));
    // Bit depth 8, colour type 2 (RGB), then compression, filter and interlace method 0.
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", {});
    return png;
}

bool write(const std::string& path, const u16* pixels, int w, int h, int pitch, bool rgb565) {
    const std::vector<u8> png = encode(pixels, w, h, pitch, rgb565);
    if (png.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose is checked as well, since buffered bytes are only flushed there.
    return std::fclose(f) == 0 && ok;
}

}  // namespace png_writer
