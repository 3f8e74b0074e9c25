// Experience and levels, raising attributes and skills, reputation and the
// small look-ups of the character rules.
#include <gtest/gtest.h>

#include "data/settings.h"
#include "platform/headless/headless.h"
#include "sound/sound_memory.h"
#include "sound/sound_output.h"
#include "support/unit_records.h"
#include "units/character_rules.h"
#include "units/units.h"

using namespace test_support;

namespace {

// Each test starts with a level-1 unit whose next threshold is experience_for_level(1), which is
// 100.
class Progression : public ::testing::Test {
protected:
    unit* u = nullptr;
    void SetUp() override {
        reset_unit_records();
        u = make_human(2, 40);
        u->level = 1;
        u->next_level_experience = experience_for_level(1);
    }
};

TEST(ExperienceForLevel, FiftyTimesNTimesNPlusOne) {
    // These follow 50·n·(n+1). For example, level 2 gives 50·2·3 = 300, and level 255 gives
    // 50·255·256 = 3,264,000. A level as large as 100000 saturates at INT32_MAX instead of
    // overflowing.
    const i32 cases[][2] = {{0, 0}, {1, 100}, {2, 300}, {10, 5500}, {255, 3264000}};
    for (const auto& c : cases) EXPECT_EQ(experience_for_level(c[0]), c[1]) << c[0];
    EXPECT_EQ(experience_for_level(100000), INT32_MAX);
}

TEST_F(Progression, ExperienceBelowTheThresholdGainsNothing) {
    // A gain of 99 stays under the 100 threshold: experience builds up, but the call returns 0 and
    // no level or points are given.
    EXPECT_EQ(unit_gain_experience(u, 99), 0);
    EXPECT_EQ(+u->experience, 99);
    EXPECT_EQ(u->level, 1);
    EXPECT_EQ(u->free_points, 0);
}

TEST_F(Progression, OneGainCanCrossSeveralThresholds) {
    u->free_points = 3;
    // Starting from 0, a gain of 999 crosses the thresholds for levels 2, 3 and 4 in one call.
    // Each crossing adds free_points_per_level, and the next threshold becomes
    // experience_for_level(4) = 1000.
    EXPECT_EQ(unit_gain_experience(u, 999), 1);   // past 100, 300 and 600
    EXPECT_EQ(u->level, 4);
    EXPECT_EQ(u->free_points, 3 + 3 * free_points_per_level);
    EXPECT_EQ(+u->next_level_experience, 1000);
    // Reaching 1000 exactly counts as a crossing, so equality levels up, and the next threshold
    // becomes 1500.
    EXPECT_EQ(unit_gain_experience(u, 1), 1);     // exactly on the next threshold
    EXPECT_EQ(u->level, 5);
    EXPECT_EQ(+u->next_level_experience, 1500);
}

// The level-up sound, through the recording sound backend.
class LevelUpSound : public Progression {
protected:
    // The four marker bytes let sounds_played pick out the level-up sound among all the buffers
    // the headless backend recorded.
    u8 recording[4] = {1, 2, 3, 4};
    i32 saved_sound_on = 0;
    // The order matters: the backend is reset and opened before sound_on is forced on, and the
    // level-up entry is pointed at the marker bytes. TearDown undoes each of these so later tests
    // hear no level-up sound.
    void SetUp() override {
        Progression::SetUp();
        plat::headless::reset();
        ASSERT_EQ(open_sound(0), 1);
        saved_sound_on = sound_on;
        sound_on = 1;
        sound_directory[sound_level_up].size = sizeof(recording);
        sound_pointers[sound_level_up] = recording;
    }
    void TearDown() override {
        close_sound();
        sound_directory[sound_level_up].size = 0;
        sound_pointers[sound_level_up] = nullptr;
        sound_on = saved_sound_on;
    }
    i32 sounds_played() {
        i32 n = 0;
        for (const auto& buffer : plat::headless::sound_buffers()) {
            if (buffer.data.size() == sizeof(recording) && buffer.data[0] == 1 && buffer.data[3] == 4) ++n;
        }
        return n;
    }
};

TEST_F(LevelUpSound, SeveralLevelsAtOncePlayOneSound) {
    // 2000 experience passes the thresholds 100, 300, 600, 1000 and 1500 but not 2100, so the unit
    // reaches level 6. Those five levels play one sound, at volume 0 and pan 0.
    EXPECT_EQ(unit_gain_experience(u, 2000), 1);  // levels 2 to 6
    EXPECT_EQ(u->level, 6);
    EXPECT_EQ(sounds_played(), 1);
    const auto& buffers = plat::headless::sound_buffers();
    ASSERT_FALSE(buffers.empty());
    EXPECT_EQ(buffers.back().volume, 0);
    EXPECT_EQ(buffers.back().pan, 0);
}

TEST_F(LevelUpSound, NoSoundWithoutALevelOrOutsideTheHerosGroup) {
    // The gain of 50 stays below the threshold, and the gain of 5000 happens in group 6, so
    // neither plays a sound.
    unit_gain_experience(u, 50);
    u->group_index = 6;
    unit_gain_experience(u, 5000);
    EXPECT_EQ(sounds_played(), 0);
}

TEST_F(Progression, OnlyTheHerosGroupReportsALevel) {
    u->group_index = 4;
    // A gain of 500 in group 4 crosses 100 and 300, yet the call returns 0 because only group 0
    // reports a level.
    EXPECT_EQ(unit_gain_experience(u, 500), 0);
    EXPECT_EQ(u->level, 3);  // the levels are gained all the same
}

TEST_F(Progression, TheLevelByteStopsAt255) {
    u->level = 254;
    u->next_level_experience = experience_for_level(254);
    u->experience = 0;
    // The INT32_MAX gain moves the level from 254 to 255 and leaves experience at INT32_MAX. Any
    // later gain must return without raising the level any further.
    EXPECT_EQ(unit_gain_experience(u, INT32_MAX), 1);
    EXPECT_EQ(u->level, 255);
    EXPECT_EQ(+u->experience, INT32_MAX);
    EXPECT_EQ(unit_gain_experience(u, 1000), 0);  // no wrap, no endless loop
    EXPECT_EQ(u->level, 255);
}

TEST_F(Progression, FreePointsDoNotWrap) {
    u->free_points = 65530;
    // The 100 experience gives one level, and the free points saturate at the u16 maximum, 65535,
    // instead of wrapping.
    unit_gain_experience(u, 100);
    EXPECT_EQ(u->free_points, 65535);
}

TEST_F(Progression, AttributeRaiseCost) {
    struct cost_case {
        u16 free_points;
        u16 effect_timer;
        u8 base;
        i32 attribute;
        i32 cost;
    };
    // A base of 149 costs 2 points, but a base of 150 cannot be raised. A single free point is not
    // enough, a running effect_timer blocks the raise, and attributes -1 and 6 fall outside the
    // range, so each of these costs 0.
    const cost_case cases[] = {
        {2, 0, 149, attr_strength, 2},
        {2, 0, 150, attr_strength, 0},
        {1, 0, 10, attr_strength, 0},
        {10, 5, 10, attr_strength, 0},
        {10, 0, 10, -1, 0},
        {10, 0, 10, 6, 0},
    };
    for (const cost_case& c : cases) {
        u->free_points = c.free_points;
        u->effect_timer = c.effect_timer;
        u->base_attributes[attr_strength] = c.base;
        EXPECT_EQ(attribute_raise_cost(u, c.attribute), c.cost)
            << c.free_points << " points, timer " << c.effect_timer << ", base " << int(c.base);
    }
}

TEST_F(Progression, SkillCapsByTheirAttributes) {
    // charisma 10, dexterity 20, intelligence 30, learning 41 (/4 = 10), strength 50, endurance 60
    const u8 attributes[] = {10, 20, 30, 41, 50, 60};
    for (i32 a = 0; a < attribute_count; ++a) u->attributes[a] = attributes[a];
    // Intelligence at 150 pushes healing past 100, which shows the caps stop at 100. Skill 20 is
    // outside the list and gives 0.
    const i32 caps[skill_count] = {
        10 + 35,             // unarmed
        10 + 35,             // two weapons
        15,                  // deadly strike: (20 + 10) / 2
        10 + 35,             // sword
        10 + 55, 10 + 55,    // axe, club
        10 + 43, 10 + 43, 10 + 43,  // two-handed: 130 / 3
        10 + 20,             // crossbow
        10 + 35,             // bow
        80, 80,              // healing, mixing: (30 + 10) x 2
        10 + 45,             // tracking
        10 + 20,             // trade
        80, 80,              // identification, sorcery
        10 + 33,             // smithing: 100 / 3
        10 + 40,             // building
        10 + 20,             // village management
    };
    for (i32 k = 0; k < skill_count; ++k) EXPECT_EQ(skill_cap(u, k), caps[k]) << k;
    u->attributes[attr_intelligence] = 150;
    EXPECT_EQ(skill_cap(u, skill_healing), 100);
    EXPECT_EQ(skill_cap(u, 20), 0);
}

TEST_F(Progression, SkillRaiseNeedsPointsNoPotionRoomUnderTheCapAndItsPrerequisite) {
    for (i32 a = 0; a < attribute_count; ++a) u->attributes[a] = 40;  // sword cap 50
    struct raise_case {
        const char* name;
        i32 skill;
        u8 value;
        u16 free_points;
        u16 effect_timer;
        u8 sword;        // prerequisite source
        i32 allowed;
    };
    // With every attribute at 40, the sword cap is 50. Two weapons needs sword at 25 or more, and
    // deadly strike needs it at 50 or more; one point below either bar refuses the raise.
    const raise_case cases[] = {
        {"under the cap", skill_sword, 49, 1, 0, 49, 1},
        {"at the cap", skill_sword, 50, 1, 0, 50, 0},
        {"no points", skill_sword, 10, 0, 0, 10, 0},
        {"potion running", skill_sword, 10, 5, 3, 10, 0},
        {"at 100", skill_healing, 100, 5, 0, 0, 0},
        {"two weapons without 25", skill_two_weapons, 0, 5, 0, 24, 0},
        {"two weapons with 25", skill_two_weapons, 0, 5, 0, 25, 1},
        {"deadly strike without 50", skill_deadly_strike, 0, 5, 0, 49, 0},
        {"deadly strike with 50", skill_deadly_strike, 0, 5, 0, 50, 1},
        {"skill outside the list", 20, 0, 5, 0, 0, 0},
    };
    for (const raise_case& c : cases) {
        for (i32 k = 0; k < skill_count; ++k) u->skills[k] = 0;
        u->skills[skill_sword] = c.sword;
        // Skill 20 lies outside the skills array, so its value is not written here.
        if (c.skill < skill_count) u->skills[c.skill] = c.value;
        u->free_points = c.free_points;
        u->effect_timer = c.effect_timer;
        EXPECT_EQ(skill_can_raise(u, c.skill), c.allowed) << c.name;
    }
}

TEST_F(Progression, DeadlyStrikeAcceptsAnyWeaponSkill) {
    for (i32 a = 0; a < attribute_count; ++a) u->attributes[a] = 40;
    u->free_points = 1;
    // Any of these weapon skills at 50 meets deadly strike's bar. Two weapons at 90 does not,
    // since it is not counted as a weapon skill.
    for (i32 weapon : {skill_unarmed, skill_two_handed_club, skill_crossbow, skill_bow}) {
        for (i32 k = 0; k < skill_count; ++k) u->skills[k] = 0;
        u->skills[weapon] = 50;
        EXPECT_EQ(skill_can_raise(u, skill_deadly_strike), 1) << weapon;
    }
    for (i32 k = 0; k < skill_count; ++k) u->skills[k] = 0;
    u->skills[skill_two_weapons] = 90;  // not a weapon skill
    EXPECT_EQ(skill_can_raise(u, skill_deadly_strike), 0);
}

TEST_F(Progression, ReputationForKills) {
    unit* victim = make_human(40);
    struct kill_case {
        u8 killer_group;
        u8 person;
        u8 kind;
        i8 body_type;
        i32 before;
        i32 after;
    };
    // Person 11 costs 120 and person 28 earns 120, while 143, 144 and 200 change nothing. With
    // person 255 of kind 'E', body type 15 costs 190 and 14 costs 70, while 13 changes nothing,
    // and neither does body 15 without kind 'E'. Only kills by group 0 count.
    const kill_case cases[] = {
        {0, 11, 0, 0, 0, -120},
        {0, 28, 0, 0, 10, 130},
        {0, 143, 0, 0, 5, 5},
        {0, 144, 0, 0, 5, 5},         // beyond the table
        {3, 11, 0, 0, 5, 5},          // not the hero's group
        {0, 255, 'E', 15, 50, -140},
        {0, 255, 'E', 14, 50, -20},
        {0, 255, 'E', 13, 50, 50},
        {0, 255, 0, 15, 50, 50},      // a human of body type 15
        {0, 200, 'E', 15, 50, 50},    // a person id without an entry
    };
    for (const kill_case& c : cases) {
        u->group_index = c.killer_group;
        victim->person_id = c.person;
        victim->kind = c.kind;
        victim->body_type = c.body_type;
        reputation = c.before;
        reputation_for_kill(u, victim);
        EXPECT_EQ(reputation, c.after) << int(c.person) << " body " << int(c.body_type);
    }
}

TEST_F(Progression, GroupBestSkillIsAtLeastFive) {
    group* g = &groups[9];
    // The result is the highest skill among the count units from first_unit onward, raised to at
    // least 5. Members at 2, 4 and 3 give 5, and unit 103 at 90 lies outside the group and is
    // ignored.
    g->first_unit = 100;
    g->count = 3;
    units[100].skills[skill_tracking] = 2;
    units[101].skills[skill_tracking] = 4;
    units[102].skills[skill_tracking] = 3;
    EXPECT_EQ(group_best_skill(g, skill_tracking), 5);
    units[101].skills[skill_tracking] = 70;
    units[103].skills[skill_tracking] = 90;  // not a member
    EXPECT_EQ(group_best_skill(g, skill_tracking), 70);
    g->count = 0;
    EXPECT_EQ(group_best_skill(g, skill_tracking), 5);
    g->first_unit = 1999;
    g->count = 100;  // runs past the array: only the one record is read
    units[1999].skills[skill_tracking] = 33;
    EXPECT_EQ(group_best_skill(g, skill_tracking), 33);
}

TEST_F(Progression, StatByCode) {
    u->level = 7;
    u->attributes[attr_learning] = 61;
    u->attributes[attr_endurance] = 62;
    u->health = 1599;
    // Health is scaled down and truncated toward zero, so 1599 reads as 99 and -17 as -1. Codes
    // outside the list, such as 11 and -1, read as 0.
    EXPECT_EQ(unit_stat_by_index(u, stat_level), 7);
    EXPECT_EQ(unit_stat_by_index(u, stat_learning), 61);
    EXPECT_EQ(unit_stat_by_index(u, stat_endurance), 62);
    EXPECT_EQ(unit_stat_by_index(u, stat_health), 99);
    u->health = -17;
    EXPECT_EQ(unit_stat_by_index(u, stat_health), -1);  // toward zero
    EXPECT_EQ(unit_stat_by_index(u, 11), 0);
    EXPECT_EQ(unit_stat_by_index(u, -1), 0);
}

}  // namespace
