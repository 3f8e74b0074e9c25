#pragma once
// Builds a small script file QUESTS.RES on top of the file writer: a few
// nodes, texts, programs, conditions, dialogue starts and quest states, with
// everything else "none", so a test writes only what shows its behaviour.
#include <string>
#include <vector>

#include "base/types.h"
#include "support/fixture_bytes.h"
#include "support/world_db_writer.h"

namespace fixture {

constexpr u16 none = 0xFFFF;
constexpr u32 end_word = 0x7FFFFFFF;

// Script words. Bit 31 sets (programs) or negates (conditions); bit 30 makes
// a condition word an AND term.
u32 operation_word(i32 operation, i32 argument);
u32 flag_word(i32 flag);
u32 state_word(i32 state);
inline u32 with_bit_31(u32 word) { return word | 0x80000000u; }
inline u32 and_term(u32 word) { return word | 0x40000000u; }

// The fields of a node; every one none unless named (a branch node without
// condition or next link).
struct node_fields {
    u16 program = none;
    u16 next = none;
    u16 condition = none;
    u16 text = none;
};

class script_builder {
public:
    // Every node, dialogue start and quest-state text none, every word the end
    // word; text entries not added read the empty text at offset 0.
    script_builder();

    // Adds a text (code page 866 bytes, or a map directive) to the pool; its
    // text number.
    u16 text(const std::string& bytes, u32 voice = 0);
    // Adds a run of words ended by the end word; the number of its first word.
    u16 program(const std::vector<u32>& words);
    u16 condition(const std::vector<u32>& words);
    void node(i32 n, node_fields fields);
    void start(i32 dialogue_id, u16 node);
    // Quest state n with its text number (none: no text), set or not.
    void state(i32 n, u16 text, bool set = false);

    quests_res_contents file;

private:
    u32 pool_fill_ = 1;  // offset 0 holds the empty text
    u16 text_count_ = 0;
    u16 program_fill_ = 0;
    u16 condition_fill_ = 0;
};

// Writes the file into `folder` as QUESTS.RES and reads it with the game's
// loader (data_dir must name the folder); the loader's result.
i32 load_script(const std::string& folder, const bytes& image);
i32 load_script(const std::string& folder, const script_builder& script);

}  // namespace fixture
