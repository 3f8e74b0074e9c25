/*
 * Drives a decoder as fast as it yields output, trying one picture and one sound take per step. It
 * also converts 16-bit pixels to 8-bit channels so tests can compare colours within a tolerance.
 */
#include "video_play.h"

#include <algorithm>
#include <cstdlib>

namespace video_test {

played play_through(plat::video::decoder& d, const std::vector<int>& keep) {
    played result;
    const plat::video::output_format& out = d.format();
    std::vector<std::int16_t> piece(2 * 4096);
    // The step bound stops a decoder that never ends; `ended` then stays false.
    for (int step = 0; step < 100000; ++step) {
        if (d.pictures_ended() && d.sound_ended()) {
            result.ended = true;
            break;
        }
        double time = 0;
        if (d.next_picture(time)) {
            // Indices count every picture handed out, whether kept or skipped.
            const int index = static_cast<int>(result.picture_times.size());
            result.picture_times.push_back(time);
            if (std::find(keep.begin(), keep.end(), index) != keep.end()) {
                std::vector<std::uint16_t>& pixels = result.pictures[index];
                // Prefilled with 0xABCD so a pixel the decoder never writes can be told apart.
                pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0xABCD);
                d.take_picture(pixels.data(), out.width);
            } else {
                d.skip_picture();
            }
        }
        const int frames = d.take_sound(piece.data(), 4096);
        result.sound.insert(result.sound.end(), piece.begin(), piece.begin() + 2 * frames);
    }
    return result;
}

// Each field is scaled to 0-255 by integer division; for example, a 5-bit 16 gives 16 * 255 / 31 =
// 131, and 31 gives 255.
rgb from_565(std::uint16_t c) { return {(c >> 11) * 255 / 31, ((c >> 5) & 63) * 255 / 63, (c & 31) * 255 / 31}; }
rgb from_555(std::uint16_t c) { return {((c >> 10) & 31) * 255 / 31, ((c >> 5) & 31) * 255 / 31, (c & 31) * 255 / 31}; }

bool near(const rgb& a, const rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace video_test
