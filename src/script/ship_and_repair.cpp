// Two effects that script operations share with special items: the ship
// deed moors the party's ship, and a smith (or a whetstone) repairs an item.
#include "data/world_database.h"
#include "items/item_types.h"
#include "items/items.h"
#include "script/script_ops.h"
#include "units/units.h"
#include "world/exit_zone_cells.h"
#include "world/locations.h"
#include "world/travel.h"

namespace {

bool on_a_location() { return current_location >= 1 && current_location <= 99; }

bool is_arms_or_armour(const baseobject* item) {
    return item->category >= category_melee && item->category <= category_shield;
}

}  // namespace

void moor_ship_here() {
    // Off a location (on the world map) there is no harbour to moor in.
    if (!on_a_location()) return;
    ship_location = current_location;
    for (i32 k = 0; k < exit_zone_count && k < exit_zone_capacity; ++k) {
        const exit_zone& zone = exit_zones[k];
        if (zone.location == current_location && zone.target == ship_exit_target) mark_exit_zone(zone);
    }
}

void repair_item(unit* smith, baseobject* item) {
    if (smith == nullptr || item == nullptr || !is_arms_or_armour(item)) return;
    const float old_condition = item_condition(item);
    const float cap = static_cast<float>(smith->skills[skill_smithing]) * 2.0f;
    // A smith repairs well only up to twice his skill; above that the item
    // loses part of its excess for good.
    if (item->max_condition > cap)
        item->max_condition = static_cast<float>(cap + (item->max_condition - cap) * 0.7);
    set_item_condition(item, item->max_condition);
    u8& skill = smith->skills[skill_smithing];
    if (skill != 0 && item_condition(item) - old_condition > 0 && skill < skill_max) ++skill;
}
