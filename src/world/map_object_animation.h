#pragma once
// The animation of the map objects' frames (and of their flames), and the
// geometry of an object's current frame: the rules start and advance the
// animation and aim at the frames; the location view draws them.
#include "base/types.h"
#include "gfx/picture.h"

struct map_object;
struct object_sprite_set;

constexpr i32 flame_type_count = 7;

// The frames of FLAMES.RES each flame type cycles through, first and last.
extern const u8 flame_ranges[flame_type_count][2];

// Gives map object `object` its kind's frame delay, a random animation frame
// when the kind animates, and each of the kind's flames a random frame of its
// range: entering a location and a building's change of state both start an
// object afresh. An object whose kind names no object sprite set is left alone.
void start_map_object_animation(i32 object);
// The same for an object whose kind's set the caller has at hand.
void start_map_object_animation(map_object& object, const object_sprite_set& set);

// Object flags.
constexpr u8 object_targetable = 0x01;      // the pointer can hover it without a pile
constexpr u8 object_self_lit = 0x04;        // body and interior sprites untinted
constexpr u8 object_foot_raised = 0x08;     // its foot counts a quarter of its height higher
constexpr u8 object_hidden = 0x10;          // not drawn at all
constexpr u8 object_uncounted = 0x80;       // its sprite set's reference is not counted yet

// The picture at `offset` of object set `set`'s data (an rle_sprite8, or a
// shadow mask read through the same header); null for none or one that does
// not lie whole in the data.
const rle_sprite8* object_set_picture(i32 set, u32 offset);

// An object's current animation frame.
struct object_frame {
    const rle_sprite8* body = nullptr;
    const shadow_mask* shadow = nullptr;
    i32 shadow_dx = 0, shadow_dy = 0;
    i32 body_dx = 0, body_dy = 0;
};
// The frame of map object `object` (whose set exists); pictures its set's
// data cannot give are null.
object_frame object_frame_of(i32 object);

// Advances the objects' animation frames; once per game tick.
void animate_objects();
