#pragma once
// A test base for the world map and arrivals: the start-up files with an
// INTERF.RES of small one-colour pictures for the world, the markers and two
// icons, palette 0 of distinct colours, a 1024 x 768 surface to draw the
// world map on, and a fresh world: the hero alone in the player's group on
// the world map, every cell unknown, a mask that forbids every pixel.
#include <string>
#include <vector>

#include "base/types.h"
#include "support/harness/startup_harness.h"
#include "support/world_map_writer.h"

namespace world_test {

// The palette-0 index each test picture is painted with.
constexpr u8 world_index = 10;
constexpr u8 party_index = 20;
constexpr u8 ship_index = 21;
constexpr u8 raiders_index = 22;
constexpr u8 village_icon_index = 23;   // image 254, location 4's icon
constexpr u8 crossing_icon_index = 24;  // image 233, location 36's icon
constexpr int icon_size = 20;

// The 5:5:5 colour of palette 0's index i.
u16 palette_colour(int index);
// The same colour after the world map's darkening of seen cells.
u16 darkened_colour(int index);

class WorldMapTest : public fixture::data_files_test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts the world map contents in place as reading WORLDMAP.RES would.
    void use_world(const fixture::world_map_contents& contents);
    // The marker at (x, y) and its cell.
    void place_party(float x, float y);
    // One world-map frame with the pointer at (mouse_x, mouse_y).
    void frame(int mouse_x = 0, int mouse_y = 0);
    u16 pixel(int x, int y) const { return surface[static_cast<std::size_t>(y) * 1024 + x]; }
    // Writes PICS\<name> as a small picture of one colour.
    void write_picture(const std::string& name, u16 colour);
    // The first pixel of the picture the arrival or an encounter put up (the
    // picture at the start of the sound memory above the fixed sounds).
    u16 shown_picture_colour() const;

    fixture::world_map_contents world;
    std::vector<u16> surface = std::vector<u16>(1024 * 768, 0);
};

}  // namespace world_test
