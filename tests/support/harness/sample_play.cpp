/*
 * Steps shared by whole runs on the sample world, each appended to a scripted_player and run
 * later, between ticks. Most of them read game state and answer with posted mouse or key input.
 * arrive_from_the_world_map and stand_before_the_party instead write the game's state directly, as
 * a test's own setup. start_new_game comes first. walk_to_the_market, talk_to_the_trader,
 * open_the_traders_goods and open_the_wells_pile expect Kiringholm's game screen.
 * ground_pile_holding is the lookup that point_at_pile repeats on every tick.
 */
#include "support/harness/sample_play.h"

#include <algorithm>
#include <cstring>

#include "items/exchange.h"
#include "items/ground_piles.h"
#include "items/items.h"
#include "script/interpreter.h"
#include "script/script_data.h"
#include "shell/creation.h"
#include "shell/game_state.h"
#include "shell/game_modes.h"
#include "platform/platform.h"
#include "shell/menu_tables.h"
#include "support/game_screen_points.h"
#include "support/sample_run.h"
#include "sample/sample_world_catalogue.h"
#include "sample/sample_world_map.h"
#include "sample/sample_world_places.h"
#include "sample/sample_world_world.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "units/movement.h"
#include "units/units.h"
#include "view/hover.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/locations.h"
#include "world/travel.h"
#include "world/world_events.h"
#include "world/world_map.h"

namespace test_support {

namespace {

// Integer midpoint, rounded toward zero: a rect from x 0 to 101 gives 50.
screen_point centre_of(const screen_rect& r) { return {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2}; }

// The condition that ends start_new_game and arrive_from_the_world_map. It needs all three: the
// in-game mode, a location above zero and a hero.
bool on_the_game_screen() { return game_mode == mode_in_game && current_location > 0 && hero != nullptr; }

}  // namespace

// The class button is creation_rects[control_class + hero_class], so hero_class is an offset from
// the first class control. Each click waits two ticks after the screen it lands on appears.
void start_new_game(scripted_player& player, i32 hero_class) {
    player
        .when("the main menu", [] { return game_mode == mode_main_menu; },
              [] { post_left_click(centre_of(main_menu_rects[menu_new_game])); })
        .wait_for("the creation sheet", [] { return game_mode == mode_new_hero; })
        // A release within the tick after the one before is not seen: the
        // player takes a moment between clicks on the menu screens.
        .wait_ticks("reading the sheet", 2)
        .then("the hero", [hero_class] { post_left_click(centre_of(creation_rects[control_class + hero_class])); })
        .wait_ticks("looking at him", 2)
        .then("starting", [] { post_left_click(centre_of(creation_rects[control_start])); })
        .wait_for("the game screen", on_the_game_screen);
}

void through_the_menu(scripted_player& player, i32 item, i32 mode) {
    // Escape is posted one millisecond ahead on the fake clock. The item is clicked only after two
    // ticks on the menu, so the release is not lost.
    player.then("the menu", [] { post_key(plat::time_ms() + 1, plat::VK_ESCAPE); })
        .wait_for("the menu shown", [] { return game_mode == mode_main_menu; })
        .wait_ticks("reading it", 2)
        .then("its item", [item] {
            const screen_rect& r = main_menu_rects[item];
            post_left_click({(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2});
        })
        .wait_for("the slots", [mode] { return game_mode == mode; })
        .wait_ticks("reading them", 2);
}

// The party marker is set in the step itself, not clicked. Its offsets of 13 and 14 pixels from
// the cell's left and top put it inside that world-map cell before update_party_cell recomputes
// the party's cell.
void arrive_from_the_world_map(scripted_player& player, i32 world_row, i32 world_col) {
    player
        .then("the arrival",
              [world_row, world_col] {
                  party_map_x = static_cast<float>(sample_world::cell_left(world_col) + 13);
                  party_map_y = static_cast<float>(sample_world::cell_top(world_row) + 14);
                  update_party_cell();
                  arrive_at_location(0);
              })
        .wait_ticks("looking at the picture", 2)
        .wait_for("the place's picture", [] { return game_mode == mode_location_picture; })
        .then("clicking it away", [] { post_left_click({512, 384}); })
        .wait_for("the game screen there", [world_row, world_col] {
            // The run only moves on once the location entered is the one cell_arrival_location
            // gives for that very cell, not merely any game screen.
            return on_the_game_screen() && current_location == cell_arrival_location(world_cell(world_row, world_col));
        });
}

void walk_to_the_market(scripted_player& player) {
    // The target cell is worked out when the script is built, so the village's location row must
    // already be readable then. step_dir is applied nine times from the centre entry, each step
    // from the cell the last one reached.
    const entry_point entry = location_row(sample_world::places::village).entries[entry_centre];
    i32 row = entry.row, col = entry.col;
    for (i32 k = 0; k < 9; ++k) step_dir(&row, &col, row, col, dir_east);
    player.then("clicking the ground by the market", [row, col] { post_left_click(cell_point(row, col)); })
        .wait_for("the walk", [row, col] { return hero->row == row && hero->col == col && hero->path[0] == path_end; });
    centre_on_hero(player);
}

void centre_on_hero(scripted_player& player) {
    // A double click on portrait 0, the first portrait. The view then centres on it.
    player.then("centring on the hero", [] { post_double_click(portrait_point(0)); });
}

void band_around_the_party(scripted_player& player) {
    player.then("the band around the party", [] {
        // The bounds start at plus and minus 2^20, so the first able member sets both corners.
        // They are computed when the step runs, from where the members stand then.
        screen_point low{1 << 20, 1 << 20}, high{-(1 << 20), -(1 << 20)};
        for (i32 k = 0; k < group_member_count(player_group); ++k) {
            const unit* u = group_member(player_group, k);
            if (!unit_is_able(u)) continue;
            const screen_point at = cell_point(u->row, u->col);
            low = {std::min(low.x, at.x), std::min(low.y, at.y)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y)};
        }
        // The band reaches 40 pixels beyond the outermost cell points at each side, 100 above and
        // 30 below, and is dragged in five moves.
        post_drag(inside_map_area({low.x - 40, low.y - 100}), inside_map_area({high.x + 40, high.y + 30}), 5);
    });
}

void weapons_away(scripted_player& player) {
    player.then("the weapons button", [] { post_left_click(control_point(hit_weapons)); })
        .wait_for("weapons put away", [] {
            // Null selection slots are skipped. The wait ends only when no selected unit still has
            // weapons drawn.
            for (const unit* u : selection)
                if (u != nullptr && (u->flags & unit_flag_weapons_drawn)) return false;
            return true;
        });
}

void point_at_unit(scripted_player& player, std::string name, const unit& u) {
    // The unit is captured by reference, so its record must outlive the run. Its screen points are
    // taken when the step starts, and hover is judged by the unit's id.
    player.point_at(std::move(name), [&u] { return unit_points(u); }, [&u] { return hovered_unit == unit_id_of(&u); });
}

void stand_before_the_party(unit& u, i32 dir, i32 steps, i32 health) {
    i32 row = hero->row, col = hero->col;
    for (i32 n = 0; n < steps; ++n) step_dir(&row, &col, row, col, dir);
    // The occupant is released from the old cell before row and col change and added to the new
    // one after, so the cell map never lists the unit at a cell it left.
    cell_release_occupant(u.row, u.col, unit_id_of(&u));
    // dest_row and dest_col are set with row and col, so the unit has no destination elsewhere to
    // walk back to.
    u.row = u.dest_row = static_cast<u8>(row);
    u.col = u.dest_col = static_cast<u8>(col);
    i32 x = 0, y = 0;
    cell_to_pixel(&x, &y, row, col);
    u.cell_x = x;
    u.cell_y = y;
    // The sprite sits at a fixed offset from the new cell's pixel position.
    u.sprite_x = x - 127;
    u.sprite_y = y - 144;
    cell_add_occupant(row, col, unit_id_of(&u));
    unit_set_action(&u, u.action);
    // Health is narrowed to i16; a value outside that range wraps.
    u.health = static_cast<i16>(health);
}

// The result is the index of the first matching pile, in location_piles order. Piles with an
// owner_object of zero or more are passed over. Slots whose item_at gives null are skipped.
i32 ground_pile_holding(i32 item_type) {
    for (i32 k = 0; k < location_piles_in_use(); ++k) {
        const ground_pile& pile = location_piles[k];
        u16 items[pile_item_slots];  // the record is packed
        std::memcpy(items, pile.items, sizeof items);
        if (pile.owner_object >= 0) continue;
        for (const u16 item : items)
            if (const baseobject* record = item_at(item); record != nullptr && record->type == item_type) return k;
    }
    return -1;
}

void point_at_pile(scripted_player& player, std::string name, i32 item_type) {
    player.point_at(
        std::move(name),
        [item_type] {
            // With no such pile the list is empty, and point_at then ends the run on its first
            // ask.
            const i32 pile = ground_pile_holding(item_type);
            return pile < 0 ? std::vector<screen_point>{} : pile_points(location_piles[pile]);
        },
        // A figure in front of the pile would take the click.
        [item_type] {  return hovered_unit == 0 && hovered_pile >= 0 && hovered_pile == ground_pile_holding(item_type); });
}

// dialogue_lines[1].right > 0 is the test that the greeting line has been drawn. Before that, an
// answer click could land on nothing.
void talk_to_the_trader(scripted_player& player) {
    weapons_away(player);
    point_at_unit(player, "pointing at Путята", units[sample_world::folk::trader]);
    player.then("talking to him", [] { post_left_click(pointer_point()); })
        .wait_for("his greeting", [] { return panel_mode == panel_dialogue && dialogue_lines[1].right > 0; });
}

void open_the_traders_goods(scripted_player& player) {
    talk_to_the_trader(player);
    // answer_point(1) is the first answer, which asks for the goods.
    player.then("asking for his goods", [] { post_left_click(answer_point(1)); })
        .wait_for("his goods", [] { return panel_mode == panel_exchange && exchange_kind == exchange_kind_merchant; });
}

void open_the_wells_pile(scripted_player& player) {
    // Centring first brings the well's pile into view before its points are taken. A null speaker
    // tells the pile's exchange screen apart from a trader's.
    centre_on_hero(player);
    point_at_pile(player, "pointing at the pile by the well", sample_world::catalogue::balm.type);
    player.then("opening it", [] { post_left_click(pointer_point()); })
        .wait_for("the pile's items", [] { return panel_mode == panel_exchange && speaker == nullptr; });
}

}  // namespace test_support
