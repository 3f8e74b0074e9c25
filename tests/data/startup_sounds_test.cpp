// The sound archives at start-up: the directories, the fixed preload into
// the sound memory, and the one-per-tick load queue of location sounds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "data/game_data.h"
#include "data/pool.h"
#include "data/sound_archive.h"
#include "shell/winmain.h"
#include "support/harness/startup_harness.h"
#include "support/startup_set.h"
#include "support/voices_res_writer.h"

namespace {

using fixture::bytes;

// Each test fills sounds and writes SOUNDS.RES through start_with_sounds, or writes a damaged file
// itself and calls start_up; SetUp lays down only the rest of the start-up set.
class StartupSounds : public fixture::data_files_test {
protected:
    fixture::archive_entries sounds;
    void SetUp() override {
        data_files_test::SetUp();
        ASSERT_TRUE(fixture::write_startup_set(dir()));
    }
    // The archive must be on disk before start_up reads its directory and preloads the fixed
    // sounds; returns start_up's 1, or 0 on a fatal stop.
    i32 start_with_sounds() {
        fixture::write_sounds_res(dir(), sounds);
        return start_up();
    }
    // Compares only expected.size() bytes from the sound's pointer, so it checks the contents but
    // not where the entry ends; a null pointer gives false.
    static bool holds(i32 id, const bytes& expected) {
        return sound_pointers[id] != nullptr && std::memcmp(sound_pointers[id], expected.data(), expected.size()) == 0;
    }
};

TEST_F(StartupSounds, TheFixedSoundsArePreloadedBackToBackInIdOrder) {
    // Present: 3, 27, 40 (kind 0's first), 87 (kind 7's last). Not fixed: 28, 39, 88.
    for (const i32 id : {3, 27, 28, 39, 40, 87, 88}) sounds[id] = fixture::pcm_bytes(4 + id % 3, static_cast<u8>(id));
    // Sizes are 4 + id % 3: ids 3, 27 and 87 take 4 bytes and 40 takes 5.
    ASSERT_EQ(start_with_sounds(), 1);
    EXPECT_EQ(sound_pointers[3], sound_memory);
    EXPECT_TRUE(holds(3, sounds[3]));
    // Each fixed sound starts where the one before ended, 27 at +4, 40 at +8 and 87 at +13, while
    // 28 and 39 take no room.
    EXPECT_EQ(sound_pointers[27], sound_pointers[3] + sounds[3].size());
    EXPECT_EQ(sound_pointers[40], sound_pointers[27] + sounds[27].size());
    EXPECT_EQ(sound_pointers[87], sound_pointers[40] + sounds[40].size());
    EXPECT_TRUE(holds(87, sounds[87]));
    // The preload ends at +17, which is where later sounds go.
    EXPECT_EQ(sound_fill_fixed, sound_pointers[87] + sounds[87].size());
    for (const i32 id : {28, 39, 88}) EXPECT_EQ(sound_pointers[id], nullptr) << id;
}

// Entries lying back to back in the file come in one read; one that lies
// elsewhere loads on its own, still right after the one before it.
TEST_F(StartupSounds, AFixedSoundLyingApartInTheFileLoadsInItsTurn) {
    // Sizes are 4 + id: 6, 7, 8 and 9 bytes for ids 2 to 5.
    for (const i32 id : {2, 3, 4, 5}) sounds[id] = fixture::pcm_bytes(4 + id, static_cast<u8>(id));
    bytes file = fixture::sounds_res_bytes(sounds);
    // Entry 4 names entry 2's bytes.
    fixture::set_u32(file, fixture::archive_record_at(4), sound_directory_bytes);
    fixture::set_u32(file, fixture::archive_record_at(4) + 4, 6);
    ASSERT_TRUE(fixture::write_file(dir(), "SOUNDS.RES", file));
    ASSERT_EQ(start_up(), 1);
    EXPECT_EQ(sound_pointers[2], sound_memory);
    // Trace: 2 takes 0..6, 3 takes 6..13, 4 (now 6 bytes) takes 13..19, and 5 with its 9 bytes
    // takes 19..28.
    EXPECT_EQ(sound_pointers[3], sound_memory + 6);
    EXPECT_EQ(sound_pointers[4], sound_memory + 13);
    EXPECT_EQ(sound_pointers[5], sound_memory + 19);
    EXPECT_TRUE(holds(3, sounds[3]));
    EXPECT_TRUE(holds(4, sounds[2]));
    EXPECT_TRUE(holds(5, sounds[5]));
    EXPECT_EQ(sound_fill_fixed, sound_memory + 28);
}

// A file cut short after the start loads what it still holds whole, each
// entry as when they were read one by one.
TEST_F(StartupSounds, ASoundFileCutShortSinceTheStartLoadsTheEntriesItStillHolds) {
    // Five 6-byte entries, all of them fixed sounds, preloaded in this order.
    for (const i32 id : {3, 26, 27, 40, 87}) sounds[id] = fixture::pcm_bytes(6, static_cast<u8>(id));
    ASSERT_EQ(start_with_sounds(), 1);
    const std::string path = dir() + "/SOUNDS.RES";
    const struct {
        u32 cut;  // bytes of the entries kept
        i32 loaded;
    } cases[] = {{30, 5}, {29, 4}, {13, 2}, {12, 2}, {5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cut);
        // The cut counts from entry 3's offset: 30 keeps all five whole, 29 cuts the fifth, 13 and
        // 12 keep two, and 5 keeps none.
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(sound_directory[3].offset + c.cut)), 0);
        // The shortened file is read again without a new start-up; the sound memory is reset first
        // so the preload begins again at sound_memory.
        reset_sound_memory();
        preload_fixed_sounds();
        i32 loaded = 0;
        for (const i32 id : {3, 26, 27, 40, 87}) {
            // Once c.loaded entries are counted, every later id must be null, because loaded stops
            // growing.
            if (loaded == c.loaded) {
                EXPECT_EQ(sound_pointers[id], nullptr) << id;
                continue;
            }
            // The k-th entry loaded lies at sound_memory + 6k, so a partial entry leaves no gap.
            EXPECT_EQ(sound_pointers[id], sound_memory + 6 * loaded) << id;
            EXPECT_TRUE(holds(id, sounds[id])) << id;
            ++loaded;
        }
        EXPECT_EQ(sound_fill_fixed, sound_memory + 6 * c.loaded);
    }
}

// Inside a run of entries back to back, one that does not fit the sound
// memory is left out and the next that fits still loads.
TEST_F(StartupSounds, AnEntryThatDoesNotFitLeavesTheRestOfItsRunToLoad) {
    sounds[100] = fixture::pcm_bytes(2, 100);
    sounds[101] = fixture::pcm_bytes(2, 101);
    sounds[102] = fixture::pcm_bytes(4, 102);
    sounds[103] = fixture::pcm_bytes(2, 103);
    ASSERT_EQ(start_with_sounds(), 1);
    // Ten bytes against six of room: 100 and 101 take 2 each, 102 needs 4 with only 2 left and is
    // left out, and 103 takes the last 2.
    u8* fill = sound_memory_end() - 6;
    // Loads ids 100 to 103 inclusive, moving fill past each entry it stores.
    load_sound_entries(100, 103, &fill);
    EXPECT_EQ(sound_pointers[100], sound_memory_end() - 6);
    EXPECT_EQ(sound_pointers[101], sound_memory_end() - 4);
    EXPECT_EQ(sound_pointers[102], nullptr);
    EXPECT_EQ(sound_pointers[103], sound_memory_end() - 2);
    EXPECT_TRUE(holds(101, sounds[101]));
    EXPECT_TRUE(holds(103, sounds[103]));
    EXPECT_EQ(fill, sound_memory_end());
}

TEST_F(StartupSounds, EntriesOfFewerThanTwoBytesAreAbsentAndTakeNoRoom) {
    // Of these three entries, only the 2-byte one is stored, at sound_memory, and the fill moves
    // by its 2 bytes alone.
    sounds[0] = {};
    sounds[1] = {0x55};
    sounds[2] = {1, 2};
    ASSERT_EQ(start_with_sounds(), 1);
    EXPECT_EQ(sound_pointers[0], nullptr);
    EXPECT_EQ(sound_pointers[1], nullptr);
    EXPECT_EQ(sound_pointers[2], sound_memory);
    EXPECT_EQ(sound_fill_fixed, sound_memory + 2);
}

TEST_F(StartupSounds, AnEntryBeyondTheFilesEndStopsTheStartNamingIt) {
    sounds[5] = fixture::pcm_bytes(10);
    bytes file = fixture::sounds_res_bytes(sounds);
    // Entry 5 now claims 11 bytes, but only 10 are in the file.
    fixture::set_u32(file, fixture::archive_record_at(5) + 4, 11);
    fixture::write_file(dir(), "SOUNDS.RES", file);
    EXPECT_EQ(start_up(), 0);
    EXPECT_STREQ(exit_message, "Bad file SOUNDS.RES");
    EXPECT_EQ(sounds_res_file, -1);
}

TEST_F(StartupSounds, TheVoiceDirectoryIsReadAndCheckedTheSameWay) {
    fixture::archive_entries voices;
    voices[5999] = fixture::pcm_bytes(6);
    ASSERT_TRUE(fixture::write_voices_res(dir(), voices));
    ASSERT_EQ(start_up(), 1);
    EXPECT_EQ(voice_directory[5999].offset, 48000u);
    EXPECT_EQ(voice_directory[5999].size, 6u);
    // The second start_up has to open the shortened file, not the one the first start opened.
    close_run_archives();

    bytes file = fixture::voices_res_bytes(voices);
    // One byte short of what the directory names.
    file.pop_back();
    fixture::write_file(dir(), "HEDRAN2\\VOICES.RES", file);
    // Clears the stop flag and makes a new pool so that start_up can run a second time.
    quit_requested = 0;
    ASSERT_EQ(create_pool(fixture::test_pool_size), fixture::test_pool_size);
    EXPECT_EQ(start_up(), 0);
    EXPECT_STREQ(exit_message, "Bad file VOICES.RES");
}

TEST_F(StartupSounds, TheQueueLoadsOneSoundPerCallFirstInFirstLoaded) {
    for (const i32 id : {100, 200, 300}) sounds[id] = fixture::pcm_bytes(6, static_cast<u8>(id));
    ASSERT_EQ(start_with_sounds(), 1);
    // Location sounds are placed from sound_fill_location, so starting it at sound_fill_fixed
    // keeps them above the preload.
    sound_fill_location = sound_fill_fixed;
    // Queued as 200, 100, 300; each load takes the front id and moves the rest down one place.
    for (const i32 id : {200, 100, 300}) ASSERT_EQ(queue_sound_load(id), 1);
    load_queued_sound();
    EXPECT_EQ(sound_queue_length, 2);
    EXPECT_EQ(sound_load_queue[0], 100);
    EXPECT_EQ(sound_load_queue[1], 300);
    EXPECT_EQ(sound_pointers[200], sound_fill_fixed);
    EXPECT_EQ(sound_pointers[100], nullptr);
    load_queued_sound();
    load_queued_sound();
    EXPECT_EQ(sound_queue_length, 0);
    // Each 6-byte sound follows the last: 200 at +0, 100 at +6, 300 at +12, with the fill at +18.
    EXPECT_EQ(sound_pointers[100], sound_fill_fixed + 6);
    EXPECT_TRUE(holds(300, sounds[300]));
    EXPECT_EQ(sound_fill_location, sound_fill_fixed + 18);
    load_queued_sound();  // an empty queue: nothing happens
    EXPECT_EQ(sound_queue_length, 0);
    EXPECT_EQ(sound_fill_location, sound_fill_fixed + 18);
}

TEST_F(StartupSounds, ASoundQueuedBeforeAnyLocationEntryLandsAboveTheFixedOnes) {
    sounds[2] = fixture::pcm_bytes(6, 2);
    sounds[100] = fixture::pcm_bytes(4, 100);
    ASSERT_EQ(start_with_sounds(), 1);
    // Start-up itself leaves the location fill at the end of the fixed sounds, so sound 100 lands
    // at +6, right after sound 2.
    EXPECT_EQ(sound_fill_location, sound_fill_fixed);
    ASSERT_EQ(queue_sound_load(100), 1);
    load_queued_sound();
    EXPECT_EQ(sound_pointers[100], sound_memory + 6);
    EXPECT_TRUE(holds(2, sounds[2]));
    EXPECT_TRUE(holds(100, sounds[100]));
}

TEST_F(StartupSounds, TheQueueHoldsAHundredIdsOfTheDirectory) {
    ASSERT_EQ(start_with_sounds(), 1);
    // Ids below 0 or past the directory are refused with 0.
    EXPECT_EQ(queue_sound_load(-1), 0);
    EXPECT_EQ(queue_sound_load(4000), 0);
    // Ids 88 to 187 fill the 100 places; the 101st is refused.
    for (i32 i = 0; i < 100; ++i) ASSERT_EQ(queue_sound_load(88 + i), 1);
    EXPECT_EQ(queue_sound_load(500), 0);
    EXPECT_EQ(sound_queue_length, 100);
    EXPECT_EQ(sound_load_queue[99], 187);
}

TEST_F(StartupSounds, AnEntryThatDoesNotFitInTheSoundMemoryIsNotLoaded) {
    sounds[100] = fixture::pcm_bytes(4);
    sounds[101] = fixture::pcm_bytes(3);
    ASSERT_EQ(start_with_sounds(), 1);
    // Three bytes of room, marked with 0xEE so that any write into them would show.
    u8* const near_end = sound_memory_end() - 3;
    std::memset(near_end, 0xEE, 3);
    sound_fill_location = near_end;
    queue_sound_load(100);
    queue_sound_load(101);
    // Sound 100 needs 4 bytes, so it gets no pointer, the fill does not move and the marker stays;
    // it still leaves the queue, so the next call loads 101.
    load_queued_sound();
    EXPECT_EQ(sound_pointers[100], nullptr);
    EXPECT_EQ(sound_fill_location, near_end);
    EXPECT_EQ(near_end[0], 0xEE);
    load_queued_sound();
    // Sound 101's 3 bytes fill the room exactly, which brings the fill to the memory's end.
    EXPECT_EQ(sound_pointers[101], near_end);
    EXPECT_EQ(sound_fill_location, sound_memory_end());
}

}  // namespace
