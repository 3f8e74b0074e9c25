#pragma once
// The desert clan's camp ("18.HD2"), at the end of the sand track east of
// Dubki: five yellow tents around a fire and the clan's banner, on sand
// among stones and thorn bushes. Like Dubki, the location table gives it no
// entry points: whoever arrives is put on the free cells nearest the map's
// north-west corner, which a heap of rocks fills, so the party comes in at
// its foot on the west edge; a track leads from there to the fire, and the
// track north from the fire ends at the map's edge, the way out to the
// world map. The clan's band keeps the camp and falls on strangers who come
// into it; a party twice as strong as those of it still standing takes the
// camp.
#include "sample/sample_world_locations.h"
#include "world/locations.h"

namespace sample_world::camp {

constexpr i32 last_row = 126, last_col = 40;  // the sealed edge
// The rocks in the corner: every cell above this row and left of this column.
constexpr i32 rocks_rows = 12, rocks_cols = 16;
constexpr cell fire{64, 20};
constexpr cell tents[5] = {{67, 16}, {76, 17}, {78, 23}, {65, 26}, {50, 24}};  // their feet
constexpr cell banner{62, 17};
// The band's home area: the camp without the corner where visitors come in.
constexpr cell_area home = {20, 3, 122, 38};
// The track north: its end at the map's edge.
constexpr exit_rect way_out = {2, 19, 5, 24};

// Where member k of the band stands when a game begins: the first by the
// fire, the others before the doors of the tents.
cell band_stand(i32 k);

location_painter lay_out();

}  // namespace sample_world::camp
