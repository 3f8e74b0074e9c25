#pragma once
// Unit figures. A human is composed from the layers its equipment, facing
// and weapon stance call for (the body of its body type, then each piece of
// equipment in hand or carried), each layer through its own palette, merged
// as spans and written once (figure_pictures.h keeps the result for the
// next drawing of the same figure); a creature draws its frame's ready-made
// picture. Also the figures' shadow layers.
#include "base/types.h"

struct unit;

constexpr i32 figure_body_types = 8;
constexpr i32 figure_layer_codes = 5;
// Layer codes of `figure_layer_order` besides the helmet (3).
constexpr u8 layer_code_helmet = 3;
constexpr u8 layer_code_shield_in_hand = 100;
constexpr u8 layer_code_weapons_in_hand = 101;
constexpr u8 layer_code_shield_carried = 110;
constexpr u8 layer_code_weapons_carried = 111;

// The equipment layers in drawing order, by facing: facing the viewer
// (south-east to south-west) what is held covers what is carried.
extern const u8 figure_layer_order[8][figure_layer_codes];
// Width and height factors of a rescaled figure, by body type.
extern const float figure_scales[figure_body_types][2];

// Palettes: every weapon is drawn with palette 2, and every layer of a
// blinking attack target with palette 243.
constexpr u32 weapon_palette = 0x400;
constexpr u32 blink_palette = 0x1E600;

// Draws the unit with its drawing origin at screen (x, y) (a creature's
// frame offset already added). May set `hovered_unit` and collect the unit
// for the see-through redraw.
void draw_unit(u16* surface, unit* u, i32 x, i32 y);
// Adds picture layer `layer` of the unit's frame to the figure being made,
// with the current palette: 1, or 0 when the frame has no picture for it.
i32 compose_unit_layer(unit* u, i32 layer);
// Adds a human's shadow layers to the shadow pass at its drawing origin.
void draw_unit_shadow(unit* u);
// Adds a unit's shadow to the shadow pass: a human's layers, or a
// creature's frame mask at its frame's shadow offset.
void add_unit_shadow(unit* u);
// Adds shadow layer `layer` of the frame, when it has one.
void shadow_unit_layer(unit* u, i32 layer);
