/*
 * Mixes PCM voices into an interleaved 32-bit left and right sum using fixed-point gains and
 * linear-interpolated resampling. make_voice takes the frame count and a 32.32 step from a
 * wave_format, and playable_format decides which formats qualify. gains_of turns volume and pan
 * levels into left and right gains. mix_into adds one playing voice, moves its position forward,
 * and stops or wraps it at the end. After all voices are summed, clip_to_16 clamps each value to
 * 16 bits, so the sum may go past the 16-bit range while mixing.
 */
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat::mixer {

std::uint32_t gain_of_level(std::int32_t hundredths) {
    if (hundredths <= level_silent) return 0;
    if (hundredths >= 0) return unity_gain;
    // The gain is unity_gain times 10^(level/2000). For example, -600 gives about 0.501 of
    // unity_gain. Levels at or above 0 never boost, and levels at or below level_silent are muted.
    return static_cast<std::uint32_t>(std::lround(unity_gain * std::pow(10.0, hundredths / 2000.0)));
}

channel_gains gains_of(std::int32_t volume, std::int32_t pan) {
    pan = std::clamp(pan, -pan_limit, pan_limit);
    const std::uint64_t overall = gain_of_level(volume);
    // Positive pan lowers only the left side and negative pan only the right. For example, pan
    // +600 gives the left about half its gain and leaves the right at unity. The 64-bit product
    // shifted right by 16 multiplies the two fixed-point gains.
    const std::uint64_t left = gain_of_level(pan > 0 ? -pan : 0);
    const std::uint64_t right = gain_of_level(pan < 0 ? pan : 0);
    return {static_cast<std::uint32_t>(overall * left >> 16), static_cast<std::uint32_t>(overall * right >> 16)};
}

std::uint64_t resample_step(std::uint32_t source_rate, std::uint32_t output_rate) {
    if (output_rate == 0) return 0;
    // The step is source frames per output frame in 32.32 form. For example, 22050 into 44100
    // gives 2^31, half a frame. An output rate of 0 gives step 0.
    return (static_cast<std::uint64_t>(source_rate) << 32) / output_rate;
}

bool playable_format(const wave_format& format) {
    if (format.format_tag != 1) return false;
    if (format.channels != 1 && format.channels != 2) return false;
    if (format.bits_per_sample != 8 && format.bits_per_sample != 16) return false;
    if (format.samples_per_second < 100 || format.samples_per_second > 200000) return false;
    // block_align must equal one whole frame: stereo at 16 bits needs 4 bytes.
    return format.block_align == format.channels * format.bits_per_sample / 8;
}

voice make_voice(const wave_format& format, const std::uint8_t* samples, std::uint32_t bytes,
                 std::uint32_t output_rate) {
    voice v;
    v.samples = samples;
    v.channels = format.channels;
    v.bits = format.bits_per_sample;
    // A trailing partial frame is dropped. A zero block_align gives 0 frames, and mix_into then
    // stops the voice.
    v.frames = format.block_align ? bytes / format.block_align : 0;
    v.step = resample_step(format.samples_per_second, output_rate);
    return v;
}

namespace {

template <int Bits>
std::int32_t sample_at(const std::uint8_t* samples, std::size_t index) {
    if constexpr (Bits == 8) {
        // 8-bit samples are unsigned around 128 and scaled to the 16-bit range, so 200 becomes 72
        // × 256 = 18432. memcpy reads 16-bit samples without needing alignment.
        return (static_cast<std::int32_t>(samples[index]) - 128) * 256;
    } else {
        std::int16_t s;
        std::memcpy(&s, samples + index * 2, sizeof s);
        return s;
    }
}

// The sample between two neighbours; `fraction` is 16-bit.
std::int32_t between(std::int32_t a, std::int32_t b, std::int64_t fraction) {
    // For example, a = 0, b = 1000 and fraction 32768 give 500.
    return a + static_cast<std::int32_t>((static_cast<std::int64_t>(b - a) * fraction) >> 16);
}

std::int32_t scaled(std::int32_t sample, std::uint32_t gain) {
    return static_cast<std::int32_t>((static_cast<std::int64_t>(sample) * gain) >> 16);
}

template <int Channels, int Bits>
void mix_voice(std::int32_t* sum, std::uint32_t frames, voice& v) {
    // The integer part of position is the frame and the top 16 fraction bits weight the next
    // frame. On the last frame, next wraps to 0 when looping and otherwise repeats the frame. Mono
    // is added to both sides. Values are added into sum, never written over.
    const std::uint64_t end = static_cast<std::uint64_t>(v.frames) << 32;
    for (std::uint32_t n = 0; n < frames; ++n) {
        const std::uint32_t frame = static_cast<std::uint32_t>(v.position >> 32);
        std::uint32_t next = frame + 1;
        if (next == v.frames) next = v.looping ? 0 : frame;
        const std::int64_t fraction = static_cast<std::int64_t>((v.position >> 16) & 0xFFFF);
        const std::size_t here = static_cast<std::size_t>(frame) * Channels;
        const std::size_t there = static_cast<std::size_t>(next) * Channels;
        const std::int32_t left = between(sample_at<Bits>(v.samples, here), sample_at<Bits>(v.samples, there), fraction);
        std::int32_t right = left;
        if constexpr (Channels == 2)
            right = between(sample_at<Bits>(v.samples, here + 1), sample_at<Bits>(v.samples, there + 1), fraction);
        sum[2 * n] += scaled(left, v.gains.left);
        sum[2 * n + 1] += scaled(right, v.gains.right);
        v.position += v.step;
        // With 10 frames and a step of 2^31, position reaches end after 20 output frames. A
        // one-shot voice then rewinds, stops and leaves the rest of sum untouched. A looping voice
        // keeps its overshoot through the modulo.
        if (v.position >= end) {
            if (!v.looping) {
                v.playing = false;
                v.position = 0;
                return;
            }
            v.position %= end;
        }
    }
}

}  // namespace

void mix_into(std::int32_t* sum, std::uint32_t frames, voice& v) {
    if (!v.playing) return;
    // An empty voice or one with no samples is stopped instead of being read.
    if (v.frames == 0 || !v.samples) {
        v.playing = false;
        return;
    }
    if (v.channels == 2) {
        if (v.bits == 8) mix_voice<2, 8>(sum, frames, v);
        else mix_voice<2, 16>(sum, frames, v);
    } else {
        if (v.bits == 8) mix_voice<1, 8>(sum, frames, v);
        else mix_voice<1, 16>(sum, frames, v);
    }
}

// Each summed value is clamped to the 16-bit range rather than allowed to wrap.
void clip_to_16(const std::int32_t* sum, std::int16_t* out, std::size_t samples) {
    for (std::size_t i = 0; i < samples; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(sum[i], INT16_MIN, INT16_MAX));
}

}  // namespace plat::mixer
