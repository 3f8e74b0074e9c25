#pragma once
// Exit-zone calls of the unit routines whose real home is not written yet.
struct unit;

// A unit ended its walk on an exit zone: the party may leave the location.
void check_exit_zones(unit* u);
