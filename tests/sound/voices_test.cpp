// Unit voices and speech on the headless machine: the voice formats read from
// the voice-rate file, a selected person's reply, spoken lines and idle
// remarks, and what each of them leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/process.h"
#include "data/random.h"
#include "data/settings.h"
#include "data/sound_archive.h"
#include "platform/headless/headless.h"
#include "script/interpreter.h"
#include "sound/media.h"
#include "sound/sound.h"
#include "sound/voices.h"
#include "units/units.h"

namespace hl = plat::headless;

namespace {

constexpr u32 opening_formats = 4;  // the music and the three effect rates come first

// The rates set on the primary by the voice formats, after the opening ones.
std::vector<u32> voice_rates_set() {
    // Reads back the primary's format history after the first four, since each voice format sets
    // the primary once, in table order.
    std::vector<u32> rates;
    const auto& formats = hl::sound().primary_formats;
    for (std::size_t i = opening_formats; i < formats.size(); ++i) rates.push_back(formats[i].samples_per_second);
    return rates;
}

// The voice format table in order; index 0 is the normal format, 22050 Hz in every case.
std::vector<u32> voice_format_rates() {
    std::vector<u32> rates;
    for (i32 i = 0; i < voice_format_count; ++i) rates.push_back(voice_formats[i].samples_per_second);
    return rates;
}

// Both archives lie in memory: every recording starts with its own entry
// number (16 bits) and its archive (0 SOUNDS.RES, 1 VOICES.RES), then filler.
class Voices : public ::testing::Test {
protected:
    std::string rates_text;
    std::vector<u8> sounds_bytes, voices_bytes;
    unit hero_unit{}, member{}, other_member{};
    // hero is swapped for hero_unit during each test and restored from here.
    unit* kept_hero = nullptr;
    // data_dir is emptied in SetUp and restored in TearDown, so the global survives each test.
    char kept_data_dir[sizeof data_dir] = {};

    // Resets every global the sound code reads: no directory entries or loaded sounds, no voice or
    // speech playing, and a fixed seed of 7. The hero is person 0, and the two members are persons
    // 5 and 7.
    void SetUp() override {
        hl::reset();
        plat::memory_files_clear();
        std::memcpy(kept_data_dir, data_dir, sizeof data_dir);
        data_dir[0] = '\0';
        std::memset(sound_directory, 0, sizeof sound_directory);
        std::memset(voice_directory, 0, sizeof voice_directory);
        std::memset(sound_pointers, 0, sizeof sound_pointers);
        sounds_bytes.clear();
        voices_bytes.clear();
        sound_on = 1;
        random_seed = 7;
        voice_handle = speech_handle = -1;
        dialogue_id = 0;
        kept_hero = hero;
        hero = &hero_unit;
        hero_unit.person_id = 0;
        member.person_id = 5;
        other_member.person_id = 7;
    }
    void TearDown() override {
        close_sound();
        close_archives();
        plat::memory_files_clear();
        hero = kept_hero;
        std::memcpy(data_dir, kept_data_dir, sizeof data_dir);
        voice_handle = speech_handle = -1;
    }
    // -1 marks a closed archive, and only open handles are closed, so a second call does nothing.
    void close_archives() {
        if (sounds_res_file >= 0) plat::file_close(sounds_res_file);
        if (voices_res_file >= 0) plat::file_close(voices_res_file);
        sounds_res_file = voices_res_file = -1;
    }
    // Adds a recording of `size` bytes to an archive's bytes and directory.
    static void add(std::vector<u8>& bytes, archive_entry* directory, i32 id, u8 archive, u32 size) {
        // The entry points at the archive's current end, so entries lie one after another in the
        // order added.
        directory[id] = {static_cast<u32>(bytes.size()), size};
        for (u32 i = 0; i < size; ++i)
            bytes.push_back(i == 0 ? static_cast<u8>(id) : i == 1 ? static_cast<u8>(id >> 8) : i == 2 ? archive : 0x55);
    }
    void add_sound(i32 id, u32 size = 64) { add(sounds_bytes, sound_directory, id, 0, size); }
    void add_voice(i32 id, u32 size = 64) { add(voices_bytes, voice_directory, id, 1, size); }
    // A person's three replies and three idle remarks.
    void add_person(i32 person) {
        // Person p's entries start at unit_voice_first plus voice_entries_per_person times p,
        // replies first, which puts person 5's replies at 1530 to 1532.
        for (i32 j = 0; j < voice_entries_per_person; ++j) add_sound(unit_voice_first + voice_entries_per_person * person + j);
    }
    // Opens the archives and the output (which reads the voice-rate file);
    // every SOUNDS.RES entry counts as loaded, so any may play as an effect.
    void open() {
        // Points each present SOUNDS entry at its bytes, so play_sound may use any of them;
        // sounds_bytes must not grow after this, or the pointers dangle.
        for (i32 id = 0; id < sound_entry_count; ++id)
            if (sound_entry_present(id)) sound_pointers[id] = sounds_bytes.data() + sound_directory[id].offset;
        // An empty rates_text leaves no voice-rate file, which reads as everyone at the normal
        // rate.
        if (!rates_text.empty()) {
            ASSERT_TRUE(plat::memory_file_set(voice_rate_file_name, rates_text.data(), rates_text.size()));
        }
        // Both archives are in place and open before open_sound, which reads the voice-rate file.
        ASSERT_TRUE(plat::memory_file_set("SOUNDS.RES", sounds_bytes.data(), sounds_bytes.size()));
        ASSERT_TRUE(plat::memory_file_set("HEDRAN2\\VOICES.RES", voices_bytes.data(), voices_bytes.size()));
        sounds_res_file = plat::file_open_read("SOUNDS.RES");
        voices_res_file = plat::file_open_read("HEDRAN2\\VOICES.RES");
        ASSERT_GE(sounds_res_file, 0);
        ASSERT_GE(voices_res_file, 0);
        ASSERT_EQ(open_sound(1), 1);
    }
    // The buffer at handle h as the headless machine recorded it.
    static const hl::sound_buffer_state& buffer_at(sound_handle h) {
        // Two 1-based lookups: the handle's slot in sound_buffers gives the headless buffer id,
        // which indexes the recorded list.
        return hl::sound_buffers().at(static_cast<std::size_t>(sound_buffers[h - 1] - 1));
    }
    // Entry number and archive of the recording in buffer state b.
    static std::pair<i32, i32> recording_of(const hl::sound_buffer_state& b) {
        // Reads back the header that add wrote.
        return {b.data[0] | b.data[1] << 8, b.data[2]};
    }
    std::size_t made() const { return hl::sound_buffers().size(); }
    // Buffers made and not yet released; made() counts the released ones too.
    std::size_t live() const {
        std::size_t n = 0;
        for (const auto& b : hl::sound_buffers()) n += b.released ? 0 : 1;
        return n;
    }
    // What the next draw below 3 gives, without drawing it.
    static i32 next_pick() {
        // Draws and then restores the seed, so the code's next draw gives this same pick.
        const u32 seed = random_seed;
        const i32 pick = random_below(3);
        random_seed = seed;
        return pick;
    }
};

// ---------------------------------------------------------------- the voice-rate file

struct rates_case {
    const char* name;
    std::string text;  // empty: no file
    // What VELT_createwfss must return when it is run again; 1 in every case here.
    i32 result;
    std::vector<u32> formats;
    std::vector<std::pair<i32, i32>> persons;  // person, format expected
};

TEST_F(Voices, TheVoiceRateFileGivesEachListedPersonTheFormatOfItsRate) {
    // 300 spaces push "6,200" past the 255th character, so it is lost while the next line is read.
    const std::string long_tail(300, ' ');
    // A rate is 22050 plus the offset, with C base prefixes: 0x10 gives 22066 and -010 gives
    // 22042. A repeated rate reuses its format, and a rate of zero or below is skipped.
    const rates_case cases[] = {
        {"no file: everyone at the normal rate", "", 1, {22050}, {{0, 0}, {5, 0}, {299, 0}}},
        {"one shared deeper rate", "5,-2050\n7,-2050\n", 1, {22050, 20000}, {{5, 1}, {7, 1}, {6, 0}}},
        {"a line without a comma is skipped, the next is read", "bad line\n5 -2050\n9,0x10\n", 1, {22050, 22066},
         {{5, 0}, {9, 1}}},
        {"octal, signs and spaces before the offset", "010,-0x10\n+3, -010\n", 1, {22050, 22034, 22042},
         {{8, 1}, {3, 2}}},
        {"a space before the comma spoils the line", "5 ,100\n", 1, {22050}, {{5, 0}}},
        {"offset 0 is the normal format", "4,0\n", 1, {22050}, {{4, 0}}},
        {"the last line of a person holds", "4,100\n4,200\n4,100\n", 1, {22050, 22150, 22250}, {{4, 1}}},
        {"persons outside 0-299 are skipped", "-1,100\n300,200\n299,300\n0,300\n", 1, {22050, 22350},
         {{299, 1}, {0, 1}}},
        {"numbers beyond 32 bits are skipped", "5,99999999999\n99999999999,5\n6,7\n", 1, {22050, 22057},
         {{5, 0}, {6, 1}}},
        {"a rate of no hertz is skipped, one hertz is a rate", "5,-22050\n6,-30000\n7,-22049\n", 1, {22050, 1},
         {{5, 0}, {6, 0}, {7, 1}}},
        {"Windows line ends and no last line end", "5,-2050\r\n7,100", 1, {22050, 20000, 22150}, {{5, 1}, {7, 2}}},
        {"a long line is read to its 255th character only", "5,100" + long_tail + "6,200\n7,300\n", 1,
         {22050, 22150, 22350}, {{5, 1}, {6, 0}, {7, 2}}},
        {"blank lines and a lone line end", "\n\n5,1\n\n", 1, {22050, 22051}, {{5, 1}}},
    };
    // Each case starts from a fresh machine and memory files. Its formats must match both the
    // table and the primary's history, and a second VELT_createwfss call must rebuild the same
    // table.
    for (const rates_case& c : cases) {
        SCOPED_TRACE(c.name);
        hl::reset();
        plat::memory_files_clear();
        rates_text = c.text;
        open();
        EXPECT_EQ(voice_format_rates(), c.formats);
        EXPECT_EQ(voice_rates_set(), c.formats);
        EXPECT_EQ(VELT_createwfss(), c.result);  // read again from scratch: the same
        EXPECT_EQ(voice_format_rates(), c.formats);
        for (const auto& [person, format] : c.persons) EXPECT_EQ(voice_format_map[person], format) << person;
        // Every voice format is 16-bit mono, so 2 bytes a sample and twice the rate in bytes a
        // second: 40000 at 20000 Hz.
        for (i32 i = 0; i < voice_format_count; ++i) {
            EXPECT_EQ(voice_formats[i].channels, 1);
            EXPECT_EQ(voice_formats[i].bits_per_sample, 16);
            EXPECT_EQ(voice_formats[i].block_align, 2);
            EXPECT_EQ(voice_formats[i].average_bytes_per_second, 2 * voice_formats[i].samples_per_second);
        }
        close_sound();
        close_archives();
    }
}

TEST_F(Voices, TwentyFormatsAtMostTheRestSpeakAtTheNormalRate) {
    // Person p gets offset p+1, which makes 21 rates for a table of 20. Persons 0 to 18 take
    // formats 1 to 19, person 18 at 22069, and persons 19 and 20 fall back to 0. Person 40's
    // offset 5 matches person 4's format 5.
    for (i32 p = 0; p < 21; ++p) rates_text += std::to_string(p) + "," + std::to_string(p + 1) + "\n";
    rates_text += "40,5\n";
    open();
    EXPECT_EQ(voice_format_count, voice_format_limit);
    EXPECT_EQ(voice_formats[19].samples_per_second, 22069u);
    EXPECT_EQ(voice_format_map[18], 19);
    EXPECT_EQ(voice_format_map[19], 0);  // a 21st rate
    EXPECT_EQ(voice_format_map[20], 0);
    EXPECT_EQ(voice_format_map[40], 5);  // a known rate after the table filled
    EXPECT_EQ(voice_rates_set().size(), 20u);
}

TEST_F(Voices, ARefusedRateEndsTheReadingThePersonsReadSoFarKeepTheirFormats) {
    rates_text = "5,-2050\n6,100\n7,200\n8,-2050\n";
    // The second line's rate, 22150, is refused, so reading stops there. Person 5 keeps format 1,
    // 6 and 7 stay at 0, and so does 8, though its rate is already known.
    hl::refuse_primary_rate(22150);
    open();
    EXPECT_EQ(VELT_createwfss(), 0);
    EXPECT_EQ(voice_format_map[5], 1);
    EXPECT_EQ(voice_format_map[6], 0);
    EXPECT_EQ(voice_format_map[7], 0);
    EXPECT_EQ(voice_format_map[8], 0);
    EXPECT_EQ(voice_format_count, 2);
}

TEST_F(Voices, APrimaryRefusingTheNormalFormatReadsNothing) {
    rates_text = "5,-2050\n";
    open();
    // The first read succeeded; rereading with the primary failing stops at the normal format, so
    // only it remains and person 5 goes back to 0.
    hl::fail_primary_format(true);
    EXPECT_EQ(VELT_createwfss(), 0);
    EXPECT_EQ(voice_format_count, 1);
    EXPECT_EQ(voice_format_map[5], 0);
}

TEST_F(Voices, AFolderByTheFilesNameIsNoVoiceRateFile) {
    const std::string folder = ::testing::TempDir() + "voices_folder_case/";
    // A directory at the file's path counts as no file: the call succeeds with the normal format
    // alone.
    std::filesystem::create_directories(folder + "HEDRAN25/_VOICES");
    std::strcpy(data_dir, folder.c_str());
    open();
    EXPECT_EQ(VELT_createwfss(), 1);
    EXPECT_EQ(voice_format_count, 1);
}

// ---------------------------------------------------------------- a unit's reply

TEST_F(Voices, ASelectedPersonRepliesWithOneOfItsThreeRecordingsInItsVoice) {
    rates_text = "5,-2050\n";
    add_person(5);
    open();
    for (i32 round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const i32 pick = next_pick();
        const u32 seed = random_seed;
        play_unit_voice(&member);
        // Exactly one step of the recurrence: seed times 1103515245 plus 12345, modulo 2^32.
        EXPECT_EQ(random_seed, seed * 1103515245u + 12345u);  // one draw
        // The reply takes the newest slot, so its handle equals the buffer count.
        ASSERT_EQ(voice_handle, sound_buffer_count);
        const auto& b = buffer_at(voice_handle);
        EXPECT_EQ(recording_of(b), std::make_pair(1530 + pick, 0));
        EXPECT_EQ(b.data.size(), 64u);
        // Person 5's offset of -2050 gives 20000 Hz.
        EXPECT_EQ(b.format.samples_per_second, 20000u);
        EXPECT_EQ(b.volume, 0);
        EXPECT_EQ(b.pan, 0);
        EXPECT_TRUE(b.playing);
        EXPECT_FALSE(b.looping);
        // Finishing the buffer leaves voice_handle set; only the purge clears it, letting the next
        // round reply.
        hl::finish_sound(sound_buffers[voice_handle - 1]);
        purge_finished_sounds();  // as any later request does
        EXPECT_EQ(voice_handle, -1);
    }
}

TEST_F(Voices, AReplyNeverCutsOffAnotherOne) {
    add_person(5);
    add_person(7);
    open();
    play_unit_voice(&member);
    ASSERT_EQ(voice_handle, 1);
    const u32 seed = random_seed;
    // Refused while the first reply plays, though the draw still happens first.
    play_unit_voice(&other_member);
    EXPECT_EQ(random_seed, seed * 1103515245u + 12345u);  // drawn before the refusal
    EXPECT_EQ(made(), 1u);
    EXPECT_EQ(voice_handle, 1);
    EXPECT_TRUE(buffer_at(1).playing);
}

struct refusal {
    const char* name;
    void (*arrange)(unit*& who);
    bool draws;
    std::size_t buffers_made, buffers_live;
};

TEST_F(Voices, NoReplyWhereItIsRefusedAndTheDrawOnlyOnceThePersonMaySpeak) {
    // The first four cases refuse before the draw, so the seed stays put. The rest draw first;
    // those failing after the buffer is made leave one buffer made but released.
    const refusal refusals[] = {
        {"the hero", [](unit*& who) { who = hero; }, false, 0, 0},
        {"no person", [](unit*& who) { who = nullptr; }, false, 0, 0},
        {"sound off", [](unit*&) { sound_on = 0; }, false, 0, 0},
        {"no output", [](unit*&) { close_sound(); }, false, 0, 0},
        {"no recordings of the person", [](unit*& who) { who->person_id = 9; }, true, 0, 0},
        {"a reply plays", [](unit*&) {
             // An effect in slot 1 stands as the running reply.
             play_sound(1, 0, 0, 1);
             voice_handle = 1;
         }, true, 1, 1},
        {"the pool is full", [](unit*&) {
             // sound_buffer_limit effects fill the pool, 45 in the counts.
             for (i32 i = 0; i < sound_buffer_limit; ++i) play_sound(1, 0, 0, 1);
         }, true, 45, 45},
        {"no buffer", [](unit*&) { hl::fail_buffer_create(true); }, true, 0, 0},
        {"no lock", [](unit*&) { hl::fail_buffer_lock(true); }, true, 1, 0},
        {"no play", [](unit*&) { hl::fail_buffer_play(true); }, true, 1, 0},
        {"the archive is closed", [](unit*&) {
             plat::file_close(sounds_res_file);
             sounds_res_file = -1;
         }, true, 1, 0},
    };
    // Each case rebuilds the archive and output from empty and undoes its arrangement, since the
    // globals outlive the loop body.
    for (const refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        hl::reset();
        add_person(5);
        add_sound(1);
        open();
        member.person_id = 5;
        unit* who = &member;
        r.arrange(who);
        const i32 kept_voice = voice_handle;
        const u32 seed = random_seed;
        play_unit_voice(who);
        EXPECT_EQ(random_seed, r.draws ? seed * 1103515245u + 12345u : seed);
        EXPECT_EQ(made(), r.buffers_made);
        EXPECT_EQ(live(), r.buffers_live);
        // A refusal leaves voice_handle as it was: -1, or 1 where a reply was set as playing.
        EXPECT_EQ(voice_handle, kept_voice);
        sound_on = 1;
        voice_handle = -1;
        close_sound();
        close_archives();
        sounds_bytes.clear();
        std::memset(sound_directory, 0, sizeof sound_directory);
        std::memset(sound_pointers, 0, sizeof sound_pointers);
    }
}

// ---------------------------------------------------------------- speech

TEST_F(Voices, ADialogueLineIsSpokenFromVoicesInTheVoiceOfTheDialogue) {
    rates_text = "21,300\n260,-1000\n";
    add_voice(12, 100);
    open();
    // 21 and 260 use their listed rates, while 22 is unlisted and 400 and -3 lie outside persons 0
    // to 299, so all three speak at 22050.
    const std::pair<i32, u32> dialogues[] = {{21, 22350}, {260, 21050}, {22, 22050}, {400, 22050}, {-3, 22050}};
    for (const auto& [id, rate] : dialogues) {
        SCOPED_TRACE(id);
        dialogue_id = id;
        play_speech(1, 12);
        // Each line releases the one before, and the new line takes slot 1 again.
        ASSERT_EQ(speech_handle, 1);
        const auto& b = buffer_at(1);
        EXPECT_EQ(recording_of(b), std::make_pair(12, 1));
        EXPECT_EQ(b.data.size(), 100u);
        EXPECT_EQ(b.format.samples_per_second, rate);
        EXPECT_EQ(b.volume, 0);
        EXPECT_EQ(b.pan, 0);
        EXPECT_FALSE(b.looping);
    }
    EXPECT_EQ(live(), 1u);  // each line cut off the one before
}

TEST_F(Voices, AnIdleRemarkIsSpokenFromSoundsWithoutADraw) {
    rates_text = "5,-2050\n";
    add_person(5);
    open();
    dialogue_id = 5;
    const u32 seed = random_seed;
    // Source 0 takes entry 1534, one of person 5's idle remarks, from SOUNDS, and its rate follows
    // dialogue_id 5.
    play_speech(0, 1534);
    EXPECT_EQ(random_seed, seed);
    ASSERT_EQ(speech_handle, 1);
    EXPECT_EQ(recording_of(buffer_at(1)), std::make_pair(1534, 0));
    EXPECT_EQ(buffer_at(1).format.samples_per_second, 20000u);
}

TEST_F(Voices, SpeechCutsOffTheSpeechBeforeItAndARunningReplyButNoEffect) {
    add_person(5);
    add_voice(3);
    add_voice(4);
    add_sound(1);
    open();
    // Slots run effect, reply, effect. The line releases the reply, and the slots close up, so the
    // effects sit in 1 and 2 and the line in 3. The second line then replaces the first in slot 3.
    play_sound(1, 0, 0, 1);
    play_unit_voice(&member);
    ASSERT_EQ(voice_handle, 2);
    play_sound(1, 0, 0, 1);
    play_speech(1, 3);
    EXPECT_EQ(voice_handle, -1);
    EXPECT_TRUE(hl::sound_buffers()[1].released);
    ASSERT_EQ(speech_handle, 3);  // the effects moved down, the line came last
    play_speech(1, 4);
    EXPECT_TRUE(hl::sound_buffers()[3].released);
    ASSERT_EQ(speech_handle, 3);
    EXPECT_EQ(recording_of(buffer_at(3)), std::make_pair(4, 1));
    EXPECT_EQ(live(), 3u);
    EXPECT_FALSE(hl::sound_buffers()[0].released);
    EXPECT_FALSE(hl::sound_buffers()[2].released);
}

struct speech_refusal {
    const char* name;
    i32 source, entry;
    void (*arrange)();
    bool stops_the_line;  // the line already spoken is cut off all the same
};

TEST_F(Voices, NoSpeechWhereItIsRefused) {
    // Refusals made before any buffer is sought leave the old line speaking. Those failing while
    // making, filling or playing the new buffer have already stopped it, so nothing is left live.
    const speech_refusal refusals[] = {
        {"sound off", 1, 3, [] { sound_on = 0; }, false},
        {"an absent line", 1, 5, [] {}, false},
        {"an entry of one byte", 1, 6, [] {}, false},
        {"a line beyond the directory", 1, voice_entry_count, [] {}, false},
        {"a negative line", 1, -1, [] {}, false},
        {"an absent remark", 0, 1600, [] {}, false},
        {"a remark beyond the directory", 0, sound_entry_count, [] {}, false},
        {"no buffer", 1, 3, [] { hl::fail_buffer_create(true); }, true},
        {"no lock", 1, 3, [] { hl::fail_buffer_lock(true); }, true},
        {"no play", 1, 3, [] { hl::fail_buffer_play(true); }, true},
        {"VOICES.RES closed", 1, 3, [] {
             plat::file_close(voices_res_file);
             voices_res_file = -1;
         }, true},
    };
    for (const speech_refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        hl::reset();
        add_voice(3);
        add_voice(4);
        // A one-byte entry is refused like an absent one.
        add_voice(6, 1);
        open();
        play_speech(1, 4);
        ASSERT_EQ(speech_handle, 1);
        const std::size_t made_before = made();
        r.arrange();
        play_speech(r.source, r.entry);
        EXPECT_EQ(speech_handle, r.stops_the_line ? -1 : 1);
        EXPECT_EQ(live(), r.stops_the_line ? 0u : 1u);
        // At most the one new buffer is made, and it ends released if it failed.
        EXPECT_LE(made(), made_before + 1);
        EXPECT_EQ(sound_buffer_count, r.stops_the_line ? 0 : 1);
        sound_on = 1;
        speech_handle = -1;
        close_sound();
        close_archives();
        voices_bytes.clear();
        std::memset(voice_directory, 0, sizeof voice_directory);
    }
}

TEST_F(Voices, WithoutAnOutputNothingIsSpokenAndNothingStopped) {
    add_voice(3);
    open();
    close_sound();
    speech_handle = 1;
    play_speech(1, 3);
    EXPECT_EQ(speech_handle, 1);
    EXPECT_EQ(made(), 0u);
    speech_handle = -1;
}

TEST_F(Voices, AFullPoolTakesNoSpeechOnceTheOldLineIsStopped) {
    add_voice(3);
    add_sound(1);
    open();
    // All slots hold effects, so the line is refused and nothing more is made.
    for (i32 i = 0; i < sound_buffer_limit; ++i) play_sound(1, 0, 0, 1);
    play_speech(1, 3);
    EXPECT_EQ(speech_handle, -1);
    EXPECT_EQ(made(), static_cast<std::size_t>(sound_buffer_limit));
    // Marking the last slot as speech makes the next call stop that buffer first, freeing the slot
    // the new line then takes.
    speech_handle = 45;  // the last buffer was a line: stopping it makes room
    play_speech(1, 3);
    EXPECT_EQ(speech_handle, 45);
    EXPECT_EQ(recording_of(buffer_at(45)), std::make_pair(3, 1));
}

}  // namespace
