#include "ui/info_panel.h"

#include "data/interface_pictures.h"
#include "data/settings.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/fonts.h"
#include "gfx/frame_buffer.h"
#include "gfx/kept_area.h"
#include "script/quest_states.h"
#include "script/script_data.h"
#include "ui/frame.h"
#include "ui/game_screen.h"
#include "ui/input_state.h"
#include "ui/interface_queue.h"
#include "ui/panels.h"
#include "ui/word_wrap.h"
#include "view/camera.h"
#include "world/locations.h"

i32 journal_count = 0;

namespace {

constexpr i32 screen_right = screen_width - 1;
// The map area's last row: page text never runs into the bottom bar, which
// is not drawn again every frame.
constexpr i32 map_area_last_row = map_area_bottom - 1;

// Interface images.
constexpr i32 dialogue_second_image = 0, page_image = 1, backdrop_image = 5;
constexpr i32 message_box_image = 174, ok_button_image = 182, ok_button_pressed_image = 183;
constexpr i32 backdrop_width = 88, backdrop_height = 95;

// The dialogue page and the journal.
constexpr i32 dialogue_second_y = 187;
constexpr i32 text_x = 185, text_width_limit = 790, text_top = 45;
constexpr i32 answers_top = 252;
constexpr i32 line_below = 6, answer_below = 11, answer_gap = 5;
constexpr i32 journal_entry_gap = 6, journal_page_end = 594;

// The message box.
constexpr i32 box_x = 400, box_y = 250, ok_x = 570, ok_y = 325;
constexpr u32 ok_button_code = 0xca;
constexpr i32 title_centre_x = 615, title_y = 265;
constexpr i32 body_x = 430, body_y = 290, body_width = 400;

// The answer drawn highlighted: the one under the pointer, unless the left
// button was pressed elsewhere and is still held. 0 for none.
i32 highlighted_answer() {
    if ((hover_code & 0xFF) != answer_hit_kind) return 0;
    if ((mouse_held & 1) != 0 && hover_code != pressed_code) return 0;
    return static_cast<i32>((hover_code >> 8) & 0xFF);
}

// The page picture over the backdrop.
void compose_page() {
    fill_panel_background(side_panel_width, view_top, screen_right, map_area_bottom);
    set_clip(side_panel_width, view_top, screen_right, map_area_last_row);
    draw_interface_image(frame_pixels, page_image, side_panel_width, 0);
}

area_source picture_source(i32 image) { return {interface_picture(image), interface_picture_length(image)}; }
area_source palette_source(i32 image) {
    const palette16* palette = interface_palette(image);
    return {palette, palette != nullptr ? static_cast<u32>(sizeof(palette16)) : 0};
}

// The page picture, the same frame after frame while the page is open (kept
// and copied), and the clip the page's text is drawn through.
void begin_page() {
    const area_source sources[] = {{&panel_backdrop, sizeof panel_backdrop},
                                   picture_source(backdrop_image), palette_source(backdrop_image),
                                   picture_source(page_image), palette_source(page_image)};
    draw_kept_area({side_panel_width, screen_right, view_top, map_area_bottom}, sources,
                   static_cast<i32>(sizeof sources / sizeof sources[0]), compose_page);
    set_clip(side_panel_width, view_top, screen_right, map_area_last_row);
}

// Draws the slot's text from y and stores its rectangle; the final y.
i32 draw_slot(dialogue_line& slot, const glyph_font* font, i32 y) {
    slot.left = text_x;
    slot.right = text_x + text_width_limit;
    slot.top = y;
    return draw_wrapped_text(text_of(static_cast<i32>(slot.text)), font, text_x, &y, text_width_limit);
}

void draw_dialogue_page() {
    if (fade_level != 0) return;
    const i32 lit = highlighted_answer();
    begin_page();
    draw_interface_image(frame_pixels, dialogue_second_image, side_panel_width, dialogue_second_y);
    dialogue_lines[0].bottom = draw_slot(dialogue_lines[0], &font_white, text_top) + line_below;
    i32 y = answers_top;
    for (i32 k = 1; k <= answer_count && k <= answer_slot_limit; ++k) {
        y = draw_slot(dialogue_lines[k], k == lit ? &font_green : &font_white, y);
        dialogue_lines[k].bottom = y + answer_below;
        y += answer_gap;
    }
}

// The known states' journal lines in state order, from the entry after
// `journal_scroll` on, until the page is full.
void draw_journal() {
    begin_page();
    journal_count = 0;
    i32 y = text_top;
    for (i32 n = 0; n < quest_state_count && y < journal_page_end; ++n) {
        if (!quest_state_in_journal(n)) continue;
        if (++journal_count <= journal_scroll) continue;
        draw_wrapped_text(text_of(quest_state_at(n)->text), &font_white, text_x, &y, text_width_limit);
        y += journal_entry_gap;
    }
}

}  // namespace

void draw_info_panel(i32 page) {
    switch (page) {
    case page_dialogue: draw_dialogue_page(); return;
    case page_journal: draw_journal(); return;
    case page_character: draw_character_sheet(); return;
    default: return;
    }
}

void fill_panel_background(i32 x0, i32 y0, i32 x1, i32 y1) {
    if (!panel_backdrop) return;
    set_clip(x0, y0, x1, y1);
    const i32 rows = (y1 - y0 + backdrop_height) / backdrop_height;
    const i32 columns = (x1 - x0 + backdrop_width) / backdrop_width;
    for (i32 r = 0; r < rows; ++r)
        for (i32 c = 0; c < columns; ++c)
            draw_interface_image(frame_pixels, backdrop_image, x0 + backdrop_width * c, y0 + backdrop_height * r);
}

void draw_message_box() {
    draw_interface_image(frame_pixels, message_box_image, box_x, box_y);
    const bool pressed = hover_code == ok_button_code && pressed_code == ok_button_code;
    draw_interface_image(frame_pixels, pressed ? ok_button_pressed_image : ok_button_image, ok_x, ok_y);
    if (message_box_shown < 0 && message_box_shown > -location_count) {
        const char* title = location_name(-message_box_shown);
        draw_text(frame_pixels, &font_green, title_centre_x - text_width(&font_green, title) / 2, title_y, title);
    }
    message_box_text[message_box_text_size - 1] = '\0';
    i32 y = body_y;
    draw_wrapped_text(message_box_text, &font_white, body_x, &y, body_width);
}
