#include "items/unbuilt_frame.h"

// TODO(unbuilt): defined with the held item.
i32 held_item = 0;

// TODO(unbuilt): draw the four exchange rows, purses and buttons, and balance the payment.
void draw_exchange_screen() {}

// TODO(unbuilt): look up the item's type in `items` and return that type's `icon` image.
i32 item_icon(i32) { return -1; }
