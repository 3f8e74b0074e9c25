// The trader restock on entering a village: the healer's jars, the
// merchant's gaps and renewed goods, draw by draw, and what a full item
// table leaves.
#include "village/restock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "data/random.h"
#include "items/item_types.h"
#include "items/items.h"
#include "support/unit_records.h"
#include "units/units.h"
#include "village/post_world.h"
#include "village/restock_model.h"

using namespace test_support;

namespace {

// The potion type of the jars the restock puts in healer entries 3 and 16; the tests check every
// new jar against it.
constexpr i32 jar_type = 83;

// Reads `enchant` as five 3-bit fields in bits 0-14 and counts the non-zero ones into *fields_set.
// It returns the level of the highest-numbered non-zero field, or 0 if all are zero. For 0x0010,
// field 1 is (16 >> 3) & 7 = 2, so fields_set is 1 and 2 is returned. Bit 15 is not read.
i32 jewel_field_levels(u16 enchant, i32* fields_set) {
    i32 level = 0;
    *fields_set = 0;
    for (i32 f = 0; f < 5; ++f) {
        const i32 l = (enchant >> (3 * f)) & 7;
        if (l == 0) continue;
        ++*fields_set;
        level = l;
    }
    return level;
}

// Each helper works on the one village the fixture's world provides, so state left by one step is
// what the next step sees.
class Restock : public SpecialistWorld {
protected:
    static village& v() { return the_village(); }
    // An empty entry holds 0 and so names record 0.
    static const baseobject& goods(i32 e) { return items[v().merchant_goods[e]]; }
    // Filled entries count as not bought, so the restock draws no refill for entries in [first,
    // end).
    static void fill_merchant(i32 first, i32 end) {
        for (i32 e = first; e < end; ++e) v().merchant_goods[e] = new_item(category_special, 30);
    }
    // With both jar entries full, the jar draw finds no empty entry to fill.
    static void fill_jar_entries() {
        v().healer_list[3] = new_potion(jar_type, 0.0f);
        v().healer_list[16] = new_potion(jar_type, 0.0f);
    }
    // The restock does what the model says the seed's draws give.
    static void expect_as_modelled(u32 seed, const std::string& what) {
        // The model is built before the restock runs, from the same seed and the village as it
        // stands, because the restock changes both.
        const expected_restock want = model_restock(seed, hero->level, garrison().nation, v());
        random_seed = seed;
        village_restock(&v());
        for (i32 e : {3, 16}) {
            if (!want.jar[e]) continue;
            ASSERT_NE(v().healer_list[e], 0) << what << " jar " << e;
            EXPECT_EQ(items[v().healer_list[e]].type, jar_type) << what;
        }
        // Entries the model leaves unmade are not checked, since the restock may have kept what
        // was there.
        for (i32 e = 0; e < 32; ++e) {
            const expected_goods& g = want.goods[e];
            if (!g.made) continue;
            ASSERT_NE(v().merchant_goods[e], 0) << what << " entry " << e;
            EXPECT_EQ(goods(e).category, g.category) << what << " entry " << e;
            EXPECT_EQ(goods(e).type, g.type) << what << " entry " << e;
            EXPECT_EQ(goods(e).enchant_levels, g.enchant_levels) << what << " entry " << e;
        }
        // One draw more or fewer than the model leaves a different seed, even where every item
        // matched.
        EXPECT_EQ(random_seed, want.seed_after) << what << ": no draw more or less";
    }
};

TEST_F(Restock, EveryDrawFollowsTheOrderOfTheRules) {
    struct draw_case {
        const char* what;
        i32 hero_level;
        i32 nation;
        bool gaps;  // entries 0-13 and the jar entries empty
    };
    // "Nothing bought" fills entries 0-13 and both jars, so only entries 14-31 are renewed;
    // "everything bought" leaves them all as gaps to draw for.
    const draw_case cases[] = {
        {"level 1, nothing bought", 1, 1, false},
        {"level 1, everything bought", 1, 0, true},
        {"level 8, everything bought", 8, 2, true},
        {"level 13, everything bought", 13, 1, true},
        {"level 13, nothing bought", 13, 2, false},
    };
    for (const draw_case& c : cases) {
        for (u32 seed = 1; seed <= 40; ++seed) {
            // SetUp runs again for every seed, so each restock starts from a fresh world rather
            // than from the last one's goods.
            SetUp();
            hero->level = static_cast<u8>(c.hero_level);
            garrison().nation = static_cast<i8>(c.nation);
            if (!c.gaps) {
                fill_merchant(0, 14);
                fill_jar_entries();
            }
            // Multiplying by 7919 spreads the forty seeds apart instead of testing neighbouring
            // values.
            expect_as_modelled(seed * 7919u, std::string(c.what) + " seed " + std::to_string(seed));
            expect_census_clean();
        }
    }
}

TEST_F(Restock, AtHeroLevelOneEveryLevelledPickIsTheFirst) {
    // Nation 1: A is nation 2, B nation 0.
    for (u32 seed = 1; seed <= 30; ++seed) {
        SetUp();
        random_seed = seed;
        village_restock(&v());
        // Weapon types are 34 * nation plus a base row. For nation 2 and row 115, entry 19 is 183.
        EXPECT_EQ(goods(14).type, 63);
        EXPECT_EQ(goods(15).type, 60);
        EXPECT_EQ(goods(16).type, 66);
        EXPECT_EQ(goods(19).type, 34 * 2 + 115);
        EXPECT_EQ(goods(20).type, 34 * 0 + 115);
        EXPECT_EQ(goods(21).type, 34 * 2 + 120);
        EXPECT_EQ(goods(22).type, 34 * 2 + 124);
        EXPECT_EQ(goods(23).type, 34 * 2 + 129);
        EXPECT_EQ(goods(26).type, 34 * 0 + 129);
        // Entries 14-16 and 27-31 each get exactly one enchant field at level 1 or 2, and never
        // field 4 (bits 12-14).
        for (i32 e : {14, 15, 16, 27, 28, 29, 30, 31}) {
            i32 fields = 0;
            const i32 level = jewel_field_levels(goods(e).enchant_levels, &fields);
            EXPECT_EQ(fields, 1) << e;
            EXPECT_TRUE(level == 1 || level == 2) << e;
            EXPECT_EQ(goods(e).enchant_levels & 0x7000, 0) << "never the armour field: " << e;
        }
        // Entry 17's row within nation 2's block starting at 168; at level 1 only the six rows
        // listed can come up.
        const i32 melee = goods(17).type - (34 * 2 + 100);
        EXPECT_TRUE(melee == 1 || melee == 4 || melee == 6 || melee == 8 || melee == 11 || melee == 13) << melee;
    }
}

// Two restocks with the same seed, at levels 13 and 60, must give the same type and enchant in
// every entry. The highest field levels seen over 300 seeds are also pinned: 4 outside entries
// 5-13, and 6 inside them.
TEST_F(Restock, HeroLevelsAbove13CountAs13) {
    i32 best_jewel = 0, best_rare = 0;
    for (u32 seed = 1; seed <= 300; ++seed) {
        SetUp();
        hero->level = 13;
        random_seed = seed;
        village_restock(&v());
        u16 at_13[32];
        // Each entry is packed into one u16, with the type in the low bits and the enchant shifted
        // up by 8; an empty entry packs as 0.
        for (i32 e = 0; e < 32; ++e) at_13[e] = v().merchant_goods[e] ? goods(e).type | goods(e).enchant_levels << 8 : 0;
        for (i32 e = 0; e < 32; ++e) {
            i32 fields = 0;
            const i32 level = jewel_field_levels(goods(e).enchant_levels, &fields);
            const bool rare_entry = e >= 5 && e < 14;
            if (v().merchant_goods[e] == 0 || level == 0) continue;
            if (rare_entry) best_rare = std::max(best_rare, level);
            else best_jewel = std::max(best_jewel, level);
        }
        SetUp();
        hero->level = 60;
        random_seed = seed;
        village_restock(&v());
        for (i32 e = 0; e < 32; ++e) {
            const u16 at_60 = v().merchant_goods[e] ? goods(e).type | goods(e).enchant_levels << 8 : 0;
            ASSERT_EQ(at_60, at_13[e]) << "seed " << seed << " entry " << e;
        }
    }
    EXPECT_EQ(best_jewel, 4);
    EXPECT_EQ(best_rare, 6);
}

// The first restock's goods are tagged with a poison value: 55 for entries 0-13 and 77 for entries
// 14-31. Entries 14-31 then showing poison 0 shows they hold fresh or cleared records. The bought
// item keeping 77 shows the restock neither freed nor reused a record that has moved into the
// hero's bag.
TEST_F(Restock, EnteringTwiceRenewsTheLastEighteenAndKeepsTheRest) {
    random_seed = 99;
    village_restock(&v());
    // Tag what the first entry left.
    for (i32 e = 0; e < 32; ++e)
        if (v().merchant_goods[e]) items[v().merchant_goods[e]].poison = static_cast<u16>(e < 14 ? 55 : 77);
    // The hero buys the renewed entry 20.
    const u16 bought = v().merchant_goods[20];
    v().merchant_goods[20] = 0;
    hero->bag[0] = bought;
    u16 kept[14];
    for (i32 e = 0; e < 14; ++e) kept[e] = v().merchant_goods[e];
    village_restock(&v());
    for (i32 e = 0; e < 14; ++e) {
        // An entry the first restock left empty may be refilled now, so only filled ones must keep
        // their record.
        if (kept[e] == 0) continue;
        EXPECT_EQ(v().merchant_goods[e], kept[e]) << e;
    }
    for (i32 e = 14; e < 32; ++e) {
        ASSERT_NE(v().merchant_goods[e], 0) << e;
        EXPECT_EQ(goods(e).poison, 0) << "made anew: " << e;
    }
    EXPECT_EQ(items[bought].poison, 77) << "what was bought is the hero's";
    expect_census_clean();
}

TEST_F(Restock, ABoughtItemIsReplacedOnlyWithItsChance) {
    // Entry 0 is empty, the rest full: the first draw gives the jars (their
    // entries are full), the second is entry 0's chance of 29 in 100.
    for (const bool refilled : {false, true}) {
        SetUp();
        fill_merchant(1, 14);
        fill_jar_entries();
        u32 seed = 1;
        // Draws a discard value for the jars, then looks for a seed whose second draw falls in
        // 71-99 (29 of 100 values) exactly when a refill is wanted.
        for (;; ++seed) {
            random_seed = seed;
            random_next();
            if ((random_next() % 100 > 70) == refilled) break;
        }
        random_seed = seed;
        village_restock(&v());
        EXPECT_EQ(v().merchant_goods[0] != 0, refilled);
        expect_census_clean();
    }
}

TEST_F(Restock, TheHealerGetsJarsOnlyInEmptyEntries) {
    struct jar_case {
        i32 k;
        bool full_3, full_16;
        bool want_3, want_16;
    };
    // k jars fill the empty entries in order, entry 3 first, and full entries are never replaced.
    // For k=1 with entry 3 full, the one jar goes to entry 16; for k=3 with both full, none is
    // made.
    const jar_case cases[] = {
        {1, false, false, true, false}, {1, true, false, false, true}, {2, false, false, true, true},
        {3, false, false, true, true},  {3, true, true, false, false}, {2, false, true, true, false},
    };
    for (const jar_case& c : cases) {
        SetUp();
        const u16 old_3 = c.full_3 ? new_potion(85, 15.0f) : 0;
        const u16 old_16 = c.full_16 ? new_potion(85, 15.0f) : 0;
        v().healer_list[3] = old_3;
        v().healer_list[16] = old_16;
        // Stale values left in free records make the checks on condition and max_condition show
        // that a reused record is cleared.
        leave_old_values_in_free_records();
        random_seed = seed_drawing(3, c.k - 1);
        village_restock(&v());
        for (const auto& [entry, old, want] : {std::tuple{3, old_3, c.want_3}, std::tuple{16, old_16, c.want_16}}) {
            const u16 now = v().healer_list[entry];
            if (old) {
                EXPECT_EQ(now, old) << "k " << c.k << " entry " << entry;
                continue;
            }
            ASSERT_EQ(now != 0, want) << "k " << c.k << " entry " << entry;
            if (!want) continue;
            EXPECT_EQ(items[now].category, category_potion);
            EXPECT_EQ(items[now].type, jar_type);
            EXPECT_EQ(items[now].condition, 0u) << "an empty jar has no potency";
            EXPECT_EQ(items[now].max_condition, 0.0f);
        }
        expect_census_clean();
    }
}

TEST_F(Restock, NewItemsKeepNothingOfTheRecordsTheyReuse) {
    leave_old_values_in_free_records();
    random_seed = 4;
    village_restock(&v());
    for (i32 e = 0; e < 32; ++e) {
        if (!v().merchant_goods[e]) continue;
        const baseobject& item = goods(e);
        // Categories 0-4 get their type row's new condition as both maximum and current condition;
        // everything else gets 0.
        const bool gear = item.category <= 4;
        const float want = gear ? static_cast<float>(item_type_row(item.type).new_condition) : 0.0f;
        EXPECT_FLOAT_EQ(item.max_condition, want) << e;
        EXPECT_FLOAT_EQ(item_condition(&item), want) << e;
        EXPECT_EQ(item.magic, -1) << e;
        EXPECT_EQ(item.bane, -1) << e;
        EXPECT_EQ(item.poison, 0) << e;
        // Bit 15 of enchant_levels, which jewel_field_levels never reads, must be clear on new
        // goods.
        EXPECT_EQ(item.enchant_levels & 0x8000, 0) << "identified: " << e;
    }
}

TEST_F(Restock, AFullItemTableStopsTheRestockAtTheFirstFailure) {
    // Room for the two jars and one item.
    fill_item_table({8000, 8001, 8002});
    for (i32 e = 0; e < 14; ++e) v().merchant_goods[e] = static_cast<u16>(100 + e);
    random_seed = seed_drawing(3, 2);  // three jars wanted
    village_restock(&v());
    EXPECT_EQ(v().healer_list[3], 8000);
    EXPECT_EQ(v().healer_list[16], 8001);
    EXPECT_EQ(v().merchant_goods[14], 8002);
    for (i32 e = 15; e < 32; ++e) EXPECT_EQ(v().merchant_goods[e], 0) << e;

    // Nothing free at all: nothing changes.
    SetUp();
    // With no free record even the jars fail, and no entry changes.
    fill_item_table();
    village_restock(&v());
    EXPECT_EQ(v().healer_list[3], 0);
    for (i32 e = 0; e < 32; ++e) EXPECT_EQ(v().merchant_goods[e], 0) << e;
}

TEST_F(Restock, ARenewalStoppedHalfwayLeavesNoEntryNamingAFreedRecord) {
    // Entries 22-31 hold the last entry's goods, 14-21 were bought; the table
    // is otherwise full, so only the ten freed records can be reused.
    fill_item_table();
    for (i32 e = 0; e < 14; ++e) v().merchant_goods[e] = static_cast<u16>(100 + e);
    v().healer_list[3] = 300;
    v().healer_list[16] = 301;
    for (i32 e = 22; e < 32; ++e) v().merchant_goods[e] = static_cast<u16>(200 + e);
    village_restock(&v());
    for (i32 e = 14; e < 24; ++e) {
        ASSERT_NE(v().merchant_goods[e], 0) << e;
        EXPECT_FALSE(item_is_free(&goods(e))) << e;
    }
    for (i32 e = 24; e < 32; ++e) EXPECT_EQ(v().merchant_goods[e], 0) << e;
}

// Nation 9, nation -1 and defenders 255 must all read as nation 0, whose other nations 1 and 2
// fill entries 19 and 20 in that order.
TEST_F(Restock, BadWorldDataReadsAsNone) {
    // A nation outside the three, or no garrison, counts as nation 0: the
    // renewed bows are of nations 1 and 2.
    for (const auto arrange : {+[] { garrison().nation = 9; }, +[] { garrison().nation = -1; },
                               +[] { the_village().defenders = 255; }}) {
        SetUp();
        arrange();
        village_restock(&v());
        EXPECT_EQ(goods(19).type, 34 * 1 + 115);
        EXPECT_EQ(goods(20).type, 34 * 2 + 115);
        expect_census_clean();
    }
    // Stock entries naming no live item are gaps: refilled, or left as they
    // are, but never freed again.
    SetUp();
    fill_merchant(0, 14);
    // 9000 names no live item: the entry is a gap, and afterwards it no longer holds 9000.
    v().merchant_goods[30] = 9000;
    village_restock(&v());
    EXPECT_NE(v().merchant_goods[30], 9000);
    expect_census_clean();
    // A restock with no village is made only to show that it returns; nothing is checked after it.
    village_restock(nullptr);
}

TEST_F(Restock, OtherNationsAndWeaponTypes) {
    struct nation_case {
        i32 nation, parity, want;
    };
    // A parity draw of 0 gives (nation + 1) % 3 and a draw of 1 gives (nation + 2) % 3; for nation
    // 2, parity 1 gives 1.
    const nation_case nations[] = {{0, 0, 1}, {0, 1, 2}, {1, 0, 2}, {1, 1, 0}, {2, 0, 0}, {2, 1, 1}};
    for (const nation_case& c : nations) {
        random_seed = seed_drawing(2, c.parity);
        EXPECT_EQ(other_nation(c.nation), c.want) << c.nation << " " << c.parity;
    }
    // Every type is a melee weapon of the nation; the knives and swords
    // reach 103 from level 10, the axes and clubs their second kind from 8.
    for (i32 nation = 0; nation < 3; ++nation) {
        for (const i32 level : {1, 7, 8, 10, 13}) {
            bool seen[40] = {};
            for (u32 seed = 1; seed <= 400; ++seed) {
                random_seed = seed;
                const i32 row = random_weapon_type(nation, level) - (100 + 34 * nation);
                ASSERT_GE(row, 1);
                ASSERT_LE(row, 14);
                seen[row] = true;
            }
            EXPECT_EQ(seen[3], level >= 10) << level;
            EXPECT_EQ(seen[5], level >= 8) << level;
            EXPECT_EQ(seen[7], level >= 8) << level;
            EXPECT_TRUE(seen[1] && seen[4] && seen[6] && seen[8] && seen[11] && seen[13]) << level;
        }
    }
}

}  // namespace
