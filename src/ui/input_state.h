#pragma once
// The input state the window procedure keeps for the tick and the interface:
// the pointer, the keys, the hover and press codes, the click held back for a
// double click and the band, with the loop's clock values the status line
// times a held button by.
#include "base/types.h"

extern i32 mouse_x, mouse_y;
extern u32 mouse_held;   // bit 0 left, bit 1 right
extern u32 mouse_clicks; // released buttons for the menu screens
constexpr i32 key_ring_size = 16;
extern u32 key_ring[key_ring_size];
extern i32 key_write_index, key_read_index;
extern i32 ctrl_held, shift_held;
extern u32 hover_code;
extern u32 pressed_code;
constexpr u32 hit_code_none = 0xFFFFFFFEu;
extern u32 button_down_time;
extern i32 click_pending;
extern u32 pending_click_wparam, pending_click_lparam;
extern u8 ignore_button_up;
extern i32 band_drag;
extern i32 band_x0, band_y0, band_x1, band_y1;

// The hover results of the frame, kept when a click is deferred and put back
// when it is carried out.
struct hover_snapshot {
    i32 pile, unit, interior_sprite, static_sprite, map_object, pile_row, pile_col;
};
extern hover_snapshot pending_click_hover;

// Set by the message loop: half the system's double-click time, and the time
// of the loop's current pass.
extern u32 half_double_click_time;
extern u32 loop_time;
