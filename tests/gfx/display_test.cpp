// The display through the headless backend: pixel format, the order of
// creation, failures and release.
#include <gtest/gtest.h>

#include "data/startup_files.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/frame_buffer.h"
#include "platform/headless/headless.h"
#include "shell/game_modes.h"
#include "support/picture_builder.h"
#include "support/picture_writer.h"
#include "support/harness/startup_harness.h"
#include "view/camera.h"

namespace {

namespace hl = plat::headless;

class Display : public ::testing::Test {
protected:
    // Closes any display left open and resets the headless backend, so each test starts with no
    // display objects and fresh backend state.
    void SetUp() override {
        close_display();
        hl::reset();
    }
    void TearDown() override { close_display(); }
};

TEST_F(Display, PixelFormatFollowsTheGreenMask) {
    struct Case {
        u32 green_mask;
        i32 format;
    };
    // Only the 5:6:5 mask selects format 16; any other mask, zero included, gives 15.
    for (const Case c : {Case{0x07E0, 16}, Case{0x03E0, 15}, Case{0, 15}}) {
        close_display();
        hl::reset();
        hl::set_green_mask(c.green_mask);
        ASSERT_EQ(open_display(), 1);
        EXPECT_EQ(pixel_format, c.format) << std::hex << c.green_mask;
    }
}

TEST_F(Display, OpenMakesTheFullScreenDrawingStateAndHidesThePointer) {
    // The drawing state, cursor backing, click latch and view top are first set to other values,
    // so the assertions below show that open_display resets each of them.
    set_clip(5, 5, 6, 6);
    set_surface_width(256);
    cursor_backing[0] = cursor_backing[cursor_box_size * cursor_box_size - 1] = 0x1234;
    click_latch = 3;
    view_top = 9;

    // No INTRO.RES: the display is up all the same, and nothing was copied.
    ASSERT_EQ(open_display(), 1);
    EXPECT_EQ(clip_rect.x0, 0);
    EXPECT_EQ(clip_rect.y0, 0);
    EXPECT_EQ(clip_rect.x1, 1023);
    EXPECT_EQ(clip_rect.y1, 767);
    EXPECT_EQ(surface_width, 1024);
    EXPECT_EQ(cursor_backing[0], 0);
    EXPECT_EQ(cursor_backing[cursor_box_size * cursor_box_size - 1], 0);
    EXPECT_EQ(click_latch, 0u);
    EXPECT_EQ(view_top, 0);
    EXPECT_FALSE(hl::system_cursor_visible());
    const hl::display_state& d = hl::display();
    EXPECT_TRUE(d.created && d.primary && d.back);
    EXPECT_EQ(d.mode_width, 1024);
    EXPECT_EQ(d.mode_height, 768);
    EXPECT_EQ(d.mode_bits, 16);
    EXPECT_EQ(d.back_width, 1024);
    EXPECT_EQ(d.back_height, 768);
    EXPECT_EQ(d.copies, 0);
}

TEST_F(Display, FailureAfterTheDisplayObjectReleasesEverythingAndShowsThePointer) {
    // Each function arms the failure of one later stage of creation: the display mode, the primary
    // surface or the back buffer.
    void (*const failures[])(bool) = {hl::fail_display_mode, hl::fail_primary, hl::fail_back};
    for (auto fail : failures) {
        close_display();
        hl::reset();
        fail(true);
        EXPECT_EQ(open_display(), 0);
        // After a failure, all three handles are null, the backend reports nothing created, and
        // the pointer is shown again.
        EXPECT_FALSE(direct_draw || primary_surface || back_surface);
        const hl::display_state& d = hl::display();
        EXPECT_FALSE(d.created || d.primary || d.back);
        EXPECT_TRUE(hl::system_cursor_visible());
    }
}

TEST_F(Display, NoDisplayObjectReturnsAtOnceWithoutClosing) {
    hl::fail_display_create(true);
    EXPECT_EQ(open_display(), 0);
    EXPECT_FALSE(direct_draw);
    EXPECT_FALSE(hl::system_cursor_visible());
    // Closing afterwards releases nothing and only shows the pointer again.
    close_display();
    EXPECT_TRUE(hl::system_cursor_visible());
}

TEST_F(Display, CloseTwiceReleasesOnce) {
    ASSERT_EQ(open_display(), 1);
    close_display();
    EXPECT_FALSE(direct_draw || primary_surface || back_surface);
    EXPECT_FALSE(hl::display().created);
    // Hides the pointer again, so that the second close can be seen to show it once more even
    // though there is nothing left to release.
    plat::show_system_cursor(false);
    close_display();
    EXPECT_FALSE(direct_draw || primary_surface || back_surface);
    EXPECT_TRUE(hl::system_cursor_visible());
}

TEST_F(Display, OpeningAgainKeepsTheDisplayObjectAndMakesNewSurfaces) {
    ASSERT_EQ(open_display(), 1);
    // Changing the mask between the two opens shows that the second open reads the pixel format
    // again (15). The marked back pixel shows that the back buffer is new.
    hl::set_green_mask(0x03E0);
    hl::back_pixels()[0] = 0x4321;
    ASSERT_EQ(open_display(), 1);
    EXPECT_TRUE(direct_draw && primary_surface && back_surface);
    EXPECT_EQ(hl::back_pixels()[0], 0);  // a new back buffer
    EXPECT_EQ(pixel_format, 15);
}

TEST_F(Display, LockWaitsWhileStillDrawingAndRestoresWhenLost) {
    ASSERT_EQ(open_display(), 1);
    u16* pixels = nullptr;
    // Both still_drawing results are used up before the lock succeeds, and the lock hands out the
    // headless back buffer.
    hl::script_lock_results({plat::surface_result::still_drawing, plat::surface_result::still_drawing});
    EXPECT_EQ(lock_back_surface(&pixels), plat::surface_result::ok);
    EXPECT_EQ(pixels, hl::back_pixels().data());
    // Releases the first lock before the scripted lost lock.
    plat::display_unlock_back();

    const int restores = hl::display().restores;
    hl::script_lock_results({plat::surface_result::lost});
    EXPECT_EQ(lock_back_surface(&pixels), plat::surface_result::lost);
    // A lost lock restores the surfaces once and marks the next screen copy as a full one.
    EXPECT_EQ(hl::display().restores, restores + 1);
    EXPECT_TRUE(screen_needs_full_copy);
}

// ---------------------------------------------------------------- the start-up picture

class StartupPicture : public fixture::data_files_test {
protected:
    void SetUp() override {
        close_display();
        // The base fixture's SetUp runs first, and then the 2 x 2 INTRO.RES is written into its
        // data folder for open_display to draw.
        fixture::data_files_test::SetUp();
        // 2 x 2 in 5:5:5: red, transparent / green, blue.
        const picture_builder::grid g = {{0x7C00, picture_builder::clear}, {0x03E0, 0x001F}};
        ASSERT_TRUE(fixture::write_picture(dir(), "INTRO.RES", picture_builder::encode(g, 2)));
    }
    void TearDown() override {
        close_display();
        fixture::data_files_test::TearDown();
    }
    // Reads the headless screen, not the back buffer, row by row with screen_width pixels per row.
    static u16 screen_at(i32 x, i32 y) { return hl::screen_pixels()[static_cast<size_t>(y) * screen_width + x]; }
};

TEST_F(StartupPicture, IsDrawnAtTheTopLeftInTheDisplayFormatAndTheWholeBufferShown) {
    for (const u32 green_mask : {0x07E0u, 0x03E0u}) {
        close_display();
        hl::reset();
        hl::set_green_mask(green_mask);
        ASSERT_EQ(open_display(), 1);
        const bool wide = green_mask == 0x07E0u;
        EXPECT_EQ(hl::display().copies, 1);
        EXPECT_EQ(hl::display().last_copy.left, 0);
        EXPECT_EQ(hl::display().last_copy.top, 0);
        // The copied rectangle's right and bottom are exclusive, equal to the screen's width and
        // height.
        EXPECT_EQ(hl::display().last_copy.right, screen_width);
        EXPECT_EQ(hl::display().last_copy.bottom, screen_height);
        // In 5:6:5, 5:5:5 red 31 is moved up to bit 11, and green 31 becomes 62 (0x07C0); blue is
        // the same in both formats.
        EXPECT_EQ(screen_at(0, 0), wide ? 0xF800 : 0x7C00);
        EXPECT_EQ(screen_at(1, 0), 0);  // transparent over the new back buffer
        EXPECT_EQ(screen_at(0, 1), wide ? 0x07C0 : 0x03E0);
        EXPECT_EQ(screen_at(1, 1), 0x001F);
        // Past the 2-pixel-wide picture, the new back buffer's zero shows.
        EXPECT_EQ(screen_at(2, 1), 0);
    }
}

TEST_F(StartupPicture, ALostLockSkipsThePictureAndStillShowsTheBuffer) {
    hl::script_lock_results({plat::surface_result::lost});
    ASSERT_EQ(open_display(), 1);
    // The lost lock costs one restore and the picture, but the buffer is still copied once.
    EXPECT_EQ(hl::display().restores, 1);
    EXPECT_EQ(hl::display().copies, 1);
    EXPECT_EQ(screen_at(0, 0), 0);
}

}  // namespace

// The headless copy takes what lies on both the back buffer and the screen,
// each pixel to its place, and leaves the rest of the screen alone.
TEST_F(Display, TheHeadlessCopyTakesOnlyWhatLiesOnBothBuffers) {
    // x, y is the screen destination of the source rectangle. A left_alone_x of -1 means no screen
    // pixel is checked for being untouched.
    struct Case {
        int x, y;
        plat::rect source;
        int screen_x, screen_y;  // a pixel copied
        int back_x, back_y;      // from here
        int left_alone_x, left_alone_y;
    };
    // Third case: the source starts 10 left of and 5 above the back buffer, so back (0, 0) lands
    // at screen (10, 5) and screen (9, 5) stays 0. Last case: back (23, 7) lands at screen (1023,
    // 767), and column 999 stays 0.
    const Case cases[] = {
        {0, 0, {0, 0, 1024, 768}, 1023, 767, 1023, 767, -1, -1},
        {30, 40, {10, 20, 50, 60}, 30, 40, 10, 20, 29, 40},
        {0, 0, {-10, -5, 20, 10}, 10, 5, 0, 0, 9, 5},          // left of and above the back buffer
        {1000, 760, {0, 0, 100, 100}, 1023, 767, 23, 7, 999, 767},  // past the screen's edges
    };
    for (const Case& c : cases) {
        close_display();
        hl::reset();
        ASSERT_TRUE(plat::display_create() && plat::display_set_mode(1024, 768, 16) && plat::display_create_primary() &&
                    plat::display_create_back(1024, 768));
        std::vector<u16>& back = hl::back_pixels();
        // Values run from 1 up to 65521 and are never 0, so a copied pixel can be told apart from
        // an untouched screen pixel, which stays 0.
        for (std::size_t i = 0; i < back.size(); ++i) back[i] = static_cast<u16>(i % 65521 + 1);
        ASSERT_EQ(plat::display_copy_to_screen(c.x, c.y, c.source), plat::surface_result::ok);
        const auto& screen = hl::screen_pixels();
        EXPECT_EQ(screen[static_cast<std::size_t>(c.screen_y) * 1024 + c.screen_x],
                  back[static_cast<std::size_t>(c.back_y) * 1024 + c.back_x])
            << c.x << "," << c.y;
        if (c.left_alone_x >= 0) {
            EXPECT_EQ(screen[static_cast<std::size_t>(c.left_alone_y) * 1024 + c.left_alone_x], 0);
        }
    }
}
