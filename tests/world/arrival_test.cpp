// Arriving at a place from the world map: which place, which picture, which
// entry point, who comes along; and what arriving reveals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/sound_archive.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "gfx/draw_requests.h"
#include "shell/game_modes.h"
#include "ui/game_screen.h"
#include "units/units.h"
#include "world/travel.h"
#include "world/world_map.h"
#include "world_map_harness.h"

namespace {

using world_test::WorldMapTest;

// Each picture file is written as one fill colour, so shown_picture_colour() tells which file
// arrival loaded. M59 and M76 are written too, yet the cases expect RANDOM for places 59 and 76,
// so a file named after the place does not by itself decide the picture.
constexpr u16 m4_colour = 0x1111, m36_colour = 0x2222, sea_colour = 0x3333, random_colour = 0x4444,
              m76_colour = 0x5555, m59_colour = 0x6666;

// The marker's place inside cell (10, 5), which covers x 297-322, y 305-332.
constexpr float cell_x = 297, cell_y = 305;

class Arrival : public WorldMapTest {
protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        write_picture("M4.RES", m4_colour);
        write_picture("M36.RES", m36_colour);
        write_picture("M59.RES", m59_colour);
        write_picture("M76.RES", m76_colour);
        write_picture("SEA.RES", sea_colour);
        write_picture("RANDOM.RES", random_colour);
    }
    // Checks that arrival copied the chosen entry point of the location into the player's group:
    // its facing and the top-left corner (row_min, col_min) of the group's home area.
    static void expect_entry(i32 location, i32 entry) {
        const entry_point& e = locations[location].entries[entry];
        EXPECT_EQ(player_group->entry_facing, e.facing);
        EXPECT_EQ(player_group->home_row_min, e.row);
        EXPECT_EQ(player_group->home_col_min, e.col);
    }
};

// One arrival: the number passed to arrive_at_location, the ship state before and after, what the
// party's cell holds, where the marker sits, and the place, picture and entry point expected.
struct arrival_case {
    const char* name;
    i32 n;
    // -1 is the party at sea aboard the ship; a place number such as 5 is where the ship lies
    // moored.
    i32 ship_before;
    u8 icon, arrival;      // bytes 0 and 2 of the party's cell (10, 5)
    // Offsets from the cell's corner (297, 305); the cell is 26 pixels wide and 28 tall, so (13,
    // 14) is its middle.
    float dx, dy;          // the marker inside the cell
    i32 location;
    u16 picture;
    i32 entry;
    i32 ship_after;
};

TEST_F(Arrival, ThePlaceThePictureAndTheEntryPointByHowThePartyCame) {
    // The offsets split the cell into bands: 8.9 down is north, 18.9 still centre and 19 south;
    // 7.9 across is west and 18 east. A clicked number overrides the cell, and at sea the ship's
    // place 1 wins unless a port is clicked.
    const arrival_case cases[] = {
        {"a cell naming no place leads to the thicket", 0, 0, 0, 0, 13, 14, 76, random_colour, entry_centre, 0},
        {"a wild place of the cell", 0, 0, 0, 59, 13, 14, 59, random_colour, entry_centre, 0},
        {"the place whose icon stands on the cell", 0, 0, 4, 4, 13, 14, 4, m4_colour, entry_centre, 0},
        {"another place's icon on the cell", 0, 0, 4, 59, 13, 14, 59, random_colour, entry_centre, 0},
        {"from the north of the cell", 0, 0, 0, 0, 13, 8.9f, 76, random_colour, entry_north, 0},
        {"from the south", 0, 0, 0, 0, 13, 19, 76, random_colour, entry_south, 0},
        {"18 pixels down is still the middle", 0, 0, 0, 0, 13, 18.9f, 76, random_colour, entry_centre, 0},
        {"from the west", 0, 0, 0, 0, 7.9f, 14, 76, random_colour, entry_west, 0},
        {"from the east", 0, 0, 0, 0, 18, 14, 76, random_colour, entry_east, 0},
        {"the icon clicked", 4, 0, 0, 0, 0, 0, 4, m4_colour, entry_centre, 0},
        {"the icon clicked wherever the marker stands", 4, 0, 0, 0, 13, 2, 4, m4_colour, entry_centre, 0},
        {"at sea the ship", 0, -1, 0, 0, 13, 14, 1, sea_colour, entry_ship, 1},
        {"at sea the cell does not count", 0, -1, 4, 4, 13, 14, 1, sea_colour, entry_ship, 1},
        {"a port clicked at sea moors the ship there", 4, -1, 0, 0, 13, 14, 4, m4_colour, entry_ship, 4},
        {"a ship moored elsewhere stays there", 0, 5, 0, 0, 13, 14, 76, random_colour, entry_centre, 5},
        {"a number outside the table counts as none", -1, 0, 0, 59, 13, 14, 59, random_colour, entry_centre, 0},
        {"as does one past the table", 100, -1, 0, 0, 13, 14, 1, sea_colour, entry_ship, 1},
    };
    for (const arrival_case& c : cases) {
        SCOPED_TRACE(c.name);
        ship_location = c.ship_before;
        place_party(cell_x + c.dx, cell_y + c.dy);
        // The asserts guard the offsets: cell (10, 5) starts at 167 + 5 * 26 = 297 across and 25 +
        // 10 * 28 = 305 down, so any dx below 26 and dy below 28 keeps the marker inside it.
        ASSERT_EQ(party_cell_row, 10);
        ASSERT_EQ(party_cell_col, 5);
        u8* cell = world_cell(10, 5);
        cell[cell_icon] = c.icon;
        cell[cell_arrival] = c.arrival;
        // Zeroed each case so the check after the call counts only this arrival's picture.
        picture_shown = 0;
        arrive_at_location(c.n);
        // Arrival leaves the travel pending as the negated place number, so place 59 reads -59.
        EXPECT_EQ(sprite_queue_length, -c.location);
        EXPECT_EQ(ship_location, c.ship_after);
        EXPECT_EQ(picture_shown, 1);
        EXPECT_EQ(shown_picture_colour(), c.picture);
        expect_entry(c.location, c.entry);
    }
}

TEST_F(Arrival, TheRiverCrossingIsEnteredFromTheSouthFromRow237On) {
    const struct {
        float y;
        i32 entry;
    } cases[] = {{237.0f, entry_south}, {236.99f, entry_north}, {250.0f, entry_south}, {100.0f, entry_north}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        place_party(600, c.y);
        arrive_at_location(river_crossing_location);
        EXPECT_EQ(sprite_queue_length, -river_crossing_location);
        EXPECT_EQ(shown_picture_colour(), m36_colour);
        expect_entry(river_crossing_location, c.entry);
    }
    // A ship at the crossing lands by its ship entry, whatever the row.
    ship_location = -1;
    // The marker still stands at y 100 from the last case, which on foot would mean north.
    arrive_at_location(river_crossing_location);
    expect_entry(river_crossing_location, entry_ship);
}

// Besides queueing the picture, arrival empties the text list, zeroes status_timer, forgets loaded
// sounds other than fixed ones and empties the sound load queue.
TEST_F(Arrival, ThePictureIsQueuedFullScreenOverEmptiedListsAndForgottenSounds) {
    queue_image(sound_fill_fixed, nullptr, 5, 5, 0, 0, 10, 10);
    queue_text("x", nullptr, 0, 0, 0, 0, 10, 10);
    status_timer = 7;
    // Slots 88 and 1199 hold loaded sounds that arrival must forget; slot 87 stands for a fixed
    // one that must survive.
    sound_pointers[88] = sound_pointers[1199] = sound_memory;
    sound_pointers[87] = sound_memory;
    // One sound waiting to load, so the test can see the queue emptied.
    ASSERT_EQ(queue_sound_load(300), 1);
    arrive_at_location(4);
    EXPECT_EQ(picture_shown, 1);
    EXPECT_EQ(status_timer, 0);
    EXPECT_EQ(text_list_count, 0);
    // Only the picture remains: one entry drawn from sound_fill_fixed at 0, 0 and clipped at 1023,
    // 767, a 1024 by 768 screen; the test's own entry at 5, 5 is gone.
    ASSERT_EQ(image_list_count, 1);
    EXPECT_EQ(image_list_pictures[0], sound_fill_fixed);
    EXPECT_EQ(image_list[0].x, 0);
    EXPECT_EQ(image_list[0].y, 0);
    EXPECT_EQ(image_list[0].clip_x1, 1023);
    EXPECT_EQ(image_list[0].clip_y1, 767);
    EXPECT_EQ(sound_pointers[88], nullptr);
    EXPECT_EQ(sound_pointers[1199], nullptr);
    EXPECT_EQ(sound_pointers[87], sound_memory);  // a fixed sound stays
    // A sound still waiting would be read over the picture before it is shown.
    EXPECT_EQ(sound_queue_length, 0);
}

// No picture file exists for place 6: the travel and entry are still set, but nothing is shown and
// the text list keeps its entry, so the lists are cleared only when a picture is shown.
TEST_F(Arrival, AMissingPictureStillSetsTheTravelAndTheEntryButShowsNothing) {
    queue_text("x", nullptr, 0, 0, 0, 0, 10, 10);
    arrive_at_location(6);
    EXPECT_EQ(sprite_queue_length, -6);
    expect_entry(6, entry_centre);
    EXPECT_EQ(picture_shown, 0);
    EXPECT_EQ(text_list_count, 1);
}

TEST_F(Arrival, RaiderPartiesOnThePartysCellComeAlong) {
    place_party(cell_x + 13, cell_y + 14);
    // Band 0 stands for no band on the map, so its group's location is left alone.
    auto set_party = [](int k, u8 band, i8 row, i8 col, i8 held) {
        raider_parties[k] = {};
        raider_parties[k].group = band;
        raider_parties[k].world_row = row;
        raider_parties[k].world_col = col;
        raider_parties[k].held_location = held;
        if (band != 0) groups[band].location_id = 141;
    };
    set_party(0, 20, 10, 5, -1);  // on the cell
    set_party(1, 22, 10, 5, -1);  // on the cell too
    set_party(2, 24, 10, 5, 7);   // holds a place already
    set_party(3, 26, 10, 6, -1);  // next door
    set_party(4, 0, 10, 5, -1);   // no band on the map
    // Arriving at 59 from cell (10, 5): only parties on that exact cell, holding no place and
    // having a band, are moved into 59.
    arrive_at_location(59);
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        const group& band = groups[raider_parties[k].group];
        EXPECT_EQ(raider_parties[k].held_location, 59);
        EXPECT_EQ(band.location_id, 59);
        // Both bands get the same home area (rows 74-91, columns 33-40) and alarm area (rows
        // 17-144, columns 0-78) in place 59.
        EXPECT_EQ(band.home_row_min, 74);
        EXPECT_EQ(band.home_col_min, 33);
        EXPECT_EQ(band.home_row_max, 91);
        EXPECT_EQ(band.home_col_max, 40);
        EXPECT_EQ(band.alarm_row_min, 17);
        EXPECT_EQ(band.alarm_col_min, 0);
        EXPECT_EQ(band.alarm_row_max, 144);
        EXPECT_EQ(band.alarm_col_max, 78);
    }
    EXPECT_EQ(raider_parties[2].held_location, 7);
    EXPECT_EQ(raider_parties[3].held_location, -1);
    // The party next door keeps its band at 141, the value set_party gave it.
    EXPECT_EQ(groups[26].location_id, 141);
    EXPECT_EQ(raider_parties[4].held_location, -1);
    // groups[0] never got 141, and arriving did not move it either.
    EXPECT_EQ(groups[0].location_id, 0);
}

TEST_F(Arrival, NoRaidersComeAboardTheShip) {
    place_party(cell_x + 13, cell_y + 14);
    raider_parties[0].group = 20;
    raider_parties[0].world_row = 10;
    raider_parties[0].world_col = 5;
    raider_parties[0].held_location = -1;
    // -1 puts the party aboard at sea; the raiders on its cell keep holding no place and their
    // band is not moved.
    ship_location = -1;
    arrive_at_location(0);
    EXPECT_EQ(raider_parties[0].held_location, -1);
    EXPECT_EQ(groups[20].location_id, 0);
}

// ---------------------------------------------------------------- revealing

u8 flags_of(int row, int col) { return world_cell(row, col)[cell_flags]; }

TEST_F(Arrival, RevealingACellExploresItAndShowsItsNeighboursWithinTheMap) {
    const struct {
        int row, col;
    } cases[] = {{10, 5}, {0, 0}, {0, 31}, {23, 31}, {23, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        std::memset(world_map, 0, world_map_bytes);
        // Row 10, column 5 has all 8 neighbours inside the 24 by 32 map; each corner has only 3.
        reveal_world_cells(c.row, c.col);
        int seen = 0, explored = 0;
        for (int r = 0; r < world_rows; ++r)
            for (int k = 0; k < world_cols; ++k) {
                const bool neighbour = std::abs(r - c.row) <= 1 && std::abs(k - c.col) <= 1 && (r != c.row || k != c.col);
                EXPECT_EQ((flags_of(r, k) & world_seen) != 0, neighbour) << r << "," << k;
                seen += (flags_of(r, k) & world_seen) != 0;
                explored += (flags_of(r, k) & world_explored) != 0;
            }
        // The revealed cell itself ends with exactly world_explored and no world_seen, while its
        // neighbours get world_seen only.
        EXPECT_EQ(flags_of(c.row, c.col), world_explored);
        EXPECT_EQ(explored, 1);
        EXPECT_EQ(seen, c.row == 10 ? 8 : 3);
    }
    std::memset(world_map, 0, world_map_bytes);
    // Cells outside the map reveal nothing, not even their neighbours inside it: (-1, 5) leaves
    // row 0 untouched and (24, 0) leaves row 23.
    reveal_world_cells(-1, 5);
    reveal_world_cells(24, 0);
    for (int i = 0; i < world_map_bytes; ++i) EXPECT_EQ(world_map[i], 0);
}

TEST_F(Arrival, RevealingAPlaceMarksItVisitedAndShowsItsFirstIcon) {
    world_cell(3, 7)[cell_icon] = 8;
    // Two cells carry icon 8; only the one at (3, 7) is to be shown.
    world_cell(3, 7)[cell_flags] = world_icon_hidden | world_closed;
    world_cell(5, 2)[cell_icon] = 8;
    world_cell(5, 2)[cell_flags] = world_icon_hidden;
    reveal_location(8);
    EXPECT_EQ(visited_locations[8], 1);
    // world_icon_hidden is swapped for world_seen while world_closed is kept.
    EXPECT_EQ(flags_of(3, 7), world_seen | world_closed);
    EXPECT_EQ(flags_of(5, 2), world_icon_hidden);
    // No place: nothing to reveal, and nothing written outside the table.
    reveal_location(0);
    // 100 lies past the table; visited_locations[0] and cell (0, 0) staying 0 show neither call
    // wrote anything.
    reveal_location(100);
    EXPECT_EQ(visited_locations[0], 0);
    EXPECT_EQ(flags_of(0, 0), 0);
}

}  // namespace
