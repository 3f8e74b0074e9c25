/*
 * Turns the pointer into one hit code for the screen that is up. A held item's icon centre stands
 * in for the pointer, then the game mode and the panel mode choose a test. The dialogue, journal
 * and world map panels each have their own test. Otherwise the game screen test tries, in order,
 * the doll's drawn item, the screen_rects rows, then the exchange rows or the bag strip band, and
 * finally the location view. The tests only read shared state, such as the answer rectangles the
 * dialogue page stored, the doll slot hovered in the last frame and the party's marker.
 */
#include "ui/hit_test.h"

#include <cstring>

#include "data/game_state.h"
#include "data/interface_pictures.h"
#include "items/exchange.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "script/conversation.h"
#include "script/interpreter.h"
#include "script/script_data.h"
#include "ui/bag_strip.h"
#include "ui/exchange_screen.h"
#include "ui/input_state.h"
#include "ui/panels.h"
#include "ui/screen_rects.h"
#include "units/units.h"
#include "view/hover.h"
#include "world/world_map.h"

const screen_rect journal_rects[3] = {{175, 0, 400, 30}, {410, 0, 800, 30}, {-1, -1, -1, -1}};

namespace {

struct point {
    i32 x, y;
};

constexpr screen_rect message_ok_button = {570, 325, 660, 365};
constexpr i32 marker_reach = 7;            // the marker answers closer than this on both axes
constexpr i32 strip_band_top = bag_strip_top;  // the band holds rows strictly between these
constexpr i32 strip_band_bottom = map_area_bottom;
constexpr i32 exchange_row_left = 288;
// The slots between an exchange row's two arrows span this width; a point at or beyond its right
// end counts as the right arrow.
constexpr i32 exchange_row_slots_width = exchange_row_window * bag_strip_slot_pitch;

// Edges count as inside on both axes, unlike the strict test of the answers.
bool inside(const screen_rect& r, point p) { return r.x1 <= p.x && p.x <= r.x2 && r.y1 <= p.y && p.y <= r.y2; }

// The width and height of the held item's icon; 0 x 0 when it has none.
point held_icon_size() {
    const baseobject* item = item_at(held_item);
    const void* picture = item ? interface_picture(item_type_row(item->type).icon) : nullptr;
    if (picture == nullptr) return {0, 0};
    u16 size[2];
    // The picture's first two 16-bit values are taken as width and height; memcpy reads them
    // whatever the picture's alignment.
    std::memcpy(size, picture, sizeof size);
    return {size[0], size[1]};
}

// The point every test uses: the centre of a held item's icon, else the pointer.
point hit_point() {
    if (cursor_mode != cursor_item_held) return {mouse_x, mouse_y};
    const point size = held_icon_size();
    // Half the icon size is added, rounded toward zero: a 31 x 20 icon held at (100, 50) is tested
    // at (115, 60).
    return {mouse_x + size.x / 2, mouse_y + size.y / 2};
}

i32 dialogue_hit(point p) {
    // While the script waits, no answer can be chosen.
    if (script_wait != 0) return hit_nothing;
    // Clamped the same way the dialogue page draws its answers, so only slots with stored
    // rectangles are read; slot 0 holds the speaker's text, not an answer.
    const i32 answers = answer_count < answer_slot_limit ? answer_count : answer_slot_limit;
    for (i32 k = 1; k <= answers; ++k) {
        const dialogue_line& line = dialogue_lines[k];
        if (line.left < p.x && p.x < line.right && line.top < p.y && p.y < line.bottom) return make_hit(hit_answer, k);
    }
    return hit_nothing;
}

i32 journal_hit(point p) {
    const i32 n = find_rect(p.x, p.y, journal_rects);
    if (n >= 0) return make_hit(hit_journal_scroll, n);
    // Row r of screen_rects stands for hit code r + 1.
    if (inside(screen_rects[hit_journal - 1], p)) return hit_journal;
    return hit_nothing;
}

i32 world_map_hit(point p) {
    const i32 dx = float_to_i32(party_map_x - static_cast<float>(p.x));
    const i32 dy = float_to_i32(party_map_y - static_cast<float>(p.y));
    // The marker is tested before the grid, so a point near it enters the location rather than
    // choosing a travel target.
    if (dx > -marker_reach && dx < marker_reach && dy > -marker_reach && dy < marker_reach) return hit_enter_location;
    // The last pixel of the grid, inclusive, on each axis.
    const i32 grid_right = world_grid_x + world_cols * world_cell_width - 1;
    const i32 grid_bottom = world_grid_y + world_rows * world_cell_height - 1;
    if (p.x >= world_grid_x && p.x <= grid_right && p.y >= world_grid_y && p.y <= grid_bottom) return hit_travel_target;
    if (inside(screen_rects[hit_world_map - 1], p)) return hit_world_map;
    return hit_nothing;
}

bool in_strip_band(point p) {
    return p.x > bag_strip_first_slot_x && p.y > strip_band_top && p.y < strip_band_bottom;
}

i32 strip_slot_hit(point p) {
    // The slot is the whole number of pitches right of the first slot's x: 2.5 pitches gives slot
    // 2.
    return make_hit(hit_slot, (p.x - bag_strip_first_slot_x) / bag_strip_slot_pitch);
}

// The scroll arrows, the strip's slots, else `otherwise`.
i32 bag_strip_hit(point p, i32 row_code, i32 otherwise) {
    // Arrows found among the screen rows win over the slot band.
    if (row_code == hit_left_arrow || row_code == hit_right_arrow) return row_code;
    if (in_strip_band(p)) return strip_slot_hit(p);
    return otherwise;
}

i32 exchange_hit(point p) {
    const i32 row = find_rect(p.x, p.y, exchange_row_rects);
    const bool live = exchange_partner_live();
    if (row >= 0) {
        // Without a live partner the two offer rows answer nothing.
        if ((row == list_hero_offer || row == list_partner_offer) && !live) return hit_nothing;
        const i32 slots_left = exchange_row_left + arrow_width;
        if (p.x < slots_left) return make_hit(hit_left_arrow, row);
        if (p.x >= slots_left + exchange_row_slots_width) return make_hit(hit_right_arrow, row);
        // The visible slot goes in the index bits and the exchange row in the row bits.
        return make_hit(hit_slot, (p.x - slots_left) / bag_strip_slot_pitch, row);
    }
    // The buttons' rows are in code order: leave, then deal.
    const i32 code = hit_exchange_leave + find_rect(p.x, p.y, exchange_button_rects);
    // A code below hit_exchange_leave means that no button row matched; deal needs a live partner.
    if (code < hit_exchange_leave || (code == hit_exchange_deal && !live)) return hit_nothing;
    return code;
}

// The paper doll drew an item under the pointer in the last frame. With an
// item held the doll takes it whatever lies under the icon's centre, and the
// centre only chooses the half: a drop there never reaches the map behind.
i32 doll_item_hit(point p) {
    // Only the equipment and worn kinds count as a drawn doll item.
    if (hovered_doll_slot < hit_first_equipment || hovered_doll_slot > hit_last_worn) return hit_nothing;
    if (cursor_mode != cursor_item_held) return hovered_doll_slot;
    return p.x > screen_rects[hit_doll_right - 1].x1 ? hit_doll_right : hit_doll_left;
}

i32 game_screen_hit(point p) {
    // The doll comes first, so its item wins over any row beneath it.
    if (const i32 doll = doll_item_hit(p); doll != hit_nothing) return doll;
    const i32 k = find_rect(p.x, p.y, screen_rects) + 1;
    if (k >= hit_portrait && k < hit_portrait + portrait_row_count) {
        const i32 member = k - hit_portrait;
        // Portrait places beyond the party's members answer nothing.
        return member < group_member_count(player_group) ? make_hit(hit_portrait, member) : hit_nothing;
    }
    // The action bar and the panel buttons pass through as their own codes.
    if (k >= hit_doll_right && k <= hit_bag_strip) return k;
    if (panel_mode == panel_character) return bag_strip_hit(p, k, k);
    if (panel_mode == panel_exchange) return exchange_hit(p);
    // Points left of the side panel's edge or below the map area hit nothing.
    if (p.x < side_panel_width || p.y > map_area_bottom) return hit_nothing;
    if (bag_strip_unit == 0) return hit_view;
    return bag_strip_hit(p, k, hit_view);
}

}  // namespace

i32 screen_hit_test() {
    const point p = hit_point();
    // Over a location's picture only the OK button answers.
    if (game_mode == mode_location_picture) return inside(message_ok_button, p) ? hit_message_ok : hit_nothing;
    if (game_mode != mode_in_game) return hit_nothing;
    switch (panel_mode) {
    case panel_dialogue: return dialogue_hit(p);
    case panel_journal: return journal_hit(p);
    case panel_world_map: return world_map_hit(p);
    default: return game_screen_hit(p);
    }
}
