// Kept pictures laid out for copying against a per-pixel reference, in both
// pixel formats: every placement of a small picture around a clip rectangle,
// opaque and translucent; segments and masked blocks of every length cut by
// the screen's edges; hit tests at every pixel.
#include <memory>

#include "blit_fixture.h"
#include "gfx/row_picture.h"
#include "gfx/sprite.h"
#include "row_pictures.h"
#include "support/picture_builder.h"

namespace {

using picture_builder::clear;
using picture_builder::grid;
namespace rp = row_pictures;

// 40 x 7: solid runs, runs bridged by a mask (gaps of 1 to 16), a gap of 17
// that splits a row, lone pixels, an empty row, and colour 0.
grid small_grid() {
    const char* rows[] = {
        "abcdefghijklmnopqrstuvwxyzabcdefghijklmn",
        "..ab...cd..ef................ghij.......",
        "........................................",
        "a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r.s.t.",
        "@@@@@@@.................@@@@@@@@@@@@@@@@",
        ".....fedcba@...........abc...........d..",
        "x......................................y",
    };
    grid g;
    for (const char* row : rows) {
        std::vector<int> values;
        for (const char* c = row; *c != 0; ++c) values.push_back(*c == '.' ? clear : *c == '@' ? 0 : (*c * 977) & 0x7FFF);
        g.push_back(values);
    }
    return g;
}

// Owns an exact-size copy, so that a read past the picture's end is caught.
struct kept_copy {
    std::unique_ptr<u8[]> bytes;
    explicit kept_copy(const std::vector<u8>& data) : bytes(new u8[data.size()]) {
        std::copy(data.begin(), data.end(), bytes.get());
    }
    const row_picture* picture() const { return reinterpret_cast<const row_picture*>(bytes.get()); }
};

u16 half_of(u16 p, bool rgb565) { return static_cast<u16>((p >> 1) & (rgb565 ? 0x7BEF : 0x3DEF)); }

class row_picture_draw : public blit_test {};

constexpr clip_rectangle sweep_clip = {200, 229, 100, 105};

TEST_P(row_picture_draw, every_placement_around_the_clip_matches_the_reference) {
    const grid g = small_grid();
    const kept_copy kept(rp::build(g));
    const bool wide = rgb565();
    const i32 w = static_cast<i32>(g[0].size()), h = static_cast<i32>(g.size());
    const i32 wx0 = sweep_clip.x0 - w - 2, wy0 = sweep_clip.y0 - h - 2;
    const i32 wx1 = sweep_clip.x1 + w + 2, wy1 = sweep_clip.y1 + h + 2;
    for (const bool translucent : {false, true})
        for (i32 y = sweep_clip.y0 - h - 1; y <= sweep_clip.y1 + 1; ++y)
            for (i32 x = sweep_clip.x0 - w - 1; x <= sweep_clip.x1 + 1; ++x) {
                set_clip(sweep_clip.x0, sweep_clip.y0, sweep_clip.x1, sweep_clip.y1);
                if (translucent) {
                    draw_row_picture_half(frame.data(), kept.picture(), x, y);
                    picture_builder::reference_draw(expected.data(), g, x, y, [&](int v, u16 d) {
                        return half_of(static_cast<u16>(v), wide) + half_of(d, wide);
                    });
                } else {
                    draw_row_picture(frame.data(), kept.picture(), x, y);
                    picture_builder::reference_draw(expected.data(), g, x, y, [](int v, u16) { return v; });
                }
                ASSERT_TRUE(window_matches(wx0, wy0, wx1, wy1, translucent ? "half" : "opaque"))
                    << " picture at " << x << ", " << y;
                restore_window(wx0, wy0, wx1, wy1);
            }
}

// Rows of one segment of every length, solid and masked (the mask's blocks
// of eight, their overlapping last block and the pixel-by-pixel short ones),
// drawn whole and cut by each edge of the screen.
TEST_P(row_picture_draw, segments_of_every_length_cut_by_the_screen_edges) {
    grid runs(2 * 127, std::vector<int>(300, clear));
    for (int k = 0; k < 127; ++k)
        for (int x = 0; x <= k; ++x) {
            runs[2 * k][k % 5 + x] = (k * 131 + x * 7) & 0x7FFF;
            if (x % 4 != 1 || x == k) runs[2 * k + 1][140 + x] = (k * 17 + x * 3) & 0x7FFF;
        }
    const kept_copy kept(rp::build(runs));
    const std::pair<i32, i32> places[] = {{100, 50}, {-60, 300}, {900, 500}, {400, -30}, {300, 600}, {-150, 700}};
    for (auto [x, y] : places) {
        draw_row_picture(frame.data(), kept.picture(), x, y);
        picture_builder::reference_draw(expected.data(), runs, x, y, [](int v, u16) { return v; });
    }
    EXPECT_TRUE(frames_match("row_picture_runs"));
}

TEST_P(row_picture_draw, hit_tests_find_exactly_the_opaque_pixels_under_the_probe) {
    const grid g = small_grid();
    const kept_copy kept(rp::build(g));
    const i32 w = static_cast<i32>(g[0].size()), h = static_cast<i32>(g.size());
    for (i32 py = 99; py <= 100 + h; ++py)
        for (i32 px = 299; px <= 300 + w; ++px) {
            hit_probe = {px, py};
            const bool inside = px >= 300 && px < 300 + w && py >= 100 && py < 100 + h;
            const i32 want = inside && g[py - 100][px - 300] != clear ? 1 : 0;
            ASSERT_EQ(hit_test_row_picture(kept.picture(), 300, 100), want) << px << ", " << py;
        }
    const kept_copy empty(rp::build(grid(3, std::vector<int>(5, clear))));
    hit_probe = {301, 101};
    EXPECT_EQ(hit_test_row_picture(empty.picture(), 300, 100), 0);
}

BLIT_FORMATS(row_picture_draw);

}  // namespace
