/*
 * Brings a location's groups onto its cell map on entry. request_creature_sets gathers the
 * creature sprite sets, their byte cost and hostility, stand_location_groups places or restores
 * each group in slots 1 through encounter_group_slot that stands here, and queue_creature_sounds
 * loads the sounds of the gathered creature kinds. A fresh entry places members in their zones and
 * resets their actions, cutting the group at the first member that finds no room. A restored entry
 * keeps saved positions and frames.
 */
#include "world/location_groups.h"

#include "data/random.h"
#include "data/sound_archive.h"
#include "items/items.h"
#include "units/animation.h"
#include "units/movement.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/placement.h"

namespace {

// Each creature kind t owns six sound ids from 88 + 6t: kind 2 has ids 100-105.
constexpr i32 creature_sound_first = 88;
constexpr i32 creature_sounds_per_kind = 6;

bool stands_on(const group& band, i32 location) { return band.location_id == location; }

// The members from k on find no room: they leave the group for good, and
// what they carried goes with them, so that no record stays in use that
// nothing names.
void cut_group(group& band, i32 k) {
    const i32 members = group_member_count(&band);
    for (i32 m = k; m < members; ++m) unit_destroy_items(group_member(&band, m));
    band.count = static_cast<i8>(k);
}

// A creature starts at a random frame of its action, unless it lies
// dormant, waiting to rise.
void start_creature(unit* u) {
    // The mode is reset even for a dormant creature; only its frame is left alone.
    u->mode = 0;
    if (u->action == action_rise) return;
    u->frame = static_cast<u8>(random_below(u->frame_count));
    unit_anim_refresh(u);
}

void stand_member(unit* u, i32 restoring) {
    if (unit_is_able(u)) mark_unit_cell(u);
    // A restored unit keeps its saved action and frame; only its animation is refreshed from them.
    if (restoring) {
        unit_anim_refresh(u);
        return;
    }
    // Setting the action anew restarts it before a creature's frame is scattered.
    unit_set_action(u, u->action);
    if (unit_is_creature(u)) start_creature(u);
}

void stand_group(group& band, i32 restoring) {
    const bool placed = !restoring && !(band.sides & side_stands_as_saved);
    const i32 members = group_member_count(&band);
    for (i32 k = 0; k < members; ++k) {
        unit* u = group_member(&band, k);
        // Placement is skipped when restoring and for a group flagged to stand as saved. The first
        // failure cuts that member and every later one, while those already placed stay.
        if (placed && !place_unit_in_zone(u)) {
            cut_group(band, k);
            return;
        }
        stand_member(u, restoring);
    }
}

}  // namespace

void mark_unit_cell(const unit* u) {
    const i32 row = u->row, col = u->col;
    if (!cell_on_grid(row, col)) return;
    // The first unit to claim a cell keeps it; a later unit on the same cell is not recorded.
    const i32 holder = cell_occupant_id(cell_at(row, col));
    if (holder == 0) cell_add_occupant(row, col, unit_id_of(u));
}

void request_creature_sets(i32 location, location_entry& entry) {
    for (i32 g = 1; g <= encounter_group_slot; ++g) {
        const group& band = groups[g];
        if (!stands_on(band, location) || band.count == 0) continue;
        if (band.hostility & hostile_to_player) entry.hostile = true;
        const i32 members = group_member_count(&band);
        for (i32 k = 0; k < members; ++k) {
            const unit* u = group_member(&band, k);
            if (!unit_is_creature(u)) continue;
            // Bytes are added for every creature member, but only a body type in range marks its
            // set for sounds.
            entry.bytes_needed += request_sprite_set(u->body_type);
            if (u->body_type >= 0 && u->body_type < creature_set_count) entry.creature_sets[u->body_type] = true;
        }
    }
}

void stand_location_groups(i32 location, i32 restoring, location_entry& entry) {
    for (i32 g = 1; g <= encounter_group_slot; ++g) {
        group& band = groups[g];
        // A group with no sides set is not stood at all, and hostility counts only when the group
        // has members.
        if (band.sides == 0 || !stands_on(band, location)) continue;
        if ((band.hostility & hostile_to_player) && band.count != 0) entry.hostile = true;
        // Only a fresh entry clears such a group's alarm; a restore keeps it.
        if (!restoring && (band.sides & side_rival_alarm_reset)) band.alarm = 0;
        stand_group(band, restoring);
    }
}

void queue_creature_sounds(const location_entry& entry) {
    for (i32 t = 0; t < creature_set_count; ++t) {
        if (!entry.creature_sets[t]) continue;
        for (i32 j = 0; j < creature_sounds_per_kind; ++j) {
            const i32 id = creature_sound_first + creature_sounds_per_kind * t + j;
            // A full queue takes no more: what does not fit is not loaded.
            if (sound_entry_present(id)) queue_sound_load(id);
        }
    }
}
