// A save slot "HEDRAN2.SA0" (given as its changes to the sample world's new
// game), loaded through the load list's `load_game` on the sample world, and
// the loaded game played for a few ticks. A slot that is not a whole, sound
// save is refused with a message and changes nothing (a clean result, as a
// load is); whatever loads must hold together as the checks of a slot ask
// and play without reading past an array.
//
// The sample world is started once; before each input what start-up left in
// the pool and the sprite cache is put back, and the load replaces the rest
// of the world, as it does in the game.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/process.h"
#include "data/game_clock.h"
#include "data/game_data.h"
#include "data/pool.h"
#include "data/random.h"
#include "data/save_slots.h"
#include "data/world_checks.h"
#include "data/world_database.h"
#include "gfx/display.h"
#include "gfx/picture.h"
#include "harness.h"
#include "small_world.h"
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

// The sample world's first class as a new game holds it.
const fuzz::input& new_game_slot() {
    static const fuzz::input slot =
        fixture::save_slot_bytes(*fixture::save_slot_of_world_database(sample_file("GAME.0")));
    return slot;
}

// The new game, and the same with an arrow in flight and the village's first
// pile copied into the location.
std::vector<fuzz::input> slot_seeds() {
    auto slot = fixture::save_slot_of_world_database(sample_file("GAME.0"));
    slot->header.missile_count = 1;
    slot->missiles[0].shooter = 15;
    slot->missiles[0].dx = 4.0f;
    slot->missiles[0].life = 10;
    slot->header.location_pile_count = 1;
    slot->location_piles[0] = slot->world_piles[0];
    slot->location_piles[0].template_index = 0;
    return {fuzz::changes_of(new_game_slot(), new_game_slot()),
            fuzz::changes_of(fixture::save_slot_bytes(*slot), new_game_slot())};
}

// A folder of the target's own, so that no other target's files shadow the
// sample world's or are written through its links: the sample world linked
// file by file.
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

// The files every load reads again (the world databases, the script, the
// flames, the game screen's pictures, the maps) and the archives it reads
// sounds and object pictures from, read once and served from memory.
bool reloaded_by_a_load(const std::string& name) {
    return name.starts_with("GAME.") || name.ends_with(".HD2") || name == "QUESTS.RES" || name == "FLAMES.RES" ||
           name == "INTERF.RES" || name == "SOUNDS.RES" || name == "OBJECTS.RES";
}

struct kept_file {
    std::string name;
    fuzz::input bytes;
};

// Room for them among the memory files (the slot takes one more); any
// beyond it are read from the folder.
constexpr std::size_t kept_file_room = 14;

const std::vector<kept_file>& reloaded_files() {
    static const std::vector<kept_file> files = [] {
        std::vector<kept_file> kept;
        for (const fs::directory_entry& entry : fs::directory_iterator(test_support::sample_world_folder().path()))
            if (const std::string name = entry.path().filename().string();
                reloaded_by_a_load(name) && kept.size() < kept_file_room)
                kept.push_back({name, sample_file(name.c_str())});
        return kept;
    }();
    return files;
}

// The sample world started in the target's folder at the first input (and
// after another target ran); before every input, what start-up left in the
// pool and the sprite cache, and the files a load reads.
void prepare_sample_world(bool standing) {
    static fuzz::start_up_state start_up_left;
    std::snprintf(data_dir, sizeof data_dir, "%s", slot_folder().path().c_str());
    // Set before start-up opens the archives, which then read from memory.
    for (const kept_file& file : reloaded_files()) fuzz::use_data_file(file.name.c_str(), file.bytes);
    if (!standing) {
        close_run_archives();
        if (create_pool(pool_bytes) != pool_bytes) fuzz::fail("no pool");
        if (!start_up()) fuzz::fail("the sample world does not start");
        start_up_left = fuzz::take_start_up_state();
    }
    fuzz::put_back_start_up_state(start_up_left);
}

// What the ticks made of the loaded game, for the replay's comparison.
void note_play() {
    fuzz::note(random_seed);
    fuzz::note(game_ticks);
    fuzz::note(static_cast<u64>(current_location));
    for (const unit& u : units)
        fuzz::note(static_cast<u64>(u.row) << 40 | static_cast<u64>(u.col) << 32 | static_cast<u16>(u.health));
}

}  // namespace

HEDRAN_FUZZ_TARGET(save_slot, slot_seeds) {
    prepare_sample_world(fuzz::begin_in_own_world("save_slot"));
    const fuzz::file_bytes slot = fuzz::file_from_changes(data, size, new_game_slot());
    fuzz::use_data_file("HEDRAN2.SA0", slot.data, slot.size);
    random_seed = 1;
    const i32 loaded = load_game(0);
    const bool refused = !loaded && !quit_requested;
    if (refused && load_refusal[0] == '\0') fuzz::fail("a slot refused without a word");
    if (loaded) {
        if (!is_location(current_location) || world_arrays_fault(live_world()) != nullptr)
            fuzz::fail("a loaded game that does not hold together");
        game_mode = mode_in_game;
        for (i32 t = 0; t < ticks_played && !quit_requested; ++t) game_tick();
        note_play();
    }
    fuzz::end(refused ? 1 : loaded);
}
