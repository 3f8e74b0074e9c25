#include "village/buildings.h"

#include <algorithm>
#include <cstring>

#include "data/interface_events.h"
#include "data/pool.h"
#include "data/sprite_cache.h"
#include "items/items.h"
#include "units/movement.h"
#include "units/units.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/location_map.h"
#include "world/locations.h"
#include "world/map_object_animation.h"
#include "world/travel.h"

namespace {

constexpr i32 refs_not_loaded = -1;
constexpr u8 object_uncounted = 0x80;  // the object's set reference is not counted yet

// Slot `slot` of the current village when it is used and plans a building
// of a known type; else null.
building_slot* current_building(i32 slot) {
    if (!current_village || slot < 0 || slot >= building_slot_count(*current_village)) return nullptr;
    building_slot& s = current_village->slots[slot];
    return building_type_row(s.type) ? &s : nullptr;
}

u32 zone_bits(i32 object) { return static_cast<u32>(object + 1) << cell_zone_shift; }

void set_zone_blocked(i32 object, bool blocked) {
    const u32 zone = zone_bits(object);
    for (u32& cell : cell_map) {
        if ((cell & cell_zone) != zone) continue;
        cell = blocked ? cell | cell_blocked : cell & ~cell_blocked;
    }
}

// At entry a standing or burning building's zone is passable; any other
// state blocks it.
bool zone_open_at_entry(const building_slot& s) {
    return s.state == building_standing || s.state == building_burning;
}

// The zones of every slot of a village at entry, gathered first and applied
// to the map in one pass. Zones never share a cell, so this comes to the same
// as applying each slot in turn: for each zone the last slot on its object
// decides. Per zone value, the bits a cell keeps and the bits it gains.
constexpr i32 zone_values = (cell_zone >> cell_zone_shift) + 1;
struct zone_changes {
    u32 keep[zone_values];
    u32 gain[zone_values];
    bool any;
};

void clear_zone_changes(zone_changes& changes) {
    for (u32& keep : changes.keep) keep = ~0u;
    for (u32& gain : changes.gain) gain = 0;
    changes.any = false;
}

// Slot s's part of building_zone_set_blocked, with its cells left for later.
void add_zone_change(zone_changes& changes, const building_slot& s) {
    if (s.object >= building_object_limit) return;
    const bool open = zone_open_at_entry(s);
    changes.keep[s.object + 1] = open ? ~cell_blocked : ~0u;
    changes.gain[s.object + 1] = open ? 0 : cell_blocked;
    if (!open) interior_sprite_counts[s.object] = 0;
    changes.any = true;
}

// Whether any of the eight cells from `first` on lies in a zone; read two
// cells to a word, as most of a map lies in no zone.
bool any_zoned_cell(i32 first) {
    constexpr u64 zone_pair = (u64{cell_zone} << 32) | cell_zone;
    u64 cells = 0;
    for (i32 pair = 0; pair < 4; ++pair) {
        u64 two;
        std::memcpy(&two, &cell_map[first + 2 * pair], sizeof two);
        cells |= two;
    }
    return (cells & zone_pair) != 0;
}

void apply_zone_changes(const zone_changes& changes) {
    if (!changes.any) return;
    static_assert(cell_count % 8 == 0);
    for (i32 first = 0; first < cell_count; first += 8) {
        if (!any_zoned_cell(first)) continue;
        for (i32 i = first; i < first + 8; ++i) {
            const i32 zone = cell_zone_of(cell_map[i]);
            cell_map[i] = (cell_map[i] & changes.keep[zone]) | changes.gain[zone];
        }
    }
}

// The interior sprites listed for building `object` in the map file, up to
// the list's end mark.
i32 listed_interior_sprites(i32 object) {
    i32 n = 0;
    while (n < interior_sprite_limit && interior_sprites[object][n].sprite < sprite_list_end) ++n;
    return n;
}

// A collapse buries everyone inside: each unit in the zone leaves its cell,
// loses its items and dies; members of the hero's group leave the selection.
void bury_zone_occupants(i32 object) {
    const u32 zone = zone_bits(object);
    bool party_hit = false;
    for (u32& cell : cell_map) {
        if ((cell & cell_zone) != zone || cell_occupant_id(cell) == 0) continue;
        unit* u = unit_by_id(cell_occupant_id(cell));
        cell &= ~cell_occupant;
        if (!u) continue;
        u->health = 0;
        unit_destroy_items(u);
        unit_die(u);
        if (unit_in_player_group(u)) {
            post_member_left_selection(u);
            party_hit = true;
        }
    }
    if (party_hit) post_side_panel_changed();
}

// Bytes the sets already waiting in the load queue will take.
u32 queued_bytes() {
    u32 bytes = 0;
    for (i32 k = 0; k < sprite_queue_length; ++k) {
        const i32 id = sprite_load_queue[k];
        if (sprite_set_exists(id)) bytes += object_directory[id].size;
    }
    return bytes;
}

// Makes `bytes` free in the pool without dropping set `keep`, which an
// object still shows should the room not be found.
bool make_room_keeping(u32 bytes, i32 keep) {
    const bool guard = keep >= 0 && sprite_set_refs[keep] >= 0;
    if (guard) ++sprite_set_refs[keep];
    const i32 made = pool_make_room(bytes);
    if (guard) --sprite_set_refs[keep];
    return made == 1;
}

// Takes a reference to set `id`: counted when loaded or queued, queued when
// the pool has (or can make) room for it and the sets already queued. False
// when it cannot be had: no room, or a travel request is pending (the
// location is about to be left, and the next entry shows the state anyway).
bool take_sprite_set(i32 id, i32 keep) {
    if (!sprite_set_exists(id)) return false;
    if (sprite_set_refs[id] == refs_not_loaded) {
        if (sprite_queue_length < 0) return false;
        const u32 needed = object_directory[id].size + queued_bytes();
        if (needed > pool_free_bytes && !make_room_keeping(needed, keep)) return false;
    }
    request_sprite_set(id);
    return sprite_set_refs[id] != refs_not_loaded;
}

// The object gives up the reference its old kind held, unless it was never
// counted.
void release_sprite_set(const map_object& o, i32 id) {
    if (id < 0 || (o.flags & object_uncounted) != 0) return;
    if (sprite_set_refs[id] > 0) --sprite_set_refs[id];
}

// Map object `object` shows the building's state.
void show_building_state(const building_slot& s) {
    const i32 object = s.object;
    const i32 kind = building_kind(*building_type_row(s.type), s.state);
    if (object >= map_object_count || kind < 0 || kind == map_objects[object].kind) return;
    map_object& o = map_objects[object];
    const i32 old_id = map_object_set_id(object);
    const i32 new_id = kind + creature_set_count;
    if (!take_sprite_set(new_id, old_id)) return;
    release_sprite_set(o, old_id);
    o.kind = kind;
    // A set still waiting to load carries the not-loaded bit, which tells the
    // drawing to count the object once the set is in memory.
    o.flags = static_cast<u8>((o.flags & ~object_uncounted) | object_sprite_sets[new_id].flags);
    start_map_object_animation(object);
}

// The leading map objects of the file, before the first negative kind.
i32 listed_map_objects() {
    i32 n = 0;
    while (n < map_object_limit && map_objects[n].kind >= 0) ++n;
    return n;
}

}  // namespace

const building_type* building_type_row(i32 type) {
    if (type < 0 || type >= building_type_count) return nullptr;
    return &building_types[type];
}

i32 building_kind(const building_type& type, i32 state) {
    if (state < 0 || state >= building_state_count) return -1;
    if (type.last_kind == type.first_kind) return type.first_kind;
    return type.first_kind + state;
}

i32 building_slot_count(const village& v) {
    return std::min(fixed_building_slots + v.extra_slots + v.defence_slots, village_building_slots);
}

void building_zone_set_blocked(i32 slot) {
    const building_slot* s = current_building(slot);
    if (!s || s->object >= building_object_limit) return;
    const bool open = zone_open_at_entry(*s);
    set_zone_blocked(s->object, !open);
    if (!open) interior_sprite_counts[s->object] = 0;
}

void building_set_state(i32 slot) {
    const building_slot* s = current_building(slot);
    if (!s) return;
    const i32 object = s->object;
    if (object < building_object_limit) {
        if (s->state == building_standing) {
            set_zone_blocked(object, false);
            // A building finished during the stay shows its inside at once.
            interior_sprite_counts[object] = listed_interior_sprites(object);
        } else if (s->state == building_collapsed) {
            interior_sprite_counts[object] = 0;
            set_zone_blocked(object, true);
            bury_zone_occupants(object);
        }
    }
    show_building_state(*s);
}

void set_up_village_buildings() {
    if (!current_village) return;
    if (ship_location == current_location) current_village->slots[slot_pier].state = building_standing;
    const i32 listed = listed_map_objects();
    const i32 slots = building_slot_count(*current_village);
    zone_changes changes;
    clear_zone_changes(changes);
    for (i32 slot = 0; slot < slots; ++slot) {
        const building_slot& s = current_village->slots[slot];
        const building_type* type = building_type_row(s.type);
        if (!type) continue;
        add_zone_change(changes, s);
        const i32 kind = building_kind(*type, s.state);
        if (s.object < listed && kind >= 0) map_objects[s.object].kind = kind;
    }
    apply_zone_changes(changes);
}
