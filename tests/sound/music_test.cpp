// The music on the headless machine: a piece read from SOUNDS.RES into a
// looping buffer of its own, one piece at a time, and the music setting that
// only turns that buffer full up or silent.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/settings.h"
#include "data/sound_archive.h"
#include "platform/headless/headless.h"
#include "sound/media.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "support/harness/startup_harness.h"
#include "support/sounds_res_writer.h"
#include "support/voices_res_writer.h"

namespace hl = plat::headless;

namespace {

constexpr i32 road = 28, by_ship = 29, menu = 37;

bool same_format(const plat::wave_format& a, const plat::wave_format& b) {
    return a.format_tag == b.format_tag && a.channels == b.channels &&
           a.samples_per_second == b.samples_per_second && a.average_bytes_per_second == b.average_bytes_per_second &&
           a.block_align == b.block_align && a.bits_per_sample == b.bits_per_sample;
}

class Music : public fixture::data_files_test {
protected:
    fixture::archive_entries pieces{{road, fixture::pcm_bytes(64, 3)},
                                    {by_ship, fixture::pcm_bytes(48, 9)},
                                    {menu, fixture::pcm_bytes(32, 5)}};

    void SetUp() override {
        data_files_test::SetUp();
        music_on = 1;
        sound_on = 1;
        music_index = -1;
        music_buffer = 0;
        ASSERT_TRUE(fixture::write_sounds_res(dir(), pieces));
        ASSERT_TRUE(fixture::write_voices_res(dir(), {}));
        ASSERT_EQ(open_sound_archives(), 1);
        ASSERT_EQ(open_sound(1), 1);
    }
    void TearDown() override {
        close_sound();
        data_files_test::TearDown();
    }
    static const hl::sound_buffer_state& buffer(plat::sound_buffer b) {
        return hl::sound_buffers().at(static_cast<std::size_t>(b - 1));
    }
    static std::size_t made() { return hl::sound_buffers().size(); }
    static std::size_t live() {
        std::size_t n = 0;
        for (const auto& b : hl::sound_buffers()) n += b.released ? 0 : 1;
        return n;
    }
    // Nothing of a piece is left: no buffer, no piece remembered.
    static void expect_no_music() {
        EXPECT_EQ(music_buffer, 0);
        EXPECT_EQ(music_index, -1);
        EXPECT_EQ(live(), 0u);
    }
};

TEST_F(Music, APieceIsReadWholeFromTheArchiveIntoALoopingStereoBuffer) {
    ASSERT_EQ(play_music(road), 1);
    EXPECT_EQ(music_index, road);
    ASSERT_NE(music_buffer, 0);
    const hl::sound_buffer_state& b = buffer(music_buffer);
    EXPECT_TRUE(same_format(b.format, {1, 2, 44100, 176400, 4, 16}));
    EXPECT_EQ(b.data, pieces[road]);
    EXPECT_TRUE(b.playing);
    EXPECT_TRUE(b.looping);
    EXPECT_EQ(b.volume, 0);
    EXPECT_EQ(b.pan, 0);
}

TEST_F(Music, ThePieceStartsAtTheLevelOfTheMusicSetting) {
    for (const i32 setting : {0, 1}) {
        music_on = setting;
        stop_music();
        ASSERT_EQ(play_music(menu), 1);
        EXPECT_EQ(buffer(music_buffer).volume, setting ? 0 : -10000) << setting;
        EXPECT_TRUE(buffer(music_buffer).playing) << setting;
    }
}

TEST_F(Music, ThePlayingPieceAskedForAgainIsNotRestarted) {
    ASSERT_EQ(play_music(road), 1);
    const plat::sound_buffer first = music_buffer;
    hl::advance_time(5000);
    EXPECT_EQ(play_music(road), 1);
    EXPECT_EQ(music_buffer, first);
    EXPECT_EQ(made(), 1u);
    EXPECT_EQ(buffer(first).started_at, 0u);
}

TEST_F(Music, AnotherPieceReplacesTheOneThatPlays) {
    ASSERT_EQ(play_music(road), 1);
    const plat::sound_buffer first = music_buffer;
    ASSERT_EQ(play_music(by_ship), 1);
    EXPECT_TRUE(buffer(first).released);
    EXPECT_FALSE(buffer(first).playing);
    EXPECT_EQ(buffer(music_buffer).data, pieces[by_ship]);
    EXPECT_EQ(music_index, by_ship);
    EXPECT_EQ(live(), 1u);
    // And back: the first piece is read again from the start.
    ASSERT_EQ(play_music(road), 1);
    EXPECT_EQ(buffer(music_buffer).data, pieces[road]);
    EXPECT_EQ(made(), 3u);
    EXPECT_EQ(live(), 1u);
}

// The piece plays on silently: switched back on it is heard where it has got
// to, in the same buffer that was never stopped or started again.
TEST_F(Music, TheMusicSettingOnlyTurnsTheVolume) {
    ASSERT_EQ(play_music(road), 1);
    const plat::sound_buffer piece = music_buffer;
    hl::advance_time(700);
    set_music_on(0);
    EXPECT_EQ(buffer(piece).volume, -10000);
    EXPECT_TRUE(buffer(piece).playing);
    hl::advance_time(700);
    set_music_on(7);
    EXPECT_EQ(buffer(piece).volume, 0);
    EXPECT_TRUE(buffer(piece).playing);
    EXPECT_EQ(buffer(piece).started_at, 0u);
    EXPECT_EQ(music_buffer, piece);
    EXPECT_EQ(made(), 1u);
}

TEST_F(Music, TheEffectsSettingDoesNotTouchTheMusic) {
    sound_on = 0;
    ASSERT_EQ(play_music(road), 1);
    EXPECT_TRUE(buffer(music_buffer).playing);
    EXPECT_EQ(buffer(music_buffer).volume, 0);
    // Effects are refused and do not take the music buffer with them.
    sound_pointers[by_ship] = pieces[by_ship].data();
    EXPECT_EQ(play_sound(by_ship, 0, 0, 0), 0);
    stop_all_sounds();
    EXPECT_TRUE(buffer(music_buffer).playing);
    sound_pointers[by_ship] = nullptr;
}

TEST_F(Music, WithoutSoundOutputNothingPlaysAndTheSettingDoesNothing) {
    close_sound();
    const std::size_t before = made();
    EXPECT_EQ(play_music(road), 0);
    set_music_on(1);
    set_music_on(0);
    EXPECT_EQ(made(), before);
    expect_no_music();
}

TEST_F(Music, CloseSoundStopsAndForgetsThePiece) {
    ASSERT_EQ(play_music(road), 1);
    const plat::sound_buffer piece = music_buffer;
    close_sound();
    EXPECT_TRUE(buffer(piece).released);
    expect_no_music();
}

// A piece that cannot be made or read is skipped silently: the piece before
// it is gone, nothing is left half made, and asking for it again tries again
// rather than answering that it plays.
TEST_F(Music, APieceThatCannotBeMadeOrReadIsSkippedAndTriedAgainLater) {
    struct failure {
        const char* name;
        void (*inject)(bool);
    };
    const failure failures[] = {
        {"create", hl::fail_buffer_create},
        {"lock", hl::fail_buffer_lock},
        {"play", hl::fail_buffer_play},
        {"read", [](bool fail) {
             // The file no longer holds the entry's bytes where the directory says.
             static archive_entry kept;
             if (fail) {
                 kept = sound_directory[by_ship];
                 sound_directory[by_ship].offset = 0xFFFFFF00u;
             } else {
                 sound_directory[by_ship] = kept;
             }
         }},
    };
    for (const failure& f : failures) {
        stop_music();
        ASSERT_EQ(play_music(road), 1) << f.name;
        const plat::sound_buffer before = music_buffer;
        f.inject(true);
        EXPECT_EQ(play_music(by_ship), 0) << f.name;
        EXPECT_TRUE(buffer(before).released) << f.name;
        EXPECT_EQ(music_buffer, 0) << f.name;
        EXPECT_EQ(music_index, -1) << f.name;
        EXPECT_EQ(live(), 0u) << f.name;
        EXPECT_EQ(play_music(by_ship), 0) << f.name;
        f.inject(false);
        ASSERT_EQ(play_music(by_ship), 1) << f.name;
        EXPECT_EQ(buffer(music_buffer).data, pieces[by_ship]) << f.name;
        EXPECT_TRUE(buffer(music_buffer).playing) << f.name;
    }
}

// Only an entry the archive's directory holds is read, and only while the
// archive is open.
TEST_F(Music, AnEntryTheArchiveDoesNotHoldIsNotPlayed) {
    for (const i32 entry : {30, 4000, 123456, -5}) {
        ASSERT_EQ(play_music(road), 1) << entry;
        const std::size_t before = made();
        EXPECT_EQ(play_music(entry), 0) << entry;
        EXPECT_EQ(made(), before) << entry;
        expect_no_music();
    }
    close_sound_archives();
    EXPECT_EQ(play_music(road), 0);
    expect_no_music();
}

}  // namespace
