// The SDL backend without a screen: a start with no display is the start-up
// failure "no display", unless a driver was asked for by name.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"

namespace {

std::uint32_t ignore_messages(plat::window_handle, std::uint32_t, std::uint32_t, std::uint32_t) { return 0; }

void forget_every_screen() {
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
}

}  // namespace

TEST(SdlWithoutAScreen, NoDriverAskedForIsTheFailureNoDisplay) {
    forget_every_screen();
    const plat::window_handle window = plat::create_window("Hedran", 1024, 768, ignore_messages);
    if (window != 0) {
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?";
        plat::destroy_window(window);
        const bool invisible = driver == "offscreen" || driver == "dummy" || driver == "evdev";
        ASSERT_FALSE(invisible) << "the game would run with no window through " << driver;
        GTEST_SKIP() << "this machine has a screen the video layer reaches through " << driver;
    }
    EXPECT_NE(std::strstr(plat::last_error(), "no display"), nullptr) << plat::last_error();
}

TEST(SdlWithoutAScreen, ADriverAskedForByNameIsUsed) {
    forget_every_screen();
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const plat::window_handle window = plat::create_window("Hedran", 1024, 768, ignore_messages);
    EXPECT_NE(window, 0) << plat::last_error();
    EXPECT_STREQ(plat::last_error(), "");
    plat::destroy_window(window);
    ::unsetenv("SDL_VIDEODRIVER");
}
