// Sound effects on the headless machine: opening, refusals, pitch variants,
// the pool of 45 buffers and the handles that follow it.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "data/random.h"
#include "data/settings.h"
#include "platform/headless/headless.h"
#include "sound/sound.h"
#include "sound/sound_memory.h"
#include "sound/sound_output.h"

namespace hl = plat::headless;

namespace {

// Compares all six fields of the two formats, so a format that differs only in block alignment or
// average byte rate still fails.
bool same_format(const plat::wave_format& a, const plat::wave_format& b) {
    return a.format_tag == b.format_tag && a.channels == b.channels &&
           a.samples_per_second == b.samples_per_second && a.average_bytes_per_second == b.average_bytes_per_second &&
           a.block_align == b.block_align && a.bits_per_sample == b.bits_per_sample;
}

// The live buffer at handle h, as the headless machine recorded it.
const hl::sound_buffer_state& buffer_at(sound_handle h) {
    // Handles count from 1 into sound_buffers, and each stored buffer id also counts from 1 into
    // the headless record list, so both are lowered by one; handle 2 holding buffer 7 reads record
    // 6, and at() throws rather than reading past the list.
    return hl::sound_buffers().at(static_cast<std::size_t>(sound_buffers[h - 1] - 1));
}

// Every test starts from a reset headless machine with an empty directory and no loaded
// recordings; TearDown closes sound and clears the pointers so that none of them outlives this
// fixture's memory.
class SoundOutput : public ::testing::Test {
protected:
    // The loaded recordings: every id the tests play points into this memory.
    std::vector<u8> memory = std::vector<u8>(8192);

    void SetUp() override {
        hl::reset();
        std::memset(sound_directory, 0, sizeof sound_directory);
        std::memset(sound_pointers, 0, sizeof sound_pointers);
        // Byte i holds i*7 cut to eight bits, so a copy taken from the wrong offset shows up: byte
        // 10 is 70 and byte 200 is 120.
        for (std::size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<u8>(i * 7);
        sound_on = 1;
        // A fixed seed makes the pitch draws repeat from run to run.
        random_seed = 1;
        // -1 means that no voice or speech is held; the purge and stop tests check how these
        // handles move or are forgotten.
        voice_handle = speech_handle = -1;
    }
    void TearDown() override {
        close_sound();
        std::memset(sound_pointers, 0, sizeof sound_pointers);
    }
    // Makes `id` a loaded recording of `size` bytes.
    void load(sound_id id, u32 size = 64, u32 at = 0) {
        // The bytes a buffer receives come from the pointer at `at` into memory, as the copy test
        // at offset 10 shows; 1000 + at only fills the directory entry.
        sound_directory[id] = {1000 + at, size};
        sound_pointers[id] = memory.data() + at;
    }
    void open() { ASSERT_EQ(open_sound(1), 1); }
    std::size_t made() const { return hl::sound_buffers().size(); }
    // made() counts every buffer ever created, and live() counts only those not yet released, so a
    // test can see a buffer that was made and then let go.
    std::size_t live() const {
        std::size_t n = 0;
        for (const auto& b : hl::sound_buffers()) n += b.released ? 0 : 1;
        return n;
    }
};

// The primary's formats are recorded in the order they were set: the music's 44.1 kHz stereo
// first, then three 16-bit mono rates. Each average byte rate is the rate times the block
// alignment, e.g. 19050 * 2 = 38100.
TEST_F(SoundOutput, OpeningSetsTheMusicThenTheThreeEffectFormatsOnThePrimary) {
    open();
    EXPECT_EQ(sound_output, 1);
    const auto& formats = hl::sound().primary_formats;
    ASSERT_GE(formats.size(), 4u);
    EXPECT_TRUE(same_format(formats[0], {1, 2, 44100, 176400, 4, 16}));
    EXPECT_TRUE(same_format(formats[1], {1, 1, 22050, 44100, 2, 16}));
    EXPECT_TRUE(same_format(formats[2], {1, 1, 19050, 38100, 2, 16}));
    EXPECT_TRUE(same_format(formats[3], {1, 1, 25050, 50100, 2, 16}));
}

// Each step injects one failure into a freshly reset machine and loads entry 8, so the refusal
// afterwards can come only from the failed opening.
TEST_F(SoundOutput, AFailedOpeningLeavesNothingOpenAndEverythingSilent) {
    struct failure {
        const char* name;
        void (*inject)(bool);
    };
    const failure failures[] = {
        {"device", hl::fail_sound_create},
        {"primary", hl::fail_sound_primary},
        {"primary format", hl::fail_primary_format},
    };
    for (const failure& f : failures) {
        SCOPED_TRACE(f.name);
        hl::reset();
        f.inject(true);
        load(8);
        // After the failure, every later call must do nothing and make no buffer.
        EXPECT_EQ(open_sound(1), 0);
        EXPECT_EQ(sound_output, 0);
        EXPECT_FALSE(hl::sound().created);
        EXPECT_FALSE(hl::sound().primary);
        EXPECT_EQ(play_sound(8, 0, 0, 0), 0);
        EXPECT_EQ(sound_is_playing(1), 0);
        stop_sound(1);
        EXPECT_EQ(made(), 0u);
    }
}

TEST_F(SoundOutput, ClosingReleasesBuffersPrimaryAndDeviceAndMayBeRepeated) {
    open();
    load(8);
    ASSERT_EQ(play_sound(8, 0, 0, 1), 1);
    close_sound();
    EXPECT_EQ(sound_output, 0);
    EXPECT_EQ(sound_buffer_count, 0);
    EXPECT_EQ(live(), 0u);
    EXPECT_FALSE(hl::sound().primary);
    EXPECT_FALSE(hl::sound().created);
    // A second close on an already closed output must be harmless, and playing afterwards is still
    // refused.
    close_sound();
    EXPECT_EQ(play_sound(8, 0, 0, 0), 0);
}

TEST_F(SoundOutput, AnEffectPlaysACopyOfItsRecordingWithItsPanVolumeAndLoop) {
    open();
    load(8, 100, 10);
    load(5, 50, 200);
    // The arguments are id, volume, pan and loop; handles are handed out in order from 1.
    EXPECT_EQ(play_sound(8, -300, 2500, 0), 1);
    EXPECT_EQ(play_sound(5, 0, -10000, 1), 2);
    const auto& first = buffer_at(1);
    EXPECT_EQ(first.data, std::vector<u8>(memory.begin() + 10, memory.begin() + 110));
    EXPECT_EQ(first.volume, -300);
    EXPECT_EQ(first.pan, 2500);
    EXPECT_TRUE(first.playing);
    EXPECT_FALSE(first.looping);
    EXPECT_TRUE(buffer_at(2).looping);
    EXPECT_EQ(buffer_at(2).data.size(), 50u);
    EXPECT_EQ(sound_buffer_count, 2);
}

TEST_F(SoundOutput, RefusedRequestsMakeNoBuffer) {
    open();
    load(8);
    // A one-byte entry counts as absent.
    load(9, 1);  // an entry of one byte holds no recording
    // The directory lists entry 10, but it has no loaded pointer.
    sound_directory[10] = {0, 64};  // present in the archive, not loaded
    struct request {
        const char* name;
        sound_id id;
        i32 volume;
        i32 sound_setting;
    };
    // The volume floor is -4000: -4001 is refused and -4000 still plays; ids -1 and
    // sound_entry_count lie outside the directory.
    const request refused[] = {
        {"effects setting off", 8, 0, 0}, {"below the volume floor", 8, -4001, 1},
        {"absent entry", 9, 0, 1},        {"entry not loaded", 10, 0, 1},
        {"id below the directory", -1, 0, 1}, {"id beyond the directory", sound_entry_count, 0, 1},
    };
    for (const request& r : refused) {
        SCOPED_TRACE(r.name);
        sound_on = r.sound_setting;
        EXPECT_EQ(play_sound(r.id, r.volume, 0, 0), 0);
        EXPECT_EQ(made(), 0u);
    }
    sound_on = 1;
    EXPECT_EQ(play_sound(8, -4000, 0, 0), 1);  // the floor itself still plays
}

TEST_F(SoundOutput, AFailedBufferLeavesNothingBehind) {
    struct failure {
        const char* name;
        void (*inject)(bool);
    };
    const failure failures[] = {
        {"create", hl::fail_buffer_create}, {"lock", hl::fail_buffer_lock}, {"play", hl::fail_buffer_play}};
    open();
    load(8);
    // Each injection is switched off again before the next one, so every failure is tested alone;
    // the final play shows that the pool still works.
    for (const failure& f : failures) {
        SCOPED_TRACE(f.name);
        f.inject(true);
        EXPECT_EQ(play_sound(8, 0, 0, 0), 0);
        EXPECT_EQ(live(), 0u);
        EXPECT_EQ(sound_buffer_count, 0);
        f.inject(false);
    }
    EXPECT_EQ(play_sound(8, 0, 0, 0), 1);
}

// The rate each id plays at over many seeds, and whether playing it draws.
struct pitch_case {
    sound_id id;
    bool varies;
};

TEST_F(SoundOutput, SomeEffectsPlayAtOneOfThreeRatesAndDrawOnceForIt) {
    // Ids marked as varying draw once from the seed (seed * 1103515245 + 12345) and play at
    // effect_formats[((seed >> 16) & 0x7FFF) % 3]; the others leave the seed untouched and play at
    // 22050 Hz. For example, seed 0 becomes 12345, and 12345 >> 16 is 0, giving index 0.
    const pitch_case cases[] = {{8, false},  {0, false},  {3, true},   {7, true},   {18, true},  {19, true},
                                {21, true},  {22, false}, {39, false}, {40, true},  {87, true},  {300, true},
                                {1199, true}, {1200, false}, {1503, false}};
    open();
    for (const pitch_case& c : cases) {
        SCOPED_TRACE(c.id);
        load(c.id, 16);
        std::set<u32> rates;
        for (u32 seed = 0; seed < 30; ++seed) {
            random_seed = seed;
            u32 expected_seed = seed;
            if (c.varies) expected_seed = seed * 1103515245u + 12345u;
            const u32 expected_rate = c.varies ? effect_formats[((expected_seed >> 16) & 0x7FFF) % 3].samples_per_second
                                               : 22050;
            const sound_handle h = play_sound(c.id, 0, 0, 0);
            ASSERT_GE(h, 1);
            EXPECT_EQ(random_seed, expected_seed);
            EXPECT_EQ(buffer_at(h).format.samples_per_second, expected_rate);
            rates.insert(buffer_at(h).format.samples_per_second);
            // Stopping each sound keeps the 30 plays per id from filling the pool.
            stop_sound(h);
        }
        // Thirty seeds must reach all three rates for a varying id.
        EXPECT_EQ(rates.size(), c.varies ? 3u : 1u);
    }
}

// A refused request never reaches the pitch choice, so it leaves the game's
// random sequence as it was.
TEST_F(SoundOutput, ARefusedEffectDrawsNoPitch) {
    open();
    load(40);
    const u32 seed = random_seed;
    sound_on = 0;
    EXPECT_EQ(play_sound(40, 0, 0, 0), 0);
    sound_on = 1;
    EXPECT_EQ(play_sound(40, -4001, 0, 0), 0);
    EXPECT_EQ(random_seed, seed);
    // Id 40 varies, so each of these 45 looping plays draws; once the pool is full, the refusal
    // must not draw.
    for (i32 n = 1; n <= sound_buffer_limit; ++n) ASSERT_EQ(play_sound(40, 0, 0, 1), n);
    const u32 full = random_seed;
    EXPECT_EQ(play_sound(40, 0, 0, 0), 0);
    EXPECT_EQ(random_seed, full);
}

TEST_F(SoundOutput, TheFortySixthSoundWaitsUntilOneHasFinished) {
    open();
    load(8);
    // Looping sounds never finish on their own, so 45 of them fill the pool.
    for (i32 n = 1; n <= sound_buffer_limit; ++n) ASSERT_EQ(play_sound(8, 0, 0, 1), n);
    EXPECT_EQ(play_sound(8, 0, 0, 0), 0);
    EXPECT_EQ(made(), static_cast<std::size_t>(sound_buffer_limit));
    // Handle 10 finishing lets the next request purge it; the survivors close up, and the new
    // sound lands last, as handle 45.
    hl::finish_sound(sound_buffers[9]);
    EXPECT_EQ(play_sound(8, 0, 0, 0), sound_buffer_limit);
    EXPECT_EQ(sound_buffer_count, sound_buffer_limit);
    EXPECT_EQ(live(), static_cast<std::size_t>(sound_buffer_limit));
}

TEST_F(SoundOutput, AOneShotFinishesAfterItsLengthAndIsPurgedByTheNextRequest) {
    open();
    // 4410 bytes are 2205 samples at 22050 Hz, which is 100 ms; id 8 does not vary, so the rate
    // stays 22050.
    load(8, 4410);  // 100 ms at 22,050 Hz, 16-bit mono
    ASSERT_EQ(play_sound(8, 0, 0, 0), 1);
    hl::advance_time(99);
    EXPECT_EQ(sound_is_playing(1), 1);
    hl::advance_time(1);
    EXPECT_EQ(sound_is_playing(1), 0);
    EXPECT_EQ(play_sound(8, 0, 0, 0), 1);  // the finished one made room at the front
    EXPECT_EQ(sound_buffer_count, 1);
    EXPECT_TRUE(hl::sound_buffers()[0].released);
}

TEST_F(SoundOutput, PurgingMovesTheVoiceAndSpeechHandlesWithTheirBuffers) {
    open();
    load(8);
    // Handles 1 and 2 finish; the next request purges both, so old handles 3, 4 and 5 become 1, 2
    // and 3, and the new sound becomes 4. The voice moves from 4 to 2, and the speech, whose own
    // buffer ended, becomes -1.
    for (i32 n = 1; n <= 5; ++n) ASSERT_EQ(play_sound(8, 0, 0, 1), n);
    voice_handle = 4;
    speech_handle = 2;
    const plat::sound_buffer voice = sound_buffers[3];
    hl::finish_sound(sound_buffers[0]);
    hl::finish_sound(sound_buffers[1]);  // the speech itself ended
    EXPECT_EQ(play_sound(8, 0, 0, 0), 4);
    EXPECT_EQ(voice_handle, 2);
    EXPECT_EQ(speech_handle, -1);
    EXPECT_EQ(sound_buffers[voice_handle - 1], voice);
    EXPECT_EQ(sound_is_playing(voice_handle), 1);
}

// When a buffer's status cannot be read, it counts as finished. With creation failing, the request
// still purges first, so the count drops to 0 even though the play is refused.
TEST_F(SoundOutput, ABufferWhoseStatusCannotBeReadCountsAsFinished) {
    open();
    load(8);
    ASSERT_EQ(play_sound(8, 0, 0, 1), 1);
    hl::fail_status(true);
    EXPECT_EQ(sound_is_playing(1), 0);
    hl::fail_buffer_create(true);  // the request only purges
    EXPECT_EQ(play_sound(8, 0, 0, 0), 0);
    EXPECT_EQ(sound_buffer_count, 0);
}

// Stopping handle 2 releases its buffer and moves handles 3 and 4 down to 2 and 3; the speech held
// under 2 is forgotten, and the voice follows its buffer from 4 to 3.
TEST_F(SoundOutput, StoppingASoundMovesTheLaterOnesAndTheirHandlesDown) {
    open();
    load(8);
    for (i32 n = 1; n <= 4; ++n) ASSERT_EQ(play_sound(8, 0, 0, 1), n);
    const plat::sound_buffer second = sound_buffers[1], fourth = sound_buffers[3];
    speech_handle = 2;
    voice_handle = 4;
    stop_sound(2);
    EXPECT_EQ(speech_handle, -1);
    EXPECT_EQ(voice_handle, 3);
    EXPECT_EQ(sound_buffer_count, 3);
    EXPECT_TRUE(hl::sound_buffers()[static_cast<std::size_t>(second - 1)].released);
    EXPECT_EQ(sound_buffers[2], fourth);
}

TEST_F(SoundOutput, AStaleHandleStopsNothingButForgetsAVoiceKeptUnderIt) {
    open();
    load(8);
    for (i32 n = 1; n <= 3; ++n) ASSERT_EQ(play_sound(8, 0, 0, 1), n);
    // Handles 4, 40 and 0 lie outside 1..3 and stop nothing, but a voice held under any of them is
    // reset to -1; with -1 passed, the voice held at 2 is kept.
    for (sound_handle stale : {4, 40, 0, -1}) {
        SCOPED_TRACE(stale);
        voice_handle = stale == -1 ? 2 : stale;
        stop_sound(stale);
        EXPECT_EQ(sound_buffer_count, 3);
        EXPECT_EQ(live(), 3u);
        EXPECT_EQ(voice_handle, stale == -1 ? 2 : -1);
        EXPECT_EQ(sound_is_playing(stale), 0);
    }
}

// Handles are positions, not identities: the purge moves the kept sound from 2 to 1 and gives 2 to
// the newest, so stopping the old value 2 releases the newest while the kept sound plays on.
TEST_F(SoundOutput, AHandleKeptAcrossPurgesMayStopAnotherSound) {
    open();
    load(8);
    ASSERT_EQ(play_sound(8, 0, 0, 0), 1);
    const sound_handle kept = play_sound(8, 0, 0, 1);
    ASSERT_EQ(kept, 2);
    const plat::sound_buffer kept_buffer = sound_buffers[1];
    hl::finish_sound(sound_buffers[0]);
    ASSERT_EQ(play_sound(8, 0, 0, 1), 2);  // the purge moved the kept sound to 1
    const plat::sound_buffer newest = sound_buffers[1];
    stop_sound(kept);
    EXPECT_TRUE(hl::sound_buffers()[static_cast<std::size_t>(newest - 1)].released);
    EXPECT_FALSE(hl::sound_buffers()[static_cast<std::size_t>(kept_buffer - 1)].released);
}

// Stopping everything also resets the count, so the next play gets handle 1 again.
TEST_F(SoundOutput, StopAllSoundsReleasesEveryBuffer) {
    open();
    load(8);
    for (i32 n = 1; n <= 3; ++n) ASSERT_EQ(play_sound(8, 0, 0, 1), n);
    stop_all_sounds();
    EXPECT_EQ(sound_buffer_count, 0);
    EXPECT_EQ(live(), 0u);
    EXPECT_EQ(play_sound(8, 0, 0, 0), 1);
}

}  // namespace
