/*
 * Turns game state into screen points a scripted player can click. Fixed controls are the centres
 * of rows of the screen_rects table, whose row for a hit kind is kind - 1. Map positions come from
 * cell_to_pixel or from a unit's or object's stored pixel position, and are then shifted by the
 * camera's view offsets. The candidate lists for units, bodies, piles and objects keep only points
 * that on_map_area accepts. That area's bottom moves up to the bag strip's top while a bag strip
 * unit is set.
 */
#include "support/game_screen_points.h"

#include <algorithm>
#include <cstring>

#include "data/interface_pictures.h"
#include "data/world_records.h"
#include "gfx/display.h"
#include "items/exchange.h"
#include "items/item_types.h"
#include "items/items.h"
#include "script/script_data.h"
#include "shell/input.h"
#include "ui/bag_strip.h"
#include "ui/exchange_screen.h"
#include "ui/hit_test.h"
#include "ui/panels.h"
#include "ui/screen_rects.h"
#include "units/units.h"
#include "view/camera.h"
#include "world/geometry.h"
#include "world/location_map.h"

namespace test_support {

namespace {

screen_point centre_of(const screen_rect& r) { return {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2}; }

// Width and height of an interface picture; 0 x 0 when it has none.
screen_point picture_size(i32 image) {
    const void* picture = interface_picture(image);
    if (picture == nullptr) return {0, 0};
    u16 size[2];
    // The picture's first two u16 values are taken as width then height; memcpy reads them from
    // the untyped pointer without assuming alignment.
    std::memcpy(size, picture, sizeof size);
    return {size[0], size[1]};
}

// Map pixels become screen pixels by adding the camera offset; cell_at_screen in the click fixture
// subtracts the same offsets.
screen_point map_to_screen(i32 x, i32 y) { return {x + view_offset_x, y + view_offset_y}; }

// Points of a picture whose foot is at (x, y): straight up from it, the
// middle heights first.
std::vector<screen_point> points_above(screen_point foot, std::initializer_list<int> heights) {
    std::vector<screen_point> points;
    for (const int h : heights) {
        const screen_point p{foot.x, foot.y - h};
        // Heights that leave the map area are dropped, so near the view's edges the list can be
        // short or empty.
        if (on_map_area(p)) points.push_back(p);
    }
    return points;
}

}  // namespace

screen_point control_point(i32 hit_kind) { return centre_of(screen_rects[hit_kind - 1]); }

screen_point portrait_point(i32 member) { return centre_of(screen_rects[first_portrait_row + member]); }

screen_point doll_half_point(i32 hit_kind) { return centre_of(screen_rects[hit_kind - 1]); }

screen_point strip_slot_point(i32 slot) {
    // Slot k's centre is the first slot's x plus k pitches plus half a pitch, so slot 2 lies 2.5
    // pitches right of the first slot's left edge; the y is midway between the strip's top and the
    // map area's bottom.
    return {bag_strip_first_slot_x + slot * bag_strip_slot_pitch + bag_strip_slot_pitch / 2,
            (bag_strip_top + map_area_bottom) / 2};
}

screen_point exchange_slot_point(i32 row, i32 slot) {
    const screen_rect& r = exchange_row_rects[row];
    // Slots begin after the row's left arrow, so arrow_width is skipped before the pitches are
    // counted from r.x1.
    return {r.x1 + arrow_width + slot * bag_strip_slot_pitch + bag_strip_slot_pitch / 2, (r.y1 + r.y2) / 2};
}

screen_point exchange_leave_point() { return centre_of(exchange_button_rects[0]); }
screen_point exchange_deal_point() { return centre_of(exchange_button_rects[1]); }

screen_point answer_point(i32 k) {
    const dialogue_line& line = dialogue_lines[k];
    return {(line.left + line.right) / 2, (line.top + line.bottom) / 2};
}

screen_point pointer_point() { return {mouse_x, mouse_y}; }

screen_point cell_point(i32 row, i32 col) {
    i32 x = 0, y = 0;
    cell_to_pixel(&x, &y, row, col);
    return map_to_screen(x, y);
}

std::vector<screen_point> unit_points(const unit& u) {
    const screen_point foot = map_to_screen(u.cell_x, u.cell_y);
    // The order matters: a player tries the points in turn, so the middle heights come before the
    // feet and the head.
    std::vector<screen_point> points = points_above(foot, {40, 55, 30, 70, 20, 85, 10});
    // Then beside the middle, for a figure bent over or half behind another.
    for (const int dx : {-20, 20, -35, 35})
        for (const screen_point p : points_above({foot.x + dx, foot.y}, {45, 60, 30})) points.push_back(p);
    return points;
}

std::vector<screen_point> body_points(const unit& u) {
    const screen_point foot = map_to_screen(u.cell_x, u.cell_y);
    std::vector<screen_point> points;
    // A lying body stays near the ground, so rows run from 40 above the feet to 10 below them,
    // each row from the centre outwards in 15-pixel steps.
    for (const int dy : {10, 20, 0, 30, -10, 40})
        for (const int dx : {0, -15, 15, -30, 30, -45, 45})
            if (const screen_point p{foot.x + dx, foot.y - dy}; on_map_area(p)) points.push_back(p);
    return points;
}

std::vector<screen_point> pile_points(const ground_pile& p) {
    const screen_point size = picture_size(p.sprite);
    const screen_point top_left = map_to_screen(p.x, p.y);
    // The pile's x, y is its picture's top left, so the foot is the bottom middle; with zero view
    // offsets a 40 x 30 picture at (100, 200) gives foot (120, 230) and tries 15, 10 and 20 above
    // it.
    return points_above({top_left.x + size.x / 2, top_left.y + size.y}, {size.y / 2, size.y / 3, 2 * size.y / 3});
}

std::vector<screen_point> map_object_points(i32 object) {
    const map_object& o = map_objects[object];
    return points_above(map_to_screen(o.x, o.y), {10, 20, 30, 5, 40, 50});
}

screen_point held_icon_drop_point(u16 item, screen_point p) {
    const baseobject* record = item_at(item);
    // An item with no record gets a zero size, so the pointer goes to p itself.
    const screen_point size = record ? picture_size(item_type_row(record->type).icon) : screen_point{0, 0};
    // The icon's centre lies half its size right of and below the pointer, so the pointer moves
    // back by that much; a 32 x 24 icon dropped on (500, 300) puts the pointer at (484, 288).
    return {p.x - size.x / 2, p.y - size.y / 2};
}

namespace {
// While bag_strip_unit is nonzero the strip is open and covers the bottom of the map area.
i32 map_area_end() { return bag_strip_unit != 0 ? bag_strip_top : map_area_bottom; }
}  // namespace

bool on_map_area(screen_point p) {
    // The bounds are strict: the column at side_panel_width, the screen's last column, row 0 and
    // the area's end row all lie outside.
    return p.x > side_panel_width && p.x < screen_width - 1 && p.y > 0 && p.y < map_area_end();
}

screen_point inside_map_area(screen_point p) {
    // Clamps to the same bounds on_map_area tests, one pixel inside each edge, so the result
    // passes that test.
    return {std::clamp(p.x, side_panel_width + 1, screen_width - 2), std::clamp(p.y, 1, map_area_end() - 1)};
}

}  // namespace test_support
