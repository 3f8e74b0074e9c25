#pragma once
// The cells of an exit zone on the current map.
#include "base/types.h"

struct exit_zone;

// An exit zone whose target is this leaves the location by ship; it is open
// only while the party's ship lies here.
constexpr i32 ship_exit_target = -2;

// Gives every cell of the zone's rectangle (cut to the map) the exit bit.
void mark_exit_zone(const exit_zone& zone);
