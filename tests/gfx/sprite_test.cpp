// Sprite drawing and hit tests against a per-pixel reference, in both pixel
// formats: every placement of a small sprite around a clip rectangle (each
// edge, both sides at once, touching from outside), a scene at the screen
// edges, translucency and glow, and picture data that lies.
#include <memory>

#include "blit_fixture.h"
#include "gfx/picture.h"
#include "gfx/sprite.h"
#include "support/picture_builder.h"

namespace {

using picture_builder::clear;
using picture_builder::grid;

// 13 x 6 with runs ending and starting at every column, an empty row, value 0
// pixels and trailing transparency.
grid small_grid() {
    return picture_builder::grid_from({
        "abcdefghijklm",
        "..ab...cd..ef",
        ".............",
        "a.b.c.d.e.f.g",
        "@@@@@@@......",
        ".....fedcba@.",
    }, {{'@', 0}});
}

// Owns an exact-size copy of a picture, so that a read past its end is caught.
struct picture {
    std::unique_ptr<u8[]> bytes;
    size_t size = 0;
    explicit picture(const std::vector<u8>& data) : bytes(new u8[data.size()]), size(data.size()) {
        std::copy(data.begin(), data.end(), bytes.get());
    }
    const rle_sprite8* s8() const { return reinterpret_cast<const rle_sprite8*>(bytes.get()); }
    const rle_sprite16* s16() const { return reinterpret_cast<const rle_sprite16*>(bytes.get()); }
    const glow_sprite* glow() const { return reinterpret_cast<const glow_sprite*>(bytes.get()); }
};

palette16 test_palette() {
    palette16 p{};
    for (int i = 0; i < 256; ++i) p.colour[i] = static_cast<u16>((i * 40503u + 7) & 0x7FFF);
    p.colour[0] = 0;
    return p;
}

// 16-bit values for the grid's characters, valid in both formats.
grid colours_of(const grid& g) {
    grid out = g;
    for (auto& row : out)
        for (int& v : row)
            if (v != clear) v = (v * 977) & 0x7FFF;
    return out;
}

u16 half_of(u16 p, bool rgb565) { return static_cast<u16>((p >> 1) & (rgb565 ? 0x7BEF : 0x3DEF)); }

class sprite_draw : public blit_test {};

constexpr clip_rectangle sweep_clip = {200, 209, 100, 107};

// Draws the sprite at every position from wholly left/above the clip to wholly
// right/below it and compares the clip's neighbourhood with the reference.
template <class Draw, class Value>
void sweep(blit_test& t, const grid& g, Draw draw, Value value_of, const char* what) {
    const i32 w = static_cast<i32>(g[0].size()), h = static_cast<i32>(g.size());
    const i32 wx0 = sweep_clip.x0 - w - 2, wy0 = sweep_clip.y0 - h - 2;
    const i32 wx1 = sweep_clip.x1 + w + 2, wy1 = sweep_clip.y1 + h + 2;
    for (i32 y = sweep_clip.y0 - h - 1; y <= sweep_clip.y1 + 1; ++y)
        for (i32 x = sweep_clip.x0 - w - 1; x <= sweep_clip.x1 + 1; ++x) {
            set_clip(sweep_clip.x0, sweep_clip.y0, sweep_clip.x1, sweep_clip.y1);
            draw(t.frame.data(), x, y);
            picture_builder::reference_draw(t.expected.data(), g, x, y, value_of);
            ASSERT_TRUE(t.window_matches(wx0, wy0, wx1, wy1, what)) << " sprite at " << x << ", " << y;
            t.restore_window(wx0, wy0, wx1, wy1);
        }
}

}  // namespace

TEST_P(sprite_draw, every_placement_around_the_clip_matches_the_reference) {
    const palette16 pal = test_palette();
    const bool wide = rgb565();
    for (int max_run : {127, 3, 1}) {
        const grid g8 = small_grid();
        const grid g16 = colours_of(g8);
        const picture p8(picture_builder::encode(g8, 1, max_run));
        const picture p16(picture_builder::encode(g16, 2, max_run));
        sweep(*this, g8, [&](u16* s, i32 x, i32 y) { draw_sprite8(s, p8.s8(), &pal, x, y); },
              [&](int v, u16) { return pal.colour[v]; }, "draw_sprite8");
        sweep(*this, g16, [&](u16* s, i32 x, i32 y) { draw_sprite16(s, p16.s16(), x, y); },
              [](int v, u16) { return v; }, "draw_sprite16");
        sweep(*this, g16, [&](u16* s, i32 x, i32 y) { draw_built_sprite16(s, p16.s16(), x, y); },
              [](int v, u16) { return v; }, "draw_built_sprite16");
        sweep(*this, g8, [&](u16* s, i32 x, i32 y) { draw_sprite8_half(s, p8.s8(), &pal, x, y); },
              [&](int v, u16 d) { return half_of(pal.colour[v], wide) + half_of(d, wide); }, "draw_sprite8_half");
        sweep(*this, g16, [&](u16* s, i32 x, i32 y) { draw_sprite16_half(s, p16.s16(), x, y); },
              [&](int v, u16 d) { return half_of(static_cast<u16>(v), wide) + half_of(d, wide); },
              "draw_sprite16_half");
    }
}

// Sprites cut by each screen edge and by two edges at once, into the full
// 1024 x 768 frame: the whole frame must match the reference.
TEST_P(sprite_draw, scene_at_the_screen_edges_matches_the_reference) {
    grid big(40, std::vector<int>(300, clear));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 300; ++x)
            if (((x / 7 + y / 3) % 4) != 0 || x == 0 || x == 299) big[y][x] = (x * 31 + y * 17) & 0x7FFF;
    const picture p(picture_builder::encode(big, 2));
    const std::pair<i32, i32> places[] = {{-150, 20},  {900, 300},  {400, -25}, {500, 750},
                                          {-299, 400}, {1023, 600}, {-10, -10}, {1000, 740}};
    for (auto [x, y] : places) {
        draw_sprite16(frame.data(), p.s16(), x, y);
        picture_builder::reference_draw(expected.data(), big, x, y, [](int v, u16) { return v; });
    }
    EXPECT_TRUE(frames_match("edge_scene"));
}

// A picture the program wrote itself: runs of every length a literal holds
// (each copied in blocks of its own size), wholly inside the clip's columns
// or cut by them.
TEST_P(sprite_draw, built_pictures_copy_runs_of_every_length) {
    grid runs(127, std::vector<int>(270, clear));
    for (int k = 0; k < 127; ++k)
        for (int x = 0; x <= k; ++x) {
            runs[k][k % 5 + x] = (k * 131 + x * 7) & 0x7FFF;
            runs[k][140 + x] = (k * 17 + x * 3) & 0x7FFF;
        }
    const picture p(picture_builder::encode(runs, 2));
    const std::pair<i32, i32> places[] = {{100, 50}, {-60, 300}, {900, 500}, {400, -30}, {300, 700}};
    for (auto [x, y] : places) {
        draw_built_sprite16(frame.data(), p.s16(), x, y);
        picture_builder::reference_draw(expected.data(), runs, x, y, [](int v, u16) { return v; });
    }
    EXPECT_TRUE(frames_match("built_runs"));
}

TEST_P(sprite_draw, touching_the_clip_from_outside_draws_nothing_and_one_column_overlap_draws_it) {
    const grid g = colours_of(small_grid());
    const picture p(picture_builder::encode(g, 2));
    set_clip(200, 100, 209, 107);
    draw_sprite16(frame.data(), p.s16(), 200 - 13, 100);  // last column at clip x0 - 1
    draw_sprite16(frame.data(), p.s16(), 210, 100);
    EXPECT_TRUE(frames_match("touching"));
    draw_sprite16(frame.data(), p.s16(), 200 - 12, 100);
    for (int r = 0; r < 6; ++r) {
        const int v = g[r][12];
        const size_t i = static_cast<size_t>(100 + r) * screen_width + 200;
        EXPECT_EQ(frame[i], v == clear ? expected[i] : v) << "row " << r;
        EXPECT_EQ(frame[i + 1], expected[i + 1]);
    }
}

TEST_P(sprite_draw, half_over_the_same_colour_clears_each_lowest_bit) {
    const u16 colour = rgb565() ? 0xFFFF : 0x7FFF;
    const picture p(picture_builder::encode({{colour, colour}}, 2));
    frame[0] = frame[1] = colour;
    draw_sprite16_half(frame.data(), p.s16(), 0, 0);
    const u16 want = rgb565() ? 0xF7DE : 0x7BDE;
    EXPECT_EQ(frame[0], want);
    EXPECT_EQ(frame[1], want);
}

// A glowing pixel s keeps its premultiplied colour and adds the destination
// weighted by a / 32 per component, a = glow_weights[s] (32 - L of the colour
// that made it), red and green with their lowest bit cleared: no component
// ever carries into its neighbour.
TEST_P(sprite_draw, glow_adds_the_weighted_destination_without_carry) {
    const bool wide = rgb565();
    const int green_bits = wide ? 6 : 5;
    const int red_shift = wide ? 11 : 10;
    std::vector<u16> stored;
    for (int r = 0; r < 32; r += 3)
        for (int g = 0; g < 32; g += 5)
            for (int b = 0; b < 32; b += 7) stored.push_back(static_cast<u16>((r << 10) | (g << 5) | b));
    grid row{std::vector<int>(stored.begin(), stored.end())};
    std::vector<u8> bytes = picture_builder::encode(row, 2);
    make_glow_sprite(reinterpret_cast<rle_sprite16*>(bytes.data()));
    const picture p(bytes);
    const u16 dests[] = {0x0000, 0xFFFF, 0x7FFF, 0x1234, 0xF81F, 0x07E0, 0x5555};
    for (u16 d0 : dests) {
        const u16 d = wide ? d0 : static_cast<u16>(d0 & 0x7FFF);
        std::fill(frame.begin(), frame.begin() + static_cast<long>(stored.size()), d);
        draw_glow_sprite16(frame.data(), p.glow(), 0, 0);
        for (size_t i = 0; i < stored.size(); ++i) {
            const u16 s = glow_colour(stored[i]);
            const int a = glow_weights[s];
            const int sr = s >> red_shift, sg = (s >> 5) & ((1 << green_bits) - 1), sb = s & 31;
            const int dr = d >> red_shift, dg = (d >> 5) & ((1 << green_bits) - 1), db = d & 31;
            const int r = sr + ((dr * a / 32) & ~1);
            const int g = sg + ((dg * a / 32) & ~1);
            const int b = sb + db * a / 32;
            ASSERT_LE(r, 31);
            ASSERT_LT(g, 1 << green_bits);
            ASSERT_LE(b, 31);
            ASSERT_EQ(frame[i], (r << red_shift) | (g << 5) | b) << "stored " << stored[i] << " over " << d;
        }
    }
}

TEST_P(sprite_draw, hit_tests_find_exactly_the_opaque_pixels_under_the_probe) {
    const grid g8 = small_grid();
    const picture p8(picture_builder::encode(g8, 1, 3));
    const picture p16(picture_builder::encode(colours_of(g8), 2, 3));
    const clip_rectangle before = clip_rect;
    for (i32 py = 95; py <= 110; ++py)
        for (i32 px = 295; px <= 315; ++px) {
            hit_probe = {px, py};
            const int c = px - 300, r = py - 100;
            const int want = (r >= 0 && r < 6 && c >= 0 && c < 13 && g8[r][c] != clear) ? 1 : 0;
            ASSERT_EQ(hit_test_sprite8(p8.s8(), 300, 100), want) << px << ", " << py;
            ASSERT_EQ(hit_test_sprite16(p16.s16(), 300, 100), want) << px << ", " << py;
        }
    EXPECT_EQ(clip_rect.x0, before.x0);
    EXPECT_EQ(clip_rect.y1, before.y1);
    // The probe is a point of its own: the clip does not limit it.
    set_clip(0, 0, 10, 10);
    hit_probe = {300, 100};
    EXPECT_EQ(hit_test_sprite16(p16.s16(), 300, 100), 1);  // 'a'
    hit_probe = {300, 104};
    EXPECT_EQ(hit_test_sprite16(p16.s16(), 300, 100), 1);  // a pixel of value 0
}

// Picture data comes from files: runs and rows that claim more than the
// picture holds stop at its edge, never past the data or the width.
TEST_P(sprite_draw, lying_runs_stop_at_the_width_and_at_the_row_end) {
    struct lying_case {
        const char* name;
        std::vector<std::vector<u8>> rows;  // 8-bit code streams
        std::vector<int> want;              // the 8 pixels right of x, -1 untouched
    };
    const lying_case cases[] = {
        {"literal past the width", {{6, 1, 2, 3, 4, 5, 6, 0}}, {1, 2, 3, 4, -1, -1, -1, -1}},
        {"skip past the width", {{0x86, 2, 9, 9, 0}}, {-1, -1, -1, -1, -1, -1, -1, -1}},
        {"literal past the row's bytes", {{5, 1, 2}}, {1, 2, -1, -1, -1, -1, -1, -1}},
        {"no final zero", {{0x81, 3}}, {-1, -1, -1, -1, -1, -1, -1, -1}},
        {"zero ends early", {{1, 7, 0, 2, 8, 9}}, {7, -1, -1, -1, -1, -1, -1, -1}},
    };
    palette16 pal{};
    for (int i = 0; i < 256; ++i) pal.colour[i] = static_cast<u16>(0x100 + i);
    for (const lying_case& c : cases) {
        const picture p(picture_builder::from_codes(4, c.rows));
        const size_t at = 50 * screen_width + 60;
        for (const bool left_cut : {false, true}) {
            restore_window(60, 50, 70, 50);
            set_clip(left_cut ? 61 : 0, 0, screen_width - 1, screen_height - 1);
            draw_sprite8(frame.data(), p.s8(), &pal, 60, 50);
            for (int i = 0; i < 8; ++i) {
                const bool cut = left_cut && i == 0;
                const u16 want = c.want[i] < 0 || cut ? expected[at + i] : pal.colour[c.want[i]];
                EXPECT_EQ(frame[at + i], want) << c.name << ", pixel " << i;
            }
            hit_probe = {64, 50};
            EXPECT_EQ(hit_test_sprite8(p.s8(), 60, 50), 0) << c.name;
        }
    }
}

TEST(rle_sprite_length, is_the_header_table_and_streams_when_all_are_held) {
    const std::vector<u8> s = picture_builder::encode(picture_builder::grid_from({"ab.", "...", ".c"}), 1);
    const u32 n = static_cast<u32>(s.size());
    EXPECT_EQ(rle_sprite_length(s.data(), n), n);
    EXPECT_EQ(rle_sprite_length(s.data(), n + 10), n);
    EXPECT_EQ(rle_sprite_length(s.data(), n - 1), 0u);
    EXPECT_EQ(rle_sprite_length(s.data(), 3), 0u);
    EXPECT_EQ(rle_sprite_length(s.data(), 4 + 2 * 3 - 1), 0u);  // the row table cut
}

BLIT_FORMATS(sprite_draw);
