// The sample world's script against its world: it is read within its
// arrays, every person who talks has a dialogue and every dialogue a person,
// and the states the headman's answer sets open his yard's gate on
// Kiringholm's map, at once and again on every entry. (The run of the sample
// world talks to the trader and the headman themselves.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/world_database.h"
#include "script/quest_states.h"
#include "script/script_data.h"
#include "shell/winmain.h"
#include "support/sample_world_places.h"
#include "support/sample_world_script.h"
#include "support/script_walk.h"
#include "support/sample_world_fixture.h"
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

class SampleWorldScript : public test_support::sample_world_test {
protected:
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
    }
    EXPECT_EQ(people.size(), 4u);
}

// The headman's answer sets these states (the run of the sample world talks
// him into it); their directives open the gate on the map at once and again
// on every entry, and the journal gets its line.
TEST_F(SampleWorldScript, TheGateDirectivesOpenTheYardAtOnceAndOnEveryEntry) {
    const sw::village_layout v = sw::lay_out_village();
    enter_village();
    EXPECT_TRUE(quest_state_in_journal(pl::state_arrival));
    EXPECT_TRUE(quest_states[pl::headman_person].flags & quest_state_hail);
    EXPECT_TRUE(cell_at(v.gate.row, v.gate.col) & cell_blocked);
    EXPECT_FALSE(yard_open(v));
    // They name the gate's cell and the fence pieces beside it.
    map_directive d;
    ASSERT_TRUE(parse_map_directive(text_of(quest_states[pl::state_gate_cell].text), &d));
    EXPECT_EQ(d.kind, directive_map);
    EXPECT_EQ(d.location, pl::village);
    EXPECT_EQ((sw::cell{d.index, d.column}), v.gate);
    EXPECT_EQ(d.mask, cell_blocked);
    for (i32 k = 0; k < 2; ++k) {
        ASSERT_TRUE(parse_map_directive(text_of(quest_states[pl::state_gate_left + k].text), &d));
        EXPECT_EQ(d.kind, directive_landscape);
        EXPECT_EQ(d.location, pl::village);
        EXPECT_EQ(d.index, v.gate_pieces[k]);
        EXPECT_LT(d.index, static_sprite_count);
    }
    for (const i32 s : {pl::state_gate_cell, pl::state_gate_left, pl::state_gate_right, pl::state_robbers_asked})
        apply_quest_state(quest_state_at(s));
    EXPECT_FALSE(cell_at(v.gate.row, v.gate.col) & cell_blocked);
    EXPECT_TRUE(yard_open(v));
    // The pieces beside the gate lie over their neighbours now.
    for (i32 k = 0; k < 2; ++k) {
        const static_sprite& moved = static_sprites[v.gate_pieces[k]];
        const static_sprite& neighbour = static_sprites[v.gate_pieces[k] + (k == 0 ? -1 : 1)];
        EXPECT_EQ(i16{moved.x}, i16{neighbour.x});
        EXPECT_EQ(i16{moved.y}, i16{neighbour.y});
    }
    EXPECT_TRUE(quest_state_in_journal(pl::state_robbers_asked));
    EXPECT_FALSE(quest_state_in_journal(pl::state_gate_cell));
    // Every entry reads the map afresh and opens the gate once more.
    enter_village();
    EXPECT_FALSE(cell_at(v.gate.row, v.gate.col) & cell_blocked);
    EXPECT_TRUE(yard_open(v));
}

}  // namespace
