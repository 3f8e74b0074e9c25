// A unit's animation: frames, the sprite sliding between cells, step times
// and the sounds actions start with.
#include "units/animation.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/game_data.h"
#include "data/random.h"
#include "items/item_types.h"
#include "support/animation_fixture.h"
#include "support/unit_records.h"
#include "units/movement.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"

namespace {

using test_support::fixture_frame_number;
using test_support::standing_creature;
using test_support::standing_human;

// floor(a / b) for b > 0.
i32 floor_div(i32 a, i32 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Each test starts from a freshly reset movement world. Cases that move units call SetUp again for
// each case.
class Animation : public ::testing::Test {
protected:
    void SetUp() override { test_support::reset_movement_world(); }
};

TEST_F(Animation, AStepSlidesTheSpriteTowardTheNextCellTickByTick) {
    struct slide {
        i32 row, facing;
    } cases[] = {{40, dir_east}, {41, dir_east}, {40, dir_north_west}, {41, dir_south_west}, {41, dir_north}};
    for (const slide& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " facing " << c.facing);
        SetUp();
        unit* u = standing_human(0, c.row, 60, c.facing);
        // A one-step path makes the walk end as soon as this single step completes.
        u->path[0] = static_cast<u8>(c.facing);
        unit_set_action(u, action_walk);
        // A human walk with no speed bonus takes 11 ticks for each step.
        ASSERT_EQ(u->step_time, 11);

        i32 next_row = 0, next_col = 0;
        // The expected next cell comes from step_dir and is not written out, so the test holds for
        // whatever cell each row and facing yields.
        ASSERT_TRUE(step_dir(&next_row, &next_col, c.row, 60, c.facing));
        EXPECT_EQ(u->row, next_row);
        EXPECT_EQ(u->col, next_col);
        // The unit takes the next cell at once. Row, col and occupancy move when the walk starts,
        // while the sprite still sits on the starting cell.
        EXPECT_EQ(cell_occupant_id(cell_at(c.row, 60)), 0);
        EXPECT_EQ(cell_occupant_id(cell_at(next_row, next_col)), 1);

        i32 start_x = 0, start_y = 0, end_x = 0, end_y = 0;
        cell_to_pixel(&start_x, &start_y, c.row, 60);
        cell_to_pixel(&end_x, &end_y, next_row, next_col);
        EXPECT_EQ(+u->cell_x, start_x);
        // A human sprite is drawn at the cell pixel minus the human origin offsets.
        EXPECT_EQ(+u->sprite_x, start_x - human_origin_dx);
        EXPECT_EQ(+u->sprite_y, start_y - human_origin_dy);
        for (i32 k = 1; k < 11; ++k) {
            test_support::walk_tick(u);
            // At tick k the sprite sits at start plus floor(k times delta / 11). A delta of 58
            // gives 5, then 10, while -58 gives -6 after the first tick, which is why floor_div
            // rounds negatives down.
            EXPECT_EQ(+u->sprite_x, floor_div(start_x * 11 + k * (end_x - start_x), 11) - human_origin_dx) << k;
            EXPECT_EQ(+u->sprite_y, floor_div(start_y * 11 + k * (end_y - start_y), 11) - human_origin_dy) << k;
        }
        test_support::walk_tick(u);  // the step completes: the path is used up
        EXPECT_EQ(+u->sprite_x, end_x - human_origin_dx);
        EXPECT_EQ(+u->sprite_y, end_y - human_origin_dy);
        EXPECT_EQ(u->action, action_stand);
        EXPECT_EQ(cell_occupant_id(cell_at(next_row, next_col)), 1);
    }
}

TEST_F(Animation, ACreatureSpriteHasNoOriginOffsetAndTakesItsFrameSize) {
    test_support::creature_set_fixture set(4, 5);
    unit* u = standing_creature(10, 'A', 4);
    u->path[0] = dir_east;
    unit_set_action(u, action_walk);
    // A creature walk takes 12 ticks for each step.
    EXPECT_EQ(u->step_time, 12);
    // A creature sprite sits exactly on its cell pixel, with no origin offset.
    EXPECT_EQ(+u->sprite_x, +u->cell_x);
    const i32 first = fixture_frame_number(action_walk, dir_east, 0);
    EXPECT_EQ(+u->frame_record, static_cast<u32>(first));
    // The sprite size is taken from the current frame, so it changes as the frames advance.
    EXPECT_EQ(u->sprite_width, test_support::fixture_creature_width(first));
    EXPECT_EQ(u->sprite_height, test_support::fixture_creature_height(first));
    ASSERT_EQ(unit_anim_step(u), 1);
    EXPECT_EQ(+u->sprite_x, u->cell_x + 4);  // 58 / 12 a tick
    EXPECT_EQ(+u->frame_record, static_cast<u32>(first + 1));
    EXPECT_EQ(u->sprite_width, test_support::fixture_creature_width(first + 1));
    EXPECT_EQ(u->sprite_height, test_support::fixture_creature_height(first + 1));
}

TEST_F(Animation, TheLastFrameStaysEveryTickOnceTheFramesAreExhausted) {
    test_support::set_human_frames(action_hurt, 3);
    unit* u = standing_human(0);
    unit_set_animation(u, action_hurt);
    EXPECT_EQ(u->frame_count, 3);
    // Each step that advances the frame returns 1, which moves the animation to frames 1 and then
    // 2.
    EXPECT_EQ(unit_anim_step(u), 1);
    EXPECT_EQ(unit_anim_step(u), 1);
    const u32 last = static_cast<u32>(fixture_frame_number(action_hurt, dir_east, 2));
    EXPECT_EQ(+u->frame_record, last);
    for (i32 tick = 0; tick < 4; ++tick) {
        // On the last frame a step returns 0 and leaves both the frame and the record as they are.
        EXPECT_EQ(unit_anim_step(u), 0);
        EXPECT_EQ(u->frame, 2);
        EXPECT_EQ(+u->frame_record, last);
    }
}

TEST_F(Animation, TheSameWalkGoingOnKeepsItsFrameAnotherActionStartsAtFrameZero) {
    unit* u = standing_human(0);
    u->path[0] = dir_east;
    unit_set_action(u, action_walk);
    unit_anim_step(u);
    unit_anim_step(u);
    ASSERT_EQ(u->frame, 2);
    u->path[0] = dir_east;
    // Setting the same walk again keeps frame 2 but restarts step_ticks at 0.
    unit_set_action(u, action_walk);
    EXPECT_EQ(u->frame, 2);
    EXPECT_EQ(u->step_ticks, 0);
    // With the running flag set, the walk turns into a run, which starts at frame 0 with the run's
    // own record.
    u->flags |= unit_flag_running;
    u->path[0] = dir_east;
    unit_set_action(u, action_run);
    EXPECT_EQ(u->frame, 0);
    EXPECT_EQ(+u->frame_record, static_cast<u32>(fixture_frame_number(action_run, dir_east, 0)));
}

TEST_F(Animation, RefreshRebuildsTheFrameRecordWithoutAdvancing) {
    unit* u = standing_human(0);
    unit_set_animation(u, action_fidget);
    u->frame = 4;
    u->facing = dir_south;
    u->frame_record = 0xDEADBEEF;  // what a save leaves there
    u->sprite_x = u->sprite_y = 0;
    u->sprite_width = u->sprite_height = 0;
    // Refresh rebuilds the record from the action, facing and frame it finds. It also restores the
    // sprite position and size from the cell, and it leaves the frame untouched.
    unit_anim_refresh(u);
    EXPECT_EQ(u->frame, 4);
    EXPECT_EQ(+u->frame_record, static_cast<u32>(fixture_frame_number(action_fidget, dir_south, 4)));
    EXPECT_EQ(+u->sprite_x, u->cell_x - human_origin_dx);
    EXPECT_EQ(+u->sprite_y, u->cell_y - human_origin_dy);
    EXPECT_EQ(u->sprite_width, human_sprite_width);
    EXPECT_EQ(u->sprite_height, human_sprite_height);
}

TEST_F(Animation, DataNamingNoFrameGivesNoFrameRecord) {
    test_support::creature_set_fixture set(2, 4);
    struct bad_case {
        const char* what;
        void (*spoil)(unit*);
    } cases[] = {
        {"facing outside 0-7", [](unit* u) { u->facing = 9; }},
        {"negative facing", [](unit* u) { u->facing = -1; }},
        {"human action past the table", [](unit* u) { u->action = 21; }},
        {"creature action past its set", [](unit* u) {
             u->kind = 'B';
             u->body_type = 2;
             u->action = 6;
         }},
        {"creature set outside 0-29", [](unit* u) {
             u->kind = 'B';
             u->body_type = 30;
         }},
        {"frame past the count", [](unit* u) { u->frame = 6; }},
        {"count past the entry's frames", [](unit* u) {
             // Frame counts are capped at 23, as the next test shows, so frame 23 is one past the
             // last frame.
             human_animation_table[action_stand][dir_east].frame_count = 200;
             u->frame = 23;
         }},
        {"frame number past the frames", [](unit* u) {
             human_animation_table[action_stand][dir_east].frames[1] = 1450;
             u->frame = 1;
         }},
        {"negative frame number", [](unit* u) {
             human_animation_table[action_stand][dir_east].frames[1] = -3;
             u->frame = 1;
         }},
    };
    for (const bad_case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is reinstalled for each case because some cases write into
        // human_animation_table.
        test_support::install_human_animations(6);
        unit* u = standing_human(0);
        u->action = action_stand;
        c.spoil(u);
        unit_anim_refresh(u);
        // Each spoiled field gives frame_record_none instead of a record read out of range.
        EXPECT_EQ(+u->frame_record, frame_record_none);
    }
}

TEST_F(Animation, FrameCountsFromDataAreLimitedToWhatTheEntryHolds) {
    // A count of 250 is capped at 23, and thirty steps stop on frame 22, the last one.
    human_animation_table[action_hurt][dir_east].frame_count = 250;
    unit* u = standing_human(0);
    unit_set_animation(u, action_hurt);
    EXPECT_EQ(u->frame_count, 23);
    for (i32 tick = 0; tick < 30; ++tick) unit_anim_step(u);
    EXPECT_EQ(u->frame, 22);
}

TEST_F(Animation, StepTimesFollowTheActionTheSpeedBonusAndTheRunMinimum) {
    struct timing {
        const char* what;
        u8 kind;
        i32 action;
        i8 speed_bonus;
        // step_time is the base time minus speed_bonus, clamped to a signed byte. Walk gives 11 -
        // 2 = 9, and runs never drop below 3. Walk with -128 gives 139, which becomes 127, and a
        // blow with 127 gives -132, which becomes -128.
        i32 step_time;
    } cases[] = {
        {"walk", 0, action_walk, 0, 11},
        {"walk, fast", 0, action_walk, 2, 9},
        {"sheathed walk", 0, action_walk_sheathed, 0, 10},
        {"run", 0, action_run, 0, 5},
        {"run, fast: never below 3", 0, action_run, 2, 3},
        {"sheathed run", 0, action_run_sheathed, 0, 4},
        {"sheathed run, fast: never below 3", 0, action_run_sheathed, 2, 3},
        {"run, slowed by a script", 0, action_run, -3, 8},
        {"walk slower than any table row", 0, action_walk, -10, 21},
        {"walk, a bonus past the byte", 0, action_walk, -128, 127},
        {"walk, a bonus faster than a step", 0, action_walk, 20, -9},
        {"blow: minus its hit frame", 0, action_blow, 0, -5},
        {"two-handed blow, fast", 0, action_two_handed_blow, 2, -9},
        {"blow, a bonus past the byte", 0, action_blow, 127, -128},
        {"spider 'M'", 'M', action_walk, 0, 10},
        {"golden spider 'W'", 'W', action_walk, 1, 6},
        {"flower 'D' does not walk", 'D', action_walk, 0, 0},
        {"'S' with a bonus goes below 0", 'S', action_walk, 2, -2},
    };
    for (const timing& c : cases) {
        SCOPED_TRACE(c.what);
        unit* u = standing_human(0);
        u->kind = c.kind;
        u->speed_bonus = c.speed_bonus;
        unit_set_animation(u, c.action);
        EXPECT_EQ(u->step_time, c.step_time);
    }
}

TEST_F(Animation, AStepTimeOutsideTheUsualRangeStillEndsOnTheNextCell) {
    struct odd_step {
        const char* what;
        u8 kind;
        i8 speed_bonus;
        i32 ticks;
    } cases[] = {{"no step time", 'D', 0, 1}, {"step time 21", 0, -10, 21}, {"step time 127", 0, -128, 127}};
    for (const odd_step& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        unit* u = standing_human(0, 40, 60, dir_west);
        u->kind = c.kind;
        u->speed_bonus = c.speed_bonus;
        u->path[0] = dir_west;
        unit_set_action(u, action_walk);
        i32 end_x = 0, end_y = 0;
        cell_to_pixel(&end_x, &end_y, 40, 59);
        i32 last_x = u->sprite_x;
        // On a westward step the sprite never moves east of where it was on the tick before.
        for (i32 k = 1; k < c.ticks; ++k) {
            test_support::walk_tick(u);
            EXPECT_LE(+u->sprite_x, last_x);
            last_x = u->sprite_x;
        }
        // The unit keeps moving until the final tick and then stands on the next cell. Kind 'D',
        // with a step time of 0, finishes in one tick.
        EXPECT_TRUE(is_movement_action(u->action));
        test_support::walk_tick(u);
        EXPECT_FALSE(is_movement_action(u->action));
        EXPECT_EQ(+u->cell_x, end_x);
    }
}

TEST_F(Animation, FaceToFaceMeansFacingsThreeToFiveApart) {
    for (i32 a = 0; a < 8; ++a)
        for (i32 b = 0; b < 8; ++b) {
            // apart is (a - b + 8) % 8. For facings 0 and 4 that gives 4, so they face each other,
            // while 0 and 1 give 7, so they do not.
            const i32 apart = (a - b + 8) % 8;
            EXPECT_EQ(face_to_face_table[a][b], apart >= 3 && apart <= 5 ? 1 : 0) << a << "," << b;
        }
}

// An item type of the given form, new in the unit's equipment slot.
void equip(unit* u, i32 slot, u8 form, i8 category = category_melee) {
    // Takes the first item type of the form and fails the test when there is none.
    for (i32 type = 0; type < item_type_count; ++type) {
        if (item_types[type].form != form) continue;
        u->equipment[slot] = test_support::new_item(category, type);
        return;
    }
    FAIL() << "no item type of form " << int(form);
}

TEST_F(Animation, ActionsStartWithTheirSoundsAtTheUnitsCell) {
    struct sound_case {
        const char* what;
        bool creature;
        i32 action;
        void (*gear)(unit*);
        std::vector<i32> played;
    } cases[] = {
        {"hurt: 44 + 6 x class", false, action_hurt, nullptr, {56}},
        {"dying, first way", false, action_dying, nullptr, {54}},
        {"dying, second way", false, action_dying_second, nullptr, {54}},
        {"dying, third way", false, action_dying_third, nullptr, {54}},
        {"bow shot", false, action_shoot_bow, [](unit* u) { equip(u, slot_ranged, form_bow, category_ranged); }, {7}},
        {"crossbow in the bow's action", false, action_shoot_bow,
         [](unit* u) { equip(u, slot_ranged, form_crossbow, category_ranged); }, {1}},
        {"crossbow shot is silent", false, action_shoot_crossbow,
         [](unit* u) { equip(u, slot_ranged, form_crossbow, category_ranged); }, {}},
        {"two-handed sword", false, action_two_handed_blow,
         [](unit* u) { equip(u, slot_main_hand, form_two_handed_sword); }, {24}},
        {"two-handed axe", false, action_two_handed_blow,
         [](unit* u) { equip(u, slot_main_hand, form_two_handed_axe); }, {6}},
        {"two-handed club", false, action_two_handed_blow,
         [](unit* u) { equip(u, slot_main_hand, form_two_handed_club); }, {16}},
        {"two-handed blow, empty hand", false, action_two_handed_blow, nullptr, {}},
        {"blow", false, action_blow, nullptr, {}},
        {"run", false, action_run, nullptr, {}},
        {"walk", false, action_walk, nullptr, {}},
        {"creature hurt: sets after the human ones", true, action_hurt, nullptr, {110}},
        {"creature dying", true, action_dying, nullptr, {108}},
        {"creature attack", true, action_attack, nullptr, {106}},
        {"creature rising", true, action_rise, nullptr, {}},
    };
    for (const sound_case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        test_support::sound_recorder sounds(40, 60);
        unit* u = c.creature ? standing_creature(5, 'C', 3) : standing_human(5);
        // Humans get body type 2 here, which decides the hurt sound.
        if (!c.creature) u->body_type = 2;
        if (c.gear) c.gear(u);
        unit_set_animation(u, c.action);
        EXPECT_EQ(sounds.played(), c.played);
    }
}

TEST_F(Animation, IdleRemarksAndCreatureFootstepsComeByChance) {
    struct chance {
        const char* what;
        bool creature;
        i32 action;
        bool (*heard)(i32 draw);
        i32 sound;
    } cases[] = {
        {"a human stands: 4 in 100", false, action_stand, [](i32 r) { return r % 100 > 95; }, 43 + 6 * 1},
        {"a human fidgets sheathed", false, action_fidget_sheathed, [](i32 r) { return r % 100 > 95; }, 43 + 6 * 1},
        {"a creature stands", true, action_stand, [](i32 r) { return r % 100 > 95; }, 43 + 6 * 11},
        {"a creature walks: 24 in 100", true, action_walk, [](i32 r) { return r % 100 >= 76; }, 43 + 6 * 11},
    };
    for (const chance& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        test_support::sound_recorder sounds(40, 60);
        unit* u = c.creature ? standing_creature(5, 'C', 3) : standing_human(5);
        if (!c.creature) u->body_type = 1;
        // A fixed seed makes the sequence of draws repeatable.
        random_seed = 77;
        std::vector<i32> expected;
        for (i32 n = 0; n < 300; ++n) {
            // Each draw is predicted, then the seed is restored, so unit_set_animation draws the
            // same number. The prediction assumes one draw for each call.
            const u32 before = random_seed;
            if (c.heard(random_next())) expected.push_back(c.sound);
            random_seed = before;
            unit_set_animation(u, c.action);
        }
        EXPECT_EQ(sounds.played(), expected);
        // More than three hits in 300 calls shows that the chance really fires.
        EXPECT_GT(expected.size(), 3u);
    }
}

}  // namespace
