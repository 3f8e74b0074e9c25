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

// TODO(unbuilt): belongs with the potion and special-item effects; until then it already answers by its one rule.
void add_attribute(unit* u, i32 attribute, i32 delta) {
    if (attribute < 0 || attribute >= attribute_count) return;
    u->base_attributes[attribute] = clamped_attribute(u->base_attributes[attribute] + delta);
    u->saved_attributes[attribute] = clamped_attribute(u->saved_attributes[attribute] + delta);
}

// TODO(unbuilt): adds delta to the skill, kept within 0..100.
void add_skill(unit*, i32, i32) {}
