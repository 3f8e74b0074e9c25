#include "items/unbuilt_exchange.h"

#include "ui/game_screen.h"

// TODO(unbuilt): defined with the exchange screen.
u16 exchange_lists[exchange_list_count][exchange_list_size];
i16 exchange_scroll[exchange_list_count];

// TODO(unbuilt): the exchange screen's; 1 when the entry just past the window holds an item other than the mixing item.
i32 list_has_more(const u16* list, i32 window, i32 scroll) {
    const i32 entry = scroll + window;
    if (entry < 0 || entry >= exchange_list_size) return 0;
    return list[entry] != 0 && list[entry] != mixing_item ? 1 : 0;
}
