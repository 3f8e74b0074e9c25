// Video files are outside input: a file that is missing, empty, cut short,
// no video, or asks for more than the bounds is refused at the start or ends
// cleanly, and a packet that does not decode is skipped. This binary runs
// with leak checking, so nothing a refusal leaves behind goes unnoticed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/video/video_decoder.h"
#include "platform/video_file.h"
#include "support/video_samples.h"
#include "raw_avi.h"
#include "video_play.h"

namespace video = plat::video;
using bytes = std::vector<std::uint8_t>;

namespace {

bytes written(const fixture::avi_video& v) {
    bytes b;
    std::string why;
    EXPECT_TRUE(fixture::write_avi_bytes(b, v, &why)) << why;
    return b;
}

fixture::avi_video with_sound() {
    fixture::avi_video v = fixture::block_video(64, 48, 15, 15);
    v.sound = fixture::steady_sound(22050, 1, 1.0, 3000);
    return v;
}

// The place of the `nth` chunk named `fourcc` (0 the first).
std::size_t chunk_at(const bytes& b, const char* fourcc, int nth) {
    for (std::size_t i = 0; i + 4 <= b.size(); ++i)
        if (std::memcmp(b.data() + i, fourcc, 4) == 0 && nth-- == 0) return i;
    ADD_FAILURE() << "no chunk " << fourcc;
    return 0;
}

void put32(bytes& b, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
void put16(bytes& b, std::size_t at, std::uint16_t value) {
    b[at] = static_cast<std::uint8_t>(value);
    b[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// The sound stream's format (a wave format) is the second "strf" chunk, after
// the picture stream's.
bytes with_sound_format(std::uint16_t channels, std::uint32_t rate) {
    bytes b = written(with_sound());
    const std::size_t header = chunk_at(b, "strf", 1) + 8;
    put16(b, header + 2, channels);
    put32(b, header + 4, rate);
    return b;
}

bytes cut(bytes b, std::size_t keep) {
    b.resize(keep);
    return b;
}

// What comes of a file: refused at the start (no pictures), or played from
// `least` to `most` pictures, with its sound or without.
struct damaged_case {
    const char* name;
    std::function<bytes()> make;
    int least, most;
    bool sound;
};
constexpr int refused = -1;

// Three raw pictures whose bytes are as many as the size says, or `bytes`.
bytes raw_pictures(std::uint32_t width, std::uint32_t height, std::size_t bytes = 0) {
    return video_test::raw_avi(width, height, 3, bytes ? bytes : std::size_t{width} * height * 2);
}

const damaged_case damaged_cases[] = {
    {"empty", [] { return bytes{}; }, refused, refused, false},
    {"one_byte", [] { return bytes{'R'}; }, refused, refused, false},
    {"text", [] { const std::string t = "not a video at all\n"; return bytes(t.begin(), t.end()); }, refused,
     refused, false},
    {"riff_of_a_wave", [] { bytes b = written(with_sound()); std::memcpy(b.data() + 8, "WAVE", 4); return b; },
     refused, refused, false},
    {"header_cut", [] { return cut(written(with_sound()), 200); }, refused, refused, false},
    {"cut_before_the_first_picture", [] { const bytes b = written(with_sound()); return cut(b, chunk_at(b, "00dc", 0)); },
     refused, refused, false},
    {"no_picture_stream",
     [] {
         fixture::avi_video v;
         v.sound = fixture::steady_sound(22050, 1, 0.5, 3000);
         return written(v);
     },
     refused, refused, false},
    // Raw pictures take their size from the header alone.
    {"raw_pictures_of_their_size", [] { return raw_pictures(8, 6); }, 3, 3, false},
    {"raw_pictures_of_absurd_width", [] { return raw_pictures(100000, 6); }, refused, refused, false},
    {"raw_pictures_of_absurd_height", [] { return raw_pictures(8, 0x7FFFFFFF, 96); }, refused, refused, false},
    {"raw_pictures_of_4096_by_4", [] { return raw_pictures(4096, 4); }, 3, 3, false},
    {"raw_pictures_of_4097_by_4", [] { return raw_pictures(4097, 4); }, refused, refused, false},
    {"raw_pictures_of_4_by_4097", [] { return raw_pictures(4, 4097); }, refused, refused, false},
    {"raw_pictures_of_no_size", [] { return raw_pictures(0, 0, 96); }, refused, refused, false},
    {"raw_pictures_shorter_than_their_size", [] { return raw_pictures(4096, 4096, 96); }, refused, refused, false},
    {"twenty_sound_channels", [] { return with_sound_format(20, 22050); }, 15, 15, false},
    {"sound_rate_of_ten", [] { return with_sound_format(1, 10); }, 15, 15, false},
    {"sound_rate_beyond_bounds", [] { return with_sound_format(1, 4000000); }, 15, 15, false},
    {"whole", [] { return written(with_sound()); }, 15, 15, true},
    {"cut_in_half", [] { const bytes b = written(with_sound()); return cut(b, b.size() / 2); }, 1, 14, true},
};

class DamagedFile : public ::testing::TestWithParam<damaged_case> {};

TEST_P(DamagedFile, IsRefusedOrEndsCleanly) {
    const damaged_case& c = GetParam();
    const bytes file = c.make();
    video::output_format format;
    format.sound_rate = 44100;
    std::string why;
    auto d = video::decoder::open_memory(file.data(), file.size(), format, &why);
    if (c.least == refused) {
        EXPECT_EQ(d, nullptr);
        EXPECT_FALSE(why.empty());
        return;
    }
    ASSERT_NE(d, nullptr) << why;
    EXPECT_EQ(d->has_sound(), c.sound);
    const video_test::played p = video_test::play_through(*d, {0});
    EXPECT_TRUE(p.ended);
    EXPECT_GE(static_cast<int>(p.picture_times.size()), c.least);
    EXPECT_LE(static_cast<int>(p.picture_times.size()), c.most);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFile, ::testing::ValuesIn(damaged_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A caller may take fewer pixels than the file bound (the fuzz target's
// 320 x 240): a picture well within it plays, one beyond it is refused. The
// decoder counts its own borders with the picture's pixels, so 64 x 48 is
// refused even at a bound of its own 3,072 pixels.
TEST(PictureBound, ACallersBoundRefusesLargerPictures) {
    const bytes file = written(with_sound());
    for (const auto& [most, plays] :
         {std::pair{std::int64_t{320 * 240}, true}, std::pair{std::int64_t{3072}, false}}) {
        video::output_format format;
        format.most_pixels = most;
        std::string why;
        auto d = video::decoder::open_memory(file.data(), file.size(), format, &why);
        EXPECT_EQ(d != nullptr, plays) << most << ": " << why;
    }
}

// A damaged picture in the middle is skipped, or shown as well as the codec
// can; the pictures from the next key frame on are whole again.
TEST(DamagedPacket, IsSkippedAndThePicturesGoOn) {
    bytes file = written(fixture::block_video(64, 48, 30, 15));  // key frames at 0 and 15
    const std::size_t third = chunk_at(file, "00dc", 3) + 8;
    for (std::size_t i = 0; i < 24; ++i) file[third + i] = static_cast<std::uint8_t>(0x5A ^ i);
    auto d = video::decoder::open_memory(file.data(), file.size(), {});
    ASSERT_NE(d, nullptr);
    const video_test::played p = video_test::play_through(*d, {20});
    EXPECT_TRUE(p.ended);
    EXPECT_GE(p.picture_times.size(), 25u);
    EXPECT_LE(p.picture_times.size(), 30u);
    ASSERT_EQ(p.pictures.size(), 1u);
    // Picture 20 stands 5 after the key frame, wherever the damage fell.
    const double time = p.picture_times[20];
    const int frame = static_cast<int>(time * 15 + 0.5);
    EXPECT_GE(frame, 20);
    const std::uint16_t got = p.pictures.begin()->second[384 * 1024 + 128];  // block 0,1
    EXPECT_TRUE(video_test::near(video_test::from_565(got), video_test::from_565(fixture::block_colour(frame, 0, 1)), 12));
}

// Files come through the platform's file layer: only regular files, names
// found without regard to case; the handle is closed with the decoder.
class VideoFile : public ::testing::Test {
protected:
    std::filesystem::path folder;
    std::filesystem::path previous = std::filesystem::current_path();
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("hedran-video-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "VIDEO");
        std::filesystem::current_path(folder);
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
};

TEST_F(VideoFile, OpensThroughTheFileLayerAsFromMemory) {
    const fixture::avi_video v = fixture::block_video(64, 48, 4);
    std::string why;
    ASSERT_TRUE(fixture::write_avi("VIDEO/Poster.avi", v, &why)) << why;
    const bytes in_memory = written(v);

    video::byte_source source = plat::open_video_file("VIDEO\\POSTER.AVI", &why);
    ASSERT_TRUE(source.read) << why;
    EXPECT_EQ(source.size, static_cast<std::int64_t>(in_memory.size()));
    auto from_file = video::decoder::open_source(std::move(source), {}, &why);
    ASSERT_NE(from_file, nullptr) << why;
    auto from_memory = video::decoder::open_memory(in_memory.data(), in_memory.size(), {});
    const video_test::played a = video_test::play_through(*from_file, {0, 3});
    const video_test::played b = video_test::play_through(*from_memory, {0, 3});
    EXPECT_EQ(a.picture_times, b.picture_times);
    EXPECT_EQ(a.pictures, b.pictures);
}

TEST_F(VideoFile, AMissingFileOrAFolderIsNoVideo) {
    std::filesystem::create_directories("VIDEO/FOLDER.AVI");
    const std::pair<const char*, const char*> cases[] = {
        {"VIDEO\\MISSING.AVI", "the video is missing"},
        {"VIDEO\\FOLDER.AVI", "the video is no regular file"},
    };
    for (const auto& [path, reason] : cases) {
        std::string why;
        video::byte_source source = plat::open_video_file(path, &why);
        EXPECT_FALSE(source.read) << path;
        EXPECT_EQ(why, reason);
        EXPECT_EQ(video::decoder::open_source(std::move(source), {}, &why), nullptr);
        EXPECT_EQ(why, "the video cannot be read");
    }
}

// A source is closed when the decoder is gone, and at once when the file
// is refused.
TEST_F(VideoFile, TheSourceIsClosedOnceWhateverComesOfIt) {
    ASSERT_TRUE(fixture::write_avi("VIDEO/A.AVI", fixture::block_video(64, 48, 2)));
    std::ofstream("VIDEO/B.AVI") << "no video";
    for (const char* path : {"VIDEO\\A.AVI", "VIDEO\\B.AVI"}) {
        int closes = 0;
        video::byte_source source = plat::open_video_file(path);
        ASSERT_TRUE(source.read);
        auto close = source.close;
        source.close = [&closes, close] {
            ++closes;
            close();
        };
        auto d = video::decoder::open_source(std::move(source), {});
        d.reset();
        EXPECT_EQ(closes, 1) << path;
    }
}

}  // namespace
