#include "items/ground_piles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "data/game_clock.h"
#include "data/interface_pictures.h"
#include "data/random.h"
#include "data/world_database.h"
#include "items/exchange.h"
#include "items/item_events.h"
#include "items/item_types.h"
#include "items/items.h"
#include "items/location_piles.h"
#include "items/magic_tables.h"
#include "script/conversation.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/locations.h"

i32 pile_glow = 0;

namespace {

// The index of a record of `location_piles` in use, or -1 for any other
// address.
i32 location_pile_index(const ground_pile* pile) {
    const i32 n = location_piles_in_use();
    for (i32 i = 0; i < n; ++i)
        if (&location_piles[i] == pile) return i;
    return -1;
}

// The first empty item entry of the pile, or -1 when all 42 are used.
i32 first_empty_entry(const ground_pile& pile) {
    for (i32 k = 0; k < pile_item_slots; ++k)
        if (pile.items[k] == 0) return k;
    return -1;
}

// A new pile lying on the cell at index `location_pile_count`; the caller
// has checked that there is room.
ground_pile& append_ground_pile(i32 row, i32 col) {
    ground_pile& pile = location_piles[location_piles_in_use()];
    std::memset(&pile, 0, sizeof pile);
    pile.row = static_cast<u8>(row);
    pile.col = static_cast<u8>(col);
    pile.location = static_cast<u8>(current_location);
    pile.owner_object = -1;
    pile.owner_sprite = -1;
    pile.template_index = -1;
    pile.script = pile_plain;
    location_pile_count = location_piles_in_use() + 1;
    cell_at(row, col) |= cell_pile;
    return pile;
}

// The stamp a respawning template carries while it waits: -1 - ticks / 360,
// kept within the 16 bits of the position fields.
i16 respawn_stamp() {
    const i32 stamp = -1 - game_ticks / respawn_stamp_ticks;
    return static_cast<i16>(std::max(stamp, -32768));
}

// A respawning template whose copy was emptied fills again with a fresh copy
// of its first item. The other entries and the money went with the copy, so
// they are cleared: the template must not name items that are now elsewhere.
// False when the first item names no record in use or no record is free.
bool rearm_template(ground_pile& tpl) {
    const baseobject* first = item_at(tpl.items[0]);
    if (!first || item_is_free(first)) return false;
    baseobject* copy = alloc_item();
    if (!copy) return false;
    *copy = *first;
    tpl.x = tpl.y = respawn_stamp();
    std::memset(tpl.items, 0, sizeof tpl.items);
    tpl.items[0] = item_index(copy);
    tpl.money = 0;
    return true;
}

// The emptied copy of world pile t is gone: a respawning template is
// re-armed, any other is retired and the used part of `world_piles` closes up
// behind it.
void release_template(i32 t) {
    if (t < 0 || t >= world_pile_capacity) return;
    ground_pile& tpl = world_piles[t];
    if (tpl.script == pile_respawning && rearm_template(tpl)) return;
    tpl.location = 0;
    i32 used = world_piles_in_use();
    while (used > 0 && world_piles[used - 1].location == 0) --used;
    world_pile_count = used;
}

// The hero tries each unidentified item of the pile: skill in percent, and
// every success trains the skill.
void identify_pile_items(ground_pile& pile) {
    u8& skill = hero->skills[skill_identification];
    for (i32 k = 0; k < pile_item_slots; ++k) {
        baseobject* item = item_at(pile.items[k]);
        if (!item || item_is_free(item) || item_is_identified(item)) continue;
        if (random_below(100) >= skill) continue;
        item->enchant_levels &= static_cast<u16>(~enchant_unidentified);
        if (skill < skill_max) ++skill;
    }
}

}  // namespace

i32 location_piles_in_use() { return std::clamp(location_pile_count, 0, location_pile_capacity); }

ground_pile* ground_pile_at(i32 row, i32 col) {
    const i32 n = location_piles_in_use();
    for (i32 i = 0; i < n; ++i) {
        ground_pile& pile = location_piles[i];
        if (pile_on_ground(pile) && pile.row == row && pile.col == col) return &pile;
    }
    return nullptr;
}

i32 drop_item(i32 row, i32 col, u16 item) {
    // Off a location there is no ground: the cell map then holds no map.
    if (current_location < 1 || !cell_on_grid(row, col) || !item_at(item)) return 0;
    ground_pile* pile = (cell_at(row, col) & cell_pile) ? ground_pile_at(row, col) : nullptr;
    if (pile) {
        const i32 k = first_empty_entry(*pile);
        if (k < 0) return 0;
        pile->items[k] = item;
    } else {
        if (location_piles_in_use() >= location_pile_capacity) return 0;
        pile = &append_ground_pile(row, col);
        pile->items[0] = item;
    }
    pile->sprite = ground_pile_sprite(pile);
    centre_pile_on_cell(pile);
    return 1;
}

void remove_ground_pile(ground_pile* pile) {
    const i32 index = location_pile_index(pile);
    if (index < 0 || !pile_on_ground(*pile)) return;
    const i32 row = pile->row, col = pile->col;
    release_template(pile->template_index);
    const i32 n = location_piles_in_use();
    std::memmove(&location_piles[index], &location_piles[index + 1], sizeof(ground_pile) * (n - 1 - index));
    location_pile_count = n - 1;
    // Another pile may still lie on the same cell; it keeps the mark.
    if (cell_on_grid(row, col) && !ground_pile_at(row, col)) cell_at(row, col) &= ~cell_pile;
    for (i32 i = index; i < n - 1; ++i) mark_pile_holder(i);
}

void centre_pile_on_cell(ground_pile* pile) {
    i32 x = 0, y = 0;
    cell_to_pixel(&x, &y, pile->row, pile->col);
    const rle_sprite* picture = static_cast<const rle_sprite*>(interface_picture(pile->sprite));
    const i32 width = picture ? picture->width : 0;
    const i32 height = picture ? picture->height : 0;
    pile->x = static_cast<i16>(x - width / 2);
    pile->y = static_cast<i16>(y - height / 2);
}

bool pile_template_waiting(const ground_pile& pile) {
    return pile.x < 0 && pile.x == pile.y && pile.x * respawn_stamp_ticks + game_ticks < respawn_wait;
}

i32 open_ground_pile(ground_pile* pile) {
    if (pile->script < pile_respawning) {
        // Dialogues are numbered below the table's end; a script byte that
        // points past it starts nothing.
        const i32 dialogue = pile_dialogue_first + pile->script;
        if (dialogue >= dialogue_count || !begin_conversation(nullptr, dialogue)) return 0;
        open_dialogue_panel();
        return 1;
    }
    close_bag_strip();
    hero->money += std::abs(static_cast<i32>(pile->money));
    pile->money = 0;
    identify_pile_items(*pile);
    open_pile_exchange(pile);
    return 1;
}
