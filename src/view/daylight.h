#pragma once
// The time of day: the colour tint of the location view, whether it is night
// and whether shadows are cast, worked out once per location-view frame from
// the game clock, or from the location's fixed tint.
#include "base/types.h"
#include "data/game_clock.h"

constexpr i32 day_length_ticks = 21600;
constexpr i32 daylight_phase_count = 12;

// The ticks within the day at which the phases of the cycle begin.
extern const i16 daylight_phases[daylight_phase_count];

// The shadow switch of the last location-view frame; the night flag beside
// it is in data/game_clock.h.
extern i32 shadows_on;

// A tint of three signed per-cent levels, packed as the frame tint is.
u32 pack_tint(i32 red, i32 green, i32 blue);

// The frame's tint; sets `night` and `shadows_on`.
u32 daylight_tint();
