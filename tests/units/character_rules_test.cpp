// Effective attributes, weights, speed, prices, trade and identification.
#include <gtest/gtest.h>

#include "items/exchange.h"
#include "items/item_types.h"
#include "items/items.h"
#include "items/magic_tables.h"
#include "script/interpreter.h"
#include "support/unit_records.h"
#include "units/character_rules.h"
#include "units/units.h"

using namespace test_support;

namespace {

// Each test starts from freshly reset unit records holding one human whose base attributes are all
// 50. NoMagicLeavesTheBaseValues and the strength and intelligence checks below show that 50 is
// the value make_human's second argument gives.
class Rules : public ::testing::Test {
protected:
    unit* u = nullptr;
    void SetUp() override {
        // Runs before make_human so the human is created in reset records. The clamp loop below
        // repeats the same pair for each case.
        reset_unit_records();
        u = make_human(0, 50);
    }
    // Puts a new necklace of type 60 into worn slot worn_slot, with the given magic row and
    // enchantment bits, and returns its item index so a test can adjust it further.
    u16 wear(i32 worn_slot, i8 magic, u16 enchant_levels = 0) {
        const u16 index = new_item(category_necklace, 60);
        items[index].magic = magic;
        items[index].enchant_levels = enchant_levels;
        u->worn[worn_slot] = index;
        return index;
    }
};

// ---------------------------------------------------------------- recalculation

TEST_F(Rules, RecalcAddsSetsAndClampsTheEffectiveAttributes) {
    wear(0, 54);               // strength +15
    wear(1, 60);               // dexterity 30, strength 30, endurance 40 (set)
    wear(2, 62);               // charisma +10; dexterity and strength already set
    // Strength shows the order: slot 0 adds 15 (65), slot 1 sets it to 30, and slot 2 leaves it
    // alone. Charisma is 50 + 10 = 60. Intelligence has no magic and keeps its base.
    unit_recalc_stats(u);
    EXPECT_EQ(u->attributes[attr_strength], 30);  // the later setting replaces
    EXPECT_EQ(u->attributes[attr_dexterity], 30);
    EXPECT_EQ(u->attributes[attr_endurance], 40);
    EXPECT_EQ(u->attributes[attr_charisma], 60);
    EXPECT_EQ(u->attributes[attr_intelligence], 50);
    // Recalculation writes only the effective array; the base values are left as they were.
    EXPECT_EQ(u->base_attributes[attr_strength], 50);
}

TEST_F(Rules, EffectiveAttributesStayInsideTheirByte) {
    // One clamp check: the base value given to every attribute, the magic row on a necklace in
    // worn slot 0, the attribute to read and its expected effective value.
    struct clamp_case {
        u8 base;
        i8 magic;          // on a worn necklace
        i32 attribute;
        i32 effective;
    };
    const clamp_case cases[] = {
        {40, 2, attr_dexterity, 0},         // -50: never below 0
        {150, 8, attr_strength, 250},       // +100
        {150, 15, attr_strength, 255},      // +100 with rows 8..1, plus an extra +15 below
        {10, 59, attr_endurance, 1},        // endurance -20 gives 0, kept at 1
    };
    for (const clamp_case& c : cases) {
        reset_unit_records();
        u = make_human(0, c.base);
        wear(0, c.magic);
        // Only the 255 row adds the +15 necklace: 150 + 100 + 15 = 265 exceeds the byte and must
        // end at 255. Endurance, in the last row, is kept at 1 rather than 0.
        if (c.effective == 255) wear(1, 54);
        unit_recalc_stats(u);
        // The magic row is streamed so that a failure names its case.
        EXPECT_EQ(u->attributes[c.attribute], c.effective) << int(c.magic);
    }
}

TEST_F(Rules, UnidentifiedItemsAndFreeEntriesDoNothing) {
    // The necklace carries both the unidentified flag and a level of 6 in bits 3 to 5. Neither its
    // +15 strength nor that level may apply while it is unidentified.
    wear(0, 54, enchant_unidentified | (6 << 3));
    // An index far past the item table must be skipped, not read.
    u->worn[1] = 0xFFFF;  // an entry outside the table
    // item_count is one past the last valid index, so it is the first index outside the table.
    u->equipment[0] = static_cast<u16>(item_count);
    unit_recalc_stats(u);
    EXPECT_EQ(u->attributes[attr_strength], 50);
}

TEST_F(Rules, EnchantmentLevelsAddTheirRowsFirstEffect) {
    const u16 sword = new_item(category_melee, 102);
    // Five 3-bit level fields sit at shifts 12, 9, 6, 3 and 0. Bits 6 to 8 feed dexterity: level 1
    // gives 51 here, and level 2 gives +2 in the next test. Bits 12 to 14 are the armour level
    // that enchant_armour reads in the identification test.
    items[sword].enchant_levels = (2 << 12) | (3 << 9) | (1 << 6) | (6 << 3) | 5;
    u->equipment[slot_main_hand] = sword;
    unit_recalc_stats(u);
    EXPECT_EQ(+u->magic_armour, 12);
    EXPECT_EQ(+u->magic_damage, 20);
    EXPECT_EQ(u->attributes[attr_dexterity], 51);
    EXPECT_EQ(u->attributes[attr_strength], 56);
    EXPECT_EQ(u->attributes[attr_endurance], 55);
    // 7 is the same value that NoMagicLeavesTheBaseValues expects, so these enchantment levels
    // leave the add flags as they are without magic.
    EXPECT_EQ(u->magic_add_flags, 7);
}

TEST_F(Rules, AnEnchantmentAddsEvenToAStatThatMagicSet) {
    wear(0, 59, 2 << 6);  // dexterity set to 100, then +2
    unit_recalc_stats(u);
    // A value fixed by magic still takes the enchantment bonus on top: 100 + 2 = 102.
    EXPECT_EQ(u->attributes[attr_dexterity], 102);
}

TEST_F(Rules, HealthMagicHealsUpToFullAtEveryRecalculation) {
    u->innate_magic = 4;  // health +80 points
    u->health = 100;
    unit_recalc_stats(u);
    // The first recalculation adds 80 points of 16 health each to the current 100, giving 100 +
    // 1280 = 1380.
    EXPECT_EQ(+u->health, 100 + 80 * 16);
    unit_recalc_stats(u);
    // The second call fills health to health_full, so the result depends on how many
    // recalculations have run.
    EXPECT_EQ(+u->health, health_full);
}

TEST_F(Rules, MagicFieldsAndTheirAddFlags) {
    // Seven items carry row 58: five necklaces, a weapon and body armour. 7 x 20 = 140 does not
    // fit the signed byte, so the expected value is 127.
    wear(0, 58);  // hit +20
    wear(1, 58);
    wear(2, 58);
    wear(3, 58);
    wear(4, 58);
    u->equipment[0] = new_item(category_melee, 102);
    items[u->equipment[0]].magic = 58;
    u->equipment[2] = new_item(category_body_armour, 120);
    items[u->equipment[2]].magic = 58;
    unit_recalc_stats(u);
    EXPECT_EQ(+u->magic_hit, 127);  // 140 does not fit its byte
    // Hit magic sets the bit of value 4 in the add flags.
    EXPECT_EQ(u->magic_add_flags & 4, 4);
    // Hit magic does not reach the armour field.
    EXPECT_EQ(+u->magic_armour, 0);
}

TEST_F(Rules, NoMagicLeavesTheBaseValues) {
    // Zero bases show that the floors differ between attributes: learning may stay at 0, while
    // endurance is raised to 1.
    u->base_attributes[attr_learning] = 0;
    u->base_attributes[attr_endurance] = 0;
    // This stale value must be cleared by recalculation when no magic supplies it.
    u->magic_hit = 9;
    unit_recalc_stats(u);
    EXPECT_EQ(u->attributes[attr_learning], 0);
    EXPECT_EQ(u->attributes[attr_endurance], 1);
    EXPECT_EQ(+u->magic_hit, 0);
    EXPECT_EQ(u->magic_add_flags, 7);
    EXPECT_EQ(+u->health, health_full);
}

// ---------------------------------------------------------------- weight and speed

TEST_F(Rules, CarriedWeightCountsStacksByPieces) {
    u->equipment[0] = new_item(category_melee, 102);           // 500
    u->worn[0] = new_item(category_necklace, 60);              // 200
    u->ammo = new_ammunition(202, 20);                         // 20 x 30
    u->bag[0] = new_ammunition(207, 10);                       // 10 x 70
    u->bag[1] = new_item(category_special, 43);                // -10000
    // The second argument decides whether the bag counts. Ammunition counts by pieces: 20 x 30 =
    // 600.
    EXPECT_EQ(unit_carried_weight(u, 0), 500 + 200 + 600);
    // The special item weighs -10000, so a bag total can be negative and no floor is applied.
    EXPECT_EQ(unit_carried_weight(u, 1), 500 + 200 + 600 + 700 - 10000);
    // item_weight already multiplies a stack by its pieces: 10 x 70.
    EXPECT_EQ(item_weight(&items[u->bag[0]]), 700);
    EXPECT_EQ(item_weight(&items[u->equipment[0]]), 500);
}

TEST_F(Rules, CapacityFollowsEffectiveEndurance) {
    u->attributes[attr_endurance] = 100;
    // Integer arithmetic: endurance x 1000 / 3 + 20000. With endurance 1, 1000 / 3 = 333, which
    // gives 20333.
    EXPECT_EQ(unit_carry_capacity(u), 100 * 1000 / 3 + 20000);
    u->attributes[attr_endurance] = 1;
    EXPECT_EQ(unit_carry_capacity(u), 20333);
}

TEST_F(Rules, SpeedBonusByAttributesAndLoad) {
    // One speed check: effective endurance and dexterity, the load as a percentage of carry
    // capacity, and the expected bonus.
    struct speed_case {
        u8 endurance, dexterity;
        i32 load_percent;
        i32 bonus;
    };
    // The trailing comments give the value s that each group of rows reaches. At s = 4 the bonus
    // is 2 even at 200 percent load.
    const speed_case cases[] = {
        {100, 99, 90, 1}, {100, 99, 61, 2}, {100, 99, 59, 2}, {100, 99, 86, 1},
        {60, 50, 59, 2}, {60, 50, 61, 1}, {60, 50, 86, 0},   // s = 2
        {30, 20, 50, 1}, {30, 20, 70, 0}, {30, 20, 95, 0},   // s = 1
        {20, 20, 0, 0},                                      // s = 0
        {100, 100, 200, 2},                                  // s = 4: load does not matter
    };
    for (const speed_case& c : cases) {
        u->attributes[attr_endurance] = c.endurance;
        u->attributes[attr_dexterity] = c.dexterity;
        const i32 capacity = unit_carry_capacity(u);
        // Each case replaces bag[0], so only this case's arrows are carried. Truncating load / 30
        // can leave the real weight up to 29 below the share.
        const i32 load = capacity * c.load_percent / 100;
        // The load: as many arrows of 30 g as fit under that share.
        u->bag[0] = new_ammunition(202, static_cast<u32>(load / 30));
        EXPECT_EQ(unit_speed_bonus(u), c.bonus)
            << int(c.endurance) << "+" << int(c.dexterity) << " at " << c.load_percent << "%";
    }
}

TEST_F(Rules, ANegativeBonusOutsideTheHerosGroupIsKept) {
    u->attributes[attr_endurance] = 100;
    u->attributes[attr_dexterity] = 100;
    u->speed_bonus = -3;
    // The stored -3 is ignored while the unit is in the hero's group, and the computed bonus of 2
    // is returned.
    EXPECT_EQ(unit_speed_bonus(u), 2);  // in the hero's group
    u->group_index = 5;
    // Outside that group a negative stored bonus is returned as it is.
    EXPECT_EQ(unit_speed_bonus(u), -3);
    u->speed_bonus = 1;
    // A positive stored bonus is not kept: the computed 2 comes back.
    EXPECT_EQ(unit_speed_bonus(u), 2);
}

// ---------------------------------------------------------------- prices

TEST_F(Rules, ItemPricesByCategory) {
    // condition is a potion's potency, or the piece count for ammunition. magic -1 means no magic
    // row.
    struct price_case {
        const char* name;
        i8 category;
        i32 type;
        float condition;      // potency, or pieces for ammunition
        i8 magic;
        u16 enchant;
        i32 price;
    };
    // Worked sums from the rows: balm is 8 x trunc(7.9 x 2) = 120; identified is the base 140 +
    // 1500 for row 54 + 100 and 150 for its two levels. Unidentified and level seven add nothing,
    // and 140 - 2000 is raised to 1.
    const price_case cases[] = {
        {"arrows", category_ammunition, 207, 12, -1, 0, 10 * 12},
        {"balm", category_potion, 85, 7.9f, -1, 0, 8 * 15},           // trunc(7.9 x 2)
        {"poison at 0", category_potion, 86, 0.0f, -1, 0, 0},
        {"positive potion price", category_potion, 80, 3.0f, -1, 0, 80},
        {"special", category_special, 43, 0, 54, 0, 5000},            // magic not counted
        {"plain sword", category_melee, 102, 1, -1, 0, 140},
        {"identified", category_melee, 102, 1, 54, (1 << 12) | (2 << 3), 140 + 1500 + 100 + 150},
        {"unidentified", category_melee, 102, 1, 54, enchant_unidentified | (1 << 12), 140},
        {"magic zero", category_melee, 102, 1, 0, 0, 140 + 3150},
        {"negative sum", category_melee, 102, 1, 2, 0, 1},            // 140 - 2000
        {"necklace", category_necklace, 60, 0, 53, 0, 80 + 1900},
        {"level seven", category_melee, 102, 1, -1, 7 << 12, 140},
    };
    for (const price_case& c : cases) {
        const u16 index = new_item(c.category, c.type, c.condition);
        // For ammunition the piece count is set separately. Passing it as the condition alone
        // would not make a stack.
        if (c.category == category_ammunition) set_item_count(&items[index], static_cast<u32>(c.condition));
        items[index].magic = c.magic;
        items[index].enchant_levels = c.enchant;
        EXPECT_EQ(item_price(&items[index]), c.price) << c.name;
    }
}

TEST_F(Rules, APotencyThatIsNoNumberPricesAtZero) {
    const u16 index = new_item(category_potion, 85);
    // The condition is stored as raw bits, so the quiet-NaN pattern is assigned directly. The
    // price must come out as 0 rather than an undefined integer conversion.
    items[index].condition = 0x7FC00000u;  // NaN
    EXPECT_EQ(item_price(&items[index]), 0);
}

// Adds a trade partner with skill argument 30 in group 12 and makes it the speaker, which the
// trade price functions read.
class Trade : public Rules {
protected:
    unit* partner = nullptr;
    void SetUp() override {
        Rules::SetUp();
        partner = make_human(30);
        partner->group_index = 12;
        speaker = partner;
    }
};

TEST_F(Trade, WithoutAnAblePartnerTheValueItself) {
    speaker = nullptr;
    // With no speaker both prices return the value unchanged.
    EXPECT_EQ(trade_sell_price(1000), 1000);
    EXPECT_EQ(trade_buy_price(1000), 1000);
    speaker = partner;
    // A dying speaker counts as no partner either.
    partner->action = action_dying;
    EXPECT_EQ(trade_sell_price(1000), 1000);
    EXPECT_EQ(trade_buy_price(1000), 1000);
}

TEST_F(Trade, PricesBySkillDifferenceAndPartnerKind) {
    struct trade_case {
        u8 hero_skill, partner_skill;
        i32 kind;
        i32 value;
        i32 sell, buy;
    };
    // Selling truncates: 7 becomes 3, and 1000 x 0.5 x 0.8 = 400. A positive value never falls
    // below 1, while 0 stays 0. kind 6 applies extra factors, and a negated kind such as -3 leaves
    // them out.
    const trade_case cases[] = {
        {0, 100, 0, 1000, 400, 1200},      // v x 0.5 x 0.8 and v x 1.2
        {0, 100, 6, 1000, 266, 1800},      // village or trader factors
        {0, 100, -3, 1000, 400, 1200},     // a negated post leaves them out
        {100, 0, 0, 1000, 600, 800},
        {50, 50, 0, 7, 3, 7},
        {50, 50, 0, 1, 1, 1},              // 0.5 becomes 1
        {50, 50, 0, 0, 0, 0},
        {50, 50, 2, 2, 1, 3},              // 0.67 becomes 1
    };
    for (const trade_case& c : cases) {
        hero->skills[skill_trade] = c.hero_skill;
        partner->skills[skill_trade] = c.partner_skill;
        // exchange_kind is global, so each case sets it before both prices are read.
        exchange_kind = c.kind;
        EXPECT_EQ(trade_sell_price(c.value), c.sell) << int(c.hero_skill) << "/" << int(c.partner_skill) << " kind " << c.kind;
        EXPECT_EQ(trade_buy_price(c.value), c.buy) << int(c.hero_skill) << "/" << int(c.partner_skill) << " kind " << c.kind;
    }
}

// ---------------------------------------------------------------- identification

TEST_F(Rules, IdentifyingTrainsTheHerosSkillWhoeverCarriesTheItems) {
    // The carrier is a separate unit in group 3. Its hidden items sit in the equipment, bag,
    // ammunition and worn slots, so every kind of slot is searched.
    unit* carrier = make_human(7);
    carrier->group_index = 3;
    const u16 hidden[] = {new_item(category_melee, 102), new_item(category_potion, 85),
                          new_ammunition(202, 5), new_item(category_bracelet, 63)};
    // Every hidden item also has armour level 1, which must survive identification unchanged.
    for (u16 index : hidden) items[index].enchant_levels = enchant_unidentified | (1 << 12);
    carrier->equipment[0] = hidden[0];
    carrier->bag[3] = hidden[1];
    carrier->ammo = hidden[2];
    carrier->worn[4] = hidden[3];
    carrier->bag[0] = new_item(category_special, 32);  // already identified: no training
    hero->skills[skill_identification] = 10;
    unit_identify_items(carrier);
    for (u16 index : hidden) {
        EXPECT_TRUE(item_is_identified(&items[index]));
        EXPECT_EQ(enchant_level(items[index].enchant_levels, enchant_armour), 1);
    }
    // Four newly identified items raise the hero's skill from 10 to 14. The already identified
    // special item adds nothing.
    EXPECT_EQ(hero->skills[skill_identification], 14);
    // The carrier's own skill is not trained.
    EXPECT_EQ(carrier->skills[skill_identification], 0);
}

TEST_F(Rules, IdentificationSkillStopsAtOneHundred) {
    // Fills every bag slot with an unidentified special item, so one call could raise the skill
    // past 100.
    for (i32 k = 0; k < bag_size; ++k) {
        u->bag[k] = new_item(category_special, 32);
        items[u->bag[k]].enchant_levels = enchant_unidentified;
    }
    u->skills[skill_identification] = 90;
    unit_identify_items(u);
    // The skill stops at 100 however many items were identified.
    EXPECT_EQ(u->skills[skill_identification], 100);
    u->skills[skill_identification] = 250;  // a damaged value
    // The first call has already identified the bag, so this checks that an out-of-range 250 is
    // brought back to 100 even without new training.
    unit_identify_items(u);
    EXPECT_EQ(u->skills[skill_identification], 100);
}

}  // namespace
