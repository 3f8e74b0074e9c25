#pragma once
// The arithmetic of the sound mixer, apart from any audio device: levels in
// hundredths of a decibel, resampling by a fixed-point step, and the mixing of
// one buffer into a stereo sum. The SDL backend calls it from its audio
// callback; it allocates nothing and takes no locks.
#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

namespace plat::mixer {

// Gains are 16.16 fixed point.
constexpr std::uint32_t unity_gain = 1u << 16;
constexpr std::int32_t level_silent = -10000;
constexpr std::int32_t pan_limit = 10000;

// The amplitude factor of a level in hundredths of a decibel, 10^(level/2000).
// A level at or below -10000 is silence; a level above 0 is full.
std::uint32_t gain_of_level(std::int32_t hundredths);

struct channel_gains {
    std::uint32_t left = unity_gain, right = unity_gain;
};
// Volume applies to both channels; a pan towards one side attenuates the other
// side by the same law (pan 10000: the left channel is silent). Pan is held
// to -10000..10000.
channel_gains gains_of(std::int32_t volume, std::int32_t pan);

// Source frames per output frame, 32.32 fixed point.
std::uint64_t resample_step(std::uint32_t source_rate, std::uint32_t output_rate);

// Whether the mixer can play buffers in this format: PCM, mono or stereo, 8-
// or 16-bit, a rate from 100 to 200000 Hz, and a block of one frame.
bool playable_format(const wave_format& format);

// One buffer as the mixer plays it.
struct voice {
    const std::uint8_t* samples = nullptr;  // 8-bit unsigned or 16-bit signed little-endian
    std::uint32_t frames = 0;
    std::uint16_t channels = 1, bits = 16;
    std::uint64_t step = 1ull << 32;  // resample_step
    std::uint64_t position = 0;       // frames, 32.32; always below `frames`
    channel_gains gains{};
    bool playing = false, looping = false;
};

// A stopped voice over `bytes` of samples in a playable `format`, for output
// at `output_rate`; a trailing part frame is not played.
voice make_voice(const wave_format& format, const std::uint8_t* samples, std::uint32_t bytes,
                 std::uint32_t output_rate);

// Adds `frames` stereo output frames of a playing voice to `sum` (interleaved
// left, right) and advances it. A looping voice wraps to its start; a one-shot
// that reaches its end stops and rewinds, so it reports not playing at once.
void mix_into(std::int32_t* sum, std::uint32_t frames, voice& v);

// Writes the sum as 16-bit samples, clipped to their range.
void clip_to_16(const std::int32_t* sum, std::int16_t* out, std::size_t samples);

}  // namespace plat::mixer
