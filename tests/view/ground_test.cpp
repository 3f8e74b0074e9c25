/*
 * Tests the ground layer of the location view: the staggered two-layer tile grid and its edges,
 * night lighting of tiles from the light map, hover on static sprites, the drawing order and hover
 * of dead bodies, selection markers and item piles. Scenes are built through location_fixture and
 * drawn with lf::draw. Pixels are then compared with palette colours, or with a reference frame
 * drawn directly through the same sprite and lit-tile routines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/game_data.h"
#include "data/settings.h"
#include "gfx/draw2d.h"
#include "gfx/lit_tile.h"
#include "gfx/sprite.h"
#include "gfx/tint.h"
#include "gfx/colour_tables.h"
#include "items/ground_piles.h"
#include "shell/game_state.h"
#include "support/location_fixture.h"
#include "ui/selection.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/hover.h"
#include "view/location_view.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/location_map.h"

namespace lf = location_fixture;

namespace {

constexpr i32 night_tick = 12000;

class Ground : public ::testing::Test {
protected:
    void SetUp() override { lf::reset(); }

    // Tile (r, k)'s top-left on the screen.
    static i32 tile_x(i32 r, i32 k) { return view_offset_x + 116 * k + (r & 1 ? 58 : 0); }
    static i32 tile_y(i32 r) { return view_offset_y + 32 * r; }
};

TEST_F(Ground, TilesLieOnTheStaggeredGridWithTheSecondLayerOverTheFirst) {
    const i32 grass = lf::add_graph_sprite(lf::solid8(114, 64, 1), lf::palette(11));
    const i32 stone = lf::add_graph_sprite(lf::solid8(10, 10, 2), lf::palette(12));
    // Tile entries hold a sprite index plus one. Row 4's second layer of 0 leaves that tile with
    // grass only.
    tile_map[3][2] = {static_cast<u8>(grass + 1), static_cast<u8>(stone + 1)};
    tile_map[4][2] = {static_cast<u8>(grass + 1), 0};
    lf::draw();
    // The 10 x 10 stone covers the tile's top-left corner, and grass shows 20 pixels in.
    EXPECT_EQ(lf::pixel(tile_x(3, 2), tile_y(3)), lf::colour(12, 2));
    EXPECT_EQ(lf::pixel(tile_x(3, 2) + 20, tile_y(3) + 20), lf::colour(11, 1));
    EXPECT_EQ(tile_x(3, 2), 116 * 2 + 58) << "the view's corner is map pixel (140, 32)";
    EXPECT_EQ(lf::pixel(tile_x(4, 2), tile_y(4) + 40), lf::colour(11, 1));
    // Row 4 is even and unshifted, so the pixel just left of its tile is covered by nothing.
    EXPECT_EQ(lf::pixel(tile_x(4, 2) - 1, tile_y(4) + 40), lf::background);
}

TEST_F(Ground, TheLastTileRowAndColumnAreNeverDrawn) {
    const i32 grass = lf::add_graph_sprite(lf::solid8(114, 64, 1), lf::palette(11));
    view_max_y = 5200;
    lf::look_at(view_max_x - 884, 5200 - 708);
    for (i32 r : {157, 158, 159})
        for (i32 k : {77, 78, 79}) tile_map[r][k] = {static_cast<u8>(grass + 1), 0};
    lf::draw();
    EXPECT_EQ(lf::pixel(tile_x(158, 78) + 50, tile_y(158) + 20), lf::colour(11, 1));
    EXPECT_EQ(lf::pixel(tile_x(159, 78) + 50, tile_y(159) + 40), lf::background) << "row 159";
    EXPECT_EQ(lf::pixel(tile_x(157, 79) + 50, tile_y(157) + 20), lf::background) << "column 79";
    EXPECT_LT(tile_y(159) + 40, 708) << "row 159 lies on the screen";
    EXPECT_LT(tile_x(157, 79) + 50, 1024) << "column 79 lies on the screen";
}

// The expected outcome for one lighting setting: whether tiles are lit, and whether the full
// flicker or half of it applies.
struct lighting_case {
    const char* name;
    i32 night_lighting;
    bool village_fights;
    bool lit;
    bool full_flicker;
};

TEST_F(Ground, NightLightsTheTilesByTheLightMap) {
    const lighting_case cases[] = {
        {"lighting on", 1, false, true, false},
        {"a village whose defenders fight", 1, true, true, true},
        {"lighting off: plain tinted tiles", 0, false, false, false},
    };
    for (const lighting_case& c : cases) {
        lf::reset();
        const i32 layer1 = lf::add_graph_sprite(lf::solid8(114, 64, 40), lf::palette(11));
        const i32 layer2 = lf::add_graph_sprite(lf::solid8(30, 20, 41), lf::palette(13));
        tile_map[4][3] = {static_cast<u8>(layer1 + 1), static_cast<u8>(layer2 + 1)};
        light_map[4][3] = 5;
        std::fill(std::begin(tile_light_masks[4]), std::end(tile_light_masks[4]), 20);
        // Static so the pointer kept in current_village stays valid through the draw. It is
        // cleared at the end of each pass so later code does not see it.
        static village home{};
        home.defenders = 7;
        // groups[7] is the village's defender group named just above. Its alarm decides between
        // the full flicker and half of it.
        groups[7].alarm = c.village_fights ? 1 : 0;
        current_village = &home;
        night_lighting = c.night_lighting;
        game_ticks = night_tick;
        lf::draw();

        // The reference frame is drawn onto a plain background with the same routines and the same
        // light masks. Then 20 points across the tile are compared.
        std::vector<u16> expected(lf::frame().size(), lf::background);
        const i32 x = tile_x(4, 3), y = tile_y(4);
        if (c.lit) {
            const i32 red = c.full_flicker ? tile_flicker_red : tile_flicker_red / 2;
            const i32 green = c.full_flicker ? tile_flicker_green : tile_flicker_green / 2;
            set_tile_light(red, green);
            draw_lit_tile(expected.data(), graph_sprite(layer1), tile_component_palette(lf::palette(11)),
                          graph_sprite(layer2), tile_component_palette(lf::palette(13)), tile_light_masks[4], x, y);
        } else {
            draw_sprite8(expected.data(), graph_sprite(layer1), tinted_palette(lf::palette(11)), x, y);
            draw_sprite8(expected.data(), graph_sprite(layer2), tinted_palette(lf::palette(13)), x, y);
        }
        for (i32 dy : {0, 5, 30, 63})
            for (i32 dx : {0, 10, 29, 60, 113}) {
                // The frame is 1024 pixels wide, row after row.
                const size_t i = static_cast<size_t>(y + dy) * 1024 + x + dx;
                ASSERT_EQ(lf::frame()[i], expected[i]) << c.name << " at (" << dx << ", " << dy << ")";
            }
        current_village = nullptr;
    }
}

TEST_F(Ground, OnlyStaticSpritesHoldingAPileAreHovered) {
    const i32 rock = lf::add_graph_sprite(lf::solid8(20, 20, 3), lf::palette(14));
    static_sprites[0] = {static_cast<u32>(rock), lf::palette(14), 400, 300};
    // This entry differs from the first only in the top byte of its palette word, and only this
    // entry is expected to become hovered.
    static_sprites[1] = {static_cast<u32>(rock), lf::palette(14) | 0x05000000u, 600, 300};
    static_sprite_pictures[0] = static_sprite_pictures[1] = graph_sprite(rock);
    static_sprite_count = 2;
    hit_probe = {405, 300 + view_offset_y + 5};
    lf::draw();
    EXPECT_EQ(lf::pixel(405, 300 + view_offset_y), lf::colour(14, 3));
    EXPECT_EQ(hovered_static_sprite, -1);
    hit_probe = {605, 300 + view_offset_y + 5};
    lf::draw();
    EXPECT_EQ(hovered_static_sprite, 1);
}

// ---------------------------------------------------------------- the dead

class DeadBodies : public Ground {
protected:
    // A dead human of its own palette whose figure is a w x 4 run.
    unit* body(i32 index, i32 palette_slot, i32 width, i32 foot_y) {
        // The foot row is taken 150 below sprite_y whatever the picture's height, so the 4-row run
        // lands at screen row foot_y - 150.
        unit* u = lf::add_human(index, 30, 30, lf::add_human_frame({{0, lf::solid8(width, 4, 9)}}),
                                lf::palette(palette_slot));
        // kind_removed together with action_dead is what makes this a dead body in these tests.
        u->kind = kind_removed;
        u->action = action_dead;
        u->sprite_x = 400;
        u->sprite_y = foot_y - 150 - view_offset_y;
        return u;
    }
};

TEST_F(DeadBodies, TheDeadLieInFootRowOrderAndTiesFirstThenNewestToOldest) {
    body(1, 21, 30, 400);  // first of the row
    body(2, 22, 10, 400);  // second: drawn last
    body(3, 23, 20, 400);  // third: drawn second
    body(4, 24, 40, 450);  // a lower foot row: over them all
    lf::make_group(1, 1, 4);
    lf::draw();
    const i32 y = 400 - 150;
    // All three runs start at x 400 with widths 30, 10 and 20. x 405 lies in all three and shows
    // the second body, which is drawn last. x 415 lies in the first and third and shows the third.
    // x 425 shows only the first.
    EXPECT_EQ(lf::palette_of(lf::pixel(400 + 5, y)), 22);
    EXPECT_EQ(lf::palette_of(lf::pixel(400 + 15, y)), 23);
    EXPECT_EQ(lf::palette_of(lf::pixel(400 + 25, y)), 21);
    EXPECT_EQ(lf::palette_of(lf::pixel(400 + 35, y + 50)), 24);
}

TEST_F(DeadBodies, NothingToTakeFromADeadCreatureMeansNoHover) {
    lf::creature_frame_data frame;
    frame.picture = lf::solid8(40, 30, 3);
    lf::set_creature_set(4, {frame});
    lf::set_creature_set(15, {frame});
    unit* wolf = lf::add_creature(1, 'W' | kind_removed, 4, 30, 8, 0, lf::palette(6));
    unit* dragon = lf::add_creature(2, 'X' | kind_removed, 15, 30, 12, 0, lf::palette(6));
    unit* man = body(3, 21, 30, 500);
    lf::make_group(1, 1, 3);
    // With no money and person_id 255 there is nothing to take, so the wolf is drawn but not
    // hovered. Money or a person id brings the hover back.
    wolf->person_id = 255;
    hit_probe = {lf::screen_x(wolf) + 5, lf::screen_y(wolf) + 5};
    lf::draw();
    EXPECT_EQ(lf::pixel(hit_probe.x, hit_probe.y), lf::colour(6, 3)) << "drawn";
    EXPECT_EQ(hovered_unit, 0) << "nothing to take";
    wolf->money = 5;
    lf::draw();
    EXPECT_EQ(hovered_unit, 2) << "money to take";
    wolf->money = 0;
    wolf->person_id = 3;
    lf::draw();
    EXPECT_EQ(hovered_unit, 2) << "a person";
    EXPECT_EQ(lf::pixel(lf::screen_x(dragon) + 5, lf::screen_y(dragon) + 5), lf::background)
        << "a dead giant dragon is not drawn";
    // (401, 351) lies inside the dead man's 30 x 4 run.
    hit_probe = {401, 500 - 150 + 1};
    lf::draw();
    EXPECT_EQ(hovered_unit, unit_id_of(man)) << "a dead human is always hoverable";
}

// ---------------------------------------------------------------- markers

TEST_F(Ground, SelectionMarkersShowHealthWithTheFullMarkersPalette) {
    // The three marker images carry colours 1, 2 and 3, and the expected colour always comes from
    // image 178's palette 32. Health up to 400 gives colour 1, 401-800 gives 2 and above 800 gives
    // 3.
    lf::set_interface_image(172, lf::solid8(8, 8, 1), lf::palette(30));
    lf::set_interface_image(126, lf::solid8(8, 8, 2), lf::palette(31));
    lf::set_interface_image(178, lf::solid8(8, 8, 3), lf::palette(32));
    const u32 empty = lf::add_human_frame({});
    struct health_case {
        i16 health;
        i32 index;
    };
    for (const health_case& c : {health_case{400, 1}, {401, 2}, {800, 2}, {801, 3}}) {
        // Each case adds the unit at index 0 again, replacing the one from the case before.
        unit* u = lf::add_human(0, 30, 10, empty, lf::palette(9));
        lf::make_group(0, 0, 1);
        u->health = c.health;
        selection[0] = u;
        game_ticks = night_tick;
        lf::draw();
        EXPECT_EQ(lf::pixel(lf::screen_x(u), lf::screen_y(u)), lf::colour(32, c.index)) << "health " << c.health;
    }
    unit* u = &units[0];
    // Marking the unit's cell as indoors with a zone hides its marker.
    cell_at(u->row, u->col) |= cell_indoors | (1u << cell_zone_shift);
    lf::draw();
    EXPECT_EQ(lf::pixel(lf::screen_x(u), lf::screen_y(u)), lf::background) << "markers inside come with the building";
    cell_at(u->row, u->col) = 0;
    selection_markers = 0;
    lf::draw();
    EXPECT_EQ(lf::pixel(lf::screen_x(u), lf::screen_y(u)), lf::background) << "markers switched off";
}

// ---------------------------------------------------------------- piles

class GroundPiles : public Ground {
protected:
    void SetUp() override {
        Ground::SetUp();
        lf::set_interface_image(163, lf::solid8(16, 12, 4), lf::palette(33));
        // The pile lies in cell (40, 20) at map (500, 400). The cell_pile flag lets ground_pile_at
        // find it, and the assertion stops the test early if it cannot.
        ground_pile& p = location_piles[0];
        p = {};
        p.row = 40;
        p.col = 20;
        p.x = 500;
        p.y = 400;
        p.location = 1;
        p.owner_object = p.owner_sprite = -1;
        p.sprite = 163;
        p.template_index = -1;
        location_pile_count = 1;
        cell_at(40, 20) |= cell_pile;
        ASSERT_NE(ground_pile_at(40, 20), nullptr);
    }
    i32 x() const { return 500 + view_offset_x; }
    i32 y() const { return 400 + view_offset_y; }
};

TEST_F(GroundPiles, APileIsDrawnAndHoveredButABuriedOneIsNeither) {
    hit_probe = {x() + 3, y() + 3};
    lf::draw();
    EXPECT_EQ(lf::pixel(x(), y()), lf::colour(33, 4));
    EXPECT_EQ(hovered_pile, 0);
    EXPECT_EQ(hovered_pile_row, 40);
    EXPECT_EQ(hovered_pile_col, 20);
    // Negative money buries the pile, so it is neither drawn nor hovered.
    location_piles[0].money = -10;
    lf::draw();
    EXPECT_EQ(lf::pixel(x(), y()), lf::background);
    EXPECT_EQ(hovered_pile, -1);
}

TEST_F(GroundPiles, AGlowingPileIsUntintedOnASpotOfLight) {
    // At night a glowing pile keeps its untinted colour. With pile_glow off the same pixel takes
    // the tinted palette.
    std::fill(std::begin(pile_light), std::end(pile_light), 30);
    game_ticks = night_tick;
    pile_glow = 1;
    lf::draw();
    EXPECT_EQ(lf::pixel(x(), y()), lf::colour(33, 4));
    pile_glow = 0;
    lf::draw();
    EXPECT_EQ(lf::pixel(x(), y()), tinted_palette(lf::palette(33))->colour[4]);
}

TEST_F(GroundPiles, APileIndoorsIsLeftToItsBuilding) {
    // An indoors cell with zone 3 leaves the pile undrawn.
    cell_at(40, 20) |= cell_indoors | (3u << cell_zone_shift);
    lf::draw();
    EXPECT_EQ(lf::pixel(x(), y()), lf::background);
}

}  // namespace
