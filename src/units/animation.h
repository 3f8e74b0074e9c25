#pragma once
// A unit's animation: which frames its current action shows, how its sprite
// slides between two cells during a step, and the sound an action starts
// with.
//
// `frame_record` holds the number of the current frame, never an address:
// - a human's is a HEROES.RES frame number, an index of
//   `human_frame_pointers` (data/game_data.h);
// - a creature's is the number of a frame record of its creature sprite set,
//   an index of `creature_sprite_sets[body_type].frames` (data/sprite_cache.h);
// - `frame_record_none` when the animation data names no such frame.
// Drawing reads it that way. A record read from a save holds whatever was
// stored there until `unit_anim_refresh` runs, so readers still check the
// range before they index.
#include "base/types.h"
#include "data/game_data.h"

struct unit;

constexpr u32 frame_record_none = 0xFFFFFFFF;

// A run never takes fewer ticks per cell than this.
constexpr i32 run_step_time_min = 3;
// Step times are kept in a signed byte; a speed bonus a script stored can
// push the sum past it either way.
constexpr i32 step_time_min = -128;
constexpr i32 step_time_max = 127;

// Ticks per cell of a walking creature, by letter 'A'-'Z'. 'D' and 'S' do
// not walk (0): a step of theirs completes at once.
extern const i32 creature_step_times[26];
// Map pixels a step in each direction moves the drawing origin: (dx, dy).
extern const i32 step_pixels[8][2];
// 1 when units facing these two ways face each other (they differ by 3, 4 or
// 5 modulo 8).
extern const u8 face_to_face_table[8][8];

// Starts `action`: the step time (or the blow delay it stands for), the
// action's sound at the unit's cell, the frame count and first frame. The
// frame is 0 afterwards.
void unit_set_animation(unit* u, i32 action);
// One tick of the current action: the step counter, the sprite position, the
// next frame. 1 while the action goes on; 0 once its frames are exhausted
// (the last frame then stays, every tick).
i32 unit_anim_step(unit* u);
// Recomputes the sprite position, the frame record and the sprite size from
// the unit's state without advancing it: after loading, entering, placing and
// turning.
void unit_anim_refresh(unit* u);
// Frame 0 of the current action again, with the frame count of its entry for
// the unit's facing; no sound, the step time unchanged.
void unit_restart_animation(unit* u);
// Puts the step's start on the unit's cell and the sprite there.
void unit_sprite_to_cell(unit* u);
// Stand and idle fidget, weapons drawn or sheathed.
bool is_standing_action(i32 action);
// The three ways of dying.
bool is_dying_action(i32 action);
// The step time as it is stored: as computed while it fits the signed byte,
// else the byte's nearest end. One below 1 completes a step at once; a delay
// below 0 counts as none.
i8 stored_step_time(i32 ticks);
