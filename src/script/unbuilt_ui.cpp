#include "script/unbuilt_ui.h"

#include "items/held_item.h"
#include "items/items.h"
#include "units/units.h"

namespace {

i32 hero_bag_entry_of_type(i32 type) {
    if (hero == nullptr) return -1;
    for (i32 k = 0; k < bag_size; ++k) {
        const baseobject* item = item_at(hero->bag[k]);
        if (item != nullptr && !item_is_free(item) && item->type == type) return k;
    }
    return -1;
}

}  // namespace

// TODO(unbuilt): the hero of class 1 leaving the Black Forest with quest state 1 set wins the game.
i32 check_victory_exit() { return 0; }

// TODO(unbuilt): belongs with the condition operations; until then it already answers by its one rule.
i32 cond_hero_has_item(i32 type) { return hero_bag_entry_of_type(type) + 1; }

// TODO(unbuilt): belongs with the action operations; until then it already acts by its one rule.
i32 act_take_hero_item(i32 type) {
    if (const baseobject* laid = item_at(static_cast<u16>(mixing_item)); laid != nullptr && laid->type == type)
        mixing_item = 0;
    const i32 entry = hero_bag_entry_of_type(type);
    if (entry < 0) return 0;
    free_item(item_at(hero->bag[entry]));
    for (i32 k = entry; k + 1 < bag_size; ++k) hero->bag[k] = hero->bag[k + 1];
    hero->bag[bag_size - 1] = 0;
    return 1;
}
