/*
 * Builds OBJECTS.RES images for tests. Sprite set headers are copied byte for byte from the
 * in-memory structs, and frame pictures are appended to a data block whose offsets go into the
 * header. creature_set and object_set each turn picture descriptions into one objects_res_set, and
 * rle_sprite8_bytes makes solid pictures for them. objects_res_bytes lays out a directory of
 * offset and length pairs followed by every set in id order, and write_objects_res writes that
 * image through the platform file calls.
 */
#include "support/objects_res_writer.h"

#include <cstring>

#include "platform/platform.h"

namespace objects_res {
namespace {

// Copies sizeof record bytes, padding included, so the output follows the host's struct layout.
template <typename T>
std::vector<u8> bytes_of(const T& record) {
    std::vector<u8> out(sizeof record);
    std::memcpy(out.data(), &record, sizeof record);
    return out;
}

// Writes little-endian into bytes that already exist, so at + 3 must lie inside out.
void put_u32(std::vector<u8>& out, std::size_t at, u32 value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<u8>(value >> (8 * i));
}

}  // namespace

std::vector<u8> header_bytes(const creature_sprite_set& header) { return bytes_of(header); }
std::vector<u8> header_bytes(const object_sprite_set& header) { return bytes_of(header); }

// Every offset starts as sprite_offset_none, so a set built from this header shows no picture
// until its frames are filled.
object_sprite_set blank_object_header() {
    object_sprite_set h{};
    h.front_offset = sprite_offset_none;
    h.roof_offset = sprite_offset_none;
    for (sprite_frame_record& f : h.frames) f = {sprite_offset_none, sprite_offset_none};
    h.flags = object_set_not_loaded;
    return h;
}

creature_sprite_set blank_creature_header() {
    creature_sprite_set h{};
    for (sprite_frame_record& f : h.frames) f = {sprite_offset_none, sprite_offset_none};
    return h;
}

// Each row is a series of runs of at most 127 colour bytes, each run preceded by its length,
// followed by a 0 byte; every row is identical. Next come the 4-byte size, one 2-byte row length
// per row, and the rows. For example, width 2 and height 2 give 4 + 4 + 8 = 16 bytes, and width
// 300 gives rows of 128 + 128 + 47 + 1 = 304 bytes.
std::vector<u8> rle_sprite8_bytes(u16 width, u16 height, u8 colour) {
    std::vector<u8> row;
    for (u32 left = width; left > 0;) {
        const u32 run = left > 127 ? 127 : left;
        row.push_back(static_cast<u8>(run));
        row.insert(row.end(), run, colour);
        left -= run;
    }
    row.push_back(0);
    std::vector<u8> out = {static_cast<u8>(width), static_cast<u8>(width >> 8), static_cast<u8>(height),
                           static_cast<u8>(height >> 8)};
    for (u16 r = 0; r < height; ++r) {
        out.push_back(static_cast<u8>(row.size()));
        out.push_back(static_cast<u8>(row.size() >> 8));
    }
    for (u16 r = 0; r < height; ++r) out.insert(out.end(), row.begin(), row.end());
    return out;
}

namespace {

// Appends bytes to the frame data; returns their offset, or "none" for none.
u32 put_picture(std::vector<u8>& data, const std::vector<u8>& picture) {
    // An empty picture appends nothing and records none, so callers can pass empty shadows or
    // front and roof pictures.
    if (picture.empty()) return sprite_offset_none;
    const u32 at = static_cast<u32>(data.size());
    data.insert(data.end(), picture.begin(), picture.end());
    return at;
}

// Writes little-endian through u16, so a negative value keeps its two's-complement bits.
void put_i16(std::vector<u8>& data, i16 value) {
    data.push_back(static_cast<u8>(value));
    data.push_back(static_cast<u8>(static_cast<u16>(value) >> 8));
}

}  // namespace

// Frames past creature_frame_records, actions past creature_action_count and facings past
// creature_facing_count are dropped. For each frame the optional shadow comes first.
// picture_offset then points at four i16 values (shadow_dx, shadow_dy, dx, dy) followed by the
// picture bytes, so it is set even when the picture is empty.
objects_res_set creature_set(const std::vector<frame_art>& frames, const creature_animations& animations) {
    creature_sprite_set header = blank_creature_header();
    objects_res_set set;
    for (std::size_t f = 0; f < frames.size() && f < creature_frame_records; ++f) {
        const frame_art& art = frames[f];
        header.frames[f].shadow_offset = put_picture(set.frame_data, art.shadow);
        header.frames[f].picture_offset = static_cast<u32>(set.frame_data.size());
        for (const i16 v : {art.shadow_dx, art.shadow_dy, art.dx, art.dy}) put_i16(set.frame_data, v);
        set.frame_data.insert(set.frame_data.end(), art.picture.begin(), art.picture.end());
    }
    for (std::size_t a = 0; a < animations.size() && a < creature_action_count; ++a)
        for (std::size_t f = 0; f < animations[a].size() && f < creature_facing_count; ++f) {
            creature_animation& entry = header.animations[a][f];
            const std::vector<int>& list = animations[a][f];
            // Each list is cut at creature_anim_frames entries, and frame_count stores the cut
            // length.
            entry.frame_count = static_cast<u8>(list.size() < creature_anim_frames ? list.size() : creature_anim_frames);
            for (int i = 0; i < entry.frame_count; ++i) entry.frames[i] = static_cast<i16>(list[i]);
        }
    set.header = header_bytes(header);
    return set;
}

// Frames past object_frame_slots are dropped. For each frame the shadow and then the picture are
// appended, because a braced list is evaluated left to right, and the positions go into the header
// rather than the data. Front and roof pictures follow all the frames, and flames are capped at
// object_flame_slots.
objects_res_set object_set(const object_art& art) {
    object_sprite_set header = blank_object_header();
    objects_res_set set;
    const std::size_t count = art.frames.size() < object_frame_slots ? art.frames.size() : object_frame_slots;
    for (std::size_t f = 0; f < count; ++f) {
        const frame_art& frame = art.frames[f];
        header.frames[f] = {put_picture(set.frame_data, frame.shadow), put_picture(set.frame_data, frame.picture)};
        header.positions[f] = {frame.shadow_dx, frame.shadow_dy, frame.dx, frame.dy};
    }
    header.frame_count = static_cast<u8>(count);
    header.front_offset = put_picture(set.frame_data, art.front);
    header.roof_offset = put_picture(set.frame_data, art.roof);
    header.frame_delay = art.frame_delay;
    const std::size_t flames = art.flames.size() < object_flame_slots ? art.flames.size() : object_flame_slots;
    for (std::size_t i = 0; i < flames; ++i) header.flames[i] = art.flames[i];
    header.flame_count = static_cast<i8>(flames);
    set.header = header_bytes(header);
    return set;
}

// The directory holds 8-byte entries: an offset counted from the directory's end, then a size. Ids
// run from 0 to the highest key, and gaps get blank creature or object headers depending on
// creature_set_count. For example, keys {0, 40} give 41 sets. When fewer than sprite_set_count
// sets are written, the next entry's offset is set to 0xFFFFFFFF.
std::vector<u8> objects_res_bytes(const objects_res_contents& sets) {
    std::vector<u8> out(object_directory_bytes, 0);
    const i32 count = sets.empty() ? 0 : sets.rbegin()->first + 1;
    for (i32 id = 0; id < count; ++id) {
        objects_res_set set;
        const auto found = sets.find(id);
        if (found != sets.end()) set = found->second;
        else if (id < creature_set_count) set.header = header_bytes(blank_creature_header());
        else set.header = header_bytes(blank_object_header());
        const u32 offset = static_cast<u32>(out.size() - object_directory_bytes);
        put_u32(out, static_cast<std::size_t>(id) * 8, offset);
        put_u32(out, static_cast<std::size_t>(id) * 8 + 4, static_cast<u32>(set.header.size() + set.frame_data.size()));
        out.insert(out.end(), set.header.begin(), set.header.end());
        out.insert(out.end(), set.frame_data.begin(), set.frame_data.end());
    }
    if (count < sprite_set_count) put_u32(out, static_cast<std::size_t>(count) * 8, 0xFFFFFFFF);
    return out;
}

// Returns false when the file cannot be created, or when fewer bytes are written than the image
// holds. An opened file is closed in either case.
bool write_objects_res(const std::string& path, const objects_res_contents& sets) {
    const std::vector<u8> bytes = objects_res_bytes(sets);
    const plat::file_handle file = plat::file_create(path.c_str());
    if (file < 0) return false;
    const long written = plat::file_write(file, bytes.data(), bytes.size());
    plat::file_close(file);
    return written == static_cast<long>(bytes.size());
}

}  // namespace objects_res
