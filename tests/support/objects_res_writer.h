#pragma once
// Writes OBJECTS.RES from its layout: a directory of 1000 {offset, size}
// entries (offsets counted from the directory's end, a negative offset ending
// the list), then each set's header followed by its frame data.
#include <map>
#include <string>
#include <vector>

#include "data/sprite_cache.h"

namespace objects_res {

struct objects_res_set {
    std::vector<u8> header;      // 5,928 bytes for ids 0-29, 256 for the rest
    std::vector<u8> frame_data;  // may be empty: the set then has no data
};

// Sets by id. Ids below the highest one that are not given get a bare header
// (no frame data), so that the directory stays contiguous up to its end mark.
using objects_res_contents = std::map<i32, objects_res_set>;

std::vector<u8> header_bytes(const creature_sprite_set& header);
std::vector<u8> header_bytes(const object_sprite_set& header);
// A header with every picture offset "none" and the not-loaded flag set.
object_sprite_set blank_object_header();
creature_sprite_set blank_creature_header();

// An opaque width x height rle_sprite8 of one colour index.
std::vector<u8> rle_sprite8_bytes(u16 width, u16 height, u8 colour = 1);

// A frame's pictures: the picture (rle_sprite8) and its shadow (a
// shadow_mask, or none when empty), each with its top-left relative to the
// drawing origin (a creature's cell, a map object's origin).
struct frame_art {
    std::vector<u8> picture;
    i16 dx = 0, dy = 0;
    std::vector<u8> shadow;
    i16 shadow_dx = 0, shadow_dy = 0;
};

// A creature set: frames numbered from 0 (at most 512) and, per action 0-5
// and facing 0-7, the frame numbers it plays (at most 18).
using creature_animations = std::vector<std::vector<std::vector<int>>>;  // [action][facing]
objects_res_set creature_set(const std::vector<frame_art>& frames, const creature_animations& animations);

// A map object set: its animation frames (1 to 8), the front and roof
// sprites of a building (empty: none; drawn at frame 0's body position),
// ticks per frame and its flames.
struct object_art {
    std::vector<frame_art> frames;
    std::vector<u8> front, roof;
    u16 frame_delay = 0;
    std::vector<object_flame> flames;  // at most 20
};
objects_res_set object_set(const object_art& art);

std::vector<u8> objects_res_bytes(const objects_res_contents& sets);
// Writes the file through the platform's files; true on success.
bool write_objects_res(const std::string& path, const objects_res_contents& sets);

}  // namespace objects_res
