#include <gtest/gtest.h>

#include <random>
#include <set>

#include "gfx/draw2d.h"
#include "gfx/shadow.h"
#include "support/colour_format.h"
#include "support/span_sprites.h"

using colour_format::rgb555;
using colour_format::rgb565;
namespace ss = span_sprites;

namespace {

const shadow_mask* as_mask(const std::vector<u8>& bytes) {
    return reinterpret_cast<const shadow_mask*>(bytes.data());
}

constexpr u16 lit = 0xFFFF;
constexpr u16 shaded565 = 0x7BEF;  // (0xFFFF & 0xF7DF) >> 1

// The columns of row y that the pass darkened, each checked to be halved once.
std::set<i32> shaded_columns(colour_format::surface& s, i32 y, u16 shaded) {
    std::set<i32> out;
    for (i32 x = 0; x < s.width; ++x) {
        if (s.at(x, y) == lit) continue;
        EXPECT_EQ(s.at(x, y), shaded) << "column " << x << " of row " << y;
        out.insert(x);
    }
    return out;
}

std::set<i32> columns(i32 x0, i32 x1) {
    std::set<i32> out;
    for (i32 x = x0; x <= x1; ++x) out.insert(x);
    return out;
}

TEST(ShadowSpans, OverlappingShadowsDarkenOnce) {
    colour_format::scope format(rgb565);
    colour_format::surface s(16, 4, lit);
    const auto a = ss::mask({"####", "##"});
    const auto b = ss::mask({"####", "..##"});
    shadow_begin();
    add_shadow_spans(as_mask(a), 2, 1);
    add_shadow_spans(as_mask(b), 4, 1);
    apply_shadow_spans(s.data());
    EXPECT_EQ(shaded_columns(s, 0, shaded565), std::set<i32>{});
    EXPECT_EQ(shaded_columns(s, 1, shaded565), columns(2, 7));
    EXPECT_EQ(shaded_columns(s, 2, shaded565), (std::set<i32>{2, 3, 6, 7}));
}

TEST(ShadowSpans, UnionOfManySpansDarkensEachPixelOnce) {
    colour_format::scope format(rgb565);
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        colour_format::surface s(64, 1, lit);
        set_clip(5, 0, 58, 0);
        shadow_begin();
        std::set<i32> expected;
        for (int k = 0; k < 6; ++k) {
            const i32 x = static_cast<i32>(rng() % 70) - 10;
            const i32 n = 1 + static_cast<i32>(rng() % 12);
            add_shadow_spans(as_mask(ss::mask({std::string(n, '#')})), x, 0);
            for (i32 c = x; c < x + n; ++c)
                if (c >= 5 && c <= 58) expected.insert(c);
        }
        apply_shadow_spans(s.data());
        ASSERT_EQ(shaded_columns(s, 0, shaded565), expected) << "round " << round;
    }
}

TEST(ShadowSpans, ClipCutsColumnsAndRows) {
    colour_format::scope format(rgb565);
    colour_format::surface s(16, 6, lit);
    set_clip(3, 1, 12, 3);
    const auto m = ss::mask({"######", "##....##", "########", "#", "#"});
    shadow_begin();
    add_shadow_spans(as_mask(m), 0, 0);
    apply_shadow_spans(s.data());
    EXPECT_EQ(shaded_columns(s, 0, shaded565), std::set<i32>{});  // above the clip
    EXPECT_EQ(shaded_columns(s, 1, shaded565), columns(6, 7));    // run 0-1 wholly left
    EXPECT_EQ(shaded_columns(s, 2, shaded565), columns(3, 7));    // from clip x0
    EXPECT_EQ(shaded_columns(s, 3, shaded565), std::set<i32>{});  // column 0 is outside
    EXPECT_EQ(shaded_columns(s, 4, shaded565), std::set<i32>{});  // below the clip
    // The run wholly left of the clip still took a node, as an empty span.
    ASSERT_NE(shadow_row(1), nullptr);
    EXPECT_GT(shadow_row(1)->x0, shadow_row(1)->x1);
}

TEST(ShadowSpans, MaskWhollyOutsideTheClipAddsNothing) {
    colour_format::scope format(rgb565);
    colour_format::surface s(16, 4, lit);
    set_clip(4, 0, 11, 3);
    const auto m = ss::mask({"####"});
    shadow_begin();
    add_shadow_spans(as_mask(m), 0, 0);   // ends at column 3 = clip x0 - 1
    add_shadow_spans(as_mask(m), 12, 0);  // starts at clip x1 + 1
    add_shadow_spans(as_mask(m), 5, 4);   // below
    EXPECT_EQ(span_budget, shadow_node_count);
    add_shadow_spans(as_mask(m), 1, 0);   // overlaps by one column
    apply_shadow_spans(s.data());
    EXPECT_EQ(shaded_columns(s, 0, shaded565), columns(4, 4));
}

TEST(ShadowSpans, EqualStartsPutTheNewestFirst) {
    colour_format::scope format(rgb565);
    colour_format::surface s(16, 1, lit);
    shadow_begin();
    add_shadow_spans(as_mask(ss::mask({"..####"})), 0, 0);
    add_shadow_spans(as_mask(ss::mask({"..##"})), 0, 0);
    add_shadow_spans(as_mask(ss::mask({"#"})), 0, 0);
    const shadow_span* first = shadow_row(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x0, 0);
    ASSERT_NE(first->next, nullptr);
    EXPECT_EQ(first->next->x1, 3);  // [2, 3], the newer of the two at 2
    ASSERT_NE(first->next->next, nullptr);
    EXPECT_EQ(first->next->next->x1, 5);
}

TEST(ShadowSpans, FullPoolDropsTheRestOfThePass) {
    colour_format::scope format(rgb565);
    colour_format::surface s(16, 4, lit);
    const auto one = ss::mask({"#"});
    shadow_begin();
    for (i32 i = 0; i < shadow_node_count - 1; ++i) add_shadow_spans(as_mask(one), 0, 0);
    EXPECT_EQ(span_budget, 1);
    // Two rows, one node left: the first row's span goes in, then the call ends.
    add_shadow_spans(as_mask(ss::mask({"##", "##"})), 4, 1);
    EXPECT_EQ(span_budget, 0);
    add_shadow_spans(as_mask(ss::mask({"###"})), 8, 3);
    apply_shadow_spans(s.data());
    EXPECT_EQ(shaded_columns(s, 0, shaded565), columns(0, 0));
    EXPECT_EQ(shaded_columns(s, 1, shaded565), columns(4, 5));
    EXPECT_EQ(shaded_columns(s, 2, shaded565), std::set<i32>{});
    EXPECT_EQ(shaded_columns(s, 3, shaded565), std::set<i32>{});
    // A new pass has the whole pool again.
    shadow_begin();
    EXPECT_EQ(span_budget, shadow_node_count);
    EXPECT_EQ(shadow_row(0), nullptr);
}

TEST(ShadowSpans, FiveFiveFiveHalving) {
    colour_format::scope format(rgb555);
    colour_format::surface s(4, 1, 0x7FFF);
    s.at(1, 0) = 0x4210;  // components of 16 become 8
    shadow_begin();
    add_shadow_spans(as_mask(ss::mask({"##"})), 0, 0);
    apply_shadow_spans(s.data());
    EXPECT_EQ(s.at(0, 0), 0x3DEF);
    EXPECT_EQ(s.at(1, 0), 0x2108);
    EXPECT_EQ(s.at(2, 0), 0x7FFF);
}

TEST(ShadowSpans, RunsStopAtTheMaskWidthAndRowEnd) {
    colour_format::scope format(rgb565);
    colour_format::surface s(16, 2, lit);
    // Width 4, but a literal of 10; row 1's stream has no end code and
    // row_bytes stops it after the first run.
    const auto m = ss::from_codes(4, {{10, 0}, {0x81, 2}});
    shadow_begin();
    add_shadow_spans(as_mask(m), 2, 0);
    apply_shadow_spans(s.data());
    EXPECT_EQ(shaded_columns(s, 0, shaded565), columns(2, 5));
    EXPECT_EQ(shaded_columns(s, 1, shaded565), columns(3, 4));
}

}  // namespace
