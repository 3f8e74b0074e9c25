// A new game on the sample world played from scripted mouse and key messages
// on the headless machine, twice, with the same frames and the same world:
// the hero is created and stands at Kiringholm's entry while the village
// goes about its day, runs down the west road into its exit zone, travels
// over the world map to a meadow cell beside the village, finds the forest
// thicket there with its garrison, leaves it by its east path and travels
// home to Kiringholm with nothing lost.
//
// HEDRAN_SAMPLE_SCREENS=<folder> writes the frames the checks look at as
// PNG files there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/headless/headless.h"
#include "shell/game_state.h"
#include "support/follow_view.h"
#include "support/harness/journey_record.h"
#include "support/sample_run.h"
#include "sample/sample_world_locations.h"
#include "sample/sample_world_map.h"
#include "sample/sample_world_places.h"
#include "ui/panels.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/locations.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

namespace sw = sample_world;
namespace pl = sample_world::places;
using test_support::journey;
using test_support::map_frame;
using test_support::map_point;

// ---------------------------------------------------------------- the script

constexpr std::uint32_t game_begins = 3400;  // the creation sheet's start button
// The village goes about its day for some 75 ticks before the hero sets out.
constexpr std::uint32_t village_lives_until = 9700;

// The meadow cell south-east of Kiringholm's names no place, so arriving on
// it leads into the thicket. The marker is sent to its east side, so the
// party comes in by the thicket's east path; and home to Kiringholm's icon.
constexpr i32 meadow_row = 10, meadow_col = 2;
constexpr map_point meadow_east_side{sw::cell_left(meadow_col) + 21, sw::cell_top(meadow_row) + 14};
constexpr map_point village_icon{sw::cell_left(sw::village_col) + 13, sw::cell_top(sw::village_row) + 14};
// The marker takes some 60 frames to either place, with time to spare.
constexpr std::uint32_t world_map_travel = 5600;
constexpr std::uint32_t picture_shows = 800;

// The cells the hero is sent to one after the other, and how long each run
// takes with time to spare. Down Kiringholm's west road, past the guard's
// post on it, into the road's exit zone; and from the thicket's east entry
// into the exit zone of its east path.
struct leg {
    sw::cell to;
    std::uint32_t takes;
};
const leg west_road[] = {{{133, 24}, 5600}, {{146, 19}, 4800}, {{157, 12}, 5400}, {{166, 8}, 3600}, {{168, 2}, 3400}};
const leg east_path[] = {{{120, 75}, 2400}};
const sw::exit_rect& west_road_exit = sw::village_exits[2];
const sw::exit_rect& east_path_exit = sw::forest_exits[3];

entry_point entry_of(i32 location, i32 side) { return location_row(location).entries[side]; }
sw::cell cell_of(const entry_point& e) { return {e.row, e.col}; }

// Clicks the legs' cells as they show while the view follows the hero from
// `from`; returns the time after the last leg.
std::uint32_t walk(std::uint32_t at, sw::cell from, const leg* legs, std::size_t count,
                   const test_support::view_limits& limits) {
    for (std::size_t k = 0; k < count; ++k) {
        const sw::point p = test_support::cell_on_screen(legs[k].to, from, limits);
        test_support::post_click_at(at, p.x, p.y);
        at += legs[k].takes;
        from = legs[k].to;
    }
    return at;
}

// Travels to the point and enters the place the marker stands on, closing
// its arrival picture with a key; returns the time after.
std::uint32_t travel_and_enter(std::uint32_t at, map_point to) {
    test_support::post_click_at(at, to.x, to.y);
    at += world_map_travel;
    test_support::post_click_at(at, to.x, to.y);
    at += picture_shows;
    test_support::post_key(at, plat::VK_SPACE);
    return at + 600;
}

std::uint32_t post_journey() {
    test_support::post_new_game(game_begins);
    test_support::post_ctrl_key(game_begins + 600, 'S');  // the view follows the hero
    const test_support::view_limits village = test_support::sealed_map_limits(cell_rows - 1, cell_cols - 1);
    const test_support::view_limits thicket = test_support::sealed_map_limits(pl::forest_last_row, pl::forest_last_col);
    std::uint32_t at = walk(village_lives_until, cell_of(entry_of(pl::village, entry_centre)), west_road,
                            std::size(west_road), village);
    at = travel_and_enter(at, meadow_east_side);
    at = walk(at, cell_of(entry_of(pl::forest, entry_east)), east_path, std::size(east_path), thicket);
    return travel_and_enter(at + 1000, village_icon) + 1000;
}

journey play() {
    test_support::start_sample_run();
    journey j;
    test_support::record_journey(j, village_lives_until - 100, meadow_row, meadow_col);
    const std::uint32_t end = post_journey();
    EXPECT_EQ(test_support::run_sample_world(end), 1);
    j.final_location = current_location;
    j.final_ticks = game_ticks;
    j.final_world_map.assign(world_map, world_map + world_map_bytes);
    return j;
}

// ---------------------------------------------------------------- the checks

bool inside(const sw::exit_rect& r, const sw::cell& c) {
    return c.row >= r.first_row && c.row <= r.last_row && c.col >= r.first_col && c.col <= r.last_col;
}

bool on_foot(const map_frame& f) {
    return mask_value_at(float_to_i32(f.x), float_to_i32(f.y), travel_mask_offsets, travel_mask_runs) & mask_on_foot;
}

// The party stands at Kiringholm's entry; a hundred ticks later the hero
// still stands there while the folk animate and walk their points.
void expect_village_lives(const journey& j) {
    ASSERT_TRUE(j.arrival.seen && j.lived.seen);
    EXPECT_EQ(j.arrival.party_location, pl::village);
    EXPECT_EQ(j.arrival.hero_cell, cell_of(entry_of(pl::village, entry_centre)));
    EXPECT_TRUE(j.arrival.everyone_on_their_cells);
    EXPECT_EQ(j.arrival.item_faults, "");
    EXPECT_EQ(j.lived.hero_cell, j.arrival.hero_cell);
    EXPECT_NE(j.lived.hash, j.arrival.hash);
    EXPECT_TRUE(j.lived.everyone_on_their_cells);
    ASSERT_EQ(j.lived.defenders.size(), j.arrival.defenders.size());
    i32 walked = 0, animated = 0;
    for (std::size_t k = 0; k < j.lived.defenders.size(); ++k) {
        const unit &then = j.arrival.defenders[k], &now = j.lived.defenders[k];
        walked += then.row != now.row || then.col != now.col;
        animated += then.action != now.action || then.frame != now.frame;
    }
    EXPECT_GE(walked, 1);
    EXPECT_GE(animated, 1);
}

// Each frame drawn moves the marker one step toward the target over ground
// the party may walk (the last step ends on the target itself), and a frame
// changes exactly when the marker's drawn position does.
void expect_marker_walks(const std::vector<map_frame>& frames, map_point from, map_point to) {
    ASSERT_GE(frames.size(), 2u);
    const float step = 1.0f / 1.8f;
    const i32 longer_axis = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    const i32 all_steps = static_cast<i32>(static_cast<float>(longer_axis) * 1.8f);
    map_frame before{static_cast<float>(from.x), static_cast<float>(from.y), all_steps, 0};
    for (std::size_t k = 0; k < frames.size(); ++k) {
        const map_frame& f = frames[k];
        SCOPED_TRACE(k);
        const i32 steps = before.steps_left - f.steps_left;
        ASSERT_GE(steps, 1);
        const float reach = step * static_cast<float>(f.steps_left == 0 ? steps + 1 : steps) + 0.01f;
        EXPECT_LE(std::abs(f.x - before.x), reach);
        EXPECT_LE(std::abs(f.y - before.y), reach);
        EXPECT_TRUE(on_foot(f));
        if (k > 0) {
            const bool moved = float_to_i32(f.x) != float_to_i32(before.x) || float_to_i32(f.y) != float_to_i32(before.y);
            EXPECT_EQ(f.hash != before.hash, moved);
        }
        before = f;
    }
    EXPECT_EQ(before.steps_left, 0);
    EXPECT_EQ(before.x, static_cast<float>(to.x));
    EXPECT_EQ(before.y, static_cast<float>(to.y));
}

// Arriving on the meadow cell's east side leads into the thicket by its
// east path, where the garrison drawn from the meadow's terrain waits.
void expect_thicket_with_garrison(const journey& j) {
    ASSERT_TRUE(j.thicket.seen);
    EXPECT_TRUE(j.thicket.picture_shown);
    EXPECT_EQ(j.thicket.party_location, pl::forest);
    EXPECT_EQ(j.thicket.hero_cell, cell_of(entry_of(pl::forest, entry_east)));
    EXPECT_TRUE(j.thicket.everyone_on_their_cells);
    const group garrison = j.thicket.garrison;  // packed
    const i32 location = garrison.location_id, members = garrison.count;
    EXPECT_EQ(location, pl::forest);
    EXPECT_GT(members, 0);
    EXPECT_EQ(members, j.thicket.template_members);  // nobody of it has fallen yet
    EXPECT_TRUE(garrison.hostility & hostility_on_sight);
    const garrison_record record = j.thicket.record;
    const i32 drawn = record.template_location;
    EXPECT_TRUE(drawn == pl::robbers_template || drawn == pl::wolves_template || drawn == pl::robbers_and_wolves_template)
        << drawn;
    EXPECT_EQ(j.thicket.item_faults, "");
}

// The garrison's place remembers when the party left it, and the thicket's
// piles lie in the world as they were.
void expect_thicket_left_as_found(const journey& j) {
    EXPECT_TRUE(inside(east_path_exit, j.left_thicket_from));
    EXPECT_EQ(j.marker_on_leaving_thicket, meadow_east_side);
    const garrison_record found = j.thicket.record, left = j.thicket_left;  // packed
    const u32 leave_tick = left.leave_tick;
    const i32 drawn = found.template_location, kept = left.template_location;
    EXPECT_EQ(leave_tick, static_cast<u32>(j.ticks_on_leaving_thicket));
    EXPECT_EQ(kept, drawn);
    EXPECT_FALSE(j.thicket_piles_before.empty());
    EXPECT_TRUE(test_support::same_bytes(j.thicket_piles_after, j.thicket_piles_before));
    EXPECT_EQ(j.item_faults_on_the_road, "");
}

// The cells the marker crossed are explored, and their neighbours seen.
void expect_road_revealed(const journey& j) {
    ASSERT_EQ(j.final_world_map.size(), static_cast<std::size_t>(world_map_bytes));
    auto flags = [&](i32 row, i32 col) { return j.final_world_map[(row * world_cols + col) * world_cell_bytes + cell_flags]; };
    for (const auto& [row, col] : {std::pair{sw::village_row, sw::village_col}, std::pair{meadow_row, meadow_col}}) {
        SCOPED_TRACE(testing::Message() << row << "," << col);
        EXPECT_TRUE(flags(row, col) & world_explored);
        for (i32 r = row - 1; r <= row + 1; ++r)
            for (i32 c = col - 1; c <= col + 1; ++c) EXPECT_TRUE(flags(r, c) & (world_seen | world_explored)) << r << "," << c;
    }
}

// Home again the party stands at the entry, and nobody and nothing is lost.
void expect_home_as_left(const journey& j) {
    ASSERT_TRUE(j.home.seen);
    EXPECT_EQ(j.final_location, pl::village);
    EXPECT_EQ(j.home.party_location, pl::village);
    EXPECT_EQ(j.home.hero_cell, cell_of(entry_of(pl::village, entry_centre)));
    EXPECT_TRUE(j.home.everyone_on_their_cells);
    EXPECT_EQ(j.home.item_faults, "");
    test_support::expect_same_people(j.arrival, j.home);
    EXPECT_FALSE(j.home.piles.empty());
    EXPECT_TRUE(test_support::same_bytes(j.home.piles, j.arrival.piles));
}

TEST(SampleWorldTravelRun, FromKiringholmToTheThicketAndHomeAgain) {
    const journey a = play();
    const journey b = play();
    test_support::expect_same_journey(a, b);
    expect_village_lives(a);
    EXPECT_TRUE(inside(west_road_exit, a.left_village_from));
    EXPECT_EQ(a.marker_on_leaving_village, village_icon);
    expect_marker_walks(a.outward, village_icon, meadow_east_side);
    expect_thicket_with_garrison(a);
    expect_thicket_left_as_found(a);
    expect_marker_walks(a.homeward, meadow_east_side, village_icon);
    expect_road_revealed(a);
    expect_home_as_left(a);
}

}  // namespace
