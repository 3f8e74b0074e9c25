#pragma once
// A 1024 x 768 frame in either pixel format, the drawing state reset to the
// full screen, the colour tables built; comparison against a reference frame
// that names the first differing pixel (and writes both as PNG when
// HEDRAN_TEST_PNG names a folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/colour_tables.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "support/png_writer.h"

class blit_test : public ::testing::TestWithParam<i32> {
public:
    std::vector<u16> frame;
    std::vector<u16> expected;

    void SetUp() override {
        pixel_format = GetParam();
        build_colour_tables();
        set_surface_width(screen_width);
        set_clip(0, 0, screen_width - 1, screen_height - 1);
        frame.assign(screen_width * screen_height, 0);
        for (size_t i = 0; i < frame.size(); ++i) frame[i] = background(i);
        expected = frame;
    }
    void TearDown() override {
        set_surface_width(screen_width);
        set_clip(0, 0, screen_width - 1, screen_height - 1);
    }

    bool rgb565() const { return pixel_format == 16; }

    // A busy background of valid colours (5:5:5 colours keep bit 15 clear).
    u16 background(size_t i) const {
        return static_cast<u16>((i * 2654435761u >> 13) & (rgb565() ? 0xFFFF : 0x7FFF));
    }

    // Puts the window (inclusive) of frame and expected back to the start.
    void restore_window(i32 x0, i32 y0, i32 x1, i32 y1) {
        for (i32 y = y0; y <= y1; ++y)
            for (i32 x = x0; x <= x1; ++x) {
                const size_t i = static_cast<size_t>(y) * screen_width + x;
                frame[i] = expected[i] = background(i);
            }
    }

    // Every pixel of the window (inclusive) equals expected.
    ::testing::AssertionResult window_matches(i32 x0, i32 y0, i32 x1, i32 y1, const std::string& what) const {
        for (i32 y = y0; y <= y1; ++y)
            for (i32 x = x0; x <= x1; ++x) {
                const size_t i = static_cast<size_t>(y) * screen_width + x;
                if (frame[i] != expected[i])
                    return ::testing::AssertionFailure() << what << ": pixel (" << x << ", " << y << ") is "
                                                         << frame[i] << ", expected " << expected[i];
            }
        return ::testing::AssertionSuccess();
    }

    // Every pixel of frame equals expected; on failure names the first one.
    ::testing::AssertionResult frames_match(const std::string& what) const {
        for (size_t i = 0; i < frame.size(); ++i) {
            if (frame[i] == expected[i]) continue;
            if (const char* dir = std::getenv("HEDRAN_TEST_PNG")) {
                png_writer::write(std::string(dir) + "/" + what + "_drawn.png", frame.data(), screen_width,
                                  screen_height, screen_width, rgb565());
                png_writer::write(std::string(dir) + "/" + what + "_expected.png", expected.data(),
                                  screen_width, screen_height, screen_width, rgb565());
            }
            return ::testing::AssertionFailure()
                   << what << ": pixel (" << i % screen_width << ", " << i / screen_width << ") is "
                   << frame[i] << ", expected " << expected[i];
        }
        return ::testing::AssertionSuccess();
    }
};

inline std::string format_name(const ::testing::TestParamInfo<i32>& info) {
    return info.param == 16 ? "rgb565" : "rgb555";
}

#define BLIT_FORMATS(suite) INSTANTIATE_TEST_SUITE_P(formats, suite, ::testing::Values(16, 15), format_name)
