// Missiles: the launch, and the hit on the shooter's target with its
// damage, poison and bane, the alarm it raises and a kill's reward.
#include "missiles_fixture.h"

using namespace missile_tests;

namespace {

// ---------------------------------------------------------------- launch

TEST_F(Missiles, TheLaunchFillsTheRecordByShooter) {
    // Creatures 'S' and 'X' get identical stats so their launch records differ only in sprite.
    unit* spitter = standing_creature(5, 'S', 0, 50, 30);
    unit* dragon = standing_creature(6, 'X', 0, 52, 30);
    for (unit* c : {spitter, dragon}) {
        set_attribute(c, attr_strength, 50);
        set_attribute(c, attr_dexterity, 70);
        c->creature_poison = 4;
        c->facing = dir_north;
        c->dest_row = 20;
        c->dest_col = 30;
    }
    // Facing north with a destination 40 rows north, the sniper tests the crossbow's range of 20,
    // its hit chance of 59 and its own ammunition stack.
    unit* sniper = standing_human(7, 60, 80, dir_north);
    sniper->group_index = 9;
    sniper->skills[skill_crossbow] = 60;
    sniper->weapon_choice = 1;
    sniper->equipment[slot_ranged] = new_item(category_ranged, crossbow);
    sniper->ammo = new_ammunition(206, 5);
    sniper->dest_row = 20;
    sniper->dest_col = 80;
    // The archer's stack carries poison 3 and bane 1, and only the bow case expects them in the
    // record. The sniper's stack and the creatures' defaults give bane -1.
    items[stack].poison = 3;
    items[stack].bane = 1;

    struct launch_case {
        const char* what;
        unit* shooter;
        u8 sprite, life, ammo_type, hit_chance;
        i8 bane;
        u16 poison;
        i16 multiplier;
        i32 start_dx, start_dy;  // from the shooter's cell pixel
        i16 draw_dx, draw_dy;
    } cases[] = {
        // Bow skill 80 less 6 cells x 0.3 / range 10.
        {"a bow facing east", archer, 184 + 2 * dir_east, bow_range, arrows, 79, 1, 3, 80, 80, -58, -32, -3},
        {"a crossbow facing north", sniper, 184 + 2 * dir_north, 20, 206, 59, -1, 0, 100, 0, -85, -3, 0},
        // Strength 50 at full health: 50 x 0.04 x 100.
        {"creature 'S' spits", spitter, 226, 40, 202, 70, -1, 4, 200, 17, -85, -3, 0},
        {"creature 'X' shoots unseen", dragon, 0, 40, 202, 70, -1, 4, 200, 17, -85, -3, 0},
    };
    for (const launch_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the array puts each launch in slot 0, where the checks read it.
        missile_count = 0;
        ASSERT_EQ(unit_launch_missile(c.shooter), 1);
        ASSERT_EQ(missile_count, 1);
        const missile& m = missiles[0];
        // The record keeps the shooter as a zero-based index, one less than unit_id_of.
        EXPECT_EQ(m.shooter, unit_id_of(c.shooter) - 1);
        EXPECT_EQ(m.side, c.shooter->group_index);
        EXPECT_EQ(m.sprite, c.sprite);
        EXPECT_EQ(m.life, c.life);
        EXPECT_EQ(m.ammo_type, c.ammo_type);
        EXPECT_EQ(m.hit_chance, c.hit_chance);
        EXPECT_EQ(m.bane, c.bane);
        EXPECT_EQ(m.poison, c.poison);
        EXPECT_EQ(m.multiplier, c.multiplier);
        EXPECT_EQ(m.draw_dx, c.draw_dx);
        EXPECT_EQ(m.draw_dy, c.draw_dy);
        // The start is offset from the shooter's cell pixel: for the eastward bow, 80 pixels right
        // and 58 up.
        const i32 x = c.shooter->cell_x + c.start_dx, y = c.shooter->cell_y + c.start_dy;
        EXPECT_EQ(m.x, static_cast<float>(x));
        EXPECT_EQ(m.y, static_cast<float>(y));
        // Four pixels a sub-step along the longer axis, toward 30 pixels
        // above the destination cell's centre.
        const map_point aim = centre_of(c.shooter->dest_row, c.shooter->dest_col);
        const float tx = static_cast<float>(aim.x - x);
        const float ty = static_cast<float>(aim.y - 30 - y);
        const bool along_x = std::abs(tx) > std::abs(ty);
        EXPECT_NEAR(along_x ? std::abs(m.dx) : std::abs(m.dy), 4.0f, 0.001f);
        // Checks the cross product: (dx, dy) is parallel to (tx, ty) to within 1% of the distance,
        // so the step points at the aim.
        EXPECT_NEAR(m.dx * ty, m.dy * tx, 0.01f * (std::abs(tx) + std::abs(ty))) << "toward the target";
    }
}

TEST_F(Missiles, EveryShotWearsTheRangedWeapon) {
    ASSERT_EQ(unit_launch_missile(archer), 1);
    // Each shot removes 0.1 from a condition of 10.
    EXPECT_FLOAT_EQ(item_condition(&items[bow_item]), 10.0f - 0.1f);
    // A bow at its last tenth still shoots, and breaks with that shot.
    set_item_condition(&items[bow_item], 0.1f);
    // The last shot is a full one, with multiplier 80 and the whole range, and then the bow is
    // freed and its slot emptied.
    ASSERT_EQ(unit_launch_missile(archer), 1);
    EXPECT_EQ(missiles[1].multiplier, 80);
    EXPECT_EQ(missiles[1].life, bow_range);
    EXPECT_TRUE(item_is_free(&items[bow_item]));
    EXPECT_EQ(archer->equipment[slot_ranged], 0);
}

TEST_F(Missiles, ALaunchIsRefusedWithoutSomethingToShoot) {
    struct refusal_case {
        const char* what;
        void (*spoil)(Missiles*);
    } cases[] = {
        {"the array is full", [](Missiles*) { missile_count = missile_capacity; }},
        {"no ranged weapon", [](Missiles* t) { t->archer->equipment[slot_ranged] = 0; }},
        {"no ammunition stack", [](Missiles* t) { t->archer->ammo = 0; }},
        {"a freed ammunition record", [](Missiles* t) { free_item(&items[t->stack]); }},
        {"an ammunition index outside the table", [](Missiles* t) { t->archer->ammo = 9000; }},
        {"a facing that names no direction", [](Missiles* t) { t->archer->facing = 9; }},
    };
    // SetUp runs for each case so that only one condition is spoiled at a time.
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.spoil(this);
        // Saving the count first lets the check cover the full-array case, where the count is at
        // capacity.
        const i32 before = missile_count;
        EXPECT_EQ(unit_launch_missile(archer), 0);
        EXPECT_EQ(missile_count, before);
        EXPECT_EQ(item_condition(&items[bow_item]), 10.0f) << "a refused shot wears nothing";
    }
    // Of the creatures only 'S' and 'X' shoot.
    SetUp();
    // Any creature kind other than 'S' and 'X' is refused, even with nothing else missing.
    unit* ant = standing_creature(5, 'A', 0, 50, 30);
    EXPECT_EQ(unit_launch_missile(ant), 0);
    EXPECT_EQ(missile_count, 0);
}

// ---------------------------------------------------------------- the hit

TEST_F(Missiles, AnArrowFliesToItsTargetAndHurtsIt) {
    items[stack].poison = 3;
    // Arrow 1 x bow 80 = 80 against endurance 50 and no armour:
    // ((24 + 56) / 50 + 1) x 16 = 41.
    const i32 ticks = shoot_mark(true);
    EXPECT_GT(ticks, 0);
    EXPECT_LT(ticks, bow_range) << "it stops at the mark, before its life runs out";
    // The stack's poison of 3 reaches the mark only through the hit.
    EXPECT_EQ(mark->health, health_full - 41);
    EXPECT_EQ(mark->poison_level, 3) << "the stack's poison goes in with the arrow";
}

TEST_F(Missiles, HowATargetTakesAHitAMissOrADodge) {
    struct outcome_case {
        const char* what;
        bool hits, dodges;
        i32 ammunition;
        u8 mode;
        i16 target;
        i32 health_lost;
        bool hurt;   // in the hurt animation afterwards
        u8 mode_after;
    } cases[] = {
        // Heavy arrows: 4 x 80 = 320, ((96 + 224) / 50 + 1) x 16 = 118.
        {"a hurt", true, false, heavy_arrows, unit_mode_idle, 0, 118, true, unit_mode_idle},
        {"a light hurt stops a walker", true, false, arrows, unit_mode_move, 0, 41, false, unit_mode_idle},
        {"a miss stops a walker", false, false, arrows, unit_mode_move, 0, 0, false, unit_mode_idle},
        {"a dodge makes a fighter without a target look for one", true, true, arrows, unit_mode_attack, 0, 0,
         false, unit_mode_attack | mode_replan},
        {"a fighter with a target fights on", false, false, arrows, unit_mode_attack, 1, 0, false,
         unit_mode_attack},
    };
    for (const outcome_case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Dexterity 100 lets seed_rolls find a dodge, which happens when dexterity is at least ten
        // times a roll below 101, that is on rolls 0 to 10.
        set_attribute(mark, attr_dexterity, 100);
        items[stack].type = static_cast<u8>(c.ammunition);
        mark->mode = c.mode;
        mark->target = c.target;
        // The arrow type is set on the archer's stack before the launch, so the record copies
        // heavy or plain arrows as each case asks.
        EXPECT_GT(shoot_mark(c.hits, c.dodges), 0);
        EXPECT_EQ(missile_count, 0) << "a missile that reaches its target ends there, hit or not";
        EXPECT_EQ(health_full - mark->health, c.health_lost);
        EXPECT_EQ(mark->action == action_hurt, c.hurt);
        EXPECT_EQ(mark->mode, c.mode_after);
    }
}

TEST_F(Missiles, AKillRewardsTheShooter) {
    mark->person_id = 5;
    // Health of 16 is below the 41-point hit, so the arrow kills.
    mark->health = 16;
    // The rating is read before the shot. The shooter's reward is a quarter of it.
    const i32 rating = unit_strength_rating(mark);
    shoot_mark(true);
    EXPECT_EQ(mark->health, 0);
    EXPECT_TRUE(is_dying_action(mark->action));
    EXPECT_EQ(i32{archer->experience}, rating / 4);
    EXPECT_EQ(reputation, -5) << "the hero's group killed person 5";
    EXPECT_EQ(panel_mode, panel_map);
}

// A hit target drinks healing balm when its flags ask for it; one the arrow
// killed drinks nothing and stays dead.
TEST_F(Missiles, AWoundedTargetDrinksItsBalmButAKilledOneDoesNot) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "wounded");
        SetUp();
        mark->flags |= unit_flag_balm_below_50;
        // A mark with 400 health survives the 41-point hit and then drinks, ending above 359 with
        // the balm's potency below 3. A mark with 16 health dies, and the balm stays untouched.
        mark->health = killed ? 16 : 400;
        const u16 balm = new_item(category_potion, type_healing_balm, 3.0f);
        mark->bag[0] = balm;
        EXPECT_GT(shoot_mark(true), 0);
        if (killed) {
            EXPECT_EQ(mark->health, 0);
            EXPECT_TRUE(is_dying_action(mark->action));
            EXPECT_EQ(items[balm].type, type_healing_balm);
            EXPECT_NEAR(item_potency(&items[balm]), 3.0f, 0.001f);
        } else {
            EXPECT_GT(mark->health, 400 - 41);
            EXPECT_LT(item_potency(&items[balm]), 3.0f);
        }
    }
}

TEST_F(Missiles, TheHeroShotDeadClosesThePanel) {
    // The dragon stands six cells west of the archer in the same row and is aimed east at him.
    unit* dragon = standing_creature(5, 'X', 0, row, archer_col - 6);
    set_attribute(dragon, attr_dexterity, 255);  // every roll is a hit
    set_attribute(dragon, attr_strength, 100);
    dragon->experience = 0;
    dragon->next_level_experience = 1000000;
    aim_at(dragon, archer);
    archer->health = 16;
    panel_mode = panel_character;
    ASSERT_EQ(unit_launch_missile(dragon), 1);
    // A hit chance of 255 makes any roll below 101 a hit, and the dodge is seeded away.
    seed_rolls(255, archer->attributes[attr_dexterity], true, false);
    EXPECT_GT(fly_until_gone(), 0);
    EXPECT_TRUE(is_dying_action(archer->action));
    EXPECT_GT(i32{dragon->experience}, 0);
    // The character panel was open, and the hero's death returns it to the map.
    EXPECT_EQ(panel_mode, panel_map);
}

TEST_F(Missiles, TheMissilesDamageWithBanePoisonMagicAndDifficulty) {
    struct damage_case {
        const char* what;
        i8 bane;
        u8 target_kind;
        i16 magic_damage;
        bool magic_adds;
        i32 difficulty;
        u8 shooter_group;
        i32 expected;
    } cases[] = {
        {"ammunition value x multiplier", -1, 0, 0, false, 0, other_group, 4 * 80},
        {"a bane against its creature", 1, 'S', 0, false, 0, other_group, 5000 * 80},
        {"a bane against another creature", 1, 'A', 0, false, 0, other_group, 4 * 80},
        // The fire bane names no creature and never matches a human's kind 0.
        {"the fire bane", 0, 0, 0, false, 0, other_group, 4 * 80},
        {"magic adds", -1, 0, 7, true, 0, other_group, 4 * 80 + 7},
        {"magic replaces", -1, 0, 7, false, 0, other_group, 7},
        {"negative magic stops at 0", -1, 0, -1000, true, 0, other_group, 0},
        {"the hero's group shoots harder at difficulty 2", -1, 0, 0, false, 2, player_group_index, 480},
        {"and at difficulty 1", -1, 0, 0, false, 1, player_group_index, 400},
        {"others shoot as they are", -1, 0, 0, false, 2, other_group, 320},
    };
    for (const damage_case& c : cases) {
        SCOPED_TRACE(c.what);
        archer->group_index = c.shooter_group;
        archer->magic_damage = c.magic_damage;
        archer->magic_add_flags = c.magic_adds ? magic_adds_damage : 0;
        difficulty = c.difficulty;
        mark->kind = c.target_kind;
        // missile_damage is called on a local record, with shooter 0 naming the archer's unit
        // index, so group, magic and difficulty come from the archer.
        missile m{};
        m.shooter = 0;
        m.bane = c.bane;
        m.ammo_type = heavy_arrows;
        m.multiplier = 80;
        m.poison = 6;
        pending_poison = 0;
        EXPECT_EQ(missile_damage(mark, &m), c.expected);
        // Poison 6 is put into pending_poison in every case, whatever the damage turns out to be.
        EXPECT_EQ(pending_poison, 6);
    }
}

TEST_F(Missiles, TheHerosGroupFeelsDifficultyAndTheDebugModeSparesTheHero) {
    // Endurance 100, no armour: a hit of d costs (d / 100 + 1) x 16.
    set_attribute(archer, attr_endurance, 100);
    set_attribute(archer, attr_dexterity, 0);
    struct taken_case {
        const char* what;
        i32 difficulty;
        i32 debug;
        i32 felt;  // -1: not hit at all
    } cases[] = {
        {"easy", 2, 0, 50}, {"normal", 1, 0, 75}, {"hard", 0, 0, 100}, {"debug mode", 0, 1, -1},
    };
    for (const taken_case& c : cases) {
        SCOPED_TRACE(c.what);
        difficulty = c.difficulty;
        debug_mode = c.debug;
        archer->health = health_full;
        // The rolls hit against chance 100 and, with dexterity 0, are not dodged, so every case
        // except debug mode takes the hit.
        seed_rolls(100, 0, true, false);
        // From (felt + 100) x 16 / 100: easy feels half and loses 24, normal feels three quarters
        // and loses 28, hard feels all of it and loses 32. Debug mode returns hit_avoided.
        const i32 result = unit_take_missile_hit(archer, 100, 100);
        if (c.felt < 0) {
            EXPECT_EQ(result, hit_avoided);
            EXPECT_EQ(archer->health, health_full);
        } else {
            EXPECT_EQ(health_full - archer->health, (c.felt + 100) * 16 / 100);
        }
    }
}

TEST_F(Missiles, AHitAlarmsTheTargetsGroupButNotTheHeros) {
    groups[other_group].hostility = 0x02;
    groups[player_group_index].sides = side_player;
    // The arrow misses, yet the mark's group is still alarmed and names the hero's group as its
    // enemy.
    shoot_mark(false);
    EXPECT_EQ(groups[other_group].alarm, 1);
    EXPECT_EQ(groups[other_group].enemy_group, player_group_index);

    // The creature's shot at the hero leaves the hero's group calm.
    SetUp();
    // The hostility is set on the hero's group too, yet the creature's shot at the archer leaves
    // its alarm at 0.
    groups[player_group_index].hostility = 0x02;
    unit* dragon = standing_creature(5, 'X', 0, row, archer_col - 6);
    set_attribute(dragon, attr_dexterity, 255);
    aim_at(dragon, archer);
    ASSERT_EQ(unit_launch_missile(dragon), 1);
    EXPECT_GT(fly_until_gone(), 0);
    EXPECT_EQ(groups[player_group_index].alarm, 0);
}

}  // namespace
