// The interpreter's budget of words and nodes per call: a damaged graph
// whose answer lists and branch chains run through the whole file ends at
// once, while the longest program the pool holds still runs to its end.
#include "script/interpreter.h"

#include <vector>

#include "operation_spies.h"
#include "script/script_data.h"
#include "script_test.h"
#include "support/location_state.h"
#include "units/units.h"

namespace {

using fixture::and_term;
using fixture::operation_word;
using script_test::spied_operations;

constexpr i32 op_x = 1;  // a stand-in test
constexpr i32 here = 7;
constexpr i32 long_run = 9000;  // words

class InterpreterBudget : public script_test::script_file {
protected:
    void SetUp() override {
        script_file::SetUp();
        test_support::reset_location_state(here);
        speaker = &units[3];
        script_wait = script_running;
        answer_count = 0;
    }
    void TearDown() override {
        speaker = nullptr;
        answer_count = 0;
        script_file::TearDown();
    }
    // A run of `long_run` AND terms of op X.
    u16 long_condition() { return script.condition(std::vector<u32>(long_run, and_term(operation_word(op_x, 0)))); }
};

TEST_F(InterpreterBudget, TheLongestProgramRunsToItsEnd) {
    const u16 program = script.program(std::vector<u32>(script_word_count - 1, operation_word(op_x, 0)));
    load();
    spied_operations ops({op_x});
    run_program(program);
    EXPECT_EQ(ops.calls().size(), static_cast<std::size_t>(script_word_count - 1));
}

// Every answer of a line thousands of nodes long has a condition thousands
// of words long: the answers offered stop when the budget is spent.
TEST_F(InterpreterBudget, AnswersPastTheBudgetAreNotOffered) {
    const u16 condition = long_condition();
    const u16 text = script.text("Line.");
    script.node(0, {.text = text});
    for (i32 n = 1; n < dialogue_node_count - 1; ++n) script.node(n, {.condition = condition, .text = text});
    load();
    spied_operations ops({op_x});
    ops.answer(op_x, 1);
    current_node = 0;
    EXPECT_EQ(enter_dialogue_node(), 1);
    EXPECT_LE(ops.calls().size(), static_cast<std::size_t>(interpreter_step_budget));
    EXPECT_EQ(answer_count, interpreter_step_budget / (long_run + 2));
}

// A branch group as long as the graph whose last node leads back to its
// first: each pass reads every node, and the budget ends the conversation.
TEST_F(InterpreterBudget, ABranchChainThatGoesRoundEndsTheConversation) {
    const u16 condition = script.condition({and_term(operation_word(op_x, 0))});
    const i32 last = dialogue_node_count - 2;
    for (i32 n = 0; n < last; ++n) script.node(n, {.condition = condition});
    script.node(last, {.next = 0});
    load();
    spied_operations ops({op_x});
    ops.answer(op_x, 0);
    current_node = 0;
    EXPECT_EQ(enter_dialogue_node(), 0);
    EXPECT_LE(ops.calls().size(), static_cast<std::size_t>(interpreter_step_budget));
    EXPECT_GT(ops.calls().size(), static_cast<std::size_t>(last));  // it went round at least once
}

// Each call from outside has the whole budget again.
TEST_F(InterpreterBudget, EveryCallHasTheWholeBudget) {
    const u16 condition = long_condition();
    load();
    spied_operations ops({op_x});
    ops.answer(op_x, 1);
    for (i32 k = 0; k < 10; ++k) EXPECT_EQ(eval_condition(condition), 1) << k;
    EXPECT_EQ(ops.calls().size(), static_cast<std::size_t>(10 * long_run));
}

}  // namespace
