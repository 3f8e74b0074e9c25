// The mixer's arithmetic: the level law, pan, resampling steps, looping and
// the end of a one-shot, without an audio device.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/mixer.h"

namespace mx = plat::mixer;

namespace {

// Gain is 16.16 fixed point, so 65536 is unity: a level of -2000 gives 65536 × 10^-1 = 6553.6,
// rounded to 6554, and -600 gives 65536 × 10^-0.3 ≈ 32845.8, rounded to 32846. Levels at or below
// -10000 give silence, and positive levels are held at unity.
TEST(MixerLevels, GainFollowsTenToTheLevelOverTwoThousand) {
    struct level_case {
        std::int32_t level;
        std::uint32_t gain;
    };
    const level_case cases[] = {{0, 65536},      {-2000, 6554}, {-600, 32846}, {-4000, 655},
                                {-10000, 0},     {-20000, 0},   {500, 65536}};
    for (const level_case& c : cases) EXPECT_EQ(mx::gain_of_level(c.level), c.gain) << c.level;
}

// Positive pan lowers the left side and negative pan the right, as if the pan were a further
// level. With a volume of -2000 and a pan of 2000, left gets -4000 in all (655) and right -2000
// (6554).
TEST(MixerLevels, PanAttenuatesTheOtherSideByTheSameLaw) {
    struct pan_case {
        std::int32_t volume, pan;
        std::uint32_t left, right;
    };
    const pan_case cases[] = {
        {0, 0, 65536, 65536},      {0, 2000, 6554, 65536},     {0, -2000, 65536, 6554},
        {0, 10000, 0, 65536},      {0, -10000, 65536, 0},      {0, 10062, 0, 65536},  // held to full right
        {-2000, 2000, 655, 6554},  {-10000, 0, 0, 0},
    };
    for (const pan_case& c : cases) {
        const mx::channel_gains g = mx::gains_of(c.volume, c.pan);
        EXPECT_EQ(g.left, c.left) << c.volume << "/" << c.pan;
        EXPECT_EQ(g.right, c.right) << c.volume << "/" << c.pan;
    }
}

// The fields run format tag, channels, rate, bytes per second, block size and bits. The last case
// is rejected because a mono 16-bit block must be 2 bytes, not 4.
TEST(MixerFormats, MonoAndStereoOfEightAndSixteenBitsArePlayable) {
    EXPECT_TRUE(mx::playable_format({1, 1, 22050, 44100, 2, 16}));
    EXPECT_TRUE(mx::playable_format({1, 2, 44100, 176400, 4, 16}));
    EXPECT_TRUE(mx::playable_format({1, 1, 11025, 11025, 1, 8}));
    EXPECT_TRUE(mx::playable_format({1, 2, 11025, 22050, 2, 8}));
    EXPECT_FALSE(mx::playable_format({2, 1, 22050, 44100, 2, 16}));   // not PCM
    EXPECT_FALSE(mx::playable_format({1, 3, 22050, 132300, 6, 16}));  // three channels
    EXPECT_FALSE(mx::playable_format({1, 1, 22050, 66150, 3, 24}));
    EXPECT_FALSE(mx::playable_format({1, 1, 50, 100, 2, 16}));
    EXPECT_FALSE(mx::playable_format({1, 1, 22050, 44100, 4, 16}));   // block of two frames
}

// Steps are 32.32 fixed point, the source rate shifted left by 32 and divided by the output rate.
// Equal rates give exactly one frame per output frame (1 << 32), and half the rate gives half a
// frame.
TEST(MixerResampling, StepsOfTheThreeEffectRatesAtTheOutputRate) {
    EXPECT_EQ(mx::resample_step(44100, 44100), 1ull << 32);
    EXPECT_EQ(mx::resample_step(22050, 44100), 1ull << 31);
    EXPECT_EQ(mx::resample_step(19050, 44100), (19050ull << 32) / 44100);
    EXPECT_EQ(mx::resample_step(25050, 44100), (25050ull << 32) / 44100);
    EXPECT_EQ(mx::resample_step(22050, 48000), (22050ull << 32) / 48000);
}

// A 16-bit recording and a voice over it, ready to play.
struct recording {
    std::vector<std::uint8_t> bytes;
    mx::voice voice;
    recording(const std::vector<std::int16_t>& samples, plat::wave_format format, std::uint32_t output_rate)
        : bytes(samples.size() * 2) {
        std::memcpy(bytes.data(), samples.data(), bytes.size());
        voice = mx::make_voice(format, bytes.data(), static_cast<std::uint32_t>(bytes.size()), output_rate);
        voice.playing = true;
    }
};

constexpr plat::wave_format mono(std::uint32_t rate) { return {1, 1, rate, rate * 2, 2, 16}; }

// How many output frames a one-shot fills before it stops.
std::uint32_t frames_played(std::uint32_t source_frames, std::uint32_t rate) {
    recording r(std::vector<std::int16_t>(source_frames, 1000), mono(rate), 44100);
    // The buffer holds interleaved left and right sums, four times the source length, so even the
    // slowest rate tested ends inside it.
    std::vector<std::int32_t> sum(2 * 4 * source_frames, 0);
    mx::mix_into(sum.data(), 4 * source_frames, r.voice);
    EXPECT_FALSE(r.voice.playing);
    std::uint32_t n = 0;
    while (n < 4 * source_frames && sum[2 * n] != 0) ++n;
    return n;
}

TEST(MixerResampling, AOneShotLastsItsLengthAtItsOwnRate) {
    EXPECT_EQ(frames_played(100, 44100), 100u);
    EXPECT_EQ(frames_played(100, 22050), 200u);
    // 100 frames at 19,050 Hz last 100 x 44100 / 19050 = 231.5 output frames.
    EXPECT_EQ(frames_played(100, 19050), 232u);
    // 100 × 44100 / 25050 ≈ 176.05, which still takes a 177th output frame.
    EXPECT_EQ(frames_played(100, 25050), 177u);
}

TEST(MixerPlayback, AOneShotEndsStopsAndRewinds) {
    recording r({100, 200, 300, 400}, mono(44100), 44100);
    std::vector<std::int32_t> sum(2 * 6, 0);
    mx::mix_into(sum.data(), 3, r.voice);
    EXPECT_TRUE(r.voice.playing);
    // Frame four plays here and the voice stops. Its two remaining output frames stay zero.
    mx::mix_into(sum.data() + 6, 3, r.voice);
    EXPECT_FALSE(r.voice.playing);
    EXPECT_EQ(r.voice.position, 0u);
    EXPECT_EQ(sum, (std::vector<std::int32_t>{100, 100, 200, 200, 300, 300, 400, 400, 0, 0, 0, 0}));
    // sum[0] still holds 100 afterwards, which shows nothing was added.
    mx::mix_into(sum.data(), 2, r.voice);  // a stopped voice adds nothing
    EXPECT_EQ(sum[0], 100);
}

TEST(MixerPlayback, ALoopingVoiceWrapsToItsStart) {
    recording r({100, 200, 300}, mono(44100), 44100);
    r.voice.looping = true;
    std::vector<std::int32_t> sum(2 * 7, 0);
    // Seven frames of a three-sample loop play 100, 200, 300, 100, 200, 300, 100 and leave the
    // whole-frame position at 7 mod 3 = 1.
    mx::mix_into(sum.data(), 7, r.voice);
    EXPECT_TRUE(r.voice.playing);
    for (int n = 0; n < 7; ++n) EXPECT_EQ(sum[2 * n], 100 * (n % 3 + 1)) << n;
    EXPECT_EQ(r.voice.position >> 32, 1u);
}

TEST(MixerPlayback, HalfRateSamplesAreInterpolatedAndTheLoopJoinsItsEnds) {
    recording r({0, 1000}, mono(22050), 44100);
    r.voice.looping = true;
    std::vector<std::int32_t> sum(2 * 5, 0);
    mx::mix_into(sum.data(), 5, r.voice);
    // At step 0.5 the positions are 0, 0.5, 1, 1.5 and 2. Position 2 wraps to 0, and 1.5 blends
    // the last sample with the first.
    const std::int32_t left[] = {0, 500, 1000, 500, 0};  // 1000 leads back to the first sample
    for (int n = 0; n < 5; ++n) EXPECT_EQ(sum[2 * n], left[n]) << n;
}

TEST(MixerPlayback, GainsPanAndStereoSourcesReachTheirChannels) {
    recording r({10000, -20000}, {1, 2, 44100, 176400, 4, 16}, 44100);
    r.voice.gains = mx::gains_of(-2000, 2000);
    // The sum starts at 5 to show that mixing adds to what is there instead of overwriting it.
    std::vector<std::int32_t> sum(2, 5);
    mx::mix_into(sum.data(), 1, r.voice);
    // The left gain is 655 and the right gain 6554; each side takes its own channel of the stereo
    // frame.
    EXPECT_EQ(sum[0], 5 + (10000 * 655 >> 16));
    EXPECT_EQ(sum[1], 5 + static_cast<std::int32_t>((-20000LL * 6554) >> 16));
}

TEST(MixerPlayback, EightBitSamplesAreCentredOn128) {
    const std::vector<std::uint8_t> bytes{128, 255, 0};
    mx::voice v = mx::make_voice({1, 1, 44100, 44100, 1, 8}, bytes.data(), 3, 44100);
    v.playing = true;
    std::vector<std::int32_t> sum(6, 0);
    mx::mix_into(sum.data(), 3, v);
    // Each 8-bit byte becomes (byte - 128) × 256, and the mono value goes to both channels.
    EXPECT_EQ(sum, (std::vector<std::int32_t>{0, 0, 127 * 256, 127 * 256, -128 * 256, -128 * 256}));
}

TEST(MixerPlayback, AVoiceWithoutFramesStopsAtOnce) {
    const std::uint8_t byte = 0;
    // One byte of a 2-byte frame makes zero whole frames.
    mx::voice v = mx::make_voice(mono(22050), &byte, 1, 44100);  // a part frame only
    v.playing = true;
    std::int32_t sum[2] = {};
    mx::mix_into(sum, 1, v);
    EXPECT_FALSE(v.playing);
    EXPECT_EQ(sum[0], 0);
}

TEST(MixerOutput, TheSumIsClippedToSixteenBits) {
    const std::int32_t sum[] = {40000, -40000, 32767, -32768, 12};
    std::int16_t out[5];
    mx::clip_to_16(sum, out, 5);
    // Values beyond the 16-bit range saturate, and values within it pass unchanged.
    EXPECT_EQ(std::vector<std::int16_t>(out, out + 5), (std::vector<std::int16_t>{32767, -32768, 32767, -32768, 12}));
}

}  // namespace
