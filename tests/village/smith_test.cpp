// The smith: which product he starts, how long it takes, what he forges
// and learns, and how he arms the garrison from a full stock.
#include <gtest/gtest.h>

#include "data/random.h"
#include "data/world_database.h"
#include "items/item_types.h"
#include "items/items.h"
#include "support/item_references.h"
#include "support/unit_records.h"
#include "ui/panels.h"
#include "units/units.h"
#include "village/post_world.h"
#include "village/village_posts.h"
#include "village/villages.h"

using namespace test_support;

namespace {

// Arrows and bolts are entries 0 and 3 of the smith's ammunition table in product_type.
constexpr i32 arrows = 202, bolts = 206;
// Nation 1's gear.
constexpr i32 sword = 135, strong_sword = 136, two_handed_sword = 142, bow = 149, crossbow = 152;
constexpr i32 body_armour = 154, shield = 158, helmet = 163;

// Products 0-4 are ammunition from the table. From product 5 on, each nation's gear is a run of
// types starting at 100 + 34 x nation, giving 39 products in all. For example, product 7 of nation
// 0 is 102, and product 20 of nation 1 is 100 + 34 + 15 = 149, the bow.
i32 product_type(i32 p, i32 nation) {
    static constexpr i32 ammunition[5] = {202, 203, 204, 206, 207};
    return p < 5 ? ammunition[p] : 100 + 34 * nation + (p - 5);
}

class Smith : public SpecialistWorld {
protected:
    void SetUp() override {
        SpecialistWorld::SetUp();
        // The post holders carry all they can, so only the fighters take.
        for (i32 post = 0; post < village_posts; ++post) arm_fully(holder(post));
    }
    static unit& smith() { return holder(post_smith); }
    static village& v() { return the_village(); }
    static i32 product() { return v().smith_product; }
    static i32 clock() { return v().smith_clock; }

    // A full load of one ammunition stack and five gear items leaves a post holder nothing to take
    // from the smith's stock.
    static void arm_fully(unit& u) {
        u.ammo = new_ammunition(arrows, 30);
        const i32 gear[5] = {sword, bow, body_armour, helmet, shield};
        for (i32 k = 0; k < 5; ++k) u.equipment[k] = new_gear(gear[k]);
    }
    // Products [first, end) of the garrison's nation in stock.
    static void stock(i32 first, i32 end) {
        // Ammunition products go in as stacks of 30; gear goes in as single pieces of the
        // garrison's nation.
        for (i32 p = first; p < end; ++p) {
            const i32 type = product_type(p, garrison().nation);
            v().smith_stock[p] = p < 5 ? new_ammunition(type, 30) : new_gear(type);
        }
    }
};

TEST_F(Smith, AnIdleSmithStartsTheFirstMissingProductHisSkillAllows) {
    struct start_case {
        i32 skill;
        i32 nation;
        // With 0, the stock is empty and the first product the skill allows is expected.
        i32 in_stock_below;  // products 0 .. this - 1 are in stock
        i32 want_product;
        i32 want_clock;
    };
    const start_case cases[] = {
        {30, 1, 0, 0, 30},      // arrows: 1 x 60 / sqrt(3 + 1)
        {30, 1, 7, 11, 870},    // 136-139 need 46, 57, 40 and 52; 140 needs 29
        {40, 0, 7, 7, 1073},    // 102 needs 40: trunc(2400 / sqrt(5))
        {5, 1, 4, 4, 300},      // bolts 207 need 5: 5 x 60 / sqrt(0 + 1)
        {100, 2, 38, 38, 524},  // 201 needs 29: trunc(1740 / sqrt(11))
    };
    // SetUp is run again for each case so that stock, skill and nation from the case before do not
    // carry over.
    for (const start_case& c : cases) {
        SetUp();
        garrison().nation = static_cast<i8>(c.nation);
        smith().skills[skill_smithing] = static_cast<u8>(c.skill);
        stock(0, c.in_stock_below);
        village_smith(&v());
        EXPECT_EQ(product(), c.want_product) << c.skill << " " << c.in_stock_below;
        EXPECT_EQ(clock(), c.want_clock) << c.skill << " " << c.in_stock_below;
        expect_census_clean();
    }
}

TEST_F(Smith, AForgedWeaponComesAfterItsClockWithItsNewConditionAndTeachesTheSmith) {
    garrison().nation = 0;
    smith().skills[skill_smithing] = 40;
    stock(0, 7);
    village_smith(&v());
    ASSERT_EQ(product(), 7);
    ASSERT_EQ(clock(), 1073);
    // The clock counts down once per pass. After 1072 more passes it reads 1 and nothing has been
    // forged, so the 1073rd pass below is the one that forges.
    for (i32 pass = 1; pass < 1073; ++pass) village_smith(&v());
    EXPECT_EQ(v().smith_stock[7], 0);
    EXPECT_EQ(clock(), 1);
    // Stale values are left in the free records so that the field checks below catch anything the
    // forging takes over from a reused record.
    leave_old_values_in_free_records();
    village_smith(&v());
    EXPECT_EQ(product(), -1);
    ASSERT_NE(v().smith_stock[7], 0);
    const baseobject& made = items[v().smith_stock[7]];
    EXPECT_EQ(made.type, 102);
    EXPECT_EQ(made.category, 0);
    EXPECT_FLOAT_EQ(item_condition(&made), 40.0f);
    EXPECT_FLOAT_EQ(made.max_condition, 40.0f);
    EXPECT_EQ(made.magic, -1);
    EXPECT_EQ(made.bane, -1);
    EXPECT_EQ(made.poison, 0);
    EXPECT_EQ(made.enchant_levels, 0);
    // trunc(sqrt(1600 + 80 + 10)) = 41
    EXPECT_EQ(smith().skills[skill_smithing], 41);
    expect_census_clean();
}

TEST_F(Smith, EachProductIsMadeAsItsCategoryWithNothingLeftOfAnOldRecord) {
    struct forge_case {
        i32 product;
        i32 want_type, want_category;
        float want_max;
    };
    // Ammunition (category 12) expects a stack of 30 with maximum condition 0; gear expects its
    // condition equal to its maximum.
    const forge_case cases[] = {
        {0, 202, 12, 0.0f}, {3, 206, 12, 0.0f},  {4, 207, 12, 0.0f},
        {5, 134, 0, 12.0f}, {20, 149, 1, 28.0f}, {25, 154, 2, 21.0f},
        {29, 158, 4, 12.0f}, {34, 163, 3, 10.0f},
    };
    for (const forge_case& c : cases) {
        SetUp();
        smith().skills[skill_smithing] = 100;
        // A clock of 1 on a chosen product makes this one pass the forging pass, with no need to
        // start the product first.
        v().smith_product = static_cast<i8>(c.product);
        v().smith_clock = 1;
        leave_old_values_in_free_records();
        village_smith(&v());
        ASSERT_NE(v().smith_stock[c.product], 0) << c.product;
        const baseobject& made = items[v().smith_stock[c.product]];
        EXPECT_EQ(made.type, c.want_type) << c.product;
        EXPECT_EQ(made.category, c.want_category) << c.product;
        EXPECT_FLOAT_EQ(made.max_condition, c.want_max) << c.product;
        if (c.want_category == 12) EXPECT_EQ(item_count_of(&made), 30u) << c.product;
        else EXPECT_FLOAT_EQ(item_condition(&made), c.want_max) << c.product;
        expect_census_clean();
    }
}

TEST_F(Smith, TheSkillGrowsToOneHundredAtMost) {
    smith().skills[skill_smithing] = 100;
    // A clock of 0 forges at once, and the teaching that follows must not lift a skill of 100 any
    // higher.
    v().smith_product = 0;
    v().smith_clock = 0;
    village_smith(&v());
    EXPECT_EQ(smith().skills[skill_smithing], 100);
}

TEST_F(Smith, ASmithWithoutSkillMakesNothingAndDrawsNothing) {
    smith().skills[skill_smithing] = 0;
    v().level = 2;
    v().tax_level = 2;
    // An unchanged generator seed after ten passes shows that no random draw was made.
    const u32 seed = random_seed;
    for (i32 pass = 0; pass < 10; ++pass) village_smith(&v());
    EXPECT_EQ(product(), -1);
    EXPECT_EQ(random_seed, seed);
}

TEST_F(Smith, AFullItemTableLeavesTheForgingForTheNextPass) {
    v().smith_product = 5;
    v().smith_clock = 1;
    smith().skills[skill_smithing] = 50;
    // With no free item record, the product and its clock stay set, nothing enters the stock and
    // the skill does not rise. The second half rebuilds the world and forges the same product
    // normally.
    fill_item_table();
    village_smith(&v());
    EXPECT_EQ(product(), 5);
    EXPECT_EQ(v().smith_stock[5], 0);
    EXPECT_EQ(smith().skills[skill_smithing], 50);
    SetUp();
    v().smith_product = 5;
    v().smith_clock = 0;
    smith().skills[skill_smithing] = 50;
    village_smith(&v());
    EXPECT_EQ(product(), -1);
    EXPECT_NE(v().smith_stock[5], 0);
}

TEST_F(Smith, AnItemThatCameIntoTheProductsEntryMeanwhileIsKept) {
    v().smith_product = 5;
    v().smith_clock = 1;
    // The entry is filled with a piece by hand while product 5 is still forging. The pass must
    // leave that piece, end the product and make no new item, so the count of items in use stays
    // the same.
    const u16 sold = new_gear(134);
    v().smith_stock[5] = sold;
    const i32 before = items_in_use();
    village_smith(&v());
    EXPECT_EQ(v().smith_stock[5], sold);
    EXPECT_EQ(product(), -1);
    EXPECT_EQ(items_in_use(), before);
    expect_census_clean();
}

TEST_F(Smith, BadWorldDataReadsAsNone) {
    struct bad_case {
        const char* what;
        void (*arrange)();
        i32 want_product;
    };
    // Each case arranges one broken record on a world where the ammunition is stocked and nation
    // 2's gear is beyond skill 10, so only a bad reading can change the product.
    const bad_case cases[] = {
        // A stock entry naming no live item is missing: it is forged anew.
        {"a stock entry outside the table",
         [] {
             free_item(&items[v().smith_stock[0]]);
             v().smith_stock[0] = 9000;
         },
         0},
        {"a stock entry naming a free record", [] { free_item(&items[v().smith_stock[0]]); }, 0},
        // A nation outside the three forges nation 0's gear: 100 needs 10.
        {"a nation outside the three", [] { garrison().nation = 7; }, 5},
        {"no garrison", [] { v().defenders = 255; }, 5},
        // A product that names none of the 39 is idle.
        {"a product beyond the list", [] { v().smith_product = 60; }, -1},
        {"a smith outside the units", [] { v().specialist[post_smith] = 4000; }, -1},
    };
    for (const bad_case& c : cases) {
        SetUp();
        smith().skills[skill_smithing] = 10;
        stock(0, 5);
        garrison().nation = 2;  // products 5 and on need 13 and more
        c.arrange();
        village_smith(&v());
        EXPECT_EQ(product(), c.want_product) << c.what;
        // The bad index 9000, or the freed record, is cleared from entry 0 before the census so
        // that it is not counted as a fault of the smith.
        if (v().smith_stock[0] == 9000) v().smith_stock[0] = 0;
        if (v().smith_stock[0] != 0 && item_is_free(&items[v().smith_stock[0]])) v().smith_stock[0] = 0;
        expect_census_clean();
    }
}

TEST_F(Smith, TheSmithRestsWhileTheExchangeScreenIsOpenOrWhenDead) {
    const struct {
        const char* why;
        void (*arrange)();
    } cases[] = {
        {"the exchange screen is open", [] { panel_mode = panel_exchange; }},
        {"the smith is dead", [] { smith().kind |= kind_removed; }},
        {"the post is vacant", [] { v().specialist[post_smith] = 0; }},
    };
    // In each case the clock must stay at 3, which shows the pass did nothing. The map panel is
    // put back after each case so an open exchange screen does not carry into the next.
    for (const auto& c : cases) {
        SetUp();
        v().smith_product = 5;
        v().smith_clock = 3;
        c.arrange();
        village_smith(&v());
        EXPECT_EQ(clock(), 3) << c.why;
        panel_mode = panel_map;
    }
}

// ---------------------------------------------------------------- arming

class SmithArming : public Smith {
protected:
    // Skill 1 allows only arrows, and they are already stocked, so the smith is idle with a full
    // stock. By the odds table below, level 2 with tax 2 has threshold 0, so any fighter who can
    // take a piece is armed.
    void SetUp() override {
        Smith::SetUp();
        // With skill 1 only arrows are allowed, and they are in stock.
        smith().skills[skill_smithing] = 1;
        stock(0, 1);
        v().level = 2;
        v().tax_level = 2;
    }
    static u16 arrows_in_stock() { return v().smith_stock[0]; }
    // The stock entry of the arrows becoming empty is read as the arrows having been handed out.
    static bool armed() { return v().smith_stock[0] == 0; }
};

TEST_F(SmithArming, TheOddsFollowTheVillageLevelAndTaxLevel) {
    struct odds_case {
        u8 level, tax;
        i32 threshold;
    };
    const odds_case cases[] = {
        {1, 0, 7}, {1, 1, 6}, {1, 2, 4}, {1, 5, 4},
        {2, 0, 6}, {2, 1, 4}, {2, 2, 0}, {3, 0, 6}, {9, 1, 4}, {9, 3, 0},
    };
    for (const odds_case& c : cases) {
        // All eight draws are tried in turn. Arming is expected exactly when the draw reaches the
        // threshold: level 1 with tax 0 arms only on draw 7, and level 2 with tax 2 arms on all
        // eight.
        for (i32 draw = 0; draw < 8; ++draw) {
            SetUp();
            fighter(0).equipment[slot_ranged] = new_gear(bow);
            v().level = c.level;
            v().tax_level = c.tax;
            random_seed = seed_drawing(8, draw);
            village_smith(&v());
            EXPECT_EQ(armed(), draw >= c.threshold) << int(c.level) << "/" << int(c.tax) << " draw " << draw;
            expect_census_clean();
        }
    }
}

TEST_F(SmithArming, NoArmingAtLevelZeroOrWhileRaidersHoldTheVillage) {
    struct hold_case {
        const char* what;
        void (*arrange)();
    };
    const hold_case cases[] = {
        {"level 0", [] { v().level = 0; }},
        {"raiders hold the village", [] {
             // A party of one unit in group 9 holds the village's own place. Under this hold,
             // fifty passes must neither arm, start a product nor draw.
             raider_parties[0].threshold = 1;
             raider_parties[0].group = 9;
             raider_parties[0].held_location = village_location;
             groups[9].first_unit = 300;
             groups[9].count = 1;
             make_human(300)->group_index = 9;
         }},
    };
    for (const hold_case& c : cases) {
        SetUp();
        fighter(0).equipment[slot_ranged] = new_gear(bow);
        c.arrange();
        const u32 seed = random_seed;
        for (i32 pass = 0; pass < 50; ++pass) village_smith(&v());
        EXPECT_FALSE(armed()) << c.what;
        EXPECT_EQ(product(), -1) << c.what;
        EXPECT_EQ(random_seed, seed) << c.what << ": no draw";
    }
}

TEST_F(SmithArming, RaidersElsewhereDoNotStopIt) {
    fighter(0).equipment[slot_ranged] = new_gear(bow);
    raider_parties[0].threshold = 1;
    raider_parties[0].group = 9;
    // The same party held one place away must not stop the arming.
    raider_parties[0].held_location = village_location + 1;
    groups[9].first_unit = 300;
    groups[9].count = 1;
    make_human(300)->group_index = 9;
    village_smith(&v());
    EXPECT_TRUE(armed());
}

TEST_F(SmithArming, AtLevelTwoAndTaxTwoEveryIdlePassWithATakerArms) {
    // Twenty seeds in a row all arm, showing that threshold 0 leaves no losing draw.
    for (u32 seed = 1; seed <= 20; ++seed) {
        SetUp();
        fighter(0).equipment[slot_ranged] = new_gear(bow);
        random_seed = seed;
        village_smith(&v());
        EXPECT_TRUE(armed()) << seed;
    }
}

TEST_F(SmithArming, TheHandedOutProductIsForgedAgainWithOneOutsideTheRoot) {
    fighter(0).equipment[slot_ranged] = new_gear(bow);
    const u16 given = arrows_in_stock();
    smith().skills[skill_smithing] = 40;
    // Skill 40 allows all of products 1-4 and nation 0's gear, so once the arrows go only product
    // 0 is missing and is started again.
    stock(1, 5);  // bolts and the rest of the arrows, all a smith of 40 ...
    garrison().nation = 0;
    stock(5, 39);  // ... and nation 0's gear: all is in stock
    village_smith(&v());
    EXPECT_EQ(fighter(0).ammo, given);
    EXPECT_EQ(v().smith_stock[0], 0);
    EXPECT_EQ(product(), 0);
    EXPECT_EQ(clock(), 20);  // 1 x 60 / (sqrt(4) + 1)
    expect_census_clean();

    // The first piece taken is product 5's. Its clock counts by the kind of
    // the piece handed out: here a sword of requirement 40 kept in that
    // entry, 2400 / (2 + 1).
    SetUp();
    smith().skills[skill_smithing] = 40;
    garrison().nation = 0;
    stock(1, 39);
    // Entry 5's piece is replaced by a type-102 sword before the pass, so the expected clock of
    // 800 comes from that sword rather than from product 5's usual type.
    free_item(&items[v().smith_stock[5]]);
    v().smith_stock[5] = new_gear(102);
    const u16 sword_given = v().smith_stock[5];
    village_smith(&v());
    EXPECT_EQ(fighter(0).equipment[slot_main_hand], sword_given);
    EXPECT_EQ(product(), 5);
    EXPECT_EQ(clock(), 800);
    expect_census_clean();
}

// Both helpers index fighters from first_fighter, so k counts the garrison's fighters 0, 1 and 2.
void equip(i32 k, i32 slot, i32 type) { units[first_fighter + k].equipment[slot] = new_gear(type); }
void load(i32 k, i32 type) { units[first_fighter + k].ammo = new_ammunition(type, 30); }

// One arming case: which product entry holds the piece, how the fighters are arranged first, and
// where the piece must end up.
struct taker_case {
    const char* what;
    i32 product;
    i32 item_type;     // 0: the arrows already in stock
    void (*arrange)();
    i32 want_fighter;  // -1 nobody
    i32 want_entry;    // the unit item entry the piece goes to
};

// The entries unit_item_entry reads: the ammunition stack, then the equipment slots offset from
// unit_entry_equipment.
constexpr i32 ammo_entry = unit_entry_ammo;
constexpr i32 main_entry = unit_entry_equipment + slot_main_hand;
constexpr i32 off_entry = unit_entry_equipment + slot_off_hand;

const taker_case taker_cases[] = {
    {"a sword to the first empty main hand", 10, sword, [] { equip(0, slot_main_hand, sword); }, 1, main_entry},
    {"a one-handed sword beside a shield", 10, sword, [] { equip(0, slot_off_hand, shield); }, 0, main_entry},
    {"a two-handed sword only with an empty off hand", 10, two_handed_sword,
     [] { equip(0, slot_off_hand, shield); }, 1, main_entry},
    {"no shield beside a two-handed weapon", 10, shield, [] { equip(0, slot_main_hand, two_handed_sword); }, 1,
     off_entry},
    {"a shield beside a one-handed weapon", 10, shield, [] { equip(0, slot_main_hand, sword); }, 0, off_entry},
    {"body armour only into an empty slot", 10, body_armour, [] { equip(0, slot_body_armour, body_armour); }, 1,
     unit_entry_equipment + slot_body_armour},
    {"a helmet", 10, helmet, [] {}, 0, unit_entry_equipment + slot_helmet},
    {"not to a member too weak for it", 10, strong_sword,
     [] {
         units[first_fighter].base_attributes[attr_strength] = 30;
         units[first_fighter].attributes[attr_strength] = 30;
     },
     1, main_entry},
    {"no creature takes", 10, sword, [] { units[first_fighter].kind = 'A'; }, 1, main_entry},
    {"the dead take nothing", 10, sword, [] { units[first_fighter].kind |= kind_removed; }, 1, main_entry},
    {"the dying take nothing", 10, sword, [] { units[first_fighter].action = action_dying; }, 1, main_entry},
    {"arrows only to a member with a ranged weapon", 0, 0, [] { equip(1, slot_ranged, bow); }, 1, ammo_entry},
    {"no more arrows to a member with a stack in use", 0, 0,
     [] {
         equip(0, slot_ranged, bow);
         load(0, arrows);
         equip(2, slot_ranged, bow);
     },
     2, ammo_entry},
    {"bolts to a crossbow, not to a bow", 3, bolts,
     [] {
         equip(0, slot_ranged, bow);
         load(0, arrows);
         equip(1, slot_ranged, crossbow);
     },
     1, ammo_entry},
    {"nobody takes what everybody has", 10, body_armour,
     [] {
         for (i32 k = 0; k < 3; ++k) equip(k, slot_body_armour, body_armour);
     },
     -1, 0},
};

TEST_F(SmithArming, ThePieceGoesToTheFirstMemberWhoCanTakeIt) {
    for (const taker_case& c : taker_cases) {
        SetUp();
        // Only product 0 is stocked by the fixture, so any other product gets a fresh piece here.
        // Ammunition is made as a stack of 30 and gear as a single piece; with item_type 0 the
        // stocked arrows are used.
        if (c.item_type != 0) v().smith_stock[c.product] = c.product < 5 ? new_ammunition(c.item_type, 30) : new_gear(c.item_type);
        c.arrange();
        const u16 piece = v().smith_stock[c.product];
        village_smith(&v());
        // When nobody can take the piece, it stays in the stock and no product is started.
        // Otherwise the piece moves into the fighter's entry and its product is started again.
        if (c.want_fighter < 0) {
            EXPECT_EQ(v().smith_stock[c.product], piece) << c.what;
            EXPECT_EQ(product(), -1) << c.what;
        } else {
            EXPECT_EQ(unit_item_entry(&fighter(c.want_fighter), c.want_entry), piece) << c.what;
            EXPECT_EQ(v().smith_stock[c.product], 0) << c.what;
            EXPECT_EQ(product(), c.product) << c.what;
        }
        expect_census_clean();
    }
}

TEST_F(SmithArming, ManyPassesOfForgingAndArmingNameEveryItemOnce) {
    smith().skills[skill_smithing] = 35;
    // Fighter 1 carries a crossbow and the others bows, so both arrows and bolts have takers over
    // the run.
    for (i32 k = 0; k < 3; ++k) equip(k, slot_ranged, k == 1 ? crossbow : bow);
    for (i32 pass = 0; pass < 20000; ++pass) {
        village_smith(&v());
        // Item references are checked on pass 0 and then on every 997th pass, which keeps twenty
        // thousand passes quick while still catching a doubly named item.
        if (pass % 997 != 0) continue;
        ASSERT_EQ(item_reference_faults(), "") << "pass " << pass;
    }
    // By now the fighters are armed from head to foot.
    for (i32 k = 0; k < 3; ++k) {
        EXPECT_NE(fighter(k).ammo, 0) << k;
        EXPECT_NE(fighter(k).equipment[slot_main_hand], 0) << k;
        EXPECT_NE(fighter(k).equipment[slot_body_armour], 0) << k;
    }
    expect_census_clean();
}

}  // namespace
