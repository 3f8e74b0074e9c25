// Closing the exchange screen: the rows are written back into the current
// unit's bag and into the pile, the partner's bag or the village's stock,
// with the money and the trade skill of a deal. Every check comes before
// the first change, so a refused commit leaves the world and the rows as
// they were.
#include <algorithm>

#include "base/cp866.h"
#include "items/exchange.h"
#include "items/ground_piles.h"
#include "items/held_item.h"
#include "items/item_events.h"
#include "items/items.h"
#include "items/village_stock.h"
#include "script/interpreter.h"
#include "units/character_rules.h"
#include "units/units.h"

namespace {

inline constexpr auto text_too_little = "Слишком мало даешь!"_cp866;

// A run of item indices gathered from the lists, packed.
struct item_run {
    u16 items[2 * exchange_list_size] = {};
    i32 count = 0;

    void add(u16 item) {
        if (item != 0) items[count++] = item;
    }
    bool holds(u16 item) const { return item != 0 && std::find(items, items + count, item) != items + count; }
};

item_run one_after_other(const u16* first, const u16* second) {
    item_run run;
    for (i32 k = 0; k < exchange_list_size; ++k) run.add(first[k]);
    for (i32 k = 0; k < exchange_list_size; ++k) run.add(second[k]);
    return run;
}

// Entry k of the first list, then entry k of the second, for each k.
item_run entry_by_entry(const u16* first, const u16* second) {
    item_run run;
    for (i32 k = 0; k < exchange_list_size; ++k) {
        run.add(first[k]);
        run.add(second[k]);
    }
    return run;
}

i64 run_weight(const item_run& run) {
    i64 grams = 0;
    for (i32 k = 0; k < run.count; ++k)
        if (const baseobject* item = item_at(run.items[k])) grams += item_weight(item);
    return grams;
}

i32 clamp_money(i64 v) { return static_cast<i32>(std::clamp<i64>(v, 0, INT32_MAX)); }

const u16* list(i32 n) { return exchange_lists[n]; }

// The items the village keeps: list 2, and after a leave also list 3
// (what the partner offered goes back on the shelf).
item_run village_keeps(i32 deal) {
    static const u16 none[exchange_list_size] = {};
    return one_after_other(list(list_partner_goods), deal ? none : list(list_partner_offer));
}

bool stock_holds(const village& v, i32 post, u16 item) {
    for (i32 k = 0; k < village_stock_size(post); ++k)
        if (village_stock_entry(v, post, k) == item) return true;
    return false;
}

// The shown stock list becomes what the rows leave the village: entries
// that left the rows are taken off, items that came into them (possible only
// while the partner was gone) take empty entries. False when they do not fit.
bool settle_village_stock(const item_run& keeps, bool apply) {
    village& v = *exchange_village;
    const i32 post = exchange_kind;
    i32 free_entries = 0;
    for (i32 k = 0; k < village_stock_size(post); ++k) {
        const u16 item = village_stock_entry(v, post, k);
        if (item != 0 && keeps.holds(item)) continue;
        ++free_entries;
        if (apply) set_village_stock_entry(v, post, k, 0);
    }
    i32 incoming = 0;
    for (i32 i = 0; i < keeps.count; ++i) {
        const u16 item = keeps.items[i];
        if (stock_holds(v, post, item)) continue;
        ++incoming;
        if (!apply) continue;
        for (i32 k = 0; k < village_stock_size(post); ++k) {
            if (village_stock_entry(v, post, k) != 0) continue;
            set_village_stock_entry(v, post, k, item);
            break;
        }
    }
    return incoming <= free_entries;
}

// What the pile or the partner's bag becomes.
item_run other_side_after(i32 deal) {
    const bool partner = speaker != nullptr;
    const u16* given = (!partner || deal) ? list(list_hero_offer) : list(list_partner_offer);
    return entry_by_entry(given, list(list_partner_goods));
}

void write_pile(const item_run& run) {
    if (exchange_kind < 0 || exchange_kind >= location_piles_in_use()) {
        // The pile went while the screen was open: its items go to the
        // ground under the current unit.
        for (i32 k = 0; k < run.count; ++k) drop_item(current_unit->row, current_unit->col, run.items[k]);
        return;
    }
    ground_pile& pile = location_piles[exchange_kind];
    for (i32 k = 0; k < pile_item_slots; ++k) pile.items[k] = k < run.count ? run.items[k] : 0;
    if (run.count == 0) {
        remove_ground_pile(&pile);
        return;
    }
    pile.sprite = ground_pile_sprite(&pile);
    if (pile_on_ground(pile)) centre_pile_on_cell(&pile);
}

void raise_trade_skill(unit* u, i64 gain) {
    u->skills[skill_trade] = static_cast<u8>(std::min<i64>(u->skills[skill_trade] + gain, skill_max));
}

void settle_partner(i32 deal) {
    if (deal) {
        const i64 gain = (static_cast<i64>(pay_hero) + trade_sell_price(offer_value_hero)) / 1024;
        raise_trade_skill(hero, gain);
        raise_trade_skill(speaker, gain);
    }
    if (exchange_village) {
        settle_village_stock(village_keeps(deal), true);
        // What the hero sold to a village trader is gone.
        if (deal)
            for (i32 k = 0; k < exchange_list_size; ++k)
                if (baseobject* item = item_at(list(list_hero_offer)[k])) free_item(item);
        return;
    }
    if (deal) speaker->money = clamp_money(static_cast<i64>(speaker->money) + pay_hero - pay_speaker);
    const item_run bag = other_side_after(deal);
    for (i32 k = 0; k < bag_size; ++k) speaker->bag[k] = k < bag.count ? bag.items[k] : 0;
}

bool refuse_commit(const char* text) {
    post_status_text(text, refusal_priority);
    return false;
}

// Every reason to keep the screen open, checked before anything changes.
bool commit_allowed(i32 deal, const item_run& new_bag) {
    if (new_bag.count > bag_size) return refuse_commit(text_no_room);
    if (deal) {
        if (run_weight(new_bag) + unit_carried_weight(current_unit, 0) > unit_carry_capacity(current_unit))
            return refuse_commit(text_overweight);
        if (exchange_partner_able() && hero_gives() < partner_gives()) return refuse_commit(text_too_little);
    }
    // The other side must hold what it is left with.
    if (exchange_village) {
        if (!settle_village_stock(village_keeps(deal), false)) return refuse_commit(text_no_room);
    } else if (other_side_after(deal).count > bag_size) {
        return refuse_commit(text_no_room);
    }
    return true;
}

}  // namespace

i32 exchange_commit(i32 deal) {
    if (current_unit == nullptr) return 0;
    update_offer_values();
    const item_run new_bag =
        one_after_other(list(list_bag), deal ? list(list_partner_offer) : list(list_hero_offer));
    if (!commit_allowed(deal, new_bag)) return 0;
    if (deal) hero->money = clamp_money(static_cast<i64>(hero->money) + pay_speaker - pay_hero);
    for (i32 k = 0; k < bag_size; ++k) current_unit->bag[k] = k < new_bag.count ? new_bag.items[k] : 0;
    if (speaker != nullptr) settle_partner(deal);
    else write_pile(other_side_after(deal));
    return 1;
}
