// The screens outside the game: main menu, slot lists, options, the start of
// a new game and the poster video.
#include <cstdio>

#include "data/game_data.h"
#include "data/interface_pictures.h"
#include "data/save_slots.h"
#include "data/settings.h"
#include "data/sound_archive.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "gfx/display.h"
#include "gfx/draw_requests.h"
#include "gfx/fonts.h"
#include "gfx/tint.h"
#include "items/held_item.h"
#include "platform/platform.h"
#include "script/conversation.h"
#include "shell/creation.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "shell/load_game.h"
#include "shell/menu_tables.h"
#include "shell/winmain.h"
#include "sound/media.h"
#include "sound/sound_output.h"
#include "ui/game_screen.h"
#include "ui/hero_sheet.h"
#include "ui/menu_screens.h"
#include "ui/panels.h"
#include "ui/status_line.h"
#include "units/character_rules.h"
#include "units/units.h"
#include "view/camera.h"
#include "world/travel.h"


// Holds the settings as they were when the options screen opened. Cancel copies them back through
// `restore_options_backup`.
settings_backup options_backup;

namespace {

constexpr i32 menu_click_sound = 8;
// This music plays on the creation screen, and on the menu when no game is running.
constexpr i32 menu_music = 37;
// The hero the creation screen opens with.
constexpr i32 first_hero_class = 2;

// Bit 0 of `mouse_clicks` is the left button. The options screen instead reacts to any bit.
bool left_clicked() { return (mouse_clicks & 1) != 0; }

// A result of -1 leaves `main_menu_tick` with no item highlighted and makes it ignore the click.
i32 highlighted_menu_item() {
    const i32 i = find_rect(mouse_x, mouse_y, main_menu_rects);
    // Without a game there is nothing to continue or save.
    if (!game_in_progress && i < menu_load) return -1;
    return i;
}

// `game_mode` is set before the slot resources load. A name for the new save is built only when
// saving. `save_slot` is taken from the pointer so the first drawing already shows the highlight.
void open_slot_list(i32 mode, i32 saving) {
    game_mode = mode;
    if (!load_save_res()) return;
    if (saving) build_save_name();
    save_slot = find_rect(mouse_x, mouse_y, save_slot_rects);
    draw_save_slots(saving);
}

// Each step returns at its first failure, so the sheet is drawn and the music started only once
// the resources and the first class have loaded.
void open_creation() {
    game_mode = mode_new_hero;
    if (!load_newhero_res()) return;
    if (!choose_class_with_preset(first_hero_class)) return;
    set_display_items();
    draw_hero_sheet(sheet_no_button_pressed);
    play_music(menu_music);
}

// This is aggregate initialisation by position, so the order of these values must match the order
// of the fields of `settings_backup`.
void take_options_backup() {
    options_backup = {difficulty,   glowing_flames, animated_water, day_night_tint, night_lighting,
                      music_on,     item_legend_on, cast_shadows,   sound_on,       auto_run,
                      panel_backdrop, selection_markers, legend_font, status_font};
}

// Any row not named in the switch falls to the default and maps to `panel_backdrop`.
i32& switch_of_row(i32 row) {
    switch (row) {
    case option_animated_water: return animated_water;
    case option_glowing_flames: return glowing_flames;
    case option_cast_shadows: return cast_shadows;
    case option_day_night_tint: return day_night_tint;
    case option_night_lighting: return night_lighting;
    case option_music: return music_on;
    case option_sound: return sound_on;
    case option_item_legend: return item_legend_on;
    case option_auto_run: return auto_run;
    default: return panel_backdrop;
    }
}

// The fonts cycle brown, white, green, then brown again. A font outside the three also starts the
// cycle again at brown.
const glyph_font* next_font(const glyph_font* font) {
    if (font == &font_brown) return &font_white;
    if (font == &font_white) return &font_green;
    return &font_brown;
}

void leave_options(bool keep) {
    game_mode = mode_enter_menu;
    // `mode_options` as the return mode tells `enter_menu_tick` to redraw the menu's background
    // instead of reloading the menu screen.
    return_mode = mode_options;
    if (!keep) {
        restore_options_backup();
        return;
    }
    // The flame pictures are reloaded only when that switch changed. If the reload fails, the
    // function returns before saving.
    if (glowing_flames != options_backup.glowing_flames && !load_flames()) return;
    save_settings();
}

void click_option(i32 row) {
    switch (row) {
    case option_ok: leave_options(true); break;
    case option_cancel: leave_options(false); break;
    // A larger number is easier: 2 is easy, 1 normal and 0 hard. At 2, a new game multiplies the
    // hero's money by 5.
    case option_easy: difficulty = 2; break;
    case option_normal: difficulty = 1; break;
    case option_hard: difficulty = 0; break;
    case option_legend_font: legend_font = next_font(legend_font); break;
    case option_status_font: status_font = next_font(status_font); break;
    default: {
        i32& value = switch_of_row(row);
        // Any nonzero value counts as on, so each click stores exactly 0 or 1.
        value = value ? 0 : 1;
        // Only the music is switched at the moment it is toggled.
        if (row == option_music) set_music_on(music_on);
        break;
    }
    }
}

// Why the slot just chosen was not loaded, once, where the game screen has
// its status line.
void show_load_refusal() {
    // An empty string means there is nothing to report. It is cleared after queueing, so the
    // reason appears once.
    if (load_refusal[0] == '\0') return;
    queue_text(load_refusal, status_font, status_text_x, status_text_y, 0, 0, screen_width - 1, screen_height - 1);
    load_refusal[0] = '\0';
}

}  // namespace

// Every field of `options_backup` is copied back. The music state is then applied again, because
// the music toggle may already have switched the music on the options screen.
void restore_options_backup() {
    const settings_backup& b = options_backup;
    difficulty = b.difficulty;
    glowing_flames = b.glowing_flames;
    animated_water = b.animated_water;
    day_night_tint = b.day_night_tint;
    night_lighting = b.night_lighting;
    music_on = b.music_on;
    item_legend_on = b.item_legend_on;
    cast_shadows = b.cast_shadows;
    sound_on = b.sound_on;
    auto_run = b.auto_run;
    panel_backdrop = b.panel_backdrop;
    selection_markers = b.selection_markers;
    legend_font = b.legend_font;
    status_font = b.status_font;
    set_music_on(music_on);
}

void build_save_name() {
    const plat::local_time now = plat::now_local();
    // A month outside 1 to 12 falls back to the first name, so `month_names` is never indexed out
    // of range.
    const i32 month = now.month >= 1 && now.month <= 12 ? now.month - 1 : 0;
    // For day 7 at 9:05, the name is the location's name, a space, "7", the month name, then
    // "9:05". Minutes under 10 get a leading "0". `snprintf` cuts the text to the size of
    // `save_name`.
    std::snprintf(save_name, sizeof save_name, "%s %d%s%d:%s%d", location_name(current_location), now.day,
                  month_names[month], now.hour, now.minute < 10 ? "0" : "", now.minute);
}

void main_menu_tick() {
    const i32 item = highlighted_menu_item();
    draw_main_menu(item);
    // The menu is redrawn every tick. A left click on no item, or on an item unavailable without a
    // game, does nothing.
    if (!left_clicked() || item < 0) return;
    play_sound(menu_click_sound, 0, 0, 0);
    switch (item) {
    case menu_continue: return_to_game(); break;
    case menu_save: open_slot_list(mode_save_list, 1); break;
    case menu_load: open_slot_list(mode_load_list, 0); break;
    case menu_new_game: open_creation(); break;
    case menu_options:
        game_mode = mode_options;
        take_options_backup();
        draw_options();
        break;
    case menu_exit: exit_program("", 0); break;
    default: break;
    }
}

void load_list_tick() {
    save_slot = find_rect(mouse_x, mouse_y, save_slot_rects);
    draw_save_slots(0);
    if (!left_clicked()) return;
    // Queued sprite sets and every queued sound are loaded before the first game tick.
    if (save_slot >= 0 && load_game(save_slot)) {
        game_mode = mode_in_game;
        load_queued_sprite_sets();
        while (sound_queue_length > 0) load_queued_sound();
        return;
    }
    // A slot that was refused changed nothing: the menu comes back, with the
    // game that ran before (if any) still there to continue, and says why.
    if (quit_requested) return;
    game_mode = mode_enter_menu;
    // `mode_load_list` as the return mode makes `enter_menu_tick` show the load refusal.
    return_mode = mode_load_list;
}

void save_list_tick() {
    save_slot = find_rect(mouse_x, mouse_y, save_slot_rects);
    draw_save_slots(1);
    if (!left_clicked()) return;
    // A click outside every slot returns to the menu without saving.
    if (save_slot < 0) {
        game_mode = mode_enter_menu;
        return_mode = mode_save_list;
        return;
    }
    // The slot takes the new name only once the game is saved in it; a save
    // that failed leaves the slot as it was, and the game goes on saying so.
    const i32 saved = save_game(save_slot, save_name);
    // If the game screen cannot be drawn again, no status text is shown.
    if (!back_to_game_screen()) return;
    if (!saved) show_status_text(game_not_saved_text, status_refusal);
}

void options_tick() {
    // The options screen reacts to any button's click, not only the left one.
    if (mouse_clicks == 0) return;
    const i32 row = find_rect(mouse_x, mouse_y, options_rects);
    if (row >= 0) click_option(row);
    if (quit_requested) return;
    draw_options();
}

void enter_menu_tick() {
    // This tick runs once on the way into the menu. It sets `mode_main_menu` first, so the
    // following ticks run `main_menu_tick`.
    game_mode = mode_main_menu;
    cancel_drag(1);
    const i32 item = highlighted_menu_item();
    if (return_mode != mode_options) {
        if (!load_menu_screen()) return;
    } else {
        // The options screen left the menu's background in place.
        queue_image(menu_background(), nullptr, 0, 0, 0, 0, 1023, 767);
    }
    draw_main_menu(item);
    // The load refusal is shown only when the menu is entered from the load list.
    if (return_mode == mode_load_list) show_load_refusal();
    if (!game_in_progress) play_music(menu_music);
}

void poster_video_tick() {
    game_in_progress = 0;
    return_mode = mode_enter_menu;
    play_video("POSTER.AVI");
}
