// The healer's day: the allowances, brewing and topping up the shelf by its
// plan, the mixed potions, and the pauses.
#include <gtest/gtest.h>

#include <initializer_list>

#include "data/world_records.h"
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

// The item type given when two sources match no recipe.
constexpr i32 strange_mixture = 84;
constexpr i32 balm = 85, poison = 86, oil = 87, antidote = 88, brew = 89, draught = 90, tear = 91, elixir = 92;
// The allowances are entries 0-2 of healer_list, the same list that holds the shelf.
constexpr i32 allowance_p = 0, allowance_q = 1, allowance_r = 2;

// What the plan keeps in each worked shelf entry.
i32 planned_type(i32 entry) {
    switch (entry) {
    case 5: case 10: case 11: case 12: case 18: return balm;
    case 6: case 19: return poison;
    case 7: case 20: return oil;
    case 8: case 21: return antidote;
    case 9: case 22: return brew;
    case 23: return draught;
    case 24: return tear;
    case 25: return elixir;
    default: return 0;
    }
}

class Healer : public SpecialistWorld {
protected:
    void SetUp() override {
        SpecialistWorld::SetUp();
        // The tests expect a fresh brew at one hundredth of this skill, so 0.4 here.
        healer().skills[skill_mixing] = 40;
        the_village().healer_clock = 500;  // no allowance renewed in the next pass
    }
    static unit& healer() { return holder(post_healer); }
    // Both accessors index healer_list, so an allowance index and a shelf index name the same kind
    // of slot.
    static u16& allowance(i32 k) { return the_village().healer_list[k]; }
    static u16& entry(i32 k) { return the_village().healer_list[k]; }
    static const baseobject& item_in(i32 k) { return items[the_village().healer_list[k]]; }

    // Every worked entry holds its product at full potency, except those
    // listed, which stay empty.
    static void fill_shelf(std::initializer_list<i32> left_empty = {}) {
        // Potency 15.0 is the cap that topping up stops at.
        for (i32 k = 5; k <= 25; ++k) {
            if (planned_type(k) == 0) continue;
            bool keep_empty = false;
            for (i32 e : left_empty) keep_empty = keep_empty || e == k;
            entry(k) = keep_empty ? 0 : new_potion(planned_type(k), 15.0f);
        }
    }
    static void set_allowances(u16 p, u16 q, u16 r) {
        allowance(allowance_p) = p;
        allowance(allowance_q) = q;
        allowance(allowance_r) = r;
    }
};

TEST_F(Healer, TheDayRenewsTheAllowancesByResettingThemToOne) {
    struct day_case {
        i32 clock_before;
        u16 p, q, r;  // before the pass
        i32 clock_after;
        u16 want_p, want_q, want_r;
    };
    // The clock falls by one each pass. At 0 or below it restarts at 1440 with all three renewed;
    // at 720, q and r are renewed; at 1080 or 360, r alone. Any other value only counts down.
    const day_case cases[] = {
        {1, 0, 0, 0, 1440, 1, 1, 1},        // a new day
        {0, 3, 5, 7, 1440, 1, 1, 1},        // reset, not added
        {-40, 0, 0, 0, 1440, 1, 1, 1},
        {721, 0, 0, 0, 720, 0, 1, 1},       // midday: oil and balm
        {721, 0, 4, 4, 720, 0, 1, 1},
        {1081, 0, 0, 0, 1080, 0, 0, 1},     // balm alone, twice more a day
        {361, 0, 0, 2, 360, 0, 0, 1},
        {500, 0, 0, 0, 499, 0, 0, 0},
        {1440, 0, 0, 0, 1439, 0, 0, 0},
    };
    fill_shelf();  // nothing to brew: the allowances stay as the day leaves them
    for (const day_case& c : cases) {
        the_village().healer_clock = c.clock_before;
        set_allowances(c.p, c.q, c.r);
        village_alchemist(&the_village());
        // The clock is widened so a negative value prints as a number.
        EXPECT_EQ(i32{the_village().healer_clock}, c.clock_after) << c.clock_before;
        EXPECT_EQ(allowance(allowance_p), c.want_p) << c.clock_before;
        EXPECT_EQ(allowance(allowance_q), c.want_q) << c.clock_before;
        EXPECT_EQ(allowance(allowance_r), c.want_r) << c.clock_before;
    }
    expect_census_clean();
}

TEST_F(Healer, AnEmptyBalmEntryGetsABalmAtTheHealersSkill) {
    fill_shelf({5});
    set_allowances(0, 0, 1);
    const i32 before = items_in_use();
    village_alchemist(&the_village());
    ASSERT_NE(entry(5), 0);
    EXPECT_EQ(item_in(5).type, balm);
    EXPECT_EQ(item_in(5).category, 9);
    EXPECT_FLOAT_EQ(item_potency(&item_in(5)), 0.4f);
    // Each brew raises the mixing skill by one.
    EXPECT_EQ(healer().skills[skill_mixing], 41);
    EXPECT_EQ(allowance(allowance_r), 0);
    // The empty jar it was poured into was never a record of the table.
    EXPECT_EQ(items_in_use(), before + 1);
    expect_census_clean();
}

TEST_F(Healer, AWeakBalmIsToppedUpToTheCapAndAFullOneLeftAlone) {
    struct top_up_case {
        float potency;
        float want;
        u16 want_allowance;
    };
    const top_up_case cases[] = {
        {14.9f, 15.0f, 0},  // 14.9 + 0.4 stops at the cap
        {3.0f, 3.4f, 0},
        {15.0f, 15.0f, 1},  // full: nothing brewed
    };
    for (const top_up_case& c : cases) {
        // SetUp runs again, so each case starts from a fresh world.
        SetUp();
        fill_shelf();
        set_item_potency(&items[entry(5)], c.potency);
        set_allowances(0, 0, 1);
        const u16 kept = entry(5);
        const i32 before = items_in_use();
        village_alchemist(&the_village());
        // Topping up keeps the same record in the entry and only raises its potency.
        EXPECT_EQ(entry(5), kept);
        EXPECT_EQ(item_in(5).type, balm);
        EXPECT_FLOAT_EQ(item_potency(&item_in(5)), c.want) << c.potency;
        EXPECT_EQ(allowance(allowance_r), c.want_allowance) << c.potency;
        // The fresh balm poured in is gone again.
        EXPECT_EQ(items_in_use(), before) << c.potency;
        expect_census_clean();
    }
}

TEST_F(Healer, AWeakEntryWaitsUntilTheOtherEntriesOfItsProductHoldOne) {
    fill_shelf({11});
    // Entry 5 is weak at 3.0, and entry 11, further on in the plan, is empty.
    set_item_potency(&items[entry(5)], 3.0f);
    set_allowances(0, 0, 1);
    village_alchemist(&the_village());
    // Entry 5 is not topped up while 11 is empty; 11 then takes the brew.
    EXPECT_FLOAT_EQ(item_potency(&item_in(5)), 3.0f);
    ASSERT_NE(entry(11), 0);
    EXPECT_EQ(item_in(11).type, balm);
    EXPECT_EQ(allowance(allowance_r), 0);
    expect_census_clean();
}

TEST_F(Healer, EachProductIsBrewedFromItsOwnIngredientWithinItsAllowance) {
    struct brew_case {
        i32 entry;
        i32 want_type;
        i32 allowance;
    };
    const brew_case cases[] = {
        {6, poison, allowance_p}, {19, poison, allowance_p}, {7, oil, allowance_q},
        {20, oil, allowance_q},   {18, balm, allowance_r},
    };
    for (const brew_case& c : cases) {
        SetUp();
        fill_shelf({c.entry});
        // With every allowance at zero, nothing is brewed.
        set_allowances(0, 0, 0);
        village_alchemist(&the_village());
        EXPECT_EQ(entry(c.entry), 0) << "no allowance, no brew: entry " << c.entry;
        // Only this product's allowance is given: p for poison, q for oil, r for balm.
        allowance(c.allowance) = 1;
        village_alchemist(&the_village());
        ASSERT_NE(entry(c.entry), 0) << c.entry;
        EXPECT_EQ(item_in(c.entry).type, c.want_type) << c.entry;
        EXPECT_EQ(allowance(c.allowance), 0) << c.entry;
        expect_census_clean();
    }
}

TEST_F(Healer, AnAllowanceOfOneBrewsOnceAPass) {
    // Entry 5 comes first in the plan, so it takes the single balm and entries 10 and 11 stay
    // empty.
    fill_shelf({5, 10, 11});
    set_allowances(0, 0, 1);
    village_alchemist(&the_village());
    EXPECT_NE(entry(5), 0);
    EXPECT_EQ(entry(10), 0);
    EXPECT_EQ(entry(11), 0);
    expect_census_clean();
}

TEST_F(Healer, TheElixirIsMixedOnlyFromBothItsSourcesAndEmptiesThem) {
    fill_shelf({25});
    // With no allowance, nothing is brewed, so the elixir can come only from mixing.
    set_allowances(0, 0, 0);
    set_item_potency(&items[entry(19)], 6.0f);
    set_item_potency(&items[entry(22)], 9.0f);
    // The elixir keeps the first source's record and frees the second.
    const u16 poison_item = entry(19), brew_item = entry(22);
    village_alchemist(&the_village());
    ASSERT_EQ(entry(25), poison_item);
    EXPECT_EQ(item_in(25).type, elixir);
    EXPECT_FLOAT_EQ(item_potency(&item_in(25)), 6.0f);  // the smaller of the two
    EXPECT_EQ(entry(19), 0);
    EXPECT_EQ(entry(22), 0);
    EXPECT_TRUE(item_is_free(&items[brew_item]));
    EXPECT_EQ(healer().skills[skill_mixing], 42);
    expect_census_clean();

    // With only one source the elixir waits.
    SetUp();
    // Entry 19 is left empty, so only the brew remains.
    fill_shelf({25, 19});
    set_allowances(0, 0, 0);
    village_alchemist(&the_village());
    EXPECT_EQ(entry(25), 0);
    EXPECT_NE(entry(22), 0);
    expect_census_clean();
}

TEST_F(Healer, EveryMixedEntryTakesItsTwoSources) {
    struct mix_case {
        i32 entry, a, b;
        i32 want_type;
    };
    const mix_case cases[] = {
        {8, 18, 19, antidote}, {9, 18, 20, brew},   {21, 18, 19, antidote},
        {22, 18, 20, brew},    {23, 18, 22, draught}, {24, 19, 20, tear},
    };
    for (const mix_case& c : cases) {
        SetUp();
        fill_shelf({c.entry});
        set_allowances(0, 0, 0);
        // The mixed result keeps the first source's record, and both source entries are emptied.
        const u16 from_a = entry(c.a);
        village_alchemist(&the_village());
        EXPECT_EQ(entry(c.entry), from_a) << c.entry;
        EXPECT_EQ(item_in(c.entry).type, c.want_type) << c.entry;
        EXPECT_EQ(entry(c.a), 0) << c.entry;
        EXPECT_EQ(entry(c.b), 0) << c.entry;
        expect_census_clean();
    }
}

TEST_F(Healer, AnEmptiedSourceIsBrewedAgainLaterInTheSamePass) {
    // Entry 8 takes 18 and 19; both come after it in the plan.
    fill_shelf({8});
    // p and r each allow one brew, enough to refill both emptied sources.
    set_allowances(1, 0, 1);
    village_alchemist(&the_village());
    EXPECT_EQ(item_in(8).type, antidote);
    ASSERT_NE(entry(18), 0);
    ASSERT_NE(entry(19), 0);
    // The mix taught the healer one point, each brew another.
    EXPECT_FLOAT_EQ(item_potency(&item_in(18)), 0.41f);
    EXPECT_FLOAT_EQ(item_potency(&item_in(19)), 0.42f);
    expect_census_clean();
}

TEST_F(Healer, AWeakMixedPotionIsLeftAsItIs) {
    fill_shelf();
    // Entry 23 is weak but not empty, so its sources 18 and 22 are not used.
    set_item_potency(&items[entry(23)], 2.0f);
    set_allowances(0, 0, 0);
    village_alchemist(&the_village());
    EXPECT_FLOAT_EQ(item_potency(&item_in(23)), 2.0f);
    EXPECT_NE(entry(18), 0);
    EXPECT_NE(entry(22), 0);
}

TEST_F(Healer, TheHealerRestsWhileTheExchangeScreenIsOpenOrWhenNobodyCanWork) {
    struct rest_case {
        const char* why;
        void (*arrange)();
    };
    const rest_case cases[] = {
        {"the exchange screen is open", [] { panel_mode = panel_exchange; }},
        {"the post is vacant", [] { the_village().specialist[post_healer] = 0; }},
        {"the post names no unit", [] { the_village().specialist[post_healer] = 2000; }},
        {"the healer is dead", [] { healer().kind |= kind_removed; }},
        {"the healer is dying", [] { healer().action = action_dying; }},
    };
    for (const rest_case& c : cases) {
        SetUp();
        fill_shelf({5});
        set_allowances(0, 0, 1);
        c.arrange();
        village_alchemist(&the_village());
        EXPECT_EQ(entry(5), 0) << c.why;
        // The clock is still at 500, so the pass stopped before counting down.
        EXPECT_EQ(i32{the_village().healer_clock}, 500) << c.why;
        EXPECT_EQ(allowance(allowance_r), 1) << c.why;
        // panel_mode is put back for each case, so the next case is not stopped by the exchange
        // screen.
        panel_mode = panel_map;
    }
}

TEST_F(Healer, AFullItemTableEndsThePass) {
    fill_shelf({5, 8});
    set_allowances(0, 0, 1);
    // With no free record, the first brew fails and the pass ends there.
    fill_item_table();
    village_alchemist(&the_village());
    EXPECT_EQ(entry(5), 0);
    EXPECT_EQ(allowance(allowance_r), 1);
    // Entry 8 would have been mixed later in the pass.
    EXPECT_EQ(entry(8), 0);
}

TEST_F(Healer, AnEntryNamingNoLiveItemCountsAsEmpty) {
    fill_shelf();
    set_allowances(0, 0, 1);
    const u16 stale = entry(5);
    // Entry 5 names a freed record, entry 10 an index past the table, and entry 11 zero; all count
    // as empty.
    free_item(&items[stale]);
    free_item(&items[entry(10)]);
    free_item(&items[entry(11)]);
    entry(10) = 9000;  // outside the table
    entry(11) = 0;
    village_alchemist(&the_village());
    // Entry 5 is brewed again (the freed record is the lowest free one).
    EXPECT_EQ(item_in(5).type, balm);
    EXPECT_FLOAT_EQ(item_potency(&item_in(5)), 0.4f);
    EXPECT_EQ(entry(10), 9000);  // no allowance left for it
    // Entry 10 gets a live potion before the census, so no out-of-table index is left on the
    // shelf.
    entry(10) = new_potion(balm, 15.0f);
    expect_census_clean();
}

TEST_F(Healer, MixingPotionsNeedsBothSourcesAndFreesTheSecondWhateverTheRecipeLeft) {
    village& v = the_village();
    entry(18) = new_potion(balm, 4.0f);
    entry(19) = new_potion(poison, 7.0f);
    // The first source's record becomes the result.
    const u16 a = entry(18), b = entry(19);
    EXPECT_EQ(village_mix_potions(&v, &healer(), 21, 18, 20), 0);  // 20 is empty
    EXPECT_EQ(entry(18), a);
    EXPECT_EQ(entry(21), 0);
    EXPECT_EQ(village_mix_potions(&v, &healer(), 21, 18, 18), 0);  // nothing into itself
    EXPECT_EQ(village_mix_potions(&v, &healer(), 26, 18, 19), 0);  // beyond the shelf
    EXPECT_EQ(village_mix_potions(&v, &healer(), 21, 1, 19), 0);   // an allowance is no item
    EXPECT_EQ(village_mix_potions(&v, &healer(), 21, 18, 19), 1);
    EXPECT_EQ(entry(21), a);
    EXPECT_EQ(items[a].type, antidote);
    EXPECT_FLOAT_EQ(item_potency(&items[a]), 4.0f);
    // The recipe leaves the poison an empty jar; the healer throws it away.
    EXPECT_TRUE(item_is_free(&items[b]));
    EXPECT_EQ(entry(18), 0);
    EXPECT_EQ(entry(19), 0);
    expect_census_clean();
}

TEST_F(Healer, SourcesWithoutARecipeGiveAStrangeMixture) {
    // No recipe joins an antidote with a balm.
    entry(19) = new_potion(antidote, 2.0f);
    entry(22) = new_potion(balm, 1.0f);
    EXPECT_EQ(village_mix_potions(&the_village(), &healer(), 25, 19, 22), 1);
    EXPECT_EQ(item_in(25).type, strange_mixture);
    expect_census_clean();
}

TEST_F(Healer, DaysOfBrewingNameEveryItemOnce) {
    // From an empty shelf over ten days the census holds after the passes,
    // and every entry holds nothing or its planned product.
    the_village().healer_clock = 1;
    for (i32 pass = 0; pass < 10 * 1440; ++pass) {
        village_alchemist(&the_village());
        // References are checked every 97th pass, so the checks fall at spread-out times of day.
        if (pass % 97 != 0) continue;
        ASSERT_EQ(item_reference_faults(), "") << "pass " << pass;
    }
    i32 held = 0;
    // Entries with no planned product would fail the type check, so they must stay empty.
    for (i32 k = 3; k <= 25; ++k) {
        if (entry(k) == 0) continue;
        ++held;
        EXPECT_EQ(item_in(k).type, planned_type(k)) << k;
    }
    // At least 10 of the 16 entries with a planned product are filled.
    EXPECT_GE(held, 10);
    expect_census_clean();
}

}  // namespace
