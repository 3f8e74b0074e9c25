#pragma once
// Puts the shell, the input state and the headless machine back to a fresh
// start, so each test drives `window_proc` and the loop from a known state.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace test_support {

void reset_shell();

// A window procedure that logs every message with the fake time it arrived
// at, then hands it to the game's own `window_proc`.
struct logged_message {
    std::uint32_t at;
    std::uint32_t id, wparam, lparam;
};
std::vector<logged_message>& message_log();
std::uint32_t logging_window_proc(plat::window_handle window, std::uint32_t id, std::uint32_t wparam,
                                  std::uint32_t lparam);
// Opens the headless window with the logging procedure as `main_window`.
void open_logged_window();
// Times at which messages with `id` reached the window.
std::vector<std::uint32_t> times_of(std::uint32_t id);

// A fresh folder under the system's temporary folder, removed by the caller's
// scope; returned with a trailing slash, ready for `data_dir`.
class temp_folder {
public:
    temp_folder();
    ~temp_folder();
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    std::vector<std::uint8_t> read(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace test_support
