#pragma once
// Map objects: the buildings and the other large, often animated things of a
// location, drawn at their place in the depth order: the body, for a
// building everything inside it and its front wall, the roof unless a member
// of the player's group is inside, then the flames. Their animation and the
// geometry of their frames belong to the rules (world/map_object_animation.h).
#include "base/types.h"
#include "gfx/picture.h"
#include "world/map_object_animation.h"

constexpr i32 flame_picture_count = 74;

// Draws map object `object` with its body's top-left at screen (x, y).
void draw_map_object(u16* surface, i32 object, i32 x, i32 y);
// Draws the inside of building `building` (0-61): interior sprites
// (untinted when `unlit`), the dead, markers, piles, shadows and the living.
void draw_interior(u16* surface, i32 building, i32 unlit);
