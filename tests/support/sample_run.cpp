/*
 * Prepares and runs the sample world for whole-run tests. The world is written once per program,
 * or taken from the folder HEDRAN_TEST_SAMPLE_WORLD names, then copied once into a folder of its
 * own. run_sample_world runs the program there until the given time, then restores the working
 * folder, the fonts, the pool and the sprite sets. The post_ helpers queue timed input messages
 * for that run, and watch_ticks passes the WM_USER deliveries to a callback.
 */
#include "support/sample_run.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "data/pool.h"
#include "data/sprite_cache.h"
#include "gfx/picture.h"
#include "platform/headless/headless.h"
#include "shell/creation.h"
#include "shell/menu_tables.h"
#include "shell/winmain.h"
#include "units/units.h"
#include "support/picture_builder.h"
#include "support/run_trace.h"
#include "sample/sample_world.h"
#include "support/start_state.h"

namespace test_support {

namespace hl = plat::headless;

namespace {

// A run cannot go on without its folder: the program stops with the reason.
void stop_unless(bool done, const char* what) {
    if (done) return;
    std::fprintf(stderr, "The sample run stops: %s\n", what);
    std::abort();
}

}  // namespace

// Static locals: the variable is read, and the world written, only on the first call, so later
// changes to the variable go unseen.
const std::string& written_sample_world() {
    const char* ready = std::getenv("HEDRAN_TEST_SAMPLE_WORLD");
    static const std::string drawn_by_the_test_command = ready != nullptr ? ready : "";
    if (!drawn_by_the_test_command.empty()) return drawn_by_the_test_command;
    static const temp_folder folder;
    static const bool written = fixture::write_sample_world(folder.path());
    stop_unless(written, "the sample world could not be written");
    return folder.path();
}

bool copy_sample_world(const std::string& to) {
    std::error_code error;
    // The recursive copy with overwrite_existing replaces the files of an earlier copy; the
    // error_code form reports a failure instead of throwing.
    std::filesystem::copy(written_sample_world(), to,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          error);
    return !error;
}

const temp_folder& sample_world_folder() {
    static const temp_folder folder;
    // One copy per program; a failure aborts on the first call.
    static const bool copied = copy_sample_world(folder.path());
    stop_unless(copied, "the sample world could not be copied");
    return folder;
}

void start_sample_run() {
    const temp_folder& world = sample_world_folder();
    reset_program();
    // After the reset, each run finds an empty HEDRAN25.CFG in the world folder.
    world.write("HEDRAN25.CFG", {});
}

void post_click(std::uint32_t at, const screen_rect& r) { post_click_at(at, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2); }

void post_click_at(std::uint32_t at, i32 x, i32 y) {
    const std::uint32_t where = hl::mouse_lparam(x, y);
    // The move is posted at `at`, the press 40 later and the release 80 later.
    hl::post_at(at, plat::WM_MOUSEMOVE, 0, where);
    hl::post_at(at + 40, plat::WM_LBUTTONDOWN, 1, where);
    hl::post_at(at + 80, plat::WM_LBUTTONUP, 0, where);
}

void post_double_click_at(std::uint32_t at, i32 x, i32 y) {
    const std::uint32_t where = hl::mouse_lparam(x, y);
    // Down, up, double-click and up, 20 apart: the double-click message stands in place of the
    // second press, as in Windows.
    hl::post_at(at, plat::WM_MOUSEMOVE, 0, where);
    hl::post_at(at + 20, plat::WM_LBUTTONDOWN, 1, where);
    hl::post_at(at + 40, plat::WM_LBUTTONUP, 0, where);
    hl::post_at(at + 60, plat::WM_LBUTTONDBLCLK, 1, where);
    hl::post_at(at + 80, plat::WM_LBUTTONUP, 0, where);
}

void post_key(std::uint32_t at, std::uint32_t key) {
    hl::post_at(at, plat::WM_KEYDOWN, key, 1);
    hl::post_at(at + 40, plat::WM_KEYUP, key, 0xC0000001u);
}

void post_ctrl_key(std::uint32_t at, std::uint32_t key) {
    hl::post_at(at, plat::WM_KEYDOWN, plat::VK_CONTROL, 1);
    post_key(at + 10, key);
    // Control goes down 10 before the key and up 300 after, so the key's press (at + 10) and
    // release (at + 50) both fall while it is held.
    hl::post_at(at + 300, plat::WM_KEYUP, plat::VK_CONTROL, 0xC0000001u);
}

void post_new_game(std::uint32_t start_at) {
    // The earlier clicks sit at fixed times up to 2200 plus the click's 80, so start_at must come
    // later than that.
    post_click(1000, main_menu_rects[menu_new_game]);
    post_click(1600, creation_rects[control_class]);
    post_click(2200, creation_rects[control_raise_attribute + attr_strength]);
    post_click(start_at, creation_rects[control_start]);
}

void watch_ticks(std::function<void(std::uint32_t at)> look) {
    hl::watch_deliveries([look = std::move(look)](const hl::delivered_message& m) {
        if (m.id == plat::WM_USER) look(m.at);
    });
}

i32 run_sample_world(std::uint32_t end) {
    // Start-up converts the built-in fonts for the display; other tests draw
    // with them as stored.
    const std::vector<u8> fonts(font_glyph_store, font_glyph_store + font_glyph_store_size);
    // getcwd fails when the path does not fit in 4096 bytes, and the run then stops.
    char previous[4096] = {};
    stop_unless(::getcwd(previous, sizeof previous) != nullptr, "the working folder cannot be read");
    stop_unless(::chdir(sample_world_folder().path().c_str()) == 0, "the sample world's folder cannot be entered");
    hl::quit_when_idle_at(end);
    trace_run_if_asked();
    // Runs the program until it quits; the trace covers exactly this call.
    const i32 result = WinMain(1);
    end_run_trace();
    // Drops any watch set by watch_ticks, so it does not see a later run.
    hl::watch_deliveries({});
    stop_unless(::chdir(previous) == 0, "the working folder cannot be entered again");
    std::memcpy(font_glyph_store, fonts.data(), fonts.size());
    destroy_pool();
    // The sprite sets lay in the pool: a later test's tick must not animate
    // the units left standing with them.
    clear_sprite_sets();
    return result;
}

u64 screen_hash() {
    // Hashes the headless screen's pixels as they are at the time of the call.
    const auto& pixels = hl::screen_pixels();
    return picture_builder::hash_pixels(pixels.data(), static_cast<int>(pixels.size()));
}

}  // namespace test_support
