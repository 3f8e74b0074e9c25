#pragma once
// The sample world's videos in VIDEO\: the poster at start (the title over
// Kiringholm), the game over (the fallen hero), a taken village (one of the
// first nation, one of another) and the victory (the hunter's, the one of
// the vagabond and the sellsword, and the prince's warrior's). Each is a few
// seconds of pictures drawn with the sample world's scenery, figures and the
// game's fonts, with a little motion, and a short tune as its sound track,
// written as an AVI file by the fixtures' video writer.
#include <cstddef>
#include <string>

#include "support/avi_writer.h"

namespace sample_world::videos {

// What a test of the video service may rely on, video by video.
struct facts {
    const char* name;  // in the folder VIDEO
    int width, height;
    int frames_per_second, frame_count;
    int sound_rate, sound_channels;
};
constexpr int width = 640, height = 480, frames_per_second = 12, frame_count = 36;
constexpr int sound_rate = 22050, sound_channels = 1;
// The encoder's quantizer: the pictures stay clean to look at, and a video
// with its sound takes some 300 KB (at the finest setting well over 1 MB).
constexpr int quantizer = 7;
constexpr std::size_t largest_file = 400 * 1024;
constexpr int count = 7;
constexpr facts all[count] = {
    {"POSTER.AVI", width, height, frames_per_second, frame_count, sound_rate, sound_channels},
    {"GAMEOVER.AVI", width, height, frames_per_second, frame_count, sound_rate, sound_channels},
    {"DEFEAT0.AVI", width, height, frames_per_second, frame_count, sound_rate, sound_channels},
    {"DEFEAT1.AVI", width, height, frames_per_second, frame_count, sound_rate, sound_channels},
    {"WIN1.AVI", width, height, frames_per_second, frame_count, sound_rate, sound_channels},
    {"WINM.AVI", width, height, frames_per_second, frame_count, sound_rate, sound_channels},
    {"WIN3.AVI", width, height, frames_per_second, frame_count, sound_rate, sound_channels},
};
// How long a video lasts: its pictures and its sound track alike.
constexpr int duration_ms(const facts& f) { return f.frame_count * 1000 / f.frames_per_second; }

// Video k of `all`, ready to be written (its frames drawn on request).
fixture::avi_video video(int k);
// Writes every video into the folder's VIDEO folder; false when one cannot
// be written.
bool write_videos(const std::string& folder);

}  // namespace sample_world::videos
