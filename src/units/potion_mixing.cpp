#include "units/potion_mixing.h"

#include "items/item_types.h"
#include "items/items.h"
#include "items/magic_tables.h"
#include "units/units.h"

namespace {

// The recipe bytes are read as signed bytes against the items' unsigned
// types, so only types 0-127 ever match a row.
const mixing_recipe* recipe_for(const baseobject* a, const baseobject* b) {
    for (const mixing_recipe& row : mixing_recipes) {
        if (static_cast<i8>(row.type_a) == a->type && static_cast<i8>(row.type_b) == b->type) return &row;
    }
    return nullptr;
}

// A's potency after the mix; the mixer's skill counts in hundredths.
float mixed_potency(u8 rule, float a, float b, i32 skill) {
    switch (rule) {
    case potency_from_skill: return static_cast<float>(skill * 0.01);
    case potency_a_plus_skill: return static_cast<float>(a + skill * 0.01);
    case potency_a_plus_b: return a + b;
    case potency_smaller: return b < a ? b : a;
    case potency_b_plus_skill: return static_cast<float>(b + skill * 0.01);
    default: return a;
    }
}

}  // namespace

extern "C" void VELT_mixmagics(unit* mixer, baseobject* a, baseobject* b) {
    // Nothing can be poured into itself: freeing B would free the result.
    if (mixer == nullptr || a == nullptr || b == nullptr || a == b) return;
    const mixing_recipe* row = recipe_for(a, b);
    if (row == nullptr) {
        a->type = static_cast<u8>(type_strange_mixture);
        free_item(b);
        return;
    }
    u8& skill = mixer->skills[skill_mixing];
    float potency = mixed_potency(row->potency_rule, item_potency(a), item_potency(b), skill);
    if (potency > potency_max) potency = potency_max;
    set_item_potency(a, potency);
    a->type = row->result_a;
    if (row->result_b < 0) free_item(b);
    else b->type = static_cast<u8>(row->result_b);
    const i32 grown = skill + row->skill_gain;
    skill = static_cast<u8>(grown > skill_max ? skill_max : grown);
}
