/*
 * Backs the clicks test fixture. SetUp empties the location's cell map, piles, sprites and
 * objects, builds a three-member party on fixed cells and selects the first member as the current
 * unit. The click helpers set the mouse, recompute hover_code through the hit test and then call
 * the game's click handler, as a real click would. Other helpers map screen points back to cells,
 * count the places an item id is referenced and find a plot item type. TearDown checks that the
 * selection and the party's orders still hold.
 */
#include "support/harness/clicks_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "data/world_database.h"
#include "items/exchange.h"
#include "items/ground_piles.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "script/interpreter.h"
#include "shell/game_modes.h"
#include "shell/input.h"
#include "support/click_invariants.h"
#include "support/unit_records.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/hover.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/location_map.h"
#include "world/travel.h"

namespace clicks_fixture {

namespace {

constexpr i32 stranger_group = 5;

void place(unit* u, i32 row, i32 col) {
    // Row and column are stored as u8, so they must be 0 .. 255.
    u->row = static_cast<u8>(row);
    u->col = static_cast<u8>(col);
    u->dest_row = u->row;
    u->dest_col = u->col;
    // Filling every path step with path_end leaves the unit with no walk pending.
    for (u8& step : u->path) step = path_end;
    i32 x, y;  // the record is packed: its fields are written whole
    cell_to_pixel(&x, &y, row, col);
    u->cell_x = x;
    u->cell_y = y;
    // The cell map learns of the occupant too; clear_location zeroes that map first, so SetUp's
    // placements start from empty cells.
    cell_add_occupant(row, col, unit_id_of(u));
}

void clear_location() {
    std::memset(cell_map, 0, sizeof cell_map);
    std::memset(location_piles, 0, sizeof location_piles);
    location_pile_count = 0;
    // Piles other tests left in the world would name items this test frees.
    std::memset(world_piles, 0, sizeof world_piles);
    world_pile_count = 0;
    std::memset(static_sprites, 0, sizeof static_sprites);
    std::memset(map_objects, 0, sizeof map_objects);
    std::memset(interior_sprites, 0, sizeof interior_sprites);
    // The camera returns to 0, 0, so screen and map pixels coincide until a test moves it.
    view_offset_x = view_offset_y = 0;
    current_location = 1;
    game_paused = 0;
}

}  // namespace

cell cell_at_screen(i32 x, i32 y) {
    cell c;
    // The reverse of the map-to-screen shift: subtract the camera offset, then ask which cell
    // holds that map pixel.
    pixel_to_cell(&c.row, &c.col, x - view_offset_x, y - view_offset_y);
    return c;
}

i32 times_named(u16 item) {
    // The cursor's held item counts once, then every unit entry, every slot of the piles in use
    // and every exchange list entry; an item both held and still in a bag gives 2.
    i32 n = cursor_mode == cursor_item_held && held_item == item ? 1 : 0;
    for (const unit& u : units)
        for (i32 e = 0; e < unit_entry_count; ++e) n += unit_item_entry(&u, e) == item ? 1 : 0;
    for (i32 p = 0; p < location_piles_in_use(); ++p)
        for (i32 k = 0; k < pile_item_slots; ++k) n += location_piles[p].items[k] == item ? 1 : 0;
    for (const auto& list : exchange_lists)
        for (u16 named : list) n += named == item ? 1 : 0;
    return n;
}

i32 plot_item_type() {
    // Type 0 is skipped; the first existing type with price 0 is returned, or 0 when there is
    // none.
    for (i32 t = 1; t < item_type_count; ++t)
        if (item_type_exists(t) && item_type_row(t).price == 0) return t;
    return 0;
}

void clicks::SetUp() {
    game_screen::SetUp();
    clear_location();
    panel_fixture::make_party(0, 3);
    place(panel_fixture::member(0), 40, 10);
    place(panel_fixture::member(1), 60, 30);
    place(panel_fixture::member(2), 62, 31);
    panel_fixture::select_members({0});
    current_unit = hero;
    speaker = nullptr;
    held_owner = nullptr;
    // Held item, speaker and mixing state are cleared so no earlier test leaves a drag or a talk
    // open.
    held_item = 0;
    mixing_item = 0;
}

void clicks::TearDown() {
    // The selection and party-order checks run after every test body and fail that test.
    EXPECT_EQ(test_support::selection_faults(), "");
    EXPECT_EQ(test_support::party_order_faults(), "");
    // Modifier keys are released so a test that pressed them does not carry them into the next.
    ctrl_held = shift_held = 0;
    speaker = nullptr;
    game_screen::TearDown();
}

void clicks::click_at(i32 x, i32 y) {
    mouse_x = x;
    mouse_y = y;
    // do_click runs with the hover code the hit test gives for the new point, as after a real
    // pointer move.
    hover_code = static_cast<u32>(screen_hit_test());
    do_click();
}

void clicks::release_at(i32 x, i32 y) {
    click_at(x, y);
    // A release that leaves an item on the cursor ends the drag with cancel_drag(1), so no held
    // item outlives it.
    if (cursor_mode == cursor_item_held) cancel_drag(1);
}

void clicks::right_click_at(i32 x, i32 y) {
    mouse_x = x;
    mouse_y = y;
    hover_code = static_cast<u32>(screen_hit_test());
    do_right_click();
}

unit* clicks::stranger(i32 index, i32 row, i32 col) {
    unit* u = test_support::make_human(index);
    u->group_index = stranger_group;
    u->person_id = 255;
    u->action = action_stand_sheathed;
    place(u, row, col);
    return u;
}

void clicks::reset_orders() {
    for (i32 k = 0; k < group_member_count(player_group); ++k) {
        unit* u = group_member(player_group, k);
        // Every member's mode, target and flags go to 0 and the group's alarm and enemy are
        // cleared, with the cached hover results, so the next click starts from no order.
        u->mode = 0;
        u->target = 0;
        u->flags = 0;
    }
    player_group->alarm = 0;
    player_group->enemy_group = 0;
    clear_hover_results();
}

void clicks::expect_talk_order(const unit* partner) {
    EXPECT_EQ(hero->mode, order_talk);
    EXPECT_EQ(hero->target, unit_id_of(partner));
    // path_end at index 1 means no step past the first was set.
    EXPECT_EQ(hero->path[1], path_end);
}

i32 clicks::icon_half_width() {
    const baseobject* item = item_at(held_item);
    // With no held item the half size is 0; otherwise half the type's icon, so a 33-pixel icon
    // gives 16 by integer division.
    return item ? panel_fixture::picture_width(item_type_row(item->type).icon) / 2 : 0;
}

i32 clicks::icon_half_height() {
    const baseobject* item = item_at(held_item);
    return item ? panel_fixture::picture_height(item_type_row(item->type).icon) / 2 : 0;
}

}  // namespace clicks_fixture
