#pragma once
// What lies under the pointer on the game screen, as one hit code: bits 0-7
// the kind, bits 8-15 an index (a member, a slot, an answer, an exchange
// row), bits 16-23 the exchange row of a slot; -1 nothing. The input
// handlers, the click executors, the item press and the status hints act on
// the code alone.
#include "base/types.h"
#include "ui/find_rect.h"

enum hit_kind : i32 {
    hit_nothing = -1,
    hit_view = 0x00,            // the location view (on the sheet: no control)
    hit_portrait = 0x01,        // index: the member's place in the party
    hit_doll_right = 0x08,
    hit_doll_left = 0x09,
    hit_weapon_choice = 0x0a,   // the action bar's seven buttons
    hit_weapons = 0x0b,
    hit_world_map = 0x0c,
    hit_character = 0x0d,
    hit_pause = 0x0e,
    hit_journal = 0x0f,
    hit_bag_strip = 0x10,
    hit_first_equipment = 0x11, // a drawn doll item: + equipment slot 0-4
    hit_ammunition = 0x16,
    hit_first_worn = 0x17,      // + worn slot 0-4
    hit_last_worn = 0x1b,
    hit_mixing_place = 0x1c,
    hit_left_arrow = 0x1d,      // index: the exchange row (0 for the bag strip)
    hit_right_arrow = 0x1e,
    hit_first_attribute = 0x1f, // raise attribute 0-5
    hit_first_skill = 0x25,     // raise skill 0-19
    hit_last_skill = 0x38,
    hit_keep_weapon = 0x39,     // "Запрещен"
    hit_any_weapon = 0x3a,      // "Разрешен"
    hit_defend_leader = 0x3b,   // "Да"
    hit_leave_leader = 0x3c,    // "Нет"
    hit_balm_never = 0x3d,      // "Никогда"
    hit_balm_below_50 = 0x3e,   // "Здр<50"
    hit_balm_below_75 = 0x3f,   // "Здр<75"
    hit_balance = 0x40,
    hit_sheet = 0x41,           // the rest of the character sheet
    hit_enter_location = 0x42,  // the party's marker on the world map
    hit_slot = 0x43,            // index: the visible slot; row: the exchange row
    hit_travel_target = 0x44,
    hit_answer = 0x64,          // index: the answer, 1 ..
    hit_exchange_leave = 0xc8,
    hit_exchange_deal = 0xc9,
    hit_message_ok = 0xca,
    hit_journal_scroll = 0xcb,  // index: 0 back, 1 forward
};

constexpr i32 hit_kind_of(i32 code) { return code & 0xFF; }
constexpr i32 hit_index_of(i32 code) { return (code >> 8) & 0xFF; }
constexpr i32 hit_row_of(i32 code) { return (code >> 16) & 0xFF; }
constexpr i32 make_hit(i32 kind, i32 index = 0, i32 row = 0) { return row << 16 | index << 8 | kind; }

// The journal's two scroll bands (back, forward), ended by a row whose x1 is -1.
extern const screen_rect journal_rects[3];

// The hit code under the pointer (under the centre of a held item's icon)
// for the current game mode and panel. Changes nothing.
i32 screen_hit_test();
