// Headless window, messages, clock, cursor and memory: everything scripted by
// tests.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <utility>

#include "platform/double_click.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_state.h"

namespace plat {
namespace headless {

// One static window_state is shared with the display and media files, which write errors and
// scripted messages into it.
window_state& window_data() {
    static window_state state;
    return state;
}

namespace {

// There is only one window, and create_window returns 0 instead of this handle when it fails.
constexpr window_handle the_window = 1;

void release_due_messages() {
    window_state& w = window_data();
    // Scripted messages arrive in time order; equal times keep their order.
    while (!w.scripted.empty() && static_cast<std::int32_t>(w.now - w.scripted.front().at) >= 0) {
        w.queue.push_back(w.scripted.front().msg);
        w.scripted.pop_front();
    }
}

void post_quit_if_due() {
    window_state& w = window_data();
    // Quit comes only once every queued and scripted message has been consumed and the clock has
    // reached quit_at. Clearing the flag makes it post just once.
    if (w.quit_when_idle && w.queue.empty() && w.scripted.empty() &&
        static_cast<std::int32_t>(w.now - w.quit_at) >= 0) {
        w.quit_when_idle = false;
        w.queue.push_back({WM_QUIT, 0, 0});
    }
}

}  // namespace

void reset_window() { window_data() = window_state{}; }
void fail_window_create(bool fail) { window_data().fail_window = fail; }
void fail_memory(bool fail) { window_data().fail_memory = fail; }

void set_time(std::uint32_t ms) { window_data().now = ms; }
void advance_time(std::uint32_t ms) { window_data().now += ms; }
void set_local_time(const local_time& time) { window_data().local = time; }

void post(std::uint32_t id, std::uint32_t wparam, std::uint32_t lparam) {
    // This goes behind everything already queued, whatever the fake time is.
    window_data().queue.push_back({id, wparam, lparam});
}

void post_at(std::uint32_t at_ms, std::uint32_t id, std::uint32_t wparam, std::uint32_t lparam) {
    auto& scripted = window_data().scripted;
    const scripted_message entry{at_ms, {id, wparam, lparam}};
    // upper_bound puts the entry after others with the same time, so equal times keep the order
    // they were posted in.
    auto later = std::upper_bound(scripted.begin(), scripted.end(), entry,
                                  [](const scripted_message& a, const scripted_message& b) {
                                      return static_cast<std::int32_t>(a.at - b.at) < 0;
                                  });
    scripted.insert(later, entry);
}

std::uint32_t mouse_lparam(int x, int y) {
    // x fills the low 16 bits and y the high 16 bits, with negatives cut to 16 bits. For example,
    // x 3 and y 2 give 0x00020003.
    return (static_cast<std::uint32_t>(x) & 0xFFFF) | ((static_cast<std::uint32_t>(y) & 0xFFFF) << 16);
}

void mouse_move(int x, int y) { post(WM_MOUSEMOVE, 0, mouse_lparam(x, y)); }

void left_press(int x, int y) {
    window_state& w = window_data();
    // The detector picks the message id from the time, the position and the 500 ms double-click
    // time, so two presses close enough together can come out as a different id.
    post(w.clicks.classify_left_press(w.now, x, y, double_click_time()), 1, mouse_lparam(x, y));
}

void left_release(int x, int y) { post(WM_LBUTTONUP, 0, mouse_lparam(x, y)); }

void right_press(int x, int y) {
    window_data().clicks.other_press();
    post(WM_RBUTTONDOWN, 2, mouse_lparam(x, y));
}

void right_release(int x, int y) { post(WM_RBUTTONUP, 0, mouse_lparam(x, y)); }
void key_down(std::uint32_t virtual_key) { post(WM_KEYDOWN, virtual_key, 1); }
void key_up(std::uint32_t virtual_key) { post(WM_KEYUP, virtual_key, 0xC0000001u); }

void quit_when_idle_at(std::uint32_t ms) {
    window_data().quit_when_idle = true;
    window_data().quit_at = ms;
}

// The count includes scripted messages that are not yet due.
std::size_t queued_messages() { return window_data().queue.size() + window_data().scripted.size(); }
window_procedure procedure() { return window_data().proc; }
const std::vector<delivered_message>& delivered() { return window_data().delivered; }

void forget_history() {
    // Swapping with an empty vector frees the memory as well as the records.
    std::vector<delivered_message>().swap(window_data().delivered);
    forget_released_sounds();
}

void watch_deliveries(std::function<void(const delivered_message&)> watcher) {
    window_data().watcher = std::move(watcher);
}

void trace_deliveries(std::function<void(const delivered_message&)> tracer) {
    window_data().tracer = std::move(tracer);
}

std::uint32_t deliver(window_handle window, std::uint32_t id, std::uint32_t wparam, std::uint32_t lparam) {
    // The message is recorded before the procedure runs, so messages it sends itself appear after
    // it. The watcher and tracer see it only after the procedure returns.
    const delivered_message message{window_data().now, id, wparam, lparam};
    window_data().delivered.push_back(message);
    const std::uint32_t result = window_data().proc(window, id, wparam, lparam);
    if (window_data().watcher) window_data().watcher(message);
    if (window_data().tracer) window_data().tracer(message);
    return result;
}
int destroy_count() { return window_data().destroys; }

bool system_cursor_visible() { return window_data().cursor_visible; }
int system_cursor_x() { return window_data().cursor_x; }
int system_cursor_y() { return window_data().cursor_y; }

}  // namespace headless

using headless::window_data;

const char* last_error() { return window_data().error.c_str(); }

void* memory_reserve(std::size_t bytes) {
    if (window_data().fail_memory) return nullptr;
    // A request for 0 bytes still gets a distinct zeroed block of 1 byte.
    return std::calloc(bytes ? bytes : 1, 1);
}

void memory_release(void* block) { std::free(block); }

window_handle create_window(const char*, int, int, window_procedure proc) {
    if (window_data().fail_window) {
        window_data().error = "the window system refused the window";
        return 0;
    }
    // proc and exists are set before WM_CREATE, because send_message drops messages for a window
    // that does not exist and deliver calls proc.
    window_data().proc = proc;
    window_data().exists = true;
    send_message(headless::the_window, WM_CREATE, 0, 0);
    return headless::the_window;
}

void show_window(window_handle) {}

void destroy_window(window_handle window) {
    if (!window_exists(window)) return;
    // exists is cleared before WM_DESTROY, so during its handling window_exists is false and a
    // second destroy_window returns early.
    window_data().exists = false;
    ++window_data().destroys;
    headless::deliver(window, WM_DESTROY, 0, 0);
}

bool window_exists(window_handle window) { return window == headless::the_window && window_data().exists; }

bool peek_message(message& out) {
    // Due scripted messages and a due quit are queued before reading. Messages the video takes are
    // dropped and the next one is tried. This never moves the clock.
    headless::release_due_messages();
    headless::post_quit_if_due();
    auto& queue = window_data().queue;
    while (!queue.empty()) {
        out = queue.front();
        queue.pop_front();
        if (!headless::video_takes(out)) return true;
    }
    return false;
}

bool wait_message(message& out) {
    for (;;) {
        if (peek_message(out)) return true;
        auto& w = window_data();
        // The clock jumps to the next scripted time, or to the quit time. It returns false only
        // when nothing is scripted and no quit is pending, since no message could ever arrive.
        if (w.scripted.empty()) {
            if (!w.quit_when_idle) return false;
            w.now = w.quit_at;
        } else {
            w.now = w.scripted.front().at;
        }
    }
}

std::uint32_t send_message(window_handle window, std::uint32_t id, std::uint32_t wparam, std::uint32_t lparam) {
    // Apart from WM_DESTROY, a message for a window that does not exist gets 0 and is not
    // recorded.
    if (!window_exists(window) && id != WM_DESTROY) return 0;
    return headless::deliver(window, id, wparam, lparam);
}

void post_message(window_handle, std::uint32_t id, std::uint32_t wparam, std::uint32_t lparam) {
    headless::post(id, wparam, lparam);
}

void post_quit_message(int code) { headless::post(WM_QUIT, static_cast<std::uint32_t>(code), 0); }

std::uint32_t default_window_procedure(window_handle window, std::uint32_t id, std::uint32_t, std::uint32_t) {
    // Only WM_CLOSE is acted on; every other message returns 0.
    if (id == WM_CLOSE) destroy_window(window);
    return 0;
}

void idle_until(std::uint32_t due_ms) {
    auto& w = window_data();
    // The target is the earliest of due_ms, the next scripted message and the quit time. For
    // example, with now at 100, due_ms at 200 and a message scripted at 150, the clock goes to
    // 150; with due_ms at 50 it goes to 101.
    std::uint32_t target = due_ms;
    if (!w.scripted.empty() && static_cast<std::int32_t>(w.scripted.front().at - target) < 0)
        target = w.scripted.front().at;
    if (w.quit_when_idle && static_cast<std::int32_t>(w.quit_at - target) < 0) target = w.quit_at;
    // The fake clock never stands still, so a loop that waits for it ends.
    if (static_cast<std::int32_t>(target - w.now) <= 0) target = w.now + 1;
    w.now = target;
}

// The double-click time is fixed, so left_press classifies clicks the same way in every run.
std::uint32_t double_click_time() { return 500; }

void show_system_cursor(bool visible) { window_data().cursor_visible = visible; }

void move_system_cursor(int x, int y) {
    window_data().cursor_x = x;
    window_data().cursor_y = y;
}

std::uint32_t time_ms() { return window_data().now; }
local_time now_local() { return window_data().local; }

}  // namespace plat
