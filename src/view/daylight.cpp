#include "view/daylight.h"

#include "data/game_clock.h"
#include "data/settings.h"
#include "world/travel.h"

const i16 daylight_phases[daylight_phase_count] = {1800,  1830,  3570,  3600,  5400,  8100,
                                                   11700, 11880, 11910, 16155, 16200, 18900};
i32 shadows_on = 0;

namespace {

struct tint_levels {
    i32 red, green, blue;
};

constexpr i32 night_begins = 8100;
constexpr i32 night_ends = 18900;
constexpr i32 shadows_fade = 11700;  // shadows go 120 ticks after this
constexpr i32 shadows_return = 16200;

// The levels d ticks into the phase that begins at `start`; h = d / 2. The
// fractional coefficients are written as the exact rational forms that
// truncating them toward zero gives.
tint_levels phase_levels(i32 start, i32 d) {
    const i32 h = d / 2;
    switch (start) {
    case 1800: return d <= 24 ? tint_levels{h, h / 2, 0} : tint_levels{12, 6, 0};
    case 1830: return {12, 6, 0};
    case 3570: {
        const i32 k = d <= 24 ? (24 - d) / 2 : 0;
        return {k, k / 2, 0};
    }
    case 3600: return {0, 0, 0};
    case 5400: return d <= 100 ? tint_levels{h / 5, -(2 * h / 5), -h} : tint_levels{10, -20, -50};
    // trunc(10 - h/3) and trunc(-50 - 2h/3)
    case 8100: return d <= 60 ? tint_levels{10 - (h + 2) / 3, -20 - h, -((150 + 2 * h) / 3)} : tint_levels{0, -50, -70};
    case 11700: return d <= 120 ? tint_levels{-h, -50 - h / 3, -70} : tint_levels{-60, -70, -70};
    case 11880: return {-60, -70 + h, -70};
    case 11910: return {-60, -50, -70};
    case 16155: return {-60, d <= 40 ? -50 - h : -70, -70};
    // trunc(100h/167 - 60)
    case 16200: return d <= 100 ? tint_levels{(100 * h + 166) / 167 - 60, h / 5 - 70, h - 70} : tint_levels{-30, -60, -20};
    default: return d <= 120 ? tint_levels{h / 2 - 30, h - 60, h / 3 - 20} : tint_levels{0, 0, 0};
    }
}

}  // namespace

u32 pack_tint(i32 red, i32 green, i32 blue) {
    return static_cast<u32>(red & 0xFF) << 16 | static_cast<u32>(green & 0xFF) << 8 | static_cast<u32>(blue & 0xFF);
}

u32 daylight_tint() {
    night = location_tint & static_cast<i32>(0xFF000000u);
    shadows_on = cast_shadows;
    if (location_tint != 0) return static_cast<u32>(location_tint) & 0x00FFFFFFu;
    const i32 t = game_ticks % day_length_ticks;
    if (!day_night_tint || t < daylight_phases[0]) return 0;
    i32 phase = daylight_phase_count - 1;
    while (t < daylight_phases[phase]) --phase;
    const i32 start = daylight_phases[phase];
    const i32 d = t - start;
    night = t >= night_begins && t < night_ends ? 1 : 0;
    // The darkest part of the night casts no shadows.
    if (t > shadows_fade + 120 && t < shadows_return) shadows_on = 0;
    const tint_levels l = phase_levels(start, d);
    return pack_tint(l.red, l.green, l.blue);
}
