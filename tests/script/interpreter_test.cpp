// The interpreter: conditions taken left to right with short circuit,
// programs that set flags and states and call operations (and suspend), and
// entering nodes through branch groups to a line with its answers.
#include "script/interpreter.h"

#include <string>
#include <vector>

#include "operation_spies.h"
#include "script/script_data.h"
#include "script/script_ops.h"
#include "script_test.h"
#include "speech_requests.h"
#include "support/location_state.h"
#include "units/units.h"
#include "world/cell_map.h"

namespace {

using fixture::and_term;
using fixture::flag_word;
using fixture::none;
using fixture::operation_word;
using fixture::state_word;
using fixture::with_bit_31;
using script_test::operation_call;
using script_test::speech_request;
using script_test::speech_requests;
using script_test::spied_operations;

constexpr i32 op_x = 1, op_y = 2, op_z = 3;  // stand-ins named X, Y and Z below
constexpr i32 op_waits = 64;                  // a stand-in that suspends the program
// Its class bits match no known word class; the tests use it to show that such a word repeats the
// last term.
constexpr u32 unknown_class_word = 0x3A000000u;
constexpr i32 here = 7;

u32 op(i32 n, i32 argument = 0) { return operation_word(n, argument); }
// Sets bit 31: in a condition it negates the term, and in a program it sets a flag or state
// instead of clearing it.
u32 no(u32 word) { return with_bit_31(word); }

class Interpreter : public script_test::script_file {
protected:
    void SetUp() override {
        script_file::SetUp();
        test_support::reset_location_state(here);
        speaker = &units[3];
        speaker->script_flags = 0;
        script_wait = script_running;
        // No program is left suspended, so resume_word starts at 0.
        resume_word = 0;
        answer_count = 0;
        // Speech requests are collected globally, so they are cleared for each test.
        speech_requests().clear();
    }
    void TearDown() override {
        script_wait = script_running;
        speaker = nullptr;
        script_file::TearDown();
    }
    // Op 64 stands in for an operation that makes the program wait.
    static void make_op_wait(spied_operations& ops) {
        ops.on_call(op_waits, [](i32) { script_wait = script_waits_for_fade; });
    }
};

// ---------------------------------------------------------------- conditions

TEST_F(Interpreter, ConditionsAreTakenLeftToRightWithShortCircuit) {
    struct row {
        const char* name;
        std::vector<u32> words;
        i32 x, y, z;  // what X, Y and Z answer
        i32 holds;
        std::vector<i32> called;
    };
    // The running value starts at 1. An AND word is evaluated only while the value is true, and a
    // plain (OR) word only while it is false; each evaluated term replaces the value. For example,
    // X false skips Y, and then Z is evaluated and decides. OR words alone are skipped, so the
    // result is the start's 1.
    const std::vector<row> rows = {
        {"no words", {}, 0, 0, 0, 1, {}},
        {"OR words alone are never evaluated", {op(op_x), op(op_y)}, 0, 0, 0, 1, {}},
        {"an OR word first leaves the AND words to decide", {op(op_z), and_term(op(op_x)), and_term(op(op_y))},
         1, 0, 1, 0, {op_x, op_y}},
        {"X false: Y is skipped and Z decides (true)", {and_term(op(op_x)), and_term(op(op_y)), op(op_z)}, 0, 1,
         1, 1, {op_x, op_z}},
        {"X false: Y is skipped and Z decides (false)", {and_term(op(op_x)), and_term(op(op_y)), op(op_z)}, 0, 1,
         0, 0, {op_x, op_z}},
        {"X and Y hold: Z is skipped", {and_term(op(op_x)), and_term(op(op_y)), op(op_z)}, 1, 1, 0, 1,
         {op_x, op_y}},
        {"any non-zero result holds", {and_term(op(op_x))}, -3, 0, 0, 1, {op_x}},
        {"bit 31 negates the term", {no(and_term(op(op_x)))}, 1, 0, 0, 0, {op_x}},
        {"a negated failing term holds", {no(and_term(op(op_x)))}, 0, 0, 0, 1, {op_x}},
        {"a word of no known class repeats the last term", {and_term(op(op_x)), and_term(unknown_class_word)}, 1,
         0, 0, 1, {op_x}},
        {"... after that term's negation, then its own", {no(and_term(op(op_x))), no(and_term(unknown_class_word))},
         0, 0, 0, 0, {op_x}},
        {"... and repeats the start's 1 when it comes first", {and_term(unknown_class_word)}, 0, 0, 0, 1, {}},
        {"an operation outside the table does not hold", {and_term(op(200))}, 0, 0, 0, 0, {}},
        {"... and negated it holds", {no(and_term(op(200)))}, 0, 0, 0, 1, {}},
    };
    // All conditions are built before load(), then each is evaluated from its own start word.
    std::vector<u16> starts;
    for (const row& r : rows) starts.push_back(script.condition(r.words));
    load();
    spied_operations ops({op_x, op_y, op_z});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const row& r = rows[i];
        SCOPED_TRACE(r.name);
        // Calls are forgotten for each row, so each row's call list is only its own.
        ops.forget_calls();
        ops.answer(op_x, r.x);
        ops.answer(op_y, r.y);
        ops.answer(op_z, r.z);
        EXPECT_EQ(eval_condition(starts[i]), r.holds);
        EXPECT_EQ(ops.called(), r.called);
    }
}

TEST_F(Interpreter, FlagAndStateTermsReadTheSpeakerAndTheQuestStates) {
    struct row {
        const char* name;
        u32 word;
        bool with_speaker;
        i32 holds;
    };
    const row rows[] = {
        {"a set flag of the speaker", and_term(flag_word(2)), true, 1},
        {"a clear flag", and_term(flag_word(3)), true, 0},
        {"flag 9 names no flag", and_term(flag_word(9)), true, 0},
        {"flag 9 negated", no(and_term(flag_word(9))), true, 1},
        {"a flag without a speaker", and_term(flag_word(2)), false, 0},
        {"a set quest state", and_term(state_word(5)), true, 1},
        {"a quest state not set", and_term(state_word(6)), true, 0},
        {"a state number past the 300", and_term(state_word(300)), true, 0},
        {"... negated", no(and_term(state_word(300))), true, 1},
    };
    std::vector<u16> starts;
    for (const row& r : rows) starts.push_back(script.condition({r.word}));
    // Only state 5 is set in the file, so state 6 shows a clear state.
    script.state(5, none, true);
    load();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        speaker = rows[i].with_speaker ? &units[3] : nullptr;
        // Only bit 2 is set, so flag 2 holds and flag 3 does not.
        units[3].script_flags = 0x04;
        EXPECT_EQ(eval_condition(starts[i]), rows[i].holds);
    }
}

TEST_F(Interpreter, AnOperationTestedInAConditionSeesItsArgumentSignExtended) {
    // The argument -5 must arrive as -5 and not as a large positive number, while 32767 arrives
    // unchanged.
    const u16 c = script.condition({and_term(op(op_x, -5)), and_term(op(op_x, 32767))});
    load();
    spied_operations ops({op_x});
    ops.answer(op_x, 1);
    eval_condition(c);
    EXPECT_EQ(ops.calls(), (std::vector<operation_call>{{op_x, -5}, {op_x, 32767}}));
}

// ---------------------------------------------------------------- programs

TEST_F(Interpreter, AProgramSetsFlagsAndStatesAndCallsItsOperationsInOrder) {
    // From flags 0x01, setting flag 1 and clearing flag 0 gives 0x02; flag 9 and state 300 are
    // ignored. Only X and Y are called, with -7 and 300: the word of no class and the operation
    // 200 change nothing.
    const u16 p = script.program({no(flag_word(1)), flag_word(0), no(flag_word(9)), no(state_word(3)),
                                  state_word(4), no(state_word(300)), op(op_x, -7), unknown_class_word,
                                  op(200, 1), op(op_y, 300)});
    // State 4 starts set, so clearing it shows.
    script.state(4, none, true);
    load();
    units[3].script_flags = 0x01;
    spied_operations ops({op_x, op_y});
    run_program(p);
    EXPECT_EQ(units[3].script_flags, 0x02);
    EXPECT_TRUE(quest_state_known(3));
    EXPECT_FALSE(quest_state_known(4));
    EXPECT_EQ(ops.calls(), (std::vector<operation_call>{{op_x, -7}, {op_y, 300}}));
}

TEST_F(Interpreter, FlagWordsWithoutASpeakerChangeNothing) {
    const u16 p = script.program({no(flag_word(1)), flag_word(0)});
    load();
    units[3].script_flags = 0x01;
    speaker = nullptr;
    run_program(p);
    // Without a speaker, units[3] keeps its flags even though the program names flags.
    EXPECT_EQ(units[3].script_flags, 0x01);
}

TEST_F(Interpreter, SettingAStateCarriesOutItsDirectiveAndClearingLeavesTheChange) {
    const u16 directive = script.text("MAP=7,10,20,0x40");
    script.state(12, directive);
    const u16 set = script.program({no(state_word(12))});
    const u16 clear = script.program({state_word(12)});
    load();
    run_program(set);
    EXPECT_TRUE(quest_state_known(12));
    // Setting the state carries out its map directive, which writes 0x40 into cell (10, 20).
    EXPECT_EQ(cell_at(10, 20), 0x40u);
    run_program(clear);
    EXPECT_FALSE(quest_state_known(12));
    EXPECT_EQ(cell_at(10, 20), 0x40u);
}

TEST_F(Interpreter, AWaitingOperationSuspendsTheProgramUntilItIsRunOnFromItsNextWord) {
    const u16 p = script.program({op(op_x), op(op_waits), no(state_word(8)), op(op_y)});
    load();
    spied_operations ops({op_x, op_y, op_waits});
    make_op_wait(ops);
    run_program(p);
    EXPECT_EQ(ops.called(), (std::vector<i32>{op_x, op_waits}));
    EXPECT_FALSE(quest_state_known(8));
    // The resume word points at the word after the waiting operation: p + 2.
    EXPECT_EQ(resume_word, p + 2);

    // The wait must be cleared before the program runs on, or the resumed run would not get past
    // its first words.
    script_wait = script_running;
    run_program(static_cast<u32>(resume_word));
    EXPECT_TRUE(quest_state_known(8));
    EXPECT_EQ(ops.called(), (std::vector<i32>{op_x, op_waits, op_y}));
}

TEST_F(Interpreter, WordsPastTheEndOfAPoolEndTheRun) {
    // The last two words of each pool, with no end word after them.
    script.file.program_words.at(script_word_count - 2) = op(op_x);
    script.file.program_words.at(script_word_count - 1) = op(op_y);
    // The last condition word alone is still evaluated; the final check expects it to give 0.
    script.file.condition_words.at(script_word_count - 1) = and_term(op(op_x));
    load();
    spied_operations ops({op_x, op_y});
    run_program(script_word_count - 2);
    EXPECT_EQ(ops.called(), (std::vector<i32>{op_x, op_y}));
    // Starts at or past the end of the pool, including all-ones values, run nothing, and as
    // conditions they hold like an empty condition.
    for (const u32 start : {u32{script_word_count}, 0xFFFFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(start);
        ops.forget_calls();
        run_program(start);
        EXPECT_EQ(eval_condition(start), 1);  // a condition of no words
        EXPECT_TRUE(ops.called().empty());
    }
    EXPECT_EQ(eval_condition(script_word_count - 1), 0);
}

TEST_F(Interpreter, EveryOperationHasAHandler) {
    for (i32 n = 0; n < script_operation_count; ++n) EXPECT_NE(script_op_table[n], nullptr) << n;
    // Operation 46 must lead to the trade handler.
    EXPECT_EQ(script_op_table[46], &act_open_trade);
}

// ---------------------------------------------------------------- nodes

// Branch 10 leads by quest states 1 and 2 to one of the lines 20, 30 and
// 40, each with one answer after it.
class Nodes : public Interpreter {
protected:
    u16 line_text[3] = {};
    void SetUp() override {
        Interpreter::SetUp();
        const u16 state_1 = script.condition({and_term(state_word(1))});
        const u16 state_2 = script.condition({and_term(state_word(2))});
        // Branch group 10-12: node 10 leads to 20 if state 1 is set, node 11 leads to 30 if state
        // 2 is set, and node 12 leads to 40 unconditionally.
        script.node(10, {.next = 20, .condition = state_1});
        script.node(11, {.next = 30, .condition = state_2});
        script.node(12, {.next = 40});
        for (i32 k = 0; k < 3; ++k) {
            line_text[k] = script.text("line " + std::to_string(k));
            script.node(20 + 10 * k, {.text = line_text[k]});
            script.node(21 + 10 * k, {.text = script.text("answer")});
        }
    }
};

TEST_F(Nodes, ABranchTakesTheFirstNodeWhoseConditionHolds) {
    struct row {
        bool state_1, state_2;
        i32 line;
    };
    // The first node whose condition holds wins, so with both states set the line is 20, not 30.
    const row rows[] = {{false, false, 40}, {false, true, 30}, {true, true, 20}};
    load();
    for (const row& r : rows) {
        SCOPED_TRACE(r.line);
        quest_states[1].flags = r.state_1 ? quest_state_set : 0;
        quest_states[2].flags = r.state_2 ? quest_state_set : 0;
        current_node = 10;
        EXPECT_EQ(enter_dialogue_node(), 1);
        EXPECT_EQ(current_node, r.line);
        // Slot 0 of the dialogue lines holds the line itself; the answers follow from slot 1.
        EXPECT_EQ(dialogue_lines[0].text, line_text[(r.line - 20) / 10]);
        EXPECT_EQ(answer_count, 1);
    }
}

TEST_F(Nodes, BranchesLeadOnThroughOtherBranches) {
    // 50 leads to 60, 60 leads to 10, and with no states set 10 leads to 40.
    script.node(50, {.next = 60});
    script.node(60, {.next = 10});
    load();
    current_node = 50;
    EXPECT_EQ(enter_dialogue_node(), 1);
    EXPECT_EQ(current_node, 40);
}

TEST_F(Interpreter, ABranchToNowhereEndsTheConversationWithoutRunningAProgram) {
    const u16 calls_x = script.program({op(op_x)});
    script.node(0, {.program = calls_x});  // a branch node's program never runs
    script.node(5, {.program = calls_x, .next = 6});
    script.node(6, {.program = calls_x});  // chosen, without a next link
    script.node(40, {.next = 41});
    script.node(41, {.next = 40});  // two branches sending each other on
    load();
    spied_operations ops({op_x});
    // Node 0 has a program but neither text nor a next link. 5 leads to 6, which has the same. 40
    // and 41 send each other on, and 16000 and 0xFFFF lie outside the graph. Each of these fails
    // with the current node unchanged.
    for (const i32 start : {0, 5, 40, 16000, 0xFFFF}) {
        SCOPED_TRACE(start);
        current_node = start;
        EXPECT_EQ(enter_dialogue_node(), 0);
        EXPECT_EQ(current_node, start);
        EXPECT_EQ(answer_count, 0);
    }
    EXPECT_TRUE(ops.called().empty());
}

TEST_F(Interpreter, ALineOffersTheAnswersWhoseConditionsHoldAfterItsProgramRan) {
    const u16 known = script.condition({and_term(state_word(7))});
    const u16 unknown = script.condition({no(and_term(state_word(7)))});
    // The line's program sets state 7 before the answers are tested, so 31 is offered and 32 is
    // not.
    script.node(30, {.program = script.program({no(state_word(7))}), .text = script.text("line")});
    script.node(31, {.condition = known, .text = script.text("offered")});
    script.node(32, {.condition = unknown, .text = script.text("not offered")});
    script.node(33, {.text = script.text("always")});
    script.node(34, {.next = 30});  // a branch node ends the list
    script.node(35, {.text = script.text("after the list")});
    load();
    current_node = 30;
    ASSERT_EQ(enter_dialogue_node(), 1);
    // 31 and 33 are offered; branch node 34 ends the list, so 35 is never reached.
    ASSERT_EQ(answer_count, 2);
    EXPECT_EQ(dialogue_lines[1].node, 31u);
    EXPECT_EQ(std::string(text_of(dialogue_lines[1].text)), "offered");
    EXPECT_EQ(dialogue_lines[2].node, 33u);
}

TEST_F(Interpreter, ALineWithoutOfferedAnswersRunsItsProgramAndEndsTheConversation) {
    const u16 never = script.condition({and_term(op(op_y))});
    script.node(30, {.program = script.program({op(op_x)}), .text = script.text("line", 77)});
    script.node(31, {.condition = never, .text = script.text("answer")});
    load();
    spied_operations ops({op_x, op_y});
    current_node = 30;
    EXPECT_EQ(enter_dialogue_node(), 0);
    EXPECT_EQ(current_node, 30);
    // Y is called when the answer's condition is tested; it gives 0 here, so no answer is offered.
    EXPECT_EQ(ops.called(), (std::vector<i32>{op_x, op_y}));
    EXPECT_TRUE(speech_requests().empty()) << "its recording is not played";
}

// A shown line plays its recording from the voices archive; a line without
// one plays nothing.
TEST_F(Interpreter, AShownLinePlaysItsRecording) {
    script.node(30, {.text = script.text("spoken", 77)});
    script.node(31, {.text = script.text("answer", 12)});
    script.node(32, {.next = 30});
    script.node(33, {.text = script.text("silent")});
    script.node(34, {.text = script.text("answer")});
    load();
    current_node = 30;
    ASSERT_EQ(enter_dialogue_node(), 1);
    // Only the line's recording (77) is played, not the answer's (12).
    EXPECT_EQ(speech_requests(), (std::vector<speech_request>{{1, 77}}));
    speech_requests().clear();
    current_node = 33;
    ASSERT_EQ(enter_dialogue_node(), 1);
    EXPECT_TRUE(speech_requests().empty());
}

TEST_F(Interpreter, ALineWhoseProgramWaitsIsShownWithItsAnswers) {
    const u16 p = script.program({op(op_waits), no(state_word(9))});
    script.node(30, {.program = p, .text = script.text("line")});
    script.node(31, {.text = script.text("answer")});
    load();
    spied_operations ops({op_waits});
    make_op_wait(ops);
    current_node = 30;
    EXPECT_EQ(enter_dialogue_node(), 1);
    EXPECT_EQ(answer_count, 1);
    EXPECT_EQ(script_wait, script_waits_for_fade);
    // The line is shown while the program waits, and the state after the waiting operation is
    // still unset.
    EXPECT_EQ(resume_word, p + 1);
    EXPECT_FALSE(quest_state_known(9));
}

TEST_F(Interpreter, ALineOffersItsFirst31Answers) {
    script.node(100, {.text = script.text("line")});
    const u16 answer = script.text("answer");
    for (i32 n = 101; n <= 140; ++n) script.node(n, {.text = answer});
    load();
    current_node = 100;
    EXPECT_EQ(enter_dialogue_node(), 1);
    EXPECT_EQ(answer_count, answer_slot_limit);
    // 40 answers follow the line, but only the first answer_slot_limit fit; the last one kept is
    // node 131, so the limit is 31.
    EXPECT_EQ(dialogue_lines[answer_slot_limit].node, 131u);
}

}  // namespace
