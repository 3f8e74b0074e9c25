/*
 * Tests water_ripple and water_ripple_scroll, which fill water_frame from water_texture. Each
 * pixel's row is moved by the ripple_table entry indexed by phase plus its column, and its column
 * by the entry indexed by phase plus its row. Only the upper 16 bits of each entry count, the
 * phase is taken modulo 128, and every index wraps at 256. The scroll variant also rotates rows
 * right. Texture pixels that encode their own coordinates let the tests read back where each
 * output came from, and the last test checks every pixel against a direct reading of the formula.
 * The fixture zeroes the shared phase, scroll and table after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "gfx/lit_tile.h"

namespace {

// Each texture pixel names its own place: row in the high byte, column low.
void name_texture_pixels() {
    // Both coordinates are below 256, so row and column each fit in one byte of the value.
    for (int y = 0; y < water_size; ++y)
        for (int x = 0; x < water_size; ++x) water_texture[y][x] = static_cast<u16>(y << 8 | x);
}

// The table location entry builds: (sin(i x 2 pi / 128) + 1) x 524288, whose
// upper 16 bits are 0 to 16 pixels.
void sine_ripple_table() {
    // 524288 is 8 << 16, so entries run from 0 to 16 << 16. The period is 128 entries, so entries
    // 128 to 255 repeat the first half, and indices up to phase + 127 stay in the table.
    for (int i = 0; i < 256; ++i)
        ripple_table[i] = static_cast<i32>((std::sin(i * 2 * M_PI / 128) + 1) * 524288);
}

int source_row(u16 v) { return v >> 8; }
int source_column(u16 v) { return v & 255; }

class Water : public ::testing::Test {
protected:
    void SetUp() override {
        name_texture_pixels();
        // Displacement i mod 17 sits in the upper 16 bits with zero low bits, so every index maps
        // to an exact whole-pixel shift.
        for (int i = 0; i < 256; ++i) ripple_table[i] = (i % 17) << 16;
        ripple_phase = 0;
        ripple_scroll = 0;
    }
    void TearDown() override {
        // Zeroing the table leaves no displacement behind for later tests.
        std::memset(ripple_table, 0, sizeof ripple_table);
        ripple_phase = 0;
        ripple_scroll = 0;
    }
};

struct ripple_point {
    int x, y;
    int row, column;  // where in the texture the pixel comes from
};

TEST_F(Water, RippleMovesRowsWithColumnsAndColumnsWithRows) {
    // D[i] = i mod 17. Phase 5: row = y + D[5 + (x & 127)], column = x + D[5 + (y & 127)].
    ripple_phase = 5;
    water_ripple();
    // At (128, 130), x & 127 = 0 and y & 127 = 2. That gives row 130 + D[5] = 135 and column 128 +
    // D[7] = 135.
    const ripple_point points[] = {
        {0, 0, 5, 5},                    // D[5] = 5 both ways
        {10, 0, 15 % 256, 15},           // row 0 + D[15] = 15, column 10 + D[5] = 15
        {200, 3, (3 + (5 + 72) % 17) & 255, (200 + 8) & 255},  // x & 127 = 72
        {255, 255, (255 + (5 + 127) % 17) & 255, (255 + (5 + 127) % 17) & 255},
        {128, 130, (130 + 5) & 255, (128 + 7) & 255},
    };
    for (const auto& p : points) {
        EXPECT_EQ(source_row(water_frame[p.y][p.x]), p.row) << p.x << "," << p.y;
        EXPECT_EQ(source_column(water_frame[p.y][p.x]), p.column) << p.x << "," << p.y;
    }
}

TEST_F(Water, PhaseIsTakenModulo128) {
    sine_ripple_table();
    ripple_phase = 127;
    water_ripple();
    // A 256 x 256 array of u16 is kept static, off the stack.
    static u16 at127[water_size][water_size];
    std::memcpy(at127, water_frame, sizeof at127);
    // 255 & 127 = 127, so this phase must reproduce the earlier frame exactly.
    ripple_phase = 128 + 127;
    water_ripple();
    EXPECT_EQ(0, std::memcmp(at127, water_frame, sizeof at127));
    // Phase 0 reads different table entries, so the frame must change. This shows the phase is
    // used at all.
    ripple_phase = 0;
    water_ripple();
    EXPECT_NE(0, std::memcmp(at127, water_frame, sizeof at127));
}

TEST_F(Water, SineTableDisplacesZeroToSixteenPixels) {
    sine_ripple_table();
    // At i = 0, sin is 0 and the entry is 8 << 16. At i = 32, sin is 1 and gives 16. At i = 96,
    // sin is -1 and gives 0.
    EXPECT_EQ(ripple_table[0] >> 16, 8);
    EXPECT_EQ(ripple_table[32] >> 16, 16);
    EXPECT_EQ(ripple_table[96] >> 16, 0);
    ripple_phase = 32;
    water_ripple();
    // At phase 32 the pixel (0, 0) reads table[32] both ways, so it comes from row 16, column 16.
    EXPECT_EQ(water_frame[0][0], (16 << 8) | 16);
}

TEST_F(Water, ScrollRotatesEveryRowRight) {
    sine_ripple_table();
    ripple_phase = 9;
    water_ripple();
    static u16 plain[water_size][water_size];
    std::memcpy(plain, water_frame, sizeof plain);

    // With scroll 0, water_ripple_scroll must match the plain water_ripple output byte for byte.
    ripple_scroll = 0;
    water_ripple_scroll();
    EXPECT_EQ(0, std::memcmp(plain, water_frame, sizeof plain));

    // Output column x comes from plain column (x - s) & 255, so s = 255 reads one column to the
    // left of x.
    for (int s : {1, 100, 255}) {
        ripple_scroll = s;
        water_ripple_scroll();
        for (int y : {0, 77, 255})
            for (int x : {0, 1, 128, 254, 255})
                ASSERT_EQ(water_frame[y][x], plain[y][(x - s) & 255]) << s << ": " << x << "," << y;
    }
    // 255 right is one left.
    EXPECT_EQ(water_frame[40][0], plain[40][1]);
    EXPECT_EQ(water_frame[40][255], plain[40][0]);
}

// The ripple as its formula reads, each index wrapped.
u16 rippled(int x, int y, int scroll) {
    // Masking the phase keeps p + 127 within the 256 table entries.
    const int p = ripple_phase & 127;
    const int from_x = (x - scroll) & 255;
    const int d_row = ripple_table[p + (from_x & 127)] >> 16, d_column = ripple_table[p + (y & 127)] >> 16;
    // The & 255 wraps both negative displacements and displacements beyond 255 back into the
    // texture.
    return water_texture[(y + d_row) & 255][(from_x + d_column) & 255];
}

TEST_F(Water, EveryPixelAsTheFormulaGivesForAnyTableAndScroll) {
    // A fixed seed makes the random texture the same on every run.
    std::srand(5);
    for (int y = 0; y < water_size; ++y)
        for (int x = 0; x < water_size; ++x) water_texture[y][x] = static_cast<u16>(std::rand());
    struct table_case {
        const char* name;
        int (*displacement)(int i);
    };
    // The tables reach past 16 pixels and go negative, to test wrapping beyond the sine table's
    // range.
    const table_case tables[] = {
        {"the sine of a location", [](int i) { return static_cast<int>((std::sin(i * 2 * M_PI / 128) + 1) * 524288); }},
        {"0 and 16 only", [](int i) { return (i % 3 == 0 ? 16 : 0) << 16; }},
        {"beyond 16 pixels", [](int i) { return (i * 37 % 300) << 16; }},
        {"backwards", [](int i) { return -(i % 20) * 65536 - 1; }},
    };
    for (const table_case& t : tables) {
        for (int i = 0; i < 256; ++i) ripple_table[i] = t.displacement(i);
        for (int phase : {0, 1, 127, 128, 300})
            for (int scroll : {0, 1, 100, 255}) {
                ripple_phase = phase;
                ripple_scroll = scroll;
                // Scroll 0 with an even phase uses water_ripple, so both entry points are checked
                // against the same formula.
                if (scroll == 0 && phase % 2 == 0)
                    water_ripple();
                else
                    water_ripple_scroll();
                int differing = 0;
                for (int y = 0; y < water_size; ++y)
                    for (int x = 0; x < water_size; ++x) differing += water_frame[y][x] != rippled(x, y, scroll);
                ASSERT_EQ(differing, 0) << t.name << ", phase " << phase << ", scroll " << scroll;
            }
    }
}

}  // namespace
