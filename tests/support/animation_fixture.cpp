/*
 * Sets up the globals that animation, movement and sound code read, for use by tests. It fills
 * human frame tables, builds a creature sprite set in memory, installs sound recordings that each
 * hold their own id, and places units on the cell map so they can be walked one tick at a time.
 * creature_set_fixture and sound_recorder install pointers to buffers they own into global tables,
 * and clear those tables in their destructors. Each must therefore outlive any code that reads
 * them. reset_movement_world wipes units, the cell map and animations, then reinstalls six-frame
 * human animations before put_on places units.
 */
#include "support/animation_fixture.h"

#include <cstring>

#include "data/game_data.h"
#include "data/random.h"
#include "data/settings.h"
#include "data/sprite_cache.h"
#include "platform/headless/headless.h"
#include "sound/sound.h"
#include "sound/sound_memory.h"
#include "sound/sound_output.h"
#include "shell/game_modes.h"
#include "support/objects_res_writer.h"
#include "support/unit_records.h"
#include "ui/selection.h"
#include "units/animation.h"
#include "units/movement.h"
#include "units/units.h"
#include "view/camera.h"
#include "world/cell_map.h"
#include "world/geometry.h"

namespace hl = plat::headless;

namespace test_support {

constexpr i32 fixture_frames_max = 8;

// A distinct number for each facing and frame below 8; e.g. action 2, facing 3, frame 5 gives (16
// + 3) * 8 + 5 = 157.
i32 fixture_frame_number(i32 action, i32 facing, i32 frame) { return (action * 8 + facing) * 8 + frame; }
// Sizes vary with the record, widths 20 to 32 and heights 30 to 36, so neighbouring pictures
// differ.
u16 fixture_creature_width(i32 record) { return static_cast<u16>(20 + record % 13); }
u16 fixture_creature_height(i32 record) { return static_cast<u16>(30 + record % 7); }

void clear_animations() {
    std::memset(human_animation_table, 0, sizeof human_animation_table);
    std::memset(creature_sprite_sets, 0, sizeof creature_sprite_sets);
}

void set_human_frames(i32 action, i32 frames) {
    for (i32 facing = 0; facing < human_facing_count; ++facing) {
        human_animation& entry = human_animation_table[action][facing];
        entry.frame_count = static_cast<u8>(frames);
        // All fixture_frames_max slots are filled even past frame_count, so reading beyond the
        // count still yields fixture numbers.
        for (i32 f = 0; f < fixture_frames_max; ++f)
            entry.frames[f] = static_cast<i16>(fixture_frame_number(action, facing, f));
    }
}

void install_human_animations(i32 frames) {
    for (i32 action = 0; action < human_action_count; ++action) set_human_frames(action, frames);
}

creature_set_fixture::creature_set_fixture(i32 body_type, i32 frames) : body_type_(body_type) {
    creature_sprite_set& set = creature_sprite_sets[body_type];
    set = objects_res::blank_creature_header();
    // Every record the fixture's numbers name: 8 bytes of drawing offsets,
    // then the picture.
    for (i32 record = 0; record < creature_action_count * 64; ++record) {
        // The offset is taken before appending, so it points at this record's 8 offset bytes.
        set.frames[record].picture_offset = static_cast<u32>(data_.size());
        data_.insert(data_.end(), 8, 0);
        const std::vector<u8> picture =
            objects_res::rle_sprite8_bytes(fixture_creature_width(record), fixture_creature_height(record));
        data_.insert(data_.end(), picture.begin(), picture.end());
    }
    for (i32 action = 0; action < creature_action_count; ++action) set_frames(action, frames);
    // The table keeps a raw pointer into data_, which is not resized after this point, so the
    // pointer stays valid until the destructor clears it.
    sprite_set_data[body_type] = data_.data();
    object_directory[body_type].size = static_cast<u32>(data_.size());
    sprite_set_refs[body_type] = 0;
}

creature_set_fixture::~creature_set_fixture() {
    sprite_set_data[body_type_] = nullptr;
    object_directory[body_type_].size = 0;
    sprite_set_refs[body_type_] = -1;
    std::memset(&creature_sprite_sets[body_type_], 0, sizeof(creature_sprite_set));
}

void creature_set_fixture::set_frames(i32 action, i32 frames) {
    for (i32 facing = 0; facing < creature_facing_count; ++facing) {
        creature_animation& entry = creature_sprite_sets[body_type_].animations[action][facing];
        entry.frame_count = static_cast<u8>(frames);
        for (i32 f = 0; f < fixture_frames_max; ++f)
            entry.frames[f] = static_cast<i16>(fixture_frame_number(action, facing, f));
    }
}

// Every sound id gets a 4-byte recording holding the id itself, so played() can read back from a
// buffer's data which sound it was made from.
sound_recorder::sound_recorder(i32 row, i32 col) : recordings_(sound_entry_count * 4) {
    hl::reset();
    sound_on = 1;
    voice_handle = speech_handle = -1;
    for (i32 id = 0; id < sound_entry_count; ++id) {
        // Recording id sits at offset id * 4, matching its directory entry of offset id * 4 and
        // length 4.
        u8* recording = recordings_.data() + id * 4;
        std::memcpy(recording, &id, 4);
        sound_directory[id] = {static_cast<u32>(id * 4), 4};
        sound_pointers[id] = recording;
    }
    open_sound(1);
    i32 x = 0, y = 0;
    cell_to_pixel(&x, &y, row, col);
    view_x = x - 442;
    view_y = y - 354;
    view_cell_col = col - 5;
}

sound_recorder::~sound_recorder() {
    close_sound();
    std::memset(sound_pointers, 0, sizeof sound_pointers);
    std::memset(sound_directory, 0, sizeof sound_directory);
    view_x = view_y = view_cell_col = 0;
}

std::vector<i32> sound_recorder::played() const {
    std::vector<i32> ids;
    const auto& buffers = hl::sound_buffers();
    // Starts at skip_, so only buffers made since the last clear() are listed. A buffer whose data
    // is not exactly 4 bytes is reported as -1.
    for (std::size_t i = skip_; i < buffers.size(); ++i) {
        i32 id = -1;
        if (buffers[i].data.size() == 4) std::memcpy(&id, buffers[i].data.data(), 4);
        ids.push_back(id);
    }
    return ids;
}

void sound_recorder::clear() { skip_ = hl::sound_buffers().size(); }

void reset_movement_world() {
    reset_unit_records();
    std::memset(cell_map, 0, sizeof cell_map);
    clear_animations();
    install_human_animations(6);
    game_paused = 0;
    auto_run = 0;
    for (unit*& selected : selection) selected = nullptr;
    // A fixed seed so runs that draw random numbers repeat.
    random_seed = 1;
}

void put_on(unit* u, i32 row, i32 col, i32 facing) {
    u->row = u->dest_row = static_cast<u8>(row);
    u->col = u->dest_col = static_cast<u8>(col);
    u->facing = static_cast<i8>(facing);
    // A path of only path_end leaves the unit with no steps to take.
    std::memset(u->path, path_end, sizeof u->path);
    cell_add_occupant(row, col, unit_id_of(u));
    unit_sprite_to_cell(u);
}

unit* standing_human(i32 index, i32 row, i32 col, i32 facing) {
    unit* u = make_human(index);
    u->flags = unit_flag_weapons_drawn;
    u->action = action_stand;
    put_on(u, row, col, facing);
    return u;
}

unit* standing_creature(i32 index, u8 letter, i8 body_type, i32 row, i32 col) {
    unit* u = &units[index];
    u->kind = letter;
    u->body_type = body_type;
    u->group_index = 3;
    u->health = health_full;
    u->action = action_stand;
    put_on(u, row, col, dir_east);
    return u;
}

// One tick of walking. A unit facing away from its next step only turns this tick. Otherwise it
// animates, and once step_ticks reaches step_time it drops the first step, pads the path with
// path_end and enters the next cell. It stops when the path runs out or the cell cannot be
// entered.
void walk_tick(unit* u) {
    const u8 step = u->path[0];
    if (!is_movement_action(u->action) || step == path_end) return;
    if (u->facing != step) {
        turn_towards(u, step);
        return;
    }
    if (!unit_anim_step(u)) unit_set_walk_animation(u);
    if (u->step_ticks < u->step_time) return;
    u->step_ticks = 0;
    unit_sprite_to_cell(u);
    // memmove because source and destination overlap within the same array.
    std::memmove(u->path, u->path + 1, sizeof u->path - 1);
    u->path[sizeof u->path - 1] = path_end;
    i32 row = 0, col = 0;
    if (u->path[0] == path_end || unit_enter_next_cell(u, &row, &col) != step_entered) {
        u->path[0] = path_end;
        unit_stop(u);
    }
}

i32 walk_until_standing(unit* u, i32 limit) {
    // Returns the tick on which the unit stopped moving, or -1 if it is still moving after limit
    // ticks.
    for (i32 tick = 1; tick <= limit; ++tick) {
        walk_tick(u);
        if (!is_movement_action(u->action)) return tick;
    }
    return -1;
}

}  // namespace test_support
