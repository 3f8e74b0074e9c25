// Setting up a new game with the hero just created.
#include <algorithm>
#include <cstring>
#include <limits>

#include "data/interface_pictures.h"
#include "data/settings.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "gfx/tint.h"
#include "script/interpreter.h"
#include "shell/creation.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "shell/winmain.h"
#include "ui/frame.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "units/character_rules.h"
#include "units/units.h"
#include "view/camera.h"
#include "world/enter_location.h"
#include "world/travel.h"

// The hero as created, kept while the world database replaces the record.
unit hero_backup;

namespace {

constexpr i32 first_random_locations[random_location_pool_size] = {45, 50, 51, 52, 53, 54};

void reset_play_state() {
    current_unit = nullptr;
    ship_location = 0;
    shift_held = 0;
    panel_mode = panel_map;
    global_tint = 0;
    script_wait = 0;
    band_drag = 0;
    location_left = 0;
    ctrl_held = 0;
    fade_level = 0;
    bag_strip_saved = bag_strip_unit = 1;
    game_ticks = 1;
    status_timer = 0;
    travel_steps_left = 0;
}

void reset_world_state() {
    std::memset(visited_locations, 0, sizeof visited_locations);
    std::memcpy(random_location_pool, first_random_locations, sizeof random_location_pool);
    std::memcpy(world_map, world_map_layout, sizeof world_map);
    std::memset(garrison_state, 0, sizeof garrison_state);
    for (unit*& entry : selection) entry = nullptr;
    selection[0] = hero;
    hero_backup = *hero;
}

// The world database brought its own record of the hero; what the player
// chose on the creation sheet is taken over into it.
void take_over_created_hero() {
    std::memcpy(hero->base_attributes, hero_backup.base_attributes, sizeof hero->base_attributes);
    std::memcpy(hero->attributes, hero_backup.attributes, sizeof hero->attributes);
    std::memcpy(hero->skills, hero_backup.skills, sizeof hero->skills);
    hero->free_points = hero_backup.free_points;
    hero->next_level_experience = experience_for_level(hero->level);
    hero->kind = hero_backup.kind;
    hero->speed_bonus = static_cast<i8>(unit_speed_bonus(hero));
}

// The money is multiplied on the easiest levels. A world database may hold
// any amount, so the product stops at the field's limits instead of
// overflowing.
void apply_difficulty_bonus() {
    const i64 factor = difficulty == 4 ? 10 : (difficulty == 2 ? 5 : 1);
    const i64 money = static_cast<i64>(hero->money) * factor;
    constexpr i64 lowest = std::numeric_limits<i32>::min(), highest = std::numeric_limits<i32>::max();
    hero->money = static_cast<i32>(std::clamp(money, lowest, highest));
}

}  // namespace

void start_game_tick() {
    reset_play_state();
    reset_world_state();
    ui_pressed_flags |= pressed_action_button;
    if (!load_flames() || !load_world(hero_backup.body_type) || !load_interf_res()) return;
    take_over_created_hero();
    current_location = player_group->location_id;
    travel_steps_left = 0;
    if (!enter_location(0)) {
        stop_unentered_location("Map not found!");
        return;
    }
    load_queued_sprite_sets();
    center_view_on_hero();
    game_mode = mode_in_game;
    rebuild_action_bar();
    apply_difficulty_bonus();
    draw_side_panel();
    restore_bag_strip();
}
