// The sample world's script against its world: the trader's dialogue opens
// his goods, the headman's answer sets the states whose directives open his
// yard's gate on Kiringholm's map (once, and again on every entry), and every
// person who talks has a dialogue and every dialogue a person.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/world_database.h"
#include "script/quest_states.h"
#include "script/script_data.h"
#include "shell/creation.h"
#include "shell/winmain.h"
#include "support/sample_run.h"
#include "support/sample_world_places.h"
#include "support/sample_world_script.h"
#include "support/script_walk.h"
#include "support/startup_harness.h"
#include "units/units.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/location_map.h"
#include "world/locations.h"
#include "world/map_file.h"
#include "world/path_search.h"

namespace {

namespace sw = sample_world;
namespace pl = sample_world::places;
namespace nodes = sample_world::script_nodes;

constexpr i32 op_open_trade = 46;

// The operations a program calls, in order; quest-state words as -(n + 1000)
// when they set the state.
std::vector<i32> program_of(u16 start) {
    std::vector<i32> calls;
    for (i32 n = start; start != script_none && program_word(n) != script_end_word; ++n) {
        const u32 w = program_word(n);
        if (word_class(w) == word_class_operation) calls.push_back(word_operation(w));
        if (word_class(w) == word_class_quest_state && word_bit_31(w)) calls.push_back(-(word_state_number(w) + 1000));
    }
    return calls;
}

// A condition of quest-state words, as the interpreter reads them: left to
// right, AND and OR terms short-circuited, bit 31 negating.
bool holds(u16 start) {
    bool result = true;
    for (i32 n = start; start != script_none && condition_word(n) != script_end_word; ++n) {
        const u32 w = condition_word(n);
        EXPECT_EQ(word_class(w), word_class_quest_state);
        if (word_is_and(w) != result) continue;
        const quest_state* s = quest_state_at(word_state_number(w));
        result = (s && (s->flags & quest_state_set)) != word_bit_31(w);
    }
    return result;
}

// The line a dialogue shows first, through its branch groups.
i32 first_line(i32 dialogue) {
    i32 n = dialogue_start(dialogue);
    while (is_branch_node(dialogue_node_at(n))) {
        const node_range group = branch_group(n);
        i32 next = script_none;
        for (i32 k = group.first; k < group.end && next == script_none; ++k)
            if (holds(dialogue_node_at(k).condition)) next = dialogue_node_at(k).next;
        n = next;
    }
    return n;
}

std::vector<i32> answers_of(i32 line) {
    std::vector<i32> answers;
    const node_range r = answer_nodes(line);
    for (i32 k = r.first; k < r.end; ++k) answers.push_back(k);
    return answers;
}

class SampleWorldScript : public fixture::data_files_test {
protected:
    void SetUp() override {
        data_files_test::SetUp();
        std::strcpy(data_dir, test_support::sample_world_folder().path().c_str());
        ASSERT_EQ(start_up(), 1) << exit_message;
        hero_backup.body_type = 0;
        ASSERT_EQ(load_world(), 1) << exit_message;
    }
    void enter_village() {
        ASSERT_EQ(read_location_map(pl::village), map_read_ok);
        resolve_location_sprites();
        current_location = pl::village;
        apply_known_quest_states();
    }
    // Whether a walker gets from the chest in the headman's yard to the cell
    // three steps out of its gate.
    static bool yard_open(const sw::village_layout& v) {
        const sw::cell outside = sw::step(v.gate, dir_south_west, 3);
        u8 path[path_slots];
        const path_query q{v.chest.stand.row, v.chest.stand.col, outside.row, outside.col, 0, cell_blocked, walker_mask};
        return search_path(path, q) > 0;
    }
};

TEST_F(SampleWorldScript, IsWalkedWithinItsArrays) {
    quit_requested = 0;
    fixture::walk_script();
    EXPECT_EQ(quit_requested, 0);
}

TEST_F(SampleWorldScript, EveryTalkingPersonHasADialogueAndEveryDialogueAPerson) {
    std::vector<i32> people;
    for (i32 g = 0; g < group_count; ++g)
        for (i32 k = 0; k < groups[g].count; ++k) {
            const unit& u = units[groups[g].first_unit + k];
            if (u.person_id == 255) continue;
            EXPECT_NE(dialogue_start(u.person_id), script_none) << i32{u.person_id};
            people.push_back(u.person_id);
        }
    for (i32 id = 0; id < dialogue_count; ++id) {
        if (dialogue_start(id) == script_none) continue;
        EXPECT_NE(std::find(people.begin(), people.end(), id), people.end()) << id;
        // Its first line is a text, never a directive, and has answers.
        const i32 line = first_line(id);
        EXPECT_EQ(map_directive_kind(text_of(dialogue_node_at(line).text)), directive_none);
        EXPECT_FALSE(answers_of(line).empty());
    }
    EXPECT_EQ(people.size(), 2u);
}

TEST_F(SampleWorldScript, TheTraderOpensHisGoodsFromHisGreetingAndFromTalkOfTheForest) {
    const village* v = find_village(pl::village);
    ASSERT_NE(v, nullptr);
    const unit& trader = units[v->specialist[post_merchant]];
    ASSERT_EQ(trader.person_id, pl::trader_person);
    EXPECT_EQ(village_role(&trader), post_merchant + 1);
    const i32 greeting = first_line(pl::trader_person);
    EXPECT_EQ(greeting, nodes::trader_greeting);
    const std::vector<i32> answers = answers_of(greeting);
    ASSERT_EQ(answers.size(), 3u);
    // Trade: the exchange opens and the conversation ends there.
    EXPECT_EQ(program_of(dialogue_node_at(answers[0]).program), std::vector<i32>{op_open_trade});
    EXPECT_EQ(dialogue_node_at(answers[0]).next, script_none);
    // The forest: a line of its own, which offers the goods again.
    const i32 forest = dialogue_node_at(answers[1]).next;
    EXPECT_EQ(program_of(dialogue_node_at(answers[1]).program), std::vector<i32>{});
    ASSERT_FALSE(is_branch_node(dialogue_node_at(forest)));
    bool trades = false;
    for (const i32 a : answers_of(forest)) trades |= program_of(dialogue_node_at(a).program) == std::vector<i32>{op_open_trade};
    EXPECT_TRUE(trades);
    // Goodbye ends it without a program.
    EXPECT_EQ(dialogue_node_at(answers[2]).next, script_none);
    EXPECT_EQ(dialogue_node_at(answers[2]).program, script_none);
}

TEST_F(SampleWorldScript, TheHeadmanOpensHisGateOnceAndItStaysOpenOnEveryEntry) {
    const sw::village_layout v = sw::lay_out_village();
    enter_village();
    EXPECT_TRUE(quest_state_in_journal(pl::state_arrival));
    EXPECT_TRUE(quest_states[pl::headman_person].flags & quest_state_hail);
    EXPECT_TRUE(cell_at(v.gate.row, v.gate.col) & cell_blocked);
    EXPECT_FALSE(yard_open(v));
    // Greeting (which stops his calling), the request, then agreeing.
    const i32 greeting = first_line(pl::headman_person);
    EXPECT_EQ(program_of(dialogue_node_at(greeting).program), std::vector<i32>{76});
    const i32 request = dialogue_node_at(answers_of(greeting).at(0)).next;
    const dialogue_node& agree = dialogue_node_at(answers_of(request).at(0));
    const std::vector<i32> sets = program_of(agree.program);
    ASSERT_EQ(sets.size(), 4u);
    for (const i32 s : sets) apply_quest_state(quest_state_at(-s - 1000));
    EXPECT_FALSE(cell_at(v.gate.row, v.gate.col) & cell_blocked);
    EXPECT_TRUE(yard_open(v));
    // The pieces beside the gate lie over their neighbours now.
    for (i32 k = 0; k < 2; ++k) {
        const static_sprite& moved = static_sprites[v.gate_pieces[k]];
        const static_sprite& neighbour = static_sprites[v.gate_pieces[k] + (k == 0 ? -1 : 1)];
        EXPECT_EQ(i16{moved.x}, i16{neighbour.x});
        EXPECT_EQ(i16{moved.y}, i16{neighbour.y});
    }
    EXPECT_TRUE(quest_state_in_journal(pl::state_wolves));
    EXPECT_FALSE(quest_state_in_journal(pl::state_gate_cell));
    // Talking to him again cannot close it: he only wishes the hero well.
    const i32 again = first_line(pl::headman_person);
    EXPECT_EQ(again, nodes::headman_gate_open);
    for (const i32 a : answers_of(again)) EXPECT_EQ(program_of(dialogue_node_at(a).program), std::vector<i32>{});
    // Every entry reads the map afresh and opens the gate once more.
    enter_village();
    EXPECT_FALSE(cell_at(v.gate.row, v.gate.col) & cell_blocked);
    EXPECT_TRUE(yard_open(v));
}

}  // namespace
