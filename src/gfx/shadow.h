#pragma once
// The span buffer of two drawing jobs. Shadow pass: every shadow mask of a
// scene is collected as clipped spans per screen row, then each covered
// pixel is halved exactly once, however many shadows overlap it. Composition:
// a figure's 8-bit layers are merged per row as spans, the newest layer
// covering older ones, and written out as one 16-bit sprite.
//
// A shadow pass only ever darkens the union of each row's spans, so it keeps
// that union itself, one bit per column, rather than the sorted span lists
// that would give it: adding a span sets its bits, and the darkening walks
// the covered runs of a row once. Every span still takes one node of the
// pass's budget, empty ones included, so a scene with more shadow than the
// pool holds loses the same part of it.
#include "base/types.h"
#include "gfx/picture.h"

constexpr i32 span_row_count = 768;
// The columns a shadow pass covers: the screen's (a clip lies within its
// surface, and no shadow pass draws into a wider one).
constexpr i32 shadow_column_count = 1024;
constexpr i32 shadow_node_count = 20000;
constexpr i32 compose_node_count = 15000;
constexpr i32 compose_width = 256;
// The largest picture `compose_build_sprite` can write: a header, 768 row
// lengths and 768 rows of 256 one-pixel runs (3 bytes each) and the end code.
constexpr u32 compose_sprite_max_bytes = 4 + 2 * span_row_count + span_row_count * (3 * compose_width + 1);

struct compose_span {  // memory only
    const u8* pixels;  // palette index of the span's first pixel, in its layer
    compose_span* next;
    const palette16* palette;
    u16 x0;
    u16 x1;  // inclusive
};

// In a shadow pass, how many more spans the pool takes; in a composition,
// the number of nodes taken (new spans are dropped once the pool is full).
extern i32 span_budget;
// The largest row that received a composition span.
extern i32 compose_highest_row;

// The composition's span list of a row (null when empty or beyond the 768
// rows).
compose_span* compose_row(i32 row);

void shadow_begin();
// Adds the mask placed at (x, y), clipped by the clip rectangle.
void add_shadow_spans(const shadow_mask* mask, i32 x, i32 y);
// Halves every pixel covered by the spans of the clip rectangle's rows.
void apply_shadow_spans(u16* surface);

void compose_begin();
// Adds the layer's runs: its row r goes to row first_row + r, columns from 0.
void compose_add_layer(const rle_sprite8* sprite, const palette16* palette, i32 first_row);
// Inserts a run of n pixels at column x of row, the newest run winning.
void compose_insert_span(i32 row, i32 x, i32 n, const u8* pixels, const palette16* palette);
// Writes the composed 256-wide `rle_sprite16` into buffer (at most
// `compose_sprite_max_bytes`).
void compose_build_sprite(u8* buffer);
// Writes the composed picture as a row_picture cut to the box of its spans,
// which lies at (*left, *top) in the 256-wide one: the same pixels in fewer
// rows, to copy. Returns its length, or 0 when it does not fit in room
// (build_row_picture).
u32 compose_build_trimmed(u8* buffer, u32 room, i32* left, i32* top);
