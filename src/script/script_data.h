#pragma once
// The dialogue data of the script file QUESTS.RES as the interpreter, the
// conversations, the dialogue page and the journal read it. load_world fills
// the arrays (data/world_database.h); only the quest states change afterwards.
//
// Every number taken from the file is read through the functions below, and a
// number outside its block reads as "none":
//  - a node number beyond the graph reads as a node whose every field is none:
//    a branch node without condition or next link, so entering it ends the
//    conversation, and in an answer list it ends the list;
//  - a word number beyond a pool reads as the end word, so a program or a
//    condition that starts or runs past the pool's end stops there (and such a
//    condition, having no words, holds, as an empty one does);
//  - a text number beyond the table, or an offset beyond the pool, reads as the
//    empty text without a recording;
//  - a dialogue id beyond `dialogue_starts` has no first node;
//  - a quest-state number beyond the 300 states names no state: setting or
//    clearing it changes nothing, and as a condition term it is not set.
#include <cstddef>

#include "base/types.h"
#include "data/world_database.h"
#include "data/world_records.h"

constexpr u16 script_none = 0xFFFF;          // "none" in every node, start and state field
constexpr u32 script_end_word = 0x7FFFFFFF;  // ends a program or a condition

// ---------------------------------------------------------------- the graph

// Node n of the graph; the none node for a number outside it.
const dialogue_node& dialogue_node_at(i32 n);
// A branch node decides where to go; any other node is a line (when it is
// entered) or an answer (when it follows a line).
inline bool is_branch_node(const dialogue_node& node) { return node.text == script_none; }

// The nodes first .. end - 1.
struct node_range {
    i32 first;
    i32 end;
};

// The answer nodes of a line node: the nodes that follow it, up to but not
// including the first branch node (or the end of the graph). Empty for a
// branch node or a number outside the graph.
node_range answer_nodes(i32 line_node);
// The nodes a branch scan from `branch_node` may look at: from the node itself
// up to and including the first node without a condition, which ends every
// scan. When no such node comes before the end of the graph the range runs to
// the end; a scan that finds no holding condition in it leads nowhere.
node_range branch_group(i32 branch_node);

// The first node of a dialogue: a person's `person_id` (0-254) or 256 + a
// ground container's script number. script_none for an id outside the table.
constexpr i32 container_dialogue_base = 256;
i32 dialogue_start(i32 dialogue_id);

// ---------------------------------------------------------------- texts

// The text of text number n (code page 866, or a map directive); "" for a
// number outside the table or an offset outside the pool.
const char* text_of(i32 n);
// The VOICES.RES entry of text n's recording; 0 = none.
u32 text_voice(i32 n);
// True when n names an entry of the text table.
inline bool is_text_number(i32 n) { return n >= 0 && n < text_entry_count; }

// ---------------------------------------------------------------- script words

u32 program_word(i32 n);
u32 condition_word(i32 n);

enum script_word_class : i32 {
    word_class_operation = 3,
    word_class_speaker_flag = 4,
    word_class_quest_state = 5,
};

inline i32 word_class(u32 word) { return static_cast<i32>((word >> 24) & 0x3F); }
// Bit 31: in programs, set (true) or clear a flag or state; in conditions,
// negate the term.
inline bool word_bit_31(u32 word) { return (word >> 31) != 0; }
// Bit 30, conditions only: an AND term (true) or an OR term.
inline bool word_is_and(u32 word) { return ((word >> 30) & 1) != 0; }
// Operation words: the operation number and its signed 16-bit argument.
inline i32 word_operation(u32 word) { return static_cast<i32>(word & 0xFF); }
inline i32 word_argument(u32 word) { return static_cast<i16>(static_cast<u16>(word >> 8)); }
// Quest-state words: the state number (0-65535; only 0-299 name a state).
inline i32 word_state_number(u32 word) { return static_cast<i32>(word & 0xFFFF); }
// Speaker-flag words: 1 << the flag number (bits 0-4), cut to 8 bits, so flag
// numbers 8 to 31 name no bit of `script_flags`.
inline u8 word_flag_mask(u32 word) { return static_cast<u8>(1u << (word & 0x1F)); }

// A flag word in a program: sets (bit 31) or clears its flag in a speaker's
// `script_flags`; flags 8 to 31 change nothing.
void apply_flag_word(u8* script_flags, u32 word);
// A flag word's term in a condition, before its negation: 1 when its flag is
// set in `script_flags`; flags 8 to 31 give 0.
i32 flag_word_term(u8 script_flags, u32 word);

// ---------------------------------------------------------------- quest states

// Quest state n (record n is also the hail flag of person n); null for a
// number outside the 300 states.
quest_state* quest_state_at(i32 n);
constexpr u8 quest_state_set = 0x80;   // known: in the journal, or applied as a map directive
constexpr u8 quest_state_hail = 0x01;  // the person with this `person_id` calls the hero
// True when state n exists and is set.
bool quest_state_known(i32 n);

// ---------------------------------------------------------------- the dialogue page

// Slot 0 holds the speaker's line, slots 1 to `answer_count` the offered
// answers. The dialogue page writes each slot's rectangle as it draws it; the
// hit test reads them.
constexpr i32 dialogue_line_slots = 32;
constexpr i32 answer_slot_limit = dialogue_line_slots - 1;

#pragma pack(push, 1)
struct dialogue_line {
    u32 node;  // the answer's node (unused in slot 0)
    u32 unused_1;
    u32 text;  // text number shown in the slot
    u32 unused_2;
    i32 left;  // screen rectangle of the drawn text, in this order
    i32 right;
    i32 top;
    i32 bottom;
};
#pragma pack(pop)
static_assert(sizeof(dialogue_line) == 32 && offsetof(dialogue_line, text) == 8);
static_assert(offsetof(dialogue_line, left) == 16 && offsetof(dialogue_line, bottom) == 28);

extern dialogue_line dialogue_lines[dialogue_line_slots];
extern i32 answer_count;

// Offers answer node `node` in the next slot (its node and text number) and
// counts it. 0 when the 31 answer slots are taken: a line offers its first 31
// answers whose conditions hold, and no more.
i32 add_answer_slot(i32 node);
