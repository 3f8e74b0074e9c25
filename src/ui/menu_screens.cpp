/*
 * Queues the pictures and texts of the three screens outside the game: the main menu, the save and
 * load slot list, and the options sheet. Every item is queued with the full 1024 by 768 clip.
 * draw_options clears the overlay list first, so each call rebuilds all of its marks. Row and slot
 * places come from the rectangle tables in menu_tables.h.
 */
#include "ui/menu_screens.h"

#include "base/cp866.h"
#include "data/game_data.h"
#include "data/game_state.h"
#include "data/interface_pictures.h"
#include "data/save_slots.h"
#include "data/settings.h"
#include "gfx/draw_requests.h"
#include "gfx/fonts.h"
#include "gfx/picture.h"
#include "ui/menu_tables.h"

// While saving, draw_save_slots shows this text on the slot under the pointer in place of that
// slot's stored name.
char save_name[50];

namespace {

constexpr i32 options_background = 498;
constexpr i32 check_mark = 499;
constexpr i32 first_menu_item = 500;
constexpr i32 load_list_background = 510;
constexpr i32 save_list_background = 511;
constexpr i32 screen_right = 1023, screen_bottom = 767;

// A picture the interface cannot supply is skipped.
void overlay_picture(i32 image, i32 x, i32 y) {
    if (const void* picture = interface_picture(image))
        queue_overlay(picture, nullptr, x, y, 0, 0, screen_right, screen_bottom);
}

// Where the check mark sits in an options row: centred in a row's box, as
// measured from row 0.
struct mark_offset {
    i32 dx, dy;
};

mark_offset check_mark_offset() {
    const auto* mark = static_cast<const rle_sprite*>(interface_picture(check_mark));
    const i32 w = mark ? mark->width : 0, h = mark ? mark->height : 0;
    // Centres the mark in a 29 by 28 box, plus one pixel: a 15 by 14 mark gives (8, 8), and a
    // missing picture gives (15, 15).
    return {(29 - w) / 2 + 1, (28 - h) / 2 + 1};
}

void mark_row(i32 row, mark_offset at) {
    overlay_picture(check_mark, options_rects[row].x1 + at.dx, options_rects[row].y1 + at.dy);
}

i32 difficulty_row() {
    // Difficulty 2 marks the easy row, 1 normal, any other value hard.
    if (difficulty == 2) return option_easy;
    if (difficulty == 1) return option_normal;
    return option_hard;
}

}  // namespace

void draw_main_menu(i32 highlighted) {
    // Each item's picture carries its own place on the screen.
    for (i32 i = game_in_progress ? menu_continue : menu_load; i <= menu_exit; ++i)
        overlay_picture(first_menu_item + 2 * i + (i == highlighted ? 1 : 0), 358, 225);
}

void draw_save_slots(i32 saving) {
    if (const void* background = interface_picture(saving ? save_list_background : load_list_background))
        queue_image(background, nullptr, 0, 0, 0, 0, screen_right, screen_bottom);
    for (i32 i = 0; i < save_slot_count; ++i) {
        const i32 x = save_slot_rects[i].x1 + 3, y = save_slot_rects[i].y1 + 5;
        const bool under_pointer = i == save_slot;
        // Loading shows the stored name even on the slot under the pointer.
        const char* name = under_pointer && saving ? save_name : save_slot_names[i];
        queue_text(name, under_pointer ? &font_white : &font_brown, x, y, x, y, screen_right, screen_bottom);
    }
}

void draw_options() {
    overlay_list_count = 0;
    if (const void* background = interface_picture(options_background))
        queue_image(background, nullptr, 0, 0, 0, 0, screen_right, screen_bottom);
    const mark_offset at = check_mark_offset();
    const struct {
        i32 row;
        i32 on;
    } switches[] = {
        {option_animated_water, animated_water}, {option_glowing_flames, glowing_flames},
        {option_cast_shadows, cast_shadows},     {option_day_night_tint, day_night_tint},
        {option_night_lighting, night_lighting}, {option_music, music_on},
        {option_sound, sound_on},                {option_item_legend, item_legend_on},
        {option_auto_run, auto_run},             {option_panel_backdrop, !panel_backdrop},
    };
    // The panel backdrop row is marked when panel_backdrop is off.
    for (const auto& s : switches)
        if (s.on) mark_row(s.row, at);
    mark_row(difficulty_row(), at);
    static constexpr auto sample = "Хедран"_cp866;
    const screen_rect& legend = options_rects[option_legend_font];
    const screen_rect& status = options_rects[option_status_font];
    // A sample word is drawn in each of the two font choices, at the mark's offset within its row.
    queue_text(sample, legend_font, legend.x1 + at.dx, legend.y1 + at.dy, 0, 0, screen_right, screen_bottom);
    queue_text(sample, status_font, status.x1 + at.dx, status.y1 + at.dy, 0, 0, screen_right, screen_bottom);
}
