// The sample world's videos: every video the game plays in it is a file of
// its VIDEO folder, an AVI file whose main header says what the table of
// sample_world_videos.h says (the video service's tests rely on that
// table), with a sound track as long as its pictures, and each moves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "script/script_ops.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "sound/video.h"
#include "support/sample_run.h"
#include "sample/sample_world_videos.h"
#include "support/shell_harness.h"
#include "units/units.h"

namespace hl = plat::headless;
namespace videos = sample_world::videos;

namespace {

std::vector<unsigned char> file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

u32 u32_at(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<u32>(b[at + 3]) << 24;
}

std::string tag_at(const std::vector<unsigned char>& b, std::size_t at) {
    return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
}

const videos::facts* facts_of(const std::string& name) {
    for (const videos::facts& f : videos::all)
        if (name == f.name) return &f;
    return nullptr;
}

// The name the victory plays for a hero of that class, as the game makes it.
std::string victory_name(i8 hero_class) {
    test_support::reset_shell();
    units[0] = {};
    units[0].body_type = hero_class;
    hero = &units[0];
    act_win_video(0);
    game_in_progress = 0;
    const std::string path = hl::videos_started().back();
    return path.substr(path.find('\\') + 1);
}

TEST(SampleWorldVideos, EveryVideoTheGamePlaysIsThereAsTheTableSays) {
    std::vector<std::string> names = {"POSTER.AVI", "GAMEOVER.AVI", "DEFEAT0.AVI", "DEFEAT1.AVI"};
    for (i8 hero_class = 0; hero_class < 4; ++hero_class) names.push_back(victory_name(hero_class));
    EXPECT_EQ(names[4], "WINM.AVI");
    EXPECT_EQ(names[5], "WIN1.AVI");
    const std::filesystem::path folder = std::filesystem::path(test_support::written_sample_world()) / "VIDEO";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const videos::facts* f = facts_of(name);
        ASSERT_NE(f, nullptr);
        const std::vector<unsigned char> b = file_bytes(folder / name);
        ASSERT_GT(b.size(), 88u);
        EXPECT_LE(b.size(), videos::largest_file);
        EXPECT_EQ(tag_at(b, 0), "RIFF");
        EXPECT_EQ(tag_at(b, 8), "AVI ");
        // The main header: time a frame, frames, streams, picture size.
        ASSERT_EQ(tag_at(b, 24), "avih");
        EXPECT_EQ(u32_at(b, 32), 1000000u / static_cast<u32>(f->frames_per_second));
        EXPECT_EQ(u32_at(b, 48), static_cast<u32>(f->frame_count));
        EXPECT_EQ(u32_at(b, 56), 2u);  // pictures and sound
        EXPECT_EQ(u32_at(b, 64), static_cast<u32>(f->width));
        EXPECT_EQ(u32_at(b, 68), static_cast<u32>(f->height));
    }
}

TEST(SampleWorldVideos, EachIsDrawnAsTheTableSaysWithItsSoundAsLongAsItsPictures) {
    for (int k = 0; k < videos::count; ++k) {
        const videos::facts& f = videos::all[k];
        SCOPED_TRACE(f.name);
        const fixture::avi_video v = videos::video(k);
        EXPECT_EQ(v.width, f.width);
        EXPECT_EQ(v.height, f.height);
        EXPECT_EQ(v.frames_per_second, f.frames_per_second);
        EXPECT_EQ(v.frame_count, f.frame_count);
        EXPECT_EQ(v.sound.rate, f.sound_rate);
        EXPECT_EQ(v.sound.channels, f.sound_channels);
        EXPECT_EQ(v.sound.samples.size(),
                  static_cast<std::size_t>(f.sound_rate * videos::duration_ms(f) / 1000 * f.sound_channels));
        // The first, the middle and the last picture all differ.
        std::vector<std::uint16_t> first(static_cast<std::size_t>(f.width * f.height)), middle = first, last = first;
        v.draw(0, first);
        v.draw(f.frame_count / 2, middle);
        v.draw(f.frame_count - 1, last);
        EXPECT_NE(first, middle);
        EXPECT_NE(middle, last);
        EXPECT_NE(first, last);
    }
}

}  // namespace
