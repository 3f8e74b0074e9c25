#pragma once
// The exchange screen as the player sees it: the four rows of slots with
// their scroll arrows, the Leave and Deal buttons, the partner's name and
// the money on both sides. The rows themselves and what a deal does are the
// item rules' (items/exchange.h).
#include "base/types.h"
#include "items/exchange.h"
#include "ui/find_rect.h"

// The rows (list order) and the two buttons (leave, deal), each table ended
// by a row whose x1 is -1.
extern const screen_rect exchange_row_rects[exchange_list_count + 1];
extern const screen_rect exchange_button_rects[3];

// Draws the screen and balances the money; called by the frame renderer
// while the screen is open.
void draw_exchange_screen();
// Draws one row; arrow -1 / 1 shows its left / right arrow pressed.
void draw_exchange_row(i32 row, i32 arrow);
