#pragma once
// Missiles in flight: arrows, bolts and creature spit, each a 32-byte record
// saved raw with the game, packed from the front of `missiles`. A shooter
// launches one at its shot frame; every tick each missile flies 32 pixels in
// eight steps, stops at walls, and hits the unit its shooter targets now (or,
// aimed at a village building, may set it on fire).
#include "base/types.h"
#include "data/missile_records.h"

struct unit;

// How a missile flies: 8 sub-steps of 4 pixels along its longer axis a tick,
// 30 pixels above the ground it passes over.
constexpr i32 missile_sub_steps = 8;
constexpr i32 missile_flight_height = 30;
// Pictures: an arrow or bolt shows 184 + 2 x facing, the spit of creature
// 'S' 226; 0 is not drawn.
constexpr i32 missile_sprite_arrow = 184;
constexpr u8 missile_sprite_spit = 226;
// What a creature's shot is made of and how long it flies.
constexpr u8 creature_missile_type = 202;
constexpr u8 creature_missile_life = 40;
// The chance in percent that a fire missile sets the building it hits on fire.
constexpr i32 missile_fire_chance = 40;

// Creates the unit's missile toward its destination cell: 1 when it flies,
// 0 when the array is full or the unit has nothing to shoot with (a human
// without a ranged weapon or ammunition, a creature other than 'S' and
// 'X'). A human's ranged weapon wears by 0.1 with every shot.
i32 unit_launch_missile(unit* u);
// The damage a missile does to the target: the ammunition's value (or its
// bane's against the creature it is made for) times the missile's
// multiplier, with the shooter's magic and the difficulty setting. Sets
// `pending_poison` to the missile's poison.
i32 missile_damage(unit* target, const missile* m);
// A missile of `damage` reaches the target: missed or dodged (hit_avoided),
// else health lost through armour as a blow's (hit_light, hit_hurt,
// hit_killed; the caller runs the death).
i32 unit_take_missile_hit(unit* target, i32 damage, i32 hit_chance);
// Removes missile `index`; the later ones close up.
void remove_missile(i32 index);
