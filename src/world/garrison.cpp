/*
 * Keeps one garrison record per world-map cell and turns it into a live band on entry.
 * form_garrison rolls the cell's template once from its terrain, copies the template group into
 * the garrison slot, and clones into consecutive unit records from garrison_first_unit the members
 * whose survivor bit is set, plus fallen ones that elapsed time brings back. disband_garrison runs
 * while that band still stands: it maps each clone back to its survivor bit, clears the bits of
 * members no longer able, stamps the leave tick, then frees the clones' items and zeroes the slot.
 * Both find the record by the party's current world cell.
 */
#include "world/garrison.h"

#include <cstdlib>
#include <cstring>

#include "data/game_clock.h"
#include "data/random.h"
#include "items/items.h"
#include "units/units.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

// Every bit set: on a fresh roll all 32 possible members count as alive.
constexpr u32 all_survive = 0xFFFFFFFF;
constexpr i32 garrison_rolls = 10;

// Member k of the template owns bit 31 - k, so member 0 is the top bit and member 31 is bit 0.
u32 member_bit(i32 k) { return 1u << (31 - k); }

// Template groups stand on no map: their location values start at 1000.
// Anything below (0 of a terrain without garrisons among it) names none.
const group* garrison_template(i32 template_location) {
    if (template_location < template_location_first) return nullptr;
    for (i32 g = 1; g < garrison_group_slot; ++g) {
        const group& model = groups[g];
        if (model.location_id != template_location) continue;
        const i32 count = model.count;
        // Only the first group with a matching location is tried, and a failing one ends the
        // search. To fit, it needs 1 to 32 members and a member count that agrees with its count.
        // Its members must also end at or before garrison_first_unit, so cloning never overwrites
        // them.
        const bool fits = count > 0 && count <= garrison_member_limit && group_member_count(&model) == count &&
                          model.first_unit + count <= garrison_first_unit;
        return fits ? &model : nullptr;
    }
    return nullptr;
}

void roll_template(garrison_record& record, const u8* cell) {
    // Picks one of the first ten garrison entries of the cell's terrain; an entry below
    // template_location_first later yields no garrison.
    record.template_location = terrain_of(cell[cell_terrain]).garrison[random_below(garrison_rolls)];
    record.survivors = all_survive;
}

i32 reforms_due(const garrison_record& record) {
    const i64 away = static_cast<i64>(game_ticks) - static_cast<i32>(record.leave_tick);
    // Counted in whole periods, either way round: a party that left at tick 1000 and enters at
    // 10000 gets 9000 / 4500 = 2 returns.
    return static_cast<i32>(std::llabs(away) / garrison_reform_ticks);
}

void take_areas(group& band, const location& place) {
    const cell_area& a = place.alarm;
    // Home and alarm areas both become the location's alarm area.
    band.home_row_min = band.alarm_row_min = a.row_min;
    band.home_col_min = band.alarm_col_min = a.col_min;
    band.home_row_max = band.alarm_row_max = a.row_max;
    band.home_col_max = band.alarm_col_max = a.col_max;
}

void clone_entries(unit* u, i32 first, i32 count) {
    for (i32 n = first; n < first + count; ++n) {
        const u16 item = unit_item_entry(u, n);
        if (item != 0) set_unit_item_entry(u, n, item_clone(item));
    }
}

}  // namespace

garrison_record* garrison_at(i32 row, i32 col) {
    if (!world_cell_inside(row, col)) return nullptr;
    // Row-major, one record per world cell.
    return &garrison_state[row * world_cols + col];
}

void clone_band_member(unit* destination, const unit* source, i32 group_index) {
    unit_clone(destination, source, group_index);
    // A creature's clone still shares the template's ammunition, equipment
    // and worn entries; it gets its own copies of those too.
    if (!unit_is_creature(source)) return;
    clone_entries(destination, unit_entry_ammo, 1);
    clone_entries(destination, unit_entry_equipment, equipment_slot_count);
    clone_entries(destination, unit_entry_worn, worn_slot_count);
}

void form_garrison(i32 location) {
    garrison_record* record = garrison_at(party_cell_row, party_cell_col);
    if (!record) return;
    // A zero template marks a cell never rolled; once rolled, the template stays with the cell.
    if (record->template_location == 0) roll_template(*record, world_cell(party_cell_row, party_cell_col));
    const group* model = garrison_template(record->template_location);
    if (!model) return;
    group& band = groups[garrison_group_slot];
    // The template's whole record is copied, then its place, areas and first unit are replaced, so
    // the slot never names the template's own units.
    band = *model;
    band.location_id = static_cast<i16>(location);
    take_areas(band, location_row(location));
    band.first_unit = garrison_first_unit;
    i32 reforms = reforms_due(*record);
    i32 cloned = 0;
    for (i32 k = 0; k < model->count; ++k) {
        // A fallen member returns only while reforms remain, in template order. Its bit is set
        // again here, so the set bits match the clones one to one when disband_garrison reads them
        // back. Example: five members, 1 and 3 fallen, one reform due: member 1 returns, member 3
        // stays out, and four clones fill units 1936-1939.
        if (!(record->survivors & member_bit(k))) {
            if (reforms == 0) continue;
            record->survivors |= member_bit(k);
            --reforms;
        }
        // Clones are packed with no gaps; a skipped member leaves no empty record.
        clone_band_member(&units[garrison_first_unit + cloned], group_member(model, k), garrison_group_slot);
        ++cloned;
    }
    band.count = static_cast<i8>(cloned);
}

void disband_group(i32 group_index) {
    group& band = groups[group_index];
    const i32 members = group_member_count(&band);
    for (i32 k = 0; k < members; ++k) unit_destroy_items(group_member(&band, k));
    // Zeroing clears location_id and count, so the slot stands on no location afterwards.
    std::memset(&band, 0, sizeof band);
}

void disband_garrison(i32 location) {
    const group& band = groups[garrison_group_slot];
    // Only a garrison formed for this location is touched.
    if (band.location_id != location) return;
    if (garrison_record* record = garrison_at(party_cell_row, party_cell_col)) {
        // Member by member, the set bits from bit 31 down; a member past the
        // last set bit (one a script added) has no place to keep.
        const i32 members = group_member_count(&band);
        i32 bit = 31;
        for (i32 k = 0; k < members; ++k, --bit) {
            while (bit >= 0 && !(record->survivors & (1u << bit))) --bit;
            if (bit < 0) break;
            if (!unit_is_able(group_member(&band, k))) record->survivors &= ~(1u << bit);
        }
        // Stamped only when the party's cell has a record; the next entry counts reforms from this
        // tick.
        record->leave_tick = static_cast<u32>(game_ticks);
    }
    disband_group(garrison_group_slot);
}
