// A save slot "HEDRAN2.SA0", loaded through the load list's `load_game` on
// the sample world, and the loaded game played for a few ticks. A slot that
// is not a whole, sound save is refused with a message and changes nothing
// (a clean result, as a load is); whatever loads must hold together as the
// checks of a slot ask and play without reading past an array.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "base/process.h"
#include "data/game_data.h"
#include "data/random.h"
#include "data/save_slots.h"
#include "data/world_checks.h"
#include "data/world_database.h"
#include "gfx/display.h"
#include "gfx/picture.h"
#include "harness.h"
#include "items/ground_piles.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/load_game.h"
#include "support/sample_run.h"
#include "support/save_slot_writer.h"
#include "support/shell_harness.h"
#include "units/missiles.h"
#include "units/units.h"
#include "world/locations.h"
#include "world/world_map.h"

namespace {

namespace fs = std::filesystem;

constexpr u32 pool_bytes = 32u << 20;
constexpr i32 ticks_played = 3;

fixture::bytes sample_file(const char* name) {
    return test_support::sample_world_folder().read(name);
}

// The sample world's first class as a new game holds it, and the same with
// an arrow in flight and the village's first pile copied into the location.
std::vector<fuzz::input> slot_seeds() {
    auto slot = fixture::save_slot_of_world_database(sample_file("GAME.0"));
    const fuzz::input plain = fixture::save_slot_bytes(*slot);
    slot->header.missile_count = 1;
    slot->missiles[0].shooter = 15;
    slot->missiles[0].dx = 4.0f;
    slot->missiles[0].life = 10;
    slot->header.location_pile_count = 1;
    slot->location_piles[0] = slot->world_piles[0];
    slot->location_piles[0].template_index = 0;
    return {plain, fixture::save_slot_bytes(*slot)};
}

// A folder of the target's own, so that no other target's files shadow the
// sample world's or are written through its links: the sample world linked
// file by file, and the slot.
const test_support::temp_folder& slot_folder() {
    static const test_support::temp_folder folder;
    static const bool linked = [] {
        for (const fs::directory_entry& entry : fs::directory_iterator(test_support::sample_world_folder().path()))
            fs::create_symlink(entry.path(), fs::path(folder.path()) / entry.path().filename());
        return true;
    }();
    (void)linked;
    return folder;
}

// Start-up as the program runs it; the fonts it converts are put back.
bool start_up() {
    const std::vector<u8> fonts(font_glyph_store, font_glyph_store + font_glyph_store_size);
    pixel_format = 16;
    const bool started = load_game_data() && read_worldmap_res();
    std::memcpy(font_glyph_store, fonts.data(), fonts.size());
    return started;
}

world_arrays live_world() {
    world_arrays world = live_world_database();
    world.location_piles = location_piles;
    world.location_pile_count = location_pile_count;
    world.missiles = missiles;
    world.missile_count = missile_count;
    world.world_map = world_map;
    return world;
}

}  // namespace

HEDRAN_FUZZ_TARGET(save_slot, slot_seeds) {
    fuzz::begin(pool_bytes);
    std::snprintf(data_dir, sizeof data_dir, "%s", slot_folder().path().c_str());
    if (!start_up()) fuzz::fail("the sample world does not start");
    if (!fixture::write_file(data_dir, "HEDRAN2.SA0", fixture::bytes(data, data + size))) fuzz::fail("cannot write");
    random_seed = 1;
    const i32 loaded = load_game(0);
    const bool refused = !loaded && !quit_requested;
    if (refused && load_refusal[0] == '\0') fuzz::fail("a slot refused without a word");
    if (loaded) {
        if (!is_location(current_location) || world_arrays_fault(live_world()) != nullptr)
            fuzz::fail("a loaded game that does not hold together");
        game_mode = mode_in_game;
        for (i32 t = 0; t < ticks_played && !quit_requested; ++t) game_tick();
    }
    close_run_archives();
    fuzz::end(refused ? 1 : loaded);
}
