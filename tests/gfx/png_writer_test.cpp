// The PNG files the tests keep of what they drew: read back with zlib and
// the filters undone, they hold the frame's colours in 8-bit RGB.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/png_writer.h"

namespace {

// PNG stores its integers big-endian, most significant byte first.
u32 read32(const std::vector<u8>& b, size_t at) {
    return static_cast<u32>(b[at]) << 24 | static_cast<u32>(b[at + 1]) << 16 | static_cast<u32>(b[at + 2]) << 8 | b[at + 3];
}

// decode leaves fault empty on success and otherwise names the first problem found.
struct decoded {
    u32 width = 0, height = 0;
    std::vector<u8> rgb;  // rows of width x 3 bytes
    std::string fault;
};

// Predicts from left (a), above (b) and upper-left (c) by choosing whichever is closest to a + b -
// c. Ties go to a, then to b.
u8 paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<u8>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes each row's filter in place, as a PNG reader does.
std::string unfilter(const std::vector<u8>& raw, u32 w, u32 h, std::vector<u8>& rgb) {
    // Each row is one filter-type byte followed by width x 3 bytes. A neighbour outside the image
    // counts as 0, and the left neighbour is three bytes back, one whole RGB pixel. Adding the
    // prediction wraps modulo 256 through the u8 cast.
    const size_t n = size_t{w} * 3;
    if (raw.size() != h * (n + 1)) return "the image data has the wrong length";
    rgb.assign(h * n, 0);
    for (u32 y = 0; y < h; ++y) {
        const u8 type = raw[y * (n + 1)];
        if (type > 4) return "an unknown filter type";
        for (size_t i = 0; i < n; ++i) {
            const int a = i >= 3 ? rgb[y * n + i - 3] : 0, b = y > 0 ? rgb[(y - 1) * n + i] : 0;
            const int c = i >= 3 && y > 0 ? rgb[(y - 1) * n + i - 3] : 0;
            const int predicted = type == 1 ? a : type == 2 ? b : type == 3 ? (a + b) / 2 : type == 4 ? paeth(a, b, c) : 0;
            rgb[y * n + i] = static_cast<u8>(raw[y * (n + 1) + 1 + i] + predicted);
        }
    }
    return "";
}

// Checks the signature, then walks chunks made of length, type, data and CRC, checking each CRC
// over type plus data. IHDR must declare bit depth 8 and colour type 2. All IDAT data is joined,
// inflated to exactly height rows of 1 + width x 3 bytes, and unfiltered. Other chunk types are
// skipped.
decoded decode(const std::vector<u8>& png) {
    decoded d;
    const std::vector<u8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(signature.begin(), signature.end(), png.begin())) return {0, 0, {}, "no signature"};
    std::vector<u8> packed;
    for (size_t at = 8; at + 12 <= png.size();) {
        const u32 length = read32(png, at);
        if (at + 12 + length > png.size()) return {0, 0, {}, "a chunk passes the end"};
        const std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
        if (crc32(0, png.data() + at + 4, length + 4) != read32(png, at + 8 + length)) return {0, 0, {}, type + " CRC"};
        if (type == "IHDR") {
            d.width = read32(png, at + 8);
            d.height = read32(png, at + 12);
            if (png[at + 16] != 8 || png[at + 17] != 2) return {0, 0, {}, "not 8-bit RGB"};
        }
        if (type == "IDAT") packed.insert(packed.end(), png.begin() + static_cast<long>(at) + 8, png.begin() + static_cast<long>(at + 8 + length));
        at += 12 + length;
    }
    std::vector<u8> raw(size_t{d.height} * (size_t{d.width} * 3 + 1));
    uLongf raw_size = raw.size();
    if (uncompress(raw.data(), &raw_size, packed.data(), packed.size()) != Z_OK || raw_size != raw.size())
        return {0, 0, {}, "the image data does not inflate to its size"};
    d.fault = unfilter(raw, d.width, d.height, d.rgb);
    return d;
}

// The expected bytes match v x 255 / 31 truncated for 5-bit fields (16 gives 131) and v x 255 / 63
// truncated for 6-bit green (32 gives 129).
TEST(PngWriter, TheFileReadsBackAsTheFramesColoursInEitherFormat) {
    const struct {
        bool rgb565;
        u16 pixel;
        u8 r, g, b;
    } colours[] = {
        {true, 0xFFFF, 255, 255, 255}, {true, 0xF800, 255, 0, 0}, {true, 0x07E0, 0, 255, 0},
        {true, 0x001F, 0, 0, 255},     {true, 0x0400, 0, 129, 0}, {true, 0x8410, 131, 129, 131},
        {false, 0x7FFF, 255, 255, 255}, {false, 0x7C00, 255, 0, 0}, {false, 0x03E0, 0, 255, 0},
        {false, 0x0200, 0, 131, 0},
    };
    for (const auto& c : colours) {
        // 5 x 3 of the colour within a row of 7 (the pitch), a black column
        // and a black row among them for the filters to work against.
        std::vector<u16> frame(7 * 3, c.pixel);
        // Columns 5 and 6 of each row lie beyond the width, inside the pitch, and must not appear
        // in the file.
        for (int y = 0; y < 3; ++y) frame[y * 7 + 2] = 0;
        for (int x = 0; x < 7; ++x) frame[7 + x] = 0;
        const decoded d = decode(png_writer::encode(frame.data(), 5, 3, 7, c.rgb565));
        ASSERT_EQ(d.fault, "") << std::hex << c.pixel;
        ASSERT_EQ(d.width, 5u);
        ASSERT_EQ(d.height, 3u);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                const bool black = x == 2 || y == 1;
                const u8* p = d.rgb.data() + (y * 5 + x) * 3;
                EXPECT_EQ(p[0], black ? 0 : c.r) << std::hex << c.pixel << std::dec << " at " << x << "," << y;
                EXPECT_EQ(p[1], black ? 0 : c.g) << std::hex << c.pixel << std::dec << " at " << x << "," << y;
                EXPECT_EQ(p[2], black ? 0 : c.b) << std::hex << c.pixel << std::dec << " at " << x << "," << y;
            }
    }
}

TEST(PngWriter, AFrameOfLargeAreasTakesAFractionOfItsRawSize) {
    // Bands of colour a screen's panels and pages are made of, and a
    // gradient across them.
    std::vector<u16> frame(1024 * 768);
    // Red is y / 64, green x / 32 and blue (x + y) % 32.
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) frame[y * 1024 + x] = static_cast<u16>((y / 64) << 11 | (x / 32) << 5 | (x + y) % 32);
    const std::vector<u8> png = png_writer::encode(frame.data(), 1024, 768, 1024, true);
    const decoded d = decode(png);
    ASSERT_EQ(d.fault, "");
    // The file must be under a twentieth of the 3-byte-per-pixel size, that is under 117964 bytes.
    EXPECT_LT(png.size(), 1024u * 768 * 3 / 20);
}

TEST(PngWriter, NoPictureIsMadeOfNoPixels) {
    const u16 pixel = 0;
    // Zero width, zero height, or a pitch shorter than the width must each give an empty result.
    EXPECT_TRUE(png_writer::encode(&pixel, 0, 1, 1, true).empty());
    EXPECT_TRUE(png_writer::encode(&pixel, 1, 0, 1, true).empty());
    EXPECT_TRUE(png_writer::encode(&pixel, 2, 1, 1, true).empty());  // a pitch shorter than the row
}

}  // namespace
