/*
 * Chooses the cursor code each frame by a fixed priority. A fire-arrow target comes first, then a
 * pile, a unit, and an object or sprite holding a pile; otherwise the cell under the pointer
 * decides. finish_rubber_band ends a drag by selecting the able party members whose cell position
 * lies inside the band. hovered_exit is cleared on every call and set only when an exit cell
 * decides the cursor.
 */
#include "view/cursor.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "data/game_state.h"
#include "data/world_database.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "sound/sound.h"
#include "sound/voices.h"
#include "ui/bag_strip.h"
#include "ui/input_state.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/hover.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/location_map.h"
#include "world/travel.h"

i32 hovered_exit = 0;

namespace {

constexpr u8 object_targetable = 0x01;  // map object flag: fire arrows can be shot at it
// While the strip is open the pointer counts as off the map from the row
// above it.
constexpr i32 strip_pointer_top = bag_strip_top - 1;
// A band selects only when the button went down three ticks ago and the
// band reaches this far on one axis.
constexpr i32 band_min_ticks = 4;
constexpr i32 band_min_size = 4;

bool weapons_drawn(const unit* u) { return (u->flags & unit_flag_weapons_drawn) != 0; }

// `selection` ends at its first null entry, and only able units are tested.
template <class Test>
bool any_selected(Test test) {
    for (const unit* u : selection) {
        if (u == nullptr) return false;
        if (unit_is_able(u) && test(u)) return true;
    }
    return false;
}

bool pointer_on_map_area() {
    if (mouse_x < view_area_left || mouse_x > view_area_right) return false;
    if (mouse_y < view_top || mouse_y > view_area_bottom) return false;
    return bag_strip_unit == 0 || mouse_y < strip_pointer_top;
}

// Fire arrows: a targetable object of a village, and a selected archer ready
// with an incendiary stack (no bane).
bool fire_arrow_target() {
    // The object index must be inside the array, and the location must be a village.
    if (hovered_map_object < 0 || hovered_map_object >= map_object_capacity || current_village == nullptr) return false;
    if ((map_objects[hovered_map_object].flags & object_targetable) == 0) return false;
    return any_selected([](const unit* u) { return weapons_drawn(u) && shoots_fire_arrows(u); });
}

// The tests run in order, and the first match wins.
i32 cursor_over_unit(const unit* u) {
    if ((u->kind & kind_removed) != 0) return cursor_take;
    if ((u->flags & unit_flag_phantom) != 0) return cursor_talk;
    if (u->group_index == hero->group_index) return ctrl_held ? cursor_talk : cursor_mode;
    if (any_selected(weapons_drawn)) return cursor_attack;
    const bool armed_human = (u->kind & kind_creature) == 0 && weapons_drawn(u);
    // Talking is refused for person id 255, while shift is held, when the hero has weapons drawn,
    // or when the hovered human is armed.
    if (u->person_id == 255 || shift_held || weapons_drawn(hero) || armed_human) return cursor_no_action;
    return cursor_talk;
}

bool hovered_holder_of_pile() {
    const bool object_pile = hovered_map_object >= 0 && hovered_map_object < map_object_capacity &&
                             palette_pile_of(map_objects[hovered_map_object].palette) != 0;
    return object_pile || hovered_interior_sprite >= 0 || hovered_static_sprite >= 0;
}

// The first exit zone of the current location that holds the cell; null
// when none does.
const exit_zone* exit_zone_at(i32 row, i32 col) {
    const i32 count = std::clamp(exit_zone_count, 0, exit_zone_capacity);
    for (i32 i = 0; i < count; ++i) {
        const exit_zone& z = exit_zones[i];
        if (z.location == current_location && row >= z.first_row && row <= z.last_row && col >= z.first_col &&
            col <= z.last_col)
            return &z;
    }
    return nullptr;
}

i32 cursor_over_cell() {
    i32 row, col;
    // The pointer is turned back into a map pixel by removing the view offsets.
    pixel_to_cell(&row, &col, mouse_x - view_offset_x, mouse_y - view_offset_y);
    if (!cell_is_free(hero, row, col)) return cursor_no_action;
    if ((cell_at(row, col) & cell_exit) == 0) return cursor_mode;
    const exit_zone* zone = exit_zone_at(row, col);
    // A cell marked as exit that no zone of this location holds acts as plain ground.
    if (zone == nullptr) return cursor_mode;
    // A ship exit without a ship acts as plain ground.
    if (zone->target == exit_target_ship && ship_location == 0) return cursor_mode;
    hovered_exit = zone->target;
    // The world map and the ship leave by the map; a location number or a locked threshold leads
    // to another location.
    return zone->target == exit_target_world_map || zone->target == exit_target_ship ? cursor_leave_to_map
                                                                                     : cursor_other_location;
}

bool band_too_small() {
    // Too small only when both sides are under 4. Example: a band 2 wide and 50 tall still
    // selects.
    return std::abs(band_x1 - band_x0) < band_min_size && std::abs(band_y1 - band_y0) < band_min_size;
}

bool inside_band(const unit* u) {
    return u->cell_x >= band_x0 && u->cell_x <= band_x1 && u->cell_y >= band_y0 && u->cell_y <= band_y1;
}

}  // namespace

bool shoots_fire_arrows(const unit* u) {
    const baseobject* ammo = item_at(u->ammo);
    // A weapon_choice of 1 is the ranged choice, and a bane of 0 marks an incendiary stack.
    return u->weapon_choice == 1 && u->equipment[slot_ranged] != 0 && ammo != nullptr && ammo->bane == 0;
}

i32 cursor_under_mouse() {
    hovered_exit = 0;
    const bool plain_on_view = game_mode == mode_in_game && !video_playing && panel_mode == panel_map &&
                               cursor_mode == cursor_plain && hero != nullptr;
    // hovered_exit stays 0 on this path because it was cleared above.
    if (!plain_on_view || !pointer_on_map_area()) return cursor_mode;
    if (fire_arrow_target()) return cursor_fire_arrows;
    if (hovered_pile >= 0) return cursor_take;
    if (const unit* u = unit_by_id(hovered_unit)) return cursor_over_unit(u);
    if (hovered_holder_of_pile()) return cursor_take;
    return cursor_over_cell();
}

i32 finish_rubber_band() {
    if (band_drag < band_min_ticks || game_mode != mode_in_game || band_too_small()) return 0;
    if (band_x1 < band_x0) std::swap(band_x0, band_x1);
    if (band_y1 < band_y0) std::swap(band_y0, band_y1);
    // The old selection is kept so that it can be restored.
    unit* kept[selection_size];
    std::copy(std::begin(selection), std::end(selection), kept);
    // Without shift the band replaces the selection; with shift it adds to it.
    if (!shift_held) std::fill(std::begin(selection), std::end(selection), nullptr);
    unit* caught = nullptr;
    i32 caught_count = 0;
    const i32 n = group_member_count(player_group);
    for (i32 k = 0; k < n; ++k) {
        unit* u = group_member(player_group, k);
        if (!unit_is_able(u) || !inside_band(u)) continue;
        select_unit(u, 1, 0);
        caught = u;
        ++caught_count;
    }
    // A voice answers only when exactly one member was caught.
    if (caught_count == 1) play_unit_voice(caught);
    // A band around nobody changes nothing.
    if (!shift_held && selection[0] == nullptr) std::copy(std::begin(kept), std::end(kept), selection);
    if (selection[0] != nullptr) set_current_unit(selection[0], 1);
    // The release is used up by the band even when it caught nobody.
    return 1;
}
