#include "items/item_effects.h"

#include "units/units.h"

// TODO(unbuilt): carry out the potion's effect on the unit or mix it into the target; 1 when something happened.
i32 use_potion(unit*, baseobject*, baseobject*) { return 0; }

// TODO(unbuilt): carry out the special item's effect on the unit or the target; 1 when something happened.
i32 use_special_item(unit*, baseobject*, baseobject*) { return 0; }

namespace {

u8 clamped_attribute(i32 value) {
    if (value < 0) return 0;
    return static_cast<u8>(value > attribute_max ? attribute_max : value);
}

}  // namespace

void add_attribute(unit* u, i32 attribute, i32 delta) {
    if (attribute < 0 || attribute >= attribute_count) return;
    u->base_attributes[attribute] = clamped_attribute(u->base_attributes[attribute] + delta);
    u->saved_attributes[attribute] = clamped_attribute(u->saved_attributes[attribute] + delta);
}

void add_skill(unit* u, i32 skill, i32 delta) {
    if (skill < 0 || skill >= skill_count) return;
    const i32 value = u->skills[skill] + delta;
    u->skills[skill] = static_cast<u8>(value < 0 ? 0 : (value > skill_max ? skill_max : value));
}
