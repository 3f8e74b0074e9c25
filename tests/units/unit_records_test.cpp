// Unit and group records: identities, the able test, group members read from
// files, and the action tables.
#include <gtest/gtest.h>

#include <cstring>

#include "base/cp866.h"
#include "support/unit_records.h"
#include "units/units.h"

using namespace test_support;

namespace {

class UnitRecords : public ::testing::Test {
protected:
    void SetUp() override { reset_unit_records(); }
};

TEST_F(UnitRecords, IdsAreIndicesPlusOneAndZeroIsNone) {
    // Ids map to index + 1: id 2000 is units[1999], and 0, negatives and anything above 2000 give
    // nullptr.
    EXPECT_EQ(unit_by_id(1), &units[0]);
    EXPECT_EQ(unit_by_id(2000), &units[1999]);
    for (i32 id : {0, -1, 2001, 4095}) EXPECT_EQ(unit_by_id(id), nullptr) << id;
    EXPECT_EQ(unit_id_of(&units[0]), 1);
    EXPECT_EQ(unit_id_of(&units[1999]), 2000);
}

TEST_F(UnitRecords, AbleMeansNotRemovedAndNotDying) {
    struct able_case {
        u8 kind;
        i8 action;
        i32 able;
    };
    // Only the three dying actions or the removed bit make a unit unable; lying dead, an action of
    // -1, and any kind without that bit stay able.
    const able_case cases[] = {
        {0, action_stand, 1},
        {0, action_hurt, 1},
        {0, action_dying, 0},
        {0, action_dying_second, 0},
        {0, action_dying_third, 0},
        {0, action_dead, 1},            // lying dead is not one of the dying actions
        {kind_removed, action_stand, 0},
        {kind_removed | 'A', action_walk, 0},
        {'A', action_attack, 1},
        {3, action_walk, 1},            // a guard post slot: still a human
        {0, -1, 1},                     // placed, not yet animated
    };
    // A fresh human for each row, so no earlier row's kind or action carries over.
    for (const able_case& c : cases) {
        unit* u = make_human(4);
        u->kind = c.kind;
        u->action = c.action;
        EXPECT_EQ(unit_is_able(u), c.able) << int(c.kind) << " / " << int(c.action);
    }
    // Kind 3 is not a creature; a letter kind such as 'Z' is.
    units[4].kind = 3;
    EXPECT_FALSE(unit_is_creature(&units[4]));
    units[4].kind = 'Z';
    EXPECT_TRUE(unit_is_creature(&units[4]));
}

TEST_F(UnitRecords, GroupMembersStayInsideTheArray) {
    struct members_case {
        i16 first;
        i8 count;
        i32 scanned;
    };
    // Scans are clipped to the 2000 entries: 1998 + 5 reaches indices 1998 and 1999 only, so 2;
    // first 2000 is past the end; a negative first or count gives 0.
    const members_case cases[] = {
        {10, 4, 4}, {10, 0, 0}, {10, -3, 0}, {1998, 5, 2}, {1999, 1, 1}, {2000, 1, 0}, {-1, 3, 0},
    };
    for (const members_case& c : cases) {
        groups[7].first_unit = c.first;
        groups[7].count = c.count;
        EXPECT_EQ(group_member_count(&groups[7]), c.scanned) << c.first << " + " << int(c.count);
    }
    // first_unit is an index, not an id: member 2 of a group starting at 10 is units[12].
    groups[7].first_unit = 10;
    EXPECT_EQ(group_member(&groups[7], 2), &units[12]);
}

TEST_F(UnitRecords, PlayerGroupMembersAndTheGroupOfAUnit) {
    // Members 0..2 of group 0 resolve, member 0 being the hero; 3 and -1 fall outside the count
    // and give nullptr.
    groups[0].first_unit = 0;
    groups[0].count = 3;
    EXPECT_EQ(player_group_member(0), hero);
    EXPECT_EQ(player_group_member(2), &units[2]);
    EXPECT_EQ(player_group_member(3), nullptr);
    EXPECT_EQ(player_group_member(-1), nullptr);
    // 254 is expected to reach the encounter slot; 255 gives nullptr rather than reading past the
    // array.
    units[5].group_index = 254;
    EXPECT_EQ(group_of(&units[5]), &groups[encounter_group_slot]);
    units[5].group_index = 255;  // one past the array
    EXPECT_EQ(group_of(&units[5]), nullptr);
}

TEST_F(UnitRecords, ItemEntriesCoverAmmunitionEquipmentBagAndWorn) {
    unit* u = make_human(1);
    // Entries follow file order: 0 is ammo, 1..5 equipment, 6..47 the 42 bag slots, 48..52 worn,
    // so 1 + 5 + 42 + 5 = 53.
    for (i32 n = 0; n < unit_entry_count; ++n) set_unit_item_entry(u, n, static_cast<u16>(1000 + n));
    EXPECT_EQ(u->ammo, 1000);
    EXPECT_EQ(u->equipment[0], 1001);
    EXPECT_EQ(u->equipment[4], 1005);
    EXPECT_EQ(u->bag[0], 1006);
    EXPECT_EQ(u->bag[41], 1047);
    EXPECT_EQ(u->worn[0], 1048);
    EXPECT_EQ(u->worn[4], 1052);
    EXPECT_EQ(unit_entry_count, 53);
}

TEST_F(UnitRecords, FieldsLandAtTheirFileOffsets) {
    unit* u = make_human(1);
    u->experience = 0x11223344;
    u->health = -2;
    u->bag[41] = 0xABCD;
    u->scale = 9;
    // Raw bytes pin the little-endian layout: experience at 34..37 low byte first, health -2 as FE
    // FF at 78..79, the bag from 98 at two bytes a slot so bag[41] starts at 98 + 82, scale in
    // byte 255, and a 256-byte stride between units.
    const u8* bytes = reinterpret_cast<const u8*>(u);
    EXPECT_EQ(bytes[34], 0x44);
    EXPECT_EQ(bytes[37], 0x11);
    EXPECT_EQ(bytes[78], 0xFE);
    EXPECT_EQ(bytes[79], 0xFF);
    EXPECT_EQ(bytes[98 + 82], 0xCD);
    EXPECT_EQ(bytes[255], 9);
    EXPECT_EQ(reinterpret_cast<const u8*>(&units[1]) - reinterpret_cast<const u8*>(&units[0]), 256);
}

TEST(ActionTables, StepTimesHitFramesAndMovement) {
    struct step_case {
        i32 action;
        i32 step;
        bool movement;
    };
    const step_case cases[] = {
        {action_walk, 11, true}, {action_run, 5, true}, {action_walk_sheathed, 10, true},
        {action_run_sheathed, 4, true}, {action_blow, -5, false}, {action_two_handed_blow, -7, false},
        {action_double_blow, static_cast<i8>(0xD9), false}, {action_stand, 0, false},
        {action_parry, 0, false}, {23, 0, false}, {-1, 0, false}, {24, 0, false}, {127, 0, false},
    };
    for (const step_case& c : cases) {
        // Movement actions have positive step times and blows negative ones; stand, parry, 23, -1,
        // 24 and 127 give 0 and no movement.
        EXPECT_EQ(action_step(c.action), c.step) << c.action;
        EXPECT_EQ(is_movement_action(c.action), c.movement) << c.action;
    }
    // 0xD9 read as a byte packs two frames: (0xD9 >> 4) & 7 = 5 and 0xD9 & 15 = 9, the double
    // blow's two hit frames.
    const i32 packed = static_cast<u8>(action_step(action_double_blow));
    EXPECT_EQ((packed >> 4) & 7, 5);
    EXPECT_EQ(packed & 15, 9);
}

TEST(ActionTables, SheathingAndDrawingPairTheActions) {
    const i32 pairs[][2] = {{0, 16}, {1, 17}, {6, 18}, {7, 19}};
    for (const auto& p : pairs) {
        // Pairs 0/16, 1/17, 6/18 and 7/19 convert both ways and stay put when already converted;
        // 20..23 become 0 and other ids pass through.
        EXPECT_EQ(sheathed_action(p[0]), p[1]);
        EXPECT_EQ(sheathed_action(p[1]), p[1]);
        EXPECT_EQ(drawn_action(p[1]), p[0]);
        EXPECT_EQ(drawn_action(p[0]), p[0]);
    }
    for (i32 a : {2, 3, 5, 9, 13, 15}) {
        EXPECT_EQ(sheathed_action(a), a);
        EXPECT_EQ(drawn_action(a), a);
    }
    for (i32 a = 20; a < 24; ++a) {
        EXPECT_EQ(sheathed_action(a), 0);
        EXPECT_EQ(drawn_action(a), 0);
    }
    EXPECT_EQ(sheathed_action(-1), -1);
    EXPECT_EQ(drawn_action(40), 40);
}

TEST(GroupPoints, TypeFacingWeightAndStay) {
    group_point p{0x93, 10, 20, 0x4C};
    EXPECT_EQ(point_type(p), point_sparring_day);
    EXPECT_EQ(point_facing(p), 3);
    EXPECT_TRUE(point_has_facing(p));
    EXPECT_TRUE(point_by_day_only(p));
    EXPECT_FALSE(point_by_night_only(p));
    EXPECT_EQ(point_weight(p), 4);
    EXPECT_EQ(point_stay(p), 12);
    group_point night{0x8A, 0, 0, 0};
    EXPECT_FALSE(point_has_facing(night));
    EXPECT_TRUE(point_by_night_only(night));
    group_point any{0x05, 0, 0, 0};
    EXPECT_FALSE(point_by_day_only(any));
    EXPECT_FALSE(point_by_night_only(any));
}

// Only letters have names; the neighbours '@' and '[' and a letter carrying the removed bit give
// an empty string, not nullptr.
TEST(CreatureNames, ByLetterAndNothingElse) {
    EXPECT_STREQ(creature_name('A'), "Гигантский муравей"_cp866.c_str());
    EXPECT_STREQ(creature_name('Z'), "Оборотень"_cp866.c_str());
    EXPECT_STREQ(creature_name('@'), "");
    EXPECT_STREQ(creature_name('[' ), "");
    EXPECT_STREQ(creature_name(0xC1), "");  // removed 'A'
}

}  // namespace
