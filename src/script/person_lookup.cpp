/*
 * Looks up a person by number over the groups that stand on a location, falls back to the speaker
 * for number 0, and finds an item type's slot in a unit's bag.
 */
#include "script/person_lookup.h"

#include "items/items.h"
#include "script/interpreter.h"
#include "units/units.h"

namespace {

constexpr i32 last_searched_group = 252;

// A group counts only while its sides byte is non-zero and its location is 1-99, so a band whose
// location is 0 is never searched.
bool group_stands_on_a_location(const group& g) {
    return g.sides != 0 && g.location_id >= 1 && g.location_id <= 99;
}

}  // namespace

unit* find_person(i32 n) {
    // 255 marks the units that are nobody; they are never looked for.
    if (n < 0 || n >= no_person_id) return nullptr;
    for (i32 gi = 0; gi <= last_searched_group; ++gi) {
        const group& g = groups[gi];
        if (!group_stands_on_a_location(g)) continue;
        const i32 members = group_member_count(&g);
        for (i32 k = 0; k < members; ++k) {
            unit* u = group_member(&g, k);
            if (u->person_id != n) continue;
            return unit_is_able(u) ? u : nullptr;
        }
    }
    return nullptr;
}

unit* person_or_speaker(i32 n) { return n == 0 ? speaker : find_person(n); }

i32 find_bag_item(const unit* u, i32 t) {
    if (u == nullptr) return 0;
    for (i32 k = 0; k < bag_size; ++k) {
        const baseobject* item = item_at(u->bag[k]);
        // Freed items are skipped, so a slot that still holds a freed item's index never matches.
        if (item != nullptr && !item_is_free(item) && item->type == t) return k + 1;
    }
    return 0;
}
