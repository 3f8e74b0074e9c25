/*
 * Fills a quests_res_contents in memory. Texts are appended to a pool in order, and programs and
 * conditions to word arrays as runs closed by end_word. Nodes, dialogue starts and quest states
 * are stored at the indices given. The fill counters only grow, so each returned number stays
 * valid, and at() throws when an array is full. load_script writes the image and runs the game's
 * loader.
 */
#include "support/script_builder.h"

#include <algorithm>

#include "data/world_database.h"

namespace fixture {
namespace {

// The word class sits in bits 24 and up; with_bit_31 and and_term later add bits 31 and 30.
u32 class_word(u32 word_class, u32 low_bits) { return word_class << 24 | low_bits; }

u16 append_run(std::vector<u32>& pool, u16* fill, const std::vector<u32>& words) {
    const u16 first = *fill;
    for (const u32 word : words) pool.at((*fill)++) = word;
    // Every run is closed by its own end word, so even an empty run is a valid run.
    pool.at((*fill)++) = end_word;
    return first;
}

}  // namespace

u32 operation_word(i32 operation, i32 argument) {
    // The operation goes in bits 0–7 and the argument's low 16 bits in bits 8–23, so a negative
    // argument wraps. Example: operation 88 with argument -1 gives 0x03000000 | 0xFFFF00 | 0x58 =
    // 0x03FFFF58.
    return class_word(3, static_cast<u32>(operation & 0xFF) | (static_cast<u32>(argument) & 0xFFFF) << 8);
}
u32 flag_word(i32 flag) { return class_word(4, static_cast<u32>(flag) & 0x1F); }
u32 state_word(i32 state) { return class_word(5, static_cast<u32>(state) & 0xFFFF); }

script_builder::script_builder() {
    for (dialogue_node& n : file.dialogue_graph) n = {none, none, none, none};
    std::fill(file.program_words.begin(), file.program_words.end(), end_word);
    std::fill(file.condition_words.begin(), file.condition_words.end(), end_word);
    std::fill(file.dialogue_starts.begin(), file.dialogue_starts.end(), none);
    for (quest_state& s : file.quest_states) s = {0, 0, none};
}

u16 script_builder::text(const std::string& bytes, u32 voice) {
    const u16 number = text_count_++;
    // The entry records the pool offset before the bytes are copied, and a zero byte closes the
    // text.
    file.text_table.at(number) = {voice, pool_fill_};
    for (const char c : bytes) file.text_pool.at(pool_fill_++) = c;
    file.text_pool.at(pool_fill_++) = '\0';
    return number;
}

u16 script_builder::program(const std::vector<u32>& words) {
    return append_run(file.program_words, &program_fill_, words);
}

u16 script_builder::condition(const std::vector<u32>& words) {
    return append_run(file.condition_words, &condition_fill_, words);
}

void script_builder::node(i32 n, node_fields f) {
    file.dialogue_graph.at(n) = {f.program, f.next, f.condition, f.text};
}

void script_builder::start(i32 dialogue_id, u16 node) { file.dialogue_starts.at(dialogue_id) = node; }

void script_builder::state(i32 n, u16 text, bool set) {
    // 0x80 is the set bit of the quest state's flags.
    file.quest_states.at(n) = {static_cast<u8>(set ? 0x80 : 0), 0, text};
}

i32 load_script(const std::string& folder, const bytes& image) {
    if (!write_file(folder, "QUESTS.RES", image)) return -1;
    return load_script_file();
}

i32 load_script(const std::string& folder, const script_builder& script) {
    return load_script(folder, quests_res_bytes(script.file));
}

}  // namespace fixture
