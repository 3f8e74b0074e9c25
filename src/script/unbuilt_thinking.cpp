#include "script/unbuilt_thinking.h"

#include "items/items.h"
#include "units/units.h"

// TODO(unbuilt): belongs with the condition operations; until then it already answers by its one rule.
i32 cond_hero_has_item(i32 n) {
    for (i32 k = 0; k < bag_size; ++k) {
        const baseobject* item = item_at(hero->bag[k]);
        if (item && !item_is_free(item) && item->type == n) return k + 1;
    }
    return 0;
}
