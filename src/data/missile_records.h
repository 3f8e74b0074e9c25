#pragma once
// Missiles in flight, each a 32-byte record saved raw with the game, packed
// from the front of `missiles`.
#include <cstddef>

#include "base/types.h"

constexpr i32 missile_capacity = 100;

#pragma pack(push, 1)
struct missile {
    float dx;        // step per sub-step, pixels
    float dy;
    float x;         // map position, 30 pixels above the ground point it flies over
    float y;
    i16 draw_dx;     // where its picture goes from its position, by the shooter's facing
    i16 draw_dy;
    u16 shooter;     // 0-based index in `units`
    u16 poison;
    i16 multiplier;
    u8 sprite;       // first of its two interface images; 0 = not drawn
    u8 side;         // the shooter's group index
    u8 life;         // ticks left
    i8 bane;         // bane row of the ammunition, -1 none; 0 burns
    u8 ammo_type;
    u8 hit_chance;
};
#pragma pack(pop)

static_assert(sizeof(missile) == 32);
static_assert(offsetof(missile, draw_dx) == 16 && offsetof(missile, shooter) == 20);
static_assert(offsetof(missile, multiplier) == 24 && offsetof(missile, sprite) == 26);
static_assert(offsetof(missile, bane) == 29 && offsetof(missile, hit_chance) == 31);

extern missile missiles[missile_capacity];
extern i32 missile_count;  // 0-100
