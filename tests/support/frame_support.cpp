/*
 * Builds small solid test pictures through picture_builder and prepares a headless display for
 * frame tests. open_test_display first closes any open display and resets the headless platform.
 * It then zeroes the draw lists and the fade, puts the mouse and the saved cursor box at (512,
 * 384) and returns to the main menu mode. Only after all that does it reopen the display, so the
 * open sees that state.
 */
#include "support/frame_support.h"

#include "data/startup_files.h"
#include "gfx/display.h"
#include "gfx/draw_requests.h"
#include "gfx/frame_buffer.h"
#include "items/held_item.h"
#include "platform/headless/headless.h"
#include "shell/game_modes.h"
#include "shell/input.h"
#include "shell/winmain.h"
#include "sound/sound.h"
#include "support/picture_builder.h"
#include "ui/frame.h"
#include "ui/info_panel.h"

namespace frame_support {

std::vector<u8> solid_sprite16(int w, int h, u16 colour) {
    // One grid row is w copies of the colour, repeated h times; the last argument is 2 here and 1
    // in solid_sprite8.
    return picture_builder::encode(picture_builder::grid(h, std::vector<int>(w, colour)), 2);
}

std::vector<u8> solid_sprite8(int w, int h, u8 index) {
    return picture_builder::encode(picture_builder::grid(h, std::vector<int>(w, index)), 1);
}

void open_test_display(u32 green_mask) {
    close_display();
    plat::headless::reset();
    plat::headless::set_green_mask(green_mask);
    image_list_count = overlay_list_count = text_list_count = 0;
    fade_level = fade_step = 0;
    mouse_x = cursor_backing_x = 512;
    mouse_y = cursor_backing_y = 384;
    game_mode = mode_main_menu;
    picture_shown = 0;
    message_box_shown = 0;
    cursor_mode = cursor_plain;
    quit_requested = 0;
    video_playing = 0;
    open_display();
}

// Row-major: pixel (x, y) is at y * screen_width + x, with y widened to size_t before the
// multiply.
u16 back_at(int x, int y) { return plat::headless::back_pixels()[static_cast<std::size_t>(y) * screen_width + x]; }

u16 screen_at(int x, int y) {
    return plat::headless::screen_pixels()[static_cast<std::size_t>(y) * screen_width + x];
}

void fill_back(u16 colour) {
    for (u16& p : plat::headless::back_pixels()) p = colour;
}

}  // namespace frame_support
