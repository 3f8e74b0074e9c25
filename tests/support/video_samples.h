#pragma once
// Short videos for the tests, the fuzz seeds and the benchmarks, written
// with the AVI writer: pictures of flat coloured blocks that survive the
// codec's loss, and steady sound whose levels are easy to find again.
#include <cstdint>

#include "support/avi_writer.h"

namespace fixture {

// Every picture is a grid of 4 x 3 flat blocks; block (column, row) of frame
// `frame` has colour `block_colours[(column + 4 * row + frame) % 12]`, so
// each frame differs from the one before it.
constexpr int video_blocks_across = 4, video_blocks_down = 3;
extern const std::uint16_t block_colours[12];  // 5:6:5
std::uint16_t block_colour(int frame, int column, int row);

avi_video block_video(int width, int height, int frame_count, int frames_per_second = 15);
// `seconds` of sound at `rate` in which each channel holds one level: `left`
// (every channel of mono sound), `right`.
avi_sound steady_sound(int rate, int channels, double seconds, std::int16_t left, std::int16_t right = 0);

}  // namespace fixture
