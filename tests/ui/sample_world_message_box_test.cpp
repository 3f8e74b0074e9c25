// The message box a raid puts over a location's picture, on the sample
// world: its text stays inside the box, and closing it with its OK button
// leaves the game screen as closing the picture alone does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/cp866.h"
#include "base/process.h"
#include "data/interface_pictures.h"
#include "data/random.h"
#include "data/settings.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/fonts.h"
#include "gfx/frame_buffer.h"
#include "shell/creation.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "support/frame_support.h"
#include "support/harness/startup_harness.h"
#include "support/sample_run.h"
#include "sample/sample_world_map.h"
#include "sample/sample_world_places.h"
#include "support/start_state.h"
#include "support/unit_records.h"
#include "ui/frame.h"
#include "ui/info_panel.h"
#include "ui/panels.h"
#include "world/locations.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

namespace pl = sample_world::places;
namespace sw = sample_world;

// What a raid says, as the player reads it.
const char* const raid_messages[] = {
    "Поселение захвачено воинами клана Желтых собак пустыни"_cp866z,
    "Поселение отразило нападение воинов клана Желтых собак пустыни"_cp866z,
};
constexpr i32 box_x = 400, box_y = 250, ok_button_top = 325;
constexpr u32 ok_button_code = 0xca;
// The meadow cell south-east of Kiringholm names no place: it leads into
// the thicket.
constexpr i32 meadow_row = 10, meadow_col = 2;

class SampleWorldMessageBox : public fixture::data_files_test {
protected:
    void SetUp() override {
        data_files_test::SetUp();
        std::strcpy(data_dir, test_support::sample_world_folder().path().c_str());
        frame_support::open_test_display(green_mask_565);
        ASSERT_EQ(start_up(16), 1) << exit_message;
        ASSERT_EQ(read_worldmap_res(), 1);
        // The hero is made in the first unit record and every option is
        // off (no sound draws a pitch), whatever a test before left.
        test_support::reset_unit_records();
        test_support::clear_settings();
        status_font = &font_brown;
        legend_font = &font_white;
        ASSERT_EQ(choose_class(2), 1);
        random_seed = 1;
        game_mode = mode_start_game;
        start_game_tick();
        ASSERT_EQ(game_mode, mode_in_game) << exit_message;
    }
    void TearDown() override {
        close_display();
        panel_mode = panel_map;
        message_box_shown = 0;
        data_files_test::TearDown();
    }

    // The party arrives in the thicket from the meadow and its picture is
    // shown, with a raid's box over it when asked; the OK button's place is
    // clicked, which closes the box and the picture, or the picture alone.
    // The visible screen a few frames later.
    static std::vector<u16> screen_after_the_arrival(bool box) {
        party_map_x = static_cast<float>(sw::cell_left(meadow_col) + 13);
        party_map_y = static_cast<float>(sw::cell_top(meadow_row) + 14);
        update_party_cell();
        arrive_at_location(0);
        render_frame();  // the picture; the next tick carries the party there
        game_tick();
        render_frame();
        EXPECT_EQ(current_location, pl::forest);
        EXPECT_EQ(game_mode, mode_location_picture);
        if (box) {
            message_box_shown = -pl::village;
            std::strcpy(message_box_text, raid_messages[0]);
            render_frame();
        }
        hover_code = ok_button_code;
        close_location_picture(0);
        EXPECT_EQ(game_mode, mode_in_game);
        for (int k = 0; k < 3; ++k) render_frame();
        std::vector<u16> screen;
        for (int y = 0; y < screen_height; ++y)
            for (int x = 0; x < screen_width; ++x) screen.push_back(frame_support::screen_at(x, y));
        return screen;
    }
};

// The pixels where the box with the text differs from the box alone.
struct text_extent {
    i32 x0 = screen_width, y0 = screen_height, x1 = -1, y1 = -1;
};

text_extent text_in_the_box(const char* text) {
    std::vector<u16> alone(static_cast<std::size_t>(screen_width) * screen_height, 0x1234);
    std::vector<u16> with_text = alone;
    set_surface_width(screen_width);
    message_box_shown = -pl::village;
    for (std::vector<u16>* surface : {&alone, &with_text}) {
        std::strcpy(message_box_text, surface == &alone ? "" : text);
        frame_pixels = surface->data();
        set_clip(0, 0, screen_width - 1, screen_height - 1);
        draw_message_box();
    }
    frame_pixels = nullptr;
    text_extent e;
    for (i32 y = 0; y < screen_height; ++y)
        for (i32 x = 0; x < screen_width; ++x) {
            const std::size_t k = static_cast<std::size_t>(y) * screen_width + x;
            if (alone[k] == with_text[k]) continue;
            e = {std::min(e.x0, x), std::min(e.y0, y), std::max(e.x1, x), std::max(e.y1, y)};
        }
    return e;
}

TEST_F(SampleWorldMessageBox, ARaidsTextStaysInsideTheBoxAboveItsButton) {
    const auto* box = static_cast<const rle_sprite*>(interface_picture(174));
    ASSERT_NE(box, nullptr);
    // The box's frame takes its outermost pixels; the text keeps clear of
    // them by as much on the right as it stands in from the left.
    constexpr i32 frame = 6, text_left = 430;
    for (const char* text : raid_messages) {
        SCOPED_TRACE(text);
        const text_extent e = text_in_the_box(text);
        ASSERT_GE(e.x1, e.x0);
        EXPECT_GE(e.x0, box_x + frame);
        EXPECT_LE(e.x1, box_x + box->width - 1 - (text_left - box_x));
        EXPECT_LT(e.y1, ok_button_top);
        EXPECT_GE(e.y0, box_y + frame);
    }
}

TEST_F(SampleWorldMessageBox, ClosingItOverAnArrivalLeavesTheScreenOfThePictureClosedAlone) {
    const std::vector<u16> picture_alone = screen_after_the_arrival(false);
    // The same game from its start again, now with a raid's box over the picture.
    TearDown();
    SetUp();
    const std::vector<u16> with_box = screen_after_the_arrival(true);
    ASSERT_EQ(with_box.size(), picture_alone.size());
    int differing = 0, first = -1;
    for (std::size_t k = 0; k < with_box.size(); ++k)
        if (with_box[k] != picture_alone[k] && differing++ == 0) first = static_cast<int>(k);
    EXPECT_EQ(differing, 0) << "first at (" << first % screen_width << ", " << first / screen_width << ")";
}

}  // namespace
