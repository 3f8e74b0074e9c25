// The world map of the sample world: WORLDMAP.RES, the world picture with
// its icons and markers (added to INTERF.RES), the arrival pictures of the
// two places the meadow joins, of Dubki and of the desert clan's camp, and
// the picture of a meeting on the road.
#include "sample/sample_world_map.h"

#include <cmath>

#include "gfx/fonts.h"
#include "base/cp866.h"
#include "support/interface_res_writer.h"
#include "support/picture_writer.h"
#include "sample/sample_world_clan.h"
#include "sample/sample_world_interface_art.h"
#include "world/world_map.h"
#include "sample/sample_world_parts.h"

namespace sample_world {
namespace {

constexpr int picture_x = 140;  // the world picture is drawn at (140, 0)
constexpr int picture_w = 884, picture_h = 708;
constexpr int grid_right = 167 + 26 * 32 - 1, grid_bottom = 25 + 28 * 24 - 1;

constexpr int meadow_left = cell_left(meadow_cols[0]), meadow_right = cell_left(meadow_cols[1]) + 25;
constexpr int meadow_top = cell_top(meadow_rows[0]), meadow_bottom = cell_top(meadow_rows[1]) + 27;
// The road to Dubki: a strip of meadow three cells high, the hamlet's row in
// its middle, from the meadow's east edge to the hamlet's cell, so that the
// party goes there straight from anywhere on the meadow.
constexpr int hamlet_road_top = cell_top(clan::hamlet_row - 1), hamlet_road_bottom = cell_top(clan::hamlet_row + 1) + 27;
constexpr int hamlet_road_right = cell_left(clan::hamlet_col) + 25;
// The sand track on from Dubki to the desert clan's camp, as high as the road.
constexpr int camp_track_right = cell_left(clan::camp_col) + 25;

// The coast: screen columns left of it are sea.
int coast_x(int y) { return 188 + static_cast<int>(6 * std::sin(y / 23.0) + 3 * std::sin(y / 7.0)); }

// ---------------------------------------------------------------- the world picture (image 4)

void paint_land(canvas& c) {
    for (int y = 0; y < picture_h; ++y)
        for (int px = 0; px < picture_w; ++px) {
            const int x = px + picture_x;
            const bool tree = ((x * 7 + y * 13) % 17 == 0) || ((x * 11 + y * 5) % 23 == 0);
            if (x < coast_x(y)) c.set(px, y, (x + 2 * y) % 19 == 0 ? cube(1, 2, 4) : cube(0, 1, 3));
            else c.set(px, y, tree ? cube(0, 1, 0) : cube(1, 2, 0));
        }
}

// Ridges north and south of the meadow, where nobody walks.
void paint_mountains(canvas& c) {
    for (int k = 0; k < 14; ++k) {
        const int x = 200 + 40 * k - picture_x, north = meadow_top - 10, south = meadow_bottom + 34;
        fill_triangle(c, x, north, x + 22, north - 30, x + 44, north, grey(10));
        fill_triangle(c, x + 22, north - 30, x + 30, north - 18, x + 16, north - 20, grey(20));
        fill_triangle(c, x + 10, south, x + 30, south - 24, x + 50, south, grey(9));
    }
}

void paint_meadow(canvas& c) {
    fill_rect(c, meadow_left - picture_x, meadow_top, meadow_right - picture_x, meadow_bottom, cube(2, 4, 1));
    for (int y = meadow_top; y <= meadow_bottom; y += 6)
        for (int x = meadow_left + (y % 12); x <= meadow_right; x += 12) c.set(x - picture_x, y, cube(1, 3, 0));
    // The road from the village's gate to the forest.
    const int x0 = cell_left(village_col) + 13, y0 = cell_top(village_row) + 14;
    const int x1 = cell_left(forest_col) + 13, y1 = cell_top(forest_row) + 14;
    line(c, x0 - picture_x, y0, x1 - picture_x, y1, 3, cube(3, 2, 1));
    for (int k = 0; k < 3; ++k) fill_disc(c, x1 - picture_x - 8 + 8 * k, y1 - 4 + 4 * (k % 2), 5, cube(0, 2, 0));
}

// The road east from the forest's cell over the heath to Dubki, through a
// strip of meadow.
void paint_hamlet_road(canvas& c) {
    fill_rect(c, meadow_right + 1 - picture_x, hamlet_road_top, hamlet_road_right - picture_x, hamlet_road_bottom,
              cube(2, 4, 1));
    const int y = cell_top(clan::hamlet_row) + 14;
    line(c, cell_left(forest_col) + 13 - picture_x, y, cell_left(clan::hamlet_col) + 13 - picture_x, y, 3,
         cube(3, 2, 1));
}

// The sand east of Dubki, and the track over it to the clan's camp.
void paint_camp_track(canvas& c) {
    const int left = hamlet_road_right + 1 - picture_x, right = camp_track_right - picture_x;
    fill_rect(c, left, hamlet_road_top, right, hamlet_road_bottom, cube(4, 3, 1));
    for (int y = hamlet_road_top; y <= hamlet_road_bottom; y += 5)
        for (int x = left + (y % 10); x <= right; x += 10) c.set(x, y, cube(3, 2, 1));
    const int y = cell_top(clan::camp_row) + 14;
    line(c, left, y, cell_left(clan::camp_col) + 13 - picture_x, y, 2, cube(3, 2, 0));
}

void paint_frame(canvas& c) {
    const int parchment = cube(4, 3, 2), ink = cube(2, 1, 0);
    fill_rect(c, 0, 0, picture_w - 1, 24, parchment);
    fill_rect(c, 0, grid_bottom + 1, picture_w - 1, picture_h - 1, parchment);
    fill_rect(c, 0, 0, 166 - picture_x, picture_h - 1, parchment);
    fill_rect(c, grid_right + 1 - picture_x, 0, picture_w - 1, picture_h - 1, parchment);
    outline_rect(c, 166 - picture_x, 24, grid_right + 1 - picture_x, grid_bottom + 1, ink, 1);
}

bytes world_picture() {
    canvas c(picture_w, picture_h);
    paint_land(c);
    paint_mountains(c);
    paint_meadow(c);
    paint_hamlet_road(c);
    paint_camp_track(c);
    paint_frame(c);
    return encode8(c);
}

// ---------------------------------------------------------------- icons and markers

// Kiringholm (image 254): three houses with red roofs within its cell.
bytes village_icon() {
    canvas c(26, 28);
    const int xs[3] = {2, 14, 8}, ys[3] = {8, 6, 17};
    for (int k = 0; k < 3; ++k) {
        fill_rect(c, xs[k], ys[k] + 4, xs[k] + 9, ys[k] + 10, cube(4, 3, 2));
        fill_triangle(c, xs[k] - 1, ys[k] + 4, xs[k] + 5, ys[k] - 1, xs[k] + 10, ys[k] + 4, cube(4, 0, 0));
        fill_rect(c, xs[k] + 4, ys[k] + 7, xs[k] + 5, ys[k] + 10, cube(1, 0, 0));
    }
    return encode8(c);
}

// Dubki (image 256): two log houses under an oak.
bytes hamlet_icon() {
    canvas c(26, 28);
    fill_rect(c, 11, 3, 13, 12, cube(1, 1, 0));
    fill_disc(c, 12, 6, 6, cube(0, 2, 0));
    const int xs[2] = {2, 14}, ys[2] = {14, 16};
    for (int k = 0; k < 2; ++k) {
        fill_rect(c, xs[k], ys[k] + 4, xs[k] + 9, ys[k] + 10, cube(3, 2, 1));
        fill_triangle(c, xs[k] - 1, ys[k] + 4, xs[k] + 5, ys[k] - 1, xs[k] + 10, ys[k] + 4, cube(2, 1, 0));
        fill_rect(c, xs[k] + 4, ys[k] + 7, xs[k] + 5, ys[k] + 10, cube(1, 0, 0));
    }
    return encode8(c);
}

// The desert clan's camp (image 265): two yellow tents under the clan's
// banner.
bytes camp_icon() {
    canvas c(26, 28);
    line(c, 12, 2, 12, 14, 1, cube(2, 1, 0));
    fill_rect(c, 13, 2, 20, 7, cube(5, 4, 0));
    const int xs[2] = {1, 13}, ys[2] = {24, 26};
    for (int k = 0; k < 2; ++k) {
        fill_triangle(c, xs[k], ys[k], xs[k] + 6, ys[k] - 11, xs[k] + 12, ys[k], cube(5, 4, 1));
        fill_triangle(c, xs[k] + 5, ys[k], xs[k] + 6, ys[k] - 5, xs[k] + 7, ys[k], cube(1, 1, 0));
    }
    return encode8(c);
}

// The party on foot (image 179): a figure in a red cloak, centred on its
// 15 x 15 box like the marker's position.
bytes party_marker() {
    canvas c(15, 15);
    fill_triangle(c, 7, 4, 2, 14, 12, 14, grey(1));
    fill_triangle(c, 7, 5, 3, 13, 11, 13, cube(4, 0, 0));
    fill_disc(c, 7, 3, 3, grey(1));
    fill_disc(c, 7, 3, 2, cube(5, 4, 3));
    return encode8(c);
}

// The ship (image 266).
bytes ship_marker() {
    canvas c(15, 15);
    fill_triangle(c, 7, 0, 7, 10, 13, 10, grey(23));
    fill_triangle(c, 6, 2, 6, 10, 2, 10, grey(20));
    fill_rect(c, 1, 11, 13, 13, cube(2, 1, 0));
    return encode8(c);
}

// A raider party (image 235): the clan's yellow banner.
bytes raiders_marker() {
    canvas c(26, 28);
    line(c, 6, 4, 6, 25, 1, cube(2, 1, 0));
    fill_rect(c, 7, 4, 19, 13, cube(5, 4, 0));
    fill_disc(c, 13, 9, 3, cube(3, 0, 0));
    return encode8(c);
}

// Shown in the side panel while the party travels (image 213), over the
// paper doll's whole place (x 3-133, y 293-627; the picture stands at y 287):
// a compass rose on parchment with the road winding under it.
void compass_rose(canvas& c, int cx, int cy, int r) {
    ring(c, cx, cy, r + 4, 2, brown(3));
    ring(c, cx, cy, r - 8, 1, brown(5));
    for (int k = 0; k < 4; ++k) {
        // The four diagonal points, short and dark.
        const int dx = (k & 1) ? 1 : -1, dy = (k & 2) ? 1 : -1, d = r * 5 / 10;
        fill_triangle(c, cx + dx * d, cy + dy * d, cx + dx * 5, cy, cx, cy + dy * 5, brown(4));
    }
    fill_triangle(c, cx, cy - r, cx - 7, cy, cx + 7, cy, cube(4, 0, 0));   // north
    fill_triangle(c, cx, cy + r, cx - 7, cy, cx + 7, cy, brown(3));        // south
    fill_triangle(c, cx - r, cy, cx, cy - 7, cx, cy + 7, brown(3));        // west
    fill_triangle(c, cx + r, cy, cx, cy - 7, cx, cy + 7, brown(3));        // east
    fill_disc(c, cx, cy, 4, bright_brass);
}

bytes travel_banner() {
    canvas c(140, 344);
    framed_parchment(c, 53);
    compass_rose(c, 70, 110, 44);
    // The road: dots winding down from under the rose.
    for (int k = 0; k < 14; ++k) {
        const int y = 185 + 10 * k, x = 70 + static_cast<int>(22 * std::sin(k * 0.7));
        fill_disc(c, x, y, 2, brown(4));
    }
    return encode8(c);
}

// ---------------------------------------------------------------- arrival pictures

bytes village_picture(const char* name) {
    canvas c = landscape(0);
    for (int k = 0; k < 7; ++k) {
        const int x = 120 + 115 * k, y = 560 + 25 * (k % 3);
        fill_rect(c, x, y, x + 80, y + 60, rgb(14, 9, 5));
        fill_triangle(c, x - 10, y, x + 40, y - 45, x + 90, y, rgb(17, 4, 3));
    }
    draw_panel(c, 312, 60, 712, 150);
    draw_label_centred(c, &font_white, 312, 712, 90, name, 2);
    return encode16(c);
}

// The desert clan's riders bar the road: yellow-robed horsemen under their
// banner against a dusky sky.
bytes raiders_picture() {
    canvas c = landscape(2);
    for (int k = 0; k < 5; ++k) {
        const int x = 180 + 150 * k, ground = 640 + 18 * (k % 2);
        fill_rect(c, x, ground - 70, x + 90, ground - 40, rgb(9, 6, 3));                          // the horse
        for (const int leg : {x + 6, x + 26, x + 62, x + 82}) fill_rect(c, leg, ground - 40, leg + 6, ground, rgb(7, 5, 2));
        fill_triangle(c, x + 90, ground - 70, x + 112, ground - 92, x + 100, ground - 56, rgb(9, 6, 3));  // its head
        fill_rect(c, x + 36, ground - 118, x + 56, ground - 70, rgb(26, 21, 5));                   // the rider's robe
        fill_disc(c, x + 46, ground - 128, 10, rgb(20, 13, 8));
        line(c, x + 60, ground - 180, x + 60, ground - 60, 2, rgb(6, 4, 2));                        // a lance
        if (k % 2 == 0) fill_rect(c, x + 62, ground - 180, x + 92, ground - 160, rgb(28, 24, 4));  // a banner
    }
    return encode16(c);
}

// The clan's camp at dusk: yellow tents on the sand under their banner.
bytes camp_picture() {
    canvas c = landscape(2);
    fill_rect(c, 0, 620, screen_w - 1, screen_h - 1, rgb(20, 15, 7));
    for (int k = 0; k < 6; ++k) {
        const int x = 80 + 160 * k, ground = 660 + 30 * (k % 2);
        fill_triangle(c, x, ground, x + 60, ground - 90, x + 120, ground, rgb(26, 21, 5));
        fill_triangle(c, x + 50, ground, x + 60, ground - 40, x + 70, ground, rgb(6, 4, 1));
    }
    line(c, 500, 700, 500, 470, 3, rgb(8, 5, 2));
    fill_rect(c, 502, 472, 580, 520, rgb(28, 24, 4));
    draw_panel(c, 262, 60, 762, 150);
    draw_label_centred(c, &font_white, 262, 762, 90, "Лагерь Желтых собак пустыни"_cp866z, 1);
    return encode16(c);
}

bytes forest_picture() {
    canvas c = landscape(3);
    for (int k = 0; k < 16; ++k) {
        const int x = 30 + 64 * k, base = 700 + 20 * (k % 2), top = 420 + 30 * (k % 3);
        fill_rect(c, x + 26, base - 40, x + 34, base + 60, rgb(5, 3, 1));
        fill_triangle(c, x, base, x + 30, top, x + 60, base, rgb(1, 7, 2));
    }
    return encode16(c);
}

// The raiders keep to the heath on the meadow's east side, of its own
// terrain, and the road to the hamlet of Dubki: every other cell is closed
// to them.
void make_the_raiders_ground(fixture::world_map_contents& world) {
    for (int row = 0; row < 24; ++row)
        for (int col = 0; col < 32; ++col) {
            const bool heath = row >= clan::heath_rows[0] && row <= clan::heath_rows[1] && col >= clan::heath_cols[0] &&
                               col <= clan::heath_cols[1] && !(row == forest_row && col == forest_col);
            const bool road = row == clan::road_row && col >= clan::road_first_col && col <= clan::hamlet_col;
            if (heath) world.set_cell(row, col, 0, clan::heath_terrain, 0);
            else if (!road) world.cell(row, col) |= u32{world_closed} << 24;
        }
}

// The desert clan's camp stands east of Dubki, in place of the far east of
// the game's own map, and shows only once the headman tells of it.
void place_the_camp(fixture::world_map_contents& world) {
    for (u32& cell : world.cells)
        if ((cell & 0xFF) == static_cast<u32>(clan::camp)) cell &= ~(0xFFu | u32{world_icon_hidden} << 24);
    world.cell(clan::camp_row, clan::camp_col) |= static_cast<u32>(clan::camp) | u32{world_icon_hidden} << 24;
}

// What the party knows from the start: the heath, where the clan's raiders
// ride, and the road to Dubki with the hamlet at its end, all seen from
// afar. The thicket's cell in the heath stays unknown until the headman
// speaks of it.
void mark_known_cells(fixture::world_map_contents& world) {
    auto see = [&](int row, int col) { world.cell(row, col) |= u32{world_seen} << 24; };
    for (int row = clan::heath_rows[0]; row <= clan::heath_rows[1]; ++row)
        for (int col = clan::heath_cols[0]; col <= clan::heath_cols[1]; ++col)
            if (row != forest_row || col != forest_col) see(row, col);
    for (int col = clan::heath_cols[1] + 1; col <= clan::hamlet_col; ++col) see(clan::road_row, col);
}

}  // namespace

fixture::world_map_contents world_map_contents() {
    fixture::world_map_contents world;
    for (int row = 0; row < 24; ++row) world.set_cell(row, 0, 0, 1, 1);  // the sea: the ship under way
    for (int row = meadow_rows[0]; row <= meadow_rows[1]; ++row)
        for (int col = meadow_cols[0]; col <= meadow_cols[1]; ++col) world.set_cell(row, col, 0, meadow_terrain, 0);
    world.set_cell(village_row, village_col, 0, meadow_terrain, village_location);
    make_the_raiders_ground(world);
    fixture::place_initial_icons(world);
    world.cell(forest_row, forest_col) |= thicket_mark;
    mark_known_cells(world);
    // Dubki shows on the map only once the headman tells of it.
    world.cell(clan::hamlet_row, clan::hamlet_col) |= u32{world_icon_hidden} << 24;
    place_the_camp(world);
    std::vector<fixture::mask_rect> mask;
    for (int y = 25; y <= grid_bottom; ++y) mask.push_back({picture_x, y, coast_x(y) - 3, y, 2});
    mask.push_back({meadow_left, meadow_top, meadow_right, meadow_bottom, 1});
    mask.push_back({meadow_right + 1, hamlet_road_top, camp_track_right, hamlet_road_bottom, 1});
    fixture::paint_travel_mask(world, mask);
    return world;
}

void add_world_map_pictures(fixture::interf_res_contents& set) {
    set.pictures.push_back({4, 0, world_picture()});
    set.pictures.push_back({179, 0, party_marker()});
    set.pictures.push_back({213, 0, travel_banner()});
    set.pictures.push_back({235, 0, raiders_marker()});
    set.pictures.push_back({254, 0, village_icon()});
    set.pictures.push_back({256, 0, hamlet_icon()});
    set.pictures.push_back({265, 0, camp_icon()});
    set.pictures.push_back({266, 0, ship_marker()});
}

bool write_world_map(const std::string& folder) {
    return fixture::write_worldmap_res(folder, world_map_contents()) &&
           fixture::write_picture(folder, "M4.RES", village_picture("Кирингхольм"_cp866z)) &&
           fixture::write_picture(folder, "M16.RES", village_picture("Дубки"_cp866z)) &&
           fixture::write_picture(folder, "M18.RES", camp_picture()) &&
           fixture::write_picture(folder, "RANDOM.RES", forest_picture()) &&
           fixture::write_picture(folder, "ENCOUNTS.RES", raiders_picture());
}

}  // namespace sample_world
