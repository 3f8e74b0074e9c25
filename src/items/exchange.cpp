#include "items/exchange.h"

#include <algorithm>
#include <cstring>

#include "items/ground_piles.h"
#include "items/held_item.h"
#include "items/item_events.h"
#include "items/item_types.h"
#include "items/items.h"
#include "items/village_stock.h"
#include "script/interpreter.h"
#include "units/character_rules.h"
#include "units/units.h"
#include "village/villages.h"

u16 exchange_lists[exchange_list_count][exchange_list_size];
i16 exchange_scroll[exchange_list_count];
i32 exchange_kind = 0;
village* exchange_village = nullptr;
i32 purse_hero = 0, purse_speaker = 0;
i32 pay_hero = 0, pay_speaker = 0;
i32 offer_value_hero = 0, offer_value_speaker = 0;

namespace {

constexpr i32 endless_coin_worth = 50;

i32 clamp_to_i32(i64 v) { return static_cast<i32>(std::clamp<i64>(v, INT32_MIN, INT32_MAX)); }

// Empties the lists and the pays, shows list 0 as a copy of the current
// unit's bag, and forgets the laid item (the character screen is gone).
void start_exchange_lists() {
    std::memset(exchange_lists, 0, sizeof exchange_lists);
    std::memset(exchange_scroll, 0, sizeof exchange_scroll);
    pay_hero = pay_speaker = 0;
    offer_value_hero = offer_value_speaker = 0;
    exchange_village = nullptr;
    mixing_item = 0;
    for (i32 k = 0; k < bag_size; ++k) exchange_lists[list_bag][k] = current_unit->bag[k];
}

i32 endless_coins_in_hero_bag() {
    i32 coins = 0;
    for (i32 k = 0; k < bag_size; ++k) {
        const baseobject* item = item_at(hero->bag[k]);
        if (item && item->category == category_special && item->type == type_endless_coin) ++coins;
    }
    return coins;
}

// The partner's own bag and money on list 2.
void show_partner_bag(const unit* partner) {
    const i32 money = partner->money;
    purse_speaker = money > 0 ? money : 0;
    for (i32 k = 0; k < bag_size; ++k) exchange_lists[list_partner_goods][k] = partner->bag[k];
}

// The non-zero entries of the village's stock for the post, in order.
void show_village_stock(village* v, i32 post) {
    exchange_village = v;
    purse_speaker = village_purse;
    i32 n = 0;
    for (i32 k = 0; k < village_stock_size(post) && n < exchange_list_size; ++k) {
        const u16 item = village_stock_entry(*v, post, k);
        if (item != 0) exchange_lists[list_partner_goods][n++] = item;
    }
}

i64 list_weight(const u16* list) {
    i64 grams = 0;
    for (i32 k = 0; k < exchange_list_size; ++k)
        if (const baseobject* item = item_at(list[k])) grams += item_weight(item);
    return grams;
}

i32 list_value(const u16* list) {
    i64 value = 0;
    for (i32 k = 0; k < exchange_list_size; ++k)
        if (const baseobject* item = item_at(list[k])) value += item_price(item);
    return clamp_to_i32(value);
}

// Whether row `row` takes the held item from where it was lifted.
bool row_accepts(i32 row) {
    const bool live = exchange_partner_live();
    const bool from_hero_side = held_source < source_partner_goods;
    switch (row) {
    case list_bag: {
        if (live && !from_hero_side) return false;
        const baseobject* item = item_at(held_item);
        const i64 load = (item ? item_weight(item) : 0) + list_weight(exchange_lists[list_bag]) +
                         unit_carried_weight(current_unit, 0);
        if (load > unit_carry_capacity(current_unit)) {
            post_status_text(text_overweight, refusal_priority);
            return false;
        }
        return true;
    }
    case list_hero_offer: return live && from_hero_side;
    case list_partner_goods: return !live || held_source == source_partner_offer;
    case list_partner_offer: return live && held_source == source_partner_goods;
    default: return false;
    }
}

// Moves up to `most` coins from one purse or pay to another, as many as
// `from` holds; returns how many moved.
i64 move_coins(i32& from, i32& to, i64 most) {
    const i64 moved = std::clamp<i64>(most, 0, std::max(from, 0));
    from -= static_cast<i32>(moved);
    to += static_cast<i32>(moved);
    return moved;
}

}  // namespace

void update_offer_values() {
    offer_value_hero = list_value(exchange_lists[list_hero_offer]);
    offer_value_speaker = list_value(exchange_lists[list_partner_offer]);
}

i64 hero_gives() { return static_cast<i64>(trade_sell_price(offer_value_hero)) + pay_hero; }
i64 partner_gives() { return static_cast<i64>(trade_buy_price(offer_value_speaker)) + pay_speaker; }

bool exchange_partner_live() { return speaker != nullptr && (speaker->kind & kind_removed) == 0; }

bool exchange_partner_able() { return speaker != nullptr && unit_is_able(speaker); }

void close_exchange_showing(const unit* person) {
    if (!exchange_screen_open() || (person != current_unit && person != speaker)) return;
    // A gift given while the screen showed lies in the bag row alone: the
    // rows are written back as the leave button would, nothing dealt, the
    // item on the pointer put back in its row first.
    if (cursor_mode == cursor_item_held && held_source >= source_exchange) cancel_drag(0);
    if (cursor_mode != cursor_item_held) exchange_commit(0);
    if (cursor_mode == cursor_item_held && held_source >= source_exchange) {
        cursor_mode = cursor_plain;
        held_item = 0;
        held_owner = nullptr;
    }
    std::memset(exchange_lists, 0, sizeof exchange_lists);
    exchange_village = nullptr;
    close_exchange_panel();
}

i32 leave_exchange_screen() {
    if (!exchange_screen_open()) return 1;
    cancel_drag(0);
    // An item that found no way back would be lost with the rows.
    if (cursor_mode == cursor_item_held) return 0;
    if (!exchange_commit(0)) return 0;
    close_exchange_panel();
    return 1;
}

void open_pile_exchange(ground_pile* pile) {
    const i32 index = static_cast<i32>(pile - location_piles);
    if (current_unit == nullptr || index < 0 || index >= location_piles_in_use()) return;
    open_exchange_panel();
    exchange_kind = index;
    purse_hero = hero->money;
    purse_speaker = 0;
    speaker = nullptr;
    start_exchange_lists();
    for (i32 k = 0; k < pile_item_slots; ++k) exchange_lists[list_partner_goods][k] = pile->items[k];
}

void open_trade_exchange() {
    // Without a partner there is nobody to trade with.
    if (speaker == nullptr || current_unit == nullptr) return;
    start_exchange_lists();
    purse_hero = clamp_to_i32(static_cast<i64>(hero->money) + endless_coin_worth * endless_coins_in_hero_bag());
    const i32 post = exchange_partner_able() ? village_role(speaker) : 0;
    if (post >= exchange_kind_healer && post <= exchange_kind_smith) {
        // A trader with no village behind the script has no stock to show:
        // it trades from its own bag, at plain prices.
        exchange_kind = script_village ? post : -post;
        if (script_village) show_village_stock(script_village, post);
        else show_partner_bag(speaker);
    } else {
        exchange_kind = exchange_kind_partner;
        show_partner_bag(speaker);
    }
    close_bag_strip();
    open_exchange_panel();
}

i32 list_has_more(const u16* list, i32 window, i32 scroll) {
    const i64 entry = static_cast<i64>(scroll) + window;
    if (entry < 0 || entry >= exchange_list_size) return 0;
    return list[entry] != 0 && list[entry] != mixing_item ? 1 : 0;
}

void exchange_drop_held_item(i32 row) {
    if (cursor_mode != cursor_item_held) return;
    if (row < 0 || row >= exchange_list_count || current_unit == nullptr) {
        cancel_drag(0);
        return;
    }
    if (exchange_lists[row][exchange_list_size - 1] != 0) {
        post_status_text(text_no_room, refusal_priority);
        cancel_drag(0);
        return;
    }
    if (!row_accepts(row)) {
        cancel_drag(0);
        return;
    }
    cursor_mode = cursor_plain;
    exchange_list_push_front(row, static_cast<u16>(held_item));
}

void balance_trade_money() {
    if (!exchange_partner_able()) return;
    const i64 hero_side = hero_gives(), partner_side = partner_gives();
    if (partner_side < hero_side) {
        // The hero takes coins back, then the partner puts coins in.
        const i64 back = move_coins(pay_hero, purse_hero, hero_side - partner_side);
        move_coins(purse_speaker, pay_speaker, hero_side - back - partner_side);
    } else {
        const i64 back = move_coins(pay_speaker, purse_speaker, partner_side - hero_side);
        move_coins(purse_hero, pay_hero, partner_side - back - hero_side);
    }
}
