/*
 * Sorts left presses into single and double clicks. A press arms the detector and stores its time
 * and place; a later press within two pixels on each axis and inside the time limit is a double
 * click and disarms it.
 */
#include "platform/double_click.h"

#include <cstdlib>

#include "platform/platform.h"

namespace plat {

// Windows' default double-click rectangle is 4 x 4 pixels around the first press.
constexpr int double_click_half_box = 2;

std::uint32_t double_click_detector::classify_left_press(std::uint32_t now, int x, int y,
                                                         std::uint32_t double_click_ms) {
    const bool near = std::abs(x - press_x_) <= double_click_half_box &&
                      std::abs(y - press_y_) <= double_click_half_box;
    // The unsigned subtraction still gives the elapsed milliseconds when the clock wraps between
    // the two presses.
    if (armed_ && near && now - press_time_ <= double_click_ms) {
        armed_ = false;
        return WM_LBUTTONDBLCLK;
    }
    // A press that is far, late, or follows a double click becomes the first press of a new pair.
    armed_ = true;
    press_time_ = now;
    press_x_ = x;
    press_y_ = y;
    return WM_LBUTTONDOWN;
}

}  // namespace plat
