// Travel on the world map: the travel order, the marker's float steps, the
// mask that stops it, what the road does to the party, and the mask itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "data/sprite_cache.h"
#include "units/units.h"
#include "world/travel.h"
#include "world/world_map.h"
#include "world_map_harness.h"

namespace {

using fixture::mask_rect;
using world_test::WorldMapTest;

class Travel : public WorldMapTest {
protected:
    void use_mask(const std::vector<mask_rect>& rects) {
        fixture::world_map_contents contents = world;
        contents.runs.clear();
        std::fill(contents.row_offsets.begin(), contents.row_offsets.end(), -1);
        fixture::paint_travel_mask(contents, rects);
        use_world(contents);
    }
    // Frames until the marker stands; how many were drawn.
    int travel_to(int x, int y, int limit = 2000) {
        order_travel(x, y);
        int frames = 0;
        while (travel_steps_left != 0 && frames < limit) {
            frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(Travel, AnOrderStepsOneFrameInOnePointEightPixelsAlongTheLongerAxis) {
    place_party(300.5f, 300.75f);
    order_travel(400, 290);
    EXPECT_EQ(travel_target_x, 400);
    EXPECT_EQ(travel_target_y, 290);
    // dx = 99 (99.5 cut), dy = -10 (-10.75 cut); n = 99 x 1.8 in floats.
    const float n = 99 * 1.8f;
    EXPECT_EQ(travel_steps_left, 178);
    EXPECT_EQ(travel_step_x, 99.0f / n);
    EXPECT_EQ(travel_step_y, -10.0f / n);
}

TEST_F(Travel, AnOrderOnTheMarkerItselfOrInsideAPlaceMovesNothing) {
    place_party(300.5f, 300.5f);
    order_travel(300, 300);
    EXPECT_EQ(travel_steps_left, 0);
    current_location = 4;
    order_travel(500, 500);
    EXPECT_EQ(travel_steps_left, 0);
    EXPECT_EQ(travel_target_x, 300);
}

TEST_F(Travel, TheMarkerGlidesInFloatStepsAndLandsExactlyOnTheClickedPixel) {
    use_mask({{200, 200, 500, 500, mask_on_foot}});
    place_party(300, 300);
    order_travel(310, 304);  // 10 across: 18 frames of 10/18 and 4/18 pixel
    ASSERT_EQ(travel_steps_left, 18);
    float x = 300, y = 300;
    for (int k = 1; k < 18; ++k) {
        frame();
        x += travel_step_x;
        y += travel_step_y;
        ASSERT_EQ(party_map_x, x) << "frame " << k;
        ASSERT_EQ(party_map_y, y) << "frame " << k;
        ASSERT_EQ(travel_steps_left, 18 - k);
    }
    EXPECT_NE(party_map_x, 310.0f);  // the float steps alone fall short of it
    frame();
    EXPECT_EQ(party_map_x, 310.0f);
    EXPECT_EQ(party_map_y, 304.0f);
    EXPECT_EQ(travel_steps_left, 0);
    frame();
    EXPECT_EQ(party_map_x, 310.0f);
}

TEST_F(Travel, AStepOntoForbiddenGroundStopsTheMarkerOnItsLastWholePixel) {
    use_mask({{200, 200, 305, 500, mask_on_foot}});
    place_party(300.3f, 300.6f);
    const int frames = travel_to(320, 300);
    EXPECT_LT(frames, 20);
    EXPECT_EQ(travel_steps_left, 0);
    // The refused step would have crossed into column 306; the marker goes
    // back to where the step before left it, cut to whole pixels.
    EXPECT_EQ(party_map_x, 305.0f);
    EXPECT_EQ(party_map_y, 300.0f);
    const int before = travel_to(250, 300);  // back the other way is open
    EXPECT_GT(before, 0);
    EXPECT_EQ(party_map_x, 250.0f);
}

TEST_F(Travel, TheShipSailsOnlyOnWaterAndThePartyWalksOnlyOnLand) {
    // Sea left of column 350, land from 340: the shore strip is both.
    use_mask({{0, 200, 349, 500, mask_by_ship}, {340, 200, 600, 500, mask_on_foot},
              {340, 200, 349, 500, mask_on_foot | mask_by_ship}});
    ship_location = -1;
    place_party(330, 300);
    travel_to(370, 300);
    EXPECT_EQ(party_map_x, 349.0f);  // the ship reaches the coast and stops
    ship_location = 0;
    place_party(360, 300);
    travel_to(320, 300);
    EXPECT_EQ(party_map_x, 340.0f);  // on foot the shore is the end
}

TEST_F(Travel, ARowWithoutRunsStopsTheMarkerAtOnce) {
    use_mask({{0, 0, 1023, 299, mask_on_foot}});
    place_party(400, 290);
    travel_to(400, 320);
    EXPECT_EQ(party_map_y, 299.0f);
}

TEST_F(Travel, EachStepExploresTheMarkersCellAndShowsItsNeighbours) {
    use_mask({{167, 25, 998, 696, mask_on_foot}});
    place_party(180, 39);  // cell (0, 0)
    travel_to(180 + 26 * 3, 39);
    EXPECT_EQ(party_cell_row, 0);
    EXPECT_EQ(party_cell_col, 3);
    for (int col = 0; col <= 3; ++col) EXPECT_TRUE(world_cell(0, col)[cell_flags] & world_explored) << col;
    EXPECT_FALSE(world_cell(1, 1)[cell_flags] & world_explored);
    EXPECT_TRUE(world_cell(1, 4)[cell_flags] & world_seen);
    EXPECT_FALSE(world_cell(1, 5)[cell_flags] & world_seen);
}

// ---------------------------------------------------------------- the road

TEST_F(Travel, PoisonEatsHealthEachStepAndPotionsWearOff) {
    use_mask({{200, 200, 500, 500, mask_on_foot}});
    player_group->count = 2;
    units[0].poison_level = 5;
    units[0].health = 100;
    units[1] = units[0];
    units[1].poison_level = 0;
    units[1].effect_timer = 2;
    units[1].hit_bonus = 30;
    std::memset(units[1].base_attributes, 90, sizeof units[1].base_attributes);
    std::memset(units[1].saved_attributes, 40, sizeof units[1].saved_attributes);
    order_travel(350, 300);
    frame();
    EXPECT_EQ(units[0].health, 95);
    EXPECT_EQ(units[0].poison_level, 4);
    EXPECT_EQ(units[1].effect_timer, 1);
    EXPECT_EQ(units[1].hit_bonus, 30);
    frame();
    EXPECT_EQ(units[0].health, 91);
    EXPECT_EQ(units[1].effect_timer, 0);
    EXPECT_EQ(units[1].hit_bonus, 0);
    EXPECT_EQ(units[1].base_attributes[attr_strength], 40);
    frame();
    EXPECT_EQ(units[1].base_attributes[attr_strength], 40);
    EXPECT_EQ(sprite_queue_length, 0);
}

TEST_F(Travel, PoisonThatWouldKillOnTheRoadMakesThePartyArriveWhereItStands) {
    use_mask({{200, 200, 500, 500, mask_on_foot}});
    player_group->count = 2;
    units[0].poison_level = 7;
    units[0].health = 7;
    units[1] = units[0];
    units[1].poison_level = 3;
    units[1].health = 500;
    order_travel(350, 300);
    frame();
    EXPECT_EQ(units[0].health, 7);  // its poison's worth, not dead
    EXPECT_EQ(units[0].poison_level, 7);
    EXPECT_EQ(units[1].health, 500);  // the frame ended before the next member
    EXPECT_EQ(sprite_queue_length, -fallback_location);  // the cell names no place
    EXPECT_EQ(player_group->entry_facing, locations[fallback_location].entries[worldmap_entry_side()].facing);
}

TEST_F(Travel, NothingHappensToThePartyOnARefusedStep) {
    use_mask({{200, 200, 300, 500, mask_on_foot}});
    units[0].poison_level = 5;
    units[0].health = 100;
    place_party(300.9f, 300);
    order_travel(340, 300);
    frame();
    EXPECT_EQ(units[0].health, 100);
    EXPECT_EQ(travel_steps_left, 0);
}

// ---------------------------------------------------------------- the mask

TEST(TravelMask, ValuesAlongARow) {
    const i32 offsets[4] = {-1, 0, 8, 2};
    // Row 1: 3 pixels of 1, 2 of 3, then a closing pair of value 2.
    // Row 2: a single closing pair of value 0. Row 3 starts mid-row 1.
    const u8 runs[] = {1, 3, 3, 2, 2, 0, 0, 0, 0, 0, 0, 0};
    const struct {
        i32 x, y, value;
    } cases[] = {
        {5, 0, 0},   {0, 1, 1},  {2, 1, 1},  {3, 1, 3},  {4, 1, 3}, {5, 1, 2}, {900, 1, 2},
        {-7, 1, 1},  {0, 2, 0},  {-1, 2, 0}, {0, 3, 3},  {2, 3, 2}, {0, -1, 0}, {0, 768, 0},
    };
    i32 all_rows[travel_mask_rows];
    std::fill(std::begin(all_rows), std::end(all_rows), -1);
    std::copy(std::begin(offsets), std::end(offsets), all_rows);
    for (const auto& c : cases)
        EXPECT_EQ(mask_value_at(c.x, c.y, all_rows, runs), c.value) << c.x << "," << c.y;
}

TEST(TravelMask, RunsLongerThan255PixelsAreSplit) {
    fixture::world_map_contents contents;
    fixture::paint_travel_mask(contents, {{100, 40, 900, 40, mask_on_foot}});
    fixture::install_world_map(contents);
    for (const i32 x : {99, 100, 355, 356, 611, 612, 900, 901})
        EXPECT_EQ(mask_value_at(x, 40, travel_mask_offsets, travel_mask_runs), x >= 100 && x <= 900 ? 1 : 0) << x;
    EXPECT_EQ(mask_value_at(500, 39, travel_mask_offsets, travel_mask_runs), 0);
}

}  // namespace
