#pragma once
// What the game tick keeps between ticks besides the current screen, and the
// work of each screen.
#include "base/types.h"
#include "data/game_clock.h"
#include "data/game_state.h"
#include "ui/menu_screens.h"

struct glyph_font;
struct unit;

// The thirteen settings as they were when the options screen opened.
struct settings_backup {
    i32 difficulty, glowing_flames, animated_water, day_night_tint, night_lighting, music_on,
        item_legend_on, cast_shadows, sound_on, auto_run, panel_backdrop, selection_markers;
    const glyph_font* legend_font;
    const glyph_font* status_font;
};
extern settings_backup options_backup;

// The hit code of the message box's OK button.
constexpr u32 message_box_ok_code = 0xCA;

// Back to the game screen from a menu screen: its pictures, side panel and
// bag strip. False when the interface pictures could not be loaded.
bool back_to_game_screen();
// The menu's continue (and the escape key there): back to the game screen,
// and after a victory the arrival at the ship once more.
void return_to_game();
// Loads every sprite set waiting in the queue.
void load_queued_sprite_sets();
// Centres the view on a unit's figure (127, 144 into its sprite frame).
void center_view_on_unit(const unit* u);
// Centres the view on the hero's figure.
void center_view_on_hero();
void restore_options_backup();
// Builds `save_name` from the current location and the local time.
void build_save_name();

void in_game_tick(u32 key);
void main_menu_tick();
void creation_tick();
void load_list_tick();
void save_list_tick();
void options_tick();
void enter_menu_tick();
void start_game_tick();
void poster_video_tick();
