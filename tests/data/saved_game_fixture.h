#pragma once
// A game on the sample world for saving and loading: the sample world's
// files are linked into the test's own folder (so the slots a test writes
// are its own and no other test sees them), start-up has run, and a new game
// stands in Kiringholm.
#include <memory>
#include <vector>

#include "data/save_slot_image.h"
#include "support/save_slot_writer.h"
#include "support/harness/startup_harness.h"

namespace test_support {

class saved_game_test : public fixture::data_files_test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new game with the hero of that class, on the game screen.
    void start_new_game(i32 hero_class);
    // Runs the game for n ticks as the game tick does, drawing nothing.
    void play_ticks(i32 n);
    std::vector<u8> file(const std::string& name) const { return folder.read(name); }
    std::vector<u8> slot_file(i32 slot) const;
};

// The running world as a slot would hold it.
inline std::unique_ptr<save_slot_image> world_now() { return fixture::running_world_slot(); }
// The first offset at which two slot images differ, -1 when none does.
long first_difference(const save_slot_image& a, const save_slot_image& b);
using fixture::first_difference;

}  // namespace test_support
