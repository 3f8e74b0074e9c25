// The buildings' clock: every step of the state machine, with builders and
// without, and the slots it leaves alone.
#include <gtest/gtest.h>

#include "data/world_database.h"
#include "slow_clock_world.h"
#include "village/buildings.h"
#include "village/villages.h"
#include "village/world_update.h"

using namespace slow_clock;

namespace {

constexpr i32 smithy_type = 7;   // "Кузница": build 24, decay 24
constexpr i32 fence_type = 20;   // "Частокол": build 12, decay 45

class BuildingClock : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        current_village = nullptr;  // nothing on the map changes
    }
};

TEST_F(BuildingClock, EveryStep) {
    const struct {
        const char* name;
        i32 type, state, timer, builders;
        i32 new_state, new_timer;
        bool started;
    } cases[] = {
        {"a ruin raised by one builder", smithy_type, building_ruin, 0, 1, 0, 1440, true},
        {"a ruin raised by two", smithy_type, building_ruin, 0, 2, 0, 720, true},
        {"a ruin with a timer below 0", smithy_type, building_ruin, -4, 3, 0, 480, true},
        {"a ruin without builders", smithy_type, building_ruin, 0, 0, building_ruin, 0, false},
        {"a ruin with fewer fighters than posts", smithy_type, building_ruin, 0, -2, building_ruin, 0, false},
        {"a stage going on", smithy_type, 0, 5, 1, 0, 4, false},
        {"stage 0 done", smithy_type, 0, 1, 1, 1, 1440, true},
        {"stage 1 done by two", smithy_type, 1, 1, 2, 2, 720, true},
        {"the last stage done", smithy_type, building_stage_last, 1, 1, building_standing, 0, false},
        {"a stage done without builders", fence_type, 0, 1, 0, 1, 45, false},
        {"a stage going on without builders", fence_type, 1, 9, 0, 1, 8, false},
        {"the last stage done without builders", fence_type, building_stage_last, 1, 0, building_standing, 0, false},
        {"an empty plot", smithy_type, 0, 0, 5, 0, 0, false},
        {"a standing building", smithy_type, building_standing, 0, 5, building_standing, 0, false},
        {"a standing building set on fire", fence_type, building_standing, 1, 5, building_burning, 45, false},
        {"burning", fence_type, building_burning, 7, 5, building_burning, 6, false},
        {"burnt down", fence_type, building_burning, 1, 5, building_collapsed, 45, false},
        {"collapsed into a ruin", fence_type, building_collapsed, 1, 5, building_ruin, 0, false},
        {"a ruin whose timer was set counts down", fence_type, building_ruin, 3, 1, building_ruin, 2, false},
        {"and stays a ruin", fence_type, building_ruin, 1, 0, building_ruin, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (building_slot& s : the_village().slots) s = {-1, 0, 0, 0, 0};
        const building_slot& s = plan(4, c.type, c.state, c.timer);
        EXPECT_EQ(building_clock(the_village(), c.builders), c.started);
        EXPECT_EQ(s.state, c.new_state);
        EXPECT_EQ(s.timer, c.new_timer);
    }
}

// Set on fire (as an incendiary arrow or a script does), a building burns at
// the next pass, collapses after the decay time and lies in ruins after
// another; without builders the ruin waits.
TEST_F(BuildingClock, AFireRunsItsCourse) {
    const building_slot& s = plan(0, fence_type, building_standing, 1);
    building_clock(the_village(), 0);
    EXPECT_EQ(s.state, building_burning);
    for (i32 k = 0; k < 45; ++k) building_clock(the_village(), 0);
    EXPECT_EQ(s.state, building_collapsed);
    for (i32 k = 0; k < 45; ++k) building_clock(the_village(), 0);
    EXPECT_EQ(s.state, building_ruin);
    for (i32 k = 0; k < 500; ++k) building_clock(the_village(), 0);
    EXPECT_EQ(s.state, building_ruin);
    EXPECT_EQ(s.timer, 0);
}

// Built at the decay pace because no one had hands to spare, a building
// still stands for good once finished.
TEST_F(BuildingClock, ABuildingFinishedWithoutBuildersStands) {
    const building_slot& s = plan(0, fence_type, building_stage_first, 1);
    for (i32 k = 0; k < 1000; ++k) building_clock(the_village(), 0);
    EXPECT_EQ(s.state, building_standing);
    EXPECT_EQ(s.timer, 0);
}

TEST_F(BuildingClock, SlotsWithoutABuildingOrBeyondTheUsedOnesAreLeftAlone) {
    village& v = the_village();
    v.extra_slots = 1;
    v.defence_slots = 1;
    plan(0, -1, building_ruin);                          // none planned
    plan(1, building_type_count, building_ruin);          // no such type
    plan(2, smithy_type, building_ruin + 1, 1);          // no such state
    plan(3, smithy_type, -1, 1);
    plan(8, smithy_type, building_ruin);                 // the defence slot: used
    plan(9, smithy_type, building_ruin);                 // past the used slots
    EXPECT_TRUE(building_clock(v, 1));
    EXPECT_EQ(v.slots[0].state, building_ruin);
    EXPECT_EQ(v.slots[1].state, building_ruin);
    EXPECT_EQ(v.slots[2].state, building_ruin + 1);
    EXPECT_EQ(v.slots[2].timer, 1);
    EXPECT_EQ(v.slots[3].state, -1);
    EXPECT_EQ(v.slots[8].state, building_stage_first);
    EXPECT_EQ(v.slots[9].state, building_ruin);
    // A record claiming more slots than it holds is read within its 119.
    v.extra_slots = 200;
    v.defence_slots = 200;
    plan(village_building_slots - 1, smithy_type, building_ruin);
    building_clock(v, 1);
    EXPECT_EQ(v.slots[village_building_slots - 1].state, building_stage_first);
}

}  // namespace
