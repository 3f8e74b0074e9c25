#include "data/world_checks.h"

#include <cmath>
#include <cstring>

#include "data/game_data.h"
#include "data/item_records.h"
#include "data/location_records.h"
#include "data/missile_records.h"
#include "data/pile_records.h"
#include "data/sprite_cache.h"
#include "data/units.h"
#include "data/world_database.h"
#include "data/world_map_records.h"
#include "data/world_records.h"

namespace {

// Humans' body types are their class and sound set.
constexpr i32 human_body_types = 10;
// A unit's target: a unit id, or -(index + 1) of a map object (at most 1000)
// or of a location pile.
constexpr i32 lowest_target = -1000;
constexpr i32 healer_shelf_first = 3;
constexpr i32 smith_product_count = 39;
constexpr i32 building_object_count = 1000;

// How many places name each item index.
u8 item_names[item_count];

// Counts the items a list names: each must be in the table, in use, and not
// named before. The first fault, or null.
const char* name_items(const baseobject* items, const u16* list, i32 count) {
    for (i32 k = 0; k < count; ++k) {
        const u16 item = list[k];
        if (item == 0) continue;
        if (item >= item_count) return "an item index outside the table";
        if (items[item].category < 0) return "a free item named";
        if (item_names[item]++ != 0) return "an item named twice";
    }
    return nullptr;
}

// Copies a packed record's array field, so its entries can be read in place.
template <class T, std::size_t N>
void copy_field(T (&to)[N], const void* field) {
    std::memcpy(to, field, sizeof to);
}

bool direction_or_none(i32 d) { return d >= 0 && d < direction_count; }

// ---------------------------------------------------------------- units and groups

const char* unit_path_fault(const unit& u) {
    for (const u8 step : u.path) {
        if (step == path_end) return nullptr;
        if (!direction_or_none(step)) return "a unit's path step is no direction";
    }
    return nullptr;
}

const char* unit_waypoint_fault(const unit& u) {
    for (const i8 point : u.waypoints) {
        if (point < 0) return nullptr;
        if (point >= group_point_count) return "a unit's waypoint outside its group's points";
    }
    return nullptr;
}

const char* unit_fault(const unit& u) {
    if (u.group_index >= group_count) return "a unit of a group outside the table";
    if (u.target < lowest_target || u.target > unit_count) return "a unit's target outside the tables";
    if (u.col >= cell_cols || u.dest_col >= cell_cols) return "a unit off the cell map";
    if (!direction_or_none(u.facing)) return "a unit's facing is no direction";
    const i32 body_types = unit_is_creature(&u) ? creature_set_count : human_body_types;
    if (u.body_type < 0 || u.body_type >= body_types) return "a unit's body type outside the tables";
    if (const char* fault = unit_path_fault(u)) return fault;
    return unit_waypoint_fault(u);
}

const char* name_pile_items(const baseobject* items, const ground_pile& pile) {
    u16 entries[pile_item_slots];
    copy_field(entries, pile.items);
    return name_items(items, entries, pile_item_slots);
}

// The ammunition, then the equipment, bag and worn entries, which lie one
// after the other in the record.
static_assert(offsetof(unit, bag) == offsetof(unit, equipment) + 2 * equipment_slot_count);
static_assert(offsetof(unit, worn) == offsetof(unit, bag) + 2 * bag_size);
const char* name_unit_items(const baseobject* items, const unit& u) {
    constexpr i32 slots = equipment_slot_count + bag_size + worn_slot_count;
    const u8* slot_bytes = reinterpret_cast<const u8*>(&u) + offsetof(unit, equipment);
    // Most records carry nothing; a glance at their bytes says so.
    static constexpr u8 nothing[sizeof(u16) * slots] = {};
    if (u.ammo == 0 && std::memcmp(slot_bytes, nothing, sizeof nothing) == 0) return nullptr;
    u16 entries[1 + slots];
    entries[0] = u.ammo;
    std::memcpy(entries + 1, slot_bytes, sizeof nothing);
    return name_items(items, entries, 1 + slots);
}

const char* group_fault(const group& g) {
    if (g.count < 0) return "a group of fewer than no members";
    if (g.count > 0 && (g.first_unit < 0 || g.first_unit + g.count > unit_count))
        return "a group's members outside the units";
    if (g.alarm != 0 && (g.enemy_group < 0 || g.enemy_group >= group_count))
        return "a group fights a group outside the table";
    for (const group_point& point : g.points)
        if (point.col >= cell_cols) return "a group's point off the cell map";
    return nullptr;
}

// The player's group holds the hero first and stands on a location; the hero
// is a living human of it.
const char* party_fault(const world_arrays& w) {
    const group& party = w.groups[player_group_index];
    if (party.count < 1 || party.count > party_places || party.first_unit != 0)
        return "the party is not led by the hero";
    if (!is_location(party.location_id)) return "the party stands on no location";
    const unit& hero_record = w.units[0];
    if (hero_record.group_index != player_group_index || (hero_record.kind & (kind_removed | kind_creature)))
        return "the hero is no living human of the party";
    return nullptr;
}

// ---------------------------------------------------------------- piles, villages, raiders

const char* pile_fault(const ground_pile& pile) {
    if (!is_location(pile.location)) return "a pile on no location";
    if (pile.col >= cell_cols) return "a pile off the cell map";
    if (pile.owner_object < -1 || pile.owner_sprite < -1) return "a pile's holder outside the tables";
    return nullptr;
}

const char* location_pile_fault(const ground_pile& pile) {
    if (pile.template_index < -1 || pile.template_index >= world_pile_capacity)
        return "a pile copied from no world pile";
    return pile_fault(pile);
}

// A world pile that a location pile stands for while the party is there:
// its items are named by the copy.
bool copied_by_location_pile(const world_arrays& w, i32 index) {
    for (i32 i = 0; i < w.location_pile_count; ++i) {
        const ground_pile& copy = w.location_piles[i];
        if (copy.template_index == index && copy.location == w.world_piles[index].location) return true;
    }
    return false;
}

const char* building_fault(const building_slot& slot) {
    if (slot.type < 0) return nullptr;
    if (slot.type >= building_type_count || slot.state < 0 || slot.state >= building_state_count)
        return "a building of no type or state";
    if (slot.object >= building_object_count) return "a building on no map object";
    return nullptr;
}

const char* village_fault(const village& v) {
    if (v.defenders >= group_count) return "a village's defenders outside the groups";
    if (v.location >= location_count) return "a village on no location";
    if (fixed_building_slots + v.extra_slots + v.defence_slots > village_building_slots)
        return "a village of more building slots than it holds";
    for (i32 k = 0; k < fixed_building_slots + v.extra_slots + v.defence_slots; ++k) {
        building_slot slot;
        std::memcpy(&slot, &v.slots[k], sizeof slot);
        if (const char* fault = building_fault(slot)) return fault;
    }
    u16 posts[village_posts];
    copy_field(posts, v.specialist);
    for (const u16 holder : posts)
        if (holder >= unit_count) return "a village post held by no unit";
    if (v.smith_product < -1 || v.smith_product >= smith_product_count) return "a smith forging no product";
    return nullptr;
}

const char* name_village_items(const baseobject* items, const village& v) {
    u16 shelf[26], goods[32], stock[39];
    copy_field(shelf, v.healer_list);
    copy_field(goods, v.merchant_goods);
    copy_field(stock, v.smith_stock);
    // The healer list's first entries are the day's brewing allowances.
    if (const char* fault = name_items(items, shelf + healer_shelf_first, 26 - healer_shelf_first)) return fault;
    if (const char* fault = name_items(items, goods, 32)) return fault;
    return name_items(items, stock, 39);
}

const char* raider_fault(const raider_party& party) {
    if (party.group >= group_count) return "a raider party of a group outside the table";
    if (party.group != 0 && !world_cell_inside(party.world_row, party.world_col))
        return "a raider party off the world map";
    if (party.held_location >= location_count) return "a raider party holding no location";
    return nullptr;
}

// ---------------------------------------------------------------- what only a save holds

bool finite(float value) { return std::isfinite(value); }

const char* missile_fault(const missile& m) {
    if (m.shooter >= unit_count || m.side >= group_count) return "a missile of a shooter outside the tables";
    if (!finite(m.x) || !finite(m.y) || !finite(m.dx) || !finite(m.dy)) return "a missile at no position";
    return nullptr;
}

const char* world_map_fault(const u8* map) {
    for (i32 c = 0; c < world_cell_count; ++c) {
        const u8* cell = map + c * world_cell_bytes;
        if (cell[cell_icon] >= location_count || cell[cell_arrival] >= location_count)
            return "a world cell naming no location";
        if (cell[cell_terrain] >= terrain_class_count) return "a world cell of no terrain";
    }
    return nullptr;
}

// ---------------------------------------------------------------- units standing as saved

// A unit's cell pixel lies on the map, and its drawing origin too, or up to
// a human's offset above and left of it. Loading centres the view on them, so
// a value far outside would overflow the view's sums.
bool on_map_pixels(i32 x, i32 y, i32 left, i32 top) {
    return x >= left && x <= map_pixel_width && y >= top && y <= map_pixel_height;
}

const char* unit_pixel_fault(const unit& u) {
    if (!on_map_pixels(u.cell_x, u.cell_y, 0, 0) ||
        !on_map_pixels(u.sprite_x, u.sprite_y, -human_origin_dx, -human_origin_dy))
        return "a unit off the map's pixels";
    return nullptr;
}

// A record nobody uses (all zero: standing, of the party's group, without
// health) is no member: a member stands alive, or lies dying or dead.
const char* party_member_fault(const unit& member) {
    if (member.group_index != player_group_index) return "a party member of another group";
    if (unit_is_able(&member) && member.health <= 0) return "a party member that is nobody";
    return nullptr;
}

// ---------------------------------------------------------------- the whole

const char* record_fault(const world_arrays& w) {
    for (i32 g = 0; g < group_count; ++g)
        if (const char* fault = group_fault(w.groups[g])) return fault;
    for (i32 i = 0; i < unit_count; ++i)
        if (const char* fault = unit_fault(w.units[i])) return fault;
    for (i32 p = 0; p < world_pile_capacity; ++p)
        if (w.world_piles[p].location != 0)
            if (const char* fault = pile_fault(w.world_piles[p])) return fault;
    for (i32 p = 0; p < w.location_pile_count; ++p)
        if (const char* fault = location_pile_fault(w.location_piles[p])) return fault;
    for (i32 v = 0; v < village_count; ++v)
        if (const char* fault = village_fault(w.villages[v])) return fault;
    for (i32 r = 0; r < raider_party_count; ++r)
        if (const char* fault = raider_fault(w.raider_parties[r])) return fault;
    for (i32 m = 0; m < w.missile_count; ++m)
        if (const char* fault = missile_fault(w.missiles[m])) return fault;
    return w.world_map ? world_map_fault(w.world_map) : nullptr;
}

// Every item a unit, a pile or a village names.
const char* item_fault(const world_arrays& w) {
    std::memset(item_names, 0, sizeof item_names);
    for (i32 i = 0; i < unit_count; ++i)
        if (const char* fault = name_unit_items(w.items, w.units[i])) return fault;
    for (i32 p = 0; p < world_pile_capacity; ++p) {
        if (w.world_piles[p].location == 0 || copied_by_location_pile(w, p)) continue;
        if (const char* fault = name_pile_items(w.items, w.world_piles[p])) return fault;
    }
    for (i32 p = 0; p < w.location_pile_count; ++p)
        if (const char* fault = name_pile_items(w.items, w.location_piles[p])) return fault;
    for (i32 v = 0; v < village_count; ++v)
        if (const char* fault = name_village_items(w.items, w.villages[v])) return fault;
    return nullptr;
}

}  // namespace

world_arrays live_world_database() {
    return {items, groups, units, world_piles, villages, raider_parties};
}

const char* world_arrays_fault(const world_arrays& world) {
    if (const char* fault = party_fault(world)) return fault;
    if (const char* fault = record_fault(world)) return fault;
    return item_fault(world);
}

const char* saved_units_fault(const unit* units, const group& party) {
    for (i32 i = 0; i < unit_count; ++i)
        if (const char* fault = unit_pixel_fault(units[i])) return fault;
    for (i32 k = 0; k < party.count; ++k)
        if (const char* fault = party_member_fault(units[party.first_unit + k])) return fault;
    return nullptr;
}
