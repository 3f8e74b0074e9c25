// Leaving a location: what must outlast the stay is written back into the
// world's records once, before the next entry reads the map afresh.
#include <algorithm>
#include <cstring>

#include "data/game_state.h"
#include "data/interface_events.h"
#include "data/world_database.h"
#include "items/ground_piles.h"
#include "items/items.h"
#include "items/location_piles.h"
#include "units/units.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/enter_location.h"
#include "world/garrison.h"
#include "world/locations.h"
#include "world/travel.h"

namespace {

// Named persons (ids 0-9) of groups other than the hero's stay in their
// groups when dead: scripts still ask for them.
constexpr u8 named_person_limit = 10;

struct removal {
    village* v;       // the location's village, whose posts follow the records
    bool drop;        // belongings fall to the ground; else they are destroyed
    bool keep_named;  // dead named persons stay in groups other than the hero's
};

// The hero's group; the player's group should the hero's record name none.
i32 party_group() { return hero->group_index < group_count ? hero->group_index : player_group_index; }
bool is_party(i32 g) { return g == party_group(); }

void drop_or_free(const unit* u, u16 item) {
    if (item == 0 || drop_item(u->row, u->col, item)) return;
    if (baseobject* record = item_at(item)) free_item(record);
}

void drop_entries(unit* u, i32 first, i32 count) {
    for (i32 n = first; n < first + count; ++n) {
        drop_or_free(u, unit_item_entry(u, n));
        set_unit_item_entry(u, n, 0);
    }
}

i16 saturated(i64 money) { return static_cast<i16>(std::clamp<i64>(money, -32768, 32767)); }

// Coins join the pile on the unit's cell; buried treasure grows as buried
// treasure. Without a pile, or as a debt, they are lost.
void leave_money(unit* u) {
    const i64 money = u->money;
    u->money = 0;
    if (money <= 0 || !cell_on_grid(u->row, u->col)) return;
    ground_pile* pile = ground_pile_at(u->row, u->col);
    if (!pile) return;
    pile->money = saturated(pile->money < 0 ? pile->money - money : pile->money + money);
    pile->sprite = ground_pile_sprite(pile);
    centre_pile_on_cell(pile);
}

// Ammunition, equipment, worn things, then the bag fall on the unit's cell;
// what finds no room there is freed.
void drop_belongings(unit* u) {
    drop_entries(u, unit_entry_ammo, 1);
    drop_entries(u, unit_entry_equipment, equipment_slot_count);
    drop_entries(u, unit_entry_worn, worn_slot_count);
    drop_entries(u, unit_entry_bag, bag_size);
    leave_money(u);
}

// The records are packed: a post of every other village lies at an odd
// address, so each is read and written by value, never bound by reference.
void renumber_posts(village& v, i32 removed_index) {
    for (i32 k = 0; k < village_posts; ++k) {
        const u16 post = v.specialist[k];
        if (post == removed_index) v.specialist[k] = 0;
        else if (post > removed_index) v.specialist[k] = static_cast<u16>(post - 1);
    }
}

// The selection (the interface's) and the current unit point at records of
// the hero's group: the removed member is let go, the members after it are
// followed down.
void follow_party_records(i32 removed_index, i32 last_index) {
    unit* gone = &units[removed_index];
    auto followed = [&](unit* p) { return p > gone && p <= &units[last_index] ? p - 1 : p; };
    post_party_member_removed(removed_index, last_index);
    current_unit = current_unit == gone ? hero : followed(current_unit);
}

// The members after member k move down one record, so the group stays
// contiguous. The record left behind after the last member is a copy no
// group counts: it names no items, so none is named twice.
void remove_member(i32 g, i32 k, const removal& how) {
    group& band = groups[g];
    const i32 members = group_member_count(&band);
    const i32 index = band.first_unit + k;
    unit* u = &units[index];
    if (how.drop) drop_belongings(u);
    else unit_destroy_items(u);
    if (how.v && g == how.v->defenders) renumber_posts(*how.v, index);
    if (is_party(g)) follow_party_records(index, band.first_unit + members - 1);
    std::memmove(u, u + 1, sizeof(unit) * static_cast<u32>(members - k - 1));
    unit* left_behind = &units[band.first_unit + members - 1];
    for (i32 n = 0; n < unit_entry_count; ++n) set_unit_item_entry(left_behind, n, 0);
    band.count = static_cast<i8>(members - 1);
}

// The hero is never removed from its group: its death ends the game.
i32 remove_dead_members(i32 g, const removal& how) {
    const group& band = groups[g];
    i32 removed = 0;
    for (i32 k = is_party(g) ? 1 : 0; k < group_member_count(&band);) {
        const unit* u = group_member(&band, k);
        const bool stays = how.keep_named && !is_party(g) && u->person_id < named_person_limit;
        if (!(u->kind & kind_removed) || stays) {
            ++k;
            continue;
        }
        remove_member(g, k, how);
        ++removed;
    }
    return removed;
}

// A raider band goes back to its template's place off the map: the template
// is the group record just before it.
void send_band_home(i32 g) { groups[g].location_id = groups[g - 1].location_id; }

raider_party* raider_party_of(i32 g) {
    if (g <= 0) return nullptr;
    for (raider_party& party : raider_parties)
        if (party.group == g) return &party;
    return nullptr;
}

// A band that died out is gone; one in a place without a village, or in a
// village that sides with the clan, returns to the world map.
void release_raiders(i32 g, i32 n, const village* v) {
    if (g <= 0) return;
    for (raider_party& party : raider_parties) {
        if (party.group != g || party.held_location != n) continue;
        if (groups[g].count <= 0) {
            send_band_home(g);
            party.group = 0;
            party.held_location = -1;
        } else if (!v || (v->village_flags & village_sides_with_clan)) {
            send_band_home(g);
            party.held_location = -1;
        }
    }
}

void keep_location_state(i32 n) {
    village* v = find_village(n);
    const removal how{v, true, true};
    for (i32 g = 0; g < garrison_group_slot; ++g) {
        if (groups[g].location_id != n) continue;
        remove_dead_members(g, how);
        release_raiders(g, n, v);
    }
    store_location_piles();
}

// The ship and the sea battles: nothing lasts, the dead go with their
// belongings, and the first raider band here goes back.
void forget_location_state(i32 n) {
    discard_location_piles();
    const removal how{nullptr, false, false};
    const bool party_lost = remove_dead_members(party_group(), how) > 0;
    for (i32 g = 1; g <= garrison_group_slot; ++g) {
        raider_party* party = groups[g].location_id == n ? raider_party_of(g) : nullptr;
        if (!party) continue;
        party->held_location = -1;
        send_band_home(g);
        remove_dead_members(g, how);
        if (groups[g].count <= 0) party->group = 0;
        break;
    }
    if (party_lost) post_side_panel_changed();
}

}  // namespace

void leave_location(i32 location) {
    if (location_left) return;
    location_left = 1;
    disband_garrison(location);
    if (groups[encounter_group_slot].location_id == location) disband_group(encounter_group_slot);
    if (location_row(location).flags & location_keeps_no_state) forget_location_state(location);
    else keep_location_state(location);
}
