/*
 * Tests how map objects are drawn in the location view by building scenes with the location
 * fixture, calling lf::draw or animate_objects, and reading back screen pixels and globals. The
 * House tests place object 0 with a floor, a front wall and a roof that share one palette, one
 * interior sprite, and a block of indoor cells in zone 1. They check when the roof hides the
 * inside and its units, which units count as inside, and how self-lit objects are tinted. The
 * Flames tests check flame picture cycling, glowing flames and flame lighting, and frame-delay
 * animation. All of this state is global, so a test that changes a global toggle sets it back
 * before it ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/game_data.h"
#include "data/settings.h"
#include "data/world_database.h"
#include "gfx/sprite.h"
#include "gfx/tint.h"
#include "shell/game_state.h"
#include "support/frame_support.h"
#include "support/location_fixture.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/hover.h"
#include "view/location_view.h"
#include "view/map_objects.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/location_map.h"
#include "world/travel.h"

namespace lf = location_fixture;

namespace {

// The game_ticks value used as night; the check at the end of the lighting test makes sure this
// value really tints.
constexpr i32 night_tick = 12000;
constexpr i32 house_x = 300, house_y = 200;  // the house's top-left on the screen
// Each source gets its own palette slot, so lf::colour(slot, index) and palette_of can tell which
// picture a pixel came from.
constexpr i32 floor_slot = 23, wall_slot = 24, roof_slot = 25, inside_slot = 26, dweller_slot = 27;

// A house: object 0, a 200 x 150 floor, a front wall along its bottom and a
// roof over all of it; one sprite inside it and the cells of its zone.
class House : public ::testing::Test {
protected:
    void SetUp() override {
        lf::reset();
        lf::object_set_data d;
        d.body = lf::solid8(200, 150, 1);
        d.front = lf::solid8(200, 10, 2);  // rows 0-9 of the picture
        // A 200 x 150 roof of index 3. The floor is index 1 and the front is index 2, so index_at
        // alone tells roof, wall and floor apart.
        d.roof = lf::rows8(std::vector<const char*>(150, std::string(200, 3).c_str()));
        lf::set_object_set(40, d);
        // Map coordinates are screen coordinates minus the view offset, so the house's top-left
        // lands on screen at (house_x, house_y).
        lf::add_map_object(40, house_x - view_offset_x, house_y - view_offset_y, lf::palette(floor_slot));
        // The front and the roof share the object's palette; tell them apart
        // by their indices.
        const i32 chest = lf::add_graph_sprite(lf::solid8(20, 20, 4), lf::palette(inside_slot));
        // The chest's 20 x 20 block sits at screen (350, 250). Both (360, 260) and the probe (355,
        // 255) fall on it.
        interior_sprites[0][0] = {static_cast<u32>(chest), lf::palette(inside_slot) | 0x01000000u,
                                  static_cast<i16>(350 - view_offset_x), static_cast<i16>(250 - view_offset_y)};
        interior_sprite_pictures[0][0] = graph_sprite(chest);
        interior_sprite_counts[0] = 1;
        // Cells in rows 20-29 and columns 5-8 are indoor cells of zone 1. The dweller at (24, 6)
        // stands in them; the hero at (40, 12) does not.
        for (i32 r = 20; r < 30; ++r)
            for (i32 c = 5; c < 9; ++c) cell_at(r, c) = cell_indoors | (1u << cell_zone_shift);
        // The hero's frame has no layers, so it draws nothing and cannot cover any pixel the tests
        // read.
        hero_outdoors = lf::add_human(0, 40, 12, lf::add_human_frame({}), lf::palette(9));
        dweller = lf::add_human(1, 24, 6, lf::add_human_frame({{0, lf::solid8(20, 20, 5)}}), lf::palette(dweller_slot));
        // The dweller's 20 x 20 block of index 5 is drawn at screen (400, 250), so (405, 255)
        // lands on it.
        dweller->sprite_x = 400 - view_offset_x;
        dweller->sprite_y = 250 - view_offset_y;
        lf::make_group(0, 0, 1);
        lf::make_group(1, 1, 1);
    }
    unit* hero_outdoors = nullptr;
    unit* dweller = nullptr;

    // Reads only the palette index of a pixel, for the parts that share the object's palette.
    static i32 index_at(i32 x, i32 y) { return lf::index_of(lf::pixel(x, y)); }
};

TEST_F(House, TheRoofCoversTheInsideUntilAPlayersUnitIsIn) {
    hit_probe = {405, 255};
    lf::draw();
    EXPECT_EQ(index_at(360, 260), 3) << "the roof over the chest";
    EXPECT_EQ(index_at(405, 255), 3) << "the roof over the dweller";
    // The probe at (405, 255) is on the dweller, but the dweller is under the roof, so the hover
    // stays 0.
    EXPECT_EQ(hovered_unit, 0) << "what the roof hides is not hovered";
    hit_probe = {355, 255};
    lf::draw();
    EXPECT_EQ(hovered_interior_sprite, -1);

    // Putting the hero's own cell into zone 1 counts it as inside, which lifts the roof.
    cell_at(hero_outdoors->row, hero_outdoors->col) = cell_indoors | (1u << cell_zone_shift);
    lf::draw();
    EXPECT_EQ(lf::pixel(360, 260), lf::colour(inside_slot, 4)) << "the chest";
    EXPECT_EQ(hovered_interior_sprite, 0);
    // y = house_y + 5 lies in the 10-row front band, which covers the floor.
    EXPECT_EQ(lf::pixel(310, house_y + 5), lf::colour(floor_slot, 2)) << "the front wall over the floor";
    EXPECT_EQ(lf::pixel(310, house_y + 50), lf::colour(floor_slot, 1)) << "the floor";
    hit_probe = {405, 255};
    lf::draw();
    EXPECT_EQ(lf::pixel(405, 255), lf::colour(dweller_slot, 5));
    EXPECT_EQ(hovered_unit, unit_id_of(dweller));
}

TEST_F(House, TheHeroDeadInsideStillKeepsTheRoofOff) {
    // The hero is dead and removed, but it still stands on an indoor cell; the test expects the
    // roof to stay off.
    cell_at(hero_outdoors->row, hero_outdoors->col) = cell_indoors | (1u << cell_zone_shift);
    hero_outdoors->kind = kind_removed;
    hero_outdoors->action = action_dead;
    lf::draw();
    EXPECT_EQ(lf::pixel(360, 260), lf::colour(inside_slot, 4));
}

TEST_F(House, AUnitSteppingOutOfTheDoorBelongsToTheHouseUntilTheStepIsDone) {
    // Row 30 lies outside the zone; the step from (28, 6) south leads there.
    dweller->row = 30;
    dweller->col = 6;
    dweller->action = action_walk;
    dweller->path[0] = dir_south;
    lf::draw();
    EXPECT_EQ(index_at(405, 255), 3) << "still under the roof";
    // Once the step is over, the dweller is judged by its own cell, row 30, which is outside the
    // zone.
    dweller->path[0] = path_end;
    lf::draw();
    EXPECT_EQ(lf::pixel(405, 255), lf::colour(dweller_slot, 5)) << "outdoors now, over the roof";
}

TEST_F(House, ASelfLitHouseShowsItsFloorAndInsideUntintedButNotItsWallsAndRoof) {
    map_objects[0].flags = object_self_lit;
    cell_at(hero_outdoors->row, hero_outdoors->col) = cell_indoors | (1u << cell_zone_shift);
    game_ticks = night_tick;
    lf::draw();
    EXPECT_EQ(lf::pixel(310, house_y + 50), lf::colour(floor_slot, 1));
    EXPECT_EQ(lf::pixel(360, 260), lf::colour(inside_slot, 4));
    // Even on a self-lit object, the front wall still gets the night tint.
    EXPECT_EQ(lf::pixel(310, house_y + 5), tinted_palette(lf::palette(floor_slot))->colour[2]);
    map_objects[0].flags = 0;
    lf::draw();
    // With the flag cleared, the night tints the floor and the chest as well.
    EXPECT_EQ(lf::pixel(310, house_y + 50), tinted_palette(lf::palette(floor_slot))->colour[1]);
    EXPECT_EQ(lf::pixel(360, 260), tinted_palette(lf::palette(inside_slot))->colour[4]);
}

TEST_F(House, AnObjectPast61HasNoInsideAndAlwaysItsRoof) {
    // A copy of the house becomes object 62. Objects 0-61 are hidden, so only that copy is drawn.
    std::memcpy(&map_objects[62], &map_objects[0], sizeof(map_object));
    map_objects[0].flags = object_hidden;
    map_object_count = 63;
    for (i32 i = 1; i < 62; ++i) map_objects[i].flags = object_hidden;
    cell_at(hero_outdoors->row, hero_outdoors->col) = cell_indoors | (1u << cell_zone_shift);
    player_inside[0] = 0;
    lf::draw();
    EXPECT_EQ(index_at(360, 260), 3) << "the roof, whoever is inside zone 1";
}

TEST_F(House, TheDeadAndTheLivingInsideInTheirOwnOrder) {
    cell_at(hero_outdoors->row, hero_outdoors->col) = cell_indoors | (1u << cell_zone_shift);
    unit* corpse = lf::add_human(2, 25, 6, lf::add_human_frame({{0, lf::solid8(20, 20, 6)}}), lf::palette(28));
    corpse->kind = kind_removed;
    corpse->action = action_dead;
    corpse->sprite_x = dweller->sprite_x;
    // The corpse is placed below the dweller on screen, yet the dweller must still show at (405,
    // 255).
    corpse->sprite_y = dweller->sprite_y + 30;  // its foot lower down the screen
    lf::make_group(1, 1, 2);
    lf::draw();
    EXPECT_EQ(lf::pixel(405, 255), lf::colour(dweller_slot, 5)) << "the living over the dead";
}

// ---------------------------------------------------------------- flames

class Flames : public ::testing::Test {
protected:
    void SetUp() override {
        // The pictures live in the fixture so that flame_frames can point into their data. Flame
        // picture n is a block of colour 0x100 + n, so pixel - 0x100 gives the picture number.
        for (i32 n = 0; n < flame_picture_count; ++n)
            pictures.push_back(frame_support::solid_sprite16(4, 4, static_cast<u16>(0x100 + n)));
        reset();
    }
    // A blank location whose flame picture n is a 4 x 4 block of colour 0x100 + n.
    void reset() {
        // flame_frames is pointed at the fixture's pictures again after every lf::reset.
        lf::reset();
        for (i32 n = 0; n < flame_picture_count; ++n)
            flame_frames[n] = reinterpret_cast<const rle_sprite*>(pictures[n].data());
    }
    void TearDown() override {
        // The pointers are cleared because `pictures` is destroyed with the fixture; later tests
        // must not see them.
        for (const rle_sprite*& f : flame_frames) f = nullptr;
    }
    // Creates a 50 x 50 body of index 1 at screen (x, 300) using palette 23, with the given
    // flames, and returns the object's index.
    i32 object(std::vector<object_flame> flames, i32 x = 300) {
        lf::object_set_data d;
        d.body = lf::solid8(50, 50, 1);
        d.flames = std::move(flames);
        lf::set_object_set(30, d);
        return lf::add_map_object(30, x - view_offset_x, 300 - view_offset_y, lf::palette(23));
    }
    std::vector<std::vector<u8>> pictures;
};

TEST_F(Flames, AFlameAdvancesOnePictureEachTimeItsObjectIsDrawn) {
    // A flame of type 5 at offset (10, 10), so its picture covers (310, 310).
    const i32 o = object({{5, 10, 10}});
    map_objects[o].flame_frames[0] = 57;
    std::vector<i32> shown;
    for (i32 k = 0; k < 5; ++k) {
        lf::draw();
        shown.push_back(lf::pixel(310, 310) - 0x100);
    }
    // Each draw shows the stored picture and then advances it. The sequence 57, 58, 59 wraps back
    // to 55, the first picture of type 5's range.
    EXPECT_EQ(shown, (std::vector<i32>{57, 58, 59, 55, 56}));
    map_objects[o].x = 5000;
    lf::draw();
    // Five draws take the counter 57→58→59→55→56→57. The draw off screen then leaves it at 57.
    EXPECT_EQ(map_objects[o].flame_frames[0], 57) << "not while off screen";
}

TEST_F(Flames, EveryFlameTypeCyclesThroughItsOwnRange) {
    for (i32 type = 0; type < flame_type_count; ++type) {
        reset();
        const i32 o = object({{static_cast<i8>(type), 0, 0}});
        const i32 first = flame_ranges[type][0], last = flame_ranges[type][1];
        map_objects[o].flame_frames[0] = static_cast<u8>(first);
        for (i32 n = first; n <= last; ++n) {
            lf::draw();
            // Each type must show every picture from its first to its last in turn.
            ASSERT_EQ(lf::pixel(300, 300), 0x100 + n) << "type " << type;
        }
        lf::draw();
        EXPECT_EQ(lf::pixel(300, 300), 0x100 + first) << "type " << type << " starts again";
        if (type > 0) {
            // The ranges follow one another with no gap, and the last one ends at the last flame
            // picture.
            EXPECT_EQ(flame_ranges[type][0], flame_ranges[type - 1][1] + 1);
        }
    }
    EXPECT_EQ(flame_ranges[flame_type_count - 1][1], flame_picture_count - 1);
}

TEST_F(Flames, AFlameOfNoKnownTypeIsLeftAlone) {
    const i32 o = object({{9, 0, 0}});
    map_objects[o].flame_frames[0] = 3;
    lf::draw();
    // Type 9 is outside the known types, so no flame is drawn and its counter stays at 3.
    EXPECT_EQ(lf::index_of(lf::pixel(300, 300)), 1) << "the body only";
    EXPECT_EQ(map_objects[o].flame_frames[0], 3);
}

TEST_F(Flames, GlowingFlamesBlendWithWhatLiesUnder) {
    std::vector<u8> glow = frame_support::solid_sprite16(4, 4, 0x0842);
    flame_frames[0] = reinterpret_cast<const rle_sprite*>(glow.data());
    object({{0, 0, 0}});
    lf::draw();
    const u16 plain = lf::pixel(300, 300);
    glowing_flames = 1;
    // The counter is set back to 0 so the same picture is drawn again and only the glow mode
    // differs.
    map_objects[0].flame_frames[0] = 0;
    lf::draw();
    EXPECT_NE(lf::pixel(300, 300), plain);
    // glowing_flames is global, so it is cleared here for the tests that follow.
    glowing_flames = 0;
}

// At night the body of an object with two or more flames is lit by them
// (drawn untinted) under the day and night cycle; one flame is not enough,
// and a fixed tint always tints it.
TEST_F(Flames, TwoFlamesLightTheBodyUnderTheDayButNotUnderAFixedTint) {
    // Each case gives a number of flames, whether a fixed tint is set, and whether the body is
    // expected to be drawn untinted.
    struct lit_case {
        i32 flames;
        bool fixed_tint;
        bool lit;
    } cases[] = {
        {0, false, false}, {1, false, false}, {2, false, true}, {3, false, true},
        {1, true, false},  {2, true, false},
    };
    for (const lit_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flames << " flames, fixed tint " << c.fixed_tint);
        reset();
        // The flames sit at (100, 100), outside the 50 x 50 body, so pixel (320, 320) shows the
        // body only.
        object(std::vector<object_flame>(c.flames, object_flame{0, 100, 100}));
        game_ticks = night_tick;
        // A value with the 0x01000000 bit set is the fixed-tint case. A value of 0 leaves the tint
        // to the day and night cycle.
        location_tint = c.fixed_tint ? static_cast<i32>(0x01000000u | 0x00E2E2E2u) : 0;
        lf::draw();
        const u16 untinted = lf::colour(23, 1);
        EXPECT_EQ(lf::pixel(320, 320), c.lit ? untinted : tinted_palette(lf::palette(23))->colour[1]);
        // This guards the test itself: if night did not tint, lit and unlit bodies would look the
        // same.
        EXPECT_NE(tinted_palette(lf::palette(23))->colour[1], untinted) << "the night must tint";
    }
}

// ---------------------------------------------------------------- animation

TEST_F(Flames, ObjectsAnimateByTheirFrameDelay) {
    lf::object_set_data d;
    d.body = lf::solid8(4, 4, 1);
    d.frame_count = 3;
    d.frame_delay = 2;
    lf::set_object_set(30, d);
    // The first object keeps a timer of 0.
    const i32 still = lf::add_map_object(30, 0, 0, 0);
    const i32 slow = lf::add_map_object(30, 0, 0, 0);
    const i32 fast = lf::add_map_object(30, 0, 0, 0);
    map_objects[slow].frame_delay = 2;
    map_objects[fast].frame_delay = 1;
    // The kind's delay is set after the objects are placed, so each object's own timer (2 or 1)
    // runs first and the kind's delay of 1 applies after it.
    object_sprite_sets[30].frame_delay = 1;
    std::vector<i32> slow_frames, fast_frames;
    for (i32 tick = 0; tick < 6; ++tick) {
        animate_objects();
        slow_frames.push_back(map_objects[slow].frame);
        fast_frames.push_back(map_objects[fast].frame);
    }
    EXPECT_EQ(map_objects[still].frame, 0) << "a timer of 0 never animates";
    EXPECT_EQ(slow_frames, (std::vector<i32>{0, 1, 2, 0, 1, 2})) << "then the kind's delay of 1";
    // The fast object's timer of 1 runs out on the first call, so it reaches frame 1 at once and
    // then advances every call, wrapping after frame 2 because there are 3 frames.
    EXPECT_EQ(fast_frames, (std::vector<i32>{1, 2, 0, 1, 2, 0}));
}

}  // namespace
