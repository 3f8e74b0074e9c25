// Damaged and hostile script files: whatever a loaded file holds, reading every
// dialogue, text, word and quest state and applying every directive stays
// inside the arrays (the sanitizers watch every read and write).
#include <random>
#include <string>

#include "data/world_database.h"
#include "script/script_data.h"
#include "script_test.h"
#include "support/script_walk.h"
#include "world/locations.h"

namespace {

using fixture::bytes;
using script_test::script_file;

// Serializes a small story into a file image, then in each of 400 rounds stacks one to eight
// random damages on a copy, sometimes truncates it, picks a current location, and loads and walks
// it. The offsets below locate each block in the image, and damage aims at them. The fixed seed
// makes every round repeatable, and the SCOPED_TRACE number names a failing round. The dialogue
// graph comes first, at 8 bytes per node.
constexpr u32 graph_offset = 0;
// 16000 nodes of 8 bytes end at 128000.
constexpr u32 texts_offset = 128000;
// Past 6000 eight-byte text entries: 128000 + 48000.
constexpr u32 programs_offset = 176000;
// Past 10000 four-byte program words; the condition words take as many, up to 256000.
constexpr u32 conditions_offset = 216000;
constexpr u32 starts_offset = 256000;
// Past 300 two-byte dialogue starts: 256000 + 600.
constexpr u32 pool_offset = 256600;
// Past the 358400-byte text pool; 300 four-byte quest states then end the image at 616200.
constexpr u32 states_offset = 615000;
constexpr u32 directive_room = 40;  // bytes kept for each directive text
constexpr i32 directive_texts = 4;

// A small script like the game's: two dialogues with branches, lines,
// answers, programs and conditions, a container script, and quest states
// with journal lines and directives.
fixture::script_builder small_story(u16* first_directive_text) {
    using namespace fixture;
    script_builder s;
    // The second argument is the text's recording number; texts made without one have none.
    const u16 greeting = s.text("Привет, путник.", 5);
    const u16 yes = s.text("Да.", 6);
    const u16 no = s.text("Нет.");
    const u16 again = s.text("Снова ты?");
    *first_directive_text = s.text(std::string(directive_room - 1, ' '));
    for (i32 k = 1; k < directive_texts; ++k) s.text(std::string(directive_room - 1, ' '));
    s.start(0, 0);
    s.node(0, {.next = 20, .condition = s.condition({and_term(state_word(3))})});
    s.node(1, {.next = 10});
    s.node(10, {.program = s.program({with_bit_31(state_word(3)), operation_word(12, -5)}), .text = greeting});
    s.node(11, {.next = 20, .condition = s.condition({and_term(flag_word(2)), with_bit_31(state_word(4))}),
                .text = yes});
    s.node(12, {.program = s.program({with_bit_31(flag_word(2)), state_word(1)}), .text = no});
    s.node(20, {.text = again});
    s.node(21, {.next = 10, .text = yes});
    s.start(256, 30);
    s.node(30, {.program = s.program({with_bit_31(state_word(2))}), .text = again});
    s.node(31, {.text = no});
    s.state(0, s.text("Найти меч"), true);
    // Quest states 1 to 4 carry the directive texts, numbered on from the first; the third
    // argument is true only for states 1 and 2.
    for (i32 k = 0; k < directive_texts; ++k) s.state(1 + k, static_cast<u16>(*first_directive_text + k), k < 2);
    s.file.quest_states[5].flags = 0x01;
    return s;
}

class damaged_script : public script_file {
protected:
    std::mt19937 random{20240611u};
    u16 directive_text = 0;
    bytes story;

    void SetUp() override {
        script_file::SetUp();
        script = small_story(&directive_text);
        story = fixture::quests_res_bytes(script.file);
    }
    void TearDown() override {
        current_location = -1;
        script_file::TearDown();
    }

    // Plain modulo of the generator, so n must not be zero.
    u32 below(u32 n) { return random() % n; }
    u32 any_value() {
        const u32 edges[] = {0, 1, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF, 5999, 6000, 9999, 10000, 15999, 16000,
                             299, 300, 358399, 358400, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
        // Half the values are raw 32-bit draws. The rest are edges: the 16-bit and 32-bit sign
        // boundaries and, for each table, its last index and the first one past it (for example
        // 5999 and 6000 for texts).
        return below(2) ? random() : edges[below(std::size(edges))];
    }
    void put(bytes& image, u32 at, u32 value, u32 width) {
        // Little-endian and clipped at the image end: value 0x1234 of width 2 at 10 sets byte 10
        // to 0x34 and byte 11 to 0x12.
        for (u32 i = 0; i < width && at + i < image.size(); ++i) image[at + i] = static_cast<u8>(value >> (8 * i));
    }
    std::string any_number() {
        const char* const forms[] = {"-1", "0", "5", "159", "160", "255", "256", "999", "1000", "0x7FFFFFFF",
                                     "0x80000000", "-0x10", "017", "4294967296", "0x", "", " 3", "+2"};
        // Two numbers in three are listed forms at parsing edges: empty, a bare 0x, a sign, a
        // leading space, a leading zero, and 4294967296, just past 32 bits. The rest are signed
        // decimal draws.
        return below(3) ? forms[below(std::size(forms))] : std::to_string(static_cast<i32>(random()));
    }
    std::string any_directive() {
        const char* const keywords[] = {"MAP=", "LANDSCAPE=", "OBJECT=", "MAP", "Map="};
        std::string text = keywords[below(std::size(keywords))];
        // Half the directives name 5, the location that most rounds stand in.
        text += below(2) ? "5" : any_number();
        for (i32 k = 0; k < 3; ++k) {
            text += below(20) ? "," : ";";
            text += any_number();
        }
        // Cut to 39 characters so that the text and its zero fit in the room.
        return text.substr(0, directive_room - 1);
    }
    void damage(bytes& image) {
        // Read from the builder's table, not from the damaged image, so the directive slots are
        // found whatever else was hit.
        const u32 texts_start = script.file.text_table[directive_text].offset;
        switch (below(8)) {
        case 0: image[below(static_cast<u32>(image.size()))] = static_cast<u8>(random()); break;
        // One of the four 16-bit fields of one of the first 40 nodes.
        case 1: put(image, graph_offset + 8 * below(40) + 2 * below(4), any_value(), 2); break;
        // The first or second 4-byte word of one of the first 12 text entries.
        case 2: put(image, texts_offset + 8 * below(12) + 4 * below(2), any_value(), 4); break;
        case 3: put(image, (below(2) ? programs_offset : conditions_offset) + 4 * below(16), any_value(), 4); break;
        case 4: put(image, starts_offset + 2 * (below(2) ? 0 : below(300)), any_value(), 2); break;
        case 5: put(image, states_offset + 4 * below(8) + below(4), random(), 1); break;
        // Puts a nonzero byte in one of the last 8 pool bytes, so a text may run to the end of the
        // pool without a zero.
        case 6: put(image, pool_offset + 358400 - 1 - below(8), 'x', 1); break;
        default: {
            const std::string text = any_directive();
            // Each placeholder lies directive_room bytes after the one before, so the four must
            // sit back to back in the pool; the rest of the room is zeroed.
            const u32 at = pool_offset + texts_start + directive_room * below(directive_texts);
            for (u32 i = 0; i < directive_room; ++i) image[at + i] = i < text.size() ? text[i] : 0;
            break;
        }
        }
    }
};

TEST_F(damaged_script, EveryDamagedFileLoadsAndIsWalkedWithinItsArrays) {
    for (i32 round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        bytes image = story;
        for (u32 n = 1 + below(8); n > 0; --n) damage(image);
        // One round in 25 truncates the image to a length below its full size, possibly 0; such a
        // file must be refused, so the expected return is 0.
        const bool cut = below(25) == 0;
        if (cut) image.resize(below(static_cast<u32>(image.size())));
        current_location = below(4) ? 5 : static_cast<i32>(any_value());
        ASSERT_EQ(fixture::load_and_walk_script(folder.path(), image), cut ? 0 : 1);
        EXPECT_GE(answer_count, 0);
        EXPECT_LE(answer_count, answer_slot_limit);
    }
}

// Every field of such an image reads the same pattern. For example, fill 0xFF makes each 16-bit
// field 0xFFFF and each 32-bit word 0xFFFFFFFF, and the fill is also the current location.
TEST_F(script_file, FilesOfOneRepeatedByteAreWalkedWithinTheirArrays) {
    for (const u8 fill : {0x00, 0x01, 0x41, 0x7F, 0x80, 0xFF}) {
        SCOPED_TRACE(fill);
        current_location = fill;
        EXPECT_EQ(fixture::load_and_walk_script(folder.path(), bytes(616200, fill)), 1);
    }
    // script_file's TearDown clears only data_dir, so the location is restored here.
    current_location = -1;
}

}  // namespace
