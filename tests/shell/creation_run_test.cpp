// Creating a hero on the sample world, driven by scripted mouse messages on
// the headless machine: from the main menu's new game, pick a hero, raise an
// attribute and a skill, and start the game; twice, with the same result.
//
// HEDRAN_SAMPLE_SCREENS=<folder> writes the creation screen as a PNG there.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "items/item_types.h"
#include "items/items.h"
#include "shell/creation.h"
#include "shell/game_modes.h"
#include "shell/menu_tables.h"
#include "shell/winmain.h"
#include "support/harness/sample_screens.h"
#include "support/sample_run.h"
#include "units/character_rules.h"
#include "units/units.h"

namespace {

// The sample world's first hero (the vagabond): strength 30, bow 15, 20
// free points.
constexpr i32 chosen_class = 0;
constexpr i32 sample_strength = 30, sample_bow = 15, sample_free_points = 20;

struct run_record {
    i32 mode;
    i32 code;
    std::string message;
    unit hero;
    u8 attribute_raises[attribute_count];
    u8 skill_raises[skill_count];
    i32 reputation;
    u64 screen_hash;
};

enum class script { pick_only, raise, raise_and_start };

// Runs the program on the sample world with the scripted clicks until the
// fake clock reaches `end`, and records where it stands.
run_record play(script s, std::uint32_t end, const char* screen_name) {
    using test_support::post_click;
    test_support::start_sample_run();
    post_click(1000, main_menu_rects[menu_new_game]);
    post_click(1600, creation_rects[control_class + chosen_class]);
    if (s != script::pick_only) {
        post_click(2200, creation_rects[control_raise_attribute + attr_strength]);
        post_click(2800, creation_rects[control_raise_skill + skill_bow]);
    }
    if (s == script::raise_and_start) post_click(3400, creation_rects[control_start]);
    EXPECT_EQ(test_support::run_sample_world(end), 1);
    test_support::save_screen(screen_name);
    run_record r{};
    r.mode = game_mode;
    r.code = exit_code;
    r.message = exit_message;
    r.hero = units[0];
    std::memcpy(r.attribute_raises, attribute_raises, sizeof attribute_raises);
    std::memcpy(r.skill_raises, skill_raises, sizeof skill_raises);
    r.reputation = reputation;
    r.screen_hash = test_support::screen_hash();
    return r;
}

void expect_same(const run_record& a, const run_record& b) {
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(std::memcmp(&a.hero, &b.hero, sizeof a.hero), 0);
    EXPECT_EQ(std::memcmp(a.attribute_raises, b.attribute_raises, sizeof a.attribute_raises), 0);
    EXPECT_EQ(std::memcmp(a.skill_raises, b.skill_raises, sizeof a.skill_raises), 0);
    EXPECT_EQ(a.screen_hash, b.screen_hash);
}

// The vagabond with one point of strength and one of the bow bought: an
// attribute costs two free points, a skill one.
void expect_created_hero(const run_record& r) {
    EXPECT_EQ(r.code, 0) << r.message;
    EXPECT_EQ(r.hero.body_type, chosen_class);
    EXPECT_EQ(r.reputation, -30);
    EXPECT_EQ(r.hero.base_attributes[attr_strength], sample_strength + 1);
    EXPECT_EQ(r.hero.attributes[attr_strength], sample_strength + 1);
    EXPECT_EQ(r.hero.skills[skill_bow], sample_bow + 1);
    EXPECT_EQ(r.hero.free_points, sample_free_points - 2 - 1);
}

TEST(CreationRun, PickingAHeroAndSpendingPointsOnTheSheet) {
    const run_record a = play(script::raise, 3200, "creation");
    const run_record b = play(script::raise, 3200, "creation");
    expect_same(a, b);
    expect_created_hero(a);
    EXPECT_EQ(a.mode, mode_new_hero);
    EXPECT_EQ(a.attribute_raises[attr_strength], 1);
    EXPECT_EQ(a.skill_raises[skill_bow], 1);
    EXPECT_EQ(a.hero.equipment[slot_main_hand], 5);  // the vagabond's two knives
    EXPECT_EQ(a.hero.equipment[slot_off_hand], 5);

    // The sheet shows what was spent: without the raises it looks otherwise.
    const run_record untouched = play(script::pick_only, 3200, "creation_untouched");
    EXPECT_EQ(untouched.hero.free_points, sample_free_points);
    EXPECT_NE(untouched.screen_hash, a.screen_hash);
}

// Starting reads the class's world anew, and the hero keeps what was spent
// on the sheet.
TEST(CreationRun, StartingTakesTheCreatedHeroIntoTheNewGame) {
    const run_record a = play(script::raise_and_start, 5000, "started");
    const run_record b = play(script::raise_and_start, 5000, "started");
    expect_same(a, b);
    expect_created_hero(a);
    EXPECT_EQ(a.mode, mode_in_game);
    // The world's own gear, not the sheet's display items: the vagabond's two axes.
    for (const i32 slot : {slot_main_hand, slot_off_hand}) {
        const baseobject* weapon = item_at(a.hero.equipment[slot]);
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->type, 104);
    }
}

}  // namespace
