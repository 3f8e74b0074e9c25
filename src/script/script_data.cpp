/*
 * Holds the dialogue line slots and gives range-checked access to the dialogue graph, the script
 * word pools, the texts and the quest states. An out-of-range number yields a node whose fields
 * are all script_none, the end word, no text or null, so nothing reads past a table. A line's
 * answers are the non-branch nodes that follow it up to the next branch node.
 */
#include "script/script_data.h"

dialogue_line dialogue_lines[dialogue_line_slots];
i32 answer_count = 0;

namespace {

constexpr dialogue_node none_node = {script_none, script_none, script_none, script_none};

bool is_node_number(i32 n) { return n >= 0 && n < dialogue_node_count; }

u32 pool_word(const u32 (&pool)[script_word_count], i32 n) {
    // A program or condition that runs off the pool meets the end word there and stops.
    return n >= 0 && n < script_word_count ? pool[n] : script_end_word;
}

}  // namespace

const dialogue_node& dialogue_node_at(i32 n) { return is_node_number(n) ? dialogue_graph[n] : none_node; }

node_range answer_nodes(i32 line_node) {
    // Neither a branch node nor a number outside the graph has answers; {0, 0} is an empty range.
    if (!is_node_number(line_node) || is_branch_node(dialogue_graph[line_node])) return {0, 0};
    i32 end = line_node + 1;
    while (end < dialogue_node_count && !is_branch_node(dialogue_graph[end])) ++end;
    return {line_node + 1, end};
}

node_range branch_group(i32 branch_node) {
    if (!is_node_number(branch_node)) return {0, 0};
    i32 last = branch_node;
    while (last < dialogue_node_count && dialogue_graph[last].condition != script_none) ++last;
    return {branch_node, last < dialogue_node_count ? last + 1 : dialogue_node_count};
}

i32 dialogue_start(i32 dialogue_id) {
    return dialogue_id >= 0 && dialogue_id < dialogue_count ? dialogue_starts[dialogue_id] : script_none;
}

const char* text_of(i32 n) {
    if (!is_text_number(n) || text_table[n].offset >= text_pool_bytes) return "";
    // The pool's guard byte ends a text that runs to the end of the block.
    return text_pool + text_table[n].offset;
}

u32 text_voice(i32 n) { return is_text_number(n) ? text_table[n].voice : 0; }

u32 program_word(i32 n) { return pool_word(program_words, n); }
u32 condition_word(i32 n) { return pool_word(condition_words, n); }

void apply_flag_word(u8* script_flags, u32 word) {
    const u8 mask = word_flag_mask(word);
    if (word_bit_31(word)) *script_flags |= mask;
    else *script_flags &= static_cast<u8>(~mask);
}

i32 flag_word_term(u8 script_flags, u32 word) { return (script_flags & word_flag_mask(word)) != 0 ? 1 : 0; }

quest_state* quest_state_at(i32 n) { return n >= 0 && n < quest_state_count ? &quest_states[n] : nullptr; }

bool quest_state_known(i32 n) {
    const quest_state* state = quest_state_at(n);
    return state != nullptr && (state->flags & quest_state_set) != 0;
}

i32 add_answer_slot(i32 node) {
    if (answer_count < 0 || answer_count >= answer_slot_limit) return 0;
    // answer_count is raised before it is used, so the first answer goes to slot 1, slot 0 is
    // never written here, and answer_count ends as the number of answers.
    dialogue_line& slot = dialogue_lines[++answer_count];
    slot.node = static_cast<u32>(node);
    slot.text = dialogue_node_at(node).text;
    return 1;
}
