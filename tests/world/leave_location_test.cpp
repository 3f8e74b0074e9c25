// Leaving a location: once per stay, the garrison's survivors and the
// encounter's band, the dead removed with their belongings on the ground,
// the village's posts, the raiders sent back, and what a place that keeps
// nothing does with its piles and its dead.
#include <gtest/gtest.h>

#include <cstring>

#include "data/world_database.h"
#include "items/ground_piles.h"
#include "items/items.h"
#include "items/location_piles.h"
#include "shell/game_state.h"
#include "support/item_references.h"
#include "support/harness/location_world_test.h"
#include "support/unit_records.h"
#include "ui/selection.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/enter_location.h"
#include "world/garrison.h"
#include "world/travel.h"

namespace {

using namespace location_world;

// Fixture for leaving a location: entering writes a blank map first, a unit is marked dead only by
// its kind_removed bit, and the garrison record is the one under the location's icon.
class LeaveLocation : public location_world_test {
protected:
    // An ASSERT failing here returns only from this helper, so the calling test carries on with
    // whatever state was reached.
    void enter(i32 location) {
        ASSERT_TRUE(write_map(location, blank_map()));
        current_location = location;
        ASSERT_EQ(enter_location(0), 1);
    }
    // Only sets a bit and keeps the rest of kind; nothing is removed until leave_location runs.
    static void kill(unit* u) { u->kind |= kind_removed; }
    static garrison_record& garrison() { return *garrison_at(icon_row, icon_col); }
};

// The first leave takes dead unit 21 out, so the count goes from 2 to 1; unit 20 dies afterwards,
// yet the second call leaves the count at 1.
TEST_F(LeaveLocation, TheSecondCallInOneStayChangesNothing) {
    add_group(1, plain_place, 20, 2, {90, 43, 96, 45});
    enter(plain_place);
    kill(&units[21]);
    leave_location(plain_place);
    EXPECT_EQ(groups[1].count, 1);
    kill(&units[20]);
    leave_location(plain_place);
    EXPECT_EQ(groups[1].count, 1);
}

TEST_F(LeaveLocation, AFallenGarrisonMemberLosesItsBitAndTheLeaveIsStamped) {
    put_icon(garrison_place);
    add_garrison_templates(100, 4);
    // Every survivor bit is set. The clone at garrison_first_unit + 1 is the second member, and it
    // clears bit 30: 0xFFFFFFFF becomes 0xBFFFFFFF. The leave also copies game_ticks into
    // leave_tick and empties the group slot.
    garrison() = {0xFFFFFFFF, first_garrison_template, 0};
    enter(garrison_place);
    ASSERT_EQ(groups[garrison_group_slot].count, 4);
    kill(&units[garrison_first_unit + 1]);
    game_ticks = 777;
    leave_location(garrison_place);
    EXPECT_EQ(garrison().survivors, 0xBFFFFFFFu);
    EXPECT_EQ(garrison().leave_tick, 777u);
    EXPECT_EQ(groups[garrison_group_slot].location_id, 0);
    EXPECT_EQ(groups[garrison_group_slot].count, 0);
    // The clones' belongings went with them; the template's are whole.
    EXPECT_EQ(test_support::item_reference_faults(), "");
}

TEST_F(LeaveLocation, MembersAreMatchedWithTheSetBitsInOrder) {
    put_icon(garrison_place);
    add_garrison_templates(100, 4);
    // Member 1 fell on an earlier visit and has not come back yet.
    garrison() = {0xBFFFFFFF, first_garrison_template, 1};
    enter(garrison_place);
    ASSERT_EQ(groups[garrison_group_slot].count, 3);
    kill(&units[garrison_first_unit + 1]);  // template member 2
    leave_location(garrison_place);
    EXPECT_EQ(garrison().survivors, 0x9FFFFFFFu);
}

TEST_F(LeaveLocation, ACreaturesCloneHasItsOwnGear) {
    add_group(5, 1200, 100, 1);
    unit* model = make_creature(&units[100], 3);
    const u16 ammo = give_item(model, unit_entry_ammo);
    const u16 weapon = give_item(model, unit_entry_equipment);
    const u16 ring = give_item(model, unit_entry_worn);
    const u16 pouch = give_item(model, unit_entry_bag);
    // Each of the four item slots checked below must hold a nonzero item that differs from the
    // model's own.
    clone_band_member(&units[1990], model, encounter_group_slot);
    const unit& clone = units[1990];
    for (const auto& [copy, own] : {std::pair{clone.ammo, ammo}, {clone.equipment[0], weapon}, {clone.worn[0], ring},
                                    {clone.bag[0], pouch}}) {
        EXPECT_NE(copy, 0);
        EXPECT_NE(copy, own);
    }
    // The group is pointed at the clone alone, so leaving frees the clone's copies while the
    // model's four items stay in use.
    groups[encounter_group_slot] = {};
    groups[encounter_group_slot].first_unit = 1990;
    groups[encounter_group_slot].count = 1;
    groups[encounter_group_slot].location_id = plain_place;
    enter(plain_place);
    leave_location(plain_place);
    EXPECT_EQ(groups[encounter_group_slot].count, 0);
    for (const u16 item : {ammo, weapon, ring, pouch}) EXPECT_FALSE(item_is_free(&items[item]));
    EXPECT_EQ(test_support::item_reference_faults(), "");
}

TEST_F(LeaveLocation, WhoOfTheDeadLeavesTheGroup) {
    const struct {
        const char* what;
        i32 group_index;
        u8 person;
        bool leaves;
    } cases[] = {
        {"a villager", 1, 20, true},
        {"a villager without a name", 1, 255, true},
        {"a named person", 1, 9, false},
        {"a named member of the hero's group", 0, 9, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The world is reset for each case, because a case kills a unit and changes the group
        // counts. units[1] is a copy of the hero with person 255, which makes a second party
        // member.
        reset_world();
        add_group(1, plain_place, 20, 2, {90, 43, 96, 45});
        groups[0].count = 2;
        units[1] = units[0];
        units[1].person_id = 255;
        enter(plain_place);
        unit* dead = c.group_index == 0 ? &units[1] : &units[20];
        dead->person_id = c.person;
        kill(dead);
        leave_location(plain_place);
        // Per the table, a dead villager leaves whether it has a person 20 or 255. A dead unit
        // with person 9 stays counted in group 1 but leaves the hero's group.
        EXPECT_EQ(groups[c.group_index].count, c.leaves ? 1 : 2);
    }
}

TEST_F(LeaveLocation, TheHeroIsNeverTakenFromItsGroup) {
    enter(plain_place);
    kill(hero);
    leave_location(plain_place);
    // The hero is dead but still counted, so the party keeps one member.
    EXPECT_EQ(player_group->count, 1);
}

TEST_F(LeaveLocation, TheDeadsBelongingsFallOnTheirCellAndTheCoinsJoinThem) {
    add_group(1, plain_place, 20, 3, {90, 43, 96, 45});
    enter(plain_place);
    unit* dead = &units[21];
    const u16 arrows = give_item(dead, unit_entry_ammo, 12);
    const u16 sword = give_item(dead, unit_entry_equipment + 2);
    const u16 helm = give_item(dead, unit_entry_worn + 1, 3);
    const u16 pouch = give_item(dead, unit_entry_bag);
    dead->money = 40;
    kill(dead);
    // This copy is taken before leaving, because record 22 falls past the new count and is
    // cleared.
    const unit last = units[22];
    const i32 row = dead->row, col = dead->col;
    // The group drops from 3 to 2 and the record after the dead one moves down into slot 21. The
    // dead unit's 40 coins and four items go into one world pile on its cell, in the order ammo,
    // equipment, worn, bag.
    leave_location(plain_place);
    EXPECT_EQ(groups[1].count, 2);
    EXPECT_EQ(units[21].row, last.row) << "the member after it moved down";
    // Written back into the world: ammunition, equipment, worn, then the bag.
    ASSERT_EQ(world_piles_in_use(), 1);
    const ground_pile& pile = world_piles[0];
    EXPECT_EQ(pile.row, row);
    EXPECT_EQ(pile.col, col);
    EXPECT_EQ(i32{pile.money}, 40);
    EXPECT_EQ(u16{pile.items[0]}, arrows);
    EXPECT_EQ(u16{pile.items[1]}, sword);
    EXPECT_EQ(u16{pile.items[2]}, helm);
    EXPECT_EQ(u16{pile.items[3]}, pouch);
    // The record the group no longer counts names nothing.
    EXPECT_EQ(units[22].ammo, 0);
    EXPECT_EQ(test_support::item_reference_faults(), "");
}

TEST_F(LeaveLocation, CoinsWithoutAPileOrAsADebtAreLostAndBuriedTreasureGrows) {
    const struct {
        const char* what;
        bool pile;
        i16 pile_money;
        i32 unit_money;
        // The pile's money is an i16 and saturates. 32000 + 5000 gives 32767. A negative amount
        // only grows more negative: -300 - 50 = -350, and -300 minus the i32 maximum gives -32768.
        // A negative unit amount adds nothing.
        i32 after;  // the pile's money; -1000 no pile
    } cases[] = {
        {"no pile", false, 0, 50, -1000},
        {"a pile", true, 7, 50, 57},
        {"buried treasure", true, -300, 50, -350},
        {"a debt", true, 7, -50, 7},
        {"more than a pile holds", true, 32000, 5000, 32767},
        {"a fortune into buried treasure", true, -300, 2147483647, -32768},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_world();
        add_group(1, plain_place, 20, 1, {90, 43, 90, 43});
        if (c.pile) add_world_pile(plain_place, 90, 43, {test_support::new_item(0, 10)}, c.pile_money);
        enter(plain_place);
        units[20].money = c.unit_money;
        kill(&units[20]);
        leave_location(plain_place);
        // Without a pile on the cell, the coins do not create one.
        if (!c.pile) {
            EXPECT_EQ(world_piles_in_use(), 0);
            continue;
        }
        EXPECT_EQ(i32{world_piles[0].money}, c.after);
    }
}

TEST_F(LeaveLocation, WhatFindsNoRoomOnTheGroundIsFreed) {
    add_group(1, plain_place, 20, 1, {90, 43, 90, 43});
    ground_pile& full = add_world_pile(plain_place, 90, 43, {});
    // Every item slot of the pile on the dead unit's cell is filled, so the sword cannot be placed
    // and is freed rather than left dangling.
    for (i32 k = 0; k < pile_item_slots; ++k) full.items[k] = test_support::new_item(0, 10);
    enter(plain_place);
    const u16 sword = give_item(&units[20], unit_entry_equipment);
    kill(&units[20]);
    leave_location(plain_place);
    EXPECT_TRUE(item_is_free(&items[sword]));
    EXPECT_EQ(test_support::item_reference_faults(), "");
}

// The village's record may be any of the array's, the second one's posts
// lying at an odd address.
TEST_F(LeaveLocation, ADeadDefenderFreesItsPostAndTheHigherPostsFollowTheRecords) {
    // The village is checked both as the first record and as the second.
    for (const i32 records_before : {0, 1}) {
        SCOPED_TRACE(records_before);
        SetUp();
        if (records_before == 1) add_village(village_place, 2);
        add_group(1, plain_place, 20, 4, {90, 43, 96, 45});
        village& v = add_village(plain_place, 1);
        ASSERT_EQ(&v, &villages[records_before]);
        // Posts hold unit ids. Killing unit 21, the merchant, zeroes that post. The smith's 23
        // becomes 22 because the records after 21 move down one. Post 20 and the empty post keep
        // their values.
        v.specialist[post_headman] = 20;
        v.specialist[post_merchant] = 21;
        v.specialist[post_smith] = 23;
        v.specialist[post_healer] = 0;
        enter(plain_place);
        // A villager's person id, so the unit leaves the group when it dies.
        units[21].person_id = 30;
        kill(&units[21]);
        leave_location(plain_place);
        EXPECT_EQ(u16{v.specialist[post_headman]}, 20);
        EXPECT_EQ(u16{v.specialist[post_merchant]}, 0);
        EXPECT_EQ(u16{v.specialist[post_smith]}, 22);
        EXPECT_EQ(u16{v.specialist[post_healer]}, 0);
    }
}

TEST_F(LeaveLocation, TheSelectionFollowsThePartysRecords) {
    groups[0].count = 4;
    for (i32 k = 1; k < 4; ++k) {
        units[k] = units[0];
        units[k].row = static_cast<u8>(60 + k);
    }
    enter(plain_place);
    selection[0] = &units[0];
    selection[1] = &units[1];
    selection[2] = &units[3];
    current_unit = &units[3];
    kill(&units[1]);
    // Record 1 is removed and records 2 and 3 move down. The dead unit's selection entry goes,
    // units[3] becomes units[2] both in the selection and in current_unit, and the last selection
    // slot is cleared.
    leave_location(plain_place);
    EXPECT_EQ(player_group->count, 3);
    EXPECT_EQ(selection[0], &units[0]);
    EXPECT_EQ(selection[1], &units[2]);
    EXPECT_EQ(selection[2], nullptr);
    EXPECT_EQ(current_unit, &units[2]);
}

// Raiders who came along: a band that died out is gone; one in a place
// without a village, or in one on the clan's side, returns to the world map;
// raiders who hold another village stay.
TEST_F(LeaveLocation, RaidersGoBackUnlessTheyHoldAVillage) {
    const struct {
        const char* what;
        bool alive;
        i32 village_flags;  // -1 no village
        i32 party_group, held, band_location;
    } cases[] = {
        {"died out", false, 0, 0, -1, 140},
        {"no village", true, -1, 4, -1, 140},
        {"a village on their side", true, village_sides_with_clan, 4, -1, 140},
        {"a village of their own", true, 0, 4, plain_place, plain_place},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Group 3 stands at location 140. A band that goes back takes that location, while the
        // band that died out has group 0 and keeps location 140 as well.
        reset_world();
        add_group(3, 140, 60, 2);
        add_group(4, plain_place, 62, 2, {90, 43, 96, 45}, 0x02);
        // With village_flags -1 there is no village at all. Otherwise a one-member village group
        // and its record are added.
        if (c.village_flags >= 0) {
            add_group(1, plain_place, 20, 1);
            add_village(plain_place, 1).village_flags = static_cast<u8>(c.village_flags);
        }
        raider_parties[0] = {1, 4, 5, 5, 6, 6, static_cast<i8>(plain_place), {}};
        enter(plain_place);
        if (!c.alive) {
            kill(&units[62]);
            kill(&units[63]);
        }
        leave_location(plain_place);
        EXPECT_EQ(raider_parties[0].group, c.party_group);
        EXPECT_EQ(raider_parties[0].held_location, c.held);
        EXPECT_EQ(groups[4].location_id, c.band_location);
    }
}

// The ship and the sea battles keep nothing: what lay or was dropped there
// goes, the dead go with their belongings, and the raiders go back.
TEST_F(LeaveLocation, APlaceThatKeepsNothingForgetsItsPilesAndItsDead) {
    // Location 2 keeps nothing. Its world pile is copied into location_piles on entering, and the
    // copy is what the hero changes.
    const i32 sea = 2;
    const u16 left = test_support::new_item(0, 10), taken = test_support::new_item(0, 10);
    add_world_pile(sea, 50, 50, {left, taken});
    groups[0].count = 2;
    units[1] = units[0];
    const u16 sword = give_item(&units[1], unit_entry_equipment);
    add_group(3, 140, 60, 2);
    add_group(4, sea, 62, 2, {90, 43, 96, 45}, 0x02);
    raider_parties[0] = {1, 4, 5, 5, 6, 6, static_cast<i8>(sea), {}};
    enter(sea);
    // The hero takes one item and drops the other of its own on a new cell.
    ground_pile& pile = location_piles[0];
    // The hero takes the second item. Its slot is emptied on the copy, and afterwards the world
    // pile keeps only the first item.
    pile.items[1] = 0;
    hero->bag[0] = taken;
    const u16 dropped = test_support::new_item(0, 10);
    // This drop makes a new pile on cell (70, 70). Since the place keeps nothing, the dropped item
    // is freed and no second world pile appears.
    ASSERT_EQ(drop_item(70, 70, dropped), 1);
    // The dead party member's sword is freed instead of falling to the ground. Killing raider 63
    // leaves the band with one member, sent back to 140 with held_location -1.
    kill(&units[1]);
    kill(&units[63]);
    leave_location(sea);
    EXPECT_EQ(player_group->count, 1);
    EXPECT_TRUE(item_is_free(&items[sword]));
    EXPECT_TRUE(item_is_free(&items[dropped]));
    EXPECT_EQ(u16{world_piles[0].items[0]}, left);
    EXPECT_EQ(u16{world_piles[0].items[1]}, 0);
    EXPECT_EQ(world_piles_in_use(), 1);
    EXPECT_EQ(raider_parties[0].held_location, -1);
    EXPECT_EQ(groups[4].location_id, 140);
    EXPECT_EQ(groups[4].count, 1);
    EXPECT_EQ(raider_parties[0].group, 4);
    EXPECT_EQ(test_support::item_reference_faults(), "");
}

}  // namespace
