// Moving people between groups: where a newcomer's record may go, and how a
// member's leave moves the records after it with everything that names them.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "band_world.h"
#include "data/world_database.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "script/group_membership.h"
#include "script/interpreter.h"
#include "shell/input.h"
#include "support/item_references.h"
#include "support/unit_records.h"
#include "ui/bag_strip.h"
#include "ui/paper_doll.h"
#include "ui/selection.h"
#include "units/missiles.h"
#include "units/units.h"
#include "view/hover.h"
#include "village/villages.h"
#include "world/cell_map.h"

using namespace band_world;

namespace {

// reset() restores the band world before each test, and the table tests call it again between
// cases.
class GroupMembership : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
};

// ---------------------------------------------------------------- room

struct room_case {
    // Each case gives what is arranged, the group asked about, and whether group_has_room should
    // find a free record after its last member.
    const char* what;
    void (*arrange)();
    i32 group_index;
    bool room;
};

TEST_F(GroupMembership, ANewcomerTakesTheRecordAfterTheLastMemberOnlyWhenItIsFree) {
    // The cases show that room means the record right after the last member is free. For the party
    // that record must lie within party_places, and for the defenders the count must be below
    // capacity. A band has none at a record the defenders keep, at the end of the records, with a
    // broken first record or with 127 members. A group index outside 0 to group_count - 1 also has
    // none.
    const room_case cases[] = {
        {"the party of two", [] {}, player_group_index, true},
        {"the party of seven", [] { groups[0].count = party_places; }, player_group_index, false},
        {"a band right behind the party's seventh place", [] { groups[band_group].first_unit = 7; }, player_group_index,
         true},
        {"a band inside the party's places", [] { groups[band_group].first_unit = 2; }, player_group_index, false},
        {"the defenders below their capacity", [] {}, village_group, true},
        {"the defenders at their capacity", [] { groups[village_group].count = village_capacity; }, village_group,
         false},
        {"the defenders above their capacity", [] { groups[village_group].capacity = 2; }, village_group, false},
        {"a band ending just before the defenders", [] { groups[band_group].first_unit = 8;
                                                          groups[band_group].count = 2; }, band_group, false},
        {"an empty band on a record the defenders keep", [] { groups[band_group].first_unit = 14;
                                                               groups[band_group].count = 0; }, band_group, false},
        {"an empty band after the defenders' places", [] { groups[band_group].first_unit = 15;
                                                            groups[band_group].count = 0; }, band_group, true},
        {"a band at the end of the records", [] { groups[band_group].first_unit = unit_count - band_count; },
         band_group, false},
        {"a band of a broken first record", [] { groups[band_group].first_unit = -4; }, band_group, false},
        {"a band of 127 members", [] { groups[band_group].first_unit = 1000;
                                        groups[band_group].count = 127; }, band_group, false},
        {"no group", [] {}, group_count, false},
        {"a negative group", [] {}, -1, false},
    };
    for (const room_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same world, since arrange changes the groups.
        reset();
        c.arrange();
        EXPECT_EQ(group_has_room(c.group_index), c.room);
    }
}

TEST_F(GroupMembership, ACopyJoinsAfterTheLastMemberAndItsCellNamesTheCopy) {
    unit* person = stranger(1);
    person->bag[0] = test_support::new_item(category_melee, 102);
    // The party holds two, so the copy takes units[2]. The cell map stores record + 1, hence 3.
    unit* copy = group_take_copy(player_group_index, person);
    ASSERT_EQ(copy, &units[2]);
    EXPECT_EQ(groups[0].count, 3);
    EXPECT_EQ(copy->group_index, player_group_index);
    EXPECT_EQ(i32{copy->money}, i32{person->money});
    EXPECT_EQ(occupant_of(copy), 3);

    // With the party full, the take fails and leaves the next record unchanged, byte for byte. The
    // stranger's cell still names the stranger.
    groups[0].count = party_places;
    const unit before = units[party_places];
    EXPECT_EQ(group_take_copy(player_group_index, stranger(0)), nullptr);
    EXPECT_EQ(groups[0].count, party_places);
    EXPECT_EQ(std::memcmp(&units[party_places], &before, sizeof(unit)), 0);
    EXPECT_EQ(occupant_of(stranger(0)), band_first + 1);
}

// ---------------------------------------------------------------- leaving a band

TEST_F(GroupMembership, TheLaterMembersMoveDownWithTheirCellsAndTheLastRecordNamesNoItem) {
    // Person ids 100, 101 and 102 and one sword each show which record moved where.
    for (i32 k = 0; k < band_count; ++k) {
        stranger(k)->person_id = static_cast<u8>(100 + k);
        stranger(k)->bag[0] = test_support::new_item(category_melee, 102);
    }
    const u16 last_sword = stranger(2)->bag[0];
    unit* leaving = stranger(0);
    // The caller destroys the leaver's items and frees its cell first. group_release_member then
    // moves the later records down one and renames their cells.
    unit_destroy_items(leaving);
    cell_release_occupant(leaving->row, leaving->col, band_first + 1);
    group_release_member(leaving, nullptr);

    EXPECT_EQ(groups[band_group].count, band_count - 1);
    EXPECT_EQ(stranger(0)->person_id, 101);
    EXPECT_EQ(stranger(1)->person_id, 102);
    EXPECT_EQ(stranger(1)->bag[0], last_sword);
    EXPECT_EQ(occupant_of(stranger(0)), band_first + 1);
    EXPECT_EQ(occupant_of(stranger(1)), band_first + 2);
    // The vacated last record must not keep the moved sword, or two records would name one item.
    EXPECT_EQ(stranger(2)->bag[0], 0);  // the record left behind
    EXPECT_EQ(test_support::item_reference_faults(), "");
}

TEST_F(GroupMembership, EverythingThatNamedALaterRecordFollowsIt) {
    unit* later = stranger(2);
    speaker = later;
    // Hover, pending click and targets hold record + 1, while missile shooters hold the record
    // itself. Either way a later record's number drops by one, and one naming the leaver becomes 0
    // or 0xFFFF; for example, shooter band_first + 2 becomes band_first + 1.
    hovered_unit = band_first + 3;
    pending_click_hover.unit = band_first + 3;
    hero->target = static_cast<i16>(band_first + 3);
    member()->target = static_cast<i16>(band_first + 1);  // the leaving one, gone
    villager(0)->target = static_cast<i16>(villager_first + 1);  // another group: untouched
    missiles[0].shooter = static_cast<u16>(band_first + 2);
    missiles[1].shooter = static_cast<u16>(band_first);
    missiles[2].shooter = 0xFFFF;
    missile_count = 3;
    group_release_member(stranger(0), nullptr);

    EXPECT_EQ(speaker, stranger(1));
    EXPECT_EQ(hovered_unit, band_first + 2);
    EXPECT_EQ(pending_click_hover.unit, band_first + 2);
    EXPECT_EQ(hero->target, band_first + 2);
    EXPECT_EQ(member()->target, 0);
    EXPECT_EQ(villager(0)->target, villager_first + 1);
    EXPECT_EQ(missiles[0].shooter, band_first + 1);
    EXPECT_EQ(missiles[1].shooter, 0xFFFF);
    EXPECT_EQ(missiles[2].shooter, 0xFFFF);
}

TEST_F(GroupMembership, WhatNamedTheLeavingRecordGoesWhereThePersonWent) {
    // When a copy is given, the leaver's names move to it. The copy is units[2], so hover and
    // target read 3 in their record + 1 form.
    unit* copy = group_take_copy(player_group_index, stranger(1));
    speaker = stranger(1);
    hovered_unit = band_first + 2;
    villager(1)->target = static_cast<i16>(band_first + 2);
    group_release_member(stranger(1), copy);
    EXPECT_EQ(speaker, copy);
    EXPECT_EQ(hovered_unit, 3);
    EXPECT_EQ(villager(1)->target, 3);
}

TEST_F(GroupMembership, ABodyStillOnItsCellAndAPersonElsewhereKeepTheCellMapRight) {
    // The dying member still holds its cell; the last member stands on
    // another location, where this map's cell under its row and column is
    // somebody else's.
    stranger(1)->action = action_dying;
    // The band stands on another location, yet the dying member's cell here is still renamed from
    // band_first + 2 to band_first + 1. The cell under the last member, now 1500, is left alone.
    groups[band_group].location_id = here + 1;
    unit* elsewhere = stranger(2);
    cell_release_occupant(elsewhere->row, elsewhere->col, band_first + 3);
    cell_add_occupant(elsewhere->row, elsewhere->col, 1500);
    group_release_member(stranger(0), nullptr);
    EXPECT_EQ(occupant_of(stranger(0)), band_first + 1);
    EXPECT_EQ(occupant_of(stranger(1)), 1500);
}

// ---------------------------------------------------------------- posts

struct post_case {
    i32 leaving;
    u16 healer, merchant;
};

TEST_F(GroupMembership, TheDefendersPostsFollowTheirRecordsAndTheLeavingOnesFallsVacant) {
    // Posts hold the record itself. A post after the leaver drops by one, the leaver's own post
    // becomes 0, and a post before it stays.
    const post_case cases[] = {
        {villager_first, healer_record - 1, merchant_record - 1},
        {healer_record, 0, merchant_record - 1},
        {merchant_record, healer_record, 0},
    };
    for (const post_case& c : cases) {
        SCOPED_TRACE(c.leaving);
        // Each case releases a different defender, so the world is rebuilt first.
        reset();
        villages[0].specialist[post_commander] = 900;  // a record of no member: left alone
        group_release_member(&units[c.leaving], nullptr);
        EXPECT_EQ(villages[0].specialist[post_healer], c.healer);
        EXPECT_EQ(villages[0].specialist[post_merchant], c.merchant);
        EXPECT_EQ(villages[0].specialist[post_commander], 900);
    }
}

// The village records are packed: one of the first two has its posts on odd
// addresses, which the sanitizer build traps on a 16-bit access.
TEST_F(GroupMembership, ThePostsOfAVillageOnAnOddAddressFollowTheirRecordsToo) {
    // Whichever of the first two packed records has its posts on an odd address receives the
    // defended village's data.
    const bool first_odd = reinterpret_cast<std::uintptr_t>(&villages[0].specialist) % 2 != 0;
    village& odd = villages[first_odd ? 0 : 1];
    village& other = villages[first_odd ? 1 : 0];
    std::memmove(&odd, &the_village(), sizeof(village));
    // The other record's defenders are zeroed, and the expectations read only the odd copy.
    other.defenders = 0;
    group_release_member(&units[healer_record], nullptr);
    u16 healer = 1, merchant = 0;
    // The post is read byte by byte through memcpy, so the test itself makes no unaligned 16-bit
    // read.
    std::memcpy(&healer, reinterpret_cast<const u8*>(&odd) + offsetof(village, specialist) + 2 * post_healer, 2);
    std::memcpy(&merchant, reinterpret_cast<const u8*>(&odd) + offsetof(village, specialist) + 2 * post_merchant, 2);
    EXPECT_EQ(healer, 0);
    EXPECT_EQ(merchant, merchant_record - 1);
}

TEST_F(GroupMembership, ABandThatDefendsNoVillageMovesNoPost) {
    // The post names the band's second record, which the leave moves down, yet the post keeps its
    // value.
    villages[0].specialist[post_smith] = band_first + 1;
    group_release_member(stranger(0), nullptr);
    EXPECT_EQ(villages[0].specialist[post_smith], band_first + 1);
}

// ---------------------------------------------------------------- leaving the party

TEST_F(GroupMembership, AMemberLeavingThePartyLeavesTheSelectionAndTheOthersFollow) {
    // A party of four puts the leaver, units[1], between the hero and two more. units[3] is
    // selected, current, on the paper doll and behind the strip values of 4.
    groups[0].count = 4;
    for (i32 k = 2; k < 4; ++k) {
        test_support::make_human(k);
        stand_at(&units[k], 40, 20 + k);
    }
    selection[0] = hero;
    selection[1] = &units[1];
    selection[2] = &units[3];
    current_unit = &units[3];
    doll_unit = &units[3];
    bag_strip_unit = bag_strip_saved = 4;
    units[3].person_id = 33;
    // After the leave, units[3] has moved to units[2] with person id 33, and the selection has
    // lost the leaver and closed up. The doll follows the record, the saved strip ends at 1, and
    // the cell of units[2] names 3.
    group_release_member(&units[1], nullptr);

    EXPECT_EQ(groups[0].count, 3);
    EXPECT_EQ(selection[0], hero);
    EXPECT_EQ(selection[1], &units[2]);
    EXPECT_EQ(selection[2], nullptr);
    EXPECT_EQ(units[2].person_id, 33);
    // The first selected member becomes current.
    EXPECT_EQ(current_unit, hero);
    EXPECT_EQ(doll_unit, &units[2]);
    EXPECT_EQ(bag_strip_saved, 1);
    EXPECT_EQ(occupant_of(&units[2]), 3);
}

TEST_F(GroupMembership, AnEmptiedSelectionGetsTheHeroAndTheLeavingMembersStripCloses) {
    // The leaver is the only one selected, and its strip, 2, is open.
    selection[0] = member();
    selection[1] = nullptr;
    current_unit = member();
    bag_strip_unit = bag_strip_saved = 2;
    group_release_member(member(), nullptr);
    EXPECT_EQ(selection[0], hero);
    EXPECT_EQ(selection[1], nullptr);
    EXPECT_EQ(current_unit, hero);
    EXPECT_EQ(bag_strip_unit, 0);
    EXPECT_EQ(bag_strip_saved, 0);
}

TEST_F(GroupMembership, TheHeldItemsOwnerFollowsItsRecord) {
    groups[0].count = 3;
    // units[2] lifts its main-hand sword onto the cursor, and the member's leave moves units[2] to
    // units[1]. held_owner must follow, so that cancel_drag puts the sword back in the moved
    // record.
    test_support::make_human(2);
    const u16 sword = test_support::new_item(category_melee, 102);
    units[2].equipment[slot_main_hand] = sword;
    inventory_lift_item(&units[2], source_equipment, sword);
    ASSERT_EQ(cursor_mode, cursor_item_held);
    group_release_member(member(), nullptr);
    EXPECT_EQ(held_owner, &units[1]);
    cancel_drag(0);
    EXPECT_EQ(units[1].equipment[slot_main_hand], sword);
    EXPECT_EQ(test_support::item_reference_faults(), "");
}

}  // namespace
