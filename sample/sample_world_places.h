#pragma once
// The places and people of the sample world, named once for the writers of
// its maps, its world database and its script, and for the tests that hold
// them against each other.
//
// Kiringholm (location 4) is a village in a clearing west of the map's
// middle: a paved square with a well, the market stall by it, three houses
// (the headman's is the village's first building slot), the smith's fire, a
// fenced yard with a chest whose gate the headman opens, and a lake with a
// mooring in the south-east. Roads leave it to the north, south, west and
// east, each ending in an exit zone to the world map at the map's edge.
//
// The forest thicket (location 76) is dense woodland with a clearing in its
// middle where robbers keep a fire and a chest, and paths from the clearing
// to the four edges. Two robbers of its own watch the north path, the ones
// the headman wants gone; who else waits there is drawn from the world
// cell's terrain: robbers, wolves, or both.
#include "sample/sample_world_painter.h"
#include "world/locations.h"

namespace sample_world::places {

// ---------------------------------------------------------------- Kiringholm
constexpr i32 village = 4;
constexpr cell square{118, 44};           // the well stands on it
constexpr cell stall{126, 40};            // the market stall's foot
constexpr cell headman_house{104, 50};    // floor centres of the three houses
constexpr cell healer_house{98, 30};
constexpr cell smith_house{140, 58};
constexpr cell smith_fire{130, 52};       // a campfire by the smith's house
constexpr cell yard_corner{124, 66};      // west corner of the fenced yard
constexpr i32 yard_size = 6;              // steps along each side
// The fence's outline runs from the west corner along the north-west,
// north-east, south-east and south-west sides; the gate is the middle cell
// of the south-west side, facing the smith's fire.
constexpr i32 yard_gate = 3 * yard_size + yard_size / 2;
constexpr i32 lake_x = 7300, lake_y = 2900, lake_rx = 600, lake_ry = 330;  // map pixels
constexpr point pier_origin{7000, 3190};  // the shore end of the pier (map pixels)

// ---------------------------------------------------------------- the forest thicket
constexpr i32 forest = 76;
constexpr cell clearing{137, 45};         // the thicket's centre entry point
constexpr i32 forest_last_row = 238, forest_last_col = 80;  // its sealed edge
constexpr cell robbers_watch{34, 41};     // on the north path, south of its entry

// ---------------------------------------------------------------- people
// Kiringholm's folk stand where the world database puts them (a group
// without this bit is placed anywhere in its home area on entry).
constexpr u8 keeps_its_cells = 0x10;
constexpr cell_area village_home = {40, 8, 190, 90};  // rows and columns of the folk's walks
constexpr u8 wolf_letter = 'Z';  // spreads over the enemies nobody attacks yet
// The thicket's bands are rival factions; the village's defenders fight them
// (and anyone who strikes one of them).
constexpr u8 robbers_side = 0x02, wolves_side = 0x04;
constexpr i32 trader_person = 20;
constexpr i32 headman_person = 21;
constexpr i32 villager_person = 22;   // Марфа the herb-woman, who may join the party
constexpr i32 healer_person = 23;
constexpr i32 companion_person = 24;  // Добрыня, the hero's companion: a voice of his own
// VOICES.RES entries of the spoken dialogue lines.
constexpr u32 trader_greeting_voice = 1, trader_forest_voice = 2, villager_greeting_voice = 3;
constexpr i32 defenders_group = 1;
// The thicket's own robbers: a group of the place, not a garrison drawn on
// entry, so that whether they still stand can be asked from anywhere.
constexpr i32 robbers_group = 5;
// The garrison templates of the meadow's terrain (class 2).
constexpr i16 robbers_template = 1100, wolves_template = 1101, robbers_and_wolves_template = 1102;

// ---------------------------------------------------------------- the script
constexpr i32 state_arrival = 10;       // a journal line set from the start
constexpr i32 state_gate_cell = 11;     // the gate's cell opened
constexpr i32 state_gate_left = 12;     // the two fence pieces beside it moved aside
constexpr i32 state_gate_right = 13;
constexpr i32 state_robbers_asked = 14;  // a journal line: the headman's request
constexpr i32 state_robbers_paid = 15;   // a journal line: the request done and paid
constexpr i32 state_villager_joined = 16;  // a journal line: Марфа goes with the hero
constexpr i32 state_dubki_asked = 17;    // a journal line: the headman's second request, Dubki
constexpr i32 state_dubki_freed = 18;    // a journal line: Dubki taken, the clan gone, the story's end
constexpr i32 state_clan_gone = 26;      // a journal line: the camp's men gone into the desert
// What the headman pays for the robbers, and the charisma Марфа asks of a
// hero she follows (the cup he gives raises it by ten).
constexpr i32 reward_coins = 300, reward_reputation = 10;
constexpr i32 villager_charisma = 45;

}  // namespace sample_world::places
