#include "units/unit_update.h"

// TODO(unbuilt): missiles fly and hit.
void missiles_update() {}
