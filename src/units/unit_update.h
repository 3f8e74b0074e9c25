#pragma once
// The per-tick life of the units and missiles on the location.
void units_update();
void missiles_update();
