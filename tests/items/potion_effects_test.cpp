// Potions drunk by a unit, or poured onto the item laid on the mixing place:
// every kind's effect, when the flask is emptied, the timed effects, the caps
// of health, poison, attributes and timers, and where the flask ends. After
// every use each item record is named by exactly one place.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "items/item_types.h"
#include "items/item_use_fixture.h"

using namespace test_support;

namespace {

// Short names for the kinds the cases use most. balm, jar and mixture alias the header's type
// constants; the others are bare kind numbers, used as they stand.
constexpr i32 balm = type_healing_balm, jar = type_empty_jar, mixture = type_strange_mixture;
constexpr i32 sting = 80, sword = 102, armour = 120, arrows = 202;
// Infinity feeds the damaged-record cases below, where a potency of any size must still leave
// every field in its range.
constexpr float inf = std::numeric_limits<float>::infinity();

// Fixture for drinking: each potion goes into the hero's bag through the base fixture, and drink
// passes no target item, so use_potion acts on the unit itself.
class PotionEffects : public item_use_test {
protected:
    // Wraps the base in_bag with category_potion, so a case names only the kind and the potency.
    baseobject* in_bag(i32 type, float potency) { return item_use_test::in_bag(category_potion, type, potency); }
    // Returns use_potion's result: 1 where the cases show an effect, 0 where the potion is refused
    // and left as it was.
    i32 drink(baseobject* potion) { return use_potion(h, nullptr, potion); }
    // The sound list that a successful use is expected to leave in played_sounds.
    static std::vector<i32> potion_sound() { return {sound_potion}; }
};

// ---------------------------------------------------------------- drunk

TEST_F(PotionEffects, TheBalmHealsWhatIsMissingAndKeepsTheRest) {
    // One drink per row: the starting health and potency, then the health, kind and potency
    // expected afterwards.
    struct balm_case {
        i16 health;
        float potency;
        i16 health_after;
        i32 type_after;
        float potency_after;
    };
    // Health counts 16 units to a point, and 1600 is full. One potency point heals 10 points,
    // which is 160 units. Trace: 1440 lacks 160 units, so the dose is 1.0 and 3.0 leaves 2.0. At
    // 1590 the 10 missing units round up to one point, which costs 0.1. From 0 health, 100 points
    // cost 10 of the 15.
    const balm_case cases[] = {
        {800, 3.0f, 1280, jar, 0.0f},       // 50 points missing: all three are drunk
        {1440, 3.0f, 1600, balm, 2.0f},     // 10 missing: one point, two stay
        {1600, 3.0f, 1600, balm, 3.0f},     // nothing missing: nothing drunk
        {1590, 3.0f, 1600, balm, 2.9f},     // one point missing counts whole
        {0, 15.0f, 1600, balm, 5.0f},
        {1440, 1.005f, 1600, jar, 0.005f},  // a hundredth or less left: empty
        {544, 9.6511f, 1600, balm, 3.0511f}, // 66 missing: a dose of 6.6 heals to full
    };
    // Each row reruns SetUp so that health, bag and sound log start fresh. TearDown at the end
    // closes the row before the next row reinitialises.
    for (const balm_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.health) + " with " + std::to_string(c.potency));
        SetUp();
        h->health = c.health;
        baseobject* potion = in_bag(balm, c.potency);
        // Even the row with nothing missing returns 1: a balm at full health counts as used,
        // though no potency is taken.
        EXPECT_EQ(drink(potion), 1);
        EXPECT_EQ(+h->health, c.health_after);
        EXPECT_EQ(potion->type, c.type_after);
        EXPECT_NEAR(item_potency(potion), c.potency_after, 1e-5);
        // Whether the flask is emptied to a jar or left partly full, the record keeps its bag
        // slot.
        EXPECT_EQ(+h->bag[0], item_index(potion)) << "the flask stays where it was";
        EXPECT_EQ(played_sounds(), potion_sound());
        TearDown();
    }
}

TEST_F(PotionEffects, TheStrangeMixtureHalvesHealthButNeverKills) {
    // Pairs of health before and after. 1600 halves to 800, and 3 goes to 1 by integer division.
    // Both 1 and 0 end at 1, the floor that keeps the unit alive.
    const i16 cases[][2] = {{1600, 800}, {3, 1}, {1, 1}, {0, 1}};
    for (const auto& c : cases) {
        SetUp();
        h->health = c[0];
        baseobject* potion = in_bag(mixture, 7.0f);
        EXPECT_EQ(drink(potion), 1);
        EXPECT_EQ(+h->health, c[1]) << c[0];
        // The mixture is emptied to a jar whatever the health was.
        EXPECT_EQ(potion->type, jar);
    }
}

TEST_F(PotionEffects, PoisonAndAntidoteChangeThePoisonLevelWithinItsField) {
    struct poison_case {
        const char* what;
        i32 type;
        u16 level;
        float potency;
        u16 level_after;
        i32 type_after;
        float potency_after;
    };
    // Poison adds its potency with the fraction dropped (5 + 2.7 ends at 7) and stops at 65535,
    // the top of the u16 field. It always empties the flask, yet the jar keeps the potency value.
    // The antidote cures 10 levels a point: 1.0 takes 25 down to 15, and 5 levels cost 0.5 of 3.0.
    const poison_case cases[] = {
        {"poison drunk", type_poison, 5, 2.7f, 7, jar, 2.7f},
        {"poison drunk up to the field's top", type_poison, 65530, 15.0f, 65535, jar, 15.0f},
        {"antidote, all of it needed", type_antidote, 25, 1.0f, 15, jar, 0.0f},
        {"antidote, some left", type_antidote, 5, 3.0f, 0, type_antidote, 2.5f},
        {"antidote, nothing to cure", type_antidote, 0, 1.0f, 0, type_antidote, 1.0f},
        {"antidote, exactly enough", type_antidote, 3, 0.3f, 0, jar, 0.0f},
    };
    for (const poison_case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        h->poison_level = c.level;
        baseobject* potion = in_bag(c.type, c.potency);
        // Every row returns 1, including an antidote with nothing to cure, which also keeps its
        // kind and potency.
        EXPECT_EQ(drink(potion), 1);
        EXPECT_EQ(+h->poison_level, c.level_after);
        EXPECT_EQ(potion->type, c.type_after);
        EXPECT_NEAR(item_potency(potion), c.potency_after, 1e-5);
    }
}

TEST_F(PotionEffects, TheDraughtStrengthensAndNothingElseStartsWhileItWorks) {
    // The whole part of 4.5 raises dexterity, strength and endurance from 50 to 54. Charisma is
    // left out.
    baseobject* draught = in_bag(type_draught, 4.5f);
    h->health = 1000;
    EXPECT_EQ(drink(draught), 1);
    EXPECT_EQ(+h->effect_timer, 120);
    for (i32 a : {attr_dexterity, attr_strength, attr_endurance}) EXPECT_EQ(h->base_attributes[a], 54) << a;
    EXPECT_EQ(h->base_attributes[attr_charisma], 50);
    // The saved copies keep the values from before the drink, so the running effect has 50 to
    // return to.
    for (u8 saved : h->saved_attributes) EXPECT_EQ(saved, 50);
    EXPECT_EQ(+h->health, 1600) << "1000 + 4.5 x 160, at most full";
    EXPECT_EQ(draught->type, jar);

    // A brew or a second draught waits until the effect has ended.
    for (i32 type : {type_brew, type_draught}) {
        // Both refused potions have ample potency. Each returns 0 with its kind unchanged while
        // the draught's timer of 120 runs.
        baseobject* refused = in_bag(type, 9.0f);
        EXPECT_EQ(drink(refused), 0) << type;
        EXPECT_EQ(refused->type, type);
    }
    // Neither refusal touched the running effect: strength and timer are as the draught left them.
    EXPECT_EQ(h->base_attributes[attr_strength], 54);
    EXPECT_EQ(+h->effect_timer, 120);
}

TEST_F(PotionEffects, TheBrewTakesDexterityForCourageByTheSmallerOfPotencyAndDexterity) {
    struct brew_case {
        u8 dexterity, charisma;
        float potency;
        u16 timer;
        u8 dexterity_after, charisma_after, strength_after;
    };
    // The rows fit v = the smaller of the potency's whole part and dexterity / 3. Dexterity falls
    // by 3v, charisma, strength and endurance rise by v, and the timer is 30v. Trace row two: v =
    // 2, so dexterity 60 - 6 = 54, the others 50 + 2 = 52, and the timer is 60.
    const brew_case cases[] = {
        {60, 50, 10.0f, 300, 30, 60, 60},  // v = 10 (the potency)
        {60, 50, 2.5f, 60, 54, 52, 52},    // v = 2
        {9, 50, 10.0f, 90, 0, 53, 53},     // v = 3 (dexterity / 3): down to 0
        {60, 148, 5.0f, 150, 45, 150, 55}, // charisma stops at 150
        {2, 50, 10.0f, 0, 2, 50, 50},      // v = 0: nothing
    };
    for (const brew_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dexterity) + " with " + std::to_string(c.potency));
        SetUp();
        h->base_attributes[attr_dexterity] = c.dexterity;
        h->base_attributes[attr_charisma] = c.charisma;
        // A hit bonus of 3 is set so that each row shows the brew clearing it to 0, even the row
        // where v is 0.
        h->hit_bonus = 3;
        baseobject* brew = in_bag(type_brew, c.potency);
        EXPECT_EQ(drink(brew), 1);
        EXPECT_EQ(+h->effect_timer, c.timer);
        EXPECT_EQ(h->hit_bonus, 0);
        EXPECT_EQ(h->base_attributes[attr_dexterity], c.dexterity_after);
        EXPECT_EQ(h->base_attributes[attr_charisma], c.charisma_after);
        EXPECT_EQ(h->base_attributes[attr_strength], c.strength_after);
        EXPECT_EQ(h->base_attributes[attr_endurance], c.strength_after);
        // The saved dexterity is the value from before drinking, for the effect to return to.
        EXPECT_EQ(h->saved_attributes[attr_dexterity], c.dexterity);
        EXPECT_EQ(brew->type, jar);
    }
}

TEST_F(PotionEffects, TheClearTearLightsThePilesWithoutEndingARunningEffect) {
    // A potency of 15 gives a timer of 450, thirty per point as with the brew.
    baseobject* tear = in_bag(type_clear_tear, 15.0f);
    // A running effect with a saved strength of 40 is in place before the drink. The tear must
    // replace the timer yet leave that saved copy alone.
    h->effect_timer = 7;
    h->saved_attributes[attr_strength] = 40;  // what the running effect goes back to
    EXPECT_EQ(drink(tear), 1);
    // pile_glow becomes 1 when the piles are lit.
    EXPECT_EQ(pile_glow, 1);
    EXPECT_EQ(+h->effect_timer, 450);
    EXPECT_EQ(h->hit_bonus, 0) << "a tenth of the root of 15 is no whole point";
    EXPECT_EQ(h->saved_attributes[attr_strength], 40);
    EXPECT_EQ(tear->type, jar);
}

TEST_F(PotionEffects, TheElixirOfWisdomCostsStrengthAndHealth) {
    struct elixir_case {
        float potency;
        i32 result;
        i32 experience;
        u16 timer;
        u8 strength;
        i16 health;
    };
    // The rows fit one pattern. Below 6 the elixir is refused. From 6 it grants 100 x the root of
    // (potency - 5) experience, runs 60 timer steps per point, and takes 5 strength and 160 health
    // units per point. Trace 9.0: the root of 4 is 2, giving 200 experience; strength is 50 - 45 =
    // 5; health is 1600 - 1440 = 160.
    const elixir_case cases[] = {
        {5.9f, 0, 0, 0, 50, 1600},
        {6.0f, 1, 100, 360, 20, 640},
        {9.0f, 1, 200, 540, 5, 160},
        {15.0f, 1, 316, 900, 1, 160},  // strength and health stop at their floors
    };
    for (const elixir_case& c : cases) {
        SCOPED_TRACE(c.potency);
        SetUp();
        // The experience needed for the next level is set far above any row's gain, so experience
        // reads back as the elixir's grant alone.
        h->next_level_experience = 100000;
        baseobject* elixir = in_bag(type_elixir_of_wisdom, c.potency);
        EXPECT_EQ(drink(elixir), c.result);
        EXPECT_EQ(+h->experience, c.experience);
        EXPECT_EQ(+h->effect_timer, c.timer);
        EXPECT_EQ(h->base_attributes[attr_strength], c.strength);
        EXPECT_EQ(+h->health, c.health);
        // A refused elixir keeps its kind and plays no sound.
        EXPECT_EQ(elixir->type, c.result ? jar : type_elixir_of_wisdom);
        EXPECT_EQ(played_sounds(), c.result ? potion_sound() : std::vector<i32>{});
    }
}

TEST_F(PotionEffects, IngredientsTheEmptyJarAndUnknownKindsAreNotDrunk) {
    // The sting, kinds 81 and 82, the empty jar and kind 93 are each tried with potency 5, and
    // none of them counts as a drink.
    for (i32 type : {sting, 81, 82, jar, 93}) {
        SetUp();
        baseobject* item = in_bag(type, 5.0f);
        // A copy taken before the call lets the kind be compared afterwards.
        const baseobject before = *item;
        EXPECT_EQ(drink(item), 0) << type;
        EXPECT_EQ(item->type, before.type) << type;
        EXPECT_EQ(+h->health, health_full) << type;
        EXPECT_TRUE(played_sounds().empty()) << type;
    }
}

// A damaged record's potency never turns into a value its field cannot hold.
TEST_F(PotionEffects, DamagedPotenciesKeepEveryFieldInItsRange) {
    // For each damaged potency: the state expected after drinking from health 800 and poison 10.
    struct damaged_case {
        const char* what;
        i32 type;
        float potency;
        i16 health;
        u16 poison;
        u16 timer;
        u8 strength;
    };
    // NaN compares false with every number, so a potency of no number must not slip past a range
    // check into a field.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The rows show two outcomes. NaN and negative potencies change nothing. An infinite or huge
    // potency drives the effect to its field's end and never wraps: 65535 for timer and poison,
    // 150 for strength, and full or floor health.
    const damaged_case cases[] = {
        {"a balm of no number", balm, nan, 800, 10, 0, 50},
        {"an endless balm", balm, inf, 1600, 10, 0, 50},
        {"an endless poison", type_poison, inf, 800, 65535, 0, 50},
        {"a poison below nothing", type_poison, -inf, 800, 10, 0, 50},
        {"an antidote of no number", type_antidote, nan, 800, 10, 0, 50},
        {"an endless draught", type_draught, 1e30f, 1600, 10, 65535, 150},
        {"a draught below nothing", type_draught, -5.0f, 800, 10, 0, 50},
        {"a brew of no number", type_brew, nan, 800, 10, 0, 50},
        {"an endless tear", type_clear_tear, inf, 800, 10, 65535, 50},
        {"an endless elixir", type_elixir_of_wisdom, inf, 160, 10, 65535, 1},
    };
    for (const damaged_case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        h->health = 800;
        h->poison_level = 10;
        baseobject* potion = in_bag(c.type, c.potency);
        // The result is not checked here; only the ranges of the fields are.
        drink(potion);
        EXPECT_EQ(+h->health, c.health);
        EXPECT_EQ(+h->poison_level, c.poison);
        EXPECT_EQ(+h->effect_timer, c.timer);
        EXPECT_EQ(h->base_attributes[attr_strength], c.strength);
    }
}

// ---------------------------------------------------------------- poured on the mixing place

struct target_case {
    const char* what;
    i32 potion;
    float potency;
    i8 target_category;
    i32 target_type;
    u16 poison_before;
    bool done;
    u16 poison_after;
    // Every case starts the bane at -1; only oil that works sets it, to 0.
    i8 bane_after;
};

TEST_F(PotionEffects, PoisonAndOilActOnTheLaidWeaponOrArrowsOnly) {
    // Poison adds to a laid weapon as a drink adds to a unit: 3.7 on 2 gives 5, and a trace gives
    // nothing. It works only on melee weapons and ammunition. Oil needs a potency of at least 10
    // and works on ammunition only.
    const target_case cases[] = {
        {"poison of 0.5 on a clean sword gives one dose", type_poison, 0.5f, category_melee, sword, 0, true, 1, -1},
        {"poison adds to a poisoned sword", type_poison, 3.7f, category_melee, sword, 2, true, 5, -1},
        {"poison on arrows", type_poison, 2.0f, category_ammunition, arrows, 0, true, 2, -1},
        {"poison of a trace gives nothing", type_poison, 0.005f, category_melee, sword, 0, true, 0, -1},
        {"poison on armour is refused", type_poison, 4.0f, category_body_armour, armour, 0, false, 0, -1},
        {"oil of 9.9 is too thin", type_oil, 9.9f, category_ammunition, arrows, 0, false, 0, -1},
        {"oil of 10 sets arrows alight", type_oil, 10.0f, category_ammunition, arrows, 0, true, 0, 0},
        {"oil on a sword is refused", type_oil, 12.0f, category_melee, sword, 0, false, 0, -1},
    };
    for (const target_case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Ammunition is made as a stack of 20; other targets are made as single items.
        const u16 laid = c.target_category == category_ammunition ? new_ammunition(c.target_type, 20)
                                                                   : new_item(c.target_category, c.target_type);
        items[laid].poison = c.poison_before;
        // The bane starts at -1 so that any write by the potion shows.
        items[laid].bane = -1;
        bag_insert(h, laid, -1);
        baseobject* potion = in_bag(c.potion, c.potency);
        // The target is laid on the mixing place first and then clicked with the potion; that is
        // the path a poured use takes.
        lay(laid);
        click_mixing_place_with(potion);
        // Done or refused, the cursor returns to plain.
        EXPECT_EQ(cursor_mode, cursor_plain);
        EXPECT_EQ(+items[laid].poison, c.poison_after);
        EXPECT_EQ(items[laid].bane, c.bane_after);
        EXPECT_EQ(potion->type, c.done ? jar : c.potion);
        EXPECT_EQ(where_is_item(item_index(potion)), "units[0].bag[0]") << "at the front of the bag either way";
        // A refusal shows text_not_usable; a use that is done shows no such text.
        EXPECT_EQ(status_text_shown(text_not_usable), !c.done);
        EXPECT_EQ(played_sounds(), c.done ? potion_sound() : std::vector<i32>{});
        EXPECT_EVERY_ITEM_ONCE();
        TearDown();
    }
}

TEST_F(PotionEffects, APotionPouredOnALaidPotionIsMixedIntoIt) {
    // Two balms, 4.0 laid and 5.0 poured. The same kind mixes, and the potencies add to 9.0 in the
    // laid record.
    const u16 laid = item_index(in_bag(balm, 4.0f));
    baseobject* poured = in_bag(balm, 5.0f);
    lay(laid);
    click_mixing_place_with(poured);
    EXPECT_EQ(items[laid].type, balm);
    EXPECT_FLOAT_EQ(item_potency(&items[laid]), 9.0f);
    // The poured flask is left as an empty jar at the front of the bag, while the laid record
    // stays on the mixing place.
    EXPECT_EQ(poured->type, jar);
    EXPECT_EQ(where_is_item(item_index(poured)), "units[0].bag[0]");
    EXPECT_EQ(mixing_item, laid);
    EXPECT_EQ(played_sounds(), potion_sound());
    EXPECT_EVERY_ITEM_ONCE();

    // A sting poured into the empty jar is used up: named nowhere any more.
    const u16 sting_index = item_index(in_bag(sting, 3.0f));
    // Now the empty jar is laid and the sting is the poured item. The jar becomes poison, and the
    // sting's record is freed.
    lay(item_index(poured));
    click_mixing_place_with(&items[sting_index]);
    EXPECT_EQ(poured->type, type_poison);
    EXPECT_TRUE(item_is_free(&items[sting_index]));
    EXPECT_EQ(where_is_item(sting_index), "");
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EVERY_ITEM_ONCE();
}

// What is left of a potion used on the laid item goes back into the bag, so
// a full bag refuses the use before anything happens; the flask then goes
// back as any refused item does, and is never lost.
TEST_F(PotionEffects, WithAFullBagAPouredPotionIsRefusedAndKept) {
    const u16 laid = new_item(category_melee, sword);
    bag_insert(h, laid, -1);
    // The sword goes into the bag, and the poison is lifted onto the cursor before the bag is
    // filled. The potion's remains then have no free slot to return to.
    baseobject* potion = in_bag(type_poison, 3.0f);
    lift(potion);
    fill_bag();
    lay(laid);
    // The click uses the held potion. The sword's poison stays 0 and the potion is unchanged,
    // because the check fails before any effect.
    mixing_place_click();
    EXPECT_EQ(+items[laid].poison, 0);
    EXPECT_EQ(potion->type, type_poison);
    EXPECT_TRUE(status_text_shown(text_not_usable));
    EXPECT_EQ(where_is_item(item_index(potion)), "pile[0].items[0]") << "put down at the hero's feet";
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(PotionEffects, APotionIsNeverUsedOnItself) {
    baseobject* potion = in_bag(balm, 5.0f);
    // A potion named as its own target returns 0 with its potency kept. A null unit or a null
    // potion also returns 0.
    EXPECT_EQ(use_potion(h, potion, potion), 0);
    EXPECT_FLOAT_EQ(item_potency(potion), 5.0f);
    EXPECT_EQ(use_potion(nullptr, nullptr, potion), 0);
    EXPECT_EQ(use_potion(h, nullptr, nullptr), 0);
}

// ---------------------------------------------------------------- the raises scripts share

TEST_F(PotionEffects, RaisesStayWithinTheirRanges) {
    // Saved charisma starts at 40 while base charisma starts at the fixture's value. add_attribute
    // writes both fields to the same clamped result, 150 here.
    h->saved_attributes[attr_charisma] = 40;
    add_attribute(h, attr_charisma, 200);
    EXPECT_EQ(h->base_attributes[attr_charisma], 150);
    EXPECT_EQ(h->saved_attributes[attr_charisma], 150);
    // 150 - 145 = 5 lands inside the range, while 5 - 6 would be -1 and stops at 0.
    add_attribute(h, attr_charisma, -145);
    EXPECT_EQ(h->base_attributes[attr_charisma], 5);
    EXPECT_EQ(h->saved_attributes[attr_charisma], 5);
    add_attribute(h, attr_charisma, -6);
    EXPECT_EQ(h->base_attributes[attr_charisma], 0);
    add_attribute(h, attribute_count, 10);  // no such attribute: nothing

    // Skills range from 0 to 100: 95 + 10 stops at 100, and 100 - 101 stops at 0.
    h->skills[skill_trade] = 95;
    add_skill(h, skill_trade, 10);
    EXPECT_EQ(h->skills[skill_trade], 100);
    add_skill(h, skill_trade, -101);
    EXPECT_EQ(h->skills[skill_trade], 0);
}

// A script's argument can be any 32-bit number: the raise stops at the range's
// end, never wrapping round past it.
TEST_F(PotionEffects, RaisesOfAnySizeStopAtTheirRangesEnds) {
    // In row one, 40 + the i32 maximum would overflow plain i32 addition, yet the raise must give
    // 150 for an attribute and 100 for a skill. Row two, 100 + (maximum - 50), also passes the i32
    // top. The last two rows reach down toward the i32 minimum.
    constexpr i32 most = std::numeric_limits<i32>::max(), least = std::numeric_limits<i32>::min();
    const struct {
        u8 before;
        i32 delta;
        u8 attribute_after, skill_after;
    } cases[] = {
        {40, most, 150, 100},
        {100, most - 50, 150, 100},
        {40, least, 0, 0},
        {1, least + 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.delta));
        // Base and saved copies start equal, so the check on the saved copy shows it moved with
        // the base.
        h->base_attributes[attr_strength] = h->saved_attributes[attr_strength] = c.before;
        h->skills[skill_sorcery] = c.before;
        add_attribute(h, attr_strength, c.delta);
        add_skill(h, skill_sorcery, c.delta);
        EXPECT_EQ(h->base_attributes[attr_strength], c.attribute_after);
        EXPECT_EQ(h->saved_attributes[attr_strength], c.attribute_after);
        EXPECT_EQ(h->skills[skill_sorcery], c.skill_after);
    }
}

}  // namespace
