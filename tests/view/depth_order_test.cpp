/*
 * Tests the order in which the location view draws units, map objects and missiles, and how it
 * draws shadows, missile tinting and light, and object sprite-set reference counts. Each test
 * builds a scene through location_fixture and calls lf::draw. It then reads frame pixels, telling
 * the drawn things apart by the palette slot each one was given. Things are drawn by foot row, so
 * the one whose foot lies lower covers the others. The Missiles fixture adds tiled ground, a night
 * tick and one prepared missile.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/game_data.h"
#include "data/settings.h"
#include "data/sprite_cache.h"
#include "gfx/sprite.h"
#include "gfx/tint.h"
#include "shell/game_state.h"
#include "support/location_fixture.h"
#include "units/missiles.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/depth_sort.h"
#include "view/hover.h"
#include "view/map_objects.h"
#include "world/location_map.h"

namespace lf = location_fixture;

namespace {

constexpr i32 night_tick = 12000;
// The background colour after one shadow has darkened it. Tests compare against this value to show
// that overlapping shadows still darken a pixel only once.
constexpr u16 shadowed_once = (lf::background & 0xF7DF) >> 1;

class DepthOrder : public ::testing::Test {
protected:
    void SetUp() override { lf::reset(); }

    // A human whose figure is a w x h block of its own palette, with its
    // drawing origin at screen (x, y).
    unit* figure(i32 index, i32 slot, i32 x, i32 y, i32 w = 100, i32 h = 150) {
        // The figure is stored relative to the view offset so that it lands at screen (x, y). Its
        // foot row is 150 below y, so figure(1, 21, 340, 350) has foot 500.
        unit* u = lf::add_human(index, 30, 8, lf::add_human_frame({{0, lf::solid8(w, h, 5)}}), lf::palette(slot));
        u->sprite_x = x - view_offset_x;
        u->sprite_y = y - view_offset_y;
        return u;
    }
    // A map object whose body is a w x h block, its top-left at screen (x, y).
    i32 block_object(i32 set, i32 slot, i32 x, i32 y, i32 w, i32 h, u8 flags = 0) {
        lf::object_set_data d;
        d.body = lf::solid8(w, h, 6);
        lf::set_object_set(set, d);
        // The object's foot row is its top plus its height, so a 200-high block at y 200 has foot
        // 400.
        return lf::add_map_object(set, x - view_offset_x, y - view_offset_y, lf::palette(slot), flags);
    }
    // Reads back which palette slot, and so which thing, owns the pixel on top.
    static i32 slot_at(i32 x, i32 y) { return lf::palette_of(lf::pixel(x, y)); }
};

TEST_F(DepthOrder, TwoOverlappingFiguresAndAnObjectByTheirFootRows) {
    // Foot rows: the front figure 500, the object 400, the back figure 300;
    // the front figure comes first in the array.
    figure(1, 21, 340, 350);
    figure(2, 22, 300, 150);
    lf::make_group(1, 1, 2);
    block_object(30, 23, 320, 200, 100, 200);
    lf::draw();
    EXPECT_EQ(slot_at(310, 160), 22) << "the back figure alone";
    EXPECT_EQ(slot_at(330, 250), 23) << "the object covers the back figure";
    EXPECT_EQ(slot_at(350, 360), 21) << "the front figure covers the object";
    // (410, 390) lies inside both the front figure (x 340-440, y 350-500) and the object (x
    // 320-420, y 200-400), so the front figure wins. (415, 340) is above the figure's top and
    // shows the object.
    EXPECT_EQ(slot_at(410, 390), 21);
    EXPECT_EQ(slot_at(415, 340), 23);
}

// Within a foot row the first thing entered is drawn first, then the others
// from the newest: objects are entered first, then units, then missiles.
TEST_F(DepthOrder, OnOneFootRowTheObjectComesFirstThenTheMissileThenTheUnit) {
    figure(1, 21, 300, 250, 20);  // foot 400
    lf::make_group(1, 1, 1);
    block_object(30, 23, 300, 200, 100, 200);  // foot 400
    lf::set_interface_image(40, lf::solid8(64, 20, 7), 0);
    lf::set_interface_image(41, lf::solid8(64, 20, 7), 0);
    missiles[0].sprite = 40;
    missiles[0].bane = -1;
    missiles[0].x = static_cast<float>(300 - view_offset_x);
    missiles[0].y = static_cast<float>(306 - view_offset_y);  // foot 306 + 94 = 400
    missile_count = 1;
    lf::draw();
    EXPECT_EQ(slot_at(310, 260), 21) << "the unit over the object";
    EXPECT_EQ(slot_at(310, 310), 21) << "the unit over the missile";
    // The missile image was registered with palette 0, so slot 0 means the missile. x 330 lies
    // outside the 20-wide figure.
    EXPECT_EQ(slot_at(330, 310), 0) << "the missile over the object";
    EXPECT_EQ(slot_at(330, 340), 23);
}

TEST_F(DepthOrder, ADragonStandsOverWhatLiesUpTo60RowsBelowIt) {
    lf::creature_frame_data frame;
    frame.picture = lf::solid8(60, 60, 3);
    lf::set_creature_set(12, {frame});
    for (i32 below : {60, 61}) {
        // Each pass rebuilds the scene from a reset, registering the creature set again. The
        // block's top at y + 60 + below - 100 with height 100 places its foot `below` rows under
        // the bottom of the 60-row picture.
        lf::reset();
        lf::set_creature_set(12, {frame});
        unit* dragon = lf::add_creature(1, 'R', 12, 30, 8, 0, lf::palette(24));
        lf::make_group(1, 1, 1);
        const i32 x = lf::screen_x(dragon), y = lf::screen_y(dragon);
        // The tree's foot lies `below` rows under the dragon's.
        block_object(30, 23, x + 20, y + 60 + below - 100, 60, 100);
        lf::draw();
        EXPECT_EQ(slot_at(x + 30, y + 30), below <= 60 ? 24 : 23) << below << " rows below";
    }
}

TEST_F(DepthOrder, RaisedFeetAndHiddenObjects) {
    figure(1, 21, 300, 250);  // foot 400
    lf::make_group(1, 1, 1);
    block_object(30, 23, 300, 220, 100, 200, object_foot_raised);  // foot 420, raised to 370
    lf::draw();
    // The raised foot 370 lies above the figure's foot 400, so the figure is drawn over the
    // object.
    EXPECT_EQ(slot_at(310, 300), 21) << "the raised object is drawn first";
    // Replaces all flags with object_hidden. (310, 410) lies in the object's rows but below the
    // figure, so it must show background.
    map_objects[0].flags = object_hidden;
    lf::draw();
    EXPECT_EQ(slot_at(310, 410), lf::palette_of(lf::background));
}

TEST_F(DepthOrder, AnObjectWaitsForItsSpriteSetAndThenCountsItOnce) {
    lf::object_set_data d;
    d.body = lf::solid8(50, 50, 6);
    d.shadow = lf::solid_mask(50, 10);
    d.shadow_dy = 60;
    // Passing false leaves object_set_not_loaded set. The first draw therefore draws neither
    // object and casts no shadow, hovers nothing and keeps the reference count at -2.
    lf::set_object_set(31, d, false);
    // (5000, 3000) lies off the screen. Both objects start flagged object_uncounted.
    const i32 far = lf::add_map_object(31, 5000, 3000, lf::palette(23), object_targetable | object_uncounted);
    const i32 near = lf::add_map_object(31, 300, 300, lf::palette(23), object_targetable | object_uncounted);
    hit_probe = {305, 300 + view_offset_y + 5};
    lf::draw();
    EXPECT_EQ(lf::pixel(305, 300 + view_offset_y + 5), lf::background) << "not drawn";
    EXPECT_EQ(lf::pixel(305, 300 + view_offset_y + 65), lf::background) << "no shadow";
    EXPECT_EQ(hovered_map_object, -1);
    EXPECT_EQ(sprite_set_refs[31], -2);

    // Clearing the flag and zeroing the count lets the next draw count the set. That draw counts
    // the off-screen object as well and clears object_uncounted, so a third draw adds nothing.
    object_sprite_sets[31].flags &= static_cast<u8>(~object_set_not_loaded);
    sprite_set_refs[31] = 0;
    lf::draw();
    EXPECT_EQ(lf::palette_of(lf::pixel(305, 300 + view_offset_y + 5)), 23);
    // shadow_dy 60 puts the shadow 60 rows under the body, at y + 65.
    EXPECT_EQ(lf::pixel(305, 300 + view_offset_y + 65), shadowed_once);
    EXPECT_EQ(hovered_map_object, near);
    EXPECT_EQ(sprite_set_refs[31], 2) << "both objects, on screen or not";
    EXPECT_EQ(map_objects[far].flags & object_uncounted, 0);
    lf::draw();
    EXPECT_EQ(sprite_set_refs[31], 2) << "counted once";
}

TEST_F(DepthOrder, ShadowsDarkenOnceWhereverTheyOverlap) {
    // The human frame has no picture, only a 60 x 10 shadow at x 300-360. The object's shadow,
    // shifted by shadow_dx 30, covers x 330-390. x 310 therefore gets one shadow, x 340 gets both
    // and x 380 gets the object's alone.
    unit* u = lf::add_human(1, 30, 8, lf::add_human_frame({}, {{0, lf::solid_mask(60, 10), 0}}), lf::palette(21));
    lf::make_group(1, 1, 1);
    u->sprite_x = 300 - view_offset_x;
    u->sprite_y = 400 - view_offset_y;
    lf::object_set_data d;
    d.body = lf::solid8(10, 10, 6);
    d.shadow = lf::solid_mask(60, 10);
    d.shadow_dx = 30;
    d.body_dy = 50;  // its own picture lies below the shadows
    lf::set_object_set(30, d);
    lf::add_map_object(30, 300 - view_offset_x, 400 - view_offset_y, lf::palette(23));
    lf::draw();
    EXPECT_EQ(lf::pixel(310, 405), shadowed_once) << "the unit's alone";
    EXPECT_EQ(lf::pixel(340, 405), shadowed_once) << "both";
    EXPECT_EQ(lf::pixel(380, 405), shadowed_once) << "the object's alone";

    cast_shadows = 0;
    lf::draw();
    EXPECT_EQ(lf::pixel(340, 405), lf::background) << "shadows switched off";
    cast_shadows = 1;
    // Tick 12000 lies in the span where the daylight cycle turns shadows off.
    game_ticks = night_tick;
    lf::draw();
    EXPECT_EQ(lf::pixel(340, 405), lf::background) << "the darkest hours";
}

TEST_F(DepthOrder, AnObjectLitByTwoFlamesCastsNoShadow) {
    lf::object_set_data d;
    d.body = lf::solid8(10, 10, 6);
    d.shadow = lf::solid_mask(60, 10);
    d.shadow_dy = 20;
    // The shadow lies at rows 320-330. With two flames the object casts no shadow there, and
    // cutting flame_count to one brings the shadow back.
    d.flames = {{0, 0, 0}, {0, 5, 0}};
    lf::set_object_set(30, d);
    lf::add_map_object(30, 300 - view_offset_x, 300 - view_offset_y, lf::palette(23));
    lf::draw();
    EXPECT_EQ(lf::pixel(320, 325), lf::background);
    object_sprite_sets[30].flame_count = 1;
    lf::draw();
    EXPECT_EQ(lf::pixel(320, 325), shadowed_once);
}

// ---------------------------------------------------------------- missiles

class Missiles : public DepthOrder {
protected:
    void SetUp() override {
        DepthOrder::SetUp();
        lf::set_interface_image(40, lf::solid8(16, 4, 7), lf::palette(40));
        lf::set_interface_image(41, lf::solid8(16, 4, 8), lf::palette(41));
        // A 114 x 64 ground tile fills every cell of the first 30 rows and 10 columns, so any
        // light the missile gives shows on the ground.
        const i32 ground = lf::add_graph_sprite(lf::solid8(114, 64, 0x21), lf::palette(11));
        for (i32 r = 0; r < 30; ++r)
            for (i32 k = 0; k < 10; ++k) tile_map[r][k] = {static_cast<u8>(ground + 1), 0};
        std::fill(std::begin(missile_light), std::end(missile_light), 40);
        missile& m = missiles[0];
        m.sprite = 40;
        // 400.75 - 3 truncates to 397 and 300.5 + 2 truncates to 302, which gives the x and y
        // below.
        m.x = 400.75f - static_cast<float>(view_offset_x);
        m.y = 300.5f - static_cast<float>(view_offset_y);
        m.draw_dx = -3;
        m.draw_dy = 2;
        m.bane = -1;
        missile_count = 1;
        // A night tick, so the view tints what it draws.
        game_ticks = night_tick;
    }
    // Where its picture goes: the map position plus its offset, truncated.
    static constexpr i32 x = 397, y = 302;
};

TEST_F(Missiles, AMissileAlternatesItsTwoImagesAndIsTinted) {
    lf::draw();
    // Image 40 is expected on even ticks and image 41 on odd ticks, both tinted through palette 0
    // rather than their own palettes.
    EXPECT_EQ(lf::pixel(x, y), tinted_palette(0)->colour[7]) << "even tick: the first image, palette 0";
    // The column left of the picture matches ground 20 pixels away, so nothing is drawn outside
    // the picture.
    EXPECT_EQ(lf::pixel(x - 1, y), lf::pixel(x - 20, y - 20));
    game_ticks = night_tick + 1;
    lf::draw();
    EXPECT_EQ(lf::pixel(x, y), tinted_palette(0)->colour[8]);
}

TEST_F(Missiles, ABurningMissileIsUntintedInItsOwnLight) {
    lf::draw();
    const u16 dark_ground = lf::pixel(400 + 20, 300 + 20);
    // With bane 0 the picture keeps its untinted colour. (420, 320) lies about 28 pixels from the
    // missile and is lit, while (440, 340) lies about 57 pixels away and stays dark.
    missiles[0].bane = 0;
    lf::draw();
    EXPECT_EQ(lf::pixel(x, y), lf::colour(0, 7));
    EXPECT_NE(lf::pixel(400 + 20, 300 + 20), dark_ground) << "lit around its position";
    EXPECT_EQ(lf::pixel(400 + 40, 300 + 40), dark_ground) << "beyond the light's 32 pixels";
}

TEST_F(Missiles, AMissileWithoutAPictureIsNotDrawnAndGivesNoLight) {
    lf::draw();
    // A frame with sprite 0 and a burning bane must equal a frame with no missile at all, which
    // shows such a missile draws nothing and gives no light.
    const std::vector<u16> without = [] {
        missiles[0].sprite = 0;
        missiles[0].bane = 0;
        lf::draw();
        return lf::frame();
    }();
    missile_count = 0;
    lf::draw();
    EXPECT_EQ(lf::frame(), without);
}

}  // namespace
