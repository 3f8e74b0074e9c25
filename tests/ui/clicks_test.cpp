// Clicks on the location view: the ground, members, strangers, bodies, piles
// and objects under the pointer, and a single and a double click and a band
// through the window procedure. After every click the selection holds only
// live members and every order names things that exist.
#include <gtest/gtest.h>

#include "items/ground_piles.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "platform/headless/headless.h"
#include "shell/input.h"
#include "shell/winmain.h"
#include "support/harness/clicks_fixture.h"
#include "support/shell_harness.h"
#include "support/unit_records.h"
#include "ui/bag_strip.h"
#include "ui/game_screen.h"
#include "ui/hit_test.h"
#include "ui/panels.h"
#include "units/units.h"
#include "view/hover.h"
#include "world/cell_map.h"
#include "world/location_map.h"

namespace {

using clicks_fixture::ground_x;
using clicks_fixture::ground_y;
using panel_fixture::member;
using panel_fixture::select_members;

// Tests click at the fixture's ground point ground_x, ground_y. What lies under the pointer is set
// by hand through hovered_unit, hovered_pile and the other hover globals before each click.
class MapClick : public clicks_fixture::clicks {};

// Each selected member gets a move order to the cell that cell_at_screen finds under the point,
// with unit_flag_hold_position set. An unselected member keeps mode 0.
TEST_F(MapClick, TheGroundSendsTheSelectionThere) {
    select_members({0, 2});
    const clicks_fixture::cell c = clicks_fixture::cell_at_screen(ground_x, ground_y);
    click_at(ground_x, ground_y);
    for (i32 k : {0, 2}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(member(k)->mode & mode_low_nibble, unit_mode_move);
        EXPECT_EQ(member(k)->dest_row, c.row);
        EXPECT_EQ(member(k)->dest_col, c.col);
        EXPECT_TRUE(member(k)->flags & unit_flag_hold_position);
    }
    EXPECT_EQ(member(1)->mode, 0) << "an unselected member stays";
}

// A dying hero blocks the click. So does any panel other than the map, even with hover_code set to
// hit_view; for the panels, do_click is called with the pointer and hover code set by hand.
TEST_F(MapClick, NothingWhileTheHeroCannotActOrAnotherPanelIsOpen) {
    hero->action = action_dying;
    click_at(ground_x, ground_y);
    EXPECT_EQ(hero->mode, 0);
    hero->action = action_stand_sheathed;
    for (i32 panel : {panel_character, panel_journal, panel_dialogue, panel_world_map, panel_exchange}) {
        panel_mode = panel;
        mouse_x = ground_x;
        mouse_y = ground_y;
        hover_code = hit_view;
        do_click();
        EXPECT_EQ(hero->mode, 0) << "panel " << panel;
    }
}

// With no modifier, a hovered member becomes the only selection and the current unit. With shift
// held, it is put first, ahead of the earlier selection. With ctrl held, the hero gets a talk
// order to it and the selection stays as it was.
TEST_F(MapClick, AMemberUnderThePointerIsSelectedTalkedToOrAdded) {
    hovered_unit = unit_id_of(member(2));
    click_at(ground_x, ground_y);
    EXPECT_EQ(selection[0], member(2));
    EXPECT_EQ(selection[1], nullptr);
    EXPECT_EQ(current_unit, member(2));

    shift_held = 1;
    hovered_unit = unit_id_of(member(1));
    click_at(ground_x, ground_y);
    EXPECT_EQ(selection[0], member(1));
    EXPECT_EQ(selection[1], member(2));

    shift_held = 0;
    ctrl_held = 1;
    click_at(ground_x, ground_y);
    expect_talk_order(member(1));
    EXPECT_EQ(selection[1], member(2)) << "talking changes no selection";
}

// A unit with kind_removed set is a body. One with person_id 9 gets the hero's talk order. One
// with person_id 10 is searched by the first selected member, who goes to the body's cell 50,20
// with the body as target, while the other selected member stays idle.
TEST_F(MapClick, ABodyIsTalkedToWhenItIsAPersonOfTheStoryElseSearched) {
    select_members({1, 2});
    unit* body = stranger(100, 50, 20);
    body->kind |= kind_removed;
    hovered_unit = unit_id_of(body);
    body->person_id = 9;
    click_at(ground_x, ground_y);
    expect_talk_order(body);
    EXPECT_EQ(member(1)->mode, 0);

    // The talk order from the first click is cleared so the second click's result is seen alone.
    hero->mode = 0;
    body->person_id = 10;
    click_at(ground_x, ground_y);
    EXPECT_EQ(hero->mode, 0);
    EXPECT_EQ(member(1)->mode, order_go) << "the first selected goes to search it";
    EXPECT_EQ(member(1)->target, unit_id_of(body));
    EXPECT_EQ(member(1)->dest_row, 50);
    EXPECT_EQ(member(1)->dest_col, 20);
    EXPECT_EQ(member(2)->mode, 0);
}

// Talking needs a person number and no drawn weapons on either side. The exception is a creature
// (kind 'W') with drawn weapons, which is still talked to. A member's drawn weapons stop talk even
// with an unarmed trader.
TEST_F(MapClick, AStrangerWithAPersonNumberIsTalkedToWhileNobodyIsArmed) {
    struct stranger_case {
        const char* what;
        bool creature, stranger_armed, member_armed;
        bool talk;
    };
    const stranger_case cases[] = {
        {"a trader", false, false, false, true},
        {"an armed human", false, true, false, false},
        {"an armed creature", true, true, false, true},
        {"a trader while a member is armed", false, false, true, false},
    };
    for (const stranger_case& c : cases) {
        SCOPED_TRACE(c.what);
        // reset_orders clears the last case's orders, and each case makes the stranger again as
        // unit 100.
        reset_orders();
        select_members({0, 1});
        unit* other = stranger(100, 50, 20);
        other->person_id = 40;
        if (c.creature) other->kind = 'W';
        if (c.stranger_armed) other->flags |= unit_flag_weapons_drawn;
        if (c.member_armed) member(1)->flags |= unit_flag_weapons_drawn;
        hovered_unit = unit_id_of(other);
        click_at(ground_x, ground_y);
        if (c.talk) expect_talk_order(other);
        else EXPECT_NE(hero->mode, order_talk);
        // With a member armed, the hero may still get some other order, so mode 0 is checked only
        // when no member is armed.
        if (!c.talk && !c.member_armed) {
            EXPECT_EQ(hero->mode, 0) << "an armed stranger is left alone";
        }
    }
}

// Only members with drawn weapons attack. Their order gains mode_player_attack, path[1] holds
// path_end and hold position is cleared. The party group takes the enemy's band 5 as enemy_group
// and raises its alarm, while unarmed members move to the clicked cell holding position.
TEST_F(MapClick, ArmedMembersAttackTheHoveredStrangerAndTheOthersWalkToIt) {
    select_members({0, 1, 2});
    unit* enemy = stranger(100, 50, 20);
    groups[5].first_unit = 100;
    groups[5].count = 1;
    enemy->group_index = 5;
    member(1)->flags |= unit_flag_weapons_drawn | unit_flag_hold_position;
    hovered_unit = unit_id_of(enemy);
    const clicks_fixture::cell c = clicks_fixture::cell_at_screen(ground_x, ground_y);
    click_at(ground_x, ground_y);
    EXPECT_EQ(member(1)->mode, order_attack | mode_player_attack);
    EXPECT_EQ(member(1)->target, unit_id_of(enemy));
    EXPECT_EQ(member(1)->path[1], path_end);
    EXPECT_FALSE(member(1)->flags & unit_flag_hold_position);
    EXPECT_EQ(player_group->enemy_group, 5);
    EXPECT_EQ(player_group->alarm, 1);
    for (i32 k : {0, 2}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(member(k)->mode, order_move);
        EXPECT_EQ(member(k)->dest_row, c.row);
        EXPECT_EQ(member(k)->dest_col, c.col);
        EXPECT_TRUE(member(k)->flags & unit_flag_hold_position);
    }
}

// A stranger flagged unit_flag_phantom draws no attack from an armed member and raises no alarm,
// even though it belongs to band 5.
TEST_F(MapClick, APhantomIsNoEnemy) {
    select_members({1});
    unit* ghost = stranger(100, 50, 20);
    ghost->group_index = 5;
    ghost->flags |= unit_flag_phantom;
    member(1)->flags |= unit_flag_weapons_drawn;
    hovered_unit = unit_id_of(ghost);
    click_at(ground_x, ground_y);
    EXPECT_EQ(member(1)->mode, 0);
    EXPECT_EQ(player_group->alarm, 0);
}

// Member 2 is listed first, so it searches while member 1 stays idle. A ground pile gives target 0
// and the hovered cell. A holder's pile is found from the top byte of its palette, which is pile
// index + 1, and gives that byte negated as target with the pile's own cell. Static sprite 7 holds
// pile 1, giving -2 at 61,31; map object 3 holds pile 0, giving -1 at 60,30.
TEST_F(MapClick, PilesAndTheirHoldersAreSearchedByTheFirstSelected) {
    select_members({2, 1});
    location_piles[0].row = 60;
    location_piles[0].col = 30;
    location_piles[1].row = 61;
    location_piles[1].col = 31;
    location_pile_count = 2;
    static_sprites[7].palette = 2u << 24;  // holds pile 1 (index + 1 = 2)
    map_objects[3].palette = 1u << 24;
    struct holder_case {
        const char* what;
        i32 pile, pile_row, pile_col, static_sprite, map_object;
        i16 target;
        u8 row, col;
    };
    const holder_case cases[] = {
        {"a pile on the ground", 0, 44, 12, -1, -1, 0, 44, 12},
        {"a static sprite's pile", -1, 0, 0, 7, -1, -2, 61, 31},
        {"a map object's pile", -1, 0, 0, -1, 3, -1, 60, 30},
    };
    for (const holder_case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_orders();
        hovered_pile = c.pile;
        hovered_pile_row = c.pile_row;
        hovered_pile_col = c.pile_col;
        hovered_static_sprite = c.static_sprite;
        hovered_map_object = c.map_object;
        click_at(ground_x, ground_y);
        EXPECT_EQ(member(2)->mode, order_go);
        EXPECT_EQ(member(2)->target, c.target);
        EXPECT_EQ(member(2)->dest_row, c.row);
        EXPECT_EQ(member(2)->dest_col, c.col);
        EXPECT_EQ(member(1)->mode, 0);
    }
}

// Only member 1 shoots: it has a bow in slot_ranged, ammunition with bane 0, weapon_choice 1 and
// drawn weapons. Its target is map object 4 as -5, the index plus one negated, at the clicked
// cell. Member 2 is armed but has no bow, so like the hero it only moves there.
TEST_F(MapClick, AMapObjectIsShotWithFireArrowsByReadyArchersOnly) {
    select_members({0, 1, 2});
    const u16 bow = test_support::new_item(category_ranged, 1);
    member(1)->equipment[slot_ranged] = bow;
    member(1)->ammo = test_support::new_ammunition(200, 20);
    items[member(1)->ammo].bane = 0;
    member(1)->weapon_choice = 1;
    member(1)->flags |= unit_flag_weapons_drawn;
    member(2)->flags |= unit_flag_weapons_drawn;  // armed, but no archer
    hovered_map_object = 4;
    const clicks_fixture::cell c = clicks_fixture::cell_at_screen(ground_x, ground_y);
    click_at(ground_x, ground_y);
    EXPECT_EQ(member(1)->mode, order_attack | mode_player_attack);
    EXPECT_EQ(member(1)->target, -5);
    EXPECT_EQ(member(1)->dest_row, c.row);
    EXPECT_EQ(member(1)->dest_col, c.col);
    for (i32 k : {0, 2}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(member(k)->mode, order_move);
        EXPECT_EQ(member(k)->dest_row, c.row);
    }
}

// In cursor_place_target mode, a click sends every selected member to go to the cell and returns
// the cursor to cursor_plain.
TEST_F(MapClick, TheShovelsPlaceTargetingSendsTheSelectionToDig) {
    select_members({0, 1});
    cursor_mode = cursor_place_target;
    const clicks_fixture::cell c = clicks_fixture::cell_at_screen(ground_x, ground_y);
    click_at(ground_x, ground_y);
    for (i32 k : {0, 1}) {
        EXPECT_EQ(member(k)->mode & mode_low_nibble, unit_mode_go);
        EXPECT_EQ(member(k)->dest_row, c.row);
    }
    EXPECT_EQ(cursor_mode, cursor_plain);
}

// ---------------------------------------------------------------- through the window procedure

class WindowClicks : public clicks_fixture::clicks {
protected:
    // open_logged_window provides the main_window that window_proc is called with. Members 0 and 1
    // are selected before every test here.
    void SetUp() override {
        clicks::SetUp();
        test_support::open_logged_window();
        select_members({0, 1});
    }
    // mouse_lparam packs the point as the lparam of a mouse message sent straight to window_proc.
    static void send(u32 message, i32 x, i32 y) {
        window_proc(main_window, message, 0, plat::headless::mouse_lparam(x, y));
    }
    // The running flag is compared as a bool, since only whether unit_flag_running is set matters.
    static void expect_walking_to(clicks_fixture::cell c, bool running) {
        for (i32 k : {0, 1}) {
            SCOPED_TRACE(k);
            EXPECT_EQ(member(k)->mode & mode_low_nibble, unit_mode_move);
            EXPECT_EQ(member(k)->dest_row, c.row);
            EXPECT_EQ(member(k)->dest_col, c.col);
            EXPECT_EQ((member(k)->flags & unit_flag_running) != 0, running);
        }
    }
};

// A release does not act at once: it sets click_pending and keeps wparam and lparam. Posting
// WM_USER + 1 with them then plays the click as a walk, clearing running even for member 0, who
// had it set. A down, up, double click and up at a second point leaves nothing pending and makes
// both members run there.
TEST_F(WindowClicks, ASingleClickOnTheGroundWalksADoubleClickRuns) {
    member(0)->flags |= unit_flag_running;
    send(plat::WM_LBUTTONDOWN, ground_x, ground_y);
    send(plat::WM_LBUTTONUP, ground_x, ground_y);
    ASSERT_EQ(click_pending, 1);
    EXPECT_EQ(member(0)->mode, 0) << "held back for a double click";
    window_proc(main_window, plat::WM_USER + 1, pending_click_wparam, pending_click_lparam);
    expect_walking_to(clicks_fixture::cell_at_screen(ground_x, ground_y), false);
    EXPECT_EQ(member(0)->action, action_walk_sheathed);

    const i32 x = ground_x + 100, y = ground_y + 64;
    send(plat::WM_LBUTTONDOWN, x, y);
    send(plat::WM_LBUTTONUP, x, y);
    send(plat::WM_LBUTTONDBLCLK, x, y);
    send(plat::WM_LBUTTONUP, x, y);
    EXPECT_EQ(click_pending, 0);
    expect_walking_to(clicks_fixture::cell_at_screen(x, y), true);
}

TEST_F(WindowClicks, ABandDraggedAroundMembersSelectsThemAndGivesNoOrder) {
    select_members({0});
    const i32 x1 = member(1)->cell_x, y1 = member(1)->cell_y;
    const i32 x2 = member(2)->cell_x, y2 = member(2)->cell_y;
    // Screen points are the members' cell positions plus the view offset, so the band reaches 5
    // pixels past members 1 and 2.
    send(plat::WM_LBUTTONDOWN, x1 - 5 + view_offset_x, y1 - 5 + view_offset_y);
    send(plat::WM_MOUSEMOVE, x2 + 5 + view_offset_x, y2 + 5 + view_offset_y);
    band_drag = 4;  // three ticks later
    // Since band_drag is past its start, the release ends a band instead of a click. Nothing is
    // left pending, band_drag returns to 0, members 1 and 2 become the selection in that order,
    // and neither gets an order.
    send(plat::WM_LBUTTONUP, x2 + 5 + view_offset_x, y2 + 5 + view_offset_y);
    EXPECT_EQ(click_pending, 0);
    EXPECT_EQ(band_drag, 0);
    EXPECT_EQ(selection[0], member(1));
    EXPECT_EQ(selection[1], member(2));
    EXPECT_EQ(member(1)->mode, 0);
}

}  // namespace
