#include <gtest/gtest.h>

#include <algorithm>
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
    // Every run of rows 1 to 3 took a node, the one wholly left of the clip
    // (row 1) and the one wholly outside it (row 3, column 0) as empty spans.
    EXPECT_EQ(span_budget, shadow_node_count - 4);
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
    // A new pass has the whole pool again and none of the old shadow.
    shadow_begin();
    EXPECT_EQ(span_budget, shadow_node_count);
    colour_format::surface again(16, 4, lit);
    apply_shadow_spans(again.data());
    for (i32 y = 0; y < 4; ++y) EXPECT_EQ(shaded_columns(again, y, shaded565), std::set<i32>{}) << "row " << y;
}

// A mask is kept after its first use; one whose bytes change where it lies
// is read anew, whatever changed.
TEST(ShadowSpans, AMaskChangedWhereItLiesIsReadAnew) {
    colour_format::scope format(rgb565);
    const ss::rows changes[] = {
        {"###.####", "#"},         // a run code
        {"##..#####", "##"},       // the width and a row's bytes
        {"##..####", "#", "###"},  // the height
    };
    std::vector<u8> m = ss::mask({"##..####", "#"});
    m.reserve(64);
    for (const ss::rows& rows : changes) {
        colour_format::surface first(16, 4, lit);
        shadow_begin();
        add_shadow_spans(as_mask(m), 0, 0);  // kept as it stands
        apply_shadow_spans(first.data());
        const std::vector<u8> changed = ss::mask(rows);
        m.assign(changed.begin(), changed.end());  // in the same bytes' place
        colour_format::surface s(16, 4, lit);
        shadow_begin();
        add_shadow_spans(as_mask(m), 0, 0);
        apply_shadow_spans(s.data());
        for (size_t y = 0; y < rows.size(); ++y) {
            std::set<i32> shaded;
            for (size_t x = 0; x < rows[y].size(); ++x)
                if (rows[y][x] == '#') shaded.insert(static_cast<i32>(x));
            EXPECT_EQ(shaded_columns(s, static_cast<i32>(y), shaded565), shaded) << rows[0] << ", row " << y;
        }
    }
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

// The pass as sorted span lists: each span clamped to the clip's columns
// (empty ones kept), linked in before the first span whose x0 is not less
// than its own, and every row's lists darkened left to right, each column
// once, past the last column already darkened.
class listed_shadows {
public:
    listed_shadows() : rows_(768), budget_(shadow_node_count) {}

    void add(const std::vector<u8>& bytes, i32 x, i32 y) {
        const auto* mask = as_mask(bytes);
        const i32 width = mask->width, height = mask->height;
        const clip_rectangle& c = clip_rect;
        if (x > c.x1 || x + width - 1 < c.x0 || y > c.y1 || y + height - 1 < c.y0) return;
        const u8* codes = sprite_stream(mask);
        for (i32 r = 0; r < height; ++r) {
            const u8* start = codes;
            codes += sprite_row_bytes(mask, r);
            if (y + r < c.y0) continue;
            if (y + r > c.y1) return;
            const bool room = for_each_literal_run<0>(start, codes, width, [&](i32 column, i32 n, const u8*) {
                if (budget_ <= 0) return false;
                --budget_;
                const span added{std::max(x + column, c.x0), std::min(x + column + n - 1, c.x1)};
                auto& list = rows_[static_cast<size_t>(y + r)];
                auto at = std::find_if(list.begin(), list.end(), [&](const span& q) { return q.x0 >= added.x0; });
                list.insert(at, added);
                return true;
            });
            if (!room) return;
        }
    }

    void apply(colour_format::surface& s, u16 keep) const {
        for (i32 y = std::max(clip_rect.y0, 0); y <= std::min(clip_rect.y1, s.height - 1); ++y) {
            i32 done = -1;
            for (const span& q : rows_[static_cast<size_t>(y)]) {
                const i32 from = q.x0 <= done ? done + 1 : q.x0;
                if (q.x0 <= done && q.x1 <= done) continue;
                done = q.x1;
                for (i32 x = from; x <= q.x1; ++x) s.at(x, y) = static_cast<u16>((s.at(x, y) & keep) >> 1);
            }
        }
    }

    i32 budget() const { return budget_; }

private:
    struct span {
        i32 x0, x1;
    };
    std::vector<std::vector<span>> rows_;
    i32 budget_;
};

// A mask of random runs: skips and literals of up to 127, some reaching
// past the clip, some rows empty.
std::vector<u8> random_mask(std::mt19937& rng, i32 width, i32 height) {
    ss::rows rows;
    for (i32 y = 0; y < height; ++y) {
        std::string row;
        while (static_cast<i32>(row.size()) < width && rng() % 9 != 0) {
            const char c = rng() % 2 ? '#' : '.';
            row.append(std::min<size_t>(1 + rng() % (rng() % 4 == 0 ? 150 : 12), width - row.size()), c);
        }
        rows.push_back(row);
    }
    return ss::mask(rows, width);
}

TEST(ShadowSpans, DarkenWhatSortedSpanListsDarken) {
    struct pass {
        const char* name;
        i32 format;
        i32 clip[4];  // x0, y0, x1, y1
        i32 masks;
        i32 size;  // masks up to size x size / 2
        bool pool_runs_out;
    };
    const pass passes[] = {
        {"a few shadows in a small clip, 5:6:5", colour_format::rgb565, {5, 3, 58, 40}, 12, 40, false},
        {"the map area, 5:5:5", colour_format::rgb555, {140, 0, 1023, 708}, 200, 300, false},
        {"more shadow than the pool holds", colour_format::rgb565, {140, 0, 1023, 638}, 700, 400, true},
        {"a clip of one column", colour_format::rgb565, {500, 0, 500, 767}, 80, 200, false},
    };
    std::mt19937 rng(11);
    for (const pass& p : passes) {
        colour_format::scope format(p.format);
        const u16 keep = p.format == colour_format::rgb565 ? 0xF7DF : 0x7BDF;
        colour_format::surface bits(1024, 768, 0), lists(1024, 768, 0);
        for (size_t i = 0; i < bits.pixels.size(); ++i) bits.pixels[i] = lists.pixels[i] = static_cast<u16>(rng());
        set_clip(p.clip[0], p.clip[1], p.clip[2], p.clip[3]);
        listed_shadows reference;
        shadow_begin();
        for (i32 m = 0; m < p.masks; ++m) {
            const auto mask = random_mask(rng, 1 + static_cast<i32>(rng() % p.size), 1 + static_cast<i32>(rng() % (p.size / 2)));
            const i32 x = static_cast<i32>(rng() % 1200) - 100, y = static_cast<i32>(rng() % 900) - 100;
            add_shadow_spans(as_mask(mask), x, y);
            reference.add(mask, x, y);
        }
        EXPECT_EQ(span_budget, reference.budget()) << p.name;
        EXPECT_EQ(span_budget == 0, p.pool_runs_out) << p.name;
        apply_shadow_spans(bits.data());
        reference.apply(lists, keep);
        i32 differing = 0;
        for (size_t i = 0; i < bits.pixels.size(); ++i) differing += bits.pixels[i] != lists.pixels[i];
        EXPECT_EQ(differing, 0) << p.name;
    }
}

}  // namespace
