// The condition operations on the script's village, on the small world:
// each case arranges the village, evaluates the test and sees that it
// changed nothing; without a village no test holds.
#include <gtest/gtest.h>

#include "ops_world.h"
#include "script/interpreter.h"
#include "units/units.h"
#include "village/buildings.h"
#include "village/villages.h"

namespace {

using namespace ops_world;

// Clears the script's village so a case can check that a condition fails when there is none; it is
// used alone or after other setup.
void no_village() { script_village = nullptr; }
// Clears the speaker so the post test for the speaker (37) has no one to look up, even when the
// speaker's post is filled.
void no_speaker() { speaker = nullptr; }

// ---------------------------------------------------------------- the village

TEST_F(OpsWorld, TheVillageTestsReadTheScriptsVillageAndFailWithoutOne) {
    // Returns an arrangement, not a change made now: the closure copies k, state and timer and
    // sets that slot only when the case runs it. The rows show that state building_standing counts
    // as a standing building, and state 0 with a timer of 5 counts as one being built.
    auto slot = [](i32 k, i8 state, i16 timer) {
        return [=] {
            the_village().slots[k].state = state;
            the_village().slots[k].timer = timer;
        };
    };
    // Condition 26 packs its argument as state * 256 + object, so 2 * 256 + 3 = 515 asks whether
    // object 3 is in state 2. Slot 4 answers yes, and the later slot 10 with state 1 is not read,
    // which is why 1 * 256 + 3 fails.
    auto object_state = [] {
        the_village().slots[4] = {5, 2, 3, 0, 0};
        the_village().slots[10] = {5, 1, 3, 0, 0};  // the same object: only the first counts
    };
    // Only the hostile flag is set, so condition 35 passes with argument 0, which only needs a
    // village, and fails with argument 1, which asks for peace.
    auto hostile = [] { the_village().village_flags = village_hostile; };
    // Each row holds a name, an arrangement (nullptr leaves the fixture's village as it is), the
    // condition number, its argument and the expected result. For condition 35, an argument of
    // location * 256 + 1 names a location, so the test can pass with no script village at all.
    expect_cases({
        {"level 2", nullptr, 3, 2, 1},
        {"not level 3", nullptr, 3, 3, 0},
        {"no village has a level", no_village, 3, 2, 0},
        {"a building stands", slot(1, building_standing, 0), 4, 1, 1},
        {"a building is being built", slot(1, 0, 5), 4, 1, 1},
        {"an empty slot", nullptr, 4, 1, 0},
        {"105 is the pier", slot(slot_pier, building_standing, 0), 4, 105, 1},
        {"7 and above are the first defence slot", slot(9, 1, 0), 4, 7, 1},
        {"8 is that slot too", slot(9, 1, 0), 4, 8, 1},
        {"without defence slots there is none",
         [=] {
             // The slot closure is called here and then changed after it, because arguments 7 and
             // 8 only reach slot 9 while the village has defence slots.
             slot(9, 1, 0)();
             the_village().defence_slots = 0;
         },
         4, 7, 0},
        {"a negative slot is none", slot(0, 3, 0), 4, -1, 0},
        {"no village has buildings", [=] { slot(1, 3, 0)(); no_village(); }, 4, 1, 0},
        {"the deal is made", [] { the_village().village_flags = village_deal; }, 9, 0, 1},
        {"no deal", [] { the_village().village_flags = village_hostile; }, 9, 0, 0},
        {"object 3 in state 2", object_state, 26, 2 * 256 + 3, 1},
        {"object 3 not in state 1", object_state, 26, 1 * 256 + 3, 0},
        {"no slot shows object 4", object_state, 26, 2 * 256 + 4, 0},
        {"no village has objects", [&] { object_state(); no_village(); }, 26, 2 * 256 + 3, 0},
        {"a treasury with coins", nullptr, 34, -1, 1},
        {"an empty treasury", [] { the_village().treasury = 0; }, 34, -1, 0},
        {"tax level 2", [] { the_village().tax_level = 2; }, 34, 2, 1},
        {"not tax level 1", [] { the_village().tax_level = 2; }, 34, 1, 0},
        {"no village has taxes", no_village, 34, 0, 0},
        {"0 asks only for a village", hostile, 35, 0, 1},
        {"no village to ask for", no_village, 35, 0, 0},
        {"a hostile village is not peaceful", hostile, 35, 1, 0},
        {"the clan's side alone is hostile", [] { the_village().village_flags = 0x10; }, 35, 1, 0},
        {"the first hostility bit alone is hostile", [] { the_village().village_flags = 0x01; }, 35, 1, 0},
        {"the second hostility bit alone is hostile", [] { the_village().village_flags = 0x04; }, 35, 1, 0},
        {"a peaceful village", [] { the_village().village_flags = village_deal; }, 35, 1, 1},
        {"the village of a location named", no_village, 35, here * 256 + 1, 1},
        {"a location without a village", nullptr, 35, bare_place * 256, 0},
        {"the healer's post is held", [] { the_village().specialist[post_healer] = 21; }, 36, 1, 1},
        {"the headman's post is vacant", nullptr, 36, 0, 0},
        {"post 5 is none", [] { the_village().specialist[4] = 21; }, 36, 5, 0},
        {"post -1 is none", [] { the_village().specialist[0] = 21; }, 36, -1, 0},
        {"no village has posts", [] { the_village().specialist[1] = 21; no_village(); }, 36, 1, 0},
        {"the speaker is the smith", [] { the_village().specialist[post_smith] = band_first; }, 37, 3, 1},
        {"another is the smith", [] { the_village().specialist[post_smith] = band_first + 1; }, 37, 3, 0},
        {"no speaker holds a post",
         [] {
             the_village().specialist[post_smith] = band_first;
             no_speaker();
         },
         37, 3, 0},
        {"the hero (record 0) holds no vacant post", [] { speaker = hero; }, 37, 0, 0},
        {"post 7 is none", nullptr, 37, 7, 0},
    });
}

// Condition 6 asks whether the building planned in a slot can be started. Defender 1 is the only
// builder given a skill, so that skill alone decides each case.
TEST_F(OpsWorld, ABuildingCanBeStartedWhenTheDefendersAreSkilledEnough) {
    // The rows show the needed skill is enough on its own: the smithy passes at 40 and fails at
    // 39.
    constexpr i32 smithy_type = 7, pier_type = 14, fence_type = 20;  // skills 40, 70 and 15
    // Sets the type planned in slot k and defender 1's building skill. A type of -1 means nothing
    // is planned, and 100 fits the u8 skill.
    auto planned = [](i32 k, i8 type, i32 builder_skill) {
        return [=] {
            the_village().slots[k].type = type;
            defender(1)->skills[skill_building] = static_cast<u8>(builder_skill);
        };
    };
    // Wraps another arrangement and then moves the script's location. This swaps the pier's
    // argument: with a mooring the pier answers to 5, and without one it answers to 105.
    auto elsewhere = [](auto arrange) {
        return [=] {
            arrange();
            script_location = bare_place;  // no mooring
        };
    };
    expect_cases({
        {"the best builder has the smithy's skill", planned(slot_smithy, smithy_type, 40), 6, 3, 1},
        {"one point short", planned(slot_smithy, smithy_type, 39), 6, 3, 0},
        {"nothing planned in the slot", planned(slot_smithy, -1, 100), 6, 3, 0},
        {"the slot is being built",
         [&] {
             planned(slot_smithy, smithy_type, 40)();
             // A running timer means building has already begun, so the slot cannot be started
             // again even though the skill is enough.
             the_village().slots[slot_smithy].timer = 1;
         },
         6, 3, 0},
        {"the slot stands",
         [&] {
             planned(slot_smithy, smithy_type, 40)();
             // A standing building cannot be started again.
             the_village().slots[slot_smithy].state = building_standing;
         },
         6, 3, 0},
        {"the pier where there is a mooring", planned(slot_pier, pier_type, 70), 6, 5, 1},
        {"as 105 only where there is none", planned(slot_pier, pier_type, 70), 6, 105, 0},
        {"105 without a mooring", elsewhere(planned(slot_pier, pier_type, 70)), 6, 105, 1},
        {"5 without a mooring", elsewhere(planned(slot_pier, pier_type, 70)), 6, 5, 0},
        {"the first defence slot", planned(9, fence_type, 15), 6, 7, 1},
        {"no defence slots",
         [&] {
             planned(9, fence_type, 15)();
             // With no defence slots, argument 7 maps to no slot, even though slot 9 has a fence
             // planned and the skill is enough.
             the_village().defence_slots = 0;
         },
         6, 7, 0},
        {"a negative slot", planned(0, smithy_type, 100), 6, -1, 0},
        {"a defenders' group outside the table",
         [&] {
             planned(slot_smithy, smithy_type, 40)();
             // A defenders' group of 255 lies outside the table, so no builder's skill is found
             // and the test fails.
             the_village().defenders = 255;
         },
         6, 3, 0},
        {"no village builds", [&] { planned(slot_smithy, smithy_type, 40)(); no_village(); }, 6, 3, 0},
    });
}

}  // namespace
