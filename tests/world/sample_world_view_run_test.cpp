// Kiringholm drawn by day, at night and with the hero inside the healer's
// house, in a new game played from scripted mouse and key messages on the
// headless machine, twice with the same frames: what each layer of the view
// must show, the figure over the ground, the roof left off over the party,
// the night's tint and the lake's water moving from frame to frame.
//
// Nothing the player does turns the clock to night in a short run, and a
// saved game cannot be loaded yet: both runs set the clock to the middle of
// the night at the same moment, between the visit to the house and the walk
// to the lake.
//
// HEDRAN_SAMPLE_SCREENS=<folder> writes the frames looked at as PNG files
// there.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"
#include "shell/game_state.h"
#include "support/follow_view.h"
#include "support/harness/sample_screens.h"
#include "support/sample_run.h"
#include "sample/sample_world_places.h"
#include "ui/screen_rects.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/daylight.h"
#include "view/location_view.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/locations.h"

namespace {

namespace hl = plat::headless;
namespace sw = sample_world;
namespace pl = sample_world::places;

// ---------------------------------------------------------------- the script

constexpr std::uint32_t game_begins = 3400;
// The hero runs to the healer's door, the view is centred on him there, he
// goes in, and the view is scrolled over the lake with the pointer on the
// screen's edges.
constexpr std::uint32_t walk_to_door = 4200, centre_view = 8500, outside_at = 9200, walk_in = 9300;
constexpr std::uint32_t inside_at = 12500, night_falls = 12600, night_at = 12900, scroll_starts = 13000;
constexpr std::uint32_t tick_ms = 78;
constexpr std::uint32_t scroll_down_ticks = 39, scroll_right_ticks = 56;
constexpr std::uint32_t water_at = 21000, end_at = 21300;
constexpr i32 night_tick = 12000;  // deep in the night, when nothing casts a shadow

const sw::cell door = sw::location_painter::house_door(pl::healer_house);
const sw::cell outside = sw::step(door, dir_south_east, 4);
const sw::cell indoors = sw::step(door, dir_north_west, 2);
const test_support::view_limits village_view = test_support::sealed_map_limits(cell_rows - 1, cell_cols - 1);

void post_visit() {
    using test_support::post_click_at;
    test_support::post_new_game(game_begins);
    const entry_point arrival = location_row(pl::village).entries[entry_centre];  // where the view starts
    const sw::cell entry{arrival.row, arrival.col};
    const sw::point to_door = test_support::cell_on_screen(outside, entry, village_view);
    post_click_at(walk_to_door, to_door.x, to_door.y);
    const screen_rect& portrait = screen_rects[first_portrait_row];
    test_support::post_double_click_at(centre_view, (portrait.x1 + portrait.x2) / 2, (portrait.y1 + portrait.y2) / 2);
    const sw::point in = test_support::cell_on_screen(indoors, outside, village_view);
    post_click_at(walk_in, in.x, in.y);
    hl::post_at(scroll_starts, plat::WM_MOUSEMOVE, 0, hl::mouse_lparam(1023, 767));
    hl::post_at(scroll_starts + scroll_down_ticks * tick_ms, plat::WM_MOUSEMOVE, 0, hl::mouse_lparam(1023, 400));
    hl::post_at(scroll_starts + (scroll_down_ticks + scroll_right_ticks) * tick_ms, plat::WM_MOUSEMOVE, 0,
                hl::mouse_lparam(600, 300));
}

// ---------------------------------------------------------------- what is looked at

struct view_look {
    bool seen = false;
    u64 hash = 0;
    std::vector<u16> screen;
    i32 offset_x = 0, offset_y = 0;  // screen = map + offset
    sw::cell hero;
    i32 night = 0;
    bool house_open = false;  // the roof of the healer's house is left off
    i32 ticks = 0;
};

struct visit {
    view_look outside, inside, night, water, water_next;
};

void look(view_look& l, const char* name) {
    l.seen = true;
    l.hash = test_support::screen_hash();
    l.screen = hl::screen_pixels();
    l.offset_x = view_offset_x;
    l.offset_y = view_offset_y;
    l.hero = {hero->row, hero->col};
    l.night = night;
    l.house_open = player_inside[cell_zone_of(cell_at(indoors.row, indoors.col)) - 1] != 0;
    l.ticks = game_ticks;
    test_support::save_screen(name);
}

visit play() {
    test_support::start_sample_run();
    visit v;
    test_support::watch_ticks([&v](std::uint32_t at) {
        const struct {
            std::uint32_t from;
            view_look* l;
            const char* name;
        } moments[] = {{outside_at, &v.outside, "view_outside"}, {inside_at, &v.inside, "view_inside"},
                       {night_at, &v.night, "view_night"},       {water_at, &v.water, "view_water"}};
        if (v.water.seen && !v.water_next.seen) look(v.water_next, "view_water_next");
        for (const auto& m : moments)
            if (at >= m.from && !m.l->seen) look(*m.l, m.name);
        // The same jump in both runs, from the first tick at its time.
        if (at >= night_falls && game_ticks < night_tick) game_ticks = night_tick;
    });
    post_visit();
    EXPECT_EQ(test_support::run_sample_world(end_at), 1);
    return v;
}

// ---------------------------------------------------------------- pixels

struct box {
    sw::point centre;  // map pixels
    i32 half_w, half_h;
};

u16 pixel(const view_look& l, i32 map_x, i32 map_y) {
    const i32 x = map_x + l.offset_x, y = map_y + l.offset_y;
    return l.screen[static_cast<std::size_t>(y) * 1024 + x];
}

template <class Test>
i32 count_pixels(const view_look& a, const view_look& b, const box& r, Test test) {
    i32 n = 0;
    for (i32 y = r.centre.y - r.half_h; y <= r.centre.y + r.half_h; ++y)
        for (i32 x = r.centre.x - r.half_w; x <= r.centre.x + r.half_w; ++x) n += test(pixel(a, x, y), pixel(b, x, y));
    return n;
}

i32 area(const box& r) { return (2 * r.half_w + 1) * (2 * r.half_h + 1); }

i32 differing(const view_look& a, const view_look& b, const box& r) {
    return count_pixels(a, b, r, [](u16 p, u16 q) { return p != q; });
}

// 5:6:5 colours: darker in no channel lighter and in one at least darker.
bool darker(u16 lit, u16 dim) {
    const i32 r = lit >> 11, g = (lit >> 5) & 63, b = lit & 31;
    const i32 r2 = dim >> 11, g2 = (dim >> 5) & 63, b2 = dim & 31;
    return r2 <= r && g2 <= g && b2 <= b && r2 + g2 + b2 < r + g + b;
}

// ---------------------------------------------------------------- the checks

// The hero's figure stands over the ground in front of the door: the ground
// shows there once he has gone in.
void expect_figure_over_ground(const visit& v) {
    const sw::point feet = sw::centre(outside);
    const box figure{{feet.x, feet.y - 40}, 10, 30};
    EXPECT_GE(differing(v.outside, v.inside, figure), area(figure) / 2);
}

// The roof hides the house while the party is outside and is left off once
// the hero is in; the ground around stays as it was.
void expect_roof_left_off(const visit& v) {
    EXPECT_FALSE(v.outside.house_open);
    EXPECT_TRUE(v.inside.house_open);
    const sw::point floor = sw::centre(pl::healer_house);
    const box under_roof{{floor.x - 90, floor.y - 30}, 10, 10};
    EXPECT_GE(differing(v.outside, v.inside, under_roof), area(under_roof) * 9 / 10);
    const sw::point road = sw::centre(sw::step(outside, dir_east, 3));
    EXPECT_EQ(differing(v.outside, v.inside, {road, 10, 10}), 0);
}

// At night the same ground is drawn darker, and the house stays open.
void expect_night_tint(const visit& v) {
    EXPECT_EQ(v.inside.night, 0);
    EXPECT_EQ(v.night.night, 1);
    EXPECT_TRUE(v.night.house_open);
    const box road{sw::centre(sw::step(outside, dir_east, 3)), 10, 10};
    EXPECT_EQ(count_pixels(v.inside, v.night, road, darker), area(road));
}

// From one frame to the next the lake's water moves while the dry land
// around it stands still.
void expect_water_moving(const visit& v) {
    ASSERT_EQ(v.water.offset_x, v.water_next.offset_x);
    ASSERT_EQ(v.water.offset_y, v.water_next.offset_y);
    i32 water = 0, water_moved = 0, land = 0, land_moved = 0;
    for (i32 y = 0; y < 639; ++y)
        for (i32 x = 140; x < 1024; ++x) {
            if (x >= 600 && x < 700 && y >= 300 && y < 400) continue;  // the pointer
            const double dx = (x - v.water.offset_x - pl::lake_x) / double(pl::lake_rx);
            const double dy = (y - v.water.offset_y - pl::lake_y) / double(pl::lake_ry);
            const double e = dx * dx + dy * dy;
            const std::size_t i = static_cast<std::size_t>(y) * 1024 + x;
            const bool moved = v.water.screen[i] != v.water_next.screen[i];
            if (e < 0.7) {
                ++water;
                water_moved += moved;
            } else if (e > 1.5) {
                ++land;
                land_moved += moved;
            }
        }
    EXPECT_GE(water, 10000);
    EXPECT_GE(water_moved, water / 20);  // the ripples run across the texture
    EXPECT_GE(land, 1000);
    EXPECT_EQ(land_moved, 0);
}

void expect_same_look(const view_look& a, const view_look& b) {
    ASSERT_TRUE(a.seen && b.seen);
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.offset_x, b.offset_x);
    EXPECT_EQ(a.offset_y, b.offset_y);
    EXPECT_EQ(a.hero, b.hero);
    EXPECT_EQ(a.ticks, b.ticks);
}

TEST(SampleWorldViewRun, KiringholmByDayIndoorsAtNightAndOnTheLake) {
    const visit a = play();
    const visit b = play();
    for (const auto& [x, y] : {std::pair{&a.outside, &b.outside}, std::pair{&a.inside, &b.inside},
                               std::pair{&a.night, &b.night}, std::pair{&a.water, &b.water},
                               std::pair{&a.water_next, &b.water_next}})
        expect_same_look(*x, *y);
    ASSERT_TRUE(a.outside.seen && a.inside.seen && a.night.seen && a.water_next.seen);
    EXPECT_EQ(a.outside.hero, outside);
    EXPECT_EQ(a.inside.hero, indoors);
    // The view stands still from the outside look to the night's.
    EXPECT_EQ(a.inside.offset_x, a.outside.offset_x);
    EXPECT_EQ(a.inside.offset_y, a.outside.offset_y);
    EXPECT_EQ(a.night.offset_x, a.outside.offset_x);
    EXPECT_EQ(a.night.offset_y, a.outside.offset_y);
    expect_figure_over_ground(a);
    expect_roof_left_off(a);
    expect_night_tint(a);
    expect_water_moving(a);
}

}  // namespace
