// What the options screen and the slot lists queue: which rows carry the
// check mark, where the mark and the texts go, and which name each slot shows.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "base/cp866.h"
#include "data/game_data.h"
#include "data/interface_pictures.h"
#include "data/save_slots.h"
#include "data/settings.h"
#include "gfx/draw_requests.h"
#include "gfx/fonts.h"
#include "shell/game_state.h"
#include "shell/menu_tables.h"
#include "support/screen_set.h"
#include "ui/menu_screens.h"

namespace {

using test_support::screen_set;

// A 15 x 12 check mark sits 8 right of and 9 below a row's corner.
constexpr i32 mark_dx = 8, mark_dy = 9;

class MenuScreens : public ::testing::Test {
protected:
    screen_set pictures{{{498, fixture::solid_sprite16(20, 20, 1)},
                         {499, fixture::solid_sprite16(15, 12, 2)},
                         {510, fixture::solid_sprite16(30, 30, 3)},
                         {511, fixture::solid_sprite16(30, 30, 4)}}};
    void SetUp() override {
        empty_draw_lists();
        default_settings();
    }
    void TearDown() override { empty_draw_lists(); }

    // Everything off, the hard difficulty: only row 12 is marked.
    static void all_off() {
        for (i32* s : {&animated_water, &glowing_flames, &cast_shadows, &day_night_tint, &night_lighting, &music_on,
                       &sound_on, &item_legend_on, &auto_run})
            *s = 0;
        panel_backdrop = 1;
        difficulty = 0;
    }

    // The rows whose check mark draw_options queued; a mark anywhere but at
    // a row's place fails the test.
    static std::set<i32> marked_rows() {
        std::set<i32> rows;
        const void* mark = interface_picture(499);
        for (i32 i = 0; i < overlay_list_count; ++i) {
            const draw_request& r = overlay_list[i];
            if (overlay_list_pictures[r.image] != mark) continue;
            i32 found = -1;
            for (i32 row = 0; row <= option_panel_backdrop; ++row)
                if (options_rects[row].x1 + mark_dx == r.x && options_rects[row].y1 + mark_dy == r.y) found = row;
            EXPECT_GE(found, 0) << "a check mark at " << r.x << ", " << r.y;
            rows.insert(found);
        }
        return rows;
    }
};

TEST_F(MenuScreens, EachOptionMarksItsOwnRow) {
    struct row {
        const char* name;
        i32* setting;
        i32 value;
        std::set<i32> marked;
    };
    const row rows[] = {
        {"nothing on", nullptr, 0, {option_hard}},
        {"water", &animated_water, 1, {option_animated_water, option_hard}},
        {"flames", &glowing_flames, 1, {option_glowing_flames, option_hard}},
        {"shadows", &cast_shadows, 1, {option_cast_shadows, option_hard}},
        {"day and night", &day_night_tint, 1, {option_day_night_tint, option_hard}},
        {"night lighting", &night_lighting, 1, {option_night_lighting, option_hard}},
        {"music", &music_on, 1, {option_music, option_hard}},
        {"sound", &sound_on, 1, {option_sound, option_hard}},
        {"item legend", &item_legend_on, 1, {option_item_legend, option_hard}},
        {"auto run", &auto_run, 1, {option_auto_run, option_hard}},
        // The backdrop's row is marked while the backdrop is off.
        {"panel backdrop off", &panel_backdrop, 0, {option_panel_backdrop, option_hard}},
        {"easy", &difficulty, 2, {option_easy}},
        {"normal", &difficulty, 1, {option_normal}},
        {"difficulty 4", &difficulty, 4, {option_hard}},
    };
    for (const row& r : rows) {
        all_off();
        if (r.setting) *r.setting = r.value;
        draw_options();
        EXPECT_EQ(marked_rows(), r.marked) << r.name;
    }
}

TEST_F(MenuScreens, TheFontSamplesSitInTheirRowsInTheirFonts) {
    legend_font = &font_green;
    status_font = &font_brown;
    overlay_list_count = 5;  // left by an earlier screen: the options screen starts its own
    draw_options();
    EXPECT_EQ(image_list_pictures[image_list[0].image], interface_picture(498));
    ASSERT_EQ(text_list_count, 2);
    const struct {
        i32 row;
        const glyph_font* font;
    } samples[] = {{option_legend_font, &font_green}, {option_status_font, &font_brown}};
    for (i32 i = 0; i < 2; ++i) {
        const draw_request& r = text_list[i];
        EXPECT_EQ(r.x, options_rects[samples[i].row].x1 + mark_dx) << i;
        EXPECT_EQ(r.y, options_rects[samples[i].row].y1 + mark_dy) << i;
        EXPECT_EQ(text_list_fonts[r.image], samples[i].font) << i;
        EXPECT_STREQ(text_list_strings[r.image], "Хедран"_cp866) << i;
    }
    for (i32 i = 0; i < overlay_list_count; ++i)
        EXPECT_EQ(overlay_list_pictures[overlay_list[i].image], interface_picture(499)) << i;
}

// Each slot's name sits 3 right of and 5 below its corner, in brown; the
// slot under the pointer in white, showing while saving the name the save
// will get and while loading its own.
TEST_F(MenuScreens, TheSlotListsShowEachSlotsNameAndTheNewNameOnlyWhileSaving) {
    for (i32 i = 0; i < save_slot_count; ++i) std::snprintf(save_slot_names[i], save_name_size, "slot %d", i);
    std::strcpy(save_name, "new name");
    save_slot = 3;
    for (const i32 saving : {0, 1}) {
        empty_draw_lists();
        draw_save_slots(saving);
        ASSERT_EQ(image_list_count, 1) << saving;
        EXPECT_EQ(image_list_pictures[image_list[0].image], interface_picture(saving ? 511 : 510)) << saving;
        ASSERT_EQ(text_list_count, save_slot_count) << saving;
        for (i32 i = 0; i < save_slot_count; ++i) {
            const draw_request& r = text_list[i];
            const i32 x = save_slot_rects[i].x1 + 3, y = save_slot_rects[i].y1 + 5;
            EXPECT_EQ(r.x, x) << saving << " " << i;
            EXPECT_EQ(r.y, y) << saving << " " << i;
            EXPECT_EQ(r.clip_x0, x) << saving << " " << i;
            EXPECT_EQ(r.clip_y0, y) << saving << " " << i;
            EXPECT_EQ(text_list_fonts[r.image], i == 3 ? &font_white : &font_brown) << saving << " " << i;
            const std::string shown = i == 3 && saving ? "new name" : "slot " + std::to_string(i);
            EXPECT_EQ(std::string(text_list_strings[r.image]), shown) << saving << " " << i;
        }
    }
}

}  // namespace
