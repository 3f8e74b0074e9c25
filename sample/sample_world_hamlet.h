#pragma once
// The hamlet of Dubki ("16.HD2"), at the end of the road east of the heath:
// three log houses around a green with a well, in a wood of oaks. The
// location table gives Dubki no entry points of its own: whoever arrives is
// put on the free cells nearest the map's north-west corner, which a thick
// grove fills, so the party comes in at the grove's foot on the west edge,
// from where a track leads down to the green; the road north from the green ends at the map's edge, the way
// out to the world map. Its three folk keep to the hamlet and fall on
// strangers who come into it; a party twice as strong as those of them
// still standing takes the hamlet.
#include "sample/sample_world_locations.h"
#include "world/locations.h"

namespace sample_world::hamlet {

constexpr i32 last_row = 126, last_col = 40;  // the sealed edge
// The grove in the corner: every cell above this row and left of this column.
constexpr i32 grove_rows = 12, grove_cols = 16;
constexpr cell green{64, 20};                 // the well stands on it
constexpr cell houses[3] = {{44, 28}, {70, 8}, {96, 24}};  // floor centres
// The folk's home area: the hamlet without the corner where visitors come in.
constexpr cell_area home = {20, 3, 122, 38};
// The road north: its end at the map's edge.
constexpr exit_rect way_out = {2, 19, 5, 24};

// Where folk k (0-2) stands when a game begins: the first by the well, the
// others before the doors of the second and third houses.
cell folk_stand(i32 k);

location_painter lay_out();

}  // namespace sample_world::hamlet
