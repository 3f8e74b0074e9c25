#pragma once
// Plays a video through the decoding core as fast as it decodes, keeping
// what the tests look at.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/video/video_decoder.h"

namespace video_test {

struct played {
    std::vector<double> picture_times;
    std::map<int, std::vector<std::uint16_t>> pictures;  // the kept pictures, by index
    std::vector<std::int16_t> sound;                       // stereo frames
    bool ended = false;                                    // pictures and sound both ended
};

// Takes every picture (converting those named in `keep`) and all the sound,
// until both end or a bound of steps is reached.
played play_through(plat::video::decoder& d, const std::vector<int>& keep = {});

// 8-bit red, green and blue of a pixel.
struct rgb {
    int r = 0, g = 0, b = 0;
};
rgb from_565(std::uint16_t c);
rgb from_555(std::uint16_t c);
// Every channel within `tolerance` of the other's.
bool near(const rgb& a, const rgb& b, int tolerance);

}  // namespace video_test
