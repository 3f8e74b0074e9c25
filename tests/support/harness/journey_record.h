#pragma once
// What a whole run of the sample world shows at the moments its checks look
// at, taken by watching every tick of the run: a party that starts in
// Kiringholm, travels over the world map into the forest thicket and comes
// home again.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "data/world_records.h"
#include "sample/sample_world_painter.h"
#include "units/units.h"
#include "world/travel.h"

namespace test_support {

struct map_point {
    i32 x, y;
    friend bool operator==(const map_point&, const map_point&) = default;
};

// A frame of the world map while the marker travels: where the marker
// stands after the frame's steps (a click draws a frame of its own, with a
// step of its own), the steps still to go, and the frame's hash.
struct map_frame {
    float x, y;
    i32 steps_left;
    u64 hash;
};

// A location as the party finds it.
struct place_look {
    bool seen = false;
    u64 hash = 0;
    sample_world::cell hero_cell;
    i32 party_location = 0;  // of the player's group
    // Every living unit of the groups on the map holds its own cell.
    bool everyone_on_their_cells = false;
    std::string item_faults;  // the item census; empty when sound
    std::vector<unit> party, defenders;
    std::vector<ground_pile> piles;
};

struct thicket_look : place_look {
    bool picture_shown = false;  // the arrival picture came before the map
    group garrison{};
    garrison_record record{};  // the meadow cell's
    i32 template_members = 0;  // of the group the garrison was cloned from
};

struct journey {
    place_look arrival, lived, home;  // in Kiringholm
    thicket_look thicket;
    // The hero's last cell before each place was left, and where the
    // marker stood on the world map then.
    sample_world::cell left_village_from, left_thicket_from;
    map_point marker_on_leaving_village{}, marker_on_leaving_thicket{};
    std::vector<map_frame> outward, homeward;
    garrison_record thicket_left{};  // the meadow cell's, once the party left
    i32 ticks_on_leaving_thicket = 0;
    // The thicket's piles in the world before the visit and after it.
    std::vector<ground_pile> thicket_piles_before, thicket_piles_after;
    std::string item_faults_on_the_road;
    i32 final_location = 0, final_ticks = 0;
    std::vector<u8> final_world_map;
};

// Watches the run that follows: Kiringholm is looked at on arrival and at
// the first tick from `lived_at` on, the thicket reached from the world-map
// cell (meadow_row, meadow_col) on arrival, and Kiringholm again on coming
// home.
void record_journey(journey& j, std::uint32_t lived_at, i32 meadow_row, i32 meadow_col);

// Byte for byte, record by record.
template <class T>
bool same_bytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Two runs with the same input: the same frames at every moment looked at
// and the same world at the end.
void expect_same_journey(const journey& a, const journey& b);
// The same party and defenders, every one alive and holding the same items.
void expect_same_people(const place_look& before, const place_look& after);

}  // namespace test_support
