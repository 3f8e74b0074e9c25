#include "units/unbuilt_world.h"

// TODO(unbuilt): the unit update's work counter, reset every tick and read by the thinking budget.
i32 ai_work_count = 0;
