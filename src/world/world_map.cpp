// The world-map screen: the picture with its explored, seen and unknown
// cells, the icons, the raider parties and the party's marker, and the
// travel step that moves the marker one float step a frame.
#include "world/world_map.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "data/interface_events.h"
#include "data/interface_pictures.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/sprite.h"
#include "gfx/tint.h"
#include "units/character_rules.h"
#include "units/units.h"
#include "world/travel.h"
#include "world/world_events.h"
#include "world/world_map_terrain.h"

namespace {

constexpr i32 world_picture_image = 4;
constexpr i32 party_marker_image = 179;
constexpr i32 ship_marker_image = 266;
constexpr i32 marker_half = 7;
constexpr i32 seen_tint = -20;  // the seen cells are darkened by this level
constexpr i32 world_map_right = screen_width - 1;
constexpr float travel_frames_per_pixel = 1.8f;
constexpr float cell_row_scale = 1.0f / world_cell_height;
constexpr float cell_col_scale = 1.0f / world_cell_width;
constexpr i32 random_locations[random_location_pool_size] = {45, 50, 51, 52, 53, 54};

// A member of the player's group on the road: poison eats its health and a
// potion's effect wears off. False when the poison would have killed it: the
// party then stops where it is and arrives at once.
bool member_on_the_road(unit* member) {
    if (member->poison_level != 0) {
        const i32 health = member->health - member->poison_level;
        member->health = static_cast<i16>(std::max<i32>(health, INT16_MIN));
        unit_recalc_stats(member);
        if (member->health <= 0) {
            member->health = static_cast<i16>(std::min<i32>(member->poison_level, INT16_MAX));
            arrive_at_location(0);
            return false;
        }
        --member->poison_level;
        post_member_changed(member);
    }
    if (member->effect_timer != 0 && --member->effect_timer == 0) {
        member->hit_bonus = 0;
        std::memcpy(member->base_attributes, member->saved_attributes, attribute_count);
    }
    return true;
}

bool party_on_the_road() {
    const i32 members = group_member_count(player_group);
    for (i32 k = 0; k < members; ++k)
        if (!member_on_the_road(group_member(player_group, k))) return false;
    return true;
}

// One step of the travel order. A step onto ground the mask forbids (water
// on foot, land by ship) ends the travel with the marker back where it
// stood, cut to whole pixels. False when the frame ends here.
bool travel_step() {
    const i32 x0 = float_to_i32(party_map_x), y0 = float_to_i32(party_map_y);
    if (--travel_steps_left == 0) {
        party_map_x = static_cast<float>(travel_target_x);
        party_map_y = static_cast<float>(travel_target_y);
    } else {
        party_map_x += travel_step_x;
        party_map_y += travel_step_y;
    }
    const i32 value = mask_value_at(float_to_i32(party_map_x), float_to_i32(party_map_y), travel_mask_offsets,
                                    travel_mask_runs);
    if (!(value & (ship_location == -1 ? mask_by_ship : mask_on_foot))) {
        travel_steps_left = 0;
        party_map_x = static_cast<float>(x0);
        party_map_y = static_cast<float>(y0);
        return true;
    }
    update_party_cell();
    reveal_world_cells(party_cell_row, party_cell_col);
    return party_on_the_road();
}

// The river crossing's icon lies over its neighbours; it answers the
// pointer only on the party's own cell.
bool icon_answers_pointer(i32 location, i32 row, i32 col) {
    return location != river_crossing_location || (row == party_cell_row && col == party_cell_col);
}

void draw_world_icons(u16* surface) {
    set_clip(0, 0, world_map_right, screen_height - 1);
    hovered_location = 0;
    for (i32 row = 0; row < world_rows; ++row)
        for (i32 col = 0; col < world_cols; ++col) {
            const u8* cell = world_cell(row, col);
            const u8 flags = cell[cell_flags];
            if ((flags & world_icon_hidden) || !(flags & (world_explored | world_seen))) continue;
            if (!is_location(cell[cell_icon])) continue;
            const location& place = locations[cell[cell_icon]];
            const auto* icon = static_cast<const rle_sprite8*>(interface_picture(place.icon));
            const palette16* palette = interface_palette(place.icon);
            if (place.icon == 0 || icon == nullptr || palette == nullptr) continue;
            const i32 x = world_grid_x + world_cell_width * col + place.icon_dx;
            const i32 y = world_grid_y + world_cell_height * row + place.icon_dy;
            draw_sprite8(surface, icon, palette, x, y);
            if (hit_test_sprite8(icon, x, y) && icon_answers_pointer(cell[cell_icon], row, col))
                hovered_location = cell[cell_icon];
        }
}

bool party_shown_as_ship() {
    if (current_location == -1) return ship_location == -1;
    return current_location == 1 || current_location == 2 || current_location >= 97;
}

void draw_party_marker(u16* surface) {
    set_clip(0, 0, world_map_right, screen_height - 1);
    draw_world_map_image(surface, party_shown_as_ship() ? ship_marker_image : party_marker_image,
                float_to_i32(party_map_x - marker_half), float_to_i32(party_map_y - marker_half));
}

}  // namespace

void draw_world_map_image(u16* surface, i32 image, i32 x, i32 y) {
    const auto* picture = static_cast<const rle_sprite8*>(interface_picture(image));
    const palette16* palette = interface_palette(image);
    if (picture != nullptr && palette != nullptr) draw_sprite8(surface, picture, palette, x, y);
}

i32 float_to_i32(float value) {
    constexpr float limit = 2147483520.0f;  // the largest float below 2^31
    if (!(value == value)) return 0;
    return static_cast<i32>(std::clamp(value, -limit, limit));
}

world_picture world_map_picture() {
    // The picture stands at the map area's top-left corner.
    world_picture world{static_cast<const rle_sprite8*>(interface_picture(world_picture_image)),
                        interface_palette(world_picture_image), nullptr, side_panel_width, view_top};
    if (world.picture == nullptr || world.full == nullptr) return {};
    set_tint(seen_tint, seen_tint, seen_tint);
    world.dark = retint_palette(image_table[world_picture_image].palette_offset);
    return world;
}

void world_map_frame(u16* surface) {
    const world_picture world = world_map_picture();
    const bool kept = world_terrain_kept(world);
    if (!kept) draw_world_picture(surface, world);
    if (travel_steps_left != 0 && !travel_step()) {
        // The frame ends over the picture alone, before any cell is drawn.
        if (kept) draw_world_picture(surface, world);
        return;
    }
    if (kept) copy_world_terrain(surface, world);
    else draw_world_cells(surface, world);
    draw_world_icons(surface);
    if (draw_raider_parties(surface)) return;
    draw_party_marker(surface);
    if (travel_steps_left != 0 && hovered_location == 0) roll_travel_events(surface);
}

void order_travel(i32 x, i32 y) {
    if (current_location != -1) return;
    travel_target_x = x;
    travel_target_y = y;
    const i32 dx = float_to_i32(static_cast<float>(x) - party_map_x);
    const i32 dy = float_to_i32(static_cast<float>(y) - party_map_y);
    const float n = static_cast<float>(std::max(std::abs(dx), std::abs(dy))) * travel_frames_per_pixel;
    travel_steps_left = float_to_i32(n);
    if (travel_steps_left == 0) return;
    travel_step_x = static_cast<float>(dx) / n;
    travel_step_y = static_cast<float>(dy) / n;
}

void update_party_cell() {
    party_cell_row = float_to_i32((party_map_y - world_grid_y) * cell_row_scale);
    party_cell_col = float_to_i32((party_map_x - world_grid_x) * cell_col_scale);
}

i32 worldmap_entry_side() {
    const i32 v = float_to_i32(party_map_y - world_grid_y - static_cast<float>(world_cell_height * party_cell_row));
    const i32 h = float_to_i32(party_map_x - world_grid_x - static_cast<float>(world_cell_width * party_cell_col));
    if (v < 9) return entry_north;
    if (v > 18) return entry_south;
    if (h < 8) return entry_west;
    if (h > 17) return entry_east;
    return entry_centre;
}

void refill_random_locations() {
    std::memcpy(random_location_pool, random_locations, sizeof random_location_pool);
    for (i32& entry : random_location_pool)
        for (i32 c = 0; c < world_cell_count; ++c)
            if (world_map[c * world_cell_bytes + cell_icon] == entry) entry = 0;
}
