#pragma once
// The game screen's fixed rectangles, searched in order with `find_rect`: row
// i answers the hit code i + 1. The portraits, the paper doll halves and the
// action bar's buttons are also where those are drawn.
#include "base/types.h"
#include "ui/find_rect.h"

constexpr i32 screen_rect_rows = 66;  // the end row included
extern const screen_rect screen_rects[screen_rect_rows];

constexpr i32 first_portrait_row = 0;     // rows 0-6: member 0 (the hero) to 6
constexpr i32 portrait_row_count = 7;
constexpr i32 first_action_button_row = 9;  // rows 9-15: action-bar slots 0-6
constexpr i32 mixing_place_row = 27;
constexpr i32 left_arrow_row = 28;
constexpr i32 right_arrow_row = 29;
