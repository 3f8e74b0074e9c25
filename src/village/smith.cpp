// The smith: forges the missing arrows, bolts and arms of the garrison's
// nation one after the other, and once everything he can make is in stock
// hands pieces out to the garrison and forges them again.
#include <cmath>

#include "data/game_state.h"
#include "data/random.h"
#include "items/item_types.h"
#include "items/items.h"
#include "script/script_ops.h"
#include "units/character_rules.h"
#include "units/units.h"
#include "village/garrison.h"
#include "village/post_support.h"
#include "village/village_posts.h"
#include "village/villages.h"
#include "world/locations.h"

namespace {

constexpr i32 product_count = 39;
// Products 0-4 are ammunition: arrows 202-204, crossbow bolts 206 and 207.
constexpr i32 ammunition_products = 5;
constexpr i32 ammunition_types[ammunition_products] = {202, 203, 204, 206, 207};
constexpr u32 forged_stack = 30;
constexpr i8 smith_idle = -1;
// Melee weapons of a form below this are held in one hand.
constexpr u8 one_handed_forms_below = 10;
constexpr i32 minutes_per_requirement = 60;

i32 product_type(i32 product, i32 nation) {
    if (product < ammunition_products) return ammunition_types[product];
    return type_first_nation_gear + nation_gear_rows * nation + (product - ammunition_products);
}

// The smithing skill a kind needs is its new condition.
i32 requirement_of(i32 type) { return item_type_row(type).new_condition; }

i32 skill_tenths(i32 skill) { return skill / 10; }

// Starting a missing product: the one inside the root.
i32 forging_time(i32 requirement, i32 skill) {
    return static_cast<i32>(requirement * minutes_per_requirement / std::sqrt(skill_tenths(skill) + 1.0));
}

// Forging again what was handed out: the one outside the root.
i32 reforging_time(i32 requirement, i32 skill) {
    return static_cast<i32>(requirement * minutes_per_requirement / (std::sqrt(skill_tenths(skill)) + 1.0));
}

i32 grown_skill(i32 skill, i32 requirement) {
    const double grown = std::sqrt(static_cast<double>(skill) * skill + 2.0 * requirement + 10.0);
    return grown >= skill_max ? skill_max : static_cast<i32>(grown);
}

// The odds of arming the garrison, by village level and tax level: a
// piece is handed out when rand() % 8 reaches the threshold.
i32 arming_threshold(i32 level, i32 tax_level) {
    static constexpr i32 first_level[3] = {7, 6, 4};
    static constexpr i32 higher_levels[3] = {6, 4, 0};
    const i32 column = tax_level < 2 ? tax_level : 2;
    return level == 1 ? first_level[column] : higher_levels[column];
}

bool raiders_hold(const village* v) { return is_location(v->location) && cond_raiders_at(v->location) != 0; }

bool one_handed(const baseobject* weapon) { return item_type_row(weapon->type).form < one_handed_forms_below; }

// Where a piece of equipment goes: its category's slot, when that is empty;
// a two-handed weapon needs an empty off hand, a shield a main hand that is
// empty or holds a one-handed weapon.
bool fits_equipment(const unit* member, const baseobject* item) {
    const i32 k = item->category;
    if (k < 0 || k >= equipment_slot_count || member->equipment[k] != 0) return false;
    if (k == slot_main_hand) return one_handed(item) || member->equipment[slot_off_hand] == 0;
    if (k == slot_off_hand) {
        const baseobject* main_hand = stock_item(member->equipment[slot_main_hand]);
        return main_hand == nullptr || one_handed(main_hand);
    }
    return true;
}

// Ammunition only to a member with a ranged weapon and no stack in use.
// The dead take nothing.
bool takes(unit* member, i32 product, const baseobject* item) {
    if (!unit_is_able(member) || unit_is_creature(member)) return false;
    const bool ammunition = product < ammunition_products;
    if (ammunition && member->equipment[slot_ranged] == 0) return false;
    if (!unit_can_use(member, item)) return false;
    return ammunition ? member->ammo == 0 : fits_equipment(member, item);
}

void hand_out(unit* member, i32 product, baseobject* item) {
    if (product < ammunition_products) member->ammo = item_index(item);
    else member->equipment[item->category] = item_index(item);
}

// One piece to the first member who takes it, products in order; the smith
// then forges that product again. False when nobody takes anything.
bool arm_garrison(village* v, i32 skill) {
    const group* garrison = (v ? village_defenders(*v) : nullptr);
    if (garrison == nullptr) return false;
    const i32 members = group_member_count(garrison);
    for (i32 p = 0; p < product_count; ++p) {
        baseobject* item = stock_item(v->smith_stock[p]);
        if (item == nullptr) continue;
        for (i32 m = 0; m < members; ++m) {
            unit* member = group_member(garrison, m);
            if (!takes(member, p, item)) continue;
            hand_out(member, p, item);
            v->smith_stock[p] = 0;
            v->smith_product = static_cast<i8>(p);
            v->smith_clock = reforging_time(requirement_of(item->type), skill);
            return true;
        }
    }
    return false;
}

void work_idle(village* v, i32 skill, i32 nation) {
    i32 allowed = 0;
    for (i32 p = 0; p < product_count; ++p) {
        const i32 requirement = requirement_of(product_type(p, nation));
        if (requirement > skill) continue;
        ++allowed;
        if (stock_item(v->smith_stock[p]) != nullptr) continue;
        v->smith_product = static_cast<i8>(p);
        v->smith_clock = forging_time(requirement, skill);
        return;
    }
    if (allowed == 0 || v->level == 0 || raiders_hold(v)) return;
    if (random_next() % 8 < arming_threshold(v->level, v->tax_level)) return;
    arm_garrison(v, skill);
}

baseobject* make_product(i32 product, i32 nation) {
    const i32 type = product_type(product, nation);
    if (product >= ammunition_products) return make_gear(static_cast<i8>(item_kind_of_type(type)), type);
    baseobject* stack = make_item(category_ammunition, type);
    if (stack != nullptr) set_item_count(stack, forged_stack);
    return stack;
}

void forge(village* v, unit* smith, i32 nation) {
    const i32 p = v->smith_product;
    v->smith_clock = count_down(v->smith_clock);
    if (v->smith_clock > 0) return;
    // Something else came into the entry meanwhile (a sale while the smith
    // was away): it stays, and nothing is made over it.
    if (stock_item(v->smith_stock[p]) != nullptr) {
        v->smith_product = smith_idle;
        return;
    }
    baseobject* item = make_product(p, nation);
    if (item == nullptr) return;  // tried again in the next pass
    v->smith_product = smith_idle;
    v->smith_stock[p] = item_index(item);
    u8& skill = smith->skills[skill_smithing];
    skill = static_cast<u8>(grown_skill(skill, requirement_of(product_type(p, nation))));
}

}  // namespace

void village_smith(village* v) {
    if (panel_mode == panel_exchange) return;
    unit* smith = village_post_holder(v, post_smith);
    if (smith == nullptr) return;
    const i32 nation = village_nation(v);
    // A product that names none of the 39 counts as idle.
    if (v->smith_product < 0 || v->smith_product >= product_count) {
        v->smith_product = smith_idle;
        work_idle(v, smith->skills[skill_smithing], nation);
        return;
    }
    forge(v, smith, nation);
}
