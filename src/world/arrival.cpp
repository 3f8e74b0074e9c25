// Arriving at a location from the world map, and what it reveals there.
#include <cstdio>

#include "data/game_state.h"
#include "data/interface_events.h"
#include "data/interface_pictures.h"
#include "data/sound_archive.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "gfx/display.h"
#include "gfx/draw_requests.h"
#include "units/units.h"
#include "world/travel.h"
#include "world/world_events.h"
#include "world/world_map.h"

namespace {

// The river crossing is entered from the south with the marker on this row or below.
constexpr float river_crossing_south_y = 237.0f;
// Holds names such as "RANDOM.RES" or "M", a location number and ".RES"; snprintf cuts any longer
// name to 15 characters and a terminator.
constexpr i32 picture_name_size = 16;

// What choose_arrival settles: the location the party enters and the full-screen picture shown on
// the way in.
struct arrival {
    i32 location;
    char picture[picture_name_size];
};

// For location 7 the name is "M7.RES".
void name_location_picture(arrival& a) { std::snprintf(a.picture, sizeof a.picture, "M%d.RES", a.location); }

// n is a location picked by the caller, or 0 for wherever the party goes from the map. With 0 and
// the party aboard its ship (ship_location -1), it arrives at sea. Otherwise the world cell under
// the party decides, and a cell naming no location leads to the fallback location.
arrival choose_arrival(i32 n) {
    arrival a{};
    if (n != 0) {
        a.location = n;
        name_location_picture(a);
    } else if (ship_location == -1) {
        a.location = ship_location_at_sea;
        std::snprintf(a.picture, sizeof a.picture, "SEA.RES");
    } else {
        const u8* cell = world_cell(party_cell_row, party_cell_col);
        a.location = cell_arrival_location(cell);
        // A cell that leads to the place whose icon stands on it shows that
        // place; anywhere else the party comes upon the wild.
        if (cell != nullptr && is_location(cell[cell_arrival]) && cell[cell_arrival] == cell[cell_icon])
            name_location_picture(a);
        else
            std::snprintf(a.picture, sizeof a.picture, "RANDOM.RES");
    }
    return a;
}

// Each raider party that holds no location and stands on the party's world cell enters the arrival
// location with it. A party whose group number lies outside the groups table is skipped.
void bring_raiders_along(i32 location) {
    for (raider_party& party : raider_parties) {
        group* band = raider_band(party);
        if (band != nullptr && raider_holds_no_location(party) && raider_on_party_cell(party))
            raiders_enter(party, band, location);
    }
}

// The order matters. Sailing wins over everything. At the river crossing the marker's y picks the
// side: 237 or more enters from the south. A chosen location uses its centre entry, and only an
// arrival by cell asks the world map which side the party came from.
i32 arrival_entry(i32 n, i32 location, bool sailing) {
    if (sailing) return entry_ship;
    if (location == river_crossing_location) return party_map_y >= river_crossing_south_y ? entry_south : entry_north;
    if (n != 0) return entry_centre;
    return worldmap_entry_side();
}

}  // namespace

// A null cell, or an arrival byte that names no location, gives fallback_location, so a caller
// always gets a place to enter.
i32 cell_arrival_location(const u8* cell) {
    if (cell == nullptr || !is_location(cell[cell_arrival])) return fallback_location;
    return cell[cell_arrival];
}

// Group 0 and numbers at or past group_count give null.
group* raider_band(const raider_party& party) {
    if (party.group == 0 || party.group >= group_count) return nullptr;
    return &groups[party.group];
}

// held_location below 1 means the party roams the world map.
bool raider_holds_no_location(const raider_party& party) { return party.held_location < 1; }

bool raider_on_party_cell(const raider_party& party) {
    return party.world_row == party_cell_row && party.world_col == party_cell_col;
}

void raiders_enter(raider_party& party, group* band, i32 location) {
    party.held_location = static_cast<i8>(location);
    band->location_id = static_cast<i16>(location);
    give_location_areas(band, location_row(location));
}

// The picture is read into sound_fill_fixed, the buffer that queued sounds load into, after the
// location sound pointers are cleared. Null when that buffer is missing or the load fails. On
// success the status line and draw lists are emptied and the buffer itself is returned as the
// sprite.
const rle_sprite16* load_full_screen_picture(const char* name) {
    for (i32 id = location_sound_first; id <= location_sound_last; ++id) sound_pointers[id] = nullptr;
    // A sound still waiting would be loaded over the picture.
    sound_queue_length = 0;
    if (sound_fill_fixed == nullptr || !load_picture(sound_fill_fixed, name)) return nullptr;
    post_status_line_freed();
    empty_draw_lists();
    return reinterpret_cast<const rle_sprite16*>(sound_fill_fixed);
}

// n outside the table becomes 0, the arrival by cell. sailing is read before choose_arrival and
// ship_location is moved only afterwards, so choose_arrival still sees the party aboard. A
// negative sprite_queue_length is the travel request to that location.
void arrive_at_location(i32 n) {
    if (!is_location(n)) n = 0;
    const bool sailing = ship_location == -1;
    const arrival a = choose_arrival(n);
    if (!sailing) bring_raiders_along(a.location);
    sprite_queue_length = -a.location;
    if (sailing) ship_location = a.location;
    take_entry_point(location_row(a.location), arrival_entry(n, a.location, sailing));
    // With no picture the arrival goes on without one, and picture_shown keeps its value.
    if (const rle_sprite16* picture = load_full_screen_picture(a.picture)) {
        queue_image(picture, nullptr, 0, 0, 0, 0, screen_width - 1, screen_height - 1);
        picture_shown = 1;
    }
}

// Marks n visited. Only the first world cell, row by row, whose icon is n becomes seen and
// unhidden.
void reveal_location(i32 n) {
    if (!is_location(n)) return;
    visited_locations[n] = 1;
    for (i32 row = 0; row < world_rows; ++row)
        for (i32 col = 0; col < world_cols; ++col) {
            u8* cell = world_cell(row, col);
            if (cell[cell_icon] != n) continue;
            cell[cell_flags] = static_cast<u8>((cell[cell_flags] | world_seen) & ~world_icon_hidden);
            return;
        }
}

// The cell itself becomes explored, while its up to eight neighbours on the grid become only seen.
void reveal_world_cells(i32 row, i32 col) {
    u8* cell = world_cell(row, col);
    if (cell == nullptr) return;
    cell[cell_flags] |= world_explored;
    for (i32 r = row - 1; r <= row + 1; ++r)
        for (i32 c = col - 1; c <= col + 1; ++c)
            if ((r != row || c != col) && world_cell_inside(r, c)) world_cell(r, c)[cell_flags] |= world_seen;
}
