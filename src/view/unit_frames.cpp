/*
 * Reads units' current frames out of loaded data, checking every offset against the bytes that
 * hold it. A human's frame is found by `frame_record` in human_frame_pointers and
 * human_frame_sizes. Each of its layers has a 4-byte entry, a u16 offset into the frame and an i16
 * row, in two 56-entry tables: shadows at byte 0 and pictures at 224 (56 × 4). A creature's frame
 * record in the set named by body_type gives eight placement bytes followed by the picture. The
 * rest places a unit on the screen and maps a unit pointer to its id.
 */
#include "view/unit_frames.h"

#include <cstdint>

#include "data/game_data.h"
#include "data/sprite_cache.h"
#include "gfx/picture_store.h"
#include "units/units.h"
#include "view/camera.h"

namespace {

constexpr u32 creature_placement_bytes = 8;  // four i16 before the picture

i16 load_i16(const u8* p) { return static_cast<i16>(load_u16(p)); }

// The picture at `offset` of the frame, when it lies whole inside it.
const u8* picture_in_frame(const human_frame_view& frame, u32 offset) {
    // An offset of 0 is read as no picture. kept_sprite_length checks that the picture fits in the
    // size - offset bytes left in the frame.
    if (offset == 0 || offset >= frame.size) return nullptr;
    return kept_sprite_length(frame.bytes + offset, frame.size - offset) ? frame.bytes + offset : nullptr;
}

// The layer's table entry: a u16 offset and an i16 row.
const u8* layer_entry(const human_frame_view& frame, u32 table, i32 layer) {
    if (layer < 0 || layer >= figure_layer_count) return nullptr;
    // For example, layer 10 of the picture table is at 224 + 40 = 264 and needs bytes 264-267
    // inside the frame.
    const u32 at = table + 4 * static_cast<u32>(layer);
    return at + 4 <= frame.size ? frame.bytes + at : nullptr;
}

// The picture at `offset` of a creature set's data, when it lies whole there.
const u8* picture_in_set(i32 set, u32 offset) {
    const u8* header = sprite_set_bytes(set, offset, 4);
    if (header == nullptr) return nullptr;
    // room is the set's data from offset on, the limit the picture's encoded length is checked
    // against.
    const u32 room = sprite_set_data_size(set) - offset;
    return kept_sprite_length(header, room) ? header : nullptr;
}

}  // namespace

human_frame_view human_frame_of(const unit* u) {
    const u32 n = u->frame_record;
    // An out-of-range number or an empty slot gives the empty view, whose size 0 makes every layer
    // lookup fail.
    if (n >= static_cast<u32>(human_frame_slots) || human_frame_pointers[n] == nullptr) return {};
    return {human_frame_pointers[n], human_frame_sizes[n]};
}

const rle_sprite8* human_frame_picture(const human_frame_view& frame, i32 layer, i32* first_row) {
    const u8* entry = layer_entry(frame, human_frame_picture_table, layer);
    if (entry == nullptr) return nullptr;
    *first_row = load_i16(entry + 2);
    return reinterpret_cast<const rle_sprite8*>(picture_in_frame(frame, load_u16(entry)));
}

const shadow_mask* human_frame_shadow(const human_frame_view& frame, i32 layer, i32* rows_down) {
    const u8* entry = layer_entry(frame, 0, layer);
    if (entry == nullptr) return nullptr;
    *rows_down = load_i16(entry + 2);
    return reinterpret_cast<const shadow_mask*>(picture_in_frame(frame, load_u16(entry)));
}

bool creature_frame_of(const unit* u, creature_frame& out) {
    out = {};
    const i32 set = u->body_type;
    if (set < 0 || set >= creature_set_count || u->frame_record >= static_cast<u32>(creature_frame_records))
        return false;
    const sprite_frame_record& record = creature_sprite_sets[set].frames[u->frame_record];
    // Keeps offset + 8 from wrapping past UINT32_MAX.
    if (record.picture_offset > UINT32_MAX - creature_placement_bytes) return false;
    const u8* placement = sprite_set_bytes(set, record.picture_offset, creature_placement_bytes);
    const u8* picture = picture_in_set(set, record.picture_offset + creature_placement_bytes);
    if (placement == nullptr || picture == nullptr) return false;
    out.shadow_dx = load_i16(placement);
    out.shadow_dy = load_i16(placement + 2);
    out.dx = load_i16(placement + 4);
    out.dy = load_i16(placement + 6);
    out.picture = reinterpret_cast<const rle_sprite8*>(picture);
    // A frame with no shadow offset, or a shadow that cannot be read, leaves `shadow` null; the
    // frame still counts as read.
    if (record.shadow_offset != sprite_offset_none)
        out.shadow = reinterpret_cast<const shadow_mask*>(picture_in_set(set, record.shadow_offset));
    return true;
}

void unit_screen_position(const unit* u, i32* x, i32* y) {
    *x = u->sprite_x + view_offset_x;
    *y = u->sprite_y + view_offset_y;
    creature_frame frame;
    if ((u->kind & kind_creature) && creature_frame_of(u, frame)) {
        *x += frame.dx;
        *y += frame.dy;
    }
}

bool unit_on_screen(const unit* u, i32 x, i32 y) {
    // The fourth argument is the bottom row, y plus the sprite's height, not the height itself.
    return touches_view_area(x, y, u->sprite_width, y + u->sprite_height);
}

i32 standing_foot_row(const unit* u, i32 y) {
    constexpr i32 tall_creature_foot = 60;
    const i32 foot = y + u->sprite_height;
    // The kind is compared whole against the two letters.
    return u->kind == 'R' || u->kind == 'I' ? foot + tall_creature_foot : foot;
}

i32 unit_id_or_none(const unit* u) {
    const auto at = reinterpret_cast<std::uintptr_t>(u);
    const auto first = reinterpret_cast<std::uintptr_t>(&units[0]);
    // A pointer outside the address range of the units array gives 0 before unit_id_of is asked.
    if (at < first || at >= first + sizeof units) return 0;
    return unit_id_of(u);
}
