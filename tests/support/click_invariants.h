#pragma once
// What must hold after any sequence of clicks on the game screen, stated as
// checks that name every fault they find (empty when none), so a test or a
// click-sequence fuzz can assert them after every step.
#include <string>

namespace test_support {

// The selection is packed from the front, holds each unit once, and holds
// only members of the hero's group that are not removed.
std::string selection_faults();

// Every member of the hero's group has an order the unit update can carry
// out without reading outside an array: a destination on the cell map, a
// target that names an existing unit or a map object or pile slot, a facing
// and path steps that are directions, waypoints that name the group's points.
std::string party_order_faults();

// On a location, every able unit there (neither dying nor removed) holds
// the mark of its own cell, and every cell's mark names a unit of the
// location standing on that cell, able or dying (a game loaded during a
// death marks only the able); nothing to check while the party is on the
// world map.
std::string cell_mark_faults();

}  // namespace test_support
