// SDL window, input and clock: SDL events become Windows-numbered messages.
#include <SDL.h>
#include <sys/time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>

#include "platform/double_click.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/sdl_video.h"

namespace plat {
namespace sdl {

sdl_state& state() {
    static sdl_state s;
    return s;
}

void note_error(const char* text) {
    std::snprintf(state().error, sizeof state().error, "%s", text ? text : SDL_GetError());
}

namespace {

// Without a screen the video layer falls back on a driver that draws into
// memory only, and the game would run with no window and no word. That is
// the start-up failure "no display", unless such a driver was asked for by
// name (SDL_VIDEODRIVER, as tests and runs without a screen do).
bool only_an_invisible_driver() {
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return true;
    for (const char* invisible : {"offscreen", "dummy", "evdev"})
        if (std::strcmp(driver, invisible) == 0) return true;
    return false;
}

constexpr window_handle the_window = 1;

// The pointer in screen pixels. Over the letterbox bars SDL reports points
// beyond the logical screen; a full-screen window never sees those, so they
// are held to its edges.
std::uint32_t pointer_lparam(int x, int y) {
    const int right = state().logical_width - 1, bottom = state().logical_height - 1;
    x = x < 0 ? 0 : (x > right ? right : x);
    y = y < 0 ? 0 : (y > bottom ? bottom : y);
    return static_cast<std::uint32_t>(x) | static_cast<std::uint32_t>(y) << 16;
}

void queue(std::uint32_t id, std::uint32_t wparam, std::uint32_t lparam) {
    state().queue.push_back({id, wparam, lparam});
}

void translate_window_event(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: queue(WM_ACTIVATEAPP, 1, 0); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: queue(WM_ACTIVATEAPP, 0, 0); break;
    case SDL_WINDOWEVENT_EXPOSED:
        video_exposed();
        queue(WM_PAINT, 0, 0);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: update_scaling(); break;
    case SDL_WINDOWEVENT_CLOSE: queue(WM_CLOSE, 0, 0); break;
    default: break;
    }
}

void translate_button(const SDL_MouseButtonEvent& e, bool down) {
    const std::uint32_t at = pointer_lparam(e.x, e.y);
    if (e.button == SDL_BUTTON_LEFT) {
        if (down)
            queue(state().clicks.classify_left_press(time_ms(), e.x, e.y, double_click_time()), 1, at);
        else
            queue(WM_LBUTTONUP, 0, at);
    } else if (e.button == SDL_BUTTON_RIGHT) {
        if (down) state().clicks.other_press();
        queue(down ? WM_RBUTTONDOWN : WM_RBUTTONUP, down ? 2 : 0, at);
    }
}

void translate_key(const SDL_KeyboardEvent& e, bool down) {
    const std::uint32_t key = virtual_key_of(e.keysym.scancode);
    if (key == 0) return;
    // Held keys repeat as further key-down messages, as the game expects.
    queue(down ? WM_KEYDOWN : WM_KEYUP, key, down ? 1u : 0xC0000001u);
}

void translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: queue(WM_CLOSE, 0, 0); break;
    case SDL_WINDOWEVENT: translate_window_event(e.window); break;
    case SDL_MOUSEMOTION: queue(WM_MOUSEMOVE, 0, pointer_lparam(e.motion.x, e.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN: translate_button(e.button, true); break;
    case SDL_MOUSEBUTTONUP: translate_button(e.button, false); break;
    case SDL_KEYDOWN: translate_key(e.key, true); break;
    case SDL_KEYUP: translate_key(e.key, false); break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: state().display_lost = true; break;
    default: break;
    }
}

void pump() {
    if (!state().window) return;  // nothing arrives once the window is gone
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e);
}

}  // namespace
}  // namespace sdl

using sdl::state;

const char* last_error() { return state().error; }

void* memory_reserve(std::size_t bytes) { return std::calloc(bytes ? bytes : 1, 1); }
void memory_release(void* block) { std::free(block); }

window_handle create_window(const char* title, int width, int height, window_procedure proc) {
    state().error[0] = '\0';
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        sdl::note_error();
        return 0;
    }
    if (sdl::only_an_invisible_driver()) {
        sdl::note_error("there is no display to show the game on (DISPLAY and WAYLAND_DISPLAY name none "
                        "that can be reached)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 0;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    state().window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                      SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!state().window) {
        sdl::note_error();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 0;
    }
    state().proc = proc;
    state().logical_width = width;
    state().logical_height = height;
    send_message(sdl::the_window, WM_CREATE, 0, 0);
    return sdl::the_window;
}

void show_window(window_handle) {
    if (!state().window) return;
    SDL_ShowWindow(state().window);
    SDL_RaiseWindow(state().window);
}

void destroy_window(window_handle window) {
    if (!window_exists(window)) return;
    SDL_Window* w = state().window;
    // The window counts as gone before WM_DESTROY is handled, so a destroy
    // asked for from inside that handling finds nothing left to destroy and
    // the message is delivered once. A video playing on it stops first.
    state().window = nullptr;
    sdl::stop_video_for_release();
    state().proc(window, WM_DESTROY, 0, 0);
    sdl::destroy_renderer();
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool window_exists(window_handle window) { return window == sdl::the_window && state().window != nullptr; }

bool peek_message(message& out) {
    sdl::pump();
    auto& queue = state().queue;
    while (!queue.empty()) {
        out = queue.front();
        queue.pop_front();
        if (!sdl::video_takes(out)) return true;
    }
    return false;
}

// While a video plays, the wait does its work between events and wakes
// when its next picture or piece of sound is due.
bool wait_message(message& out) {
    for (;;) {
        const std::uint32_t video_due = sdl::pump_video();
        if (peek_message(out)) return true;
        if (sdl::video_playing_now()) SDL_WaitEventTimeout(nullptr, static_cast<int>(video_due));
        else if (!SDL_WaitEvent(nullptr)) return false;
    }
}

std::uint32_t send_message(window_handle window, std::uint32_t id, std::uint32_t wparam, std::uint32_t lparam) {
    if (!window_exists(window) || !state().proc) return 0;
    return state().proc(window, id, wparam, lparam);
}

void post_message(window_handle, std::uint32_t id, std::uint32_t wparam, std::uint32_t lparam) {
    sdl::queue(id, wparam, lparam);
}

void post_quit_message(int code) { sdl::queue(WM_QUIT, static_cast<std::uint32_t>(code), 0); }

std::uint32_t default_window_procedure(window_handle window, std::uint32_t id, std::uint32_t, std::uint32_t) {
    if (id == WM_CLOSE) destroy_window(window);
    return 0;
}

void idle_until(std::uint32_t due_ms) {
    const std::uint32_t video_due = sdl::pump_video();
    const std::int32_t wait = static_cast<std::int32_t>(due_ms - time_ms());
    if (wait <= 0 || !state().queue.empty()) return;
    SDL_WaitEventTimeout(nullptr, std::min(wait, static_cast<std::int32_t>(video_due)));  // at most a day
}

std::uint32_t double_click_time() { return 500; }

void show_system_cursor(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void move_system_cursor(int x, int y) {
    if (!state().window) return;
    int wx = x, wy = y;
    if (state().renderer) SDL_RenderLogicalToWindow(state().renderer, static_cast<float>(x), static_cast<float>(y), &wx, &wy);
    SDL_WarpMouseInWindow(state().window, wx, wy);
}

std::uint32_t time_ms() { return SDL_GetTicks(); }

local_time now_local() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    std::tm parts{};
    localtime_r(&tv.tv_sec, &parts);
    local_time t;
    t.year = parts.tm_year + 1900;
    t.month = parts.tm_mon + 1;
    t.day = parts.tm_mday;
    t.hour = parts.tm_hour;
    t.minute = parts.tm_min;
    t.second = parts.tm_sec;
    t.hundredths = static_cast<int>(tv.tv_usec / 10000);
    return t;
}

}  // namespace plat
