// The creation sheet: its pictures and buttons, the hero's values with their
// colours and marks, the weight and squad, the figure drawn off screen, and
// the descriptions wrapped into their box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/interface_pictures.h"
#include "gfx/draw2d.h"
#include "gfx/draw_requests.h"
#include "gfx/fonts.h"
#include "base/cp866.h"
#include "shell/creation.h"
#include "support/fixture_bytes.h"
#include "support/queued_texts.h"
#include "support/unit_records.h"
#include "ui/hero_sheet.h"
#include "ui/item_legends.h"
#include "ui/sheet_labels.h"
#include "units/character_rules.h"
#include "view/location_view.h"
#include "world/cell_map.h"

namespace {

using test_support::queued_text;

// Pictures 503 to 511: 503 is the background, 504 to 507 are the class pictures, 508/509 are the
// back button and 510/511 the start button, each in its normal and pressed form.
constexpr i32 first_sheet_image = 503, sheet_image_count = 9;

class HeroSheet : public ::testing::Test {
protected:
    // Holds the sprite bytes the screen pictures are read from; screen_block points into it for
    // the length of each test.
    std::vector<u8> block;
    void SetUp() override {
        test_support::reset_unit_records();
        empty_draw_lists();
        std::memset(attribute_raises, 0, sizeof attribute_raises);
        std::memset(skill_raises, 0, sizeof skill_raises);
        // The nine pictures of the screen, each a 4 x 4 square of its own colour.
        for (i32 i = 0; i < sheet_image_count; ++i) {
            // The offset is taken before the append, so each image points at the start of its own
            // sprite.
            image_table[first_sheet_image + i].offset = static_cast<u32>(block.size());
            // A different colour for each picture keeps them apart in the image data.
            fixture::append(block, fixture::solid_sprite16(4, 4, static_cast<u16>(0x100 + i)));
        }
        // screen_block points into the vector's storage, so nothing may be appended to block after
        // this line or the pointer could be left dangling.
        screen_block = block.data();
        screen_block_fill = static_cast<u32>(block.size());
        // Level 3 and 20 free points are what the heading test reads back; every base and current
        // attribute starts at 30.
        hero->level = 3;
        hero->free_points = 20;
        std::memset(hero->base_attributes, 30, sizeof hero->base_attributes);
        std::memset(hero->attributes, 30, sizeof hero->attributes);
    }
    void TearDown() override {
        // Resets the offsets and pointers set up in SetUp so the nine pictures do not point into
        // the freed block in later tests.
        for (i32 i = 0; i < sheet_image_count; ++i) image_table[first_sheet_image + i].offset = image_offset_none;
        screen_block = nullptr;
        screen_block_fill = 0;
        empty_draw_lists();
        // The figure test fills the cell map, so it is zeroed here for the tests that follow.
        std::fill(cell_map, cell_map + cell_count, 0u);
    }
    // Whether interface picture `image` is queued on the overlay list at (x, y).
    static bool overlay_at(i32 image, i32 x, i32 y) {
        for (i32 i = 0; i < overlay_list_count; ++i) {
            const draw_request& r = overlay_list[i];
            if (overlay_list_pictures[r.image] == interface_picture(image) && r.x == x && r.y == y) return true;
        }
        return false;
    }
    static bool any_overlay_of(i32 image) {
        for (i32 i = 0; i < overlay_list_count; ++i)
            if (overlay_list_pictures[overlay_list[i].image] == interface_picture(image)) return true;
        return false;
    }
    // The text that ends at x `right` on row y; null when there is none.
    static const queued_text* text_ending_at(const std::vector<queued_text>& texts, i32 right, i32 y) {
        for (const queued_text& t : texts)
            if (t.y == y && t.x + text_width(t.font, t.text.c_str()) == right) return &t;
        return nullptr;
    }
};

TEST_F(HeroSheet, TheBackgroundAndTheHerosClassPicture) {
    struct row {
        i8 body_type;
        i32 picture;  // -1 none
        i32 x, y;
    };
    // Body types 0 and 6 both give picture 504 at (191, 109); 1 to 3 give 505 to 507 at their own
    // corners; 4 and -1 draw no class picture at all.
    const row rows[] = {{0, 504, 191, 109}, {1, 505, 191, 244}, {2, 506, 335, 244},
                        {3, 507, 335, 109}, {6, 504, 191, 109}, {4, -1, 0, 0}, {-1, -1, 0, 0}};
    for (const row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.body_type));
        empty_draw_lists();
        hero->body_type = r.body_type;
        draw_hero_sheet(sheet_no_button_pressed);
        ASSERT_GE(image_list_count, 1);
        // The background, picture 503, is always the first image queued and starts at x 0.
        EXPECT_EQ(image_list_pictures[image_list[0].image], interface_picture(first_sheet_image));
        EXPECT_EQ(image_list[0].x, 0);
        if (r.picture >= 0) {
            EXPECT_TRUE(overlay_at(r.picture, r.x, r.y));
        }
        // Exactly the expected class picture is queued and none of the other three.
        for (i32 k = 504; k <= 507; ++k) EXPECT_EQ(any_overlay_of(k), k == r.picture) << k;
    }
}

TEST_F(HeroSheet, TheButtonsShowPressedAsAsked) {
    struct row {
        i32 buttons, start, back;
    };
    const row rows[] = {{sheet_no_button_pressed, 510, 508}, {sheet_start_pressed, 511, 508},
                        {sheet_back_pressed, 510, 509}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.buttons);
        empty_draw_lists();
        draw_hero_sheet(r.buttons);
        EXPECT_TRUE(overlay_at(r.start, 130, 702));
        EXPECT_TRUE(overlay_at(r.back, 410, 702));
        // The other state of each button is not drawn, so a pressed button replaces its normal
        // picture rather than being drawn over it.
        EXPECT_FALSE(any_overlay_of(r.start == 510 ? 511 : 510));
        EXPECT_FALSE(any_overlay_of(r.back == 508 ? 509 : 508));
    }
}

TEST_F(HeroSheet, TheHeadingShowsLevelReputationAndFreeExperience) {
    reputation = -20;
    draw_hero_sheet(sheet_no_button_pressed);
    const auto texts = test_support::queued_texts();
    ASSERT_NE(test_support::text_at(texts, 658, 44), nullptr);
    EXPECT_EQ(test_support::text_at(texts, 658, 44)->text, std::string("Уровень"_cp866));
    ASSERT_NE(test_support::text_at(texts, 748, 44), nullptr);
    EXPECT_EQ(test_support::text_at(texts, 748, 44)->text, "3");
    ASSERT_NE(test_support::text_at(texts, 786, 59), nullptr);
    // A reputation of -20 gives the same title as in the descriptions test's title table.
    EXPECT_EQ(test_support::text_at(texts, 786, 59)->text, std::string("Сбившийся с пути"_cp866));
    const char* label = sheet_labels[label_free_points].text;
    ASSERT_NE(test_support::text_at(texts, 786, 44), nullptr);
    EXPECT_STREQ(test_support::text_at(texts, 786, 44)->text.c_str(), label);
    // The free points start 10 pixels past the end of their label: 796 is 786 plus 10, plus the
    // label's width in the brown font.
    const queued_text* points = test_support::text_at(texts, 796 + text_width(&font_brown, label), 44);
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->text, "20");
    // Every heading text is clipped to the whole screen, x from 0 and y up to 767.
    for (const queued_text& t : texts) {
        EXPECT_EQ(t.clip_x0, 0);
        EXPECT_EQ(t.clip_y1, 767);
    }
}

// A value raised in this creation shows white with a "_"; "+" while the
// line can still be raised.
TEST_F(HeroSheet, ValueLinesShowRaisesAndWhatCanStillBeRaised) {
    // Charisma 31 with one raise recorded must show in white with both marks.
    hero->base_attributes[attr_charisma] = hero->attributes[attr_charisma] = 31;
    attribute_raises[attr_charisma] = 1;
    // Dexterity at 150 shows no "+", so 150 is as far as an attribute can be raised here.
    hero->base_attributes[attr_dexterity] = hero->attributes[attr_dexterity] = 150;
    hero->skills[skill_sword] = 12;
    skill_raises[skill_sword] = 2;
    // Setting the bow to skill_cap removes its "+"; its value text is not compared, only its font.
    hero->skills[skill_bow] = static_cast<u8>(skill_cap(hero, skill_bow));
    struct row {
        const char* name;
        i32 label, y;
        const char* value;
        const glyph_font* font;
        bool plus, underscore;
    };
    // Labels end at x 870 and values at 920, while "+" and "_" start at 950 and 970; attribute
    // rows start at y 130, skill rows at 345.
    const row rows[] = {
        {"charisma raised", label_first_attribute + attr_charisma, 130, "31", &font_white, true, true},
        {"dexterity at 150", label_first_attribute + attr_dexterity, 150, "150", &font_brown, false, false},
        {"endurance untouched", label_first_attribute + attr_endurance, 230, "30", &font_brown, true, false},
        {"unarmed untouched", label_first_skill + skill_unarmed, 345, "0", &font_brown, true, false},
        {"sword raised", label_first_skill + skill_sword, 405, "12", &font_white, true, true},
        {"bow at its cap", label_first_skill + skill_bow, 545, nullptr, &font_brown, false, false},
        {"two weapons needs 25 elsewhere", label_first_skill + skill_two_weapons, 365, "0", &font_brown, false,
         false},
        {"village management, the last", label_first_skill + skill_village_management, 725, "0", &font_brown,
         true, false},
    };
    draw_hero_sheet(sheet_no_button_pressed);
    const auto texts = test_support::queued_texts();
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const queued_text* label = text_ending_at(texts, 870, r.y);
        ASSERT_NE(label, nullptr);
        EXPECT_STREQ(label->text.c_str(), sheet_labels[r.label].text);
        EXPECT_EQ(label->font, &font_brown);
        const queued_text* value = text_ending_at(texts, 920, r.y);
        ASSERT_NE(value, nullptr);
        // A null value skips the text comparison but the font is still checked.
        if (r.value) {
            EXPECT_EQ(value->text, r.value);
        }
        EXPECT_EQ(value->font, r.font);
        const queued_text* plus = test_support::text_at(texts, 950, r.y);
        const queued_text* underscore = test_support::text_at(texts, 970, r.y);
        EXPECT_EQ(plus != nullptr, r.plus);
        EXPECT_EQ(underscore != nullptr, r.underscore);
        if (plus) {
            EXPECT_EQ(plus->text, "+");
            EXPECT_EQ(plus->font, &font_green);
        }
        if (underscore) {
            EXPECT_EQ(underscore->text, "_");
            EXPECT_EQ(underscore->font, &font_green);
        }
    }
}

TEST_F(HeroSheet, MaximumWeightAndSquadFollowEnduranceAndCharisma) {
    struct row {
        u8 charisma, endurance;
        const char* squad;
        const char* weight;
    };
    // The weights agree with 20 plus endurance divided by three, shown to one decimal: 30 gives
    // 30.0, 31 gives 30.3, 0 gives 20.0 and 255 gives 105.0; the squad is 7 for both 130 and 255
    // charisma, so it stops rising at 7.
    const row rows[] = {{130, 30, "7", "30.0"}, {100, 31, "6", "30.3"}, {19, 0, "1", "20.0"},
                        {255, 255, "7", "105.0"}};
    for (const row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.charisma));
        empty_draw_lists();
        hero->attributes[attr_charisma] = r.charisma;
        hero->attributes[attr_endurance] = r.endurance;
        draw_hero_sheet(sheet_no_button_pressed);
        const auto texts = test_support::queued_texts();
        const queued_text* weight_label = text_ending_at(texts, 870, 270);
        const queued_text* squad_label = text_ending_at(texts, 870, 290);
        ASSERT_TRUE(weight_label && squad_label);
        EXPECT_STREQ(weight_label->text.c_str(), sheet_labels[label_max_weight].text);
        EXPECT_STREQ(squad_label->text.c_str(), sheet_labels[label_max_squad].text);
        ASSERT_NE(text_ending_at(texts, 920, 270), nullptr);
        ASSERT_NE(text_ending_at(texts, 920, 290), nullptr);
        EXPECT_EQ(text_ending_at(texts, 920, 270)->text, r.weight);
        EXPECT_EQ(text_ending_at(texts, 920, 290)->text, r.squad);
    }
}

// The figure is drawn into a picture of its own (not into the cell map's
// storage, which the drawing itself reads), cleared each time, and shown
// 160 x 160 with black transparent; the screen's drawing state is put back
// afterwards.
TEST_F(HeroSheet, TheFigureIsDrawnOffScreenAndQueuedAsARawPicture) {
    // Zero here becomes 1 after the draw, so the sheet puts the main-pass flag back to 1
    // afterwards.
    view_main_pass = 0;
    // Filled so the count below can show that drawing the figure left every cell unchanged.
    std::fill(cell_map, cell_map + cell_count, cell_see_through);
    draw_hero_sheet(sheet_no_button_pressed);
    const draw_request* figure = nullptr;
    for (i32 i = 0; i < overlay_list_count; ++i)
        if (overlay_list[i].palette == request_raw_keyed) figure = &overlay_list[i];
    ASSERT_NE(figure, nullptr);
    // The figure is queued at (547, 75) with clip corners 706 and 234, a 160 by 160 square.
    EXPECT_EQ(figure->x, 547);
    EXPECT_EQ(figure->y, 75);
    EXPECT_EQ(figure->clip_x0, 547);
    EXPECT_EQ(figure->clip_y0, 75);
    EXPECT_EQ(figure->clip_x1, 706);
    EXPECT_EQ(figure->clip_y1, 234);
    EXPECT_EQ(view_main_pass, 1);
    // The surface width and the clip rectangle are back to the full 1024 by 768 screen once the
    // figure is drawn.
    EXPECT_EQ(surface_width, 1024);
    EXPECT_EQ(clip_rect.x0, 0);
    EXPECT_EQ(clip_rect.y0, 0);
    EXPECT_EQ(clip_rect.x1, 1023);
    EXPECT_EQ(clip_rect.y1, 767);

    // The figure has a picture of its own: the cells, which the figure's
    // drawing reads, keep what they hold.
    EXPECT_EQ(std::count(cell_map, cell_map + cell_count, cell_see_through), cell_count);

    // The queued picture is const, so it is cast to write a nonzero pattern over the span the test
    // checks; after a second draw every one of those pixels must be zero, which shows the picture
    // is cleared each time.
    u16* pixels = const_cast<u16*>(static_cast<const u16*>(overlay_list_pictures[figure->image]));
    std::fill(pixels, pixels + 160 * 256, u16{0x7FFF});
    empty_draw_lists();
    draw_hero_sheet(sheet_no_button_pressed);
    EXPECT_TRUE(std::all_of(pixels, pixels + 160 * 256, [](u16 p) { return p == 0; }));
}

TEST_F(HeroSheet, EachDescriptionIsWrappedIntoItsBox) {
    // Each creation description is drawn alone and its lines are read back from the queued texts.
    for (i32 n = 0; n < creation_description_count; ++n) {
        SCOPED_TRACE(n);
        empty_draw_lists();
        draw_sheet_description(n);
        const auto lines = test_support::queued_texts();
        ASSERT_FALSE(lines.empty());
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const queued_text& line = lines[i];
            EXPECT_EQ(line.x, 52);
            // Lines start at y 410 and step down 15 pixels each, all at x 52 in the brown font and
            // narrower than 498.
            EXPECT_EQ(line.y, 410 + 15 * static_cast<i32>(i));
            EXPECT_EQ(line.clip_x0, 52);
            EXPECT_EQ(line.clip_y0, line.y);
            EXPECT_EQ(line.font, &font_brown);
            EXPECT_LT(text_width(&font_brown, line.text.c_str()), 498);
            joined += line.text;
        }
        // Joined without separators the lines equal the legend, so wrapping drops no character,
        // spaces included.
        EXPECT_EQ(joined, item_legends[first_creation_legend + n]);
        // The last line's bottom, its y plus 15, stays at or above 697.
        EXPECT_LE(lines.back().y + 15, 697);  // the last line ends inside the box
    }
    // Indexes just outside the range on both sides queue no text.
    for (const i32 outside : {-1, creation_description_count}) {
        empty_draw_lists();
        draw_sheet_description(outside);
        EXPECT_EQ(text_list_count, 0);
    }
}

}  // namespace
