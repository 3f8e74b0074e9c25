/*
 * Drives a unit's sprite through the frames of its current action and slides it between cells
 * during a step. unit_set_animation chooses the step time and the starting sound, stores the
 * action and calls unit_restart_animation to look up the frame entry. unit_anim_step then runs
 * once per tick, and unit_anim_refresh rebuilds the same view without advancing it. frames_of
 * finds the entry in the human table or in the creature's sprite set by action and facing;
 * frame_number bounds the frame record, and place_sprite interpolates the position from step_ticks
 * along step_pixels. All of this state lives in the unit's own fields.
 */
#include "units/animation.h"

#include <algorithm>
#include <cmath>

#include "data/game_data.h"
#include "data/random.h"
#include "data/sprite_cache.h"
#include "items/item_types.h"
#include "items/items.h"
#include "sound/sound_output.h"
#include "units/units.h"
#include "world/geometry.h"

const i32 creature_step_times[26] = {
    12, 12, 12, 0, 12, 12, 12, 12, 8, 12, 12, 12, 10,  // A-M
    10, 12, 12, 12, 12, 0, 12, 12, 12, 7, 12, 12, 12,  // N-Z
};

const i32 step_pixels[8][2] = {
    {-58, 0}, {-29, -16}, {0, -32}, {29, -16}, {58, 0}, {29, 16}, {0, 32}, {-29, 16},
};

const u8 face_to_face_table[8][8] = {
    {0, 0, 0, 1, 1, 1, 0, 0}, {0, 0, 0, 0, 1, 1, 1, 0}, {0, 0, 0, 0, 0, 1, 1, 1}, {1, 0, 0, 0, 0, 0, 1, 1},
    {1, 1, 0, 0, 0, 0, 0, 1}, {1, 1, 1, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 0, 0, 0, 0}, {0, 0, 1, 1, 1, 0, 0, 0},
};

namespace {

// Each body type has its own six sounds from 40 + 6 x set: creatures use the
// sets after the eight human ones.
constexpr i32 sound_set_base = 40;
// For example, a human of body type 2 getting hurt uses set 2, giving sound 40 + 12 + 4 = 56. A
// creature of body type 2 uses set 10, giving 104.
constexpr i32 sound_set_size = 6;
constexpr i32 creature_sound_sets_from = 8;
constexpr i32 sound_attack = 0;
constexpr i32 sound_dying = 2;
constexpr i32 sound_idle = 3;  // also a creature's walk
constexpr i32 sound_hurt = 4;
constexpr sound_id sound_bow_shot = 7;
constexpr sound_id sound_crossbow_shot = 1;
constexpr sound_id sound_two_handed_sword = 24;
constexpr sound_id sound_two_handed_axe = 6;
constexpr sound_id sound_two_handed_other = 16;
constexpr sound_id no_sound = -1;

// Volume and pan come from the unit's cell; no_sound plays nothing.
void play_at_unit(const unit* u, sound_id id) {
    if (id == no_sound) return;
    play_sound(id, sound_volume(u->row, u->col), sound_pan(u->row, u->col), 0);
}

sound_id set_sound(const unit* u, i32 which) {
    const i32 set = u->body_type + (unit_is_creature(u) ? creature_sound_sets_from : 0);
    return sound_set_base + sound_set_size * set + which;
}

// One draw: an idle remark four times in a hundred.
bool idle_sound_drawn() { return random_next() % 100 > 95; }

// The form of the item in that slot; -1 when the slot is empty.
i32 equipment_form(const unit* u, i32 slot) {
    const baseobject* item = item_at(u->equipment[slot]);
    return item ? item_type_row(item->type).form : -1;
}

sound_id two_handed_sound(const unit* u) {
    // An empty main hand makes no swing sound.
    if (!item_at(u->equipment[slot_main_hand])) return no_sound;
    const i32 form = equipment_form(u, slot_main_hand);
    if (form == form_two_handed_sword) return sound_two_handed_sword;
    if (form == form_two_handed_axe) return sound_two_handed_axe;
    return sound_two_handed_other;
}

sound_id human_action_sound(const unit* u, i32 action) {
    if (is_standing_action(action)) return idle_sound_drawn() ? set_sound(u, sound_idle) : no_sound;
    if (action == action_hurt) return set_sound(u, sound_hurt);
    if (is_dying_action(action)) return set_sound(u, sound_dying);
    if (action == action_shoot_bow)
        return equipment_form(u, slot_ranged) == form_crossbow ? sound_crossbow_shot : sound_bow_shot;
    if (action == action_two_handed_blow) return two_handed_sound(u);
    return no_sound;
}

i32 creature_step_time(const unit* u) {
    // The kind_removed bit is masked off before the letter is read; a kind outside 'A'-'Z' walks
    // in 0 ticks.
    const i32 letter = u->kind & ~kind_removed;
    if (letter < 'A' || letter > 'Z') return 0;
    return creature_step_times[letter - 'A'];
}

sound_id creature_action_sound(unit* u, i32 action) {
    if (action == action_stand) return idle_sound_drawn() ? set_sound(u, sound_idle) : no_sound;
    if (action == action_walk) {
        // Walk is the only creature action that sets the step time here; the others keep the old
        // one. For example, 'M' (10) with a speed bonus of 2 gives 8.
        u->step_time = stored_step_time(creature_step_time(u) - u->speed_bonus);
        // Unlike the idle draw, this draw plays the walking sound when the number is 76..99, that
        // is 24 times in a hundred.
        return random_next() % 100 >= 76 ? set_sound(u, sound_idle) : no_sound;
    }
    if (action == action_hurt) return set_sound(u, sound_hurt);
    if (is_dying_action(action)) return set_sound(u, sound_dying);
    if (action == action_attack) return set_sound(u, sound_attack);
    return no_sound;
}

// The frames of (action, facing): how many there are, limited to what the
// entry can hold, and the entry; no frames where the data has no such entry.
struct frame_list {
    // The frame count, clamped to what the entry's frame array can hold.
    i32 count = 0;
    const human_animation* human = nullptr;
    const creature_animation* creature = nullptr;
    // Reads through whichever entry is set. It may only be called with k below count, and count is
    // 0 when neither entry is set.
    i32 number(i32 k) const { return human ? human->frames[k] : creature->frames[k]; }
};

const creature_sprite_set* creature_set_of(const unit* u) {
    if (u->body_type < 0 || u->body_type >= creature_set_count) return nullptr;
    return &creature_sprite_sets[u->body_type];
}

frame_list frames_of(const unit* u, i32 action) {
    const i32 facing = u->facing;
    // Creature facings are checked against the human facing count too; any out-of-range input
    // gives an empty list.
    if (facing < 0 || facing >= human_facing_count || action < 0) return {};
    if (!unit_is_creature(u)) {
        if (action >= human_action_count) return {};
        const human_animation& a = human_animation_table[action][facing];
        return {a.frame_count < human_anim_frames ? a.frame_count : human_anim_frames, &a, nullptr};
    }
    const creature_sprite_set* set = creature_set_of(u);
    if (!set || action >= creature_action_count) return {};
    const creature_animation& a = set->animations[action][facing];
    return {a.frame_count < creature_anim_frames ? a.frame_count : creature_anim_frames, nullptr, &a};
}

u32 frame_number(const unit* u, const frame_list& list, i32 frame) {
    // An index outside the list, which includes every index when count is 0, yields no record.
    if (frame < 0 || frame >= list.count) return frame_record_none;
    const i32 n = list.number(frame);
    // A human record indexes the frame pointers and a creature record indexes its set's frame
    // records, so each kind has its own bound.
    const i32 limit = unit_is_creature(u) ? creature_frame_records : human_frame_slots;
    return (n >= 0 && n < limit) ? static_cast<u32>(n) : frame_record_none;
}

// A creature's frame picture: four i16 drawing offsets, then an rle_sprite8
// whose first two u16 are its width and height. 0 x 0 when the set is not in
// memory or the record names no picture inside it.
void set_creature_sprite_size(unit* u) {
    u->sprite_width = 0;
    u->sprite_height = 0;
    const creature_sprite_set* set = creature_set_of(u);
    if (!set || u->frame_record == frame_record_none) return;
    // This indexing is safe because frame_number has already bounded frame_record by
    // creature_frame_records.
    const u32 picture = set->frames[u->frame_record].picture_offset;
    constexpr u32 placement_bytes = 8;
    // This rejects offsets at which adding the eight placement bytes would wrap the u32.
    if (picture == sprite_offset_none || picture > sprite_offset_none - placement_bytes) return;
    const u8* size = sprite_set_bytes(u->body_type, picture + placement_bytes, 4);
    if (!size) return;
    // The width and height are read as little-endian u16 values.
    u->sprite_width = static_cast<u16>(size[0] | size[1] << 8);
    u->sprite_height = static_cast<u16>(size[2] | size[3] << 8);
}

// The record and size follow `frame` of the current action.
void show_frame(unit* u) {
    u->frame_record = frame_number(u, frames_of(u, u->action), u->frame);
    if (unit_is_creature(u)) {
        set_creature_sprite_size(u);
    } else {
        // Every human frame has the same fixed size.
        u->sprite_width = human_sprite_width;
        u->sprite_height = human_sprite_height;
    }
}

// The sprite `ticks` ticks into the current step (at the cell for an action
// that does not move). The per-tick offset is the single-precision dx / t; a
// step time below 1 completes the step in one tick.
void place_sprite(unit* u, i32 ticks) {
    i32 x = u->cell_x, y = u->cell_y;
    const i32 facing = u->facing;
    if (is_movement_action(u->action) && facing >= 0 && facing < direction_count) {
        // For example, facing 1 (-29, -16), a step time of 8, 3 ticks and cell_x 100 give 100 -
        // 10.875 = 89.125, truncated to 89. The y value moves by 6.
        const i32 t = u->step_time < 1 ? 1 : u->step_time;
        const float per_tick_x = static_cast<float>(step_pixels[facing][0]) / static_cast<float>(t);
        const float per_tick_y = static_cast<float>(step_pixels[facing][1]) / static_cast<float>(t);
        // The product is taken in double from the float per-tick offset and then truncated toward
        // zero.
        x = static_cast<i32>(std::trunc(u->cell_x + ticks * static_cast<double>(per_tick_x)));
        y = static_cast<i32>(std::trunc(u->cell_y + ticks * static_cast<double>(per_tick_y)));
    }
    if (!unit_is_creature(u)) {
        // A human's sprite is drawn from an origin offset from the cell; a creature's is drawn at
        // the cell itself.
        x -= human_origin_dx;
        y -= human_origin_dy;
    }
    u->sprite_x = x;
    u->sprite_y = y;
}

}  // namespace

bool is_standing_action(i32 action) {
    return action == action_stand || action == action_fidget || action == action_stand_sheathed ||
           action == action_fidget_sheathed;
}

bool is_dying_action(i32 action) {
    return action == action_dying || action == action_dying_second || action == action_dying_third;
}

// For example, 130 is stored as 127 and -200 as -128.
i8 stored_step_time(i32 ticks) { return static_cast<i8>(std::clamp(ticks, step_time_min, step_time_max)); }

void unit_set_animation(unit* u, i32 action) {
    sound_id sound = no_sound;
    if (unit_is_creature(u)) {
        sound = creature_action_sound(u, action);
    } else {
        // For example, a run with action_step 4 and a bonus of 2 gives 2, which is raised to 3.
        // Non-run actions take no floor.
        i32 step_time = action_step(action) - u->speed_bonus;
        if ((action == action_run || action == action_run_sheathed) && step_time < run_step_time_min)
            step_time = run_step_time_min;
        u->step_time = stored_step_time(step_time);
        sound = human_action_sound(u, action);
    }
    // The sound is chosen before the action changes; the human sound reads the equipped weapon at
    // that moment.
    play_at_unit(u, sound);
    u->action = static_cast<i8>(action);
    unit_restart_animation(u);
}

void unit_restart_animation(unit* u) {
    // The count comes from the entry for the unit's current facing, so a turn needs a restart or a
    // refresh.
    u->frame_count = static_cast<i8>(frames_of(u, u->action).count);
    u->frame = 0;
    show_frame(u);
}

i32 unit_anim_step(unit* u) {
    ++u->step_ticks;
    place_sprite(u, u->step_ticks);
    ++u->frame;
    // With a count of 0, the frame goes from 0 to 1 and back to 0, and the first call already
    // returns 0. The record is not recomputed here.
    if (u->frame >= u->frame_count) {
        --u->frame;
        return 0;
    }
    show_frame(u);
    return 1;
}

void unit_anim_refresh(unit* u) {
    // This uses the stored step_ticks, so a unit in mid-step is redrawn at the same point.
    place_sprite(u, u->step_ticks);
    show_frame(u);
}

void unit_sprite_to_cell(unit* u) {
    i32 x = 0, y = 0;
    // Both the step origin and the sprite move to the cell, so the next step starts there.
    cell_to_pixel(&x, &y, u->row, u->col);
    u->cell_x = x;
    u->cell_y = y;
    u->sprite_x = unit_is_creature(u) ? x : x - human_origin_dx;
    u->sprite_y = unit_is_creature(u) ? y : y - human_origin_dy;
}
