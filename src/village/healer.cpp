// The healer's day: fresh balms, poisons and oils brewed from their
// ingredients within the day's allowances, weak ones topped up, and the
// mixed potions made from the brewed ones.
#include "data/game_state.h"
#include "items/item_types.h"
#include "items/items.h"
#include "items/magic_tables.h"
#include "units/potion_mixing.h"
#include "units/units.h"
#include "village/post_support.h"
#include "village/village_posts.h"
#include "village/villages.h"

namespace {

// Entries 0-2 of the healer list: how many more brews of poison (P), oil
// (Q) and balm (R) the day allows. An allowance is set back to 1, never
// added to, so per day poison is brewed once, oil twice and balm four times.
constexpr i32 allowance_poison = 0, allowance_oil = 1, allowance_balm = 2;
constexpr i32 healer_day = 1440;
constexpr i32 oil_and_balm_renewed = 720;
constexpr i32 balm_renewed_first = 1080, balm_renewed_last = 360;

constexpr i32 shelf_first = 3, shelf_last = 25;

constexpr i32 type_sting = 80, type_earth_nut = 81, type_white_root = 82;

// A product brewed from an ingredient and an empty jar, and the entries that
// must all hold one before a weak one is topped up.
struct brew {
    i32 ingredient;
    i32 allowance;
    i32 kept_in[4];
    i32 kept_count;
};
constexpr brew balm{type_white_root, allowance_balm, {10, 11, 12, 18}, 4};
constexpr brew poison{type_sting, allowance_poison, {19}, 1};
constexpr brew oil{type_earth_nut, allowance_oil, {20}, 1};

// What the healer keeps in a shelf entry: a brewed product, or a potion
// mixed from two other entries. Entries 3, 4 and 13-17 are not worked.
struct shelf_step {
    i32 entry;
    const brew* brewed;
    i32 source_a, source_b;
};
constexpr shelf_step shelf_plan[] = {
    {5, &balm, 0, 0},     {6, &poison, 0, 0},   {7, &oil, 0, 0},      {8, nullptr, 18, 19},
    {9, nullptr, 18, 20}, {10, &balm, 0, 0},    {11, &balm, 0, 0},    {12, &balm, 0, 0},
    {18, &balm, 0, 0},    {19, &poison, 0, 0},  {20, &oil, 0, 0},     {21, nullptr, 18, 19},
    {22, nullptr, 18, 20}, {23, nullptr, 18, 22}, {24, nullptr, 19, 20}, {25, nullptr, 19, 22},
};

baseobject* shelf_item(const village* v, i32 entry) { return stock_item(v->healer_list[entry]); }

bool on_shelf(i32 entry) { return entry >= shelf_first && entry <= shelf_last; }

void run_healer_day(village* v) {
    const i32 clock = count_down(v->healer_clock);
    v->healer_clock = clock;
    if (clock <= 0) {
        v->healer_clock = healer_day;
        v->healer_list[allowance_poison] = 1;
        v->healer_list[allowance_oil] = 1;
        v->healer_list[allowance_balm] = 1;
    } else if (clock == oil_and_balm_renewed) {
        v->healer_list[allowance_oil] = 1;
        v->healer_list[allowance_balm] = 1;
    } else if (clock == balm_renewed_first || clock == balm_renewed_last) {
        v->healer_list[allowance_balm] = 1;
    }
}

bool all_kept(const village* v, const brew& b) {
    for (i32 k = 0; k < b.kept_count; ++k)
        if (shelf_item(v, b.kept_in[k]) == nullptr) return false;
    return true;
}

// The ingredient poured into an empty jar becomes the product, at the
// healer's skill; the jar is used up. The jar is never a record of the item
// table, so brewing needs one free record, not two.
baseobject* brew_fresh(unit* healer, const brew& b) {
    baseobject* fresh = make_item(category_potion, b.ingredient);
    if (fresh == nullptr) return nullptr;
    baseobject jar{};
    jar.category = category_potion;
    jar.type = static_cast<u8>(type_empty_jar);
    VELT_mixmagics(healer, fresh, &jar);
    return fresh;
}

// False when no record was free: the pass ends there.
bool work_brewed_entry(village* v, unit* healer, i32 entry, const brew& b) {
    if (v->healer_list[b.allowance] == 0) return true;
    baseobject* weak = shelf_item(v, entry);
    if (weak != nullptr && !all_kept(v, b)) return true;
    baseobject* fresh = brew_fresh(healer, b);
    if (fresh == nullptr) return false;
    v->healer_list[b.allowance] = static_cast<u16>(v->healer_list[b.allowance] - 1);
    if (weak == nullptr) {
        v->healer_list[entry] = item_index(fresh);
        return true;
    }
    VELT_mixmagics(healer, weak, fresh);
    free_item(fresh);
    return true;
}

bool needs_work(const village* v, i32 entry) {
    const baseobject* item = shelf_item(v, entry);
    return item == nullptr || item_potency(item) < potency_max;
}

}  // namespace

void village_alchemist(village* v) {
    if (panel_mode == panel_exchange) return;
    unit* healer = village_post_holder(v, post_healer);
    if (healer == nullptr) return;
    run_healer_day(v);
    for (const shelf_step& step : shelf_plan) {
        if (!needs_work(v, step.entry)) continue;
        if (step.brewed != nullptr) {
            if (!work_brewed_entry(v, healer, step.entry, *step.brewed)) return;
        } else if (shelf_item(v, step.entry) == nullptr) {
            village_mix_potions(v, healer, step.entry, step.source_a, step.source_b);
        }
    }
}

i32 village_mix_potions(village* v, unit* healer, i32 target, i32 a, i32 b) {
    if (v == nullptr || healer == nullptr || a == b) return 0;
    if (!on_shelf(target) || !on_shelf(a) || !on_shelf(b)) return 0;
    baseobject* item_a = shelf_item(v, a);
    baseobject* item_b = shelf_item(v, b);
    // Two entries naming one record cannot be poured into each other.
    if (item_a == nullptr || item_b == nullptr || item_a == item_b) return 0;
    VELT_mixmagics(healer, item_a, item_b);
    free_item(item_b);
    v->healer_list[a] = 0;
    v->healer_list[b] = 0;
    v->healer_list[target] = item_index(item_a);
    return 1;
}
