#include "script/interpreter.h"

#include <cstdint>

#include "script/quest_states.h"
#include "script/script_data.h"
#include "sound/media.h"
#include "units/units.h"

unit* speaker = nullptr;
village* script_village = nullptr;
i32 script_location = 0;
i32 current_node = 0;
i32 script_wait = script_running;
i32 resume_word = 0;

namespace {

// A chain of branch nodes longer than the graph has nodes must lead back to
// itself; the conversation ends there instead of going round for ever.
constexpr i32 longest_branch_chain = dialogue_node_count;

// What is left of the budget of the call from outside now running.
i32 steps_left = 0;
i32 call_depth = 0;

// A call from outside gets the whole budget; the calls it makes share it.
void begin_call() {
    if (call_depth++ == 0) steps_left = interpreter_step_budget;
}
void end_call() { --call_depth; }
// Takes one step of the budget; false when none is left.
bool take_step() {
    if (steps_left <= 0) return false;
    --steps_left;
    return true;
}

constexpr i32 voices_archive = 1;  // the line's recording comes from VOICES.RES

bool holds_on_none(u16 condition) { return condition == script_none || eval_condition(condition) != 0; }

i32 call_operation(u32 word) {
    const i32 n = word_operation(word);
    if (n >= script_operation_count || script_op_table[n] == nullptr) return 0;
    return script_op_table[n](word_argument(word));
}

void set_or_clear_state(u32 word) {
    quest_state* state = quest_state_at(word_state_number(word));
    if (state == nullptr) return;
    if (word_bit_31(word)) apply_quest_state(state);
    // Clearing forgets the state only: a map directive once carried out
    // stays until its location is entered again.
    else state->flags &= static_cast<u8>(~quest_state_set);
}

// The term of an evaluated word before its own negation; `last` is the term
// last computed in this condition, which a word of no known class repeats.
i32 word_term(u32 word, i32 last) {
    switch (word_class(word)) {
    case word_class_operation: return call_operation(word) != 0 ? 1 : 0;
    case word_class_speaker_flag: return speaker ? flag_word_term(speaker->script_flags, word) : 0;
    case word_class_quest_state: return quest_state_known(word_state_number(word)) ? 1 : 0;
    default: return last;
    }
}

// From the branch node n on, the next link of the first node whose condition
// holds (a node without condition ends the group); script_none when the scan
// leads nowhere.
i32 branch_target(i32 n) {
    for (i32 k = n; k >= 0 && k < dialogue_node_count && take_step(); ++k) {
        const dialogue_node& node = dialogue_node_at(k);
        if (holds_on_none(node.condition)) return node.next;
    }
    return script_none;
}

// The nodes after the line up to the first without text are its answers.
void offer_answers(i32 line) {
    for (i32 m = line + 1; m < dialogue_node_count && take_step(); ++m) {
        const dialogue_node& answer = dialogue_node_at(m);
        if (is_branch_node(answer)) return;
        if (holds_on_none(answer.condition) && !add_answer_slot(m)) return;
    }
}

void run_words(u32 start_word) {
    for (u32 w = start_word; w < static_cast<u32>(script_word_count) && take_step(); ++w) {
        const u32 word = program_word(static_cast<i32>(w));
        if (word == script_end_word) return;
        switch (word_class(word)) {
        case word_class_operation:
            call_operation(word);
            if (script_wait != script_running) {
                resume_word = static_cast<i32>(w + 1);
                return;
            }
            break;
        case word_class_speaker_flag:
            if (speaker) apply_flag_word(&speaker->script_flags, word);
            break;
        case word_class_quest_state: set_or_clear_state(word); break;
        default: break;
        }
    }
}

i32 evaluate_words(u32 start_word) {
    i32 result = 1;
    // A word of no known class before any term repeats the starting value,
    // so that on its own it changes nothing.
    i32 last_term = 1;
    for (u32 w = start_word; w < static_cast<u32>(script_word_count); ++w) {
        if (!take_step()) return 0;
        const u32 word = condition_word(static_cast<i32>(w));
        if (word == script_end_word) break;
        if (word_is_and(word) ? result != 1 : result != 0) continue;
        i32 term = word_term(word, last_term);
        if (word_bit_31(word)) term = term ? 0 : 1;
        last_term = result = term;
    }
    return result;
}

i32 enter_node() {
    answer_count = 0;
    i32 n = current_node;
    for (i32 hops = 0; is_branch_node(dialogue_node_at(n)); ++hops) {
        const i32 next = branch_target(n);
        if (next == script_none || hops >= longest_branch_chain) return 0;
        n = next;
    }
    current_node = n;
    const dialogue_node& line = dialogue_node_at(n);
    if (line.program != script_none) run_program(line.program);
    dialogue_lines[0].text = line.text;
    const u32 voice = text_voice(line.text);
    offer_answers(n);
    if (answer_count == 0) return 0;
    if (voice != 0 && voice <= INT32_MAX) play_speech(voices_archive, static_cast<i32>(voice));
    return 1;
}

}  // namespace

void run_program(u32 start_word) {
    begin_call();
    run_words(start_word);
    end_call();
}

i32 eval_condition(u32 start_word) {
    begin_call();
    const i32 result = evaluate_words(start_word);
    end_call();
    return result;
}

i32 enter_dialogue_node() {
    begin_call();
    const i32 shown = enter_node();
    end_call();
    return shown;
}
