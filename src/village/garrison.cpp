/*
 * Looks up a village's garrison group and tests whether a unit counts as one of its fighters.
 */
#include "village/garrison.h"

#include "units/units.h"
#include "village/villages.h"

namespace {

// Body types 0-7 fight; a unit of type 8 or above never counts.
constexpr i8 fighter_body_type_limit = 8;

}  // namespace

group* village_defenders(const village& v) {
    if (v.defenders == player_group_index) return nullptr;
    return group_by_index(v.defenders);
}

bool is_village_fighter(const unit* u) { return unit_is_able(u) && u->body_type < fighter_body_type_limit; }
