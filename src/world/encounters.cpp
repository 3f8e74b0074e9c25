// What the party meets on the road: terrain encounters, the desert clan's
// raider parties and the hidden places a good tracker finds.
#include "data/game_clock.h"
#include "data/game_state.h"
#include "data/random.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/sprite.h"
#include "items/items.h"
#include "units/character_rules.h"
#include "units/units.h"
#include "world/garrison.h"
#include "world/travel.h"
#include "world/world_events.h"
#include "world/world_map.h"

namespace {

constexpr i32 raiders_image = 235;
constexpr i32 meeting_interval_mask = 15;  // raiders meet the party once every 16 ticks
// Finding rolls tracking skill out of 96000. With a best tracking of 960, a cell that allows finds
// yields one one time in a hundred.
constexpr i32 find_chance_range = 96000;
constexpr i32 first_sea_battle = 4;        // encounter locations below this are fights at sea
constexpr const char* meeting_picture = "ENCOUNTS.RES";
constexpr const char* sea_battle_picture = "SBUTTLE.RES";
constexpr const char* find_picture = "RANDOML.RES";

const u8* party_cell() { return world_cell(party_cell_row, party_cell_col); }

// A band with no able member is not drawn, and so never meets the party.
bool band_has_able_member(const group* band) {
    const i32 members = group_member_count(band);
    for (i32 k = 0; k < members; ++k)
        if (unit_is_able(group_member(band, k))) return true;
    return false;
}

// All five must hold: one tick in 16, the party on the world map, not aboard its ship, and the
// raiders roaming and on the party's cell.
bool raiders_meet_party(const raider_party& party) {
    return (game_ticks & meeting_interval_mask) == 0 && current_location == -1 && ship_location != -1 &&
           raider_holds_no_location(party) && raider_on_party_cell(party);
}

// The raiders take the party into the place of its cell (the fallback place
// where the cell names none, so that the picture always leads somewhere).
void meet_raiders(u16* surface, raider_party& party, group* band) {
    show_picture(surface, meeting_picture);
    const i32 location = cell_arrival_location(party_cell());
    raiders_enter(party, band, location);
    sprite_queue_length = -location;
    take_entry_point(location_row(location), entry_centre);
}

// ---------------------------------------------------------------- encounters

group* encounter_template(i32 template_location) {
    // The first group from 1 up to the garrison slot whose location_id equals the template number
    // is the model.
    for (i32 g = 1; g <= garrison_group_slot; ++g)
        if (groups[g].location_id == template_location) return &groups[g];
    return nullptr;
}

// The template's members must all exist, fit the encounter slots at the end
// of `units` beside a garrison, and lie below those slots.
bool encounter_fits(const group& model) {
    // With 300 units and a model of 5, the copies go to units 295-299. The model must then end at
    // or before them: first_unit + 5 <= 295.
    const i32 count = model.count;
    return count > 0 && count <= encounter_member_limit && group_member_count(&model) == count &&
           model.first_unit + count <= unit_count - count;
}

// The encounter slot becomes a copy of the model placed at the location. Its members are copied
// from the model's units into the last model.count units, each tied to the encounter slot.
void set_up_encounter(const group& model, i32 location) {
    group& band = groups[encounter_group_slot];
    band = model;
    band.location_id = static_cast<i16>(location);
    give_location_areas(&band, location_row(location));
    band.first_unit = static_cast<i16>(unit_count - model.count);
    for (i32 k = 0; k < model.count; ++k)
        clone_band_member(&units[band.first_unit + k], &units[model.first_unit + k], encounter_group_slot);
}

// ---------------------------------------------------------------- hidden places

i32* next_hidden_place() {
    // Starts at a random pool index and wraps round, so any entry still holding a location can
    // come up. It returns a pointer so that the caller can empty the entry; null when none is
    // left.
    const i32 start = random_below(random_location_pool_size);
    for (i32 k = 0; k < random_location_pool_size; ++k) {
        i32& entry = random_location_pool[(start + k) % random_location_pool_size];
        if (is_location(entry)) return &entry;
    }
    return nullptr;
}

// Only a cell with no icon, whose arrival location allows random finds, is searched.
void search_for_hidden_place(u16* surface) {
    u8* cell = world_cell(party_cell_row, party_cell_col);
    if (cell == nullptr || cell[cell_icon] != 0) return;
    if (!(location_row(cell[cell_arrival]).flags & location_random_finds)) return;
    if (random_below(find_chance_range) >= group_best_skill(player_group, skill_tracking)) return;
    i32* entry = next_hidden_place();
    if (entry == nullptr) return;
    const i32 found = *entry;
    show_picture(surface, find_picture);
    *entry = 0;
    // The place's icon stays on the cell from now on.
    cell[cell_icon] = static_cast<u8>(cell[cell_icon] | found);
    // The found place is entered at its centre, like an encounter.
    sprite_queue_length = -found;
    take_entry_point(location_row(found), entry_centre);
}

}  // namespace

// Draws each raider party with a band, on an explored or seen cell, with an able member. The first
// party that meets the hero's party ends the loop. True means the party is being taken into a
// location.
bool draw_raider_parties(u16* surface) {
    for (raider_party& party : raider_parties) {
        group* band = raider_band(party);
        const u8* cell = band != nullptr ? world_cell(party.world_row, party.world_col) : nullptr;
        if (cell == nullptr || !(cell[cell_flags] & (world_explored | world_seen)) || !band_has_able_member(band))
            continue;
        // The grid origin plus the column times the cell width, and the row times the cell height.
        const i32 x = world_grid_x + world_cell_width * party.world_col;
        const i32 y = world_grid_y + world_cell_height * party.world_row;
        draw_world_map_image(surface, raiders_image, x, y);
        if (raiders_meet_party(party)) {
            meet_raiders(surface, party, band);
            return true;
        }
    }
    return false;
}

// An encounter shows its picture and ends the roll; only a roll without one may find a hidden
// place. A null cell uses terrain 0.
void roll_travel_events(u16* surface) {
    const u8* cell = party_cell();
    const i32 encounter = spawn_encounter(&terrain_of(cell != nullptr ? cell[cell_terrain] : 0));
    if (encounter != 0) {
        show_picture(surface, encounter < first_sea_battle ? sea_battle_picture : meeting_picture);
        return;
    }
    search_for_hidden_place(surface);
}

// threshold is out of 1000. With 900, random_below(1000) gives 900-999 one time in ten, so one
// roll in ten goes on. The model is then drawn from the record's 20 encounter slots.
i32 spawn_encounter(const terrain_record* record) {
    if (random_below(1000) < record->threshold) return 0;
    const i32 template_location = record->encounter[random_below(20)];
    const u8* cell = party_cell();
    // A cell that names no place has nowhere to fight.
    if (cell == nullptr || !is_location(cell[cell_arrival])) return 0;
    i32 location = cell[cell_arrival];
    if (location == river_crossing_location) return 0;
    // At sea the fight takes place at sea_battle_location, and the ship moves there only once a
    // model has fitted. On land the party must not be aboard.
    const bool at_sea = location == ship_location_at_sea;
    if (at_sea) location = sea_battle_location;
    else if (ship_location == -1) return 0;
    const group* model = encounter_template(template_location);
    if (model == nullptr || !encounter_fits(*model)) return 0;
    if (at_sea) ship_location = sea_battle_location;
    set_up_encounter(*model, location);
    sprite_queue_length = -location;
    take_entry_point(location_row(location), entry_centre);
    return location;
}

// Draws straight onto the surface with the clip set to the whole screen, where arrive_at_location
// queues its picture instead.
void show_picture(u16* surface, const char* name) {
    const rle_sprite16* picture = load_full_screen_picture(name);
    if (picture == nullptr) return;
    set_clip(0, 0, screen_width - 1, screen_height - 1);
    draw_sprite16(surface, picture, 0, 0);
    picture_shown = 1;
}
