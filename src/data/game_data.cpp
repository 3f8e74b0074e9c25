#include "data/game_data.h"

#include <cstring>

#include "base/cp866.h"
#include "base/process.h"
#include "data/data_file.h"
#include "data/game_state.h"
#include "data/interface_pictures.h"
#include "data/save_slots.h"
#include "data/sound_archive.h"
#include "data/sprite_cache.h"
#include "data/startup_files.h"
#include "data/units.h"
#include "data/world_database.h"
#include "gfx/colour_tables.h"
#include "gfx/display.h"
#include "gfx/fonts.h"
#include "gfx/frame_buffer.h"
#include "gfx/picture_store.h"

i32 save_slot = -1;

namespace {

void reset_start_state() {
    cursor_backing_x = screen_width / 2;
    cursor_backing_y = screen_height / 2;
    // Archives are closed at start; closing what a previous start left open
    // comes to the same. The stop closes them again.
    close_run_archives();
    release_at_stop(close_run_archives);
}

// The start-up blocks go with the pool when the program stops; nothing may
// keep their addresses after that.
void forget_startup_blocks() {
    std::memset(cursor_images, 0, sizeof cursor_images);
    sprite_data = doll_data = nullptr;
    sprite_data_size = doll_data_size = 0;
    std::memset(human_frame_pointers, 0, sizeof human_frame_pointers);
    std::memset(human_frame_sizes, 0, sizeof human_frame_sizes);
    human_frame_count = 0;
    forget_screen_block();
    forget_flame_block();
}

void set_player_group() {
    player_group = &groups[player_group_index];
    const i32 first = player_group->first_unit;
    hero = &units[first >= 0 && first < unit_count ? first : 0];
    cursor_mode = cursor_plain;
}

i32 reserve_fixed_blocks() {
    if (!reserve_screen_block()) return 0;
    palette_block = graph_colour_block;
    return reserve_flame_block();
}

void clear_caches() {
    clear_sprite_sets();
    std::memset(tinted_palette_tags, 0, sizeof tinted_palette_tags);
    // The pictures, palettes and frames about to be read may lie where the
    // ones of the kept pictures lay.
    forget_kept_pictures();
}

// The names of the ten save slots; a missing file gives the default name to
// every slot, and is no error. Names the file does not hold whole keep the
// default, and every name ends within its 50 bytes. 0 after exit_program
// when the name is no regular file.
i32 read_save_slot_names() {
    static constexpr auto empty_name = "Пустая строка"_cp866;
    for (char* name : save_slot_names) {
        std::memset(name, 0, save_name_size);
        std::memcpy(name, empty_name.bytes, empty_name.length);
    }
    save_slot = -1;
    const plat::file_handle opened = open_data_file(save_names_file);
    if (opened == plat::file_not_regular) return fail_bad_file(save_names_file);
    if (opened < 0) return 1;
    scoped_file file(opened);
    save_slot = 0;
    for (char* name : save_slot_names) {
        char read[save_name_size];
        if (!read_exactly(file.handle, read, save_name_size)) return 1;
        std::memcpy(name, read, save_name_size);
        name[save_name_size - 1] = '\0';
    }
    return 1;
}

// The colour tables for the display's pixel format, with the fonts
// converted between the half-colour table and the glow weights.
void build_display_tables() {
    build_glow_blue();
    build_band_colour();
    build_half_colour_table();
    if (pixel_format == 16) {
        font_to_565(&font_brown);
        font_to_565(&font_white);
        font_to_565(&font_green);
    }
    build_glow_weights();
    build_glow_red_green();
    build_tint_tables();
}

i32 open_objects_res() {
    const plat::file_handle file = open_data_file(objects_res_name);
    if (file < 0) return fail_unopened(file, objects_res_name);
    // The sprite cache keeps the file open for the frame data.
    return read_object_headers(file);
}

}  // namespace

i32 load_game_data() {
    // A stop asked for while the display opened (a broken start-up picture)
    // keeps its message; nothing more is read.
    if (quit_requested) return 0;
    // Every file of the platform layer is opened in binary; there is no
    // default mode to set.
    reset_start_state();
    if (!open_sound_archives()) return 0;
    if (!reserve_sound_memory()) return 0;
    preload_fixed_sounds();
    drop_location_sounds();
    set_player_group();
    if (!reserve_fixed_blocks()) return 0;
    clear_caches();
    if (!read_save_slot_names()) return 0;
    build_display_tables();
    if (!read_graph_res() || !read_doll_res() || !read_heroes_res() || !read_lights_res()) return 0;
    if (!open_objects_res()) return 0;
    return 1;
}

void close_run_archives() {
    close_object_archive();
    close_sound_archives();
    forget_startup_blocks();
}
