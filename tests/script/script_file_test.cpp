// The script file's seven blocks and how a number read from them that lies
// outside its block reads.
#include <functional>
#include <string>

#include "data/world_database.h"
#include "script/script_data.h"
#include "script_test.h"

namespace {

using fixture::bytes;
using script_test::script_file;

// Pins the file's layout and what the script accessors return for numbers outside their tables.
// Each block_case patches one field, little-endian, in a fresh image of the fixture's untouched
// script and reads it back after load_script. The remaining tests build a script with the
// fixture's builder, load it, and ask each accessor for numbers past both ends of its table. Texts
// then read empty with no voice, words read the end word, starts read 0xFFFF, and quest states
// read null and unknown. A file one byte short is refused and leaves the loaded script in place.
struct block_case {
    const char* what;
    u32 offset;  // in the file
    u32 width;   // bytes written there, little-endian
    u32 value;
    // Called after the load; it must return value.
    std::function<u32()> read;
};

TEST_F(script_file, EveryBlockIsReadFromItsPlaceInTheFile) {
    // Node n's fields sit at 8n, 8n+2, 8n+4 and 8n+6 (program, next, condition, text), so node 1's
    // text is at 14. A text entry's voice is its first 4 bytes. A quest state's flags are its byte
    // 0 and its text its bytes 2 and 3, so state 299's text is at 615000 + 1196 + 2.
    const block_case cases[] = {
        {"node 1 program", 8, 2, 0x1111, [] { return u32{dialogue_node_at(1).program}; }},
        {"node 1 next", 10, 2, 0x2222, [] { return u32{dialogue_node_at(1).next}; }},
        {"node 1 condition", 12, 2, 0x3333, [] { return u32{dialogue_node_at(1).condition}; }},
        {"node 1 text", 14, 2, 0x4444, [] { return u32{dialogue_node_at(1).text}; }},
        {"last node text", 8 * 15999 + 6, 2, 0x0505, [] { return u32{dialogue_node_at(15999).text}; }},
        {"text 1 voice", 128000 + 8, 4, 0x12345678, [] { return text_voice(1); }},
        {"last text voice", 128000 + 8 * 5999, 4, 99, [] { return text_voice(5999); }},
        {"program word 0", 176000, 4, 0x03000105, [] { return program_word(0); }},
        {"last program word", 176000 + 4 * 9999, 4, 9, [] { return program_word(9999); }},
        {"condition word 0", 216000, 4, 0x45000007, [] { return condition_word(0); }},
        {"last condition word", 216000 + 4 * 9999, 4, 10, [] { return condition_word(9999); }},
        {"dialogue 0 start", 256000, 2, 17, [] { return static_cast<u32>(dialogue_start(0)); }},
        {"dialogue 299 start", 256000 + 2 * 299, 2, 11, [] { return static_cast<u32>(dialogue_start(299)); }},
        {"first pool byte", 256600, 1, 'a', [] { return static_cast<u32>(text_of(0)[0]); }},
        {"state 0 flags", 615000, 1, 0x81, [] { return u32{quest_state_at(0)->flags}; }},
        {"state 299 text", 615000 + 4 * 299 + 2, 2, 12, [] { return u32{quest_state_at(299)->text}; }},
    };
    for (const block_case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh image for each case, so earlier patches cannot leak into later reads.
        bytes image = fixture::quests_res_bytes(script.file);
        // The sum of the seven blocks.
        ASSERT_EQ(image.size(), 616200u);
        for (u32 i = 0; i < c.width; ++i) image[c.offset + i] = static_cast<u8>(c.value >> (8 * i));
        ASSERT_EQ(fixture::load_script(folder.path(), image), 1);
        EXPECT_EQ(c.read(), c.value);
    }
}

TEST_F(script_file, AShortFileIsRefusedAndLeavesTheScriptAsItWas) {
    script.node(3, {.text = script.text("Old")});
    // Loads a script first, so the refusal can be seen to keep it.
    load();
    bytes image = fixture::quests_res_bytes(fixture::script_builder{}.file);
    // One byte short of the full 616200.
    image.pop_back();
    EXPECT_EQ(fixture::load_script(folder.path(), image), 0);
    EXPECT_STREQ(exit_message, "Bad file QUESTS.RES");
    EXPECT_STREQ(text_of(dialogue_node_at(3).text), "Old");
}

TEST_F(script_file, ATextEndsAtItsZeroOrAtTheEndOfThePool) {
    script.text("Hello");
    script.text("tail");
    script.file.text_table[1].offset = 358398;  // "yz" fills the last two bytes
    script.file.text_pool[358398] = 'y';
    script.file.text_pool[358399] = 'z';
    // 358400 is one past the pool's last byte and 0xFFFFFFFF is far beyond it; both read as empty.
    script.file.text_table[2].offset = 358400;
    script.file.text_table[3].offset = 0xFFFFFFFF;
    load();
    const struct {
        i32 text;
        const char* expected;
    } cases[] = {{0, "Hello"}, {1, "yz"}, {2, ""}, {3, ""}, {6000, ""}, {-1, ""}, {0xFFFF, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(text_of(c.text), c.expected);
    }
}

TEST_F(script_file, TextsCarryTheirRecordingAndNumbersOutsideTheTableHaveNone) {
    const u16 spoken = script.text("Hi", 42);
    const u16 silent = script.text("Bye");
    load();
    EXPECT_EQ(text_voice(spoken), 42u);
    EXPECT_EQ(text_voice(silent), 0u);
    for (const i32 n : {-1, 6000, 0xFFFF}) EXPECT_EQ(text_voice(n), 0u) << n;
}

TEST_F(script_file, WordsBeyondAPoolReadAsTheEndWord) {
    // A program laid out to the very end of its pool, with no end word of its
    // own, ends there.
    script.file.program_words[9999] = fixture::operation_word(1, 2);
    script.file.condition_words[9999] = fixture::state_word(3);
    load();
    EXPECT_EQ(program_word(9999), fixture::operation_word(1, 2));
    for (const i32 n : {-1, 10000, 0xFFFF}) {
        // -1, 10000 and 0xFFFF lie outside both 10000-word pools.
        EXPECT_EQ(program_word(n), script_end_word) << n;
        EXPECT_EQ(condition_word(n), script_end_word) << n;
    }
}

TEST_F(script_file, DialogueIdsOutsideTheTableHaveNoFirstNode) {
    script.start(0, 5);
    script.start(256 + 43, 9);  // the last container script
    load();
    const struct {
        i32 id, start;
    } cases[] = {{0, 5}, {299, 9}, {1, 0xFFFF}, {300, 0xFFFF}, {256 + 253, 0xFFFF}, {-1, 0xFFFF}};
    for (const auto& c : cases) EXPECT_EQ(dialogue_start(c.id), c.start) << c.id;
}

TEST_F(script_file, QuestStateNumbersOutsideTheTableNameNoState) {
    script.state(0, fixture::none, true);
    script.state(299, fixture::none, true);
    load();
    // A number in range yields a pointer into quest_states itself.
    EXPECT_EQ(quest_state_at(299), &quest_states[299]);
    for (const i32 n : {-1, 300, 0xFFFF}) EXPECT_EQ(quest_state_at(n), nullptr) << n;
    const struct {
        i32 n;
        bool known;
    } cases[] = {{0, true}, {299, true}, {1, false}, {300, false}, {-1, false}};
    for (const auto& c : cases) EXPECT_EQ(quest_state_known(c.n), c.known) << c.n;
}

}  // namespace
