// Headless display: the back buffer and the screen are plain pixel arrays that
// tests read; every result the game handles can be scripted.
#include <algorithm>
#include <cstring>

#include "platform/headless/headless.h"
#include "platform/headless/headless_state.h"

namespace plat {
namespace headless {
namespace {

// One static display_data holds the whole display. reset_display replaces it, and each fail flag
// makes the matching create or set call return false. The lock and copy deques hold scripted
// results that are used from the front. back and screen are the pixel arrays that tests read.
struct display_data {
    display_state state;
    // display_green_mask returns this value until set_green_mask changes it, and reset_display
    // restores it.
    std::uint32_t green_mask = 0x07E0;
    bool fail_create = false, fail_mode = false, fail_primary = false, fail_back = false;
    std::deque<surface_result> lock_results, copy_results;
    std::vector<std::uint16_t> back, screen;
};

display_data& data() {
    static display_data d;
    return d;
}

// Each call uses up one scripted result. Once the deque is empty every call reports ok, so a test
// that scripts {failed} sees its first lock fail and every later lock succeed.
surface_result next_result(std::deque<surface_result>& results) {
    if (results.empty()) return surface_result::ok;
    const surface_result r = results.front();
    results.pop_front();
    return r;
}

}  // namespace

// Assigning a fresh display_data drops the scripted results and both pixel arrays along with the
// flags, so the next test starts with no display created.
void reset_display() { data() = display_data{}; }
void set_green_mask(std::uint32_t mask) { data().green_mask = mask; }
void fail_display_create(bool fail) { data().fail_create = fail; }
void fail_display_mode(bool fail) { data().fail_mode = fail; }
void fail_primary(bool fail) { data().fail_primary = fail; }
void fail_back(bool fail) { data().fail_back = fail; }
void script_lock_results(std::deque<surface_result> results) { data().lock_results = std::move(results); }
void script_copy_results(std::deque<surface_result> results) { data().copy_results = std::move(results); }
const display_state& display() { return data().state; }
std::vector<std::uint16_t>& back_pixels() { return data().back; }
const std::vector<std::uint16_t>& screen_pixels() { return data().screen; }

}  // namespace headless

using headless::data;

bool display_create() {
    // The failure text goes into the window state, because last_error reads it from there.
    if (data().fail_create) {
        headless::window_data().error = "the display refused to open";
        return false;
    }
    data().state.created = true;
    return true;
}

void display_release() { data().state.created = false; }

bool display_set_mode(int width, int height, int bits_per_pixel) {
    // This only works after display_create. A successful call reallocates the screen zero-filled,
    // so whatever was on it before is lost: 640 by 480 gives 307200 pixels.
    if (data().fail_mode || !data().state.created) return false;
    data().state.mode_width = width;
    data().state.mode_height = height;
    data().state.mode_bits = bits_per_pixel;
    data().screen.assign(static_cast<std::size_t>(width) * height, 0);
    return true;
}

bool display_create_primary() {
    if (data().fail_primary || !data().state.created) return false;
    data().state.primary = true;
    return true;
}

void display_release_primary() { data().state.primary = false; }
std::uint32_t display_green_mask() { return data().green_mask; }

bool display_create_back(int width, int height) {
    if (data().fail_back || !data().state.created) return false;
    data().state.back = true;
    data().state.back_width = width;
    data().state.back_height = height;
    // The back buffer is reallocated zero-filled here, so a pointer from an earlier lock no longer
    // points into it.
    data().back.assign(static_cast<std::size_t>(width) * height, 0);
    return true;
}

void display_release_back() { data().state.back = false; }

surface_result display_lock_back(std::uint16_t** pixels) {
    // With no back buffer this fails without using up a scripted result. Only an ok result counts
    // a lock and fills in *pixels; any other result leaves *pixels as it was.
    if (!data().state.back) return surface_result::failed;
    const surface_result r = headless::next_result(data().lock_results);
    if (r == surface_result::ok) {
        ++data().state.locks;
        *pixels = data().back.data();
    }
    return r;
}

// Unlocks are counted even without a lock, so tests can compare locks against unlocks.
void display_unlock_back() { ++data().state.unlocks; }

surface_result display_copy_to_screen(int x, int y, const rect& source) {
    auto& d = data();
    // Both surfaces must exist. A scripted result that is not ok is used up, but the copy is
    // neither counted nor recorded.
    if (!d.state.primary || !d.state.back) return surface_result::failed;
    const surface_result r = headless::next_result(d.copy_results);
    if (r != surface_result::ok) return r;
    ++d.state.copies;
    d.state.last_copy = source;
    d.state.last_copy_x = x;
    d.state.last_copy_y = y;
    const int sw = d.state.mode_width, sh = d.state.mode_height, bw = d.state.back_width;
    // The columns that lie on both the back buffer and the screen, row by row
    // as one copy.
    const int shift = x - source.left;
    // Back column c lands on screen column c + shift. first and end keep both sides inside their
    // buffers. For example, with left 10, right 110, x -20 and widths of 640, shift is -30, first
    // is 30 and end is 110, so back columns 30 to 109 go to screen columns 0 to 79.
    const int first = std::max({source.left, 0, -shift});
    const int end = std::min({source.right, bw, sw - shift});
    // When no columns overlap, the copy still counts and is recorded, but no pixels move.
    if (first >= end) return r;
    for (int row = source.top; row < source.bottom; ++row) {
        const int dy = y + row - source.top;
        // Rows are clipped one at a time: a row outside the back buffer, or whose screen row dy
        // falls off the screen, is skipped.
        if (row < 0 || row >= d.state.back_height || dy < 0 || dy >= sh) continue;
        // memcpy: the sanitizers' memmove copies byte by byte, and the two
        // buffers never overlap.
        const std::uint16_t* from = d.back.data() + static_cast<std::ptrdiff_t>(row) * bw + first;
        std::memcpy(d.screen.data() + static_cast<std::ptrdiff_t>(dy) * sw + first + shift, from,
                    static_cast<std::size_t>(end - first) * sizeof(std::uint16_t));
    }
    return r;
}

// Restoring only counts calls, since the pixel arrays are never lost.
void display_restore() { ++data().state.restores; }

}  // namespace plat
