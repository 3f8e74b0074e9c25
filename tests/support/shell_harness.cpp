/*
 * Resets the shell's globals between tests, logs every message the headless window receives, and
 * gives tests a scratch folder on disk. reset_shell closes the display, empties the draw lists and
 * resets the headless machine and input before it sets the shell flags. It also empties the log
 * that logging_window_proc appends to and that times_of reads back. temp_folder makes a unique
 * directory with mkdtemp, writes and reads whole files under it, and removes it when it goes out
 * of scope.
 */
#include "support/shell_harness.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "gfx/display.h"
#include "gfx/draw_requests.h"
#include "platform/headless/headless.h"
#include "shell/game_modes.h"
#include "shell/input.h"
#include "shell/winmain.h"
#include "sound/sound.h"
#include "ui/info_panel.h"
#include "ui/panels.h"
#include "items/held_item.h"
#include "view/hover.h"

namespace test_support {

void reset_shell() {
    close_display();  // a display left open by an earlier test
    empty_draw_lists();  // requests an earlier run queued into its own pool
    plat::headless::reset();
    reset_input_state();
    clear_hover_results();
    mouse_x = mouse_y = 0;
    main_window = 0;
    loop_running = 0;
    app_active = 1;
    quit_requested = 0;
    exit_code = 0;
    exit_message[0] = '\0';
    // Integer half of the platform's interval: 500 ms gives 250.
    half_double_click_time = plat::double_click_time() / 2;
    data_dir[0] = '\0';
    game_mode = mode_in_game;
    game_paused = picture_shown = follow_hero = 0;
    message_box_shown = 0;  // a raid's box an earlier run ended under
    click_latch = 0;
    video_playing = 0;
    panel_mode = panel_map;
    bag_strip_unit = 0;
    cursor_mode = cursor_plain;
    // Cleared last, so the log holds only messages that arrive after the reset.
    message_log().clear();
}

std::vector<logged_message>& message_log() {
    // A function-local static, built on first use and shared by logging_window_proc, times_of and
    // reset_shell.
    static std::vector<logged_message> log;
    return log;
}

std::uint32_t logging_window_proc(plat::window_handle window, std::uint32_t id, std::uint32_t wparam,
                                  std::uint32_t lparam) {
    // Logged before forwarding, so this message's entry comes before any entry logged while
    // window_proc handles it.
    message_log().push_back({plat::time_ms(), id, wparam, lparam});
    return window_proc(window, id, wparam, lparam);
}

void open_logged_window() { main_window = plat::create_window("test", 1024, 768, logging_window_proc); }

// Times come in arrival order because the log only appends; the result is empty when no message
// with this id arrived.
std::vector<std::uint32_t> times_of(std::uint32_t id) {
    std::vector<std::uint32_t> times;
    for (const logged_message& m : message_log())
        if (m.id == id) times.push_back(m.at);
    return times;
}

temp_folder::temp_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hedran-test-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable, NUL-terminated copy of the
    // pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = ::mkdtemp(buffer.data());
    // The trailing slash lets file, write and read append a name directly.
    path_ = std::string(made ? made : ".") + "/";
}

temp_folder::~temp_folder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

void temp_folder::write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const std::filesystem::path target = path_ + name;
    // Creates any folders inside name first, so a name like "a/b.bin" can be written.
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> temp_folder::read(const std::string& name) const {
    // Whole, in one read: byte by byte through a stream iterator, the
    // sample world's files take seconds under the sanitizers.
    std::ifstream in(path_ + name, std::ios::binary | std::ios::ate);
    // A missing file gives an empty vector, the same result as an empty file.
    if (!in) return {};
    // The stream was opened at its end (ate), so tellg is the file's size.
    const std::streamsize size = in.tellg();
    // A failed tellg (-1) gives an empty buffer instead of a huge one.
    std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return {};
    return bytes;
}

}  // namespace test_support
