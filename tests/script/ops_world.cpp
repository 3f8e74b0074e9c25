/*
 * Builds one fixed world for the script operation tests and checks that an operation changed
 * exactly what a test says. reset lays out three groups through make_group and the village through
 * make_village, empties the other tables and sets the script globals; clear nulls the pointers
 * afterwards. take_snapshot copies each table as raw bytes and each global as a number, and
 * differences compares two snapshots record by record. expect_cases joins them: reset, arrange,
 * snapshot, run the operation through script_op_table, let `expect` write the expected changes
 * into that snapshot, then require that no differences remain.
 */
#include "ops_world.h"

#include <cstring>
#include <sstream>

#include "data/random.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "items/held_item.h"
#include "items/items.h"
#include "script/interpreter.h"
#include "script/script_data.h"
#include "shell/game_state.h"
#include "support/animation_fixture.h"
#include "support/location_state.h"
#include "ui/frame.h"
#include "ui/panels.h"
#include "units/character_rules.h"
#include "view/daylight.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/travel.h"

namespace ops_world {

namespace {

// Rebuilds group g from an empty record, so nothing from earlier tests survives. Member k stands
// at row first_row + 2k (60, 62, 64) in column col. A negative person gives every member person_id
// 255; otherwise member k gets person + k, e.g. the band's 20, 21, 22.
group& make_group(i32 g, i32 first, i32 count, u8 sides, i32 col, i32 person) {
    group& band = groups[g];
    band = group{};
    band.first_unit = static_cast<i16>(first);
    band.count = static_cast<i8>(count);
    band.location_id = here;
    band.sides = sides;
    band.home_row_min = 50;
    band.home_row_max = 90;
    band.home_col_min = 10;
    band.home_col_max = 90;
    // Point k lies diagonally at row point_row + k, column point_col + k.
    for (i32 k = 0; k < group_point_count; ++k)
        band.points[k] = {static_cast<u8>(point_no_facing_from), static_cast<u8>(point_row + k),
                          static_cast<u8>(point_col + k), 0x11};
    for (i32 k = 0; k < count; ++k) {
        unit* u = test_support::standing_human(first + k, first_row + 2 * k, col);
        u->group_index = static_cast<u8>(g);
        u->person_id = static_cast<u8>(person < 0 ? 255 : person + k);
        // Every waypoint byte becomes 0xFF.
        std::memset(u->waypoints, 0xFF, sizeof u->waypoints);
    }
    return band;
}

// Village 0 stands on `here` and is defended by group 2; both script_village and current_village
// point at it.
void make_village() {
    village& v = villages[0];
    v = village{};
    v.location = here;
    v.defenders = defenders_group;
    v.extra_slots = 2;
    v.defence_slots = 1;
    v.level = 2;
    v.treasury = 500;
    for (i32 k = 0; k < village_building_slots; ++k) {
        v.slots[k].type = -1;
        v.slots[k].object = static_cast<u16>(200 + k);  // no map object of the tests
    }
    // Must follow make_group for group 2, because make_group assigns an empty group record and
    // would wipe this capacity.
    groups[defenders_group].capacity = defenders_room;
    script_village = current_village = &v;
}

// Copies the whole object, padding included; applied to arrays, so the copy spans the entire
// table.
template <typename T>
std::vector<u8> bytes_of(const T& array) {
    const u8* p = reinterpret_cast<const u8*>(&array);
    return {p, p + sizeof array};
}

// A unit pointer as its record number, -1 for null, so snapshots compare numbers rather than
// addresses.
i64 index_of(const unit* u) { return u == nullptr ? -1 : u - units; }

// Reports record k of each block that differs.
void compare(std::ostringstream& out, const char* name, const std::vector<u8>& a, const std::vector<u8>& b,
             std::size_t record) {
    // Steps through both copies one record at a time; a and b must have the same size. A change at
    // byte offset 3 * sizeof(unit) of units prints "units[3] ".
    for (std::size_t at = 0; at < a.size(); at += record)
        if (std::memcmp(&a[at], &b[at], record) != 0) out << name << "[" << at / record << "] ";
}

}  // namespace

// Order matters: make_village writes into group 2, which make_group must already have built.
void reset() {
    test_support::reset_location_state(here);
    test_support::reset_movement_world();
    make_group(player_group_index, party_first, party_size, side_player, party_col, -1);
    make_group(band_group, band_first, band_size, side_wanders, band_col, band_person);
    make_group(defenders_group, defenders_first, defenders_size, side_village_defenders, defenders_col,
               defender_person);
    make_village();
    std::memset(raider_parties, 0, sizeof raider_parties);
    std::memset(exit_zones, 0, sizeof exit_zones);
    exit_zone_count = 0;
    std::memset(quest_states, 0, sizeof quest_states);
    std::memset(world_map, 0, sizeof world_map);
    std::memset(visited_locations, 0, sizeof visited_locations);
    // band_member(0) is units[10].
    speaker = band_member(0);
    script_location = here;
    script_wait = script_running;
    // A program resumed at word 0 ends at once, whatever other tests left there.
    resume_word = 0;
    program_words[0] = script_end_word;
    fade_level = fade_step = 0;
    sprite_queue_length = 0;
    location_left = 0;
    game_ticks = start_ticks;
    night = 0;
    reputation = 0;
    mixing_item = 0;
    selection[0] = hero;
    current_unit = hero;
}

// Nulls the pointers into villages and units and clears the tables this world filled, so tests
// outside it see none of them.
void clear() {
    speaker = nullptr;
    script_village = nullptr;
    current_village = nullptr;
    script_wait = script_running;
    fade_level = fade_step = 0;
    sprite_queue_length = 0;
    std::memset(exit_zones, 0, sizeof exit_zones);
    exit_zone_count = 0;
    std::memset(raider_parties, 0, sizeof raider_parties);
    std::memset(quest_states, 0, sizeof quest_states);
    std::memset(villages, 0, sizeof villages);
    panel_mode = panel_map;
    current_unit = nullptr;
    for (unit*& entry : selection) entry = nullptr;
}

unit* party_member(i32 k) { return &units[party_first + k]; }
unit* band_member(i32 k) { return &units[band_first + k]; }
unit* defender(i32 k) { return &units[defenders_first + k]; }
village& the_village() { return villages[0]; }

// Zone n's rectangle is placed at row 20 + 4n, column 5, so zones never share a row: zone 0 at row
// 20, zone 1 at row 24. Returns the index, then counts the zone.
i32 add_zone(i8 target, u8 facing, u16 entry_row, u8 entry_col) {
    exit_zone& z = exit_zones[exit_zone_count];
    z = exit_zone{};
    z.location = here;
    z.target = target;
    z.entry_facing = facing;
    z.entry_row = entry_row;
    z.entry_col = entry_col;
    z.first_row = z.last_row = static_cast<u16>(20 + 4 * exit_zone_count);
    z.first_col = z.last_col = 5;
    return exit_zone_count++;
}

// Calls whatever the table holds now, so a spied entry is called in place of the real operation.
i32 run_op(i32 op, i32 argument) { return script_op_table[op](argument); }

snapshot take_snapshot() {
    snapshot s;
    s.units = bytes_of(units);
    s.groups = bytes_of(groups);
    s.items = bytes_of(items);
    s.villages = bytes_of(villages);
    s.raiders = bytes_of(raider_parties);
    s.quest_states = bytes_of(quest_states);
    s.cells = bytes_of(cell_map);
    s.world_map = bytes_of(world_map);
    s.visited = bytes_of(visited_locations);
    s.zones = bytes_of(exit_zones);
    // Counts only the leading non-null entries; a null entry hides any entry after it.
    i64 selected = 0;
    while (selected < selection_size && selection[selected] != nullptr) ++selected;
    s.globals = {index_of(speaker),
                 script_village == nullptr ? -1 : script_village - villages,
                 script_location,
                 script_wait,
                 fade_level,
                 fade_step,
                 sprite_queue_length,
                 current_location,
                 current_village == nullptr ? -1 : current_village - villages,
                 panel_mode,
                 ship_location,
                 location_left,
                 reputation,
                 random_seed,
                 index_of(current_unit),
                 selected};
    return s;
}

// Tables come first, then the globals as "name old->new"; "" when everything matches.
std::string differences(const snapshot& expected, const snapshot& actual) {
    std::ostringstream out;
    compare(out, "units", expected.units, actual.units, sizeof(unit));
    compare(out, "groups", expected.groups, actual.groups, sizeof(group));
    compare(out, "items", expected.items, actual.items, sizeof(baseobject));
    compare(out, "villages", expected.villages, actual.villages, sizeof(village));
    compare(out, "raider_parties", expected.raiders, actual.raiders, sizeof(raider_party));
    compare(out, "quest_states", expected.quest_states, actual.quest_states, sizeof(quest_state));
    // cell_map is compared row by row, one row being cell_cols u32 values.
    compare(out, "cell_map rows", expected.cells, actual.cells, sizeof(u32) * cell_cols);
    compare(out, "world_map", expected.world_map, actual.world_map, world_cell_bytes);
    compare(out, "visited_locations", expected.visited, actual.visited, 1);
    compare(out, "exit_zones", expected.zones, actual.zones, sizeof(exit_zone));
    const global_values& e = expected.globals;
    const global_values& a = actual.globals;
    // Each name is paired with a member pointer so that one loop compares every field.
    const std::pair<const char*, i64 global_values::*> names[] = {
        {"speaker", &global_values::speaker},
        {"script_village", &global_values::script_village},
        {"script_location", &global_values::script_location},
        {"script_wait", &global_values::script_wait},
        {"fade_level", &global_values::fade_level},
        {"fade_step", &global_values::fade_step},
        {"travel_request", &global_values::travel_request},
        {"current_location", &global_values::current_location},
        {"current_village", &global_values::current_village},
        {"panel_mode", &global_values::panel_mode},
        {"ship_location", &global_values::ship_location},
        {"location_left", &global_values::location_left},
        {"reputation", &global_values::reputation},
        {"random_seed", &global_values::random_seed},
        {"current_unit", &global_values::current_unit},
        {"selected_count", &global_values::selected_count},
    };
    for (const auto& [name, field] : names)
        if (e.*field != a.*field) out << name << " " << e.*field << "->" << a.*field << " ";
    return out.str();
}

void expect_cases(const std::vector<op_case>& cases) {
    for (const op_case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        if (c.arrange) c.arrange();
        // Taken after `arrange`, so whatever the case arranged counts as expected and only the
        // operation's own changes need stating.
        snapshot expected = take_snapshot();
        EXPECT_EQ(run_op(c.op, c.argument), c.result);
        // `expect` edits the snapshot taken before the run into the expected world; after it, any
        // difference left is an unexpected change.
        if (c.expect) c.expect(expected);
        EXPECT_EQ(differences(expected, take_snapshot()), "");
    }
}

// Reads the byte copy as unit records; index must lie inside the copied table.
unit& unit_in(snapshot& s, i32 index) { return reinterpret_cast<unit*>(s.units.data())[index]; }
group& group_in(snapshot& s, i32 g) { return reinterpret_cast<group*>(s.groups.data())[g]; }
village& village_in(snapshot& s) { return reinterpret_cast<village*>(s.villages.data())[0]; }

// Writes the live record into the expected snapshot at the same index; u must point into units.
void accept_unit(snapshot& s, const unit* u) { unit_in(s, static_cast<i32>(u - units)) = *u; }
void accept_group(snapshot& s, i32 g) { group_in(s, g) = groups[g]; }
// Accepts whatever seed the operation left, so a case may draw random numbers without naming the
// resulting seed.
void accept_random_draws(snapshot& s) { s.globals.random_seed = random_seed; }

}  // namespace ops_world
