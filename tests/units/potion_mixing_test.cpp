// Pouring one item into another: every recipe row, the potency rules at
// their limits, the mixer's skill, the order of the two items, and the
// strange mixture when no recipe fits.
#include "units/potion_mixing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "items/item_types.h"
#include "items/items.h"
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

// The recipe rows in table order: A + B -> A's new type, B's new type (-1:
// used up), the skill gained, and A's potency when A of 2.5 and B of 4.0 are
// mixed by a mixer of skill 40 (rule 0: the skill's hundredth, 0.4; rule 1:
// A + 0.4 = 2.9; rule 2: A + B = 6.5; rule 3: the smaller, 2.5; rule 4:
// B + 0.4 = 4.4).
struct recipe_row {
    i32 a, b, result_a, result_b, gain;
    float potency;
};
constexpr recipe_row recipe_rows[] = {
    {83, 80, 86, -1, 1, 0.4f},  {86, 80, 86, -1, 1, 2.9f},  {86, 86, 86, 83, 0, 6.5f},  // 0-2
    {83, 81, 87, -1, 1, 0.4f},  {87, 81, 87, -1, 1, 2.9f},  {87, 87, 87, 83, 0, 6.5f},  // 3-5
    {83, 82, 85, -1, 1, 0.4f},  {85, 82, 85, -1, 1, 2.9f},  {85, 85, 85, 83, 0, 6.5f},  // 6-8
    {85, 86, 88, 83, 1, 2.5f},  {88, 88, 88, 83, 0, 6.5f},  {85, 87, 89, 83, 1, 2.5f},  // 9-11
    {89, 89, 89, 83, 0, 6.5f},  {85, 89, 90, 83, 1, 2.5f},  {90, 90, 90, 83, 0, 6.5f},  // 12-14
    {86, 87, 91, 83, 1, 2.5f},  {91, 91, 91, 83, 0, 6.5f},  {86, 89, 92, 83, 2, 2.5f},  // 15-17
    {92, 92, 92, 83, 0, 6.5f},  {80, 83, 86, -1, 1, 0.4f},  {80, 86, 86, -1, 1, 4.4f},  // 18-20
    {81, 83, 87, -1, 1, 0.4f},  {81, 87, 87, -1, 1, 4.4f},  {82, 83, 85, -1, 1, 0.4f},  // 21-23
    {82, 85, 85, -1, 1, 4.4f},  {86, 85, 88, 83, 1, 2.5f},  {87, 85, 89, 83, 1, 2.5f},  // 24-26
    {89, 85, 90, 83, 1, 2.5f},  {87, 86, 91, 83, 1, 2.5f},  {89, 86, 92, 83, 2, 2.5f},  // 27-29
};

TEST_F(PotionMixing, EveryRecipeRowMakesItsResult) {
    for (std::size_t i = 0; i < std::size(recipe_rows); ++i) {
        const recipe_row& row = recipe_rows[i];
        SCOPED_TRACE("row " + std::to_string(i) + ": " + std::to_string(row.a) + " + " + std::to_string(row.b));
        SetUp();
        baseobject* a = potion(row.a, 2.5f);
        baseobject* b = potion(row.b, 4.0f);
        VELT_mixmagics(mixer, a, b);
        EXPECT_EQ(a->type, row.result_a);
        EXPECT_EQ(a->category, category_potion);
        EXPECT_NEAR(item_potency(a), row.potency, 1e-5);
        if (row.result_b < 0) {
            EXPECT_TRUE(item_is_free(b));
        } else {
            EXPECT_EQ(b->type, row.result_b);
            EXPECT_FLOAT_EQ(item_potency(b), 4.0f) << "what is left keeps its potency";
        }
        EXPECT_EQ(skill(), 40 + row.gain);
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
