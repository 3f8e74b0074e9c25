// Item magic on the wearer's stats, and whether a unit may use an item.
#include "data/game_state.h"
#include "items/item_types.h"
#include "items/items.h"
#include "items/magic_tables.h"
#include "units/character_rules.h"
#include "units/units.h"

namespace {

// The first setting effect on a stat fixes it; every later effect on that
// stat, adding or setting, is ignored.
void apply_magic_row(const magic_entry* row) {
    for (const magic_effect& effect : row->effects) {
        if (effect.stat == 0 || effect.stat > stat_modifier_count) continue;
        const i32 k = effect.stat - 1;
        if (stat_modifiers.add[k] == 0) continue;
        stat_modifiers.add[k] = effect.combine != 0 ? 1 : 0;
        if (stat_modifiers.add[k]) stat_modifiers.value[k] += effect.value;
        else stat_modifiers.value[k] = effect.value;
    }
}

// The unit's value of the row's required stat reaches its minimum (or the
// row asks for nothing).
bool meets_magic_requirement(unit* u, const magic_entry* row) {
    if (!row || row->required_minimum == 0) return true;
    return unit_stat_by_index(u, row->required_stat) >= row->required_minimum;
}

bool meets_kind_requirement(unit* u, const item_type& kind) {
    if (kind.required_minimum == 0) return true;
    return unit_stat_by_index(u, kind.required_stat) >= kind.required_minimum;
}

// A crossbow shoots only bolts, every other ranged weapon only arrows.
bool ammunition_suits_weapon(const unit* u, const baseobject* ammunition) {
    const baseobject* weapon = item_at(u->equipment[slot_ranged]);
    if (!weapon) return true;
    const bool bolts = ammunition->type >= type_first_bolt;
    return item_type_row(weapon->type).form == form_crossbow ? bolts : !bolts;
}

}  // namespace

void apply_magic_entry(i32 magic) {
    if (magic <= 0 || magic >= magic_row_count) return;
    if (magic > 15) {
        apply_magic_row(&magic_table[magic]);
        return;
    }
    for (i32 bit = 8; bit >= 1; bit >>= 1) {
        if (magic & bit) apply_magic_row(&magic_table[bit]);
    }
}

i32 unit_can_use(unit* u, const baseobject* item) {
    if (debug_mode || item->type == type_bracelet_master) return 1;
    unit_recalc_stats(u);
    if (!item_is_identified(item)) return 0;
    const item_type& kind = item_type_row(item->type);
    const magic_entry* magic = magic_row(item->magic);
    const i8 category = item->category;
    if (category == category_ammunition) {
        if (!meets_magic_requirement(u, magic)) return 0;
        if (!ammunition_suits_weapon(u, item)) return 0;
        return meets_kind_requirement(u, kind) ? 1 : 0;
    }
    if (category >= 5 && category <= category_bracelet_second) {
        return meets_magic_requirement(u, magic) ? 1 : 0;
    }
    if (category > category_bracelet_second) return 1;
    if (category < 0) return 0;
    if (!meets_magic_requirement(u, magic)) return 0;
    return meets_kind_requirement(u, kind) ? 1 : 0;
}
