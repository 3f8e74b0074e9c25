#pragma once
// The script interpreter: runs programs (runs of script words that act),
// evaluates conditions (runs of words that test) and enters dialogue nodes,
// filling `dialogue_lines` with the speaker's line and the answers whose
// conditions hold. A program may suspend itself to wait for a fade or for a
// scripted journey; the conversation code resumes it on a later tick from
// `resume_word`. Nothing here is saved except through the quest states.
#include "base/types.h"
#include "sound/voices.h"

struct unit;
struct village;

// The person the hero talks or trades with; null in a container's script.
// Flag words and the speaker operations act on it.
extern unit* speaker;
// The village the village operations act on; null for none.
extern village* script_village;
// The location whose record the ship operations read.
extern i32 script_location;
// The node of the line shown, or of the chosen answer while its program runs.
extern i32 current_node;

// Why the program is suspended. While it is not 0 no answer can be chosen and
// no person hails the hero.
enum script_wait_reason : i32 {
    script_running = 0,
    script_waits_for_fade = 1,
    script_waits_for_journey = 2,
};
extern i32 script_wait;
// The word of `program_words` at which the suspended program goes on;
// meaningful only while `script_wait` is not 0.
extern i32 resume_word;

// The operations: 0-41 test (a non-zero result holds), 42-92 act. Each takes
// its word's signed 16-bit argument widened to 32 bits. An operation number
// outside the table does nothing, and as a term it does not hold.
constexpr i32 script_operation_count = 93;
constexpr i32 first_action_operation = 42;
using script_operation = i32 (*)(i32 argument);
extern script_operation script_op_table[script_operation_count];

// Each call from outside reads at most this many words and nodes, the calls
// it makes itself included. A damaged graph whose branch chains and answer
// lists run through all 16,000 nodes, each with a condition thousands of
// words long, would read for hours; a sound line with its answers reads a
// few hundred, and the longest program the pool holds fits. Past the budget
// a program stops, a condition does not hold, a branch leads nowhere and no
// further answer is offered.
constexpr i32 interpreter_step_budget = 1 << 16;

// Runs the program that starts at that word of `program_words`, up to its end
// word or until an operation suspends it.
void run_program(u32 start_word);
// 1 when the condition that starts at that word of `condition_words` holds.
// Words are taken left to right without precedence and with short circuit:
// an AND word is evaluated only while the result is 1, an OR word only while
// it is 0, and a word not evaluated calls no operation.
i32 eval_condition(u32 start_word);
// Enters `current_node`, following branch nodes to a line: runs the line's
// program, offers the answers whose conditions then hold and starts the
// line's recording. 1 when a line with at least one answer is shown, 0 when
// the conversation ends here.
i32 enter_dialogue_node();
