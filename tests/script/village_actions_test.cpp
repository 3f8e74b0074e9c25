// The village actions (operations 72, 75, 87, 88, 90) on the small world:
// choosing the village, hurrying a building, taxes, allegiance and the
// appointment of the speaker; without a village each changes nothing.
#include <gtest/gtest.h>

#include <limits>

#include "ops_world.h"
#include "script/interpreter.h"
#include "shell/game_state.h"
#include "units/units.h"
#include "village/buildings.h"
#include "village/villages.h"
#include "world/locations.h"

namespace {

using namespace ops_world;

// Tests the village operations with the OpsWorld fixture. Op 72 sets script_location and
// script_village, and the other operations act on the village that script_village names;
// no_village clears it. An expect_cases row can take a sixth member that edits a snapshot into the
// expected state, and that member may also assert what is easier to check than to write. The last
// two tests call run_op directly to follow a party member into the defenders.
void no_village() { script_village = nullptr; }

TEST_F(OpsWorld, TheScriptActsForTheVillageOfTheLocationChosen) {
    auto selected = [](i32 location, i32 village) {
        return [=](snapshot& s) {
            // script_village holds a village index, with -1 for none.
            s.globals.script_location = location;
            s.globals.script_village = village;
        };
    };
    // Argument 0 selects the current location; 100 and -4 are rejected with 0 and leave the
    // selection as it was.
    expect_cases({
        {"a location without a village", nullptr, 72, bare_place, 1, selected(bare_place, -1)},
        {"a location with one", [] { no_village(); script_location = bare_place; }, 72, here, 1, selected(here, 0)},
        {"0: the current location and its village", [] { no_village(); script_location = bare_place; }, 72, 0, 1,
         selected(here, 0)},
        {"location 100 is none", nullptr, 72, 100, 0},
        {"a negative location is none", nullptr, 72, -4, 0},
    });
}

TEST_F(OpsWorld, AfterChoosingAPlaceWithoutAVillageEveryVillageActionDoesNothing) {
    // Selecting bare_place succeeds but leaves no village selected.
    ASSERT_EQ(run_op(72, bare_place), 1);
    const snapshot before = take_snapshot();
    for (const i32 op : {75, 87, 88, 90}) EXPECT_EQ(run_op(op, 1), 0) << op;
    for (const i32 op : {3, 4, 6, 9, 26, 34, 35, 36, 37}) EXPECT_EQ(run_op(op, 0), 0) << op;
    EXPECT_EQ(differences(before, take_snapshot()), "");
    // Selecting here again restores a village, so op 87 succeeds once more.
    ASSERT_EQ(run_op(72, here), 1);
    EXPECT_EQ(run_op(87, 1), 1);
}

TEST_F(OpsWorld, ABuildingChangesAtTheNextVillageUpdate) {
    // Op 75 sets the timer of the slot it finds to 1.
    auto timer_of = [](i32 slot) { return [=](snapshot& s) { village_in(s).slots[slot].timer = 1; }; };
    auto twice = [] {
        // Slots 3 and 8 both show object 17; only slot 3, the first, gets timer 1, which replaces
        // its 40.
        the_village().slots[3].object = 17;
        the_village().slots[8].object = 17;
        the_village().slots[3].timer = 40;
    };
    expect_cases({
        {"the slot showing map object 205", nullptr, 75, 205, 1, timer_of(5)},
        {"only the first slot showing it", twice, 75, 17, 1, timer_of(3)},
        {"no slot shows map object 5", nullptr, 75, 5, 0},
        {"a negative object", nullptr, 75, -1, 0},
        {"no village", no_village, 75, 205, 0},
    });
}

TEST_F(OpsWorld, TheHeroTakesTheTreasuryOrSetsTheTax) {
    constexpr i32 most = std::numeric_limits<i32>::max();
    // The expected state: the hero, unit 0, holds money and the treasury is empty.
    auto taken = [](i32 money) {
        return [=](snapshot& s) {
            unit_in(s, 0).money = money;
            village_in(s).treasury = 0;
        };
    };
    expect_cases({
        {"the treasury's 500 coins", [] { hero->money = 300; }, 87, -1, 1, taken(800)},
        {"the most coins stay the most", [] { hero->money = most - 100; }, 87, -1, 1, taken(most)},
        {"a debt of the village is the hero's",
         [] {
             hero->money = std::numeric_limits<i32>::min() + 5;
             the_village().treasury = -10;
         },
         87, -1, 1, taken(std::numeric_limits<i32>::min())},
        {"tax level 2", nullptr, 87, 2, 1, [](snapshot& s) { village_in(s).tax_level = 2; }},
        {"tax level 0", [] { the_village().tax_level = 3; }, 87, 0, 1,
         [](snapshot& s) { village_in(s).tax_level = 0; }},
        {"no village", no_village, 87, -1, 0},
    });
}

TEST_F(OpsWorld, AVillageTurnsHostileSidesWithTheClanOrMakesPeace) {
    // The expected flags replace the village's flags whole.
    auto flags = [](u8 value) { return [=](snapshot& s) { village_in(s).village_flags = value; }; };
    auto at_war = [] { the_village().village_flags = village_hostile | village_deal; };
    expect_cases({
        {"-1: hostile", nullptr, 88, -1, 1, flags(village_hostile)},
        {"0: the clan's side", [] { the_village().village_flags = village_deal; }, 88, 0, 1,
         flags(village_deal | village_sides_with_clan)},
        {"1: peace, an empty treasury and a fresh income", at_war, 88, 1, 1,
         [](snapshot& s) {
             village_in(s).village_flags = village_deal;
             village_in(s).treasury = 0;
             village_in(s).last_income = start_ticks;
         }},
        {"2 changes nothing", at_war, 88, 2, 1},
        {"-2 changes nothing", at_war, 88, -2, 1},
        {"no village", [&] { at_war(); no_village(); }, 88, 1, 0},
    });
}

// The speaker outside the hero's party takes up the post where it stands
// in its own band, and walks to the post's point of the defenders.
TEST_F(OpsWorld, TheSpeakerTakesUpAVacantPostAndWalksToIt) {
    // defenders_first already holds the healer post.
    auto occupied = [] { the_village().specialist[post_healer] = defenders_first; };
    expect_cases({
        {"the healer's post", [] { speaker->kind = 0x05; }, 90, post_healer, 1,
         [](snapshot& s) {
             EXPECT_EQ(speaker->dest_row, point_row + post_healer);
             EXPECT_EQ(speaker->dest_col, point_col + post_healer);
             EXPECT_EQ(speaker->waypoints[0], post_healer);
             for (i32 k = 1; k < unit_waypoint_count; ++k) EXPECT_EQ(speaker->waypoints[k], -1);
             EXPECT_EQ(speaker->kind, post_healer + 1);
             EXPECT_EQ(speaker->mode & mode_low_nibble, unit_mode_patrol);
             EXPECT_EQ(speaker->group_index, band_group);
             village_in(s).specialist[post_healer] = band_first;
             accept_unit(s, speaker);
             // accept_unit and accept_random_draws fold the speaker's other changes and the draws
             // into the expected state, and the cells are taken as they stand after the walk's
             // first step.
             accept_random_draws(s);
             s.cells = take_snapshot().cells;  // the walk's first step
         }},
        {"an occupied post", occupied, 90, post_healer, 0},
        {"post 5 is none", nullptr, 90, 5, 0},
        {"post -1 is none", nullptr, 90, -1, 0},
        {"no speaker", [] { speaker = nullptr; }, 90, post_healer, 0},
        {"no village", no_village, 90, post_healer, 0},
        {"a defenders' group outside the table", [] { the_village().defenders = 255; }, 90, post_healer, 0},
    });
}

// A member of the hero's party is first sent to the village: it leaves the
// party, becomes the defenders' new last member, and that record takes the
// post and walks to it. With no room among the defenders nothing moves.
TEST_F(OpsWorld, AMemberOfThePartyLeavesItToTakeUpThePost) {
    speaker = party_member(1);
    // Kept because speaker moves to the new record, so the person must be compared through its id.
    const u8 person = speaker->person_id;
    ASSERT_EQ(run_op(90, post_healer), 1);
    EXPECT_EQ(player_group->count, party_size - 1);
    group& defenders = groups[defenders_group];
    ASSERT_EQ(defenders.count, defenders_size + 1);
    // The new record sits right after the defenders' last member.
    unit* appointed = &units[defenders_first + defenders_size];
    EXPECT_EQ(appointed->person_id, person);
    EXPECT_EQ(appointed->group_index, defenders_group);
    EXPECT_EQ(the_village().specialist[post_healer], defenders_first + defenders_size);
    EXPECT_EQ(appointed->waypoints[0], post_healer);
    for (i32 k = 1; k < unit_waypoint_count; ++k) EXPECT_EQ(appointed->waypoints[k], -1);
    // Only the kind_guard_post bits are compared here, while the band case compares kind whole.
    EXPECT_EQ(appointed->kind & kind_guard_post, post_healer + 1);
    EXPECT_EQ(appointed->mode & mode_low_nibble, unit_mode_patrol);
    EXPECT_EQ(appointed->dest_row, point_row + post_healer);
    EXPECT_EQ(appointed->dest_col, point_col + post_healer);
    EXPECT_EQ(speaker, appointed);
}

TEST_F(OpsWorld, AMemberOfThePartyFindingNoRoomAmongTheDefendersStays) {
    // A capacity equal to the current size leaves no room.
    groups[defenders_group].capacity = defenders_size;
    speaker = party_member(1);
    const snapshot before = take_snapshot();
    EXPECT_EQ(run_op(90, post_healer), 0);
    // Nothing in the snapshot differs after the refusal.
    EXPECT_EQ(differences(before, take_snapshot()), "");
}

}  // namespace
