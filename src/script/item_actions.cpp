// The actions that give and take items: a gift to the hero (43), the hero's
// item taken (55), the speaker's special item taken (58) and the speaker's
// gear dropped on its cell (60).
#include "data/game_state.h"
#include "items/exchange.h"
#include "items/ground_piles.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "script/action_support.h"
#include "script/interpreter.h"
#include "script/person_lookup.h"
#include "script/script_ops.h"
#include "units/character_rules.h"
#include "units/units.h"
#include "world/locations.h"

namespace {

constexpr i32 type_ship_deed = 4;
constexpr i32 first_necklace_type = 60, first_bracelet_type = 63, first_second_bracelet_type = 66;
constexpr i32 first_potion_type = 80;
constexpr i32 first_arrow_type = 202, last_bolt_type = 207;

// What a gift of this type is. Arrows and bolts come as ammunition, as the
// smith makes them; the rest of the arms and armour by their kind.
i8 gift_category(i32 type) {
    if (type < first_necklace_type) return category_special;
    if (type < first_bracelet_type) return category_necklace;
    if (type < first_second_bracelet_type) return category_bracelet;
    if (type < first_potion_type) return category_bracelet_second;
    if (type < type_first_nation_gear) return category_potion;
    if (type >= first_arrow_type && type <= last_bolt_type) return category_ammunition;
    return static_cast<i8>(item_kind_of_type(type));
}

void make_gift(baseobject* item, i32 type) {
    item->type = static_cast<u8>(type);
    item->category = gift_category(type);
    const float condition = static_cast<float>(item_type_row(type).new_condition);
    item->max_condition = condition;
    if (item->category == category_ammunition) set_item_count(item, ammunition_stack_max);
    else set_item_condition(item, condition);
}

// The hero's bag takes the gift at its front. While the exchange screen
// shows the hero's bag, its bag row stands for the bag.
bool into_hero_bag(u16 item) {
    if (panel_mode == panel_exchange && current_unit == hero) return exchange_list_push_front(list_bag, item) != 0;
    return bag_insert(hero, item, 0) != 0;
}

// Bag entry k goes; the later entries move forward, the last becomes 0.
void close_bag_entry(unit* u, i32 k) {
    for (; k + 1 < bag_size; ++k) u->bag[k] = u->bag[k + 1];
    u->bag[bag_size - 1] = 0;
}

// Frees bag entry k of the unit, wherever the exchange screen copied it.
void free_bag_entry(unit* u, i32 k) {
    const u16 item = u->bag[k];
    forget_item_in_exchange_rows(item);
    free_item(item_at(item));
    close_bag_entry(u, k);
}

// The unit's cell lies on the map being shown.
bool on_current_map(const unit* u) {
    const group* band = group_of(u);
    return band != nullptr && band->location_id == current_location;
}

}  // namespace

void forget_item_in_exchange_rows(u16 item) {
    if (panel_mode != panel_exchange || item == 0) return;
    for (u16* list : exchange_lists) {
        i32 kept = 0;
        for (i32 k = 0; k < exchange_list_size; ++k)
            if (list[k] != item) list[kept++] = list[k];
        while (kept < exchange_list_size) list[kept++] = 0;
    }
}

i32 act_give_item(i32 type) {
    if (!item_type_exists(type)) return 0;
    baseobject* item = alloc_item();
    if (item == nullptr) return 0;
    make_gift(item, type);
    const u16 index = item_index(item);
    // A full bag spills onto the hero's cell; with no room there either the
    // gift is not made at all.
    if (!into_hero_bag(index) && !drop_item(hero->row, hero->col, index)) {
        free_item(item);
        return 0;
    }
    if (type == type_ship_deed) moor_ship_here();
    return 1;
}

i32 act_take_hero_item(i32 type) {
    if (const baseobject* laid = item_at(mixing_item); laid != nullptr && laid->type == type) mixing_item = 0;
    const i32 entry = find_bag_item(hero, type) - 1;
    if (entry < 0) return 0;
    free_bag_entry(hero, entry);
    return 1;
}

i32 act_take_speaker_item(i32 type) {
    if (speaker == nullptr) return 0;
    for (i32 k = 0; k < bag_size; ++k) {
        const baseobject* item = item_at(speaker->bag[k]);
        if (item == nullptr || item->category != category_special || item->type != type) continue;
        free_bag_entry(speaker, k);
        return 1;
    }
    return 0;
}

i32 act_speaker_drops_gear(i32) {
    if (speaker == nullptr) return 0;
    // A person of another location has no cell here to drop anything on.
    if (!on_current_map(speaker)) return 1;
    for (i32 slot = 0; slot < equipment_slot_count; ++slot) {
        const u16 item = speaker->equipment[slot];
        // What finds no room on the cell stays where it is.
        if (item != 0 && drop_item(speaker->row, speaker->col, item)) speaker->equipment[slot] = 0;
    }
    return 1;
}
