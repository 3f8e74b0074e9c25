// Hostility between groups: raising an alarm, the watch that raises and
// calms it, and a village that turns hostile.
#include <gtest/gtest.h>

#include <cstring>

#include "data/world_records.h"
#include "support/animation_fixture.h"
#include "support/unit_records.h"
#include "units/alarm.h"
#include "units/thinking.h"
#include "units/units.h"
#include "village/villages.h"
#include "world/locations.h"

using namespace test_support;

namespace {

// Every group in the fixture stands on this location. One watch case moves the rivals to here + 1
// to put them elsewhere.
constexpr i32 here = 5;
constexpr i32 watchers = 3;   // units 10-11, home area rows 30-50, columns 50-70
constexpr i32 rivals = 4;     // units 20-21
constexpr i32 defenders = 6;  // units 30-31

class Alarm : public ::testing::Test {
protected:
    // current_village points at this village in the village cases.
    village the_village{};

    void SetUp() override {
        reset_movement_world();
        current_location = here;
        current_village = nullptr;
        the_village = {};
        // Builds the groups with members from 0, 10, 20 and 30, each with its own sides and
        // hostility bytes. Only the watchers get a home area.
        make_group(player_group_index, 0, 2, side_player, 0);
        make_group(watchers, 10, 2, 0x02, 0x02);
        groups[watchers].home_row_min = 30;
        groups[watchers].home_row_max = 50;
        groups[watchers].home_col_min = 50;
        groups[watchers].home_col_max = 70;
        make_group(rivals, 20, 2, 0x04, 0x02);
        make_group(defenders, 30, 2, side_village_defenders, 0x01);
        the_village.defenders = defenders;
        // Everybody far outside the watchers' home area.
        for (i32 g : {player_group_index, watchers, rivals, defenders}) {
            // Everyone is put on cell 100,100, far outside rows 30-50 and columns 50-70, so a
            // watch finds only the units a case moves in.
            for (i32 k = 0; k < groups[g].count; ++k) place(group_member(&groups[g], k), 100, 100);
        }
    }
    void TearDown() override {
        // the_village is a member of this fixture, so the global pointer is cleared before the
        // fixture goes away and never dangles.
        current_village = nullptr;
        current_location = 0;
    }

    // Fills one group record and creates count human units from index first, each tagged with the
    // group's index. Every group starts on the location here.
    void make_group(i32 index, i32 first, i32 count, u8 sides, u8 hostility) {
        group& g = groups[index];
        g.first_unit = static_cast<i16>(first);
        g.count = static_cast<i8>(count);
        g.location_id = here;
        g.sides = sides;
        g.hostility = hostility;
        for (i32 k = 0; k < count; ++k) {
            // The units start on separate columns 100, 101 and so on. SetUp then moves them all
            // onto 100,100.
            unit* u = standing_human(first + k, 100, 100 + k);
            u->group_index = static_cast<u8>(index);
        }
    }
    // Stands the unit on a cell; its sprite follows it.
    static void place(unit* u, i32 row, i32 col) {
        // Cell and sprite move together: sprite_x is col times 58 and sprite_y is row times 16, so
        // cell 40,60 gives a sprite at 3480,640.
        u->row = static_cast<u8>(row);
        u->col = static_cast<u8>(col);
        u->sprite_x = col * 58;
        u->sprite_y = row * 16;
    }
    static void attack_mode(unit* u) { u->mode = order_attack; }
};

// ---------------------------------------------------------------- group_alarm

TEST_F(Alarm, AnAlarmTakesOnTheAttackersFactions) {
    // The alarm ORs the attacker's faction bits into hostility. 0x02 against a 0x04 rival becomes
    // 0x06, against the hero's side it becomes 0x03, and against the village defenders it becomes
    // 0x82. The 0x30 bits of a 0x34 attacker are not added.
    struct alarm_case {
        const char* what;
        u8 hostility;
        u8 attacker_sides;
        i32 attacker;
        u8 alarm;
        u8 hostility_after;
    } cases[] = {
        {"a group that cannot be hostile", 0x00, 0x04, rivals, 0, 0x00},
        {"only the wander bit", 0x10, 0x04, rivals, 0, 0x10},
        {"attacks on sight", 0x22, 0x04, rivals, 0, 0x22},
        {"a rival", 0x02, 0x04, rivals, 1, 0x06},
        {"the hero's side", 0x02, side_player, player_group_index, 1, 0x03},
        {"the wander bit is no faction", 0x02, 0x34, rivals, 1, 0x06},
        {"village defenders", 0x02, side_village_defenders, rivals, 1, 0x82},
        {"no group", 0x02, 0x04, group_count, 0, 0x02},
        {"no group below", 0x02, 0x04, -1, 0, 0x02},
    };
    for (const alarm_case& c : cases) {
        SCOPED_TRACE(c.what);
        group& g = groups[watchers];
        g.hostility = c.hostility;
        g.alarm = 0;
        g.enemy_group = 0;
        // The out-of-range attackers group_count and -1 are never written to. group_alarm must
        // leave the alarm at 0 and the hostility unchanged for them.
        if (c.attacker >= 0 && c.attacker < group_count) groups[c.attacker].sides = c.attacker_sides;
        group_alarm(&g, c.attacker);
        EXPECT_EQ(g.alarm, c.alarm);
        EXPECT_EQ(g.hostility, c.hostility_after);
        // enemy_group is only checked when an alarm was raised.
        if (c.alarm) {
            EXPECT_EQ(g.enemy_group, c.attacker);
        }
    }
}

TEST_F(Alarm, AnAlarmStopsTheIdleButNotTheFighters) {
    unit* idle = &units[10];
    unit* fighter = &units[11];
    // An idle unit with a non-zero target stands next to a fighter in attack mode.
    idle->mode = order_go;
    idle->target = -3;
    attack_mode(fighter);
    fighter->target = 1;
    group_alarm(&groups[watchers], rivals);
    // An alarm drops every non-attacking member to idle and clears its target. Units in attack
    // mode keep their target.
    EXPECT_EQ(idle->mode & mode_low_nibble, unit_mode_idle);
    EXPECT_EQ(idle->target, 0);
    EXPECT_EQ(fighter->target, 1);

    // Again against the same group: nothing more.
    idle->mode = order_go;
    group_alarm(&groups[watchers], rivals);
    EXPECT_EQ(idle->mode, order_go);
    // A new enemy switches the alarm and stops the idle again.
    group_alarm(&groups[watchers], player_group_index);
    EXPECT_EQ(groups[watchers].enemy_group, player_group_index);
    EXPECT_EQ(idle->mode & mode_low_nibble, unit_mode_idle);
}

TEST_F(Alarm, ThePlayersGroupIsAlarmedButNotStopped) {
    // The hero's group gets a hostility that can be alarmed. Its alarm is set, but its units are
    // left moving.
    groups[player_group_index].hostility = 0x02;
    units[0].mode = order_go;
    group_alarm(&groups[player_group_index], watchers);
    EXPECT_EQ(groups[player_group_index].alarm, 1);
    EXPECT_EQ(groups[player_group_index].enemy_group, watchers);
    EXPECT_EQ(units[0].mode, order_go);
}

TEST_F(Alarm, StrikingTheDefendersTurnsTheVillageHostile) {
    // village_hostile is set only by a new alarm against the hero's group. A rival's blow, or a
    // repeat of the same alarm, leaves the flags alone.
    current_village = &the_village;
    group_alarm(&groups[defenders], rivals);
    EXPECT_EQ(the_village.village_flags, 0) << "a rival's blow";
    group_alarm(&groups[defenders], player_group_index);
    EXPECT_EQ(the_village.village_flags, village_hostile);
    the_village.village_flags = 0;
    group_alarm(&groups[defenders], player_group_index);
    EXPECT_EQ(the_village.village_flags, 0) << "already alarmed against the hero's group";
    group_alarm(&groups[defenders], rivals);
    group_alarm(&groups[defenders], player_group_index);
    EXPECT_EQ(the_village.village_flags, village_hostile) << "every new alarm";
    current_village = nullptr;
    // The alarm is cleared so that the last call is a new alarm, made this time without a village.
    groups[defenders].alarm = 0;
    group_alarm(&groups[defenders], player_group_index);
    EXPECT_EQ(groups[defenders].alarm, 1) << "no village: only the group";
}

// ---------------------------------------------------------------- group_watch

TEST_F(Alarm, TheWatchRaisesTheAlarmOnWhatItWatchesFor) {
    struct watch_case {
        const char* what;
        u8 hostility;
        // hero_inside puts unit 1 inside the watchers' home area, and rival_inside puts unit 21
        // there. rival_elsewhere moves the rivals to another location, and rival_dead marks unit
        // 21 removed.
        bool hero_inside, rival_inside, player_alarmed, village, rival_elsewhere, rival_dead;
        u8 rival_sides;
        i32 expected_enemy;  // -1: no alarm
    } cases[] = {
        {"the hero inside", 0x01, true, false, false, false, false, false, 0x04, player_group_index},
        {"the hero outside", 0x01, false, false, false, false, false, false, 0x04, -1},
        {"0x08 while the hero's group is calm", 0x09, true, false, false, false, false, false, 0x04, -1},
        {"0x08 while the hero's group fights", 0x09, true, false, true, false, false, false, 0x04,
         player_group_index},
        {"a rival of 0x04 inside", 0x04, false, true, false, false, false, false, 0x04, rivals},
        {"a rival of 0x40 inside", 0x40, false, true, false, false, false, false, 0x40, rivals},
        {"a faction it does not watch", 0x04, false, true, false, false, false, false, 0x02, -1},
        {"a rival outside", 0x04, false, false, false, false, false, false, 0x04, -1},
        {"a rival on another location", 0x04, false, true, false, false, true, false, 0x04, -1},
        {"a dead rival", 0x04, false, true, false, false, false, true, 0x04, -1},
        {"the hero before rivals", 0x05, true, true, false, false, false, false, 0x04, player_group_index},
        {"0x08 ends the watch before rivals", 0x0D, true, true, false, false, false, false, 0x04, -1},
        {"defenders anywhere", 0x80, false, false, false, true, false, false, 0x04, defenders},
        {"defenders without a village", 0x80, false, false, false, false, false, false, 0x04, -1},
        {"attacks on sight: never watched", 0x21, true, false, false, false, false, false, 0x04, -1},
    };
    for (const watch_case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs again for each case, which restores placements, sides, location and village.
        SetUp();
        group& g = groups[watchers];
        g.hostility = c.hostility;
        // player_alarmed decides the 0x08 rows. With 0x08 the watch acts only while the hero's
        // group is alarmed. With that group calm it stops before it even looks for rivals, as the
        // 0x0D case shows.
        groups[player_group_index].alarm = c.player_alarmed ? 1 : 0;
        groups[rivals].sides = c.rival_sides;
        if (c.rival_elsewhere) groups[rivals].location_id = here + 1;
        if (c.hero_inside) place(&units[1], 40, 60);
        // Row 30 and column 70 lie on the corner of the home area, so the bounds count as inside.
        if (c.rival_inside) place(&units[21], 30, 70);
        if (c.rival_dead) units[21].kind |= kind_removed;
        if (c.village) current_village = &the_village;
        group_watch(&g);
        EXPECT_EQ(g.alarm, c.expected_enemy >= 0 ? 1 : 0);
        if (c.expected_enemy >= 0) {
            EXPECT_EQ(g.enemy_group, c.expected_enemy);
        }
    }
}

TEST_F(Alarm, DefendersRaiseTheWatchOnlyWithAnAbleHuman) {
    current_village = &the_village;
    groups[watchers].hostility = 0x80;
    // Unit 30 has the non-human kind 'A' and unit 31 is dying, so no able human defender exists.
    // Once unit 31 stands, the watch raises the alarm.
    units[30].kind = 'A';
    units[31].action = action_dying;
    group_watch(&groups[watchers]);
    EXPECT_EQ(groups[watchers].alarm, 0);
    units[31].action = action_stand;
    group_watch(&groups[watchers]);
    EXPECT_EQ(groups[watchers].alarm, 1);
}

TEST_F(Alarm, AnAlarmedGroupCalmsWhenNoEnemyIsInReach) {
    group& g = groups[watchers];
    struct reach_case {
        const char* what;
        i32 dx, dy;
        bool enemy_able;
        bool calm;
    } cases[] = {
        {"839 pixels on both axes", 839, -839, true, false},
        {"840 across", 840, 0, true, true},
        {"840 down", 0, -840, true, true},
        {"next to a dead enemy", 0, 0, false, true},
    };
    for (const reach_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case re-arms the alarm and sets unit 10 back to order_go, so that calming shows up
        // as an idle mode.
        g.alarm = 1;
        g.enemy_group = rivals;
        units[10].mode = order_go;
        // Units 11 and 21 are removed, so only units 10 and 20 decide the distance.
        units[11].kind = kind_removed;  // the dead take no part
        units[11].sprite_x = units[11].sprite_y = 0;
        units[20].sprite_x = units[10].sprite_x + c.dx;
        units[20].sprite_y = units[10].sprite_y + c.dy;
        units[20].kind = c.enemy_able ? 0 : kind_removed;
        units[21].kind = kind_removed;
        group_watch(&g);
        EXPECT_EQ(g.alarm, c.calm ? 0 : 1);
        EXPECT_EQ(units[10].mode & mode_low_nibble, c.calm ? unit_mode_idle : unit_mode_go);
    }
    g.alarm = 1;
    // Group index 300 lies outside the group table, so the watch treats it as no enemy and calms
    // the group.
    g.enemy_group = 300;
    group_watch(&g);
    EXPECT_EQ(g.alarm, 0) << "an enemy group outside the table is nobody";
}

TEST_F(Alarm, AGroupWaitingForTheHerosFightNeverCalmsWhileTheHeroIsCalm) {
    group& g = groups[watchers];
    g.hostility = 0x09;
    g.alarm = 1;
    g.enemy_group = rivals;
    // Rivals at cell 250,150 have sprites at 8700,4000. The watchers at 100,100 are at 5800,1600,
    // which is 2900 and 2400 pixels away, far past 840.
    place(&units[20], 250, 150);
    place(&units[21], 250, 150);
    // With 0x08 set and the hero's group calm, the watch stops early, so even an enemy out of
    // reach leaves the alarm up.
    group_watch(&g);
    EXPECT_EQ(g.alarm, 1);
    groups[player_group_index].alarm = 1;
    group_watch(&g);
    EXPECT_EQ(g.alarm, 0) << "with the hero's group alarmed the watch goes on and finds nobody";
}

TEST_F(Alarm, ThePlayersSideStaysAlarmedWhileTheHerosGroupAttacks) {
    group& allies = groups[rivals];
    // The rivals are turned into a group on the player's side, and both that group and the hero's
    // group go through the same checks.
    allies.sides = side_player;
    allies.hostility = 0x02;
    for (group* g : {&allies, &groups[player_group_index]}) {
        g->alarm = 1;
        // While unit 1 attacks, the player's side stays alarmed. Once unit 1 moves instead, the
        // side calms, and a calm side is never raised by the watch.
        attack_mode(&units[1]);
        group_watch(g);
        EXPECT_EQ(g->alarm, 1);
        units[1].mode = order_go;
        group_watch(g);
        EXPECT_EQ(g->alarm, 0);
        g->alarm = 0;
        attack_mode(&units[1]);
        group_watch(g);
        EXPECT_EQ(g->alarm, 0) << "the watch never raises the player's side";
    }
}

TEST_F(Alarm, AGroupThatAttacksOnSightIgnoresTheWatch) {
    group& g = groups[watchers];
    // The 0x20 bit takes the group out of the watch completely, both for raising an alarm and for
    // calming it.
    g.hostility = 0x23;
    g.alarm = 1;
    g.enemy_group = rivals;
    group_watch(&g);
    EXPECT_EQ(g.alarm, 1) << "not calmed either";
}

}  // namespace
