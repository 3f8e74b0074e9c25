/*
 * Makes video and sound fixtures for the AVI writer. Frames are flat blocks whose colours move one
 * table step per frame. Sound holds a constant sample value per channel.
 */
#include "support/video_samples.h"

namespace fixture {

const std::uint16_t block_colours[12] = {
    0xF800, 0x07E0, 0x001F, 0xFFE0, 0xF81F, 0x07FF,  // red, green, blue, yellow, magenta, cyan
    0x8410, 0xFFFF, 0x0000, 0xFC00, 0x4208, 0x841F,  // grey, white, black, orange, dark grey, violet
};

std::uint16_t block_colour(int frame, int column, int row) {
    // Frame 1, column 2, row 1 gives (2 + 4 + 1) % 12 = 7, which is 0xFFFF.
    return block_colours[(column + video_blocks_across * row + frame) % 12];
}

avi_video block_video(int width, int height, int frame_count, int frames_per_second) {
    avi_video video;
    video.width = width;
    video.height = height;
    video.frame_count = frame_count;
    video.frames_per_second = frames_per_second;
    // Width and height are captured by value, so the draw function stays valid after return.
    video.draw = [width, height](int index, std::vector<std::uint16_t>& pixels) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<std::size_t>(y) * width + x] =
                    block_colour(index, x * video_blocks_across / width, y * video_blocks_down / height);
    };
    return video;
}

avi_sound steady_sound(int rate, int channels, double seconds, std::int16_t left, std::int16_t right) {
    avi_sound sound;
    sound.rate = rate;
    sound.channels = channels;
    // The frame count truncates: rate 22050 for 0.5 s gives 11025. Any channel count other than 2
    // gets one sample per frame.
    const auto frames = static_cast<std::size_t>(rate * seconds);
    for (std::size_t i = 0; i < frames; ++i) {
        sound.samples.push_back(left);
        if (channels == 2) sound.samples.push_back(right);
    }
    return sound;
}

}  // namespace fixture
