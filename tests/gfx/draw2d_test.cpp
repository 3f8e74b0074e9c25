// Rectangles (copy, keyed copy, grab, fill, darkening) against a per-pixel
// reference at every placement around a clip rectangle, and the edge cases
// of empty and off-screen rectangles, in both pixel formats.
#include <array>
#include <functional>

#include "blit_fixture.h"

namespace {

// The size of the rectangle every sweep draws.
constexpr i32 rect_w = 5, rect_h = 4;

std::array<u16, rect_w * rect_h> test_picture() {
    std::array<u16, rect_w * rect_h> p{};
    // Every third pixel is 0, the key that copy_rect16_keyed skips; the others are distinct
    // non-zero values.
    for (int i = 0; i < rect_w * rect_h; ++i) p[i] = static_cast<u16>(i % 3 == 0 ? 0 : 0x1000 + 37 * i);
    return p;
}

bool inside_clip(i32 x, i32 y) {
    // Reads the global clip rectangle as set_clip leaves it.
    return x >= clip_rect.x0 && x <= clip_rect.x1 && y >= clip_rect.y0 && y <= clip_rect.y1;
}

class rect_draw : public blit_test {
public:
    // Runs `draw` at every placement of the 5 x 4 rectangle from wholly
    // outside the clip on one side to wholly outside on the other, and sets
    // each expected pixel inside both with `value(picture index, old)`.
    template <class Draw, class Value>
    void sweep(Draw draw, Value value, const char* what) {
        const clip_rectangle c = {200, 209, 100, 107};
        // Placements start rect_w + 1 and rect_h + 1 before the clip's near edges and end one past
        // its far edges, so both the first and last placements are wholly outside.
        for (i32 y = c.y0 - rect_h - 1; y <= c.y1 + 1; ++y)
            for (i32 x = c.x0 - rect_w - 1; x <= c.x1 + 1; ++x) {
                set_clip(c.x0, c.y0, c.x1, c.y1);
                draw(x, y);
                for (i32 r = 0; r < rect_h; ++r)
                    for (i32 k = 0; k < rect_w; ++k)
                        if (inside_clip(x + k, y + r)) {
                            u16& d = expected[static_cast<size_t>(y + r) * screen_width + x + k];
                            d = value(r * rect_w + k, d);
                        }
                // The checked window reaches 8 pixels past the clip, so writes that leak past it
                // are caught. Restoring the window afterwards keeps each placement independent of
                // the previous ones.
                ASSERT_TRUE(window_matches(c.x0 - 8, c.y0 - 8, c.x1 + 8, c.y1 + 8, what)) << " at " << x << ", " << y;
                restore_window(c.x0 - 8, c.y0 - 8, c.x1 + 8, c.y1 + 8);
            }
    }
};

}  // namespace

TEST_P(rect_draw, copies_fills_and_darkening_are_clipped_at_every_edge) {
    const auto pic = test_picture();
    u16* s = frame.data();
    sweep([&](i32 x, i32 y) { copy_rect16(s, pic.data(), x, y, rect_w, rect_h); },
          [&](int i, u16) { return pic[i]; }, "copy_rect16");
    sweep([&](i32 x, i32 y) { copy_rect16_keyed(s, pic.data(), x, y, rect_w, rect_h); },
          [&](int i, u16 d) { return pic[i] == 0 ? d : pic[i]; }, "copy_rect16_keyed");
    sweep([&](i32 x, i32 y) { fill_rect16(s, x, y, rect_w, rect_h, 0x1234); },
          [](int, u16) { return u16{0x1234}; }, "fill_rect16");
    // For a shift of 2, the mask clears the two low bits of each component, so no bit crosses into
    // its neighbour when shifted: 0xE79C keeps red bits 15-13, green bits 10-7 and blue bits 4-2.
    const u16 mask = rgb565() ? 0xE79C : 0x739C;
    sweep([&](i32 x, i32 y) { darken_rect(s, x, y, rect_w, rect_h, 2); },
          [&](int, u16 d) { return static_cast<u16>((d & mask) >> 2); }, "darken_rect");
}

TEST_P(rect_draw, grab_fills_only_the_visible_part_of_its_buffer) {
    const clip_rectangle c = {200, 209, 100, 107};
    for (i32 y = c.y0 - rect_h - 1; y <= c.y1 + 1; ++y)
        for (i32 x = c.x0 - rect_w - 1; x <= c.x1 + 1; ++x) {
            set_clip(c.x0, c.y0, c.x1, c.y1);
            std::array<u16, rect_w * rect_h> buffer;
            // 0xBEEF marks buffer entries that grab_rect16 did not write.
            buffer.fill(0xBEEF);
            grab_rect16(frame.data(), buffer.data(), x, y, rect_w, rect_h);
            for (i32 r = 0; r < rect_h; ++r)
                for (i32 k = 0; k < rect_w; ++k) {
                    const u16 want = inside_clip(x + k, y + r)
                                         ? frame[static_cast<size_t>(y + r) * screen_width + x + k]
                                         : u16{0xBEEF};
                    ASSERT_EQ(buffer[r * rect_w + k], want) << x << ", " << y << " pixel " << k << ", " << r;
                }
        }
}

// The cursor box near the bottom-right corner: half of it is off screen.
TEST_P(rect_draw, grab_and_copy_back_of_a_box_half_off_the_screen_touch_only_its_visible_half) {
    std::vector<u16> box(100 * 100, 0xBEEF);
    // With 974 + 100 and 718 + 100 past 1024 and 768, only the top-left 50 x 50 quarter of the box
    // lies on the screen.
    grab_rect16(frame.data(), box.data(), 974, 718, 100, 100);
    for (int r = 0; r < 100; ++r)
        for (int k = 0; k < 100; ++k) {
            const bool visible = 974 + k < screen_width && 718 + r < screen_height;
            const u16 want = visible ? frame[static_cast<size_t>(718 + r) * screen_width + 974 + k] : u16{0xBEEF};
            ASSERT_EQ(box[r * 100 + k], want) << k << ", " << r;
        }
    // Fills the area first, so the copy back shows which pixels it wrote: only the visible quarter
    // takes the box's pixels, and the rest keeps 0x5555.
    fill_rect16(frame.data(), 900, 700, 124, 68, 0x5555);
    copy_rect16(frame.data(), box.data(), 974, 718, 100, 100);
    for (int r = 0; r < 50; ++r)
        for (int k = 0; k < 50; ++k) expected[static_cast<size_t>(718 + r) * screen_width + 974 + k] = box[r * 100 + k];
    for (int y = 700; y < 768; ++y)
        for (int x = 900; x < 1024; ++x)
            if (x < 974 || y < 718) expected[static_cast<size_t>(y) * screen_width + x] = 0x5555;
    EXPECT_TRUE(frames_match("cursor_box"));
}

// Empty and off-screen rectangles do nothing and return.
TEST_P(rect_draw, empty_and_off_screen_rectangles_change_nothing) {
    const std::array<u16, 4> pic = {1, 2, 3, 4};
    std::array<u16, 4> buffer = {9, 9, 9, 9};
    struct place {
        i32 x, y, w, h;
    };
    // The cases are zero and negative sizes, rectangles wholly off each screen edge, and
    // coordinates of 2000000000 whose sum with the size overflows i32.
    const place places[] = {{10, 10, 0, 5},      {10, 10, 5, 0},       {10, 10, -3, 2},     {10, 10, 2, -1},
                            {-50, 10, 40, 2},    {1024, 10, 2, 2},     {10, -9, 2, 8},      {10, 768, 2, 2},
                            {2000000000, 0, 2000000000, 2}, {0, -2000000000, 2, 2}};
    for (const place& p : places) {
        copy_rect16(frame.data(), pic.data(), p.x, p.y, p.w, p.h);
        copy_rect16_keyed(frame.data(), pic.data(), p.x, p.y, p.w, p.h);
        grab_rect16(frame.data(), buffer.data(), p.x, p.y, p.w, p.h);
        fill_rect16(frame.data(), p.x, p.y, p.w, p.h, 0xFFFF);
        // Darkens with every shift from 0 to 5.
        for (i32 n = 0; n <= 5; ++n) darken_rect(frame.data(), p.x, p.y, p.w, p.h, n);
    }
    EXPECT_TRUE(frames_match("empty_rects"));
    EXPECT_EQ(buffer, (std::array<u16, 4>{9, 9, 9, 9}));
}

TEST_P(rect_draw, darkening_by_0_changes_nothing_and_by_5_gives_black) {
    // Covers columns 140 to 1023 and rows 0 to 707.
    darken_rect(frame.data(), 140, 0, 884, 708, 0);
    EXPECT_TRUE(frames_match("darken_0"));
    darken_rect(frame.data(), 140, 0, 884, 708, 5);
    for (int y = 0; y < 708; ++y)
        for (int x = 140; x < 1024; ++x) expected[static_cast<size_t>(y) * screen_width + x] = 0;
    EXPECT_TRUE(frames_match("darken_5"));
}

// Each shift divides every component on its own, without borrowing.
TEST_P(rect_draw, darkening_divides_each_component_by_a_power_of_two) {
    // Red starts at bit 11 in 5:6:5 and at bit 10 in 5:5:5; green is 6 or 5 bits wide.
    const int red_shift = rgb565() ? 11 : 10, green_bits = rgb565() ? 6 : 5;
    for (i32 n = 1; n <= 4; ++n) {
        const u16 before = frame[0];
        darken_rect(frame.data(), 0, 0, 1, 1, n);
        const int r = before >> red_shift, g = (before >> 5) & ((1 << green_bits) - 1), b = before & 31;
        EXPECT_EQ(frame[0], ((r >> n) << red_shift) | ((g >> n) << 5) | (b >> n)) << "shift " << n;
        // Restores the pixel, so each shift is applied to the same starting value.
        frame[0] = before;
    }
}

// A surface of another row length: the 256-wide water buffer.
TEST_P(rect_draw, narrow_surfaces_step_by_their_own_row_length) {
    std::vector<u16> water(256 * 256, 0);
    set_surface_width(256);
    // The pitch is in bytes: 256 pixels of two bytes each.
    EXPECT_EQ(surface_pitch, 512);
    set_clip(0, 0, 255, 255);
    // The clip cuts the 20-wide fill at column 255. Checking rows 9 to 12 from column 240 shows
    // that nothing spills into other rows or columns.
    fill_rect16(water.data(), 250, 10, 20, 2, 0x7777);
    for (int y = 9; y <= 12; ++y)
        for (int x = 240; x < 256; ++x)
            EXPECT_EQ(water[y * 256 + x], (y == 10 || y == 11) && x >= 250 ? 0x7777 : 0) << x << ", " << y;
}

// Runs each rect_draw test in 5:6:5 and in 5:5:5.
BLIT_FORMATS(rect_draw);
