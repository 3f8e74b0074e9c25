/*
 * Scripts a player's steps on the sample world through scripted_player chains: each step is an
 * action, a wait for a condition, or a wait of some ticks, and clicks land at the centre of a
 * control's rectangle. start_new_game goes from the main menu through the creation sheet.
 * arrive_from_the_world_map sets the party's position and triggers the arrival in code rather than
 * clicking the map, then clicks the arrival picture away.
 */
#include "support/sample_play.h"

#include "shell/creation.h"
#include "shell/game_state.h"
#include "shell/game_modes.h"
#include "shell/menu_tables.h"
#include "support/game_screen_points.h"
#include "units/units.h"
#include "support/sample_world_map.h"
#include "world/locations.h"
#include "world/travel.h"
#include "world/world_events.h"
#include "world/world_map.h"

namespace test_support {

namespace {

// Integer midpoint of the rectangle, rounding down for non-negative coordinates.
screen_point centre_of(const screen_rect& r) { return {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2}; }

// The game screen counts as reached only with the in-game mode, a location above 0 and a hero all
// present.
bool on_the_game_screen() { return game_mode == mode_in_game && current_location > 0 && hero != nullptr; }

}  // namespace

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

void arrive_from_the_world_map(scripted_player& player, i32 world_row, i32 world_col) {
    player
        .then("the arrival",
              [world_row, world_col] {
                  // Places the party 13 and 14 pixels inside the cell's top-left;
                  // update_party_cell then derives the cell from that position before the arrival.
                  party_map_x = static_cast<float>(sample_world::cell_left(world_col) + 13);
                  party_map_y = static_cast<float>(sample_world::cell_top(world_row) + 14);
                  update_party_cell();
                  arrive_at_location(0);
              })
        .wait_ticks("looking at the picture", 2)
        .wait_for("the place's picture", [] { return game_mode == mode_location_picture; })
        .then("clicking it away", [] { post_left_click({512, 384}); })
        .wait_for("the game screen there", [world_row, world_col] {
            // Waits for the location the cell leads to, not merely for any game screen.
            return on_the_game_screen() && current_location == cell_arrival_location(world_cell(world_row, world_col));
        });
}

}  // namespace test_support
