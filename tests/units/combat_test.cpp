// The numbers of a fight: hit frames, skills, hit chance, damage, armour,
// ratings, and a blow from the roll to its sound and its kill.
#include <gtest/gtest.h>

#include <vector>

#include "data/random.h"
#include "data/settings.h"
#include "items/item_types.h"
#include "items/items.h"
#include "shell/keyboard.h"
#include "support/animation_fixture.h"
#include "support/unit_records.h"
#include "units/animation.h"
#include "units/character_rules.h"
#include "units/combat.h"
#include "units/units.h"

using namespace test_support;

namespace {

// Item kinds of the table that the cases use.
constexpr i32 knife = 100;           // value 30, form 0
constexpr i32 sword = 101;           // value 60, sword family
constexpr i32 axe = 104;             // value 130
constexpr i32 club = 106;            // value 90
constexpr i32 great_sword = 108;     // value 120, two-handed
constexpr i32 great_axe = 111;
constexpr i32 great_club = 113;
constexpr i32 bow = 115;             // value 80, range 10
constexpr i32 crossbow = 118;        // value 100, range 20
constexpr i32 mail = 120;            // body armour, value 36
constexpr i32 shield = 125;          // value 30
constexpr i32 cap = 129;             // helmet, value 12
constexpr i32 arrows = 202;          // value 1
constexpr i32 heavy_arrows = 205;    // value 4

// The group index given to the target in SetUp, which keeps it apart from the attacker's group.
constexpr u8 other_group = 3;

// The next pick below n, left for the code under test to draw.
i32 peek_below(i32 n) {
    // The seed is restored after the draw, so the code under test draws this same pick next.
    // Without the restore it would get the following value, and every prediction built on
    // peek_below would be one draw off.
    const u32 seed = random_seed;
    const i32 pick = random_below(n);
    random_seed = seed;
    return pick;
}

// Writes the base and effective values alike, so they agree whichever one the code under test
// reads.
void set_attribute(unit* u, i32 a, u8 value) { u->base_attributes[a] = u->attributes[a] = value; }

class Combat : public ::testing::Test {
protected:
    unit* attacker = nullptr;
    unit* target = nullptr;

    void SetUp() override {
        reset_movement_world();
        // DifficultyScalesTheHerosSideOnly shows that difficulty 0 leaves the damage unscaled, so
        // the other tests see plain numbers.
        difficulty = 0;
        attacker = make_human(0);
        target = make_human(1);
        target->group_index = other_group;
        // Back to back: nothing is dodged or parried unless a case turns them.
        attacker->facing = 0;
        target->facing = 0;
    }
    // difficulty is global, so it is set back to 1 for whatever runs next.
    void TearDown() override { difficulty = 1; }

    // Creates an item of the given kind with condition 10 by default, puts it in the slot and
    // returns its index so a test can set poison or a bane or read its wear.
    u16 equip(unit* u, i32 slot, i8 category, i32 type, float condition = 10.0f) {
        const u16 item = new_item(category, type, condition);
        u->equipment[slot] = item;
        return item;
    }
    u16 wear_necklace(unit* u, i8 magic) {
        const u16 item = new_item(category_necklace, 60);
        items[item].magic = magic;
        u->worn[worn_necklace] = item;
        return item;
    }
    // Sets the kind byte to a letter. Across the cases, kind 0 is a human and a letter such as 'A'
    // takes the creature rules.
    unit* creature(unit* u, u8 letter) {
        u->kind = letter;
        return u;
    }
};

// ---------------------------------------------------------------- figures

TEST_F(Combat, HitFramesByBodyAndBlow) {
    // One frame check: the kind byte and body type choose a human or a creature table, and the
    // action and frame decide which hand, if any, strikes.
    struct frame_case {
        const char* what;
        u8 kind;
        i8 body_type;
        i8 action;
        u8 frame;
        i32 expected;
    } cases[] = {
        {"blow at its frame 5", 0, 0, action_blow, 5, hit_frame_main_hand},
        {"blow before it", 0, 0, action_blow, 4, hit_frame_none},
        {"two-handed blow at 7", 0, 0, action_two_handed_blow, 7, hit_frame_main_hand},
        {"two-handed blow at 5", 0, 0, action_two_handed_blow, 5, hit_frame_none},
        {"double blow, main hand", 0, 0, action_double_blow, 5, hit_frame_main_hand},
        {"double blow, off hand", 0, 0, action_double_blow, 9, hit_frame_off_hand},
        {"double blow between", 0, 0, action_double_blow, 7, hit_frame_none},
        {"standing answers at its frame 0", 0, 0, action_stand, 0, hit_frame_main_hand},
        {"standing at frame 1 does not", 0, 0, action_stand, 1, hit_frame_none},
        {"walking has none", 0, 0, action_walk, 0, hit_frame_none},
        {"creature set 0 at 5", 'A', 0, action_attack, 5, hit_frame_main_hand},
        {"creature set 19 at 8", 'A', 19, action_attack, 8, hit_frame_main_hand},
        {"creature set 19 at 5", 'A', 19, action_attack, 5, hit_frame_none},
        {"creature set 20 at 4", 'A', 20, action_attack, 4, hit_frame_main_hand},
        {"creature set 21 at 4", 'A', 21, action_attack, 4, hit_frame_main_hand},
        {"creature set outside the table", 'A', 40, action_attack, 5, hit_frame_none},
        {"creature set -1", 'A', -1, action_attack, 5, hit_frame_none},
    };
    // The cases share one attacker; each row sets all four fields it uses.
    for (const frame_case& c : cases) {
        attacker->kind = c.kind;
        attacker->body_type = c.body_type;
        attacker->action = c.action;
        attacker->frame = c.frame;
        EXPECT_EQ(unit_hit_frame(attacker), c.expected) << c.what;
    }
}

TEST_F(Combat, WeaponSkillByHandAndWeaponFamily) {
    // Skill k is set to 10 + k, so the returned number tells which skill was read. The knife's 10
    // shows that it reads skill index 0.
    for (i32 k = 0; k < skill_count; ++k) attacker->skills[k] = static_cast<u8>(10 + k);
    struct skill_case {
        const char* what;
        i32 slot;
        i8 category;
        i32 type;  // 0: the slot stays empty
        i32 hand;
        i32 expected;
    } cases[] = {
        {"bare hands", slot_main_hand, 0, 0, slot_main_hand, 10 + skill_unarmed},
        {"a knife (form 0) fights unarmed", slot_main_hand, category_melee, knife, slot_main_hand, 10},
        {"sword", slot_main_hand, category_melee, sword, slot_main_hand, 10 + skill_sword},
        {"axe", slot_main_hand, category_melee, axe, slot_main_hand, 10 + skill_axe},
        {"club", slot_main_hand, category_melee, club, slot_main_hand, 10 + skill_club},
        {"two-handed sword", slot_main_hand, category_melee, great_sword, slot_main_hand,
         10 + skill_two_handed_sword},
        {"two-handed axe", slot_main_hand, category_melee, great_axe, slot_main_hand, 10 + skill_two_handed_axe},
        {"two-handed club", slot_main_hand, category_melee, great_club, slot_main_hand,
         10 + skill_two_handed_club},
        {"no ranged weapon: the bow", slot_ranged, 0, 0, slot_ranged, 10 + skill_bow},
        {"bow", slot_ranged, category_ranged, bow, slot_ranged, 10 + skill_bow},
        {"crossbow", slot_ranged, category_ranged, crossbow, slot_ranged, 10 + skill_crossbow},
        // Off hand: the one-handed skill x two-weapon skill (11) / 100.
        {"off-hand sword", slot_off_hand, category_melee, sword, slot_off_hand, 13 * 11 / 100},
        {"off-hand bare", slot_off_hand, 0, 0, slot_off_hand, 10 * 11 / 100},
    };
    for (const skill_case& c : cases) {
        // A type of 0 leaves the slot empty, and the next line empties it again so cases do not
        // add up.
        attacker->equipment[c.slot] = c.type ? new_item(c.category, c.type) : 0;
        EXPECT_EQ(unit_weapon_skill(attacker, c.hand), c.expected) << c.what;
        attacker->equipment[c.slot] = 0;
    }
    attacker->skills[skill_sword] = 100;
    attacker->skills[skill_two_weapons] = 50;
    equip(attacker, slot_off_hand, category_melee, sword);
    // 100 x 50 / 100: the off hand's skill is the sword skill scaled by the two-weapon skill.
    EXPECT_EQ(unit_weapon_skill(attacker, slot_off_hand), 50);
}

TEST_F(Combat, HitChanceStaysInsideItsLimits) {
    // Creatures get 50 + dexterity / 4 with no upper limit: 255 gives 50 + 63 = 113, and 3 gives
    // 50. They ignore bonus and magic. Humans start from the weapon skill, add a potion bonus only
    // while effect_timer runs and add worn magic, then are held between 5 and 95.
    struct chance_case {
        const char* what;
        u8 kind;
        u8 dexterity;
        u8 skill;       // unarmed
        u16 effect_timer;
        i8 hit_bonus;
        i8 necklace;    // magic row on a worn necklace, 0 none
        i32 expected;
    } cases[] = {
        {"creature, dexterity 100", 'A', 100, 0, 0, 0, 0, 75},
        {"creature, dexterity 0", 'A', 0, 0, 0, 0, 0, 50},
        {"creature, dexterity 3", 'A', 3, 0, 0, 0, 0, 50},
        {"creature, no limit above", 'A', 255, 0, 0, 0, 0, 113},
        {"creature ignores its bonus", 'A', 100, 0, 5, 40, 58, 75},
        {"human, skill 0: at least 5", 0, 50, 0, 0, 0, 0, 5},
        {"human, skill 60", 0, 50, 60, 0, 0, 0, 60},
        {"human, skill 100: at most 95", 0, 50, 100, 0, 0, 0, 95},
        {"a potion's bonus while it works", 0, 50, 60, 5, 20, 0, 80},
        {"a spent potion's bonus", 0, 50, 60, 0, 20, 0, 60},
        {"a negative bonus", 0, 50, 60, 5, -58, 0, 5},
        {"worn magic adds", 0, 50, 60, 0, 0, 58, 80},
        {"bonus and magic, capped", 0, 50, 60, 5, 30, 58, 95},
    };
    for (const chance_case& c : cases) {
        SCOPED_TRACE(c.what);
        // The attacker is rebuilt for each case, because a necklace from an earlier row would
        // otherwise still be worn.
        reset_unit_records();
        attacker = make_human(0);
        attacker->kind = c.kind;
        set_attribute(attacker, attr_dexterity, c.dexterity);
        attacker->skills[skill_unarmed] = c.skill;
        attacker->effect_timer = c.effect_timer;
        attacker->hit_bonus = c.hit_bonus;
        if (c.necklace) wear_necklace(attacker, c.necklace);
        EXPECT_EQ(unit_hit_chance(attacker, 0, slot_main_hand), c.expected);
    }
}

// The loss is 0.3 x distance / range, and the result is truncated: a bow of range 10 at 340 cells
// gives 50 - 10.2, which becomes 39.
TEST_F(Combat, RangedChanceFallsALittleWithDistance) {
    attacker->skills[skill_bow] = 50;
    attacker->skills[skill_crossbow] = 70;
    attacker->skills[skill_unarmed] = 30;
    struct ranged_case {
        const char* what;
        i8 choice;
        i32 type;
        i32 distance;
        i32 expected;
    } cases[] = {
        {"bow, next cell", 1, bow, 1, 49},          // 50 - 0.03
        {"bow at its range", 1, bow, 10, 49},       // 50 - 0.3
        {"bow far beyond it", 1, bow, 340, 39},     // 50 - 10.2
        {"crossbow", 1, crossbow, 20, 69},          // 70 - 0.3
        {"distance 0: the hand's skill", 1, bow, 0, 30},
        {"melee chosen: the hand's skill", 0, bow, 10, 30},
        {"a kind that reaches nowhere", 1, mail, 5, 5},
    };
    for (const ranged_case& c : cases) {
        attacker->weapon_choice = c.choice;
        equip(attacker, slot_ranged, category_ranged, c.type);
        // Each case equips a new ranged item over the last one. Distance 0 or weapon_choice 0
        // falls back to the main hand's unarmed 30, and a non-ranged kind gives the floor of 5.
        EXPECT_EQ(unit_hit_chance(attacker, c.distance, slot_main_hand), c.expected) << c.what;
    }
    attacker->equipment[slot_ranged] = 0;
    attacker->weapon_choice = 1;
    EXPECT_EQ(unit_hit_chance(attacker, 10, slot_main_hand), 30) << "no ranged weapon";
}

TEST_F(Combat, MeleeDamageOfWeaponsArmsAndBanes) {
    // Humans with a weapon get its value plus 4 x strength, scaled by health against 1600; bare
    // hands get 2 x strength. A creature's 4 x strength ignores the weapon. A matching bane
    // replaces the weapon's value, 5000 for row 1 against 'S'. A row outside the table is ignored,
    // and the total never falls below 0.
    struct damage_case {
        const char* what;
        u8 kind;         // the striker's kind byte
        u8 strength;
        i16 health;
        i32 type;        // main-hand weapon, 0 none
        i8 bane;
        i32 victim_kind;
        i8 necklace;
        i32 expected;
    } cases[] = {
        {"sword at full health", 0, 50, 1600, sword, -1, -1, 0, 60 + 200},
        {"sword at half health", 0, 50, 800, sword, -1, -1, 0, 60 + 100},
        {"strength 29 strikes 116", 0, 29, 1600, sword, -1, -1, 0, 60 + 116},
        {"strength 0", 0, 0, 1600, sword, -1, -1, 0, 60},
        {"bare hands", 0, 50, 1600, 0, -1, -1, 0, 100},
        {"bare hands, odd", 0, 29, 1600, 0, -1, -1, 0, 58},
        {"creature", 'A', 50, 1600, 0, -1, -1, 0, 200},
        {"creature ignores a weapon", 'A', 50, 1600, sword, -1, -1, 0, 200},
        {"bane against its creature", 0, 50, 1600, sword, 1, 'S', 0, 5000 + 200},
        {"bane against another", 0, 50, 1600, sword, 1, 'A', 0, 60 + 200},
        {"bane against no victim", 0, 50, 1600, sword, 1, -1, 0, 60 + 200},
        {"bane row outside the table", 0, 50, 1600, sword, 40, 'S', 0, 60 + 200},
        {"incendiary bane 0 meets kind byte 0", 0, 50, 1600, sword, 0, 0, 0, 0 + 200},
        {"worn magic adds", 0, 50, 1600, sword, -1, -1, 57, 60 + 200 + 30},
        {"never below 0", 0, 0, 1600, 0, -1, -1, 2, 0},
    };
    for (const damage_case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_unit_records();
        attacker = make_human(0);
        attacker->kind = c.kind;
        set_attribute(attacker, attr_strength, c.strength);
        attacker->health = c.health;
        if (c.type) items[equip(attacker, slot_main_hand, category_melee, c.type)].bane = c.bane;
        if (c.necklace) wear_necklace(attacker, c.necklace);
        // A victim kind of -1 stands for no victim, so no bane can match.
        EXPECT_EQ(unit_melee_damage(attacker, c.victim_kind, slot_main_hand), c.expected);
    }
}

TEST_F(Combat, DamageRulesSetThePoisonOfTheBlow) {
    items[equip(attacker, slot_main_hand, category_melee, sword)].poison = 3;
    unit_melee_damage(attacker, -1, slot_main_hand);
    // The damage call also leaves the weapon's poison doses in pending_poison.
    EXPECT_EQ(pending_poison, 3);
    unit_melee_damage(attacker, -1, slot_off_hand);
    // An empty off hand gives no poison, even though the main hand is poisoned.
    EXPECT_EQ(pending_poison, 0) << "bare off hand";
    creature(attacker, 'O')->creature_poison = 7;
    unit_melee_damage(attacker, -1, slot_main_hand);
    // Kind 'O' takes creature_poison instead of any weapon's doses.
    EXPECT_EQ(pending_poison, 7);
}

TEST_F(Combat, ArmourSumsItsPieces) {
    // Armour is natural armour plus body armour, helmet and an off-hand shield, plus worn magic. A
    // weapon in the off hand adds nothing, and the total never falls below 0.
    struct armour_case {
        const char* what;
        u8 natural;
        bool mail_on, cap_on;
        i8 off_hand_category;
        i32 off_hand_type;
        i8 necklace;
        i32 expected;
    } cases[] = {
        {"nothing", 0, false, false, 0, 0, 0, 0},
        {"natural only", 15, false, false, 0, 0, 0, 15},
        {"mail and cap", 0, true, true, 0, 0, 0, 36 + 12},
        {"with a shield", 5, true, true, category_shield, shield, 0, 5 + 36 + 12 + 30},
        {"a weapon in the off hand", 0, true, false, category_melee, sword, 0, 36},
        {"worn magic adds", 0, true, false, 0, 0, 56, 36 + 20},
        {"never below 0", 10, true, false, 0, 0, 2, 0},
    };
    for (const armour_case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_unit_records();
        unit* u = make_human(0);
        u->natural_armour = c.natural;
        if (c.mail_on) equip(u, slot_body_armour, category_body_armour, mail);
        if (c.cap_on) equip(u, slot_helmet, category_helmet, cap);
        if (c.off_hand_type) equip(u, slot_off_hand, c.off_hand_category, c.off_hand_type);
        if (c.necklace) wear_necklace(u, c.necklace);
        EXPECT_EQ(unit_armor(u), c.expected);
    }
    u16 freed = equip(attacker, slot_body_armour, category_body_armour, mail);
    // The freed body armour keeps its index in the slot, and the helmet slot points past the
    // table. Both must count as no armour.
    free_item(&items[freed]);
    attacker->equipment[slot_helmet] = 0xFFFF;
    EXPECT_EQ(unit_armor(attacker), 0) << "a freed record and an index outside the table are no armour";
}

TEST_F(Combat, RangedDamageIsWeaponTimesAmmunition) {
    // With no ranged weapon, or a weapon but no ammunition, the damage is 0.
    EXPECT_EQ(unit_ranged_damage(attacker), 0);
    equip(attacker, slot_ranged, category_ranged, bow);
    EXPECT_EQ(unit_ranged_damage(attacker), 0) << "no ammunition";
    attacker->ammo = new_ammunition(arrows, 20);
    // Weapon value times ammunition value: 80 x 1. Heavy arrows give 80 x 4 = 320, and worn row 57
    // adds 30.
    EXPECT_EQ(unit_ranged_damage(attacker), 80);
    attacker->ammo = new_ammunition(heavy_arrows, 20);
    EXPECT_EQ(unit_ranged_damage(attacker), 320);
    wear_necklace(attacker, 57);
    EXPECT_EQ(unit_ranged_damage(attacker), 350);
}

TEST_F(Combat, StrengthRatingWeighsTheFighter) {
    EXPECT_EQ(unit_strength_rating(attacker), 40) << "0.2 x 50 + 0.3 x 50 + 0.3 x 50";
    attacker->skills[skill_sword] = 30;
    attacker->skills[skill_bow] = 20;
    equip(attacker, slot_main_hand, category_melee, sword);
    equip(attacker, slot_body_armour, category_body_armour, mail);
    // 40 + 1.2 x 30 + 1.8 x 20 + 0.1 x 36 + 0.2 x 60 = 127.6
    EXPECT_EQ(unit_strength_rating(attacker), 127);
    attacker->weapon_choice = 1;
    // With weapon_choice 1, the sword's 0.2 x 60 = 12 drops out: 127.6 - 12 = 115.6, which becomes
    // 115.
    EXPECT_EQ(unit_strength_rating(attacker), 115) << "the weapon counts only with melee chosen";
    creature(target, 'A')->natural_armour = 15;
    target->skills[skill_unarmed] = 90;
    // 40 + 0.1 x 15 = 41.5, which becomes 41. The creature's unarmed 90 is ignored.
    EXPECT_EQ(unit_strength_rating(target), 41) << "creatures: attributes and armour only";
}

// ---------------------------------------------------------------- a blow

TEST_F(Combat, TheAttackRollMissesAboveTheChance) {
    // Bare hands with strength 50 give damage 2 x 50 = 100.
    attacker->skills[skill_unarmed] = 40;  // chance 40, damage 100 bare-handed
    for (u32 seed = 1; seed <= 60; ++seed) {
        random_seed = seed;
        // A roll of 0 to 100 hits when it is at or below the chance of 40; a hit returns the
        // damage and a miss returns 0.
        const bool hits = peek_below(101) <= 40;
        EXPECT_EQ(unit_attack_roll(target, attacker, slot_main_hand), hits ? 100 : 0) << seed;
    }
}

TEST_F(Combat, OnlyABlowFromTheFrontCanBeDodged) {
    // With dexterity 255 every blow that the target sees coming is dodged, so only the facing
    // decides.
    set_attribute(target, attr_dexterity, 255);  // dodges every blow it sees coming
    for (i32 theirs = 0; theirs < 8; ++theirs) {
        for (i32 own = 0; own < 8; ++own) {
            target->facing = static_cast<i8>(own);
            attacker->facing = static_cast<i8>(theirs);
            target->health = health_full;
            // apart is the difference of the two facings in eighths of a turn. Only 3, 4 or 5,
            // facing each other within one step, counts as the front.
            const i32 apart = (own - theirs + 8) % 8;
            const bool front = apart >= 3 && apart <= 5;
            const i32 result = unit_take_melee_hit(target, attacker, 10, slot_main_hand);
            EXPECT_EQ(result == hit_avoided, front) << own << " " << theirs;
        }
    }
    // A facing outside 0 to 7 never matches the front, so the blow cannot be dodged.
    target->facing = 9;  // a damaged facing faces nobody
    EXPECT_NE(unit_take_melee_hit(target, attacker, 10, slot_main_hand), hit_avoided);
}

TEST_F(Combat, DodgesAndParriesFollowTheDice) {
    target->facing = 0;
    attacker->facing = 4;
    // The dodge threshold is dexterity / 2 = 20.
    set_attribute(target, attr_dexterity, 40);  // dodges at 20 or below
    target->skills[skill_unarmed] = 60;          // parries below 60
    for (const bool parrying : {false, true}) {
        target->action = parrying ? action_parry : action_stand;
        for (u32 seed = 1; seed <= 80; ++seed) {
            random_seed = seed;
            // The dodge roll is the first draw.
            const bool dodged = peek_below(101) <= 20;
            // Skips the one draw that the hit code takes between the dodge roll and the parry
            // roll.
            random_below(101);
            // The parry roll only matters when the target is parrying and has not already dodged;
            // it succeeds below the unarmed skill of 60.
            const bool parried = !dodged && parrying && peek_below(101) < 60;
            // The seed is rewound, so the real call draws exactly the values predicted above.
            random_seed = seed;
            target->health = health_full;
            const i32 result = unit_take_melee_hit(target, attacker, 10, slot_main_hand);
            EXPECT_EQ(result == hit_avoided, dodged || parried) << seed << (parrying ? " parrying" : "");
        }
    }
}

TEST_F(Combat, DifficultyScalesTheHerosSideOnly) {
    // Endurance 100 and no armour: a blow of d costs (d / 100 + 1) x 16.
    set_attribute(target, attr_endurance, 100);
    // With the hero's party as target, difficulty 2 or 1 lowers the felt damage to 50 or 75. With
    // the party attacking, it raises the damage to 150 or 125. Neither side, difficulty 0 or
    // difficulty 4 leaves 100. A blow inside the party is treated as damage taken.
    struct difficulty_case {
        i32 difficulty;
        bool target_in_party, attacker_in_party;
        i32 damage_felt;
    } cases[] = {
        {2, true, false, 50},   {1, true, false, 75},   {0, true, false, 100},
        {2, false, true, 150},  {1, false, true, 125},  {0, false, true, 100},
        {2, false, false, 100}, {1, false, false, 100},
        {2, true, true, 50},  // the party's own blow on itself: taken, not dealt
        {4, true, false, 100},
    };
    for (const difficulty_case& c : cases) {
        difficulty = c.difficulty;
        target->group_index = c.target_in_party ? player_group_index : other_group;
        attacker->group_index = c.attacker_in_party ? player_group_index : other_group;
        target->health = health_full;
        unit_take_melee_hit(target, attacker, 100, slot_main_hand);
        // For example, a felt damage of 50 gives (50 + 100) x 16 / 100 = 24 health.
        EXPECT_EQ(health_full - target->health, (c.damage_felt + 100) * 16 / 100)
            << c.difficulty << c.target_in_party << c.attacker_in_party;
    }
}

TEST_F(Combat, HealthLossThroughArmourAndItsResult) {
    // Every case fits this rule: 0.3 x damage always passes, plus whatever of the other 0.7 x
    // damage exceeds the armour. That amount, divided by endurance, plus 1, times 16, gives the
    // loss, truncated. Health at or below the loss returns hit_killed and leaves health for
    // unit_die.
    struct loss_case {
        const char* what;
        i32 damage;
        u8 natural_armour;
        u8 endurance;
        i16 health;
        i32 loss;
        i32 result;
    } cases[] = {
        {"damage 0 still costs a point", 0, 0, 50, 1600, 16, hit_light},
        {"all of it stopped by armour", 100, 200, 50, 1600, 25, hit_light},   // (30/50 + 1) x 16
        {"no armour", 100, 0, 50, 1600, 48, hit_hurt},
        {"armour takes part", 100, 40, 50, 1600, 35, hit_light},              // (30 + 30)/50 + 1
        {"endurance 1: a loss of 1616 kills", 100, 0, 1, 1600, 0, hit_killed},
        {"health equal to the loss kills; unit_die takes it", 100, 0, 50, 48, 0, hit_killed},
        {"one more survives", 100, 0, 50, 49, 48, hit_hurt},
        {"truncated, not rounded", 10, 100, 10, 1600, 20, hit_light},         // 1.3 x 16 = 20.8
    };
    for (const loss_case& c : cases) {
        SCOPED_TRACE(c.what);
        target->natural_armour = c.natural_armour;
        set_attribute(target, attr_endurance, c.endurance);
        target->health = c.health;
        EXPECT_EQ(unit_take_melee_hit(target, attacker, c.damage, slot_main_hand), c.result);
        // A kill records a loss of 0, because the health is left for unit_die to take.
        EXPECT_EQ(c.health - target->health, c.loss);
    }
}

TEST_F(Combat, AHitWearsArmourAndWeapon) {
    const u16 body = equip(target, slot_body_armour, category_body_armour, mail);   // 36
    const u16 helmet = equip(target, slot_helmet, category_helmet, cap);            // 12
    const u16 buckler = equip(target, slot_off_hand, category_shield, shield);      // 30
    const u16 blade = equip(attacker, slot_main_hand, category_melee, sword);
    // Armour 78; a blow of 39 wears every piece by half of its value x 0.001.
    unit_take_melee_hit(target, attacker, 39, slot_main_hand);
    EXPECT_FLOAT_EQ(item_condition(&items[body]), 10.0f - 0.5f * 36 * 0.001f);
    EXPECT_FLOAT_EQ(item_condition(&items[helmet]), 10.0f - 0.5f * 12 * 0.001f);
    EXPECT_FLOAT_EQ(item_condition(&items[buckler]), 10.0f - 0.5f * 30 * 0.001f);
    EXPECT_FLOAT_EQ(item_condition(&items[blade]), 10.0f - 39 * 0.00005f);
    // A blow of more than the armour wears by the whole value.
    unit_take_melee_hit(target, attacker, 1000, slot_main_hand);
    // A blow larger than the armour wears each piece by its whole value: the cap loses a further
    // 0.012.
    EXPECT_FLOAT_EQ(item_condition(&items[helmet]), 10.0f - 0.5f * 12 * 0.001f - 12 * 0.001f);
}

TEST_F(Combat, WornOutPiecesBreak) {
    const u16 body = equip(target, slot_body_armour, category_body_armour, mail, 0.01f);
    const u16 off_hand_blade = equip(target, slot_off_hand, category_melee, sword, 0.01f);
    const u16 blade = equip(attacker, slot_main_hand, category_melee, sword, 0.001f);
    // The mail loses 0.036 and the blade 100 x 0.00005 = 0.005. Both exceed what is left, so each
    // record is freed and its slot emptied.
    unit_take_melee_hit(target, attacker, 100, slot_main_hand);
    EXPECT_TRUE(item_is_free(&items[body]));
    EXPECT_EQ(target->equipment[slot_body_armour], 0);
    EXPECT_TRUE(item_is_free(&items[blade]));
    EXPECT_EQ(attacker->equipment[slot_main_hand], 0);
    EXPECT_EQ(target->equipment[slot_off_hand], off_hand_blade) << "a weapon in the off hand is no armour";
    // The off-hand sword is not armour, so it keeps its condition of 0.01.
    EXPECT_FLOAT_EQ(item_condition(&items[off_hand_blade]), 0.01f);

    // With no armour at all (worn magic takes it all) every piece wears by
    // its whole value, even from a blow of 0.
    reset_unit_records();
    target = make_human(1);
    equip(target, slot_helmet, category_helmet, cap, 0.01f);
    // Row 2 takes the armour to 0 or below, so even a blow of 0 exceeds it and the cap loses its
    // whole 0.012.
    wear_necklace(target, 2);  // armour -100
    unit_take_melee_hit(target, make_human(0), 0, slot_main_hand);
    EXPECT_EQ(target->equipment[slot_helmet], 0) << "the cap (12) loses 0.012 and breaks";
}

TEST_F(Combat, APoisonedWeaponPoisonsAsManyBlowsAsItHasDoses) {
    items[equip(attacker, slot_main_hand, category_melee, sword)].poison = 3;
    const u16 blade = attacker->equipment[slot_main_hand];
    // Each blow poisons by the doses still left on the blade and uses one of them. Blows 4 and 5
    // find none left.
    for (i32 blow = 0; blow < 5; ++blow) {
        target->health = health_full;
        const i32 damage = unit_melee_damage(attacker, target->kind, slot_main_hand);
        unit_take_melee_hit(target, attacker, damage, slot_main_hand);
    }
    EXPECT_EQ(items[blade].poison, 0);
    // 3 + 2 + 1 = 6.
    EXPECT_EQ(target->poison_level, 3 + 2 + 1);
}

TEST_F(Combat, TheDeadlyStrikeKillsOutrightAndWearsNothing) {
    const u16 body = equip(target, slot_body_armour, category_body_armour, mail);
    const u16 blade = equip(attacker, slot_main_hand, category_melee, sword);
    items[blade].poison = 2;
    // Poison is pending and the blade is dosed, so an ordinary blow would change the poison fields
    // that the deadly branch must leave alone.
    pending_poison = 2;
    for (const u8 skill : {u8{5}, u8{100}}) {
        attacker->skills[skill_deadly_strike] = skill;
        i32 kills = 0;
        for (u32 seed = 1; seed <= 300; ++seed) {
            random_seed = seed;
            // The deadly roll is the first draw. It kills at or below skill / 10: only a roll of 0
            // at skill 5, and rolls 0 to 10 at skill 100.
            const bool deadly = peek_below(100) <= skill / 10;
            const float armour_before = item_condition(&items[body]);
            const u16 doses_before = items[blade].poison;
            target->health = health_full;
            target->poison_level = 0;
            const i32 result = unit_take_melee_hit(target, attacker, 10, slot_main_hand);
            ASSERT_EQ(result == hit_killed, deadly) << seed;
            if (!deadly) continue;
            ++kills;
            EXPECT_EQ(target->health, health_full) << "the caller's unit_die takes the health";
            EXPECT_EQ(item_condition(&items[body]), armour_before);
            EXPECT_EQ(target->poison_level, 0);
            EXPECT_EQ(items[blade].poison, doses_before);
        }
        EXPECT_GT(kills, 0) << int(skill);
        // Over 300 seeds, about 3 kills are expected at skill 5 and about 33 at skill 100. The
        // bounds only check that the rate is in that range.
        EXPECT_LT(kills, skill == 5 ? 10 : 60) << int(skill);
    }
    attacker->skills[skill_deadly_strike] = 0;
    target->health = health_full;
    EXPECT_NE(unit_take_melee_hit(target, attacker, 10, slot_main_hand), hit_killed);
}

TEST_F(Combat, TheDebugModeSparesTheHeroOnly) {
    debug_mode = 1;
    hero = target;
    // With debug_mode set, a blow on the hero is avoided outright and the hero's health is
    // untouched.
    EXPECT_EQ(unit_take_melee_hit(target, attacker, 10000, slot_main_hand), hit_avoided);
    EXPECT_EQ(target->health, health_full);
    hero = attacker;
    // When the hero is the attacker, debug_mode gives no protection: 10000 damage kills the
    // target.
    EXPECT_EQ(unit_take_melee_hit(target, attacker, 10000, slot_main_hand), hit_killed);
}

TEST_F(Combat, TheSoundOfABlow) {
    // The recorder listens at cell 50, 50, where the target is placed, so every played sound is
    // heard.
    sound_recorder recorder(50, 50);
    target->row = 50;
    target->col = 50;
    struct sound_case {
        const char* what;
        i32 weapon;          // attacker's main hand, 0 none
        bool creature_target;
        i32 target_off_hand;  // shield or sword, 0 none
        bool target_mail;
        i32 damage;
        i32 result;
        // The expected values are the played sound numbers. A parried blow and a blow of 0 play
        // the same number, and so do bare hands and a knife. A creature target plays the plain
        // sword's number even with a shield and mail.
        i32 expected;
    } cases[] = {
        {"a parried blow", sword, false, 0, false, 50, hit_avoided, 18},
        {"a blow of 0", sword, false, 0, false, 0, hit_hurt, 18},
        {"bare hands", 0, false, 0, false, 50, hit_hurt, 9},
        {"a knife", knife, false, 0, false, 50, hit_hurt, 9},
        {"sword", sword, false, 0, false, 50, hit_light, 21},
        {"axe", axe, false, 0, false, 50, hit_hurt, 3},
        {"club", club, false, 0, false, 50, hit_killed, 13},
        {"on mail", sword, false, 0, true, 50, hit_hurt, 22},
        {"on a shield", sword, false, shield, true, 50, hit_hurt, 23},
        {"a sword in the off hand is no shield", axe, false, sword, false, 50, hit_hurt, 3},
        {"creatures ring alike", sword, true, shield, true, 50, hit_hurt, 21},
    };
    for (const sound_case& c : cases) {
        SCOPED_TRACE(c.what);
        attacker->equipment[slot_main_hand] = c.weapon ? new_item(category_melee, c.weapon) : 0;
        target->kind = c.creature_target ? 'A' : 0;
        target->equipment[slot_off_hand] = 0;
        if (c.target_off_hand)
            equip(target, slot_off_hand, c.target_off_hand == shield ? category_shield : category_melee,
                  c.target_off_hand);
        // Body armour is rebuilt or emptied for each case, so the mail from one row does not carry
        // over.
        target->equipment[slot_body_armour] = c.target_mail ? new_item(category_body_armour, mail) : 0;
        recorder.clear();
        unit_hit_sound(target, attacker, c.damage, c.result, slot_main_hand);
        // Exactly one sound is played for each call.
        EXPECT_EQ(recorder.played(), std::vector<i32>{c.expected});
    }
}

TEST_F(Combat, AKillRewardsTheKillerOnly) {
    unit* bystander = make_human(2);
    target->person_id = 5;
    // The target's rating is 40 + 0.1 x 8 = 40.8.
    target->natural_armour = 8;  // rating 40 + 0.8
    attacker->next_level_experience = 1000;
    bystander->next_level_experience = 1000;
    const i32 reputation_before = reputation;
    unit_slain_by(target, attacker);
    // The killer gains a quarter of the victim's rating, truncated: 40 / 4 = 10.
    EXPECT_EQ(i32{attacker->experience}, 40 / 4);
    EXPECT_EQ(i32{bystander->experience}, 0);
    EXPECT_EQ(target->health, 0);
    EXPECT_TRUE(is_dying_action(target->action));
    // The bystander gains nothing. The victim is left at health 0 in a dying action, and
    // reputation falls by 5.
    EXPECT_EQ(reputation, reputation_before - 5);

    // A killer outside the hero's group gains experience but no reputation.
    unit* killer = make_human(4);
    killer->group_index = 7;
    killer->next_level_experience = 1000;
    unit* victim = make_human(3);
    victim->group_index = other_group;
    victim->person_id = 5;
    unit_slain_by(victim, killer);
    // A killer outside the hero's group gains the same experience, but reputation stays where the
    // first kill left it.
    EXPECT_EQ(i32{killer->experience}, 10);
    EXPECT_EQ(reputation, reputation_before - 5);
}

}  // namespace
