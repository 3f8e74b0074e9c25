// The video service's decoding core on our own videos: every picture at its
// time, each matching what the writer drew within the codec's loss, scaled
// into the screen with its aspect kept; the sound resampled to the device's
// rate in stereo.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/video/video_decoder.h"
#include "support/video_samples.h"
#include "video_play.h"

namespace video = plat::video;
using video_test::rgb;

namespace {

std::vector<std::uint8_t> written(const fixture::avi_video& v) {
    std::vector<std::uint8_t> bytes;
    std::string why;
    EXPECT_TRUE(fixture::write_avi_bytes(bytes, v, &why)) << why;
    return bytes;
}

std::unique_ptr<video::decoder> opened(const std::vector<std::uint8_t>& bytes, video::output_format format = {}) {
    std::string why;
    auto d = video::decoder::open_memory(bytes.data(), bytes.size(), format, &why);
    EXPECT_NE(d, nullptr) << why;
    return d;
}

TEST(VideoDecoder, TheLibrariesCanPlayOurVideos) {
    std::string why;
    EXPECT_TRUE(video::libraries_ready(&why)) << why;
}

TEST(VideoDecoder, AVideoPlaysToItsEndWithItsFramesAtTheirTimes) {
    fixture::avi_video v = fixture::block_video(160, 120, 15, 15);
    v.sound = fixture::steady_sound(22050, 1, 1.0, 6000);
    const auto bytes = written(v);
    video::output_format format;
    format.sound_rate = 44100;
    auto d = opened(bytes, format);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->has_sound());
    EXPECT_DOUBLE_EQ(d->frame_time(), 1.0 / 15);

    const video_test::played p = video_test::play_through(*d);
    EXPECT_TRUE(p.ended);
    ASSERT_EQ(p.picture_times.size(), 15u);
    for (int i = 0; i < 15; ++i) EXPECT_NEAR(p.picture_times[i], i / 15.0, 1e-9) << i;
    EXPECT_EQ(d->pictures_decoded(), 15);
    // One second of sound at 44,100 frames a second, give or take what the
    // resampler's filter rounds at the ends.
    EXPECT_NEAR(static_cast<double>(p.sound.size() / 2), 44100.0, 8.0);
    EXPECT_TRUE(d->file_ended());
}

TEST(VideoDecoder, WithoutSoundAskedForTheSoundIsLeftAlone) {
    fixture::avi_video v = fixture::block_video(64, 48, 3);
    v.sound = fixture::steady_sound(22050, 1, 0.2, 6000);
    const auto bytes = written(v);
    auto d = opened(bytes);  // sound rate 0
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->has_sound());
    EXPECT_TRUE(d->sound_ended());
    const video_test::played p = video_test::play_through(*d);
    EXPECT_TRUE(p.ended);
    EXPECT_EQ(p.picture_times.size(), 3u);
    EXPECT_TRUE(p.sound.empty());
}

struct picture_case {
    const char* name;
    int width, height;
    bool rgb555;
    video::area shown;  // where the picture lies on the 1024 x 768 screen
};

// The source pictures scale up into the screen as large as they fit: 4:3
// fills it, 2:1 leaves bars above and below, 3:4 bars at the sides.
const picture_case picture_cases[] = {
    {"four_by_three_565", 160, 120, false, {0, 0, 1024, 768}},
    {"four_by_three_555", 160, 120, true, {0, 0, 1024, 768}},
    {"wide", 200, 100, false, {0, 128, 1024, 512}},
    {"tall", 96, 128, true, {224, 0, 576, 768}},
};

class Pictures : public ::testing::TestWithParam<picture_case> {};

TEST_P(Pictures, TheFirstAndAMiddlePictureAreWhatTheWriterDrew) {
    const picture_case& c = GetParam();
    const auto bytes = written(fixture::block_video(c.width, c.height, 15));
    video::output_format format;
    format.rgb555 = c.rgb555;
    auto d = opened(bytes, format);
    ASSERT_NE(d, nullptr);
    const video_test::played p = video_test::play_through(*d, {0, 7});
    ASSERT_EQ(p.pictures.size(), 2u);
    for (const auto& [index, pixels] : p.pictures) {
        // The centre of each block, well inside it where the codec keeps the
        // flat colour.
        for (int row = 0; row < fixture::video_blocks_down; ++row)
            for (int column = 0; column < fixture::video_blocks_across; ++column) {
                const int x = c.shown.x + (2 * column + 1) * c.shown.width / (2 * fixture::video_blocks_across);
                const int y = c.shown.y + (2 * row + 1) * c.shown.height / (2 * fixture::video_blocks_down);
                const std::uint16_t got = pixels[static_cast<std::size_t>(y) * 1024 + x];
                const rgb seen = c.rgb555 ? video_test::from_555(got) : video_test::from_565(got);
                const rgb drawn = video_test::from_565(fixture::block_colour(index, column, row));
                EXPECT_TRUE(video_test::near(seen, drawn, 12))
                    << "frame " << index << " block " << column << "," << row << ": " << seen.r << " " << seen.g
                    << " " << seen.b << " for " << drawn.r << " " << drawn.g << " " << drawn.b;
            }
        // The bars are black, and the picture fills what lies between them.
        const std::uint16_t corner = pixels[0], far_corner = pixels.back();
        if (c.shown.x > 0 || c.shown.y > 0) {
            EXPECT_EQ(corner, 0);
            EXPECT_EQ(far_corner, 0);
        }
        for (const std::uint16_t pixel : pixels) ASSERT_NE(pixel, 0xABCD) << "a pixel was left unwritten";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Pictures, ::testing::ValuesIn(picture_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct sound_case {
    const char* name;
    int rate, channels;
    std::int16_t left, right;
    int output_rate;
    std::int16_t heard_left, heard_right;  // mono is heard on both sides
};

const sound_case sound_cases[] = {
    {"mono_22050_to_44100", 22050, 1, 5000, 0, 44100, 5000, 5000},
    {"stereo_11025_to_48000", 11025, 2, 8000, -4000, 48000, 8000, -4000},
    {"stereo_44100_kept", 44100, 2, -12000, 3000, 44100, -12000, 3000},
};

class Sound : public ::testing::TestWithParam<sound_case> {};

TEST_P(Sound, TheSoundComesOutAsStereoAtTheOutputRate) {
    const sound_case& c = GetParam();
    fixture::avi_video v = fixture::block_video(32, 24, 8, 16);
    v.sound = fixture::steady_sound(c.rate, c.channels, 0.5, c.left, c.right);
    const auto bytes = written(v);
    video::output_format format;
    format.sound_rate = c.output_rate;
    auto d = opened(bytes, format);
    ASSERT_NE(d, nullptr);
    const video_test::played p = video_test::play_through(*d);
    EXPECT_TRUE(p.ended);
    const std::size_t frames = p.sound.size() / 2;
    EXPECT_NEAR(static_cast<double>(frames), c.output_rate * 0.5, 8.0);
    // Away from the ends, where the resampler's filter starts and stops,
    // every frame holds the levels written.
    for (std::size_t i = frames / 10; i < frames * 9 / 10; ++i) {
        ASSERT_NEAR(p.sound[2 * i], c.heard_left, 2) << i;
        ASSERT_NEAR(p.sound[2 * i + 1], c.heard_right, 2) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, Sound, ::testing::ValuesIn(sound_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The sound is handed out in whatever pieces the player has room for, each
// with the time of its first frame.
TEST(VideoDecoder, SoundIsTakenInPiecesWithTheirTimes) {
    fixture::avi_video v = fixture::block_video(32, 24, 4, 8);
    v.sound = fixture::steady_sound(44100, 1, 0.5, 1000);
    const auto bytes = written(v);
    video::output_format format;
    format.sound_rate = 44100;
    auto d = opened(bytes, format);
    ASSERT_NE(d, nullptr);
    std::vector<std::int16_t> piece(2 * 1000);
    std::size_t taken = 0;
    for (int round = 0; round < 100 && !d->sound_ended(); ++round) {
        double time = -1;
        const int frames = d->take_sound(piece.data(), 1000, &time);
        if (frames == 0) continue;
        EXPECT_NEAR(time, taken / 44100.0, 1e-3) << taken;
        taken += static_cast<std::size_t>(frames);
    }
    EXPECT_TRUE(d->sound_ended());
    EXPECT_NEAR(static_cast<double>(taken), 22050.0, 8.0);
    EXPECT_EQ(d->take_sound(piece.data(), 1000), 0);
}

TEST(VideoDecoder, TheOutputMustBeAPictureToShow) {
    const auto bytes = written(fixture::block_video(32, 24, 2));
    for (const auto& [w, h] : {std::pair{0, 768}, {1024, 0}, {-5, 10}, {9000, 768}}) {
        video::output_format format;
        format.width = w;
        format.height = h;
        std::string why;
        EXPECT_EQ(video::decoder::open_memory(bytes.data(), bytes.size(), format, &why), nullptr) << w << "x" << h;
        EXPECT_FALSE(why.empty());
    }
}

struct fit_case {
    int width, height, aspect_num, aspect_den, out_width, out_height;
    video::area shown;
};

TEST(VideoDecoder, APictureIsFittedWithItsAspectKept) {
    const fit_case cases[] = {
        {640, 480, 1, 1, 1024, 768, {0, 0, 1024, 768}},
        {320, 240, 0, 1, 1024, 768, {0, 0, 1024, 768}},  // no aspect given: square pixels
        {1280, 720, 1, 1, 1024, 768, {0, 96, 1024, 576}},
        {480, 640, 1, 1, 1024, 768, {224, 0, 576, 768}},
        {352, 288, 12, 11, 1024, 768, {0, 0, 1024, 768}},  // wide pixels make it 4:3
        {720, 480, 8, 9, 1024, 768, {0, 0, 1024, 768}},    // narrow pixels make it 4:3
        {1000, 1, 1, 1, 1024, 768, {0, 383, 1024, 1}},  // a line stays a line
        {1, 1000, 1, 1, 1024, 768, {511, 0, 1, 768}},
        {64, 64, 1, 1, 100, 50, {25, 0, 50, 50}},
        {3, 2, 1, 1, 5, 5, {0, 1, 5, 3}},  // 3.33 rounds to 3
    };
    for (const fit_case& c : cases)
        EXPECT_EQ(video::fitted_area(c.width, c.height, c.aspect_num, c.aspect_den, c.out_width, c.out_height), c.shown)
            << c.width << "x" << c.height << " " << c.aspect_num << ":" << c.aspect_den;
}

}  // namespace
