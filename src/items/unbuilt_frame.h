#pragma once
// Item calls of the frame renderer whose real homes are not written yet.
#include "shell/types.h"

// Index of the item on the pointer (valid while `cursor_mode` is 8).
extern i32 held_item;

// Draws the exchange or trade screen and balances the money.
void draw_exchange_screen();
// The interface image number of the item's icon (its type's `icon`); -1 for no item.
i32 item_icon(i32 item);
