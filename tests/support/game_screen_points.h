#pragma once
// Where a player finds things on the game screen: the fixed controls, the
// rows and slots of the bag strip and the exchange screen, the answers of a
// dialogue, and the cells, units, piles and map objects of the location view
// as the current camera shows them.
#include <vector>

#include "base/types.h"
#include "support/harness/scripted_player.h"

struct unit;
struct ground_pile;

namespace test_support {

// The centre of the game screen's control with that hit kind (action bar,
// portraits by member, doll halves).
screen_point control_point(i32 hit_kind);
screen_point portrait_point(i32 member);
screen_point doll_half_point(i32 hit_kind);
// A slot of the bag strip (0-11), of an exchange row (0-8) and the exchange
// buttons.
screen_point strip_slot_point(i32 slot);
screen_point exchange_slot_point(i32 row, i32 slot);
screen_point exchange_leave_point();
screen_point exchange_deal_point();
// The middle of answer k (1 ..) of the dialogue page.
screen_point answer_point(i32 k);
// Where the pointer is now.
screen_point pointer_point();
// The screen point of the centre of a cell, by the current camera.
screen_point cell_point(i32 row, i32 col);
// Points on a unit's figure, from its feet up; on a pile's picture; on a
// map object's picture: a player tries them until the pointer shows the
// thing under it.
std::vector<screen_point> unit_points(const unit& u);
// Points over a body lying on the ground, around its feet.
std::vector<screen_point> body_points(const unit& u);
std::vector<screen_point> pile_points(const ground_pile& p);
std::vector<screen_point> map_object_points(i32 object);
// Where the pointer goes so that the held item's icon centre, which the hit
// test follows, lies on `p`.
screen_point held_icon_drop_point(u16 item, screen_point p);
// Inside the map area, above the bag strip when it is open; the nearest
// point there.
bool on_map_area(screen_point p);
screen_point inside_map_area(screen_point p);

}  // namespace test_support
