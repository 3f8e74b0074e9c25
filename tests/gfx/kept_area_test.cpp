// A kept part of the frame draws what composing it afresh draws: over any
// frame beneath, after its sources changed, in another area, and when it is
// too broken up to keep (drawn afresh every time then).
#include "gfx/kept_area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gfx/display.h"
#include "gfx/frame_buffer.h"
#include "gfx/picture_store.h"
#include "gfx/sprite.h"
#include "support/picture_builder.h"

namespace pb = picture_builder;

namespace {

// What the composer draws: a picture through a palette, within a clip.
std::vector<u8> picture;
palette16 palette;
clip_rectangle clip;

void compose_picture() {
    set_clip(clip.x0, clip.y0, clip.x1, clip.y1);
    draw_sprite8(frame_pixels, reinterpret_cast<const rle_sprite8*>(picture.data()), &palette, 100, 50);
}

// A w x h picture with a hole every `gap` pixels (none for 0).
std::vector<u8> picture_with_holes(int w, int h, int gap) {
    pb::grid g(h, std::vector<int>(w));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) g[y][x] = gap != 0 && (x + y) % gap == 0 ? pb::clear : (x * 7 + y) % 256;
    return pb::encode(g, 1);
}

class KeptArea : public testing::Test {
protected:
    std::vector<u16> frame = std::vector<u16>(screen_width * screen_height);

    void SetUp() override {
        set_surface_width(screen_width);
        keep_pictures = true;
        for (int i = 0; i < 256; ++i) palette.colour[i] = static_cast<u16>(i * 257);
    }
    void TearDown() override {
        frame_pixels = nullptr;
        keep_pictures = true;
        set_clip(0, 0, screen_width - 1, screen_height - 1);
    }

    // The frame after drawing over a busy frame `n`, and the clip left.
    std::vector<u16> draw(bool keep, const clip_rectangle& area, int n) {
        for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<u16>(i * 2654435761u >> (8 + n));
        frame_pixels = frame.data();
        keep_pictures = keep;
        set_clip(0, 0, screen_width - 1, screen_height - 1);
        const area_source sources[] = {{picture.data(), static_cast<u32>(picture.size())}, {&palette, sizeof palette}};
        draw_kept_area(area, sources, 2, compose_picture);
        std::vector<u16> out = frame;
        out.push_back(static_cast<u16>(clip_rect.x0));
        out.push_back(static_cast<u16>(clip_rect.y1));
        return out;
    }

    static long first_difference(const std::vector<u16>& a, const std::vector<u16>& b) {
        return std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin();
    }
};

TEST_F(KeptArea, DrawsWhatComposingAfreshDrawsAsItsSourcesAndAreaChange) {
    const clip_rectangle whole{0, screen_width - 1, 0, screen_height - 1}, part{90, 400, 40, 300};
    struct step {
        int gap;             // the picture's holes
        u16 first_colour;    // the palette's first colour
        clip_rectangle area, clip;
    };
    const step steps[] = {
        {5, 0, part, {120, 390, 60, 290}},   // made
        {5, 0, part, {120, 390, 60, 290}},   // copied
        {5, 7, part, {120, 390, 60, 290}},   // another palette
        {3, 7, part, {120, 390, 60, 290}},   // another picture
        {3, 7, whole, {120, 390, 60, 290}},  // another area
        {0, 7, whole, {0, 1023, 0, 767}},    // a picture without holes, unclipped
    };
    for (std::size_t k = 0; k < std::size(steps); ++k) {
        SCOPED_TRACE(k);
        picture = picture_with_holes(300, 250, steps[k].gap);
        palette.colour[0] = steps[k].first_colour;
        clip = steps[k].clip;
        const std::vector<u16> kept = draw(true, steps[k].area, static_cast<int>(k)),
                               afresh = draw(false, steps[k].area, static_cast<int>(k));
        EXPECT_EQ(first_difference(kept, afresh), static_cast<long>(kept.size()));
    }
}

TEST_F(KeptArea, APictureTooBrokenUpToKeepIsDrawnAfreshAlike) {
    // Every other pixel a hole: some 600 x 700 / 2 runs, more than are kept.
    picture = picture_with_holes(900, 700, 2);
    clip = {0, screen_width - 1, 0, screen_height - 1};
    const clip_rectangle whole{0, screen_width - 1, 0, screen_height - 1};
    for (int n = 0; n < 2; ++n) EXPECT_EQ(first_difference(draw(true, whole, n), draw(false, whole, n)), static_cast<long>(frame.size() + 2));
}

TEST_F(KeptArea, AnAreaOffTheScreenIsComposedDirectly) {
    picture = picture_with_holes(50, 40, 4);
    clip = {100, 149, 50, 89};
    const clip_rectangle off{-10, 200, 40, 300};
    EXPECT_EQ(first_difference(draw(true, off, 0), draw(false, off, 0)), static_cast<long>(frame.size() + 2));
}

}  // namespace
