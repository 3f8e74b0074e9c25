/*
 * Test fixture for save slots: SetUp links the sample world's files into the test folder, starts
 * the program, reads the world map resource, seeds the random generator with 1 and starts a new
 * game, so each test begins from the same fresh game; the helpers start games, play ticks, read a
 * slot's file and compare slot images.
 */
#include "saved_game_fixture.h"

#include <cstring>
#include <filesystem>

#include "data/random.h"
#include "data/save_slots.h"
#include "shell/creation.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "shell/winmain.h"
#include "support/sample_run.h"
#include "support/save_slot_writer.h"
#include "ui/bag_strip.h"
#include "world/world_map.h"

namespace test_support {

namespace fs = std::filesystem;

void saved_game_test::SetUp() {
    data_files_test::SetUp();
    for (const fs::directory_entry& entry : fs::directory_iterator(sample_world_folder().path()))
        fs::create_symlink(entry.path(), fs::path(dir()) / entry.path().filename());
    ASSERT_EQ(start_up(), 1) << exit_message;
    ASSERT_EQ(read_worldmap_res(), 1) << exit_message;
    // The fixed seed comes before the new game so its world, and so the bytes it saves, repeat
    // from run to run.
    random_seed = 1;
    // A new game keeps the strip's scroll of the game before it.
    bag_scroll = 0;
    start_new_game(2);
}

void saved_game_test::TearDown() {
    load_refusal[0] = '\0';  // a refusal no menu showed
    data_files_test::TearDown();
}

void saved_game_test::start_new_game(i32 hero_class) {
    ASSERT_EQ(choose_class_with_preset(hero_class), 1) << exit_message;
    // One tick in the start mode begins the game; the asserts check it reached the in-game mode.
    game_mode = mode_start_game;
    game_tick();
    ASSERT_EQ(quit_requested, 0) << exit_message;
    ASSERT_EQ(game_mode, mode_in_game);
    game_in_progress = 1;
}

void saved_game_test::play_ticks(i32 n) {
    // Stops at a quit request, leaving exit_message for the caller's assert.
    for (i32 i = 0; i < n && !quit_requested; ++i) game_tick();
}

std::vector<u8> saved_game_test::slot_file(i32 slot) const { return file(fixture::save_slot_name(slot)); }

long first_difference(const save_slot_image& a, const save_slot_image& b) {
    // Compares the images as slot bytes; the tests read -1 as no difference.
    return fixture::first_difference(fixture::save_slot_bytes(a), fixture::save_slot_bytes(b));
}

}  // namespace test_support
