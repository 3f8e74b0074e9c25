#pragma once
// Exchange-screen state and lookups the selection and the bag strip use,
// whose real home is not written yet.
#include "shell/types.h"

constexpr i32 exchange_list_count = 4;
constexpr i32 exchange_list_size = 42;
constexpr i32 exchange_row_window = 9;  // slots an exchange row shows

// 0 the working copy of the current unit's bag, 1 the hero's offer, 2 the
// other side's goods (or the pile), 3 the other side's offer; packed from the
// front, 0 = empty.
extern u16 exchange_lists[exchange_list_count][exchange_list_size];
// The first entry each row shows.
extern i16 exchange_scroll[exchange_list_count];

// 1 when entry scroll + window of a 42-entry list exists, holds an item and
// that item is not the one on the mixing place; else 0.
i32 list_has_more(const u16* list, i32 window, i32 scroll);
