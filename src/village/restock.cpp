// The trader restock. The merchant's goods are foreign: weapons and armour
// of the nations other than the village's own, better as the hero rises in
// level. Each item's kind and type are drawn first, then its record is
// made, then its enchantment drawn.
#include "village/restock.h"

#include "data/random.h"
#include "items/item_types.h"
#include "items/items.h"
#include "units/units.h"
#include "village/post_support.h"

namespace {

constexpr i32 level_counted_max = 13;
constexpr i32 jar_entries[] = {3, 16};
constexpr i32 renewed_first = 14, renewed_end = 32;

// What the merchant sells, and where each kind's types start.
enum goods_kind : i32 {
    goods_bracelet,
    goods_necklace,
    goods_bracelet_second,
    goods_melee,
    goods_ranged,
    goods_body_armour,
    goods_shield,
    goods_helmet,
};
constexpr i32 type_first_necklace = 60, type_first_bracelet = 63, type_first_bracelet_second = 66;
constexpr i32 type_first_special = 30, special_types = 27;
// Rows inside a nation's block of 34.
constexpr i32 row_first_ranged = 15, row_first_body_armour = 20, row_first_shield = 24, row_first_helmet = 29;

struct restock_terms {
    i32 level;    // the hero's, counted up to 13
    i32 nation;   // the garrison's
    i32 ranged_step;
};

i32 nation_base(i32 nation) { return type_first_nation_gear + nation_gear_rows * nation; }

bool chance_above(i32 range, i32 above) { return random_next() % range > above; }

bool gap(const village* v, i32 entry) { return stock_item(v->merchant_goods[entry]) == nullptr; }

// Level 1-2 (1-4 from hero level 8 on) in the endurance, strength,
// dexterity or damage field.
u16 jewel_enchantment(i32 level) {
    const i32 strength = random_next() % ((level / 8) * 2 + 2) + 1;
    return static_cast<u16>(strength << (3 * (random_next() % 4)));
}

// Up to level 6 at hero level 12 and above, in any of the five fields.
u16 rare_enchantment(i32 level) {
    const i32 strength = random_below(level / 2) + 1;
    return static_cast<u16>(strength << (3 * (random_next() % 5)));
}

baseobject* make_jewel(i8 category, i32 first_type, i32 level) {
    return make_item(category, first_type + random_below(level / 5));
}

// A new item of the kind, of the nation where the kind has one.
baseobject* make_goods(goods_kind kind, i32 nation, const restock_terms& t) {
    const i32 base = nation_base(nation);
    switch (kind) {
    case goods_bracelet: return make_jewel(category_bracelet, type_first_bracelet, t.level);
    case goods_necklace: return make_jewel(category_necklace, type_first_necklace, t.level);
    case goods_bracelet_second: return make_jewel(category_bracelet_second, type_first_bracelet_second, t.level);
    case goods_melee: return make_gear(category_melee, random_weapon_type(nation, t.level));
    case goods_ranged: return make_gear(category_ranged, base + row_first_ranged + t.ranged_step);
    case goods_body_armour:
        return make_gear(category_body_armour, base + row_first_body_armour + random_below(t.level / 4 + 1));
    case goods_shield: return make_gear(category_shield, base + row_first_shield + random_below(t.level / 3 + 1));
    case goods_helmet: return make_gear(category_helmet, base + row_first_helmet + random_below(t.level / 3 + 1));
    }
    return nullptr;
}

// The healer gets one to three empty jars to brew into, where there is room.
bool give_jars(village* v) {
    i32 jars = random_next() % 3 + 1;
    for (const i32 entry : jar_entries) {
        if (jars == 0) break;
        if (stock_item(v->healer_list[entry]) != nullptr) continue;
        baseobject* jar = make_item(category_potion, type_empty_jar);
        if (jar == nullptr) return false;
        v->healer_list[entry] = item_index(jar);
        --jars;
    }
    return true;
}

// False when the item table is full: the restock stops.
bool put(village* v, i32 entry, baseobject* item) {
    if (item == nullptr) return false;
    v->merchant_goods[entry] = item_index(item);
    return true;
}

// Entries 0-13 are refilled only where the hero bought something, each with
// its chance.
bool refill_jewellery(village* v, const restock_terms& t) {
    for (i32 e = 0; e < 3; ++e) {
        if (!gap(v, e) || !chance_above(100, 70)) continue;
        const i32 r = random_next() % 30;
        const goods_kind kind = r < 10 ? goods_bracelet_second : (r < 20 ? goods_bracelet : goods_necklace);
        baseobject* item = make_goods(kind, 0, t);
        if (!put(v, e, item)) return false;
        item->enchant_levels = jewel_enchantment(t.level);
    }
    return true;
}

bool refill_specials(village* v) {
    for (i32 e = 3; e < 5; ++e) {
        if (!gap(v, e) || !chance_above(100, 50)) continue;
        if (!put(v, e, make_item(category_special, type_first_special + random_next() % special_types))) return false;
    }
    return true;
}

bool refill_weapons(village* v, const restock_terms& t) {
    for (i32 e = 5; e < 8; ++e) {
        if (!gap(v, e) || !chance_above(100, 30)) continue;
        baseobject* item = make_goods(goods_melee, other_nation(t.nation), t);
        if (!put(v, e, item)) return false;
        if (random_next() % 101 < 10) item->enchant_levels = rare_enchantment(t.level);
    }
    return true;
}

bool refill_armour(village* v, const restock_terms& t) {
    static constexpr goods_kind pieces[3] = {goods_body_armour, goods_shield, goods_helmet};
    for (i32 e = 8; e < 14; ++e) {
        if (!gap(v, e) || !chance_above(100, 50)) continue;
        const goods_kind kind = pieces[random_next() % 3];
        baseobject* item = make_goods(kind, other_nation(t.nation), t);
        if (!put(v, e, item)) return false;
        if (random_next() % 100 < 7) item->enchant_levels = rare_enchantment(t.level);
    }
    return true;
}

// Entries 14-31, made anew on every entry: jewellery, then the arms of the
// two other nations (A and B), then enchanted pieces of any nation.
enum nation_pick : i32 { nation_none, nation_a, nation_b, nation_any };
struct renewed_goods {
    goods_kind kind;
    nation_pick nation;
    bool jewel;
};
constexpr renewed_goods renewed_plan[renewed_end - renewed_first] = {
    {goods_bracelet, nation_none, true},      {goods_necklace, nation_none, true},
    {goods_bracelet_second, nation_none, true}, {goods_melee, nation_a, false},
    {goods_melee, nation_b, false},           {goods_ranged, nation_a, false},
    {goods_ranged, nation_b, false},          {goods_body_armour, nation_a, false},
    {goods_shield, nation_a, false},          {goods_helmet, nation_a, false},
    {goods_body_armour, nation_b, false},     {goods_shield, nation_b, false},
    {goods_helmet, nation_b, false},          {goods_melee, nation_any, true},
    {goods_ranged, nation_any, true},         {goods_body_armour, nation_any, true},
    {goods_shield, nation_any, true},         {goods_helmet, nation_any, true},
};

i32 picked_nation(nation_pick pick, i32 own) {
    switch (pick) {
    case nation_a: return (own + 1) % nation_count;
    case nation_b: return (own + 2) % nation_count;
    case nation_any: return random_next() % nation_count;
    default: return 0;
    }
}

// Each entry is emptied as its item is freed, so a renewal stopped by a
// full item table leaves no entry naming a freed record.
void renew_foreign_goods(village* v, restock_terms t) {
    for (i32 e = renewed_first; e < renewed_end; ++e) {
        if (baseobject* item = stock_item(v->merchant_goods[e])) free_item(item);
        v->merchant_goods[e] = 0;
    }
    // One step for all the ranged weapons of this renewal.
    t.ranged_step = random_next() % 2 == 0 ? random_below(t.level / 8 + 1) : random_below(t.level / 5 + 1);
    for (i32 e = renewed_first; e < renewed_end; ++e) {
        const renewed_goods& goods = renewed_plan[e - renewed_first];
        baseobject* item = make_goods(goods.kind, picked_nation(goods.nation, t.nation), t);
        if (!put(v, e, item)) return;
        if (goods.jewel) item->enchant_levels = jewel_enchantment(t.level);
    }
}

}  // namespace

i32 other_nation(i32 nation) { return (nation + 1 + random_next() % 2) % nation_count; }

i32 random_weapon_type(i32 nation, i32 level) {
    const i32 base = nation_base(nation);
    i32 type = 0;
    switch (random_next() % 3) {
    case 0: type = base + 1 + random_below(level / 5 + 1); break;   // knives and swords
    case 1: type = base + 4 + random_below(level / 8 + 1); break;   // axes
    default: type = base + 6 + random_below(level / 8 + 1); break;  // clubs
    }
    // The two-handed form of the family.
    if (random_next() % 2 != 0) type += 7;
    return type;
}

void village_restock(village* v) {
    if (v == nullptr) return;
    const i32 level = hero->level < level_counted_max ? hero->level : level_counted_max;
    const restock_terms t{level, village_nation(v), 0};
    if (!give_jars(v) || !refill_jewellery(v, t) || !refill_specials(v) || !refill_weapons(v, t) ||
        !refill_armour(v, t))
        return;
    renew_foreign_goods(v, t);
}
