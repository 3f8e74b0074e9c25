#pragma once
// State shared by the headless backend's files.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/double_click.h"
#include "platform/headless/headless.h"

namespace plat::headless {

struct scripted_message {
    std::uint32_t at;
    message msg;
};

struct window_state {
    window_procedure proc = nullptr;
    bool exists = false;
    int destroys = 0;
    std::uint32_t now = 0;
    local_time local{2026, 1, 1, 12, 0, 0, 0};
    std::deque<message> queue;
    std::deque<scripted_message> scripted;
    bool quit_when_idle = false;
    std::uint32_t quit_at = 0;
    double_click_detector clicks;
    bool cursor_visible = true;
    int cursor_x = 0, cursor_y = 0;
    std::vector<delivered_message> delivered;
    std::function<void(const delivered_message&)> watcher;
    std::function<void(const delivered_message&)> tracer;
    bool fail_window = false, fail_memory = false;
    std::string error;  // what last_error reports
};

window_state& window_data();
// True when the playing video takes this message instead of the window.
bool video_takes(const message& msg);
void reset_window();
void reset_display();
void reset_sound();
void reset_files();
// Drops the records of the sound buffers already released.
void forget_released_sounds();

}  // namespace plat::headless
