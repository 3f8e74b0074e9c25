// The dialogue graph read by position: answer lists, branch groups, the none
// node, script words and flag words, and the answer slots of the page.
#include "script/script_data.h"
#include "script_test.h"

namespace {

using fixture::none;
using script_test::script_file;

// A small graph:
//   0 line, 1 and 2 its answers;
//   3 branch with a condition: it ends the answer list of 0 and starts a group
//     that 4, a branch without condition, ends;
//   5 line directly followed by the branch 6: no answers;
//   7 line with a condition (a line's condition plays no part), 8 and 9 answers;
//  11 branch with a condition, 12 a node with text and a condition, 13 one
//     with text and no condition: a scan from 11 looks at 11 to 13, whatever
//     their texts;
//  15998 line, 15999 its answer: the list ends at the end of the graph.
class small_graph : public script_file {
protected:
    void SetUp() override {
        script_file::SetUp();
        const u16 t = script.text("Line");
        const u16 c = script.condition({fixture::and_term(fixture::state_word(1))});
        script.node(0, {.text = t});
        script.node(1, {.next = 30, .text = t});
        script.node(2, {.text = t});
        script.node(3, {.next = 20, .condition = c});
        script.node(4, {.next = 21});
        script.node(5, {.text = t});
        script.node(6, {.next = 22});
        script.node(7, {.condition = c, .text = t});
        script.node(8, {.text = t});
        script.node(9, {.condition = c, .text = t});
        script.node(11, {.next = 23, .condition = c});
        script.node(12, {.next = 24, .condition = c, .text = t});
        script.node(13, {.next = 25, .text = t});
        script.node(15998, {.text = t});
        script.node(15999, {.text = t});
        load();
    }
};

struct range_case {
    i32 node;
    i32 first, end;
};

template <std::size_t N>
void expect_ranges(node_range (*ranges_of)(i32), const range_case (&cases)[N]) {
    for (const range_case& c : cases) {
        SCOPED_TRACE(c.node);
        const node_range range = ranges_of(c.node);
        EXPECT_EQ(range.first, c.first);
        EXPECT_EQ(range.end, c.end);
    }
}

TEST_F(small_graph, AnswerListsRunToTheFirstBranchNode) {
    const range_case cases[] = {
        {0, 1, 3},             // node 3 ends the list though it starts a branch group
        {1, 2, 3},             // an answer node entered as a line lists the rest
        {5, 6, 6},             // followed directly by a branch node: no answers
        {7, 8, 10},            // the line's own condition plays no part
        {12, 13, 14},          // 14 is none, a branch node
        {15998, 15999, 16000}, // the end of the graph ends the list
        {15999, 16000, 16000},
        {3, 0, 0},             // a branch node has no answers
        {16000, 0, 0},
        {0xFFFF, 0, 0},
        {-1, 0, 0},
    };
    expect_ranges(answer_nodes, cases);
}

TEST_F(small_graph, ABranchGroupEndsWithItsFirstNodeWithoutCondition) {
    const range_case cases[] = {
        {3, 3, 5},    // 3 has a condition, 4 has none
        {4, 4, 5},    // without condition itself: a group of one
        {11, 11, 14}, // 12's text does not matter, 13 has no condition
        {16000, 0, 0},
        {-1, 0, 0},
    };
    expect_ranges(branch_group, cases);
}

TEST_F(script_file, ABranchGroupWithoutAnEndRunsToTheEndOfTheGraph) {
    const u16 c = script.condition({fixture::and_term(fixture::state_word(1))});
    for (i32 n = 15990; n < 16000; ++n) script.node(n, {.next = 1, .condition = c});
    load();
    const node_range group = branch_group(15990);
    EXPECT_EQ(group.first, 15990);
    EXPECT_EQ(group.end, 16000);
}

TEST_F(small_graph, ANodeNumberOutsideTheGraphReadsAsTheNoneNode) {
    for (const i32 n : {-1, 16000, 0xFFFE, 0xFFFF}) {
        SCOPED_TRACE(n);
        const dialogue_node& node = dialogue_node_at(n);
        EXPECT_TRUE(is_branch_node(node));
        EXPECT_EQ(node.program, none);
        EXPECT_EQ(node.next, none);
        EXPECT_EQ(node.condition, none);
    }
    EXPECT_EQ(&dialogue_node_at(15999), &dialogue_graph[15999]);
}

TEST_F(small_graph, OfferedAnswersFillTheSlotsUpTo31) {
    answer_count = 0;
    ASSERT_EQ(add_answer_slot(8), 1);
    EXPECT_EQ(answer_count, 1);
    EXPECT_EQ(dialogue_lines[1].node, 8u);
    EXPECT_EQ(dialogue_lines[1].text, dialogue_node_at(8).text);
    for (i32 k = 2; k <= 31; ++k) ASSERT_EQ(add_answer_slot(100 + k), 1) << k;
    EXPECT_EQ(add_answer_slot(200), 0);
    EXPECT_EQ(answer_count, 31);
    EXPECT_EQ(dialogue_lines[31].node, 131u);
    EXPECT_EQ(dialogue_lines[0].node, 0u);  // slot 0 is not an answer slot
}

TEST(script_words, FieldsOfAWord) {
    const struct {
        u32 word;
        i32 word_class, operation, argument, state;
        bool bit_31, is_and;
    } cases[] = {
        {fixture::operation_word(92, -1), word_class_operation, 92, -1, 0xFF5C, false, false},
        {fixture::operation_word(0, 32767), word_class_operation, 0, 32767, 0xFF00, false, false},
        {fixture::operation_word(5, -32768), word_class_operation, 5, -32768, 0x0005, false, false},
        {fixture::and_term(fixture::state_word(299)), word_class_quest_state, 299 & 0xFF, 1, 299, false, true},
        {fixture::with_bit_31(fixture::state_word(0xFFFF)), word_class_quest_state, 0xFF, 0xFF, 0xFFFF, true, false},
        {fixture::with_bit_31(fixture::and_term(fixture::flag_word(3))), word_class_speaker_flag, 3, 0, 3, true,
         true},
        {0x3F000000u, 0x3F, 0, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(word_class(c.word), c.word_class);
        EXPECT_EQ(word_operation(c.word), c.operation);
        EXPECT_EQ(word_argument(c.word), c.argument);
        EXPECT_EQ(word_state_number(c.word), c.state);
        EXPECT_EQ(word_bit_31(c.word), c.bit_31);
        EXPECT_EQ(word_is_and(c.word), c.is_and);
    }
}

TEST(script_words, FlagWordsActOnTheEightFlagsOnly) {
    const struct {
        i32 flag;
        bool set;   // bit 31
        u8 before;  // the speaker's script_flags
        u8 after;
        i32 term;   // as a condition term on `before`, not negated
    } cases[] = {
        {0, true, 0x00, 0x01, 0},  {0, false, 0xFF, 0xFE, 1}, {7, true, 0x01, 0x81, 0},
        {7, false, 0x80, 0x00, 1}, {3, true, 0x08, 0x08, 1},  {8, true, 0x00, 0x00, 0},
        {9, true, 0x00, 0x00, 0},  {9, false, 0xFF, 0xFF, 0}, {31, true, 0x00, 0x00, 0},
        {31, false, 0xFF, 0xFF, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.flag) + (c.set ? " set" : " clear"));
        const u32 word = c.set ? fixture::with_bit_31(fixture::flag_word(c.flag)) : fixture::flag_word(c.flag);
        u8 flags = c.before;
        apply_flag_word(&flags, word);
        EXPECT_EQ(flags, c.after);
        EXPECT_EQ(flag_word_term(c.before, word), c.term);
    }
}

}  // namespace
