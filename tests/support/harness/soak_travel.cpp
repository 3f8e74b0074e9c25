// The soak's journeys: out of a place by its nearest way to the world map,
// over the world map, and into the place under the marker.
#include <algorithm>
#include <memory>

#include "data/world_database.h"
#include "platform/platform.h"
#include "shell/game_modes.h"
#include "support/harness/soak_goals.h"
#include "support/harness/story_steps.h"
#include "sample/sample_world_map.h"
#include "ui/panels.h"
#include "units/units.h"
#include "world/locations.h"
#include "world/travel.h"
#include "world/world_events.h"
#include "world/world_map.h"

namespace test_support::soak {

namespace {

using sample_world::cell;

screen_point cell_middle(i32 row, i32 col) {
    return {sample_world::cell_left(col) + 13, sample_world::cell_top(row) + 14};
}

bool known(i32 row, i32 col) {
    const u8* c = world_cell(row, col);
    return c != nullptr && (c[cell_flags] & (world_explored | world_seen)) != 0;
}

// A known cell whose middle the party may walk to.
bool known_ground(i32 row, i32 col) {
    const screen_point p = cell_middle(row, col);
    return known(row, col) && (mask_value_at(p.x, p.y, travel_mask_offsets, travel_mask_runs) & mask_on_foot) != 0;
}

// Where a journey on the world map heads: a known cell the party may walk
// to most often, a place's icon there, a raider party in sight, or anywhere.
screen_point journey_target(context& c) {
    std::vector<screen_point> icons, known_cells, raiders;
    for (i32 row = 0; row < world_rows; ++row)
        for (i32 col = 0; col < world_cols; ++col) {
            if (!known_ground(row, col)) continue;
            known_cells.push_back(cell_middle(row, col));
            const u8* w = world_cell(row, col);
            if (w[cell_icon] != 0 && !(w[cell_flags] & world_icon_hidden)) icons.push_back(cell_middle(row, col));
        }
    for (const raider_party& party : raider_parties)
        if (raider_band(party) != nullptr && known(party.world_row, party.world_col))
            raiders.push_back(cell_middle(party.world_row, party.world_col));
    const std::uint32_t roll = c.random.below(100);
    const auto any = [&c](const std::vector<screen_point>& points) {
        const screen_point p = points[c.random.below(static_cast<std::uint32_t>(points.size()))];
        return screen_point{p.x + c.random.between(-10, 10), p.y + c.random.between(-10, 10)};
    };
    if (roll < 40 && !known_cells.empty()) return any(known_cells);
    if (roll < 70 && !icons.empty()) return any(icons);
    if (roll < 85 && !raiders.empty()) return any(raiders);
    return {c.random.between(world_grid_x, world_grid_x + world_cols * world_cell_width - 1),
            c.random.between(world_grid_y, world_grid_y + world_rows * world_cell_height - 1)};
}

bool in_a_place() { return game_mode == mode_in_game && current_location > 0; }

// The middle of the nearest exit zone of the place that leads to the world
// map; the hero's own cell when there is none.
cell nearest_way_out() {
    cell best{hero->row, hero->col};
    i32 nearest = 1 << 30;
    for (i32 k = 0; k < std::clamp(exit_zone_count, 0, exit_zone_capacity); ++k) {
        const exit_zone& z = exit_zones[k];
        if (z.location != current_location || z.target != -1) continue;
        const cell middle{(z.first_row + z.last_row) / 2, (z.first_col + z.last_col) / 2};
        const i32 d = distance({hero->row, hero->col}, middle);
        if (d < nearest) nearest = d, best = middle;
    }
    return best;
}

stage walk_out(context& c) {
    return in_turn({ready_to_walk(c), walk_toward(c, nearest_way_out, [] { return current_location == -1; })});
}

// Journeys on the world map, then a click on the marker until the party is
// in the place under it (or a meeting on the way took it to one).
stage journeys(context& c, std::function<screen_point()> target, int hops) {
    auto left = std::make_shared<int>(hops);
    return [&c, target = std::move(target), left] {
        if (in_a_place()) return progress::done;
        if (!on_the_road() || travel_steps_left != 0) return progress::going;
        if (panel_mode != panel_world_map) {
            post_key_press('M');  // the map stays open on the road; a key brings it back
            return progress::going;
        }
        const screen_point to = *left > 0 ? target() : marker_point();
        post_left_click(to);
        note(c, (*left > 0 ? "a journey to (" : "the marker clicked at (") + std::to_string(to.x) + ", " +
                    std::to_string(to.y) + ")");
        --*left;
        return progress::going;
    };
}

}  // namespace

activity travel(context& c) {
    const int hops = c.random.between(1, 4);
    return {"travel", in_turn({walk_out(c), journeys(c, [&c] { return journey_target(c); }, hops)}), 4000};
}

activity go_home(context& c) {
    return {"the way home",
            in_turn({walk_out(c), journeys(c, [] { return cell_middle(sample_world::village_row, sample_world::village_col); }, 1)}),
            4000};
}

}  // namespace test_support::soak
