#include "support/item_references.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "data/world_database.h"
#include "data/world_records.h"
#include "items/exchange.h"
#include "items/ground_piles.h"
#include "items/held_item.h"
#include "items/items.h"
#include "items/location_piles.h"
#include "items/village_stock.h"
#include "script/interpreter.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "units/units.h"
#include "village/villages.h"

namespace test_support {

namespace {

// One place that can name an item, e.g. units[3].bag[5].
struct place {
    const char* owner;
    i32 owner_index;  // -1 none
    const char* field;
    i32 entry;        // -1 none
    std::string text() const {
        std::string s = owner;
        auto add_index = [&s](i32 n) {
            s += '[';
            s += std::to_string(n);
            s += ']';
        };
        if (owner_index >= 0) add_index(owner_index);
        if (field) s += std::string(".") + field;
        if (entry >= 0) add_index(entry);
        return s;
    }
};

bool exchange_open() { return panel_mode == panel_exchange; }

// The exchange rows stand for this unit's bag.
bool bag_copied(const unit* u) {
    if (!exchange_open()) return false;
    return u == current_unit || (u == speaker && exchange_village == nullptr);
}

// The equipment, bag and worn entries lie one after the other in the record.
static_assert(offsetof(unit, bag) == offsetof(unit, equipment) + 2 * equipment_slot_count);
static_assert(offsetof(unit, worn) == offsetof(unit, bag) + 2 * bag_size);

// Most records carry nothing: a glance at their bytes says so.
bool carries_nothing(const unit& u) {
    static constexpr u8 nothing[2 * (equipment_slot_count + bag_size + worn_slot_count)] = {};
    return u.ammo == 0 && std::memcmp(reinterpret_cast<const u8*>(&u) + offsetof(unit, equipment), nothing,
                                      sizeof nothing) == 0;
}

// Every place of a unit that names an item; a unit that carries nothing has
// none.
template <class Visit>
void visit_units(Visit& visit) {
    for (i32 i = 0; i < unit_count; ++i) {
        const unit& u = units[i];
        if (carries_nothing(u)) continue;
        visit(place{"units", i, "ammo", -1}, u.ammo);
        for (i32 k = 0; k < equipment_slot_count; ++k) visit(place{"units", i, "equipment", k}, u.equipment[k]);
        for (i32 k = 0; k < worn_slot_count; ++k) visit(place{"units", i, "worn", k}, u.worn[k]);
        if (bag_copied(&u)) continue;
        for (i32 k = 0; k < bag_size; ++k) visit(place{"units", i, "bag", k}, u.bag[k]);
    }
}

// The world records the current location's piles were copied from: the
// location piles stand for them while the party is there.
std::set<i32> copied_world_piles() {
    std::set<i32> copied;
    for (i32 i = 0; i < location_piles_in_use(); ++i) {
        const ground_pile& pile = location_piles[i];
        const i32 t = pile.template_index;
        if (t >= 0 && t < world_pile_capacity && world_piles[t].location == pile.location) copied.insert(t);
    }
    return copied;
}

template <class Visit>
void visit_piles(Visit& visit) {
    const bool pile_copied = exchange_open() && speaker == nullptr;
    for (i32 i = 0; i < location_piles_in_use(); ++i) {
        if (pile_copied && i == exchange_kind) continue;
        for (i32 k = 0; k < pile_item_slots; ++k) visit(place{"pile", i, "items", k}, location_piles[i].items[k]);
    }
    const std::set<i32> copied = copied_world_piles();
    for (i32 w = 0; w < world_piles_in_use(); ++w) {
        if (world_piles[w].location == 0 || copied.count(w)) continue;
        for (i32 k = 0; k < pile_item_slots; ++k) visit(place{"world_pile", w, "items", k}, world_piles[w].items[k]);
    }
}

// The entries of the village's stock list shown by an open trade.
bool stock_entry_copied(const village& v, i32 post, i32 k) {
    if (!exchange_open() || exchange_village != &v || exchange_kind != post) return false;
    return k < village_stock_size(post);
}

template <class Visit>
void visit_villages(Visit& visit) {
    for (i32 i = 0; i < village_count; ++i) {
        const village& v = villages[i];
        // Entries 0-2 of the healer list are the day's brewing allowances,
        // not items; the shelf starts at entry 3.
        for (i32 k = 3; k < 26; ++k) {
            if (!stock_entry_copied(v, exchange_kind_healer, k - 3))
                visit(place{"village", i, "healer_list", k}, v.healer_list[k]);
        }
        for (i32 k = 0; k < 32; ++k)
            if (!stock_entry_copied(v, exchange_kind_merchant, k)) visit(place{"village", i, "merchant_goods", k}, v.merchant_goods[k]);
        for (i32 k = 0; k < 39; ++k)
            if (!stock_entry_copied(v, exchange_kind_smith, k)) visit(place{"village", i, "smith_stock", k}, v.smith_stock[k]);
    }
}

template <class Visit>
void visit_item_places(Visit&& visit) {
    if (cursor_mode == cursor_item_held) visit(place{"held", -1, nullptr, -1}, static_cast<u16>(held_item));
    visit_units(visit);
    visit_piles(visit);
    visit_villages(visit);
    if (!exchange_open()) return;
    for (i32 r = 0; r < exchange_list_count; ++r)
        for (i32 k = 0; k < exchange_list_size; ++k) visit(place{"exchange", r, nullptr, k}, exchange_lists[r][k]);
}

}  // namespace

namespace {

// How many places name each item record; names of indices past the table
// are kept apart. The counts are made again in place at every check: the
// whole runs check after every tick.
struct reference_counts {
    std::vector<i32> in_table = std::vector<i32>(item_count);
    std::map<i32, i32> outside;
};

const reference_counts& count_references() {
    static reference_counts counts;
    std::fill(counts.in_table.begin(), counts.in_table.end(), 0);
    counts.outside.clear();
    visit_item_places([](const place&, u16 item) {
        if (item == 0) return;
        if (item < item_count) ++counts.in_table[item];
        else ++counts.outside[item];
    });
    return counts;
}

std::string named_times(i32 item, const char* how, i32 times) {
    std::string fault = "item " + std::to_string(item) + how + " named " + std::to_string(times) + " times";
    if (times > 0) fault += ": " + where_is_item(static_cast<u16>(item));
    return fault + "\n";
}

}  // namespace

std::string item_reference_faults() {
    const reference_counts& counts = count_references();
    std::string faults;
    for (i32 i = 1; i < item_count; ++i) {
        const bool in_use = !item_is_free(&items[i]);
        const i32 times = counts.in_table[i];
        if (in_use ? times != 1 : times != 0) faults += named_times(i, in_use ? "" : " (free)", times);
    }
    for (const auto& [item, times] : counts.outside) faults += named_times(item, " (outside the table)", times);
    return faults;
}

std::string where_is_item(u16 item) {
    std::string where;
    visit_item_places([&](const place& p, u16 named) {
        if (named != item || item == 0) return;
        if (!where.empty()) where += ", ";
        where += p.text();
    });
    return where;
}

}  // namespace test_support
