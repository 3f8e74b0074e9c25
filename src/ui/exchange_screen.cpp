// Drawing the exchange screen: the four rows of slots with their scroll
// arrows, the buttons, the partner's name and the money on both sides.
#include "ui/exchange_screen.h"

#include <cinttypes>
#include <cstdio>

#include "data/interface_pictures.h"
#include "gfx/draw2d.h"
#include "gfx/fonts.h"
#include "gfx/frame_buffer.h"
#include "gfx/sprite.h"
#include "items/item_types.h"
#include "items/items.h"
#include "script/interpreter.h"
#include "ui/bag_strip.h"
#include "ui/game_screen.h"
#include "ui/hit_test.h"
#include "ui/info_panel.h"
#include "ui/input_state.h"
#include "ui/interface_queue.h"
#include "ui/panels.h"
#include "ui/status_line.h"
#include "view/camera.h"

// Each row is 678 × 76 pixels, inclusive. draw_exchange_row puts the row's left arrow at its
// top-left.
const screen_rect exchange_row_rects[exchange_list_count + 1] = {
    {288, 498, 965, 573},  // the bag
    {288, 404, 965, 479},  // the hero's offer
    {288, 110, 965, 185},  // the partner's goods or the pile
    {288, 210, 965, 285},  // the partner's offer
    {-1, -1, -1, -1},
};

// Index 0 is leave and 1 is deal.
const screen_rect exchange_button_rects[3] = {
    {617, 320, 710, 360},  // leave
    {507, 320, 600, 360},  // deal
    {-1, -1, -1, -1},
};

namespace {

constexpr i32 screen_right = 1023;
constexpr i32 background_image = 6;
constexpr i32 partner_panel_image = 273;
constexpr i32 leave_image = 180, leave_pressed_image = 181;
constexpr i32 deal_image = 182, deal_pressed_image = 183;
constexpr i32 slot_image = 17;
constexpr i32 left_arrow_image = 18, left_arrow_pressed_image = 19;
constexpr i32 right_arrow_image = 20, right_arrow_pressed_image = 21;
// Slots are 69 apart but 70 wide, so neighbours overlap by one column; icons are centred in 70 ×
// 71.
constexpr i32 slot_pitch = 69, slot_width = 70, slot_height = 71;

struct at {
    i32 x, y;
};
constexpr at partner_panel_at{183, 229};
constexpr at deal_at{507, 320}, leave_at{617, 320};
constexpr at name_at{581, 35};  // the name is centred on x
constexpr at purse_speaker_at{203, 137}, pay_speaker_at{217, 238}, partner_gives_at{219, 330};
constexpr at pay_hero_at{217, 431}, purse_hero_at{203, 526}, hero_gives_at{219, 357};

const rle_sprite* picture_header(i32 image) { return static_cast<const rle_sprite*>(interface_picture(image)); }

void draw_image(i32 image, at where) { draw_interface_image(frame_pixels, image, where.x, where.y); }

// A control shows pressed only while the pointer stays over the control it went down on.
bool shown_pressed(u32 code) { return pressed_code == code && hover_code == code; }

void draw_number(i64 value, at where) {
    char text[24];
    std::snprintf(text, sizeof text, "%" PRId64, value);
    draw_text(frame_pixels, &font_brown, where.x, where.y, text);
}

// The scroll arrow held down this frame: -(row + 1) for a left arrow,
// row + 1 for a right arrow, 0 for none.
i32 pressed_arrow() {
    // The low byte is the hit kind and the next byte the row: (2 << 8) | hit_left_arrow gives -3.
    if (pressed_code != hover_code) return 0;
    const i32 row = static_cast<i32>((pressed_code >> 8) & 0xFF);
    if ((pressed_code & 0xFF) == hit_left_arrow) return -(row + 1);
    if ((pressed_code & 0xFF) == hit_right_arrow) return row + 1;
    return 0;
}

void draw_partner_name() {
    char name[128];
    unit_name(name, speaker);
    // Subtracts half the text width: a 100-pixel name starts at 531.
    draw_text(frame_pixels, &font_white, name_at.x - text_width(&font_white, name) / 2, name_at.y, name);
}

void draw_money() {
    // Without a live partner only the two purses are shown.
    const bool live = exchange_partner_live();
    draw_number(purse_speaker, purse_speaker_at);
    if (live) {
        draw_number(pay_speaker, pay_speaker_at);
        draw_number(partner_gives(), partner_gives_at);
        draw_number(pay_hero, pay_hero_at);
    }
    draw_number(purse_hero, purse_hero_at);
    if (live) draw_number(hero_gives(), hero_gives_at);
}

}  // namespace

void draw_exchange_screen() {
    // The clip keeps everything drawn below inside the panel area.
    fill_panel_background(side_panel_width, view_top, screen_right, map_area_bottom);
    set_clip(side_panel_width, view_top, screen_right, map_area_bottom);
    draw_image(background_image, {side_panel_width, view_top});
    // The partner panel and deal button appear only while exchange_partner_able holds; leave is
    // always drawn.
    if (exchange_partner_able()) {
        draw_image(partner_panel_image, partner_panel_at);
        draw_image(shown_pressed(hit_exchange_deal) ? deal_pressed_image : deal_image, deal_at);
    }
    draw_image(shown_pressed(hit_exchange_leave) ? leave_pressed_image : leave_image, leave_at);
    if (speaker != nullptr) draw_partner_name();

    const i32 arrow = pressed_arrow();
    for (i32 row = 0; row < exchange_list_count; ++row) {
        const bool offer_row = row == list_hero_offer || row == list_partner_offer;
        // Offer rows are hidden without a live partner, matching draw_money.
        if (offer_row && !exchange_partner_live()) continue;
        // Only the row whose arrow is held gets a nonzero arrow; the others draw both arrows up.
        const bool this_row = arrow == row + 1 || arrow == -(row + 1);
        draw_exchange_row(row, this_row ? arrow : 0);
    }
    // The offers and money are recomputed before draw_money, so the figures shown are this
    // frame's.
    update_offer_values();
    balance_trade_money();
    draw_money();
}

void draw_exchange_row(i32 row, i32 arrow) {
    if (row < 0 || row >= exchange_list_count) return;
    const i32 x0 = exchange_row_rects[row].x1, y0 = exchange_row_rects[row].y1;
    const i32 left = arrow < 0 ? left_arrow_pressed_image : left_arrow_image;
    draw_image(left, {x0, y0});
    const rle_sprite* left_picture = picture_header(left);
    // Slots start right after the left arrow; a missing arrow picture counts as width 0.
    const i32 x = x0 + (left_picture ? left_picture->width : 0);

    baseobject* shown[exchange_row_window] = {};
    for (i32 k = 0; k < exchange_row_window; ++k) {
        // The window starts at the row's scroll offset; entries outside the list stay null and
        // draw as empty slots.
        const i32 entry = exchange_scroll[row] + k;
        if (entry >= 0 && entry < exchange_list_size) shown[k] = item_at(exchange_lists[row][entry]);
    }
    // The slot itself carries the item's mark (cannot use, unidentified, magic).
    const auto* slot = static_cast<const rle_sprite8*>(interface_picture(slot_image));
    for (i32 k = 0; k < exchange_row_window && slot; ++k) {
        // A filled slot takes its palette from the item and the current unit; an empty slot takes
        // the plain interface palette. A null palette leaves the slot undrawn.
        const palette16* palette = shown[k] ? item_icon_palette(image_table[slot_image].palette_offset, current_unit,
                                                                shown[k])
                                            : interface_palette(slot_image);
        if (palette) draw_sprite8(frame_pixels, slot, palette, x + slot_pitch * k, y0);
    }
    // The right arrow sits after the last slot, 69 × window pixels past the first.
    draw_image(arrow > 0 ? right_arrow_pressed_image : right_arrow_image, {x + slot_pitch * exchange_row_window, y0});
    for (i32 k = 0; k < exchange_row_window; ++k) {
        if (!shown[k]) continue;
        const i32 icon = item_type_row(shown[k]->type).icon;
        const rle_sprite* picture = picture_header(icon);
        if (!picture) continue;
        // A 50 × 41 icon is offset by 10 and 15.
        draw_image(icon, {x + slot_pitch * k + (slot_width - picture->width) / 2, y0 + (slot_height - picture->height) / 2});
    }
}
