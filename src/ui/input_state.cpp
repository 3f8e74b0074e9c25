/*
 * Defines the input state shared by the window procedure, the tick and the interface. All of it
 * starts at zero except pressed_code, which starts as hit_code_none.
 */
#include "ui/input_state.h"

i32 mouse_x, mouse_y;
u32 mouse_held;
u32 mouse_clicks;
u32 key_ring[key_ring_size];
i32 key_write_index, key_read_index;
i32 ctrl_held, shift_held;
u32 hover_code;
u32 pressed_code = hit_code_none;
u32 button_down_time;
i32 click_pending;
u32 pending_click_wparam, pending_click_lparam;
u8 ignore_button_up;
i32 band_drag;
i32 band_x0, band_y0, band_x1, band_y1;
hover_snapshot pending_click_hover;

u32 half_double_click_time = 0;
u32 loop_time = 0;
