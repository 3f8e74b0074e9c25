// Entering a location with groups standing there: their creatures' sprite
// sets and sounds, each member on a free cell of its home area and marked
// there, what the group's sides decide, a group cut short for want of room,
// the creatures' first frames, and the music a hostile group calls for.
#include <gtest/gtest.h>

#include <vector>

#include "data/random.h"
#include "data/sound_archive.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "items/items.h"
#include "support/harness/location_world_test.h"
#include "units/units.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/enter_location.h"
#include "world/location_groups.h"

namespace {

using namespace location_world;

// Fixture for entering a place whose groups are already set up by add_group, with the sound-queue
// helper below shared by the tests.
class EnterWithGroups : public location_world_test {
protected:
    // Copies only the first sound_queue_length entries of the global queue, so stale slots past
    // the length never reach a comparison.
    static std::vector<i32> sound_queue() { return {sound_load_queue, sound_load_queue + sound_queue_length}; }
};

// Three members but only two kinds: kind 2 appears twice yet its set is referenced once and its
// sounds are queued once.
TEST_F(EnterWithGroups, CreatureKindsBringTheirSetsAndSounds) {
    add_group(1, plain_place, 20, 3, {90, 43, 96, 45}, 0x02);
    make_creature(&units[20], 2);
    make_creature(&units[21], 5);
    make_creature(&units[22], 2);
    ASSERT_EQ(enter_place(plain_place), 1);
    EXPECT_EQ(sprite_set_refs[2], 1);
    EXPECT_EQ(sprite_set_refs[5], 1);
    const std::vector<i32> queue = sound_queue();
    // Seven entries are queued before the creature sounds, then six per distinct kind; two kinds
    // give 7 + 12.
    ASSERT_EQ(queue.size(), 7u + 12u);
    // Each kind's six sounds start at 88 + 6 * kind: kind 2 gives 100 to 105 and kind 5 gives 118
    // to 123.
    EXPECT_EQ(std::vector<i32>(queue.begin() + 7, queue.end()),
              (std::vector<i32>{100, 101, 102, 103, 104, 105, 118, 119, 120, 121, 122, 123}));
}

// One member of every kind asks for more sounds than the queue can hold; the length stops at the
// capacity instead of running past it.
TEST_F(EnterWithGroups, EveryCreatureKindAtOncePutsNoMoreSoundsInTheQueueThanItHolds) {
    add_group(1, plain_place, 20, creature_set_count, {60, 20, 140, 70}, 0x02);
    for (i32 t = 0; t < creature_set_count; ++t) make_creature(&units[20 + t], t);
    ASSERT_EQ(enter_place(plain_place), 1);
    EXPECT_EQ(sound_queue_length, sound_queue_capacity);
    // By the 88 + 6 * kind rule, the last slot holds the third sound of kind 15, so the queue
    // fills partway through that kind's six.
    EXPECT_EQ(sound_load_queue[sound_queue_capacity - 1], 88 + 6 * 15 + 2);
}

TEST_F(EnterWithGroups, GroupsStandOnFreeCellsOfTheirHomeArea) {
    group& band = add_group(1, plain_place, 20, 4, {90, 43, 96, 45});
    // A dying member and a removed one still stay in the group and are still placed; only marking
    // on the cell depends on their state.
    units[22].action = action_dying;
    units[23].kind = kind_removed;
    ASSERT_EQ(enter_place(plain_place), 1);
    EXPECT_EQ(band.count, 4);
    for (i32 k = 0; k < 4; ++k) {
        const unit& u = units[20 + k];
        EXPECT_GE(u.row, 90);
        EXPECT_LE(u.row, 96);
        EXPECT_GE(u.col, 43);
        EXPECT_LE(u.col, 45);
        // The occupant id on a cell is the unit index plus one (unit 20 reads 21). Only the first
        // two members, the living ones, mark their cells.
        EXPECT_EQ(cell_occupant_id(cell_at(u.row, u.col)) == 21 + k, k < 2) << k;
    }
    // Row * 256 + col packs a cell into one number, so this checks that the first two members got
    // different cells.
    EXPECT_NE(units[20].row * 256 + units[20].col, units[21].row * 256 + units[21].col);
}

// Three groups with different side bytes: one with no bits set, one with 0x80 | 0x10, and one with
// 0x40.
TEST_F(EnterWithGroups, SidesDecideWhoIsPlacedWhoIsMarkedAndWhoForgetsTheAlarm) {
    group& idle = add_group(1, plain_place, 20, 1, {90, 43, 90, 43}, 0);
    group& as_saved = add_group(2, plain_place, 21, 1, {90, 43, 96, 45}, 0x80 | 0x10);
    group& rivals = add_group(3, plain_place, 22, 1, {90, 43, 96, 45}, 0x40);
    units[21].row = 50;
    units[21].col = 50;
    // Both alarms are raised first, so the test can see which side's entry clears the alarm and
    // which keeps it.
    rivals.alarm = as_saved.alarm = 1;
    ASSERT_EQ(enter_place(plain_place), 1);
    // The group with no side bits leaves its one-cell home area unmarked, but its count stays 1.
    EXPECT_EQ(cell_occupant_id(cell_at(90, 43)), 0) << "an inactive group stands nowhere";
    EXPECT_EQ(idle.count, 1);
    // The 0x80 | 0x10 group keeps its member's stored position (50, 50) and marks that cell with
    // id 22, even though it lies outside the home area.
    EXPECT_EQ(units[21].row, 50);
    EXPECT_EQ(cell_occupant_id(cell_at(50, 50)), 22);
    EXPECT_EQ(rivals.alarm, 0);
    EXPECT_EQ(as_saved.alarm, 1);
}

// The home area is the single cell (90, 43), so only unit 20 finds room. Units 21 and 22 leave,
// and the count drops to 1.
TEST_F(EnterWithGroups, AMemberWithoutRoomLeavesTheGroupWithWhatItCarried) {
    group& band = add_group(1, plain_place, 20, 3, {90, 43, 90, 43});
    const u16 kept = give_item(&units[20], unit_entry_bag);
    const u16 gone = give_item(&units[21], unit_entry_bag);
    ASSERT_EQ(enter_place(plain_place), 1);
    EXPECT_EQ(band.count, 1);
    EXPECT_FALSE(item_is_free(&items[kept]));
    // The item of the member that left is freed and its bag slot is zeroed, while the item of the
    // member that stayed is untouched.
    EXPECT_TRUE(item_is_free(&items[gone]));
    EXPECT_EQ(units[21].bag[0], 0);
}

TEST_F(EnterWithGroups, ACellAnotherUnitHoldsKeepsItsMark) {
    // Saved positions that overlap: the first keeps the cell.
    add_group(1, plain_place, 20, 2, {90, 43, 96, 45}, 0x80 | 0x10);
    units[20].row = units[21].row = 60;
    units[20].col = units[21].col = 60;
    // A third member is added by hand with a stored column of 200, off the map. The group count is
    // raised to match.
    units[22].row = 0;
    units[22].col = 200;  // off the map
    groups[1].count = 3;
    units[22].group_index = 1;
    ASSERT_EQ(enter_place(plain_place), 1);
    // Unit 20 came first and marks the shared cell (id 21). Unit 21 finds the cell taken and does
    // not overwrite the mark.
    EXPECT_EQ(cell_occupant_id(cell_at(60, 60)), 21);
}

// Both creatures start with mode 0x23 and have it cleared to 0. The one set to action_rise starts
// at frame 0 instead of a random frame.
TEST_F(EnterWithGroups, CreaturesStartAtARandomFrameUnlessDormant) {
    add_group(1, plain_place, 20, 2, {90, 43, 96, 45}, 0x02);
    make_creature(&units[20], 2)->mode = 0x23;
    make_creature(&units[21], 2)->action = action_rise;
    units[21].mode = 0x23;
    // A fixed seed makes the random first frame the same on every run.
    random_seed = 7;
    ASSERT_EQ(enter_place(plain_place), 1);
    EXPECT_EQ(units[20].mode, 0);
    EXPECT_EQ(units[21].mode, 0);
    EXPECT_EQ(units[21].frame, 0);
    EXPECT_EQ(units[20].frame_count, creature_frames);
}

// choose_music picks from the location number, the nation of the current village's defenders, and
// the hostile flag.
TEST_F(EnterWithGroups, MusicByPlaceVillageAndHostility) {
    const struct {
        i32 location;
        i32 nation;  // -1 no village
        i32 hostile;
        i32 music;
    } cases[] = {
        {1, -1, 1, 38}, {2, -1, 1, 31}, {7, -1, 1, 36}, {5, -1, 0, 39}, {29, 0, 0, 30},
        {4, 2, 0, 34},  {4, 0, 0, 32},  {4, 7, 0, 38},  {59, -1, 0, 35}, {7, -1, 0, 38},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        current_location = c.location;
        current_village = nullptr;
        // With a village, choose_music reaches the nation through villages[0].defenders, which
        // names group 3. Setting that group's nation steers the result: location 4 gives 34, 32 or
        // 38 for nations 2, 0 and 7.
        if (c.nation >= 0) {
            current_village = &villages[0];
            villages[0].defenders = 3;
            groups[3].nation = static_cast<i8>(c.nation);
        }
        EXPECT_EQ(choose_music(c.hostile), c.music);
    }
}

// A group calls for hostile music only when its hostility is hostile_to_player and it has at least
// one member here.
TEST_F(EnterWithGroups, AGroupHostileToThePlayerWithMembersHereCallsForTheFightingMusic) {
    const struct {
        const char* what;
        u8 hostility;
        i32 count;
        bool hostile;
    } cases[] = {{"hostile", hostile_to_player, 1, true},
                 {"hostile, no members", hostile_to_player, 0, false},
                 {"rivals only", 0x02, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Groups from earlier cases would linger, so each case starts from an empty world.
        reset_world();
        add_group(1, plain_place, 20, c.count, {90, 43, 96, 45}, 0x02).hostility = c.hostility;
        // Separate entry records let the flag set by request_creature_sets and the one set by
        // stand_location_groups be checked independently.
        location_entry sets, standing;
        request_creature_sets(plain_place, sets);
        stand_location_groups(plain_place, 0, standing);
        EXPECT_EQ(sets.hostile, c.hostile);
        EXPECT_EQ(standing.hostile, c.hostile);
    }
}

}  // namespace
