// A left click on the location view: the shovel's digging place, dropping the
// held item, or with a free pointer an order for the hero or the selection
// by what lies under the pointer.
#include "items/ground_piles.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "ui/click_parts.h"
#include "ui/input_state.h"
#include "ui/selection.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/cursor.h"
#include "view/hover.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/location_map.h"

namespace {

struct cell {
    i32 row, col;
};

cell cell_under_pointer() {
    cell c;
    pixel_to_cell(&c.row, &c.col, mouse_x - view_offset_x, mouse_y - view_offset_y);
    return c;
}

bool weapons_drawn(const unit* u) { return (u->flags & unit_flag_weapons_drawn) != 0; }
bool removed(const unit* u) { return (u->kind & kind_removed) != 0; }
bool of_hero_group(const unit* u) { return u->group_index == hero->group_index; }

// Calls `act` for every entry of the selection up to the first empty one.
template <class Act>
void for_each_selected(Act act) {
    for (unit* u : selection) {
        if (u == nullptr) return;
        act(u);
    }
}

bool selection_armed() {
    bool armed = false;
    for_each_selected([&](const unit* u) { armed = armed || (unit_is_able(u) && weapons_drawn(u)); });
    return armed;
}

// The unit takes a new order mode and plans anew after the step it is taking.
void replan(unit* u, u8 mode) {
    u->mode = mode;
    u->path[1] = path_end;
}

// The shovel's place targeting: the selection goes to dig there.
void dig_click() {
    const cell c = cell_under_pointer();
    order_selection(c.row, c.col, unit_mode_go);
    cursor_mode = cursor_plain;
}

// The held item lands in the pile at the feet of the unit it was taken from;
// a plot item, or one the pile cannot take, goes back where it came from.
void drop_held_item() {
    const baseobject* item = item_at(held_item);
    const bool plot_item = item == nullptr || item_type_row(item->type).price == 0;
    if (plot_item || held_owner == nullptr ||
        !drop_item(held_owner->row, held_owner->col, static_cast<u16>(held_item))) {
        cancel_drag(1);
        return;
    }
    cursor_mode = cursor_plain;
}

// The pile that a hovered interior sprite, static sprite or map object holds
// (location pile index + 1), in that order; 0 for none.
i32 hovered_holder_pile() {
    i32 pile = 0;
    if (hovered_interior_sprite >= 0 && hovered_interior_sprite < interior_list_count * interior_list_length) {
        const i32 building = hovered_interior_sprite / interior_list_length;
        pile = palette_pile_of(interior_sprites[building][hovered_interior_sprite % interior_list_length].palette);
    }
    if (pile == 0 && hovered_static_sprite >= 0 && hovered_static_sprite < static_sprite_capacity)
        pile = palette_pile_of(static_sprites[hovered_static_sprite].palette);
    if (pile == 0 && hovered_map_object >= 0 && hovered_map_object < map_object_capacity)
        pile = palette_pile_of(map_objects[hovered_map_object].palette);
    return pile;
}

void move_holding_position(unit* u, cell c) {
    u->dest_row = static_cast<u8>(c.row);
    u->dest_col = static_cast<u8>(c.col);
    replan(u, order_move);
    u->flags |= unit_flag_hold_position;
}

void attack(unit* u, i16 target) {
    u->target = target;
    replan(u, order_attack | mode_player_attack);
    u->flags &= static_cast<u8>(~unit_flag_hold_position);
}

// Every able selected unit: sheathed ones walk to the cell and hold it; armed
// ones attack the hovered unit (the party takes its group as the enemy), or
// shoot fire arrows at the hovered object (the others walk there).
void order_selection_at(cell c, unit* target) {
    const bool target_fightable = target != nullptr && (target->flags & unit_flag_phantom) == 0 && !removed(target);
    for_each_selected([&](unit* u) {
        if (!unit_is_able(u)) return;
        if (!weapons_drawn(u)) {
            move_holding_position(u, c);
        } else if (target != nullptr) {
            if (!target_fightable) return;
            player_group->enemy_group = target->group_index;
            player_group->alarm = 1;
            attack(u, static_cast<i16>(unit_id_of(target)));
        } else if (shoots_fire_arrows(u)) {
            attack(u, static_cast<i16>(-(hovered_map_object + 1)));
            u->dest_row = static_cast<u8>(c.row);
            u->dest_col = static_cast<u8>(c.col);
        } else {
            move_holding_position(u, c);
        }
    });
}

// A stranger with a person number while nobody of the party is armed: talk,
// unless it is an armed human. False when the click is not a talk click.
bool talk_to_stranger(unit* u) {
    if (u->person_id == 255 || weapons_drawn(hero) || selection_armed()) return false;
    const bool armed_human = (u->kind & kind_creature) == 0 && weapons_drawn(u);
    if (!armed_human) order_hero_talk(u);
    return true;
}

// With the pointer free: what the hovered unit, pile, holder or cell asks for.
void order_click() {
    unit* u = unit_by_id(hovered_unit);
    if (u != nullptr) {
        if ((ctrl_held || shift_held) && of_hero_group(u)) {
            if (ctrl_held) order_hero_talk(u);
            else selection_click_unit(u);
            return;
        }
        if (removed(u)) {
            // A fallen person of the story can still be talked to; any other
            // body is searched by the first selected unit.
            if (u->person_id < 10) order_hero_talk(u);
            else selection_order_interact(static_cast<i16>(unit_id_of(u)), u->row, u->col);
            return;
        }
        if (of_hero_group(u)) {
            selection_click_unit(u);
            return;
        }
        if (talk_to_stranger(u)) return;
    }
    const cell c = cell_under_pointer();
    if (hovered_pile >= 0) {
        selection_order_interact(0, static_cast<u8>(hovered_pile_row), static_cast<u8>(hovered_pile_col));
        return;
    }
    const i32 pile = hovered_holder_pile();
    if (pile > 0 && pile <= location_piles_in_use()) {
        const ground_pile& p = location_piles[pile - 1];
        selection_order_interact(static_cast<i16>(-pile), p.row, p.col);
        return;
    }
    const bool object = hovered_map_object >= 0 && hovered_map_object < map_object_capacity;
    if (u == nullptr && !object) {
        order_selection(c.row, c.col, unit_mode_move);
        return;
    }
    order_selection_at(c, u);
}

}  // namespace

void order_hero_talk(unit* partner) {
    hero->target = static_cast<i16>(unit_id_of(partner));
    hero->dest_row = partner->row;
    hero->dest_col = partner->col;
    replan(hero, order_talk);
}

void map_click() {
    if (cursor_mode == cursor_place_target) dig_click();
    else if (cursor_mode == cursor_item_held) drop_held_item();
    else order_click();
}
