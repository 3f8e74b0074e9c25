#include "support/png_writer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace png_writer {

namespace {

u32 crc32(const u8* data, size_t n, u32 crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void put32(std::vector<u8>& out, u32 v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<u8>(v >> shift));
}

void chunk(std::vector<u8>& out, const char* type, const std::vector<u8>& body) {
    put32(out, static_cast<u32>(body.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

// zlib stream of stored blocks (at most 65,535 bytes each).
std::vector<u8> stored_zlib(const std::vector<u8>& raw) {
    std::vector<u8> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<u8>(n));
        z.push_back(static_cast<u8>(n >> 8));
        z.push_back(static_cast<u8>(~n));
        z.push_back(static_cast<u8>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    u32 a = 1, b = 0;
    for (u8 byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    return z;
}

}  // namespace

bool write(const std::string& path, const u16* pixels, int w, int h, int pitch, bool rgb565) {
    std::vector<u8> raw;
    raw.reserve(static_cast<size_t>(h) * (1 + 3 * w));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < w; ++x) {
            const u16 p = pixels[y * pitch + x];
            const int r = rgb565 ? p >> 11 : (p >> 10) & 31;
            const int g = rgb565 ? (p >> 5) & 63 : ((p >> 5) & 31) << 1;
            const int b = p & 31;
            raw.push_back(static_cast<u8>(r * 255 / 31));
            raw.push_back(static_cast<u8>(g * 255 / 63));
            raw.push_back(static_cast<u8>(b * 255 / 31));
        }
    }
    std::vector<u8> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<u8> header;
    put32(header, static_cast<u32>(w));
    put32(header, static_cast<u32>(h));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", stored_zlib(raw));
    chunk(png, "IEND", {});
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace png_writer
