// The frame renderer through the headless display, in both pixel formats:
// the changed rectangle, the cursor box, lock and copy failures, the fade and
// the clipping of queued requests.
#include <gtest/gtest.h>

#include <vector>

#include "data/game_data.h"
#include "data/interface_pictures.h"
#include "data/settings.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/draw_requests.h"
#include "gfx/fonts.h"
#include "gfx/frame_buffer.h"
#include "gfx/picture.h"
#include "gfx/sprite.h"
#include "gfx/tint.h"
#include "items/held_item.h"
#include "platform/headless/headless.h"
#include "shell/game_modes.h"
#include "shell/input.h"
#include "shell/winmain.h"
#include "sound/sound.h"
#include "support/frame_support.h"
#include "support/screen_set.h"
#include "support/unit_records.h"
#include "ui/frame.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "ui/info_panel.h"
#include "units/units.h"
#include "view/hover.h"
#include "world/locations.h"

namespace {

namespace hl = plat::headless;
namespace fs = frame_support;
using plat::surface_result;

constexpr u16 backdrop = 0x1234;
constexpr u16 cursor_colour = 0x0F0F;

struct expected_copy {
    i32 left, top, right, bottom;
};

void expect_last_copy(const expected_copy& e) {
    const plat::rect& r = hl::display().last_copy;
    EXPECT_EQ(r.left, e.left);
    EXPECT_EQ(r.top, e.top);
    EXPECT_EQ(r.right, e.right);
    EXPECT_EQ(r.bottom, e.bottom);
    EXPECT_EQ(hl::display().last_copy_x, e.left);
    EXPECT_EQ(hl::display().last_copy_y, e.top);
}

// Runs every case in 5:6:5 and in 5:5:5.
class Frame : public ::testing::TestWithParam<u32> {
protected:
    void SetUp() override {
        fs::open_test_display(GetParam());
        fs::fill_back(backdrop);
        cursor_picture = fs::solid_sprite16(10, 10, cursor_colour);
        // The plain pointer, the one shown off the map area.
        cursor_images[cursor_plain] = reinterpret_cast<const rle_sprite16*>(cursor_picture.data());
    }
    void TearDown() override {
        cursor_images[cursor_plain] = nullptr;
        game_mode = mode_main_menu;
        panel_mode = panel_map;
        close_display();
    }
    void move_mouse(i32 x, i32 y) {
        mouse_x = x;
        mouse_y = y;
    }
    std::vector<u8> cursor_picture;
};

INSTANTIATE_TEST_SUITE_P(BothPixelFormats, Frame, ::testing::Values(0x07E0u, 0x03E0u));

// ---------------------------------------------------------------- cursor and changed rectangle

TEST_P(Frame, CursorIsDrawnAndTheScreenUnderItComesBack) {
    move_mouse(100, 120);
    render_frame();
    EXPECT_EQ(fs::back_at(100, 120), cursor_colour);
    EXPECT_EQ(fs::screen_at(109, 129), cursor_colour);
    EXPECT_EQ(fs::back_at(110, 120), backdrop);
    EXPECT_EQ(cursor_backing_x, 100);
    EXPECT_EQ(cursor_backing_y, 120);
    EXPECT_EQ(cursor_backing[0], backdrop);

    move_mouse(300, 300);
    render_frame();
    EXPECT_EQ(fs::back_at(100, 120), backdrop);
    EXPECT_EQ(fs::screen_at(100, 120), backdrop);
    EXPECT_EQ(fs::screen_at(300, 300), cursor_colour);
    // The copy covers the old box and the new one.
    expect_last_copy({100, 120, 400, 400});
}

// Nothing was saved under a cursor before the first frame: the start-up
// picture at the screen's centre stays as it was drawn.
TEST_P(Frame, TheFirstFrameHasNoCursorBackingToPutBack) {
    move_mouse(100, 120);
    render_frame();
    EXPECT_EQ(fs::back_at(512, 384), backdrop);
    EXPECT_EQ(fs::back_at(611, 483), backdrop);
    EXPECT_EQ(fs::screen_at(560, 430), backdrop);
}

TEST_P(Frame, CursorBoxAtTheScreenCornerIsClampedAndIncludesTheLastRowAndColumn) {
    move_mouse(1018, 763);
    render_frame();
    expect_last_copy({512, 384, 1024, 768});
    EXPECT_EQ(fs::screen_at(1023, 767), cursor_colour);

    render_frame();
    expect_last_copy({1018, 763, 1024, 768});

    // Leaving the corner puts back exactly what was under the cursor.
    move_mouse(0, 0);
    render_frame();
    EXPECT_EQ(fs::screen_at(1023, 767), backdrop);
    EXPECT_EQ(fs::back_at(1018, 763), backdrop);
    expect_last_copy({0, 0, 1024, 768});
}

TEST_P(Frame, HeldItemWithoutAnIconDrawsNoCursorPicture) {
    cursor_mode = cursor_item_held;
    move_mouse(50, 50);
    render_frame();
    EXPECT_EQ(fs::back_at(50, 50), backdrop);
    cursor_mode = cursor_plain;
}

TEST_P(Frame, MessageBoxAndHitProbe) {
    message_box_shown = 1;
    move_mouse(700, 300);
    render_frame();
    // The box's rectangle with the old and the new cursor boxes.
    expect_last_copy({400, 250, 901, 484});
    EXPECT_EQ(hit_probe.x, 700);
    EXPECT_EQ(hit_probe.y, 300);
    message_box_shown = 0;
}

TEST_P(Frame, PictureShownBecomesTwoAfterOneFrame) {
    picture_shown = 1;
    render_frame();
    EXPECT_EQ(picture_shown, 2);
    render_frame();
    EXPECT_EQ(picture_shown, 2);
}

TEST_P(Frame, GameScreenWithTheLocationViewCopiesWholeRows) {
    game_mode = mode_in_game;
    panel_mode = panel_map;
    move_mouse(600, 600);
    render_frame();
    expect_last_copy({0, 0, 1024, 768});
}

// What the game screen copies by panel: the location view (drawn under a
// panel unless the panel backdrop replaces it) covers the whole screen; an
// info panel or the exchange screen over the backdrop covers the map area,
// and the paper doll the rows above the bottom bar from the left edge.
TEST_P(Frame, ThePanelsAndTheBackdropOptionDecideWhatIsCopied) {
    struct row {
        i32 panel, backdrop;
        expected_copy copy;
    };
    const expected_copy whole = {0, 0, 1024, 768}, map_area = {0, 0, 1024, 709};
    const row rows[] = {
        {panel_map, 0, whole},        {panel_map, 1, whole},
        {panel_dialogue, 0, whole},   {panel_dialogue, 1, map_area},
        {panel_journal, 1, map_area}, {panel_character, 1, map_area},
        {panel_exchange, 0, whole},   {panel_exchange, 1, map_area},
    };
    game_mode = mode_in_game;
    move_mouse(600, 500);
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "panel " << r.panel << " backdrop " << r.backdrop);
        panel_mode = r.panel;
        panel_backdrop = r.backdrop;
        render_frame();
        expect_last_copy(r.copy);
    }
    panel_backdrop = 0;
}

// While travelling the world map shows its banner (interface image 213, an
// 8-bit picture) at the left edge, rows 287 on.
TEST_P(Frame, TheTravelBannerLiesOverTheWorldMapAtRow287) {
    const test_support::screen_set banner({{213, fs::solid_sprite8(6, 2, 9), 512}});
    palette_block = graph_colour_block;
    graph_colour_block[1].colour[9] = 0x0555;
    game_mode = mode_in_game;
    panel_mode = panel_world_map;
    move_mouse(600, 600);
    for (const i32 location : {3, -1}) {
        current_location = location;
        fs::fill_back(backdrop);
        render_frame();
        const bool travelling = location == -1;
        EXPECT_EQ(fs::back_at(0, 286), backdrop) << location;
        EXPECT_EQ(fs::back_at(5, 287), travelling ? 0x0555 : backdrop) << location;
        EXPECT_EQ(fs::back_at(0, 288), travelling ? 0x0555 : backdrop) << location;
        EXPECT_EQ(fs::back_at(0, 289), backdrop) << location;
        EXPECT_EQ(fs::back_at(6, 287), backdrop) << location;
    }
    graph_colour_block[1].colour[9] = 0;
    current_location = -1;
}

TEST_P(Frame, TravellingWorldMapCopiesTheWholeScreen) {
    game_mode = mode_in_game;
    panel_mode = 5;
    current_location = -1;
    move_mouse(600, 600);
    render_frame();
    expect_last_copy({0, 0, 1024, 768});
}

// ---------------------------------------------------------------- skipped frames

TEST_P(Frame, NothingIsDrawnWhileAVideoPlaysOrTheProgramStops) {
    const std::vector<u8> picture = fs::solid_sprite16(4, 4, 0x7000);
    for (i32* flag : {&video_playing, &quit_requested}) {
        hovered_unit = 5;
        *flag = 1;
        queue_image(picture.data(), nullptr, 0, 0, 0, 0, 1023, 767);
        render_frame();
        *flag = 0;
        EXPECT_EQ(hovered_unit, 0);  // the hover results are cleared all the same
        EXPECT_EQ(hl::display().locks, 0);
        EXPECT_EQ(image_list_count, 1);
        image_list_count = 0;
    }
}

TEST_P(Frame, LockStillDrawingIsWaitedFor) {
    hl::script_lock_results({surface_result::still_drawing, surface_result::still_drawing});
    render_frame();
    EXPECT_EQ(hl::display().locks, 1);
    EXPECT_EQ(hl::display().copies, 1);
}

TEST_P(Frame, FailedLockSkipsTheFrameAndKeepsTheListsQueued) {
    const std::vector<u8> picture = fs::solid_sprite16(4, 4, 0x7000);
    for (const surface_result failure : {surface_result::failed, surface_result::lost}) {
        const int restores = hl::display().restores;
        queue_image(picture.data(), nullptr, 10, 10, 0, 0, 1023, 767);
        hl::script_lock_results({failure});
        render_frame();
        EXPECT_EQ(image_list_count, 1);
        EXPECT_EQ(hl::display().copies, 0);
        EXPECT_EQ(hl::display().restores, restores + (failure == surface_result::lost ? 1 : 0));
        image_list_count = 0;
    }
}

TEST_P(Frame, AfterALostSurfaceTheNextCopyCoversTheWholeFrame) {
    // Lost on the lock: the frame is skipped and the next one is copied whole.
    hl::script_lock_results({surface_result::lost});
    render_frame();
    render_frame();
    expect_last_copy({0, 0, 1024, 768});
    render_frame();
    expect_last_copy({512, 384, 612, 484});

    // Lost on the copy: both surfaces restored, the next copy is whole again.
    const int restores = hl::display().restores;
    hl::script_copy_results({surface_result::lost});
    render_frame();
    EXPECT_EQ(hl::display().restores, restores + 1);
    render_frame();
    expect_last_copy({0, 0, 1024, 768});
}

TEST_P(Frame, ACopyThatDidNotHappenIsMadeUpByTheNext) {
    move_mouse(100, 100);
    hl::script_copy_results({surface_result::still_drawing});
    render_frame();
    EXPECT_EQ(hl::display().copies, 0);
    render_frame();
    // This frame changed only the box at (100, 100); the missed copy also
    // held the old box at (512, 384).
    expect_last_copy({100, 100, 612, 484});
    EXPECT_EQ(fs::screen_at(100, 100), cursor_colour);
}

// ---------------------------------------------------------------- fade

u16 darkened(u16 colour, int shift) {
    return static_cast<u16>((colour & darken_masks[pixel_format == 16 ? 1 : 0][shift]) >> shift);
}

TEST_P(Frame, FadeOutDarkensTheMapAreaStepByStepAndStaysBlack) {
    const u16 white = pixel_format == 16 ? 0xFFFF : 0x7FFF;
    fade_level = 1;
    fade_step = 1;
    move_mouse(600, 300);
    const int shifts[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5};
    for (const int shift : shifts) {
        fs::fill_back(white);
        render_frame();
        EXPECT_EQ(fs::back_at(500, 100), darkened(white, shift)) << "shift " << shift;
        EXPECT_EQ(fs::back_at(139, 100), white);   // side panel
        EXPECT_EQ(fs::back_at(500, 708), white);   // bottom bar
        EXPECT_EQ(fs::back_at(1023, 707), darkened(white, shift));
        EXPECT_EQ(fs::back_at(600, 300), cursor_colour);  // the cursor stays bright
        expect_last_copy({140, 0, 1024, 708});
    }
    EXPECT_EQ(fade_level, fade_black);
    EXPECT_EQ(fade_step, 0);
}

TEST_P(Frame, FadeInBrightensBackToLevelZeroAndStops) {
    fade_level = fade_black;
    fade_step = -1;
    for (int frame = 0; frame < 10; ++frame) render_frame();
    EXPECT_EQ(fade_level, 0);
    EXPECT_EQ(fade_step, 0);
}

TEST_P(Frame, FadeInStartedAtLevelZeroEnds) {
    fade_level = 0;
    fade_step = -1;
    render_frame();
    EXPECT_EQ(fade_level, 0);
    EXPECT_EQ(fade_step, 0);
    expect_last_copy({512, 384, 612, 484});  // nothing was darkened
}

// ---------------------------------------------------------------- queued requests

TEST_P(Frame, ListsDrawImagesUnderOverlaysUnderTextsAndEmpty) {
    const std::vector<u8> red = fs::solid_sprite16(8, 8, 0x7C00);
    const std::vector<u8> blue = fs::solid_sprite16(8, 8, 0x001F);
    queue_overlay(blue.data(), nullptr, 200, 200, 0, 0, 1023, 767);
    queue_image(red.data(), nullptr, 200, 200, 0, 0, 1023, 767);
    render_frame();
    EXPECT_EQ(fs::back_at(200, 200), 0x001F);
    EXPECT_EQ(image_list_count, 0);
    EXPECT_EQ(overlay_list_count, 0);
    EXPECT_EQ(text_list_count, 0);
}

TEST_P(Frame, TextIsDrawnOverPicturesQueuedAfterIt) {
    const std::vector<u8> blue = fs::solid_sprite16(60, 20, 0x001F);
    queue_text("HH", &font_white, 300, 300, 0, 0, 1023, 767);
    queue_overlay(blue.data(), nullptr, 300, 300, 0, 0, 1023, 767);
    render_frame();
    int text_pixels = 0;
    for (int y = 300; y < 320; ++y)
        for (int x = 300; x < 360; ++x) text_pixels += fs::back_at(x, y) != 0x001F;
    EXPECT_GT(text_pixels, 0);
    EXPECT_EQ(fs::back_at(359, 319), 0x001F);
}

TEST_P(Frame, TwoHundredRequestsAreDrawnInQueueOrderAndTheNextIsDropped) {
    std::vector<std::vector<u8>> pictures;
    for (int i = 0; i < 201; ++i) pictures.push_back(fs::solid_sprite16(2, 2, static_cast<u16>(i + 1)));
    for (const auto& p : pictures) queue_image(p.data(), nullptr, 30, 30, 0, 0, 1023, 767);
    render_frame();
    EXPECT_EQ(fs::back_at(30, 30), 200);
}

TEST_P(Frame, EightBitPictureGoesThroughItsPalette) {
    palette16 palette{};
    palette.colour[7] = 0x0333;
    const std::vector<u8> picture = fs::solid_sprite8(3, 3, 7);
    queue_image(picture.data(), &palette, 40, 40, 0, 0, 1023, 767);
    render_frame();
    EXPECT_EQ(fs::back_at(42, 42), 0x0333);
}

TEST_P(Frame, RawOverlayTakesItsSizeFromItsClipAndSkipsKeyZero) {
    std::vector<u16> raw(100 * 20, 0x0155);
    raw[0] = 0;            // transparent
    raw[100 * 20 - 1] = 0x0AAA;
    queue_overlay(raw.data(), raw_picture, 100, 50, 100, 50, 199, 69);
    render_frame();
    EXPECT_EQ(fs::back_at(100, 50), backdrop);
    EXPECT_EQ(fs::back_at(101, 50), 0x0155);
    EXPECT_EQ(fs::back_at(100, 51), 0x0155);  // rows are 100 pixels long
    EXPECT_EQ(fs::back_at(199, 69), 0x0AAA);
    EXPECT_EQ(fs::back_at(200, 69), backdrop);
    EXPECT_EQ(fs::back_at(150, 70), backdrop);
}

TEST_P(Frame, RequestClipIsCutToTheScreen) {
    // Clips reaching past every edge of the screen: nothing may be written
    // outside the back buffer (the sanitizer watches it), and what lies on
    // the screen is drawn.
    const std::vector<u8> big = fs::solid_sprite16(120, 120, 0x0321);
    queue_image(big.data(), nullptr, 950, 700, -50, -50, 1100, 800);
    queue_overlay(big.data(), nullptr, -60, -60, -128, -128, 1023, 768);
    std::vector<u16> raw(200 * 200, 0x0444);
    queue_overlay(raw.data(), raw_picture, -100, -100, -100, -100, 99, 99);
    render_frame();
    EXPECT_EQ(fs::back_at(1023, 767), 0x0321);
    EXPECT_EQ(fs::back_at(0, 0), 0x0444);
    EXPECT_EQ(fs::back_at(59, 59), 0x0444);
    EXPECT_EQ(fs::back_at(99, 99), 0x0444);
    EXPECT_EQ(fs::back_at(100, 100), backdrop);
    expect_last_copy({0, 0, 1024, 768});
}

TEST_P(Frame, RequestClippedWhollyOffScreenDrawsNothingButStillCounts) {
    const std::vector<u8> picture = fs::solid_sprite16(8, 8, 0x0321);
    queue_image(picture.data(), nullptr, 1030, 10, 1030, 10, 1100, 20);
    render_frame();
    EXPECT_EQ(image_list_count, 0);
    // The changed rectangle grew to the request's clip and was then clamped.
    expect_last_copy({512, 10, 1024, 484});
    EXPECT_EQ(fs::back_at(1023, 10), backdrop);
}

// ---------------------------------------------------------------- the doll's unit

TEST(DollUnit, PortraitOfAnAbleMemberElseTheUnitUnderThePointerElseTheFirstSelected) {
    test_support::reset_unit_records();
    groups[0].first_unit = 10;
    groups[0].count = 3;
    units[12].action = action_dying_second;
    unit* const first_selected = &units[50];
    selection[0] = first_selected;
    struct doll_case {
        const char* what;
        i32 mouse_x;
        u32 hover;
        i32 hovered;  // unit id under the pointer on the map
        bool removed;  // member 1 carries the removed bit
        unit* want;
    };
    const doll_case cases[] = {
        {"portrait of member 1", 20, 1 + 256 * 1, 0, false, &units[11]},
        {"portrait of the hero", 20, 1, 0, false, &units[10]},
        {"portrait of a dying member", 20, 1 + 256 * 2, 0, false, first_selected},
        {"portrait of a removed member", 20, 1 + 256 * 1, 0, true, first_selected},
        {"portrait beyond the group", 20, 1 + 256 * 5, 0, false, first_selected},
        {"another hit over the panel", 20, 2 + 256 * 1, 21, false, first_selected},
        {"a unit under the pointer on the map", 140, 1 + 256 * 1, 21, false, &units[20]},
        {"nothing under the pointer on the map", 600, 0, 0, false, first_selected},
    };
    for (const doll_case& c : cases) {
        mouse_x = c.mouse_x;
        hover_code = c.hover;
        hovered_unit = c.hovered;
        units[11].kind = c.removed ? kind_removed : 0;
        EXPECT_EQ(choose_doll_unit(), c.want) << c.what;
    }
    selection[0] = nullptr;
    hover_code = 0;
    hovered_unit = 0;
    test_support::reset_unit_records();
}

}  // namespace
