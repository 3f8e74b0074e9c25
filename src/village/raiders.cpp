// The raider parties' step: a party off the map may set out while the clan's
// own bands stand, as a fresh copy of a template band no other party uses;
// a party on the map now and then steps to a neighbouring cell of the world
// map and raids the village whose place it steps on; a party that holds a
// place stays there.
#include "village/raiders.h"

#include <cstring>

#include "data/random.h"
#include "data/world_database.h"
#include "items/items.h"
#include "script/script_ops.h"
#include "units/units.h"
#include "village/villages.h"
#include "world/travel.h"
#include "world/world_events.h"

namespace {

constexpr i32 template_kinds = raider_template_last - raider_template_first + 1;
// A party sets out when a roll below 10000 lies above its threshold.
constexpr i32 spawn_roll = 10000;
// One pass in 60 (on average) a wandering party tries to move.
constexpr i32 move_chance = 60;
constexpr i32 direction_count = 8;
// The clan's bands at these two places send the parties while they stand;
// the first three parties need both.
constexpr i32 clan_band_location = 30;
constexpr i32 second_band_location = 18;
constexpr i32 parties_of_both_bands = 3;

// Row and column steps of the directions, clockwise from west.
constexpr i32 neighbour_steps[direction_count][2] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1},
                                                     {0, 1},  {1, 1},   {1, 0},  {1, -1}};

bool clan_sends(i32 party_number) {
    if (cond_band_defeated(clan_band_location)) return false;
    return party_number >= parties_of_both_bands || !cond_band_defeated(second_band_location);
}

// The template a party's band was copied from is the group just before it.
const group& template_of(const raider_party& party) { return groups[party.group - 1]; }

// The kind of template for a new party: from a random one on, the first no
// party on the map was made from; -1 when all seven are out.
i32 choose_template_kind() {
    bool used[template_kinds] = {};
    for (const raider_party& party : raider_parties) {
        if (!raider_band(party)) continue;
        const i32 k = template_of(party).location_id - raider_template_first;
        if (k >= 0 && k < template_kinds) used[k] = true;
    }
    const i32 first = random_below(template_kinds);
    for (i32 step = 0; step < template_kinds; ++step) {
        const i32 k = (first + step) % template_kinds;
        if (!used[k]) return k;
    }
    return -1;
}

// The first group of the world (the player's excepted) that is a template of
// this kind; -1 for none.
i32 find_template(i32 kind) {
    for (i32 g = 1; g <= garrison_group_slot; ++g)
        if (groups[g].location_id == raider_template_first + kind) return g;
    return -1;
}

bool units_within(i32 first, i32 count) { return first >= 0 && first + count <= unit_count; }

bool runs_overlap(i32 a, i32 b, i32 count_a, i32 count_b) { return a < b + count_b && b < a + count_a; }

// Another party's band, a group standing in a place, or another template.
bool slot_in_use(i32 slot, i32 template_location) {
    for (const raider_party& party : raider_parties)
        if (party.group == slot) return true;
    const i16 location = groups[slot].location_id;
    if (is_location(location)) return true;
    const bool other_template = location != template_location && location >= raider_template_first &&
                                location <= raider_template_last;
    return other_template && find_template(location - raider_template_first) == slot;
}

// The band is made in the group slot right after its template, with the
// unit records that slot names. Refused when that slot is out of reach (the
// last two slots hold the garrison and the encounter of the place entered)
// or in use, or when either run of unit records leaves the array or runs
// into the other or into the player's group.
bool band_can_be_made(i32 tmpl) {
    const i32 slot = tmpl + 1;
    if (slot >= garrison_group_slot || slot_in_use(slot, groups[tmpl].location_id)) return false;
    const i32 count = groups[tmpl].count;
    const i32 from = groups[tmpl].first_unit, to = groups[slot].first_unit;
    if (count < 0 || !units_within(from, count) || !units_within(to, count)) return false;
    const i32 party_from = player_group->first_unit, party_count = group_member_count(player_group);
    return count == 0 || (!runs_overlap(from, to, count, count) && !runs_overlap(to, party_from, count, party_count));
}

// A fresh copy of the template: its record (the slot keeping its own unit
// records), then a copy of each member with copies of its items.
void make_band(i32 tmpl) {
    group& band = groups[tmpl + 1];
    const i16 first = band.first_unit;
    std::memcpy(&band, &groups[tmpl], sizeof band);
    band.first_unit = first;
    for (i32 k = 0; k < band.count; ++k)
        unit_clone(&units[first + k], &units[groups[tmpl].first_unit + k], tmpl + 1);
}

void try_to_set_out(raider_party& party, i32 number) {
    if (random_below(spawn_roll) <= party.threshold || !clan_sends(number)) return;
    party.world_row = static_cast<i8>(party.start_row);
    party.world_col = static_cast<i8>(party.start_col);
    party.held_location = -1;
    const i32 kind = choose_template_kind();
    const i32 tmpl = kind < 0 ? -1 : find_template(kind);
    if (tmpl < 0 || !band_can_be_made(tmpl)) return;
    make_band(tmpl);
    party.group = static_cast<u8>(tmpl + 1);
}

// Raiders keep off the map's edges, the cells closed to them, the player's
// party and one another.
bool open_to_raiders(const raider_party& self, i32 row, i32 col) {
    if (!world_cell_inside(row, col)) return false;
    if (world_cell_of(world_map_layout, row, col)[cell_flags] & world_closed) return false;
    if (row == party_cell_row && col == party_cell_col) return false;
    for (const raider_party& other : raider_parties)
        if (&other != &self && other.group != 0 && other.world_row == row && other.world_col == col) return false;
    return true;
}

// The first open neighbour from a random direction on, clockwise; the party
// raids the village whose place it steps on. When all eight are closed it
// stays.
void wander(raider_party& party) {
    if (random_below(move_chance) != 0) return;
    i32 d = random_below(direction_count);
    for (i32 tries = 0; tries < direction_count; ++tries, d = (d + 1) % direction_count) {
        const i32 row = party.world_row + neighbour_steps[d][0];
        const i32 col = party.world_col + neighbour_steps[d][1];
        if (!open_to_raiders(party, row, col)) continue;
        party.world_row = static_cast<i8>(row);
        party.world_col = static_cast<i8>(col);
        raid_village_at(party, world_cell_of(world_map_layout, row, col)[cell_icon]);
        return;
    }
}

}  // namespace

void raiders_update() {
    for (i32 i = 0; i < raider_party_count && raider_parties[i].threshold != 0; ++i) {
        raider_party& party = raider_parties[i];
        if (party.group == 0) try_to_set_out(party, i);
        else if (raider_band(party) && raider_holds_no_location(party)) wander(party);
    }
}
