#include "units/missiles.h"

// TODO(unbuilt): the missiles in flight, launched by the shooters and moved by missiles_update.
missile missiles[missile_capacity];
i32 missile_count = 0;
