#pragma once
// The info panel pages drawn over the map area every frame while one is open
// (the dialogue page, the journal and the character sheet), the tiled panel
// backdrop under them, and the message box over a location's picture. All
// of it is drawn straight into the frame while it is composed.
#include "base/types.h"
#include "data/game_state.h"

// The pages, by `panel_mode` - 1.
enum info_panel_page : i32 {
    page_dialogue = 0,
    page_journal = 1,
    page_character = 2,
};

// The hit code kind of a dialogue answer; the answer's number lies above it.
constexpr u32 answer_hit_kind = 0x64;

// How many journal entries the journal last drawn counted: the entries up to
// the last one it showed.
extern i32 journal_count;

// Draws page 0 (dialogue), 1 (journal) or 2 (character sheet).
void draw_info_panel(i32 page);
// The character sheet of `current_unit`; with no current unit the page
// closes.
void draw_character_sheet();
void draw_message_box();
// With the panel backdrop setting on: clips to the rectangle and tiles the
// backdrop picture over it, leaving the clip there. Off: nothing.
void fill_panel_background(i32 x0, i32 y0, i32 x1, i32 y1);
