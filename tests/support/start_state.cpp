/*
 * Puts the camera, the settings and the world records back to their start values. reset_program
 * runs reset_shell first, clears the fade, then resets each of these in turn.
 */
#include "support/start_state.h"

#include <cstring>
#include <initializer_list>

#include "data/settings.h"
#include "items/items.h"
#include "support/shell_harness.h"
#include "ui/frame.h"
#include "units/units.h"
#include "view/camera.h"

namespace test_support {

void reset_camera() {
    view_x = view_y = 0;
    view_min_x = view_max_x = view_max_y = 0;
    view_offset_x = view_offset_y = 0;
    view_cell_row = view_cell_col = 0;
    view_tile_row = view_tile_col = 0;
    view_top = 0;
}

void clear_settings() {
    // Each setting is zeroed through its address, so adding a setting means adding it to this one
    // list.
    for (i32* setting : {&difficulty, &glowing_flames, &animated_water, &day_night_tint, &night_lighting, &music_on,
                         &item_legend_on, &cast_shadows, &sound_on, &auto_run, &panel_backdrop, &selection_markers})
        *setting = 0;
    legend_font = status_font = nullptr;
}

void clear_world_records() {
    std::memset(units, 0, sizeof units);
    std::memset(groups, 0, sizeof groups);
    std::memset(items, 0, sizeof items);
    // The memsets leave the hero and player_group pointers untouched, so they are pointed at their
    // records again.
    hero = &units[0];
    // The player's group is record player_group_index of the cleared table.
    player_group = &groups[player_group_index];
}

void reset_program() {
    reset_shell();
    fade_level = fade_step = 0;  // a test that faded leaves the menus dark
    reset_camera();
    clear_settings();
    clear_world_records();
}

}  // namespace test_support
