/*
 * Puts the game globals into the state the item-move tests start from, and reads two facts back
 * from it. reset_inventory_state resets the location, makes two humans at the header's cells and
 * links them as group 0. It then clears the pointer, exchange, trade and hover state that item
 * moves read. party_member and status_text_shown only read what that reset set up.
 */
#include "support/inventory_state.h"

#include <cstring>

#include "gfx/draw_requests.h"
#include "items/exchange.h"
#include "items/held_item.h"
#include "script/interpreter.h"
#include "shell/game_modes.h"
#include "shell/input.h"
#include "support/location_state.h"
#include "support/unit_records.h"
#include "ui/bag_strip.h"
#include "ui/game_screen.h"
#include "ui/paper_doll.h"
#include "ui/status_line.h"
#include "units/units.h"

namespace test_support {

void reset_inventory_state() {
    reset_location_state(inventory_location);
    unit* h = make_human(0);
    h->row = hero_row;
    h->col = hero_col;
    unit* m = make_human(1);
    m->row = member_row;
    m->col = member_col;
    // Group 0 is units 0 and 1, with the hero first.
    groups[0].first_unit = 0;
    groups[0].count = 2;
    // The hero is both the current unit and the one shown on the doll, so doll moves and bag moves
    // act on the same unit.
    current_unit = h;
    doll_unit = h;
    game_mode = mode_in_game;
    picture_shown = 0;
    status_timer = status_priority = 0;
    cursor_mode = cursor_plain;
    held_item = 0;
    held_owner = nullptr;
    held_source = source_bag;
    held_slot = 0;
    mixing_item = 0;
    bag_scroll = 0;
    bag_strip_unit = bag_strip_saved = 0;
    std::memset(exchange_lists, 0, sizeof exchange_lists);
    std::memset(exchange_scroll, 0, sizeof exchange_scroll);
    exchange_kind = 0;
    exchange_village = nullptr;
    purse_hero = purse_speaker = pay_hero = pay_speaker = 0;
    offer_value_hero = offer_value_speaker = 0;
    speaker = nullptr;
    script_village = nullptr;
    hover_code = pressed_code = 0xFFFFFFFFu;
    mouse_x = mouse_y = 0;
    // Emptying the draw lists is what makes status_text_shown see only text queued after this
    // reset.
    empty_draw_lists();
}

unit* party_member() { return &units[1]; }

bool status_text_shown(const char* text) {
    // Scans the queued entries only, stopping at the list capacity even if the count is larger.
    // The match is exact, so a text inside a longer line is not found.
    for (i32 i = 0; i < text_list_count && i < draw_list_capacity; ++i)
        if (std::strcmp(text_list_strings[i], text) == 0) return true;
    return false;
}

}  // namespace test_support
