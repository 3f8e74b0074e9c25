// The built-in item tables: rules every row keeps, and the look-ups that keep
// stored row numbers inside their tables.
#include <gtest/gtest.h>

#include <cstring>

#include "items/item_types.h"
#include "items/magic_tables.h"
#include "base/cp866.h"
#include "units/character_rules.h"
#include "units/units.h"

namespace {

// These type numbers are the placeholder rows: price 0, weight and icon 100, and the name "Dummy
// item".
bool is_placeholder(i32 t) {
    return (t >= 28 && t <= 29) || (t >= 57 && t <= 59) || (t >= 69 && t <= 79) || (t >= 93 && t <= 99);
}

TEST(ItemTypes, EveryRowKeepsTheRulesOfItsKind) {
    for (i32 t = 0; t < item_type_count; ++t) {
        const item_type& k = item_types[t];
        SCOPED_TRACE(t);
        // The name field holds the row's own number, and item_type_name(t) resolves the name
        // through it.
        EXPECT_EQ(+k.name, static_cast<u32>(t));
        if (is_placeholder(t)) {
            EXPECT_EQ(+k.price, 0);
            EXPECT_EQ(+k.weight, 100);
            EXPECT_EQ(+k.icon, 100);
            EXPECT_EQ(std::strcmp(item_type_name(t), "Dummy item"), 0);
        }
        if (t < 100 || (t >= 202 && t <= 207)) {
            EXPECT_EQ(+k.required_minimum, 0);  // goods and ammunition ask for nothing
            EXPECT_EQ(+k.range, 0);
        }
        if (t >= 85 && t <= 92) {
            EXPECT_LT(+k.price, 0);  // potions: priced by potency
        }
        // Only types 100 to 201 get per-slot checks; goods below 100 and the types from 202 up are
        // skipped.
        if (t < 100 || t > 201) continue;
        const i32 slot = item_kind_of_type(t);
        // A slot with no case here goes unchecked. A main-hand weapon, for example, must ask for
        // strength or endurance, reach 1 and have a form below form_bow.
        switch (slot) {
        case slot_main_hand:
            EXPECT_TRUE(k.required_stat == stat_strength || k.required_stat == stat_endurance);
            EXPECT_EQ(+k.range, 1);
            EXPECT_LT(+k.form, form_bow);
            if (k.form != form_none) {
                EXPECT_TRUE(k.ground_sprite == family_sword || k.ground_sprite == family_axe ||
                            k.ground_sprite == family_club);
            }
            break;
        case slot_ranged:
            EXPECT_EQ(+k.required_stat, stat_dexterity);
            EXPECT_TRUE(k.form == form_bow || k.form == form_crossbow);
            EXPECT_GT(+k.range, 1);
            break;
        case slot_body_armour:
            EXPECT_EQ(+k.required_stat, stat_endurance);
            EXPECT_TRUE(k.form >= 23 && k.form <= 26);
            break;
        case slot_off_hand:
            EXPECT_EQ(+k.required_stat, stat_strength);
            EXPECT_TRUE(k.form >= 27 && k.form <= 32);
            break;
        case slot_helmet:
            EXPECT_EQ(+k.required_stat, stat_endurance);
            EXPECT_TRUE(k.form >= 39 && k.form <= 48);
            break;
        }
    }
}

// The _cp866 literals turn the expected text into code page 866 bytes, so each name is compared
// byte for byte as stored.
TEST(ItemTypes, NamesAreTheExactCodePageBytes) {
    EXPECT_STREQ(item_type_name(102), "Меч"_cp866.c_str());
    // A Latin M first and two blanks at the end, as the stack's count follows.
    const char* bolts = item_type_name(206);
    EXPECT_EQ(bolts[0], 'M');
    EXPECT_STREQ(bolts, "Mедные болты для арбалета:  "_cp866.c_str());
    EXPECT_STREQ(item_type_name(43), "Сын Луны"_cp866.c_str());
    EXPECT_EQ(+item_types[43].weight, -10000);
}

TEST(ItemTypes, ATypeOutsideTheTableReadsAsNone) {
    // 212 is the first number past the last row. Outside the table item_type_row gives an all-zero
    // row and the name is empty.
    for (i32 t : {-1, 212, 255}) {
        EXPECT_FALSE(item_type_exists(t));
        const item_type& k = item_type_row(t);
        EXPECT_EQ(+k.value, 0);
        EXPECT_EQ(+k.price, 0);
        EXPECT_EQ(+k.weight, 0);
        EXPECT_EQ(+k.required_minimum, 0);
        EXPECT_STREQ(item_type_name(t), "");
    }
}

TEST(ItemKinds, KindOfTypeByNationOffsets) {
    struct kind_case {
        i32 type;
        i32 slot;
    };
    // The cases lay out a cycle of 34 types from 100: 15 melee, 5 ranged, 4 body armour, 5 off
    // hand and 5 helmets. So 134 starts the cycle again, and 201 = 100 + 2 * 34 + 33 lands on the
    // last helmet place; 209, 210 and 211 do not follow the cycle.
    const kind_case cases[] = {
        {100, slot_main_hand}, {114, slot_main_hand}, {115, slot_ranged}, {119, slot_ranged},
        {120, slot_body_armour}, {123, slot_body_armour}, {124, slot_off_hand}, {128, slot_off_hand},
        {129, slot_helmet}, {133, slot_helmet}, {134, slot_main_hand}, {201, slot_helmet},
        {209, slot_body_armour}, {211, slot_body_armour}, {208, slot_main_hand},
        {210, slot_off_hand},  // the unique shield: by the nations' layout it would be a melee weapon
        {99, slot_main_hand},  // remainder toward zero: -1
    };
    for (const kind_case& c : cases) EXPECT_EQ(item_kind_of_type(c.type), c.slot) << c.type;
}

// Five 3-bit levels share one word: armour at bit 12, damage at 9, dexterity at 6, strength at 3
// and endurance at 0. Each field owns six consecutive rows from 16 (armour 16 to 21, damage 22 to
// 27, dexterity 28 to 33, strength 34 to 39, endurance 40 to 45), so armour level 6 is row 15 + 6
// = 21.
TEST(MagicTables, EnchantmentLevelsSelectTheirRows) {
    struct level_case {
        u16 bits;
        i32 field;
        i32 level;
        i32 row;
        i32 stat;
        i32 adds;
    };
    const level_case cases[] = {
        {1 << 12, enchant_armour, 1, 16, stat_armour, 4},
        {6 << 12, enchant_armour, 6, 21, stat_armour, 48},
        {3 << 9, enchant_damage, 3, 24, stat_damage, 20},
        {6 << 6, enchant_dexterity, 6, 33, stat_dexterity, 6},
        {2 << 3, enchant_strength, 2, 35, stat_strength, 2},
        {5, enchant_endurance, 5, 44, stat_endurance, 5},
    };
    for (const level_case& c : cases) {
        // The unidentified bit is added to every word to show that it does not disturb the level
        // read.
        const u16 bits = static_cast<u16>(c.bits | enchant_unidentified);
        EXPECT_EQ(enchant_level(bits, c.field), c.level);
        const i32 row = enchant_row(c.field, c.level);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(+magic_table[row].effects[0].stat, c.stat);
        EXPECT_EQ(+magic_table[row].effects[0].value, c.adds);
        EXPECT_EQ(enchant_stat(c.field), c.stat);
    }
}

// A 3-bit field of 7 reads as 0; 0x7FFF sets every level field to 7.
TEST(MagicTables, ALevelOfSevenHasNoRowAndReadsAsNone) {
    EXPECT_EQ(enchant_level(7 << 12, enchant_armour), 0);
    EXPECT_EQ(enchant_level(7, enchant_endurance), 0);
    EXPECT_EQ(enchant_level(0x7FFF, enchant_damage), 0);
}

// The magic table has rows 0 to 69 and the bane table rows 0 to 17. Past either end the look-ups
// give nullptr and the suffix is an empty string.
TEST(MagicTables, RowsOutsideTheirTablesAreNone) {
    EXPECT_EQ(magic_row(-1), nullptr);
    EXPECT_EQ(magic_row(70), nullptr);
    EXPECT_EQ(magic_row(69), &magic_table[69]);
    EXPECT_EQ(bane_row(-1), nullptr);
    EXPECT_EQ(bane_row(18), nullptr);
    EXPECT_EQ(+bane_row(17)->letter, 'P');
    EXPECT_STREQ(bane_suffix(18), "");
    EXPECT_STREQ(bane_suffix(0), ", зажигательные"_cp866.c_str());
}

// Recipes are ordered pairs searched from row 0. 83 then 80 matches row 0, while 80 then 83 first
// matches row 19, and 85 mixes with itself at row 8.
TEST(MagicTables, RecipesAreSearchedInTableOrder) {
    struct recipe_case {
        i32 a, b;
        i32 row;  // -1 no recipe
    };
    const recipe_case cases[] = {
        {83, 80, 0}, {80, 83, 19}, {85, 86, 9}, {86, 85, 25}, {89, 86, 29}, {86, 89, 17},
        {83, 83, -1}, {84, 80, -1}, {85, 85, 8},
    };
    for (const recipe_case& c : cases) {
        const mixing_recipe* r = find_mixing_recipe(c.a, c.b);
        if (c.row < 0) {
            EXPECT_EQ(r, nullptr) << c.a << " + " << c.b;
        } else {
            EXPECT_EQ(r, &mixing_recipes[c.row]) << c.a << " + " << c.b;
        }
    }
}

}  // namespace
