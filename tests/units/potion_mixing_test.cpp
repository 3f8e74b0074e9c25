// Pouring one item into another: every recipe row, the potency rules at
// their limits, the mixer's skill, the order of the two items, and the
// strange mixture when no recipe fits.
#include "units/potion_mixing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "items/item_types.h"
#include "items/items.h"
#include "items/magic_tables.h"
#include "support/unit_records.h"
#include "units/units.h"

using namespace test_support;

namespace {

constexpr i32 poison = 86, oil = 87, antidote = 88, brew = 89, draught = 90, tear = 91, elixir = 92;
constexpr i32 sting = 80, nut = 81, root = 82, jar = 83, balm = 85;

class PotionMixing : public ::testing::Test {
protected:
    void SetUp() override {
        reset_unit_records();
        mixer = make_human(0);
        mixer->skills[skill_mixing] = 40;
    }
    // A potion or ingredient of the type and potency.
    static baseobject* potion(i32 type, float potency) {
        return &items[new_item(category_potion, type, potency)];
    }
    i32 skill() const { return mixer->skills[skill_mixing]; }
    unit* mixer = nullptr;
};

// With A of potency 2.5, B of 4.0 and a mixer of skill 40.
float potency_by_rule(i32 rule) {
    switch (rule) {
    case potency_from_skill: return 0.4f;
    case potency_a_plus_skill: return 2.9f;
    case potency_a_plus_b: return 6.5f;
    case potency_smaller: return 2.5f;
    case potency_b_plus_skill: return 4.4f;
    default: return NAN;
    }
}

TEST_F(PotionMixing, EveryRecipeRowMakesItsResult) {
    for (i32 i = 0; i < mixing_recipe_count; ++i) {
        const mixing_recipe& row = mixing_recipes[i];
        SCOPED_TRACE("row " + std::to_string(i) + ": " + std::to_string(row.type_a) + " + " +
                     std::to_string(row.type_b));
        SetUp();
        baseobject* a = potion(row.type_a, 2.5f);
        baseobject* b = potion(row.type_b, 4.0f);
        VELT_mixmagics(mixer, a, b);
        EXPECT_EQ(a->type, row.result_a);
        EXPECT_EQ(a->category, category_potion);
        EXPECT_NEAR(item_potency(a), potency_by_rule(row.potency_rule), 1e-5);
        if (row.result_b < 0) {
            EXPECT_TRUE(item_is_free(b));
        } else {
            EXPECT_EQ(b->type, row.result_b);
            EXPECT_FLOAT_EQ(item_potency(b), 4.0f) << "what is left keeps its potency";
        }
        EXPECT_EQ(skill(), 40 + row.skill_gain);
    }
}

TEST_F(PotionMixing, ThePotencyStopsAtFifteen) {
    struct potency_case {
        const char* what;
        i32 a, b;
        float pa, pb;
        u8 skill;
        float result;
    };
    const potency_case cases[] = {
        {"two balms of 10 add to 15, not 20", balm, balm, 10.0f, 10.0f, 40, 15.0f},
        {"two balms of 7.5 add to exactly 15", balm, balm, 7.5f, 7.5f, 40, 15.0f},
        {"a sting on poison of 14.5 by a master", sting, poison, 1.0f, 14.5f, 100, 15.0f},
        {"a sting into poison of 14.5 by a master", poison, sting, 14.5f, 1.0f, 100, 15.0f},
        {"the smaller of 15 and 12", balm, poison, 15.0f, 12.0f, 40, 12.0f},
    };
    for (const potency_case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        mixer->skills[skill_mixing] = c.skill;
        baseobject* a = potion(c.a, c.pa);
        VELT_mixmagics(mixer, a, potion(c.b, c.pb));
        EXPECT_FLOAT_EQ(item_potency(a), c.result);
    }
}

TEST_F(PotionMixing, TheMixersSkillGrowsUpToAHundred) {
    const i32 cases[][2] = {{40, 42}, {98, 100}, {99, 100}, {100, 100}};
    for (const auto& c : cases) {
        SetUp();
        mixer->skills[skill_mixing] = static_cast<u8>(c[0]);
        VELT_mixmagics(mixer, potion(poison, 3.0f), potion(brew, 2.0f));  // gains 2
        EXPECT_EQ(skill(), c[1]) << c[0];
    }
}

// A jar filled from a sting is poison of the mixer's skill, whichever of the
// two is poured into the other; but the record the result stays in is the
// first one.
TEST_F(PotionMixing, TheFirstItemHoldsTheResult) {
    baseobject* first = potion(jar, 0.0f);
    baseobject* second = potion(sting, 5.0f);
    VELT_mixmagics(mixer, first, second);
    EXPECT_EQ(first->type, poison);
    EXPECT_TRUE(item_is_free(second));

    baseobject* balm_item = potion(balm, 2.0f);
    baseobject* poison_item = potion(poison, 6.0f);
    VELT_mixmagics(mixer, poison_item, balm_item);
    EXPECT_EQ(poison_item->type, antidote);
    EXPECT_EQ(balm_item->type, jar);
    EXPECT_FLOAT_EQ(item_potency(poison_item), 2.0f);

    // A root into balm adds the mixer's skill to the balm, balm into a root
    // likewise: the potion is the one that keeps its strength either way.
    mixer->skills[skill_mixing] = 40;
    baseobject* root_item = potion(root, 9.0f);
    balm_item = potion(balm, 2.0f);
    VELT_mixmagics(mixer, root_item, balm_item);
    EXPECT_EQ(root_item->type, balm);
    EXPECT_FLOAT_EQ(item_potency(root_item), 2.4f);
    EXPECT_TRUE(item_is_free(balm_item));
}

TEST_F(PotionMixing, WithoutARecipeTheFirstBecomesAStrangeMixtureAndTheSecondIsLost) {
    struct pair_case {
        i32 a, b;
        float pa, pb;
    };
    const pair_case cases[] = {
        {balm, antidote, 3.0f, 4.0f}, {sting, nut, 1.0f, 1.0f}, {jar, jar, 0.0f, 0.0f},
        {elixir, balm, 15.0f, 15.0f}, {oil, tear, 0.0f, 9.0f},  {type_strange_mixture, draught, 5.0f, 5.0f},
        {balm, jar, 2.0f, 0.0f},      {sting, sting, 2.0f, 3.0f},
    };
    for (const pair_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " + " + std::to_string(c.b));
        SetUp();
        baseobject* a = potion(c.a, c.pa);
        baseobject* b = potion(c.b, c.pb);
        VELT_mixmagics(mixer, a, b);
        EXPECT_EQ(a->type, type_strange_mixture);
        EXPECT_FLOAT_EQ(item_potency(a), c.pa);
        EXPECT_TRUE(item_is_free(b));
        EXPECT_EQ(skill(), 40);
    }
}

// Pouring an item into itself would free the result with the second item:
// nothing happens instead.
TEST_F(PotionMixing, AnItemIsNeverMixedIntoItself) {
    baseobject* a = potion(balm, 6.0f);
    const baseobject before = *a;
    VELT_mixmagics(mixer, a, a);
    EXPECT_EQ(std::memcmp(a, &before, sizeof before), 0);
    EXPECT_EQ(skill(), 40);
    VELT_mixmagics(mixer, a, nullptr);
    VELT_mixmagics(nullptr, a, potion(balm, 1.0f));
    EXPECT_EQ(std::memcmp(a, &before, sizeof before), 0);
}

}  // namespace
