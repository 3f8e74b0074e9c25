#include "shell/winmain.h"

#include <cstdio>

#include "data/game_data.h"
#include "data/pool.h"
#include "data/random.h"
#include "data/settings.h"
#include "data/startup_files.h"
#include "gfx/display.h"
#include "shell/game_modes.h"
#include "shell/input.h"
#include "shell/keyboard.h"
#include "sound/sound.h"
#include "ui/bag_strip.h"
#include "world/world_map.h"

u8 loop_running = 0;
u8 app_active = 0;
char start_failure[256] = "";

namespace {

void unload_video_library() { video_library = 0; }

void reset_start_state() {
    game_mode = mode_poster_video;
    app_active = 1;
    reset_input_state();
    follow_hero = 0;
    half_double_click_time = plat::double_click_time() / 2;
    quit_requested = 0;
    game_paused = 0;
    picture_shown = 0;
    video_playing = 0;
    cd_music_on = 0;
    speech_handle = voice_handle = -1;
    music_index = -1;
    video_library = 0;
    data_dir[0] = '\0';
}

// Before the data loads: the pointer starts at the screen's centre, the
// debug switch is off and the bag icons' palette copies start over.
void center_pointer_and_clear_switches() {
    debug_mode = 0;
    mouse_x = screen_width / 2;
    mouse_y = screen_height / 2;
    icon_palette_next = 0;
}

// Keeps why the start-up failed: the platform layer's own word when it has
// one, else what the step was.
void note_start_failure(const char* why, const char* otherwise) {
    std::snprintf(start_failure, sizeof start_failure, "%s", why && why[0] ? why : otherwise);
}

i32 fail_start(bool close_services) {
    if (close_services) {
        close_sound();
        close_display();
    }
    plat::destroy_window(main_window);
    return 0;
}

void dispatch(const plat::message& msg) {
    plat::send_message(main_window, msg.id, msg.wparam, msg.lparam);
}

// Sends the delayed single click and the tick when they are due; returns
// whether anything was sent, and otherwise the time the next one falls due.
bool send_due_timers(u32& last_tick, u32& next_due) {
    loop_time = plat::time_ms();
    bool sent = false;
    // The click waits from the press, not the release, and the difference is
    // signed so a clock that wrapped still counts forward.
    if (click_pending) {
        const i32 waited = static_cast<i32>(loop_time - button_down_time);
        if (waited >= static_cast<i32>(half_double_click_time)) {
            plat::send_message(main_window, plat::WM_USER + 1, pending_click_wparam, pending_click_lparam);
            sent = true;
        }
    }
    // The next tick is measured from the moment this one is sent: a long tick
    // delays the next rather than causing a burst to catch up.
    if (loop_time - last_tick >= tick_interval_ms) {
        last_tick = loop_time;
        plat::send_message(main_window, plat::WM_USER, 0, 0);
        sent = true;
    }
    next_due = last_tick + tick_interval_ms;
    if (click_pending) {
        const u32 click_due = button_down_time + half_double_click_time;
        if (static_cast<i32>(click_due - next_due) < 0) next_due = click_due;
    }
    return sent;
}

}  // namespace

void run_message_loop() {
    u32 last_tick = plat::time_ms();
    plat::message msg;
    while (loop_running) {
        if (video_playing) {
            if (!plat::wait_message(msg) || msg.id == plat::WM_QUIT) break;
            dispatch(msg);
            continue;
        }
        if (plat::peek_message(msg)) {
            // The quit message ends the loop too, so a window destroyed in
            // any other way never leaves the loop polling without a window.
            if (msg.id == plat::WM_QUIT) break;
            dispatch(msg);
            continue;
        }
        if (!app_active) {
            plat::idle_until(plat::time_ms() + tick_interval_ms);
            continue;
        }
        u32 next_due = 0;
        if (!send_due_timers(last_tick, next_due)) plat::idle_until(next_due);
    }
    loop_running = 0;
}

i32 WinMain(int /*show_command*/) {
    game_mode = mode_none;
    voice_rate_dir[0] = '\0';
    start_failure[0] = '\0';
    main_window = plat::create_window("Hedran", screen_width, screen_height, window_proc);
    if (!main_window) {
        note_start_failure(plat::last_error(), "the window could not be created");
        return 0;
    }
    plat::show_window(main_window);
    seed_random();
    reset_start_state();
    load_settings();
    if (quit_requested) return fail_start(false);  // something other than a file by the settings' name
    if (!create_pool(pool_default_size)) {
        note_start_failure(nullptr, "there is not enough memory for the game's memory pool");
        return fail_start(false);
    }
    if (!open_display()) {
        note_start_failure(plat::last_error(), "the display could not be opened");
        return fail_start(false);
    }
    open_sound(main_window);  // without sound the game runs silent
    center_pointer_and_clear_switches();
    if (!load_game_data() || !read_worldmap_res()) {
        release_run_resources();
        return fail_start(true);
    }
    // Videos are a service of the platform layer, checked where the video
    // library was loaded: a start without it fails as one without the
    // library does.
    if (!plat::video_service_ready()) {
        note_start_failure(plat::last_error(), "the video service is not usable");
        release_run_resources();
        return fail_start(true);
    }
    video_library = 1;
    release_at_stop(unload_video_library);
    plat::show_system_cursor(false);
    loop_running = 1;
    run_message_loop();
    // A window closed by the player's window system ends the run like the
    // player's own exit: whatever is still reserved is released.
    release_run_resources();
    return 1;
}
