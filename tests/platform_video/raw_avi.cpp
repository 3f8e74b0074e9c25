/*
 * Builds an AVI file in memory as a RIFF tree: a header list holding the main header and one video
 * stream's header and format, then a movie list with one chunk per picture. `riff_writer` appends
 * little-endian fields to a single byte vector. `open` leaves a zero size field and returns its
 * offset, and `close` fills that field in later. Chunks must therefore be closed inner before
 * outer, so that each enclosing size counts everything already written inside it, padding
 * included.
 */
#include "raw_avi.h"

#include <cstring>

namespace video_test {
namespace {

struct riff_writer {
    std::vector<std::uint8_t> out;

    void u32(std::uint32_t v) {
        // Least significant byte first, as RIFF stores its numbers.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void u16(std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void tag(const char* fourcc) { out.insert(out.end(), fourcc, fourcc + 4); }
    // A chunk (or a list, with its kind) whose size is filled in by `close`.
    std::size_t open(const char* name, const char* kind = nullptr) {
        tag(name);
        const std::size_t at = out.size();
        u32(0);
        if (kind) tag(kind);
        return at;
    }
    void close(std::size_t at) {
        // The size counts only what follows the size field, so a list's size includes its kind
        // tag. A 3-byte chunk gets size 3 and then one pad byte; the size leaves that byte out,
        // but an enclosing chunk closed later counts it.
        const auto size = static_cast<std::uint32_t>(out.size() - at - 4);
        std::memcpy(out.data() + at, &size, 4);
        if (size % 2) out.push_back(0);
    }
};

void main_header(riff_writer& w, std::uint32_t width, std::uint32_t height, int frames, std::size_t frame_bytes) {
    const std::size_t avih = w.open("avih");
    for (const std::uint32_t v : {66666u, 0u, 0u, 0u, static_cast<std::uint32_t>(frames), 0u, 1u,
                                  static_cast<std::uint32_t>(frame_bytes), width, height, 0u, 0u, 0u, 0u})
        w.u32(v);
    w.close(avih);
}

void stream_header(riff_writer& w, std::uint32_t width, std::uint32_t height, int frames, std::size_t frame_bytes) {
    const std::size_t strh = w.open("strh");
    w.tag("vids");
    w.u32(0);  // no handler: raw pictures
    w.u32(0);
    w.u16(0);
    w.u16(0);
    for (const std::uint32_t v : {0u, 1u, 15u, 0u, static_cast<std::uint32_t>(frames),
                                  static_cast<std::uint32_t>(frame_bytes), 0xFFFFFFFFu, 0u})
        w.u32(v);
    for (const std::uint16_t v : {std::uint16_t{0}, std::uint16_t{0}, static_cast<std::uint16_t>(width),
                                  static_cast<std::uint16_t>(height)})
        w.u16(v);
    w.close(strh);
    const std::size_t strf = w.open("strf");
    // A 40-byte bitmap header: one plane of 16 bits a pixel, compression 0, then the picture's
    // byte count and zeroed remaining fields.
    w.u32(40);
    w.u32(width);
    w.u32(height);
    w.u16(1);
    w.u16(16);
    for (const std::uint32_t v : {0u, static_cast<std::uint32_t>(frame_bytes), 0u, 0u, 0u, 0u}) w.u32(v);
    w.close(strf);
}

}  // namespace

std::vector<std::uint8_t> raw_avi(std::uint32_t width, std::uint32_t height, int frames, std::size_t frame_bytes,
                                  std::uint8_t fill) {
    riff_writer w;
    const std::size_t riff = w.open("RIFF", "AVI ");
    const std::size_t hdrl = w.open("LIST", "hdrl");
    main_header(w, width, height, frames, frame_bytes);
    const std::size_t strl = w.open("LIST", "strl");
    stream_header(w, width, height, frames, frame_bytes);
    w.close(strl);
    w.close(hdrl);
    const std::size_t movi = w.open("LIST", "movi");
    // Every picture chunk holds `frame_bytes` copies of `fill`, whatever width and height the
    // headers state, each padded to an even length by `close`.
    for (int i = 0; i < frames; ++i) {
        const std::size_t chunk = w.open("00db");
        w.out.insert(w.out.end(), frame_bytes, fill);
        w.close(chunk);
    }
    w.close(movi);
    w.close(riff);
    return w.out;
}

}  // namespace video_test
