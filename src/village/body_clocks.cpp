// The body clocks of the first working tick: for every group standing in a
// place (the party's too, also on the road), its watch while it is where
// the party is, and for each of its able members the party's pace, poison
// and the end of a potion's effect.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "data/game_clock.h"
#include "data/interface_events.h"
#include "units/alarm.h"
#include "units/character_rules.h"
#include "units/movement.h"
#include "units/units.h"
#include "village/world_update.h"
#include "world/locations.h"

namespace {

// Location ids from here on belong to templates, which stand nowhere.
constexpr i16 placed_location_limit = 101;
// Poison wears off by one level once in 128 ticks.
constexpr u32 poison_fade_mask = 127;

bool stands_in_a_place(const group& g) { return g.sides != 0 && g.location_id < placed_location_limit; }

// Poison that kills away from the party's place has no death to show: the
// unit is dead and gone at once (and able no more), its poison ends with it,
// and a member of the hero's group leaves the selection.
void dies_away(unit* u) {
    u->kind |= kind_removed;
    u->poison_level = 0;
    if (!unit_in_player_group(u)) return;
    post_member_left_selection(u);
    post_side_panel_changed();
}

void poison_works(unit* u, bool here, bool of_party) {
    if (u->poison_level == 0) return;
    u->health = static_cast<i16>(std::max<i32>(u->health - u->poison_level, INT16_MIN));
    unit_recalc_stats(u);
    if (u->health < 1) {
        u->mode = 0;
        u->health = 0;
        if (here) unit_die(u);
        else dies_away(u);
    } else if ((static_cast<u32>(game_ticks) & poison_fade_mask) == 0) {
        --u->poison_level;
    }
    if (of_party) post_member_changed(u);
}

// A potion's effect ends: the attributes it changed come back as they were
// when it began.
void effect_runs_out(unit* u, bool of_party) {
    if (u->effect_timer == 0 || --u->effect_timer != 0) return;
    u->hit_bonus = 0;
    std::memcpy(u->base_attributes, u->saved_attributes, attribute_count);
    if (!of_party) return;
    post_member_changed(u);
    post_current_bag_changed();
}

void member_clocks(unit* u, bool of_party, bool here) {
    if (of_party) u->speed_bonus = static_cast<i8>(unit_speed_bonus(u));
    poison_works(u, here, of_party);
    effect_runs_out(u, of_party);
}

}  // namespace

void body_clock_pass() {
    for (i32 g = 0; g < group_count; ++g) {
        group& band = groups[g];
        if (!stands_in_a_place(band)) continue;
        const bool here = band.location_id == current_location;
        // The villages' garrisons keep their watch in the village pass.
        if (here && !(band.sides & side_village_defenders)) group_watch(&band);
        const bool of_party = g == player_group_index;
        const i32 members = group_member_count(&band);
        for (i32 k = 0; k < members; ++k) {
            unit* u = group_member(&band, k);
            if (unit_is_able(u)) member_clocks(u, of_party, here);
        }
    }
}
