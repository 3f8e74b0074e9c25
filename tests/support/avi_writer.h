#pragma once
// Writes our own videos: AVI files with MPEG-4 part 2 pictures and 16-bit PCM
// sound, encoded by FFmpeg's libraries. The output is deterministic (one
// thread, bit-exact encoders and muxer), so a video written twice from the
// same frames is the same bytes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fixture {

// One video to write: frames are width x height pixels of 16-bit 5:6:5, drawn on request.
struct avi_sound {
    int rate = 22050;                   // samples per second
    int channels = 1;                   // 1 or 2
    std::vector<std::int16_t> samples;  // interleaved; empty = no sound stream
};
struct avi_video {
    int width = 0, height = 0;  // even numbers
    int frames_per_second = 15;
    // 0 with sound: a file with a sound stream and no picture stream.
    int frame_count = 0;
    // Fills `pixels` (width * height, rows top to bottom) with frame `index`.
    std::function<void(int index, std::vector<std::uint16_t>& pixels)> draw;
    avi_sound sound;
    // The encoder's quantizer, 2 (finest, largest) to 31 (coarsest, smallest).
    int quantizer = 3;
};
// Writes the video to `path` (an AVI file). False with a reason in `error` when it cannot.
bool write_avi(const std::string& path, const avi_video& video, std::string* error = nullptr);
// The same into memory.
bool write_avi_bytes(std::vector<std::uint8_t>& out, const avi_video& video, std::string* error = nullptr);

}  // namespace fixture
