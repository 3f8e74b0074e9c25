/*
 * Keeps the status line's timer and priority and, each tick, picks the hint for whatever lies
 * under the pointer. status_hint_update runs a chain: nothing while the hero is not able, a held
 * scroll arrow repeats instead of hinting, then on the location view a hovered unit, ground pile
 * or exit answers first. Otherwise hover_code decides: its low byte is the hit kind, bits 8-15 a
 * slot or member index and bits 16-23 an exchange row. Every text passes through show_status_text,
 * which lets a timed text of higher priority keep the line.
 */
#include "ui/status_line.h"

#include "base/cp866.h"
#include "data/game_state.h"
#include "data/settings.h"
#include "gfx/draw_requests.h"
#include "items/exchange.h"
#include "items/held_item.h"
#include "items/items.h"
#include "ui/bag_strip.h"
#include "ui/game_screen.h"
#include "ui/hit_test.h"
#include "ui/input_state.h"
#include "ui/interface_queue.h"
#include "ui/panels.h"
#include "ui/paper_doll.h"
#include "ui/selection.h"
#include "units/units.h"
#include "view/cursor.h"
#include "view/hover.h"
#include "world/locations.h"
#include "world/travel.h"
#include "world/world_map.h"

i32 status_timer = 0;
i32 status_priority = 0;

namespace {

// current_location 1 to 3 counts as at sea; any other location boards the ship.
constexpr i32 last_sea_location = 3;  // locations 1-3 lie at sea: the party sails on

// Hints take the lowest priority, so a note or refusal that is still timed keeps the line.
void show_hint(const char* text) { show_status_text(text, status_hint); }

// While the left button stays down on a scroll arrow for half the double-click
// time, the arrow repeats once a tick. True when it did.
bool repeat_held_arrow() {
    // Bit 0 of mouse_held is the left button; before half the double-click time has passed, the
    // usual hint is shown instead.
    if (!(mouse_held & 1) || loop_time - button_down_time < half_double_click_time) return false;
    const u32 kind = hover_code & 0xFF;
    // The whole hover_code is passed on, its upper bytes included.
    if (kind == hit_left_arrow) scroll_left(static_cast<i32>(hover_code));
    else if (kind == hit_right_arrow) scroll_right(static_cast<i32>(hover_code));
    else return false;
    return true;
}

// A positive target is a passage to another location; the two special targets have their own
// texts, and every other value is a locked threshold.
const char* exit_hint(i32 target) {
    if (target > 0) return "Место перехода"_cp866z;
    if (target == exit_target_world_map) return "Выход на карту мира"_cp866z;
    if (target == exit_target_ship) {
        const bool at_sea = current_location >= 1 && current_location <= last_sea_location;
        return at_sea ? "Продолжить плавание"_cp866z : "Посадка на корабль"_cp866z;
    }
    return "Порог у запертой двери"_cp866z;
}

// What lies on the location view under the pointer; true when it answered.
bool hint_on_location_view() {
    // A hovered unit always ends the chain, even when it is not able and nothing is shown.
    if (hovered_unit != 0) {
        unit* u = unit_by_id(hovered_unit);
        if (u != nullptr && unit_is_able(u)) show_unit_info(u);
        return true;
    }
    // Pile 0 is a real pile, so only a negative index means none.
    if (hovered_pile >= 0) {
        show_hint("Что-то лежит на земле"_cp866z);
        return true;
    }
    if (hovered_exit != 0) {
        show_hint(exit_hint(hovered_exit));
        return true;
    }
    return false;
}

// The item of a bag-strip or exchange-row slot under the pointer.
const baseobject* slot_item(u32 code) {
    // Bits 8-15 give the slot within the visible part of the row; the scroll offset is added to
    // find the entry.
    const i32 index = static_cast<i32>((code >> 8) & 0xFF);
    if (panel_mode == panel_exchange) {
        const i32 row = static_cast<i32>((code >> 16) & 0xFF);
        if (row >= exchange_list_count) return nullptr;
        const i32 entry = exchange_scroll[row] + index;
        return entry >= 0 && entry < exchange_list_size ? item_at(exchange_lists[row][entry]) : nullptr;
    }
    // With no strip shown there is no strip unit whose bag could answer.
    const unit* owner = unit_by_id(bag_strip_unit);
    const i32 entry = bag_scroll + index;
    if (owner == nullptr || entry < 0 || entry >= bag_size) return nullptr;
    const u16 item = owner->bag[entry];
    // A bag entry equal to the item in the mixing place gives no hint from its slot.
    return item == mixing_item ? nullptr : item_at(item);
}

void show_item_hint(const baseobject* item) {
    if (item != nullptr) show_item_info(item);
}

void hint_on_doll_item(u32 kind) {
    // The paper doll's unit is preferred, then the current unit.
    const unit* u = doll_unit;
    if (u == nullptr) u = current_unit;
    if (u == nullptr) return;
    // Codes below hit_ammunition index equipment from hit_first_equipment, and codes above it
    // index worn items from hit_first_worn; for example hit_first_equipment + 2 reads
    // equipment[2].
    if (kind < hit_ammunition) show_item_hint(item_at(u->equipment[kind - hit_first_equipment]));
    else if (kind == hit_ammunition) show_item_hint(item_at(u->ammo));
    else show_item_hint(item_at(u->worn[kind - hit_first_worn]));
}

void hint_on_travel_target() {
    // Location 0 and out-of-range numbers give no hint; an unvisited location shows no name.
    if (hovered_location <= 0 || hovered_location >= location_count) return;
    show_hint(visited_locations[hovered_location] ? location_name(hovered_location) : "Неизвестное место"_cp866z);
}

void hint_by_hit_code() {
    const u32 kind = hover_code & 0xFF;
    switch (kind) {
    case hit_portrait: {
        // Bits 8-15 of a portrait code give the member's place in the hero's group.
        unit* member = player_group_member(static_cast<i32>((hover_code >> 8) & 0xFF));
        if (member != nullptr && unit_is_able(member)) show_unit_info(member);
        return;
    }
    case hit_weapon_choice: return show_hint("Сменить оружие (1, 2)"_cp866z);
    case hit_weapons: return show_hint("Достать/Убрать оружие (Пробел)"_cp866z);
    case hit_world_map:
        // On the road (location -1) the map button has no hint, just as its toggle does nothing
        // there.
        if (current_location != -1) show_hint("Карта (M)"_cp866z);
        return;
    case hit_character: return show_hint("Панель персонажа (I)"_cp866z);
    case hit_pause: return show_hint("Пауза (P)"_cp866z);
    case hit_journal: return show_hint("Информация к размышлению (Q)"_cp866z);
    case hit_bag_strip: return show_hint("Мешок персонажа (~)"_cp866z);
    case hit_mixing_place:
        // An empty mixing place explains itself; a filled one describes the item in it.
        if (mixing_item == 0)
            show_hint("Здесь можно смешивать волшебные снадобья и вкладывать волшебные камни в оружие или доспехи"_cp866z);
        else show_item_hint(item_at(mixing_item));
        return;
    case hit_slot: return show_item_hint(slot_item(hover_code));
    case hit_travel_target: return hint_on_travel_target();
    default:
        if (kind >= hit_first_equipment && kind <= hit_last_worn) hint_on_doll_item(kind);
        return;
    }
}

}  // namespace

void clear_status_line() {
    // Queues the screen frame over the band from x 140 to 1023 and y 713 to 766, covering the old
    // text.
    queue_screen_frame(0, 0, status_clear_left, status_text_y, status_right, status_bottom);
}

void show_status_text(const char* text, i32 priority) {
    // While a picture is shown the line is not even cleared.
    if (picture_shown) return;
    // Equal priority replaces at once: a hint replaces a hint, but a refusal (8) holds off hints
    // (0) for its 12 ticks.
    if (status_timer != 0 && status_priority > priority) return;
    clear_status_line();
    // A null text clears the band but leaves the timer and priority as they were.
    if (text == nullptr) return;
    status_priority = priority;
    status_timer = status_text_ticks;
    queue_text(text, status_font, status_text_x, status_text_y, side_panel_width, map_area_bottom, status_right,
               status_bottom);
}

void status_hint_update() {
    if (!unit_is_able(hero)) return;
    if (repeat_held_arrow()) return;
    // Only a pointer right of the side panel is on the location view; if nothing there answers,
    // the hit code still does.
    if (panel_mode == panel_map && mouse_x > side_panel_width && hint_on_location_view()) return;
    hint_by_hit_code();
}
