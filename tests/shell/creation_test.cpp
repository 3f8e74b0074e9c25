// Character creation: choosing a hero from the world databases, spending and
// taking back free points, the skills an attribute's lowering takes back, the
// description under the pointer, and leaving the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "data/world_database.h"
#include "gfx/draw_requests.h"
#include "items/item_types.h"
#include "items/items.h"
#include "shell/creation.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "shell/winmain.h"
#include "support/fixture_bytes.h"
#include "support/queued_texts.h"
#include "support/shell_harness.h"
#include "support/unit_records.h"
#include "ui/item_legends.h"
#include "units/character_rules.h"
#include "units/units.h"

namespace {

// The x position where the sheet queues its description text; shown_description joins the texts
// queued at this x.
constexpr i32 description_x = 52;

// The hero of class k's world database: every attribute 30, a few skills,
// and fields creation must reset set to something else.
unit class_hero(i32 k) {
    // Built from zero, so every field not set here is 0 in both the file and the expected records.
    unit u{};
    u.body_type = static_cast<i8>(k);
    u.level = 1;
    u.free_points = 20;
    std::memset(u.base_attributes, 30, sizeof u.base_attributes);
    std::memset(u.attributes, 30, sizeof u.attributes);
    // The sword differs per class so a test can tell which class was read; for example, class 2
    // has 12.
    u.skills[skill_sword] = 10 + k;
    u.skills[skill_bow] = 20;
    u.first_name = static_cast<u8>(40 + k);
    // These four fields are set to values creation replaces: equipment and weapon choice come from
    // the class preset, facing becomes 6, and the flags become weapons drawn.
    u.equipment[slot_main_hand] = 77;
    u.facing = 2;
    u.flags = unit_flag_running;
    u.weapon_choice = 1;
    return u;
}

class Creation : public ::testing::Test {
protected:
    // Holds the GAME.k files the creation screen reads; data_dir points at it for the whole test.
    test_support::temp_folder folder;
    void SetUp() override {
        test_support::reset_shell();
        test_support::reset_unit_records();
        std::strcpy(data_dir, folder.path().c_str());
        empty_draw_lists();
        game_mode = mode_new_hero;
        game_in_progress = 0;
        return_mode = 0;
        // Writes GAME.0 to GAME.(hero_class_count - 1), one per class, so any class can be clicked
        // without more setup.
        for (i32 k = 0; k < hero_class_count; ++k) write_hero(k, class_hero(k));
    }
    void TearDown() override {
        // Empties data_dir at the end so nothing after the test keeps reading this folder.
        data_dir[0] = '\0';
        empty_draw_lists();
    }
    // The file is world_database_hero_offset bytes followed by one hero record. cut removes bytes
    // from the end, so cut 1 leaves the record one byte short, which the tests expect to be
    // reported as a bad file.
    void write_hero(i32 k, const unit& u, u32 cut = 0) const {
        fixture::bytes file(world_database_hero_offset);
        fixture::append(file, fixture::record_bytes(&u, 1));
        file.resize(file.size() - cut);
        folder.write("GAME." + std::to_string(k), file);
    }
    // One tick with the pointer at the centre of control n (or at a point),
    // with or without a left click; the lists hold what that tick queued.
    static void tick_at(i32 x, i32 y, bool clicked) {
        // The lists are emptied first so that the counts and texts checked afterwards come from
        // this tick alone.
        empty_draw_lists();
        mouse_x = x;
        mouse_y = y;
        mouse_clicks = clicked ? 1 : 0;
        creation_tick();
        // The click lasts for one tick only, so a later hover does not act on it again.
        mouse_clicks = 0;
    }
    static void tick_on(i32 n, bool clicked) {
        const screen_rect& r = creation_rects[n];
        // Integer centre of the rect: for x1 100 and x2 121, the pointer goes to 110.
        tick_at((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2, clicked);
    }
    static void click(i32 n) { tick_on(n, true); }
    static void hover(i32 n) { tick_on(n, false); }
    // The description the last tick queued, or "" for none.
    static std::string shown_description() { return test_support::texts_joined_at(description_x); }
    // Creation's descriptions lie in item_legends starting at first_creation_legend, so d is an
    // offset into that block.
    static std::string description(i32 d) { return item_legends[first_creation_legend + d]; }
};

// The fields the animation sets when the hero is made to stand.
void copy_animation_fields(unit* to, const unit* from) {
    to->action = from->action;
    to->frame = from->frame;
    to->frame_count = from->frame_count;
    to->frame_record = from->frame_record;
    to->step_time = from->step_time;
    to->step_ticks = from->step_ticks;
    to->sprite_x = from->sprite_x;
    to->sprite_y = from->sprite_y;
    to->cell_x = from->cell_x;
    to->cell_y = from->cell_y;
    to->sprite_width = from->sprite_width;
    to->sprite_height = from->sprite_height;
}

TEST_F(Creation, ChoosingAClassReadsItsHeroWithThePreset) {
    struct preset {
        i8 weapon_choice;
        u16 equipment[equipment_slot_count];
    };
    // Per class, the weapon choice and the equipment slots creation puts on in place of
    // class_hero's 77.
    const preset presets[hero_class_count] = {
        {0, {5, 4, 0, 6, 5}}, {1, {5, 4, 0, 6, 0}}, {0, {5, 0, 1, 8, 0}}, {0, {3, 4, 1, 0, 0}}};
    const i32 reputations[hero_class_count] = {-30, 0, -100, 30};
    for (i32 k = 0; k < hero_class_count; ++k) {
        SCOPED_TRACE(k);
        click(control_class + k);
        unit expected = class_hero(k);
        expected.weapon_choice = presets[k].weapon_choice;
        std::memcpy(expected.equipment, presets[k].equipment, sizeof expected.equipment);
        // The facing of 6 and the drawn weapons replace class_hero's 2 and its running flag.
        expected.facing = 6;
        expected.flags = unit_flag_weapons_drawn;
        // The hero stands: the standing animation owns the animation fields.
        EXPECT_EQ(hero->action, action_stand);
        copy_animation_fields(&expected, hero);
        EXPECT_EQ(std::memcmp(hero, &expected, sizeof expected), 0);
        EXPECT_EQ(reputation, reputations[k]);
        EXPECT_EQ(shown_description(), description(description_class + k));
        EXPECT_GT(image_list_count + overlay_list_count, 0);  // the sheet was drawn again
    }
}

TEST_F(Creation, ChoosingAClassAgainTakesEveryRaiseBack) {
    click(control_class + 1);
    click(control_raise_attribute + attr_strength);
    click(control_raise_skill + skill_bow);
    ASSERT_EQ(attribute_raises[attr_strength], 1);
    // A raised attribute costs 2 points and a raised skill costs 1: 20 - 2 - 1 = 17.
    ASSERT_EQ(hero->free_points, 17);
    // Choosing the same class again reads its hero again, so every raise counter and every point
    // spent is undone.
    click(control_class + 1);
    EXPECT_EQ(hero->free_points, 20);
    EXPECT_EQ(hero->base_attributes[attr_strength], 30);
    EXPECT_EQ(hero->skills[skill_bow], 20);
    for (const u8 r : attribute_raises) EXPECT_EQ(r, 0);
    for (const u8 r : skill_raises) EXPECT_EQ(r, 0);
}

// The program stops; nothing is drawn from a hero that was never read.
TEST_F(Creation, AMissingOrShortWorldDatabaseStopsTheProgramAndKeepsTheHero) {
    struct row {
        const char* name;
        bool present;
        const char* message;
    };
    const row rows[] = {{"missing", false, "File with game resources not found (GAME.1)"},
                        {"one byte short", true, "Bad file GAME.1"}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Runs the setup again for each row so the files and shell state are fresh for every case.
        SetUp();
        // Class 3 is read first so there is a hero whose record can be checked to stay unchanged
        // when the read of class 1 fails.
        click(control_class + 3);
        const unit before = *hero;
        std::remove((folder.path() + "GAME.1").c_str());
        if (r.present) write_hero(1, class_hero(1), 1);
        click(control_class + 1);
        EXPECT_TRUE(quit_requested);
        EXPECT_STREQ(exit_message, r.message);
        EXPECT_EQ(exit_code, exit_code_fatal);
        EXPECT_EQ(std::memcmp(hero, &before, sizeof before), 0);
        EXPECT_EQ(image_list_count + overlay_list_count + text_list_count, 0);
    }
}

TEST_F(Creation, AttributePointsAreSpentAndOnlyRaisedOnesTakenBack) {
    click(control_class + 0);
    const i32 a = attr_dexterity;
    click(control_lower_attribute + a);  // never raised: nothing, no description
    EXPECT_EQ(hero->base_attributes[a], 30);
    EXPECT_EQ(hero->free_points, 20);
    EXPECT_EQ(shown_description(), "");

    // Raising an attribute moves both its base and its current value and costs 2 points: 20
    // becomes 18.
    click(control_raise_attribute + a);
    EXPECT_EQ(hero->base_attributes[a], 31);
    EXPECT_EQ(hero->attributes[a], 31);
    EXPECT_EQ(hero->free_points, 18);
    EXPECT_EQ(attribute_raises[a], 1);
    EXPECT_EQ(shown_description(), description(description_raise_attribute));

    click(control_lower_attribute + a);
    EXPECT_EQ(hero->base_attributes[a], 30);
    EXPECT_EQ(hero->attributes[a], 30);
    EXPECT_EQ(hero->free_points, 20);
    EXPECT_EQ(attribute_raises[a], 0);
    EXPECT_EQ(shown_description(), "");  // nothing left to lower
}

TEST_F(Creation, ARaiseThatIsNotAllowedChangesNothingAndShowsNoDescription) {
    struct row {
        const char* name;
        u8 attribute;
        u8 skill;
        u16 free_points;
        i32 control;
    };
    // The attribute limit is 150. An attribute needs 2 free points, so 1 is not enough. The sword
    // starts at 10, below the 25 that two weapons needs.
    const row rows[] = {
        {"attribute at 150", 150, 10, 20, control_raise_attribute + attr_strength},
        {"attribute with one free point", 30, 10, 1, control_raise_attribute + attr_strength},
        {"skill at its cap", 30, 37, 20, control_raise_skill + skill_sword},  // 30/4 + 30
        {"skill without free points", 30, 10, 0, control_raise_skill + skill_sword},
        {"two weapons without 25 in a one-handed skill", 30, 10, 20, control_raise_skill + skill_two_weapons},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        unit u = class_hero(0);
        // Every attribute is set, so a row's value reaches strength and also feeds the skill cap.
        std::memset(u.base_attributes, r.attribute, sizeof u.base_attributes);
        std::memset(u.attributes, r.attribute, sizeof u.attributes);
        u.skills[skill_sword] = r.skill;
        u.free_points = r.free_points;
        // Overwrites GAME.0 before class 0 is clicked, so the row's hero is the one read.
        write_hero(0, u);
        click(control_class + 0);
        const unit before = *hero;
        // The description is checked on hover as well as after the click: a raise that is not
        // allowed never names itself.
        hover(r.control);
        EXPECT_EQ(shown_description(), "");
        click(r.control);
        EXPECT_EQ(std::memcmp(hero, &before, sizeof before), 0);
        EXPECT_EQ(shown_description(), "");
    }
}

TEST_F(Creation, SkillPointsAreSpentAndOnlyRaisedOnesTakenBack) {
    click(control_class + 2);
    const i32 s = skill_sword;
    // Class 2's sword starts at 12 and was never raised, so lowering it does nothing.
    click(control_lower_skill + s);
    EXPECT_EQ(hero->skills[s], 12);
    EXPECT_EQ(hero->free_points, 20);
    EXPECT_EQ(shown_description(), "");

    // Each skill raise costs 1: the sword goes from 12 to 14 and the free points from 20 to 18.
    click(control_raise_skill + s);
    click(control_raise_skill + s);
    EXPECT_EQ(hero->skills[s], 14);
    EXPECT_EQ(hero->free_points, 18);
    EXPECT_EQ(skill_raises[s], 2);
    EXPECT_EQ(shown_description(), description(description_raise_skill));
    hover(control_lower_skill + s);
    EXPECT_EQ(shown_description(), description(description_lower_skill));

    // Only one raise is taken back: the sword goes to 13, one point is returned, and one raise is
    // still counted.
    click(control_lower_skill + s);
    EXPECT_EQ(hero->skills[s], 13);
    EXPECT_EQ(hero->free_points, 19);
    EXPECT_EQ(skill_raises[s], 1);
}

// Strength and dexterity cap the sword and the bow (learning 0): the caps
// fall with strength, and each skill raised in this creation comes down
// with them, a point back per step; a skill above its cap from the start
// stays.
TEST_F(Creation, LoweringAnAttributeBringsRaisedSkillsDownToTheirCaps) {
    unit u = class_hero(0);
    std::memset(u.base_attributes, 20, sizeof u.base_attributes);
    std::memset(u.attributes, 20, sizeof u.attributes);
    // Learning is 0 so that the caps in this test change only with strength.
    u.base_attributes[attr_learning] = u.attributes[attr_learning] = 0;
    u.skills[skill_sword] = 20;
    u.skills[skill_bow] = 20;
    u.skills[skill_crossbow] = 30;  // cap: dexterity 20
    u.free_points = 20;
    write_hero(0, u);
    click(control_class + 0);
    // Four raises cost 8 points and take strength from 20 to 24. The three skill raises cost 3
    // more, which leaves 20 - 8 - 3 = 9.
    for (int i = 0; i < 4; ++i) click(control_raise_attribute + attr_strength);  // caps 22
    click(control_raise_skill + skill_sword);
    click(control_raise_skill + skill_sword);
    click(control_raise_skill + skill_bow);
    ASSERT_EQ(hero->skills[skill_sword], 22);
    ASSERT_EQ(hero->skills[skill_bow], 21);
    ASSERT_EQ(hero->free_points, 9);

    // Strength falls to 23 and the caps to 21. The sword loses one raised point, so the hero gets
    // 2 + 1 points back: 9 + 3 = 12. The bow at 21 is within the cap and keeps its raise.
    click(control_lower_attribute + attr_strength);  // caps 21
    EXPECT_EQ(hero->skills[skill_sword], 21);
    EXPECT_EQ(skill_raises[skill_sword], 1);
    EXPECT_EQ(hero->skills[skill_bow], 21);
    EXPECT_EQ(skill_raises[skill_bow], 1);
    EXPECT_EQ(hero->free_points, 12);

    // Three more lowerings give back 6 points, and the sword and bow give back 1 each, so 12 + 8 =
    // 20. The crossbow at 30 was never raised in this creation, so it stays above its cap.
    for (int i = 0; i < 3; ++i) click(control_lower_attribute + attr_strength);  // caps 20
    EXPECT_EQ(hero->skills[skill_sword], 20);
    EXPECT_EQ(hero->skills[skill_bow], 20);
    EXPECT_EQ(hero->skills[skill_crossbow], 30);
    for (const u8 r : skill_raises) EXPECT_EQ(r, 0);
    EXPECT_EQ(hero->free_points, 20);
    EXPECT_EQ(std::memcmp(hero->base_attributes, u.base_attributes, sizeof u.base_attributes), 0);
}

TEST_F(Creation, TheDescriptionNamesWhatLiesUnderThePointer) {
    click(control_class + 3);
    // The bow is raised so that its lower control has a raise to take back and shows a
    // description.
    click(control_raise_skill + skill_bow);
    struct row {
        const char* name;
        i32 control;
        i32 description;
    };
    const row rows[] = {
        {"a hero", control_class + 2, description_class + 2},
        {"an attribute's name", control_attribute_name + attr_intelligence, description_attribute + attr_intelligence},
        {"the last skill's name", control_skill_name + skill_village_management,
         description_skill + skill_village_management},
        {"sorcery's raise, one row lower", control_raise_skill + skill_sorcery, description_raise_skill},
        {"the maximum weight", control_max_weight, description_max_weight},
        {"the maximum squad", control_max_squad, description_max_squad},
        {"the free experience", control_free_points, description_free_points},
        {"an attribute that can be raised", control_raise_attribute + attr_charisma, description_raise_attribute},
        {"an attribute not raised", control_lower_attribute + attr_charisma, description_none},
        {"a skill raised", control_lower_skill + skill_bow, description_lower_skill},
        {"the start button", control_start, description_none},
        {"the back button", control_back, description_none},
        {"the figure", control_figure, description_none},
        {"the text box", control_description, description_none},
    };
    // A snapshot of the hero before hovering; at the end it shows that hovering over the rows and
    // clicking empty space changed nothing.
    const unit before = *hero;
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        hover(r.control);
        EXPECT_EQ(shown_description(), r.description == description_none ? "" : description(r.description));
        EXPECT_GT(overlay_list_count, 0);  // the sheet under it
    }
    // The point (0, 0) lies on no control, as the rect test shows, so the sheet shows the general
    // description.
    tick_at(0, 0, false);
    EXPECT_EQ(shown_description(), description(description_general));
    tick_at(0, 0, true);  // a click on no control too
    EXPECT_EQ(shown_description(), description(description_general));
    EXPECT_EQ(std::memcmp(hero, &before, sizeof before), 0);
    EXPECT_EQ(game_mode, mode_new_hero);
}

TEST_F(Creation, ClicksOnTheNamesTheFigureOrTheTextBoxChangeNothing) {
    click(control_class + 0);
    const unit before = *hero;
    // Start and back are skipped because they change the mode; every other control from the names
    // onward is clicked.
    for (i32 n = control_attribute_name; n < creation_rect_count; ++n) {
        if (n == control_start || n == control_back) continue;
        SCOPED_TRACE(n);
        click(n);
        EXPECT_EQ(std::memcmp(hero, &before, sizeof before), 0);
        EXPECT_EQ(game_mode, mode_new_hero);
        // A click that changes nothing queues no drawing at all.
        EXPECT_EQ(image_list_count + overlay_list_count + text_list_count, 0);
    }
}

TEST_F(Creation, StartGoesOnToTheNewGameAndBackToTheMenuWithoutAGame) {
    click(control_class + 1);
    click(control_start);
    EXPECT_EQ(game_mode, mode_start_game);
    EXPECT_EQ(shown_description(), "");

    // A game is marked as in progress so the test can see back clear it; return_mode records that
    // the menu was entered from creation.
    game_mode = mode_new_hero;
    game_in_progress = 1;
    click(control_back);
    EXPECT_EQ(game_mode, mode_enter_menu);
    EXPECT_EQ(return_mode, mode_new_hero);
    EXPECT_EQ(game_in_progress, 0);
}

TEST_F(Creation, TheControlsLieWhereTheSheetDrawsThem) {
    struct row {
        i32 x, y, control;
    };
    // Some points sit on edges: (930, 666) lies between skill raises 15 and 16, and (930, 149)
    // lies between attribute rows. Column 547 is inside the figure and 548 is not.
    const row rows[] = {
        {191, 109, control_class + 0},   {266, 333, control_class + 1},
        {335, 244, control_class + 2},   {409, 200, control_class + 3},
        {930, 131, control_raise_attribute},  {990, 248, control_lower_attribute + 5},
        {930, 346, control_raise_skill},      {960, 663, control_raise_skill + 15},
        {930, 666, -1},                       {930, 667, control_raise_skill + 16},
        {990, 743, control_lower_skill + 19},
        {620, 131, control_attribute_name},   {925, 743, control_skill_name + 19},
        {700, 280, control_max_weight},       {700, 300, control_max_squad},
        {990, 63, control_free_points},       {100, 699, control_start},
        {520, 717, control_back},             {547, 75, control_figure},
        {550, 696, control_description},      {930, 149, -1},
        {548, 75, -1},                        {0, 0, -1},
    };
    for (const row& r : rows) EXPECT_EQ(find_rect(r.x, r.y, creation_rects.data()), r.control) << r.x << "," << r.y;
    // The table holds one more entry past the last control, with x1 set to -1, which marks where
    // it ends.
    EXPECT_EQ(creation_rects[creation_rect_count].x1, -1);
}

TEST_F(Creation, TheDisplayItemsDressTheHeroOnTheSheet) {
    set_display_items();
    const struct {
        i8 category;
        u8 type;
    } expected[] = {{2, 190}, {2, 189}, {0, 104}, {1, 115}, {0, 101}, {3, 131},
                    {3, 199}, {3, 165}, {1, 118}, {0, 106}, {0, 108}};
    // The display items start at items[1], so item i + 1 is checked against expected[i], and the
    // first slot after them, items[12], must stay free.
    for (i32 i = 0; i < 11; ++i) {
        EXPECT_EQ(items[i + 1].category, expected[i].category) << i + 1;
        EXPECT_EQ(items[i + 1].type, expected[i].type) << i + 1;
    }
    EXPECT_TRUE(item_is_free(&items[12]));
}

}  // namespace
