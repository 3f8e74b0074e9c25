#include "units/unit_update.h"

// TODO(unbuilt): every unit on the location thinks, moves, fights and dies.
void units_update() {}
