#include "units/unbuilt_world.h"

// TODO(unbuilt): the unit update's work counter, reset every tick and read by the thinking budget.
i32 ai_work_count = 0;

// TODO(unbuilt): recompute sprite_x, sprite_y, frame_record and the sprite size from action, facing and frame.
void unit_anim_refresh(unit*) {}
