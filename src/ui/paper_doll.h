#pragma once
// The paper doll: one character in the side panel with what it wears and
// carries, drawn straight into the frame every frame. Every item picture is
// tested against the pointer; the last one hit leaves its hit code in
// `hovered_doll_slot`.
#include <array>

#include "base/types.h"

struct unit;

// The doll's rectangle (inclusive); its top-left is the doll's origin.
constexpr i32 doll_x0 = 3, doll_y0 = 293, doll_x1 = 133, doll_y1 = 627;
constexpr i32 doll_body_picture_count = 256;

struct doll_worn_place {
    i32 dx, dy;
    i32 code;
};

// The unit last drawn on the doll; null before the first.
extern unit* doll_unit;
// The doll's body picture by a unit's palette number (palette_offset / 512);
// 0 where no human uses the palette.
extern const std::array<i16, doll_body_picture_count> doll_body_pictures;
// Where each worn slot's item sits, and its hit code.
extern const doll_worn_place doll_worn_places[5];

void draw_doll(u16* surface, unit* u);
// The inner layers: ammunition, body, face, body armour, ornaments.
void draw_doll_body(u16* surface, i32 body_picture, i32 x, i32 y);
