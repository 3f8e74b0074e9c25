// Item magic on the stat modifiers and the usability test.
#include <gtest/gtest.h>

#include "items/item_types.h"
#include "items/items.h"
#include "items/magic_tables.h"
#include "shell/keyboard.h"
#include "support/unit_records.h"
#include "units/character_rules.h"
#include "units/units.h"

using namespace test_support;

namespace {

// Stats are numbered from 1, so stat s sits at index s - 1 in stat_modifiers.
i32 dexterity_modifier() { return stat_modifiers.value[stat_dexterity - 1]; }
// add stays 1 while a stat may still be added to and becomes 0 once an effect has set it.
i32 dexterity_adds() { return stat_modifiers.add[stat_dexterity - 1]; }

// 5 is split into rows 4 and 1, and 15 into rows 8, 4, 2 and 1; in the second case armour comes
// out at 0.
TEST(ApplyMagic, BitValuesApplyRowsEightFourTwoOneInThatOrder) {
    reset_stat_modifiers();
    apply_magic_entry(5);  // rows 4 and 1
    EXPECT_EQ(stat_modifiers.value[stat_health - 1], 80);
    EXPECT_EQ(stat_modifiers.value[stat_charisma - 1], 15);
    EXPECT_EQ(stat_modifiers.value[stat_intelligence - 1], 10);
    EXPECT_EQ(stat_modifiers.value[stat_strength - 1], 0);  // row 5 itself never acts

    reset_stat_modifiers();
    apply_magic_entry(15);  // rows 8, 4, 2, 1
    EXPECT_EQ(stat_modifiers.value[stat_armour - 1], 100 - 100);
    EXPECT_EQ(stat_modifiers.value[stat_strength - 1], 100);
    EXPECT_EQ(stat_modifiers.value[stat_damage - 1], -200);
}

// Zero, negatives and numbers from 70 up apply nothing, so every value stays 0 and every add flag
// stays 1.
TEST(ApplyMagic, NothingForZeroAndForRowsOutsideTheTable) {
    for (i32 magic : {0, -1, -128, 70, 127}) {
        reset_stat_modifiers();
        apply_magic_entry(magic);
        for (i32 k = 0; k < stat_modifier_count; ++k) {
            EXPECT_EQ(stat_modifiers.value[k], 0) << magic;
            EXPECT_EQ(stat_modifiers.add[k], 1) << magic;
        }
    }
}

// Row 59 sets dexterity to 100 and lowers endurance by 20. Once dexterity is set, a later +15 from
// row 52 is dropped, whereas a set that comes after an add replaces the earlier total.
TEST(ApplyMagic, TheFirstSettingEffectFixesTheStat) {
    reset_stat_modifiers();
    apply_magic_entry(59);  // dexterity set to 100
    apply_magic_entry(52);  // dexterity +15: ignored
    EXPECT_EQ(dexterity_modifier(), 100);
    EXPECT_EQ(dexterity_adds(), 0);
    EXPECT_EQ(stat_modifiers.value[stat_endurance - 1], -20);

    reset_stat_modifiers();
    apply_magic_entry(52);
    apply_magic_entry(59);  // sets over the earlier +15
    EXPECT_EQ(dexterity_modifier(), 100);
    EXPECT_EQ(dexterity_adds(), 0);

    // Row 61's dexterity +10 is ignored because the stat is fixed, but its strength +10 still
    // lands.
    apply_magic_entry(61);  // after the setting: +10 ignored, other stats still add
    EXPECT_EQ(dexterity_modifier(), 100);
    EXPECT_EQ(stat_modifiers.value[stat_strength - 1], 10);
}

// ---------------------------------------------------------------- unit_can_use

class CanUse : public ::testing::Test {
protected:
    // Tests that change an attribute put it back to 40 after each case.
    unit* u = nullptr;
    void SetUp() override {
        reset_unit_records();
        u = make_human(0, 40);
    }
    // magic defaults to -1, an item with no magic row.
    baseobject* item(i8 category, i32 type, i8 magic = -1) {
        baseobject* it = &items[new_item(category, type)];
        it->magic = magic;
        return it;
    }
    void hold_ranged(i32 type) { u->equipment[slot_ranged] = new_item(category_ranged, type); }
};

// The master bracelet with magic 53 passes even when unidentified. Setting debug_mode to 1 then
// lifts both the strength 95 requirement of type 208 and the refusal of an unidentified item.
TEST_F(CanUse, TheMasterBraceletAndTheDebugSwitchAllowEverything) {
    baseobject* bracelet = item(category_bracelet, type_bracelet_master, 53);
    bracelet->enchant_levels = enchant_unidentified;
    EXPECT_EQ(unit_can_use(u, bracelet), 1);

    baseobject* heavy = item(category_melee, 208);  // strength 95
    baseobject* hidden = item(category_special, 32);
    hidden->enchant_levels = enchant_unidentified;
    EXPECT_EQ(unit_can_use(u, heavy), 0);
    EXPECT_EQ(unit_can_use(u, hidden), 0);
    debug_mode = 1;
    EXPECT_EQ(unit_can_use(u, heavy), 1);
    EXPECT_EQ(unit_can_use(u, hidden), 1);
}

// With no ranged weapon held, any ammunition passes. The bow 115 takes 202 and 205, the crossbow
// 118 takes 206 and 207, and each refuses the other's.
TEST_F(CanUse, AmmunitionMustSuitTheRangedWeaponHeld) {
    struct ammo_case {
        i32 weapon;  // 0 none
        i32 ammunition;
        i32 usable;
    };
    const ammo_case cases[] = {
        {0, 202, 1}, {0, 206, 1},
        {115, 202, 1}, {115, 205, 1}, {115, 206, 0}, {115, 207, 0},  // bow
        {118, 206, 1}, {118, 207, 1}, {118, 202, 0}, {118, 205, 0},  // crossbow
    };
    for (const ammo_case& c : cases) {
        // The slot is cleared each round so the previous case's weapon does not remain.
        u->equipment[slot_ranged] = 0;
        if (c.weapon) hold_ranged(c.weapon);
        baseobject* stack = &items[new_ammunition(c.ammunition, 10)];
        EXPECT_EQ(unit_can_use(u, stack), c.usable) << c.weapon << " / " << c.ammunition;
    }
}

// Row 52's dexterity 45 is checked before anything else; raising the base value to 45 is enough to
// pass.
TEST_F(CanUse, AmmunitionMagicRequirementComesFirst) {
    baseobject* stack = &items[new_ammunition(202, 10)];
    stack->magic = 52;  // dexterity 45
    EXPECT_EQ(unit_can_use(u, stack), 0);
    u->base_attributes[attr_dexterity] = 45;
    EXPECT_EQ(unit_can_use(u, stack), 1);  // recalculated from the base value
}

// A necklace without magic passes. With row 53 it needs charisma 50, so 49 fails and 50 passes;
// row 46 carries no requirement.
TEST_F(CanUse, JewelleryNeedsOnlyItsMagicRequirement) {
    EXPECT_EQ(unit_can_use(u, item(category_necklace, 60)), 1);
    baseobject* charm = item(category_necklace, 61, 53);  // charisma 50
    u->base_attributes[attr_charisma] = 49;
    EXPECT_EQ(unit_can_use(u, charm), 0);
    u->base_attributes[attr_charisma] = 50;
    EXPECT_EQ(unit_can_use(u, charm), 1);
    EXPECT_EQ(unit_can_use(u, item(category_bracelet_second, 66, 46)), 1);  // hit magic, no requirement
}

TEST_F(CanUse, AnUnidentifiedItemIsRefused) {
    baseobject* necklace = item(category_necklace, 60);
    necklace->enchant_levels = enchant_unidentified;
    EXPECT_EQ(unit_can_use(u, necklace), 0);
}

TEST_F(CanUse, PotionsAndSpecialItemsAreAlwaysUsable) {
    EXPECT_EQ(unit_can_use(u, item(category_potion, 85)), 1);
    EXPECT_EQ(unit_can_use(u, item(category_special, 43)), 1);
}

TEST_F(CanUse, WeaponsAndArmourNeedTheKindsRequirement) {
    struct gear_case {
        i8 category;
        i32 type;
        i32 stat;      // attribute index raised to `value`
        u8 value;
        i32 usable;
    };
    // Each pair sits one below and exactly at the requirement: one below is refused and an equal
    // value passes.
    const gear_case cases[] = {
        {category_melee, 102, attr_strength, 35, 0},      // sword: strength 36
        {category_melee, 102, attr_strength, 36, 1},
        {category_ranged, 115, attr_dexterity, 27, 0},    // short bow: dexterity 28
        {category_ranged, 115, attr_dexterity, 28, 1},
        {category_body_armour, 209, attr_endurance, 94, 0},
        {category_body_armour, 209, attr_endurance, 95, 1},
        {category_melee, 100, attr_strength, 1, 1},       // knuckles: strength 1
    };
    for (const gear_case& c : cases) {
        u->base_attributes[c.stat] = c.value;
        EXPECT_EQ(unit_can_use(u, item(c.category, c.type)), c.usable) << c.type << " at " << int(c.value);
        // The attribute goes back to 40 so the next case starts from the fixture's value.
        u->base_attributes[c.stat] = 40;
    }
}

// Unlike apply_magic_entry, where 0 does nothing, a magic of 0 here brings row 0's endurance 50 on
// top of the knuckles' strength 1.
TEST_F(CanUse, MagicZeroStillCarriesRowZerosRequirement) {
    baseobject* sword = item(category_melee, 100, 0);  // endurance 50, knuckles strength 1
    EXPECT_EQ(unit_can_use(u, sword), 0);
    u->base_attributes[attr_endurance] = 50;
    EXPECT_EQ(unit_can_use(u, sword), 1);
}

// The worn necklace's row 54 adds 15 strength, and 30 + 15 = 45 meets the sword's 36.
TEST_F(CanUse, WornMagicCountsTowardsARequirement) {
    baseobject* sword = item(category_melee, 102);  // strength 36
    u->base_attributes[attr_strength] = 30;
    EXPECT_EQ(unit_can_use(u, sword), 0);
    u->worn[0] = new_item(category_necklace, 60);
    items[u->worn[0]].magic = 54;  // strength +15
    EXPECT_EQ(unit_can_use(u, sword), 1);
}

}  // namespace
