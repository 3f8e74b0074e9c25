#include "items/exchange.h"
#include "items/held_item.h"
#include "ui/panels.h"
#include "units/units.h"

// TODO(unbuilt): the held item's; the insert rule without the mixing place's swap.
i32 bag_insert(unit* u, u16 item, i32 slot) {
    i32 used = 0;
    while (used < bag_size && u->bag[used] != 0) ++used;
    if (used == bag_size) return 0;
    if (slot < 0 || slot > used) slot = used;
    for (i32 k = used; k > slot; --k) u->bag[k] = u->bag[k - 1];
    u->bag[slot] = item;
    return 1;
}

// TODO(unbuilt): fill the trade lists from the speaker's bag or its village's stock, the purses and the kind; then show the exchange screen.
i32 act_open_trade(i32) {
    bag_strip_unit = 0;
    panel_mode = panel_exchange;
    return 1;
}
