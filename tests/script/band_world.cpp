/*
 * Builds the shared test world in global game state. `reset` first resets the inventory state,
 * then sets up the player group, the village defenders and the band. Each unit is placed through
 * `stand_at`, so its cell on the cell map names it. The accessors index the global unit and
 * village arrays by the fixed record numbers from the header, without bounds checks.
 */
#include "band_world.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "data/world_database.h"
#include "script/interpreter.h"
#include "script/script_data.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "support/inventory_state.h"
#include "support/unit_records.h"
#include "ui/bag_strip.h"
#include "ui/frame.h"
#include "ui/selection.h"
#include "units/missiles.h"
#include "units/units.h"
#include "view/hover.h"
#include "village/villages.h"
#include "world/cell_map.h"

namespace band_world {

namespace {

group& make_group(i32 index, i32 first, i32 count) {
    group& g = groups[index];
    g.first_unit = static_cast<i16>(first);
    // Narrowed to the group's field types, so first and count must fit them.
    g.count = static_cast<i8>(count);
    g.location_id = here;
    g.sides = side_rivals & 0x02;
    return g;
}

void place_row_of(i32 first, i32 count, i32 group_index, i32 row) {
    for (i32 k = 0; k < count; ++k) {
        unit* u = test_support::make_human(first + k);
        u->group_index = static_cast<u8>(group_index);
        // The units of a row carry 10, 20, 30 gold by their place and stand two columns apart from
        // column 10, so no two share a cell.
        u->money = 10 * (k + 1);
        stand_at(u, row, 10 + 2 * k);
    }
}

}  // namespace

void stand_at(unit* u, i32 row, i32 col) {
    // Row and column are narrowed to a byte; the cell map then gets the unit's id at that cell.
    u->row = static_cast<u8>(row);
    u->col = static_cast<u8>(col);
    cell_add_occupant(row, col, unit_id_of(u));
}

void reset() {
    test_support::reset_inventory_state();
    groups[player_group_index].location_id = here;
    groups[player_group_index].sides = side_player;
    // The hero and member are not moved; only their current cells are marked, so occupant lookups
    // find them.
    cell_add_occupant(hero->row, hero->col, unit_id_of(hero));
    cell_add_occupant(member()->row, member()->col, unit_id_of(member()));

    group& defenders = make_group(village_group, villager_first, villager_count);
    // Set after `make_group`, replacing the sides it gave.
    defenders.sides = side_village_defenders;
    defenders.capacity = village_capacity;
    place_row_of(villager_first, villager_count, village_group, 50);
    make_group(band_group, band_first, band_count);
    place_row_of(band_first, band_count, band_group, 60);

    village& v = villages[0];
    v.location = here;
    v.defenders = village_group;
    v.specialist[post_healer] = healer_record;
    v.specialist[post_merchant] = merchant_record;
    current_village = &v;
    script_village = &v;
    speaker = nullptr;

    std::fill(std::begin(selection), std::end(selection), nullptr);
    selection[0] = hero;
    selection[1] = member();
    bag_strip_unit = bag_strip_saved = 0;
    hovered_unit = 0;
    pending_click_hover = {};
    missile_count = 0;
    fade_level = fade_step = 0;
    script_wait = script_running;
    resume_word = 0;
    // The program holds only the end word.
    program_words[0] = script_end_word;
    std::memset(quest_states, 0, sizeof quest_states);
    game_in_progress = 1;
    return_mode = mode_in_game;
}

unit* member() { return &units[1]; }
unit* villager(i32 k) { return &units[villager_first + k]; }
unit* stranger(i32 k) { return &units[band_first + k]; }
village& the_village() { return villages[0]; }

i32 occupant_of(const unit* u) { return cell_occupant_id(cell_at(u->row, u->col)); }

}  // namespace band_world
