#pragma once
// Both backends make WM_LBUTTONDBLCLK the same way Windows does for a window
// class that asks for double clicks: the second left press within the
// double-click time, near the first, is a double click; the press after a
// double click starts a new pair.
#include <cstdint>

namespace plat {

class double_click_detector {
public:
    // Returns WM_LBUTTONDOWN or WM_LBUTTONDBLCLK for a left press.
    std::uint32_t classify_left_press(std::uint32_t now, int x, int y, std::uint32_t double_click_ms);
    // Any other button press breaks a pair.
    void other_press() { armed_ = false; }

private:
    bool armed_ = false;
    std::uint32_t press_time_ = 0;
    int press_x_ = 0, press_y_ = 0;
};

}  // namespace plat
