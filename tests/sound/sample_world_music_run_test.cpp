// The music of the sample world in a whole run from scripted mouse and key
// messages on the headless machine, played twice with the same sound calls
// and the same frames: the menu's tune, the music switched off and on again
// on the options screen, a new game in Kiringholm with the village's tune,
// and the walk down the west road out to the world map with the road's tune.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/settings.h"
#include "platform/headless/headless.h"
#include "shell/menu_tables.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "support/harness/click_fuzz.h"
#include "support/harness/life_run_steps.h"
#include "support/harness/sample_play.h"
#include "support/harness/scripted_player.h"
#include "support/sample_run.h"
#include "world/locations.h"

namespace hl = plat::headless;

namespace {

using namespace test_support;

constexpr i32 road_on_foot = 28, village_of_the_first_nation = 32, menu_tune = 37;
constexpr std::uint32_t run_limit = 200000;

// The music as a tick left it: the piece, its buffer and what the buffer does.
struct music_moment {
    i32 piece = -1;
    plat::sound_buffer buffer = 0;
    i32 volume = 0;
    bool playing = false, looping = false;
    std::uint32_t started_at = 0;
    bool operator==(const music_moment&) const = default;
};

music_moment music_now() {
    music_moment m;
    m.piece = music_index;
    m.buffer = music_buffer;
    if (music_buffer == 0) return m;
    const hl::sound_buffer_state& b = hl::sound_buffers().at(static_cast<std::size_t>(music_buffer - 1));
    m.volume = b.volume;
    m.playing = b.playing;
    m.looping = b.looping;
    m.started_at = b.started_at;
    return m;
}

// Buffers that play on in a loop: music, as no effect of this run loops.
i32 looping_buffers() {
    const auto& all = hl::sound_buffers();
    return static_cast<i32>(std::count_if(all.begin(), all.end(), [](const hl::sound_buffer_state& b) {
        return !b.released && b.playing && b.looping;
    }));
}

// Every sound call's trace on a buffer, to hold two runs against each other.
struct buffer_trace {
    int id;
    u32 rate;
    u16 channels;
    std::vector<u8> data;
    i32 volume, pan;
    bool playing, looping, released;
    std::uint32_t started_at;
    bool operator==(const buffer_trace&) const = default;
};

std::vector<buffer_trace> traced_buffers() {
    std::vector<buffer_trace> out;
    for (const hl::sound_buffer_state& b : hl::sound_buffers())
        out.push_back({b.id, b.format.samples_per_second, b.format.channels, b.data, b.volume, b.pan, b.playing,
                       b.looping, b.released, b.started_at});
    return out;
}

struct run_record {
    std::string unfinished, fault;
    std::vector<music_moment> moments;  // each change, in order
    std::vector<u64> frames;            // the screen after every tick
    std::vector<buffer_trace> buffers;
    i32 most_looping = 0;
    i32 music_setting_after_options = -1;
};

void watch_the_music(scripted_player& p, run_record& r) {
    p.watch([&r] {
        const music_moment m = music_now();
        if (r.moments.empty() || !(r.moments.back() == m)) r.moments.push_back(m);
        r.frames.push_back(screen_hash());
        r.most_looping = std::max(r.most_looping, looping_buffers());
    });
}

run_record play_once() {
    run_record r;
    start_sample_run();
    scripted_player p;
    watch_the_music(p, r);
    // Off and on again: a click on the music row each time.
    set_the_options(p, {option_music, option_music});
    p.then("noting the setting", [&r] { r.music_setting_after_options = music_on; });
    start_new_game(p, sellsword);
    walk_to_the_world_map(p);
    const watched_run run = run_watched(p, run_limit);
    r.unfinished = run.unfinished;
    r.fault = run.fault;
    r.buffers = traced_buffers();
    return r;
}

// The sample world's SOUNDS.RES entry, straight from the file.
std::vector<u8> entry_bytes(i32 id) {
    std::ifstream file(sample_world_folder().path() + "SOUNDS.RES", std::ios::binary);
    const std::vector<u8> all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t record = static_cast<std::size_t>(id) * 8;
    if (all.size() < record + 8) return {};
    const auto u32_at = [&all](std::size_t at) {
        return static_cast<u32>(all[at] | all[at + 1] << 8 | all[at + 2] << 16 | all[at + 3] << 24);
    };
    const u32 offset = u32_at(record), size = u32_at(record + 4);
    if (size == 0 || all.size() < static_cast<std::size_t>(offset) + size) return {};
    return {all.begin() + offset, all.begin() + offset + size};
}

const buffer_trace& traced(const run_record& r, plat::sound_buffer b) {
    return r.buffers.at(static_cast<std::size_t>(b - 1));
}

TEST(SampleWorldMusicRun, MenuVillageAndRoadEachPlayTheirPieceAndTheSettingOnlySilencesIt) {
    const run_record r = play_once();
    ASSERT_EQ(r.unfinished, "");
    EXPECT_EQ(r.fault, "");
    EXPECT_EQ(r.music_setting_after_options, 1);
    EXPECT_EQ(current_location, -1);  // on the world map at the end

    // Nothing, the menu's tune (silenced and back, the same buffer playing
    // on), the village's, the road's.
    ASSERT_EQ(r.moments.size(), 6u);
    EXPECT_EQ(r.moments[0], music_moment{});
    const music_moment& menu = r.moments[1];
    EXPECT_EQ(menu.piece, menu_tune);
    EXPECT_EQ(menu.volume, 0);
    EXPECT_TRUE(menu.playing && menu.looping);
    music_moment silenced = menu;
    silenced.volume = -10000;
    EXPECT_EQ(r.moments[2], silenced);
    EXPECT_EQ(r.moments[3], menu);
    // The creation screen asked for the menu's tune again: nothing restarted.
    const music_moment& village = r.moments[4];
    EXPECT_EQ(village.piece, village_of_the_first_nation);
    const music_moment& road = r.moments[5];
    EXPECT_EQ(road.piece, road_on_foot);
    for (const music_moment* m : {&village, &road}) {
        EXPECT_EQ(m->volume, 0) << m->piece;
        EXPECT_TRUE(m->playing && m->looping) << m->piece;
    }
    EXPECT_EQ(r.most_looping, 1);  // one piece at a time

    // Each piece is its SOUNDS.RES entry whole, in 44.1 kHz stereo, and was
    // stopped and let go when the next came.
    for (const music_moment* m : {&menu, &village, &road}) {
        const buffer_trace& b = traced(r, m->buffer);
        EXPECT_EQ(b.data, entry_bytes(m->piece)) << m->piece;
        EXPECT_FALSE(b.data.empty()) << m->piece;
        EXPECT_EQ(b.rate, 44100u) << m->piece;
        EXPECT_EQ(b.channels, 2) << m->piece;
    }
    EXPECT_TRUE(traced(r, menu.buffer).released);
    EXPECT_TRUE(traced(r, village.buffer).released);
    const auto music_buffers = std::count_if(r.buffers.begin(), r.buffers.end(), [](const buffer_trace& b) {
        return b.looping;
    });
    EXPECT_EQ(music_buffers, 3);
}

TEST(SampleWorldMusicRun, TheSameInputGivesTheSameSoundCallsAndFrames) {
    const run_record a = play_once();
    const run_record b = play_once();
    ASSERT_EQ(a.unfinished, "");
    ASSERT_EQ(b.unfinished, "");
    EXPECT_EQ(a.moments, b.moments);
    EXPECT_EQ(a.buffers, b.buffers);
    ASSERT_EQ(a.frames.size(), b.frames.size());
    EXPECT_EQ(a.frames, b.frames);
}

}  // namespace
