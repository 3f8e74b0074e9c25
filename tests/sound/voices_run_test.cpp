// Voices on the sample world, played with the mouse alone, twice: a new game,
// the companion Добрыня chosen by a click on his portrait answers in his own
// deeper voice, the hero's portrait brings no reply; the hero talks to the
// trader Путята, whose greeting is spoken; asking about the thicket cuts the
// greeting off for the next spoken line, and the goodbye silences that one.
// Both runs make the same sound calls and show the same frames.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "script/interpreter.h"
#include "sound/sound.h"
#include "support/game_screen_points.h"
#include "support/harness/click_fuzz.h"
#include "support/harness/sample_play.h"
#include "support/sample_run.h"
#include "sample/sample_world_places.h"
#include "sample/sample_world_script.h"
#include "sample/sample_world_voices.h"
#include "sample/sample_world_world.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "units/units.h"

namespace {

using namespace test_support;
namespace hl = plat::headless;
namespace pl = sample_world::places;
namespace folk = sample_world::folk;
namespace nodes = sample_world::script_nodes;

// The archive a known recording comes from: 0 for the person voices added to the sounds archive, 1
// for the spoken lines.
constexpr i32 from_sounds = 0, from_voices = 1;
// Each person has six entries past 1500, and the reply must be one of the first three of them.
constexpr i32 companion_first_reply = 1500 + 6 * pl::companion_person;

struct recording {
    i32 archive = -1, entry = -1;  // -1: an effect, not a voice
    bool operator==(const recording&) const = default;
};

// The sample world's voice recordings by their bytes.
const std::map<std::vector<u8>, recording>& voice_recordings() {
    // Built once, on the first call. It keys each recording by its bytes, so a buffer is
    // identified by its content alone. Identical byte strings keep the last insert, so a spoken
    // line would win over an equal person voice.
    static const std::map<std::vector<u8>, recording> known = [] {
        std::map<std::vector<u8>, recording> m;
        fixture::archive_entries sounds;
        sample_world::add_person_voices(sounds);
        for (const auto& [id, bytes] : sounds) m[bytes] = {from_sounds, id};
        for (const auto& [id, bytes] : sample_world::spoken_lines()) m[bytes] = {from_voices, id};
        return m;
    }();
    return known;
}

// A buffer whose bytes match no known recording is an effect, with both fields -1.
recording recording_in(const hl::sound_buffer_state& b) {
    const auto found = voice_recordings().find(b.data);
    return found == voice_recordings().end() ? recording{} : found->second;
}

// One buffer the run made, as the headless machine saw it.
struct buffer_record {
    recording what;
    std::size_t bytes = 0;
    u32 rate = 0;
    i32 volume = 0, pan = 0;
    bool looping = false, released = false;
    std::uint32_t started_at = 0;
    bool operator==(const buffer_record&) const = default;
};

// Every buffer the headless machine made, released ones included, in creation order, so two runs
// can be compared buffer for buffer.
std::vector<buffer_record> buffers_made() {
    std::vector<buffer_record> out;
    for (const auto& b : hl::sound_buffers())
        out.push_back({recording_in(b), b.data.size(), b.format.samples_per_second, b.volume, b.pan, b.looping,
                       b.released, b.started_at});
    return out;
}

// The buffers holding recordings of that archive, in the order made.
std::vector<i32> voice_buffers(i32 archive) {
    // Creation order holds, so front() is the first such recording and back() the latest.
    std::vector<i32> ids;
    for (const auto& b : hl::sound_buffers())
        if (recording_in(b).archive == archive) ids.push_back(b.id);
    return ids;
}

// Ids start at 1, so id 1 is element 0; at() throws on an id out of range.
const hl::sound_buffer_state& buffer(i32 id) { return hl::sound_buffers().at(static_cast<std::size_t>(id - 1)); }

// Whether the buffer still had its recording to play at `now`.
bool cut_off_at(const hl::sound_buffer_state& b, std::uint32_t now) {
    // The play length in milliseconds is bytes times 1000 over bytes a second: 44100 bytes at
    // 44100 a second last 1000 ms, so releasing that buffer 600 ms after its start counts as cut
    // off. An unreleased buffer never counts.
    return b.released && now < b.started_at + b.data.size() * 1000 / b.format.average_bytes_per_second;
}

// Null selection slots are skipped; each index is the unit's offset in the units array.
std::vector<i32> selected_units() {
    std::vector<i32> indices;
    for (const unit* u : selection)
        if (u != nullptr) indices.push_back(static_cast<i32>(u - units));
    return indices;
}

// Everything one run yields, so the second run can be compared with the first.
struct run_record {
    std::string unfinished, faults;
    std::vector<u64> hashes;
    std::vector<i32> selected_after_companion;
    recording reply;
    u32 reply_rate = 0;
    bool reply_is_the_voice = false;
    std::size_t replies_after_hero_portrait = 0;
    recording greeting, thicket_line;
    u32 greeting_rate = 0;
    bool greeting_cut_off = false, thicket_line_stopped_by_goodbye = false;
    i32 speech_after_goodbye = 0;
    std::vector<buffer_record> buffers;
};

// Plays the sample world from a fresh start with scripted clicks. Each step records what it needs,
// plus the screen hash, before posting its next click, so a step sees the effects of the previous
// click only.
run_record play_once() {
    run_record r;
    start_sample_run();
    scripted_player p;
    const auto keep_hash = [&r] { r.hashes.push_back(screen_hash()); };
    start_new_game(p, 0);
    p.then("clicking the companion's portrait", [] { post_left_click(portrait_point(1)); })
        .wait_for("his reply", [] { return voice_handle >= 1; })
        .then("clicking the hero's portrait", [&r, keep_hash] {
            keep_hash();
            r.selected_after_companion = selected_units();
            // The reply is the latest sounds-archive buffer; reply_is_the_voice checks that
            // voice_handle's 1-based slot in sound_buffers holds that same buffer.
            const auto replies = voice_buffers(from_sounds);
            if (!replies.empty()) {
                const auto& b = buffer(replies.back());
                r.reply = recording_in(b);
                r.reply_rate = b.format.samples_per_second;
                r.reply_is_the_voice = sound_buffers[voice_handle - 1] == b.id;
            }
            post_left_click(portrait_point(0));
        })
        .wait_ticks("looking at him", 20)
        .then("the hero selected", [&r, keep_hash] {
            keep_hash();
            // Still one reply after the hero's portrait, so his click brought none.
            r.replies_after_hero_portrait = voice_buffers(from_sounds).size();
        });
    walk_to_the_market(p);
    talk_to_the_trader(p);
    p.wait_for("his greeting spoken", [] { return !voice_buffers(from_voices).empty(); })
        .then("asking about the thicket", [&r, keep_hash] {
            keep_hash();
            // The first spoken line is the trader's greeting.
            const auto& b = buffer(voice_buffers(from_voices).front());
            r.greeting = recording_in(b);
            r.greeting_rate = b.format.samples_per_second;
            // Answer slot 2 asks about the thicket here and says goodbye at the next step.
            post_left_click(answer_point(2));
        })
        .wait_for("the thicket's line spoken", [] { return voice_buffers(from_voices).size() == 2; })
        .then("saying goodbye", [&r, keep_hash] {
            keep_hash();
            const auto lines = voice_buffers(from_voices);
            // The greeting must have been released before its bytes ran out, that is, cut off by
            // the thicket's line.
            r.greeting_cut_off = cut_off_at(buffer(lines[0]), plat::time_ms());
            r.thicket_line = recording_in(buffer(lines[1]));
            post_left_click(answer_point(2));
        })
        .wait_for("the map again", [] { return panel_mode == panel_map; })
        .then("listening", [&r, keep_hash] {
            keep_hash();
            // Read once the map is back: the goodbye must have released the thicket's line early,
            // and speech_handle -1 means no line is left speaking.
            r.thicket_line_stopped_by_goodbye = cut_off_at(buffer(voice_buffers(from_voices)[1]), plat::time_ms());
            r.speech_after_goodbye = speech_handle;
        });
    // Runs every queued step with a bound of 60000; unfinished and fault report why it fell short,
    // if it did.
    const watched_run run = run_watched(p, 60000);
    r.unfinished = run.unfinished;
    r.faults = run.fault;
    r.buffers = buffers_made();
    return r;
}

// The first run checks each fact it recorded. The second must repeat the first's screen hashes,
// its whole buffer list and its reply, so voices and their random pick play out the same each
// time.
TEST(VoicesRun, TheCompanionAnswersAndTheTradersLinesAreSpokenOneAtATime) {
    const run_record a = play_once();
    // ASSERT stops here, because the later fields mean nothing if the run never finished.
    ASSERT_EQ(a.unfinished, "");
    EXPECT_EQ(a.faults, "");
    EXPECT_EQ(a.selected_after_companion, std::vector<i32>{folk::companion});
    EXPECT_EQ(a.reply.archive, from_sounds);
    EXPECT_GE(a.reply.entry, companion_first_reply);
    EXPECT_LE(a.reply.entry, companion_first_reply + 2);
    EXPECT_EQ(a.reply_rate, 20000u);  // the voice-rate file's deeper voice
    EXPECT_TRUE(a.reply_is_the_voice);
    EXPECT_EQ(a.replies_after_hero_portrait, 1u);
    EXPECT_EQ(a.greeting, (recording{from_voices, static_cast<i32>(pl::trader_greeting_voice)}));
    // The trader has no voice-rate entry, so his line plays at the normal 22050 Hz, while the
    // companion's reply plays at 20000 Hz.
    EXPECT_EQ(a.greeting_rate, 22050u);
    EXPECT_TRUE(a.greeting_cut_off);
    EXPECT_EQ(a.thicket_line, (recording{from_voices, static_cast<i32>(pl::trader_forest_voice)}));
    EXPECT_TRUE(a.thicket_line_stopped_by_goodbye);
    EXPECT_EQ(a.speech_after_goodbye, -1);

    const run_record b = play_once();
    EXPECT_EQ(b.unfinished, "");
    EXPECT_EQ(b.hashes, a.hashes);
    EXPECT_TRUE(b.buffers == a.buffers);
    EXPECT_EQ(b.reply, a.reply);
}

}  // namespace
