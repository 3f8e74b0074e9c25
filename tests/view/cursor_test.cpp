// The pointer's picture over each kind of thing on the location view, the
// exit under the pointer, and the rubber band's selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "data/world_database.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "shell/game_modes.h"
#include "shell/input.h"
#include "sound/sound.h"
#include "support/harness/clicks_fixture.h"
#include "support/unit_records.h"
#include "ui/bag_strip.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "units/units.h"
#include "view/cursor.h"
#include "view/hover.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/location_map.h"
#include "world/travel.h"

namespace {

using panel_fixture::member;
using panel_fixture::select_members;

// This is the resting place of the pointer: inside the map area, away from its edges and from an
// open strip.
constexpr i32 pointer_x = 600, pointer_y = 300;

class Cursor : public clicks_fixture::clicks {
protected:
    // Exits, the ship, the village and video playback are cleared before each test, because the
    // cursor choice reads all of them.
    void SetUp() override {
        clicks::SetUp();
        mouse_x = pointer_x;
        mouse_y = pointer_y;
        exit_zone_count = 0;
        ship_location = 0;
        current_village = nullptr;
        video_playing = 0;
    }
    void TearDown() override {
        exit_zone_count = 0;
        std::memset(exit_zones, 0, sizeof exit_zones);
        current_village = nullptr;
        clicks::TearDown();
    }
    // Returns a reference to the cell word under the pointer, so a test can mark it or overwrite
    // it.
    static u32& cell_under_pointer() {
        const clicks_fixture::cell c = clicks_fixture::cell_at_screen(mouse_x, mouse_y);
        return cell_at(c.row, c.col);
    }
    // The cell under the pointer lies in zone `index`, which leads to `target`.
    static void exit_zone_under_pointer(i32 index, i8 location, i8 target) {
        const clicks_fixture::cell c = clicks_fixture::cell_at_screen(mouse_x, mouse_y);
        exit_zone& z = exit_zones[index];
        z.location = location;
        z.target = target;
        // The zone spans the pointer cell's column from one row above to one row below, so the
        // cell lies inside it whatever the row bounds are measured from.
        z.first_row = static_cast<u16>(c.row - 1);
        z.last_row = static_cast<u16>(c.row + 1);
        z.first_col = static_cast<u16>(c.col);
        z.last_col = static_cast<u16>(c.col);
        exit_zone_count = index + 1;
        // The cell is also given the exit mark. The zones are searched only for a marked cell, as
        // the later test of a marked cell in no zone shows.
        cell_under_pointer() |= cell_exit;
    }
    static void arm_fire_archer(unit* u) {
        u->equipment[slot_ranged] = test_support::new_item(category_ranged, 101);
        // The ammunition's bane is set to 0, which the fire-arrow test counts as fire arrows; bane
        // 3 there does not count.
        u->ammo = test_support::new_ammunition(200, 20);
        items[u->ammo].bane = 0;
        u->weapon_choice = 1;
        u->flags |= unit_flag_weapons_drawn;
    }
};

TEST_F(Cursor, OffTheMapAreaOnAnotherPanelOrWhileCarryingThePointerKeepsItsMode) {
    hovered_pile = 0;  // something to take would be under the pointer
    struct place_case {
        const char* what;
        i32 x, y, strip;
        i32 expected;
    };
    // The map area starts at column 140 and ends at row 708. With the strip open it ends above row
    // 638.
    const place_case places[] = {
        {"on the map", 600, 300, 0, cursor_take},
        {"left of it", 139, 300, 0, cursor_plain_pointer},
        {"below it", 600, 709, 0, cursor_plain_pointer},
        {"its last row", 600, 708, 0, cursor_take},
        {"the row above an open strip", 600, 638, 1, cursor_plain_pointer},
        {"two rows above it", 600, 637, 1, cursor_take},
    };
    for (const place_case& p : places) {
        mouse_x = p.x;
        mouse_y = p.y;
        bag_strip_unit = p.strip;
        EXPECT_EQ(cursor_under_mouse(), p.expected) << p.what;
    }
    mouse_x = pointer_x;
    mouse_y = pointer_y;
    bag_strip_unit = 0;
    // Placing a target still gives the normal choice for what lies under the pointer. Holding an
    // item shows the item picture instead.
    cursor_mode = cursor_place_target;
    EXPECT_EQ(cursor_under_mouse(), cursor_take);
    cursor_mode = cursor_item_held;
    EXPECT_EQ(cursor_under_mouse(), cursor_item_picture);
    cursor_mode = cursor_plain;
    panel_mode = panel_character;
    EXPECT_EQ(cursor_under_mouse(), cursor_plain_pointer);
    panel_mode = panel_map;
    video_playing = 1;
    EXPECT_EQ(cursor_under_mouse(), cursor_plain_pointer);
}

TEST_F(Cursor, OverAUnit) {
    unit* other = stranger(100, 50, 20);
    struct unit_case {
        const char* what;
        u8 kind, flags, person, other_flags;
        bool member_armed, hero_armed, shift, ctrl;
        i32 expected;
    };
    const unit_case cases[] = {
        {"a trader", 0, 0, 40, 0, false, false, false, false, cursor_talk},
        {"a trader while a selected member is armed", 0, 0, 40, 0, true, false, false, false, cursor_attack},
        {"a trader with Shift", 0, 0, 40, 0, false, false, true, false, cursor_no_action},
        {"a trader while the hero is armed", 0, 0, 40, 0, false, true, false, false, cursor_no_action},
        {"an armed human", 0, unit_flag_weapons_drawn, 40, 0, false, false, false, false, cursor_no_action},
        {"an armed creature", 'W', unit_flag_weapons_drawn, 40, 0, false, false, false, false, cursor_talk},
        {"a creature without a person number", 'W', 0, 255, 0, false, false, false, false, cursor_no_action},
        {"the same, a member armed", 'W', 0, 255, 0, true, false, false, false, cursor_attack},
        {"a body", kind_removed, 0, 40, 0, true, false, false, false, cursor_take},
        {"a phantom", 0, unit_flag_phantom, 255, 0, true, false, false, false, cursor_talk},
    };
    // Only member 1 is selected. The hero's own drawn weapons are tested apart from the members'
    // weapons.
    select_members({1});  // the hero stands apart: its own weapons count on their own
    for (const unit_case& c : cases) {
        other->kind = c.kind;
        other->flags = c.flags;
        other->person_id = c.person;
        member(1)->flags = c.member_armed ? unit_flag_weapons_drawn : 0;
        hero->flags = c.hero_armed ? unit_flag_weapons_drawn : 0;
        shift_held = c.shift;
        ctrl_held = c.ctrl;
        // Each case sets the hovered unit again, so cases do not depend on one another.
        hovered_unit = unit_id_of(other);
        EXPECT_EQ(cursor_under_mouse(), c.expected) << c.what;
    }
}

TEST_F(Cursor, OverAMemberOfTheParty) {
    hovered_unit = unit_id_of(member(2));
    EXPECT_EQ(cursor_under_mouse(), cursor_plain_pointer);
    // Ctrl turns a party member from a plain pointer into someone to talk to.
    ctrl_held = 1;
    EXPECT_EQ(cursor_under_mouse(), cursor_talk);
}

TEST_F(Cursor, FireArrowsAtAVillagesTargetableObjectComeFirst) {
    const i32 object = 6;
    map_objects[object].flags = 0x01;
    // A pile is also under the pointer. The fire-arrows cursor takes precedence over it only while
    // an archer is ready with fire arrows, inside a village, and aimed at an object whose flag is
    // set.
    hovered_map_object = object;
    hovered_pile = 2;
    select_members({0, 1});
    arm_fire_archer(member(1));
    current_village = &villages[0];
    EXPECT_EQ(cursor_under_mouse(), cursor_fire_arrows);
    member(1)->weapon_choice = 0;
    EXPECT_EQ(cursor_under_mouse(), cursor_take) << "no archer ready: the pile";
    member(1)->weapon_choice = 1;
    items[member(1)->ammo].bane = 3;
    EXPECT_EQ(cursor_under_mouse(), cursor_take) << "no fire arrows";
    items[member(1)->ammo].bane = 0;
    current_village = nullptr;
    EXPECT_EQ(cursor_under_mouse(), cursor_take) << "outside a village";
    current_village = &villages[0];
    map_objects[object].flags = 0;
    EXPECT_EQ(cursor_under_mouse(), cursor_take) << "an object that cannot be shot at";
}

TEST_F(Cursor, PileHoldersAndTheCellUnderThePointer) {
    map_objects[3].palette = 1u << 24;
    hovered_map_object = 3;
    EXPECT_EQ(cursor_under_mouse(), cursor_take);
    map_objects[3].palette = 0;
    hovered_static_sprite = 8;
    EXPECT_EQ(cursor_under_mouse(), cursor_take);
    hovered_static_sprite = -1;
    hovered_interior_sprite = 17;
    EXPECT_EQ(cursor_under_mouse(), cursor_take);
    hovered_interior_sprite = -1;
    // With no pile holder hovered, the cell decides: an open cell gives a plain pointer, while a
    // blocked or occupied cell gives no action.
    EXPECT_EQ(cursor_under_mouse(), cursor_plain_pointer) << "an object without a pile: the cell decides";
    cell_under_pointer() |= cell_blocked;
    EXPECT_EQ(cursor_under_mouse(), cursor_no_action);
    cell_under_pointer() = 77;  // someone the frame did not find under the pointer stands there
    EXPECT_EQ(cursor_under_mouse(), cursor_no_action);
}

TEST_F(Cursor, ExitZonesNameTheirTarget) {
    struct exit_case {
        const char* what;
        i8 target;
        i32 ship;
        i32 expected, exit;
    };
    const exit_case cases[] = {
        {"another location", 12, 0, cursor_other_location, 12},
        {"the world map", exit_target_world_map, 0, cursor_leave_to_map, exit_target_world_map},
        {"the ship, moored here", exit_target_ship, 1, cursor_leave_to_map, exit_target_ship},
        {"the ship, with no ship anywhere", exit_target_ship, 0, cursor_plain_pointer, 0},
        {"a locked threshold", -7, 0, cursor_other_location, -7},
    };
    for (const exit_case& c : cases) {
        // The zone is rebuilt for each case. Exits to the ship need ship_location to be set;
        // otherwise the exit counts as none, hovered_exit is 0 and the pointer is plain.
        exit_zone_under_pointer(0, 1, c.target);
        ship_location = c.ship;
        EXPECT_EQ(cursor_under_mouse(), c.expected) << c.what;
        EXPECT_EQ(hovered_exit, c.exit) << c.what;
    }
    // Hovering a unit takes precedence over the exit cell under the pointer and clears
    // hovered_exit.
    hovered_unit = unit_id_of(member(1));
    cursor_under_mouse();
    EXPECT_EQ(hovered_exit, 0) << "cleared when no exit is under the pointer";
}

TEST_F(Cursor, OnlyTheCurrentLocationsZonesCountAndTheFirstWins) {
    // The zones are searched in order. The first zone belongs to another location and is skipped,
    // so zone 1 names the target, even though zone 2 also covers the cell.
    exit_zone_under_pointer(0, 2, 30);  // a zone of another location
    exit_zone_under_pointer(1, 1, 12);
    exit_zone_under_pointer(2, 1, 13);
    EXPECT_EQ(cursor_under_mouse(), cursor_other_location);
    EXPECT_EQ(hovered_exit, 12);
    exit_zones[1].location = 2;
    exit_zones[2].location = 2;
    EXPECT_EQ(cursor_under_mouse(), cursor_plain_pointer) << "a marked cell in no zone of this location";
    EXPECT_EQ(hovered_exit, 0);
}

// ---------------------------------------------------------------- the rubber band

class RubberBand : public clicks_fixture::clicks {
protected:
    // A band dragged long enough around map pixels (x0, y0)-(x1, y1).
    static void drag(i32 x0, i32 y0, i32 x1, i32 y1) {
        // A drag count of 4 is long enough; the later test shows that 3 is not.
        band_drag = 4;
        band_x0 = x0;
        band_y0 = y0;
        band_x1 = x1;
        band_y1 = y1;
    }
    // Around the cell positions of these members, a little wider.
    static void drag_around(std::initializer_list<i32> members) {
        // The minimums start large and the maximums start below zero, so the first member sets all
        // four.
        i32 x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        for (i32 k : members) {
            const i32 x = member(k)->cell_x, y = member(k)->cell_y;  // packed: read whole
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
        // The band is given from the bottom-right to the top-left, so finishing it must put the
        // corners in order.
        drag(x1 + 2, y1 + 2, x0 - 2, y0 - 2);  // dragged up and left
    }
};

TEST_F(RubberBand, SelectsTheAbleMembersInsideIt) {
    drag_around({1, 2});
    EXPECT_EQ(finish_rubber_band(), 1);
    EXPECT_EQ(selection[0], member(1));
    EXPECT_EQ(selection[1], member(2));
    EXPECT_EQ(selection[2], nullptr);
    EXPECT_EQ(current_unit, member(1));
    EXPECT_LT(band_x0, band_x1) << "the corners are stored in order";
    EXPECT_LT(band_y0, band_y1);
}

TEST_F(RubberBand, EdgesCountAndFallenMembersAreLeftOut) {
    member(2)->action = action_dying;
    // The corners lie exactly on the two members' cell positions. A member on the edge counts, but
    // a dying one is left out.
    drag(member(1)->cell_x, member(1)->cell_y, member(2)->cell_x, member(2)->cell_y);
    EXPECT_EQ(finish_rubber_band(), 1);
    EXPECT_EQ(selection[0], member(1));
    EXPECT_EQ(selection[1], nullptr);
}

TEST_F(RubberBand, TooShortOrTooSmallItIsAClick) {
    drag_around({1, 2});
    band_drag = 3;
    EXPECT_EQ(finish_rubber_band(), 0);
    const i32 x = member(1)->cell_x, y = member(1)->cell_y;
    // At 3 by 3 pixels the band is a click, however long it was held. Four pixels on one axis make
    // it a band.
    drag(x - 1, y - 1, x + 2, y + 2);  // 3 x 3 pixels, held long
    band_drag = 40;
    EXPECT_EQ(finish_rubber_band(), 0);
    drag(x - 1, y - 1, x + 2, y + 3);
    EXPECT_EQ(finish_rubber_band(), 1) << "4 pixels on one axis is enough";
    drag_around({1, 2});
    // In the location-picture mode, finishing the band is treated as a click and leaves the
    // earlier selection in place.
    game_mode = mode_location_picture;
    EXPECT_EQ(finish_rubber_band(), 0);
    EXPECT_EQ(selection[0], member(1));
}

TEST_F(RubberBand, AroundNobodyItChangesNothingYetNoClickFollows) {
    select_members({0, 2});
    // A band around empty ground still consumes the click (it returns 1) but keeps the selection
    // as it was.
    drag(2000, 2000, 2100, 2100);
    EXPECT_EQ(finish_rubber_band(), 1);
    EXPECT_EQ(selection[0], hero);
    EXPECT_EQ(selection[1], member(2));
}

TEST_F(RubberBand, WithShiftItAdds) {
    select_members({0});
    // With Shift held, the members inside the band are added after those already selected, and
    // current_unit becomes the first one selected.
    shift_held = 1;
    drag_around({2});
    EXPECT_EQ(finish_rubber_band(), 1);
    EXPECT_EQ(selection[0], hero);
    EXPECT_EQ(selection[1], member(2));
    EXPECT_EQ(shift_held, 1);
    EXPECT_EQ(current_unit, hero) << "the first selected becomes current";
}

}  // namespace
