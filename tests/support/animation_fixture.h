#pragma once
// Animation data for the movement and placement tests, built in memory: the
// human animation table and creature sprite sets whose frame numbers tell
// the action, facing and frame they belong to, and a recorder of the sounds
// the units make.
#include <vector>

#include "base/types.h"

struct unit;

namespace test_support {

// A clean world for the movement tests: unit, group and item records, the
// cell map and the human animations (six frames each) reset, nothing paused,
// no auto-run, nobody selected, the generator seeded with 1.
void reset_movement_world();
// The unit stands on the cell, marked in the cell map, with no path.
void put_on(unit* u, i32 row, i32 col, i32 facing);
// A human of the player's group at `units[index]`, weapons drawn, standing
// on the cell.
unit* standing_human(i32 index, i32 row = 40, i32 col = 60, i32 facing = 4);
// A creature of group 3 at `units[index]`, standing on the cell facing east.
unit* standing_creature(i32 index, u8 letter, i8 body_type = 0, i32 row = 40, i32 col = 60);
// One tick of a walk as the unit update drives it: turn toward the next step,
// advance the animation, and at the end of a step take the next one (the
// walk ends, standing, when the path is used up or the next cell is taken).
void walk_tick(unit* u);
// Ticks `walk_tick` until the unit stands; the ticks it took, or -1 when it
// still walks after `limit` ticks.
i32 walk_until_standing(unit* u, i32 limit = 2000);

// Frame numbers of the fixture's entries: (action * 8 + facing) * 8 + frame.
i32 fixture_frame_number(i32 action, i32 facing, i32 frame);
// A creature frame picture's size by its frame record number.
u16 fixture_creature_width(i32 record);
u16 fixture_creature_height(i32 record);

// Clears the human table and every creature set header.
void clear_animations();
// Every facing of a human action gets `frames` frames (at most 8).
void set_human_frames(i32 action, i32 frames);
// Every action of the human table gets `frames` frames.
void install_human_animations(i32 frames);

// A creature sprite set in memory while the object lives: every action and
// facing with `frames` frames, each frame record naming a picture of its
// own size.
class creature_set_fixture {
public:
    creature_set_fixture(i32 body_type, i32 frames);
    ~creature_set_fixture();
    creature_set_fixture(const creature_set_fixture&) = delete;
    creature_set_fixture& operator=(const creature_set_fixture&) = delete;
    void set_frames(i32 action, i32 frames);

private:
    i32 body_type_;
    std::vector<u8> data_;
};

// The sound output open on the headless machine with every sound id loaded
// as a recording of its own id, and the view centred on a cell so that
// sounds made there are heard.
class sound_recorder {
public:
    explicit sound_recorder(i32 row = 50, i32 col = 50);
    ~sound_recorder();
    sound_recorder(const sound_recorder&) = delete;
    sound_recorder& operator=(const sound_recorder&) = delete;
    // The ids played since the recorder opened (or since `clear`), in order.
    std::vector<i32> played() const;
    void clear();

private:
    std::vector<u8> recordings_;
    std::size_t skip_ = 0;
};

}  // namespace test_support
