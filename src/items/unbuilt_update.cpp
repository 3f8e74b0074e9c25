#include "items/unbuilt_update.h"

#include "units/units.h"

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
