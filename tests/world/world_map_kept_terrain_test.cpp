// The world map keeps the terrain it drew (the darkened picture and the
// cells over it) and draws again only the cells that changed. A travel
// that reveals cells, with cells changed from elsewhere, a palette made
// anew and a frame that ends before its cells, is drawn twice, once with
// `keep_pictures` on and once off, and every frame must match pixel for
// pixel. Pictures that leave pixels of the map area untouched are drawn
// afresh: the frame below shows through them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/interface_pictures.h"
#include "data/random.h"
#include "data/sprite_cache.h"
#include "gfx/draw_requests.h"
#include "gfx/picture_store.h"
#include "support/frame_support.h"
#include "support/interface_res_writer.h"
#include "support/picture_builder.h"
#include "support/unit_records.h"
#include "units/units.h"
#include "world/travel.h"
#include "world/world_map.h"
#include "world/world_map_terrain.h"
#include "world_map_harness.h"

namespace {

using namespace world_test;

// A world picture of many colours, so that a cell drawn from the wrong
// place shows; with a transparent hole when asked.
struct picture_case {
    const char* name;
    int width, height;
    bool hole;
    bool kept;  // whether the terrain can be kept at all
};

std::vector<u8> world_picture(const picture_case& c) {
    std::vector<int> pixels(static_cast<std::size_t>(c.width) * c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const bool in_hole = c.hole && x >= 300 && x < 320 && y >= 310 && y < 318;
            pixels[static_cast<std::size_t>(y) * c.width + x] =
                in_hole ? picture_builder::clear : 30 + (x * 5 + y * 3 + (x / 7) * (y / 5)) % 200;
        }
    return picture_builder::encode(pixels.data(), c.width, c.height, c.width, 1);
}

struct frame_seen {
    std::vector<u16> pixels;
    i32 hovered;
    u32 seed;
};

class WorldMapKeptTerrain : public WorldMapTest {
protected:
    void use_picture(const picture_case& c) {
        fixture::interf_res_contents set;
        auto add = [&](int image, std::vector<u8> picture) { set.pictures.push_back({image, 0, std::move(picture)}); };
        add(4, world_picture(c));
        add(179, frame_support::solid_sprite8(15, 15, party_index));
        add(254, frame_support::solid_sprite8(icon_size, icon_size, village_icon_index));
        ASSERT_TRUE(fixture::write_interf_res(dir(), set));
        ASSERT_EQ(load_interf_res(), 1);
    }

    static palette16& world_palette() { return const_cast<palette16&>(*interface_palette(4)); }

    // What happens before frame f besides the travel step.
    void before_frame(int f) {
        if (f == 8)  // a place's cells come to light from elsewhere (a script, a key)
            for (int row = 2; row <= 4; ++row)
                for (int col = 10; col <= 20; ++col)
                    world_cell(row, col)[cell_flags] = (row + col) % 2 ? world_seen : world_explored;
        if (f == 14) {  // the colours are made anew
            world_palette().colour[40] ^= 0x0421;
            forget_kept_pictures();
        }
        if (f == 20)  // cells forgotten again, as a loaded game may have them
            for (int col = 12; col <= 14; ++col) world_cell(3, col)[cell_flags] = 0;
        if (f == 26) {  // the poison gets the better of the hero on the road
            hero->poison_level = 5;
            hero->health = 3;
        }
    }

    std::vector<frame_seen> play(bool keep, const std::vector<u16>& palette) {
        keep_pictures = keep;
        std::copy(palette.begin(), palette.end(), world_palette().colour);
        forget_kept_pictures();
        fixture::world_map_contents w;
        for (int row = 8; row <= 12; ++row)
            for (int col = 3; col <= 8; ++col) w.set_cell(row, col, 0, 0, 0, row == 9 ? world_seen : 0);
        w.set_cell(10, 7, 4, 0, 0, world_seen);
        fixture::paint_travel_mask(w, {{167, 25, 998, 696, 1}});
        use_world(w);
        test_support::make_human(0);
        random_seed = 7;
        sprite_queue_length = 0;
        for (std::size_t k = 0; k < surface.size(); ++k) surface[k] = static_cast<u16>(k * 2654435761u >> 16);
        place_party(320, 300);
        order_travel(380, 330);
        std::vector<frame_seen> frames;
        for (int f = 0; f < 32; ++f) {
            before_frame(f);
            frame(360, 310);
            frames.push_back({surface, hovered_location, random_seed});
            empty_draw_lists();
        }
        keep_pictures = true;
        return frames;
    }
};

int differing_pixels(const std::vector<u16>& a, const std::vector<u16>& b) {
    int n = 0;
    for (std::size_t k = 0; k < a.size(); ++k) n += a[k] != b[k];
    return n;
}

TEST_F(WorldMapKeptTerrain, EveryFrameAsDrawingAfreshDrawsIt) {
    const picture_case cases[] = {
        {"a picture over the whole map area", 884, 708, false, true},
        {"a picture with a transparent hole", 884, 708, true, false},
        {"a picture too small for the grid", 600, 708, false, false},
    };
    for (const picture_case& c : cases) {
        SCOPED_TRACE(c.name);
        use_picture(c);
        const std::vector<u16> palette(world_palette().colour, world_palette().colour + 256);
        const std::vector<frame_seen> fresh = play(false, palette);
        const std::vector<frame_seen> kept = play(true, palette);
        EXPECT_EQ(world_terrain_kept(world_map_picture()), c.kept);
        ASSERT_EQ(kept.size(), fresh.size());
        for (std::size_t f = 0; f < fresh.size(); ++f) {
            SCOPED_TRACE(testing::Message() << "frame " << f);
            EXPECT_EQ(differing_pixels(kept[f].pixels, fresh[f].pixels), 0);
            EXPECT_EQ(kept[f].hovered, fresh[f].hovered);
            EXPECT_EQ(kept[f].seed, fresh[f].seed);
        }
        // The travel revealed cells on its way, and the poison ended it.
        EXPECT_NE(world_cell(10, 6)[cell_flags] & world_explored, 0);
        EXPECT_LT(sprite_queue_length, 0);
        std::copy(palette.begin(), palette.end(), world_palette().colour);
    }
}

}  // namespace
