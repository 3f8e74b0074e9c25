// Party orders: moving and interacting, weapon choice, drawing and sheathing
// weapons, attacking and ceasing the fight.
#include <gtest/gtest.h>

#include <initializer_list>

#include "items/held_item.h"
#include "items/item_types.h"
#include "shell/input.h"
#include "support/harness/panel_fixture.h"
#include "support/unit_records.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "units/units.h"

namespace {

using panel_fixture::member;
using panel_fixture::select_members;

class PartyOrders : public panel_fixture::game_screen {
protected:
    void SetUp() override {
        game_screen::SetUp();
        panel_fixture::make_party(20, 5);
        select_members({0});
    }
    void TearDown() override {
        shift_held = 0;
        game_screen::TearDown();
    }
};

TEST_F(PartyOrders, EverySelectedMemberWalksToTheCellAndHoldsIt) {
    select_members({0, 2, 3});
    for (i32 k = 0; k < 5; ++k) member(k)->target = 7;
    order_selection(40, 50, unit_mode_move);
    for (i32 k : {0, 2, 3}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(member(k)->target, 0);
        EXPECT_TRUE(member(k)->flags & unit_flag_hold_position);
        EXPECT_EQ(member(k)->dest_row, 40);
        EXPECT_EQ(member(k)->dest_col, 50);
        EXPECT_EQ(member(k)->mode & mode_low_nibble, unit_mode_move);
    }
    for (i32 k : {1, 4}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(member(k)->target, 7);
        EXPECT_FALSE(member(k)->flags & unit_flag_hold_position);
    }
}

TEST_F(PartyOrders, AnOrderToACellOffTheGridIsNotGiven) {
    for (const auto& [row, col] : {std::pair{256, 10}, std::pair{-1, 10}, std::pair{10, 160}, std::pair{10, -1}}) {
        order_selection(row, col, unit_mode_go);
        EXPECT_EQ(member(0)->flags & unit_flag_hold_position, 0) << row << "," << col;
        EXPECT_EQ(member(0)->mode, 0) << row << "," << col;
    }
}

TEST_F(PartyOrders, OnlyTheFirstSelectedGoesToSearch) {
    select_members({1, 2});
    struct interact_case {
        const char* what;
        i16 target;
        bool given;
    };
    const interact_case cases[] = {
        {"a body", 25, true},
        {"the pile on the cell", 0, true},
        {"a pile held by an object", -3, true},
        {"no such unit", 2001, false},
        {"no such pile", -201, false},
    };
    for (const interact_case& c : cases) {
        member(1)->mode = 0;
        member(1)->target = 99;
        selection_order_interact(c.target, 30, 31);
        EXPECT_EQ(member(1)->mode, c.given ? order_go : 0) << c.what;
        EXPECT_EQ(member(1)->target, c.given ? c.target : 99) << c.what;
        if (c.given) {
            EXPECT_EQ(member(1)->dest_row, 30) << c.what;
        }
        EXPECT_EQ(member(2)->mode, 0) << c.what;
    }
}

TEST_F(PartyOrders, WeaponChoiceGoesToTheFirstOrWithShiftToEveryoneWhoCanShoot) {
    const u16 bow = test_support::new_item(category_ranged, 115);
    struct choice_case {
        const char* what;
        i32 shift;
        i32 choice;
        i8 before[3];    // members 0-2, all selected; member 1 has no bow
        i8 after[3];
    };
    const choice_case cases[] = {
        {"ranged for the first only", 0, 1, {0, 0, 0}, {1, 0, 0}},
        {"ranged with shift for those with a bow", 1, 1, {0, 0, 0}, {1, 0, 1}},
        {"melee with shift for everyone", 1, 0, {1, 1, 1}, {0, 0, 0}},
        {"the toggle turns ranged to melee", 1, -1, {1, 1, 1}, {0, 0, 0}},
        {"the toggle turns melee to ranged where a bow is", 1, -1, {0, 0, 0}, {1, 0, 1}},
    };
    select_members({0, 1, 2});
    member(0)->equipment[slot_ranged] = bow;
    member(2)->equipment[slot_ranged] = bow;
    for (const choice_case& c : cases) {
        shift_held = c.shift;
        for (i32 k = 0; k < 3; ++k) member(k)->weapon_choice = c.before[k];
        selection_set_weapon_choice(c.choice);
        for (i32 k = 0; k < 3; ++k) EXPECT_EQ(member(k)->weapon_choice, c.after[k]) << c.what << " member " << k;
        EXPECT_EQ(action_bar[0] & action_button_pressed, action_button_pressed) << c.what;
        EXPECT_TRUE(ui_pressed_flags & pressed_action_button) << c.what;
    }
}

TEST_F(PartyOrders, ACreatureKeepsItsOwnCountersInTheWeaponChoiceByte) {
    unit* skeleton = member(1);
    skeleton->kind = 'L';
    skeleton->weapon_choice = 3;  // revivals left
    select_members({1});
    selection_set_weapon_choice(0);
    selection_set_weapon_choice(-1);
    EXPECT_EQ(skeleton->weapon_choice, 3);
}

TEST_F(PartyOrders, SpaceFollowsTheFirstSelectedUnitsStance) {
    struct unit_case {
        i8 action_before;
        u8 flags_before;
        u8 frame_before;
        i8 action_after;
        u8 frame_after;  // a walk keeps its frame, anything else starts anew
    };
    struct toggle_case {
        const char* what;
        unit_case first, second;
        bool drawn_after;
    };
    const u8 drawn = unit_flag_weapons_drawn;
    const toggle_case cases[] = {
        {"sheathed standing and walking draw",
         {action_stand_sheathed, 0, 3, action_stand, 0}, {action_walk_sheathed, 0, 4, action_walk, 4}, true},
        {"drawn fidget and run put away",
         {action_fidget, drawn, 2, action_fidget_sheathed, 0}, {action_run, drawn, 5, action_run_sheathed, 5}, false},
        {"the first decides, the other is already sheathed",
         {action_stand, drawn, 2, action_stand_sheathed, 0}, {action_walk_sheathed, 0, 6, action_walk_sheathed, 6}, false},
        {"the first decides, the other is already drawn",
         {action_stand_sheathed, 0, 1, action_stand, 0}, {action_walk, drawn, 6, action_walk, 6}, true},
    };
    select_members({1, 2});
    for (const toggle_case& c : cases) {
        player_group->alarm = 1;
        const unit_case* expected[2] = {&c.first, &c.second};
        for (i32 k = 0; k < 2; ++k) {
            member(k + 1)->action = expected[k]->action_before;
            member(k + 1)->flags = expected[k]->flags_before;
            member(k + 1)->frame = expected[k]->frame_before;
        }
        selection_toggle_weapons();
        for (i32 k = 0; k < 2; ++k) {
            EXPECT_EQ(member(k + 1)->action, expected[k]->action_after) << c.what << " unit " << k;
            EXPECT_EQ(member(k + 1)->frame, expected[k]->frame_after) << c.what << " unit " << k;
            EXPECT_EQ((member(k + 1)->flags & drawn) != 0, c.drawn_after) << c.what << " unit " << k;
        }
        EXPECT_EQ(player_group->alarm, c.drawn_after ? 1 : 0) << c.what;
        EXPECT_EQ(action_bar[1], (c.drawn_after ? icon_weapons_drawn : icon_weapons_sheathed) | action_button_pressed)
            << c.what;
    }
}

TEST_F(PartyOrders, PuttingWeaponsAwayEndsAnAttack) {
    unit* u = member(1);
    select_members({1});
    u->flags = unit_flag_weapons_drawn;
    u->mode = order_attack | mode_follow_leader;
    u->target = 40;
    u->action = action_walk;
    u->path[0] = 3;
    selection_toggle_weapons();
    EXPECT_EQ(u->action, action_stand_sheathed);
    EXPECT_EQ(u->target, 0);
    EXPECT_EQ(u->mode, mode_replan | mode_follow_leader);
    EXPECT_EQ(u->path[0], path_end);
}

TEST_F(PartyOrders, ADyingOrRemovedMemberIsLeftAlone) {
    select_members({0, 1, 2});
    member(1)->action = action_dying;
    member(2)->kind = kind_removed;
    selection_toggle_weapons();
    EXPECT_TRUE(member(0)->flags & unit_flag_weapons_drawn);
    EXPECT_EQ(member(1)->flags, 0);
    EXPECT_EQ(member(1)->action, action_dying);
    EXPECT_EQ(member(2)->flags, 0);
}

// A creature's animations are actions 0-5 only: drawing or sheathing changes
// its flag and never puts it into a human's sheathed action.
TEST_F(PartyOrders, ACreatureChangesItsFlagButNeverItsAction) {
    unit* spider = member(1);
    spider->kind = 'M';
    spider->action = action_walk;
    spider->frame = 2;
    select_members({0, 1});
    selection_toggle_weapons();  // draw
    EXPECT_TRUE(spider->flags & unit_flag_weapons_drawn);
    selection_toggle_weapons();  // put away
    EXPECT_FALSE(spider->flags & unit_flag_weapons_drawn);
    EXPECT_EQ(spider->action, action_walk);
    EXPECT_EQ(spider->frame, 2);

    spider->action = action_stand;
    spider->flags = unit_flag_weapons_drawn;
    spider->mode = order_attack;
    member(0)->flags = unit_flag_weapons_drawn;
    selection_toggle_weapons();
    EXPECT_EQ(spider->action, action_stand);
    EXPECT_EQ(spider->mode & mode_low_nibble, unit_mode_idle);

    spider->flags = unit_flag_weapons_drawn;
    party_cease_fight();
    EXPECT_EQ(spider->action, action_stand);
    EXPECT_FALSE(spider->flags & unit_flag_weapons_drawn);
}

TEST_F(PartyOrders, CeasingTheFightSendsEveryoneButTheHeroBackToTheLeader) {
    player_group->alarm = 1;
    for (i32 k = 0; k < 5; ++k) {
        member(k)->flags = unit_flag_weapons_drawn | unit_flag_hold_position;
        member(k)->mode = order_attack;
        member(k)->action = action_stand;
    }
    member(2)->action = action_blow;       // no sheathed form: keeps its weapons
    member(3)->action = action_walk;       // walks on sheathed, its step kept
    member(3)->frame = 4;
    member(4)->kind = kind_removed;        // left alone
    party_cease_fight();
    EXPECT_EQ(player_group->alarm, 0);
    EXPECT_EQ(member(0)->mode, order_attack);
    EXPECT_TRUE(member(0)->flags & unit_flag_weapons_drawn);
    for (i32 k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(member(k)->mode, mode_follow_leader | mode_replan);
        EXPECT_EQ(member(k)->path[1], path_end);
        EXPECT_FALSE(member(k)->flags & unit_flag_hold_position);
    }
    EXPECT_EQ(member(1)->action, action_stand_sheathed);
    EXPECT_FALSE(member(1)->flags & unit_flag_weapons_drawn);
    EXPECT_EQ(member(2)->action, action_blow);
    EXPECT_TRUE(member(2)->flags & unit_flag_weapons_drawn);
    EXPECT_EQ(member(3)->action, action_walk_sheathed);
    EXPECT_EQ(member(3)->frame, 4);
    EXPECT_EQ(member(4)->mode, order_attack);
}

TEST_F(PartyOrders, AttackWithoutAnEnemyNearbyOnlyShowsTheButton) {
    player_group->alarm = 0;
    member(1)->mode = order_move;
    party_attack_nearest_group();
    EXPECT_EQ(player_group->alarm, 0);
    EXPECT_EQ(member(1)->mode, order_move);
    EXPECT_EQ(action_bar[1], icon_weapons_drawn | action_button_pressed);
}

}  // namespace
