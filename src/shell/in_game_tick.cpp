// One tick of a running game, in its fixed order.
#include "data/game_data.h"
#include "data/interface_pictures.h"
#include "data/random.h"
#include "data/sound_archive.h"
#include "data/sprite_cache.h"
#include "gfx/draw_requests.h"
#include "script/conversation.h"
#include "script/interpreter.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "shell/keyboard.h"
#include "shell/winmain.h"
#include "sound/media.h"
#include "sound/sound.h"
#include "sound/sound_output.h"
#include "ui/bag_strip.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "units/unit_update.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/daylight.h"
#include "view/map_objects.h"
#include "village/world_update.h"
#include "world/enter_location.h"
#include "world/placement.h"
#include "world/travel.h"

namespace {

constexpr i32 status_line_image = 3;

bool hero_is_dead() { return (hero->kind & kind_removed) != 0; }

void play_ambient_sound() {
    if (random_below(100) <= 98) return;
    i32 r;
    if (location_tint != 0) r = random_below(8);
    else if (!night) r = random_below(5);
    else r = 5 + random_below(3);
    play_sound(300 + 8 * (current_location - 1) + r, 0, 0, 0);
}

bool is_standing_or_fidgeting(i8 action) {
    return action == action_stand || action == action_fidget || action == action_stand_sheathed ||
           action == action_fidget_sheathed;
}

void play_idle_remark() {
    const group& party = *player_group;
    if (game_paused || panel_mode != panel_map || party.count <= 1 || (game_ticks & 0x7FF) != 0) return;
    if (voice_handle >= 0 || speech_handle >= 0) return;
    const i32 others = party.count - 1;
    const i32 k = others >= 2 ? random_below(others) : 0;
    const i32 index = party.first_unit + 1 + k;
    if (index < 0 || index >= unit_count) return;
    const unit& member = units[index];
    if (!unit_is_able(&member) || !is_standing_or_fidgeting(member.action)) return;
    dialogue_id = member.person_id;
    play_speech(0, 1503 + 6 * member.person_id + random_below(3));
}

// When the status line's text has stood its time, its background is queued
// again over the whole text band of the line.
void count_down_status_line() {
    if (status_timer == 0 || --status_timer != 0) return;
    const void* picture = interface_picture(status_line_image);
    if (picture == nullptr) return;
    queue_image(picture, interface_palette(status_line_image), 0, 0, side_panel_width, map_area_bottom, 1018, 766);
}

// Returns false when the program must stop.
bool carry_out_travel_request() {
    if (sprite_queue_length >= 0 || picture_shown == 1) return true;
    const i32 target = -sprite_queue_length;
    if (target == current_location) {
        sprite_queue_length = 0;
        place_group(player_group, current_location);
        // An arrival here (a won game continued where its arrival leads
        // back) shows its picture as an entry does, until a key or a click
        // closes it: left in the game mode, nothing would ever close it.
        show_location_picture();
    } else {
        if (current_location != -1) leave_location(current_location);
        current_location = target;
        if (!enter_location(0)) {
            stop_unentered_location("Map not load!");
            return false;
        }
        load_queued_sprite_sets();
    }
    center_view_on_hero();
    if (picture_shown == 0) {
        rebuild_action_bar();
        draw_side_panel();
        restore_bag_strip();
    }
    return true;
}

void run_world() {
    if (game_paused) {
        // The clock stays inside its 16-tick window while the game is paused.
        if ((game_ticks & 15) == 15) game_ticks &= ~15;
        return;
    }
    missiles_update();
    units_update();
    animate_objects();
    world_update();
    if (follow_hero) center_view_on_hero();
}

void pass_key_to_interface(u32 key) {
    if (ui_pressed_flags & pressed_bag_arrow) {
        ui_pressed_flags &= ~pressed_bag_arrow;
        draw_bag_strip(current_unit, 0);
    }
    if (ui_pressed_flags & pressed_action_button) {
        ui_pressed_flags &= ~pressed_action_button;
        if (key) keyboard_command(key);
        status_hint_update();
        if (!(ui_pressed_flags & pressed_action_button)) rebuild_action_bar();
    } else {
        if (key) keyboard_command(key);
        status_hint_update();
    }
}

}  // namespace

void in_game_tick(u32 key) {
    if (hero_is_dead()) {
        game_in_progress = 0;
        return_mode = mode_enter_menu;
        play_video("GAMEOVER.AVI");
        return;
    }
    play_ambient_sound();
    play_idle_remark();
    scroll_view();
    count_down_status_line();
    if (!carry_out_travel_request() || quit_requested) return;
    ++game_ticks;
    if (band_drag) ++band_drag;
    run_world();
    continue_conversation_tick();
    if (video_playing || hero_is_dead() || quit_requested) return;
    load_queued_sprite_sets();
    if (sound_queue_length > 0) load_queued_sound();
    pass_key_to_interface(key);
}
