#pragma once
// Everything that stands upright outside buildings (map objects with their
// interiors, roofs and flames, the living, missiles in flight), drawn in one
// back-to-front order after their shadows have been laid on the ground.
#include "base/types.h"

// A missile shows interface image `sprite` and the next one, alternating
// from tick to tick; it counts as 64 pixels square with its foot 94 rows
// below its picture's top.
constexpr i32 missile_box = 64;
constexpr i32 missile_foot = 94;

// The shadow pass and the depth pass of the frame.
void draw_actors(u16* surface);
// Draws missile `index` with its picture's top-left at (x, y), lit around
// its position when it burns.
void draw_missile(u16* surface, i32 index, i32 x, i32 y);
// Counts once the sprite set of every object whose set has loaded since it
// took its kind; false for an object whose set is still loading (passed over
// by every pass) or that names no set.
bool object_set_ready(i32 object);
