#include "support/sample_play.h"

#include "shell/creation.h"
#include "shell/game_modes.h"
#include "shell/menu_tables.h"
#include "support/game_screen_points.h"
#include "units/units.h"
#include "world/locations.h"

namespace test_support {

namespace {

screen_point centre_of(const screen_rect& r) { return {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2}; }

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

}  // namespace test_support
