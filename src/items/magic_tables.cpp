/*
 * Holds the fixed rows of item magic, banes, bane name suffixes, potion mixing recipes and stat
 * abbreviations, with the lookups that turn a stored number into a row or null. A magic or bane
 * number taken from an item goes to magic_row or bane_row, which answer null instead of reading
 * past the table. bane_suffix goes through bane_row and then through that row's own suffix index.
 * Enchantments are packed three bits per field in one u16; enchant_level, enchant_row and
 * enchant_stat turn a field and level into a row of magic_table and the stat it changes.
 */
#include "items/magic_tables.h"

#include "base/cp866.h"
#include "units/units.h"

namespace {

// set and add fill magic_effect::combine: 0 replaces the stat with the value and 1 adds it,
// matching how the header reads that field.
constexpr u8 set = 0;
constexpr u8 add = 1;
// Short aliases of the stat codes keep each table row on one line; they are the values
// magic_effect::stat and magic_entry::required_stat hold.
constexpr u8 cha = stat_charisma;
constexpr u8 dex = stat_dexterity;
constexpr u8 intl = stat_intelligence;
constexpr u8 str = stat_strength;
constexpr u8 end = stat_endurance;
constexpr u8 arm = stat_armour;
constexpr u8 dmg = stat_damage;
constexpr u8 hit = stat_hit_chance;
constexpr u8 hp = stat_health;

// An empty effect slot: stat 0 means no effect, so rows with fewer than three effects are padded
// with it.
constexpr magic_effect none = {0, 0, 0};

}  // namespace

// Rows 1-15 are reached by the bits of a magic value 1-15 (rows 1, 2, 4 and 8
// act; the others give the price and requirement of their value), rows 16-45
// are the enchantment levels, 46-50 hit-chance magic, 0 and 51-69 single
// magic with a requirement.
const magic_entry magic_table[magic_row_count] = {
    {3150, end, 50, {{cha, add, 25}, {end, add, 30}, none}},             // 0
    {1750, 0, 0, {{cha, add, 15}, {intl, add, 10}, none}},                // 1
    {-2000, 0, 0, {{dex, add, -50}, {arm, add, -100}, {dmg, add, -200}}}, // 2
    {-2000, 0, 0, {{dex, add, -50}, {arm, add, -100}, {dmg, add, -200}}}, // 3
    {9000, 0, 0, {{hp, add, 80}, none, none}},                            // 4
    {9000, 0, 0, {{hp, add, 80}, none, none}},                            // 5
    {9000, 0, 0, {{hp, add, 80}, none, none}},                            // 6
    {9000, 0, 0, {{hp, add, 80}, none, none}},                            // 7
    {3200, 0, 0, {{str, add, 100}, {arm, add, 100}, none}},               // 8
    {3200, 0, 0, {{str, add, 100}, {arm, add, 100}, none}},               // 9
    {3200, 0, 0, {{str, add, 100}, {arm, add, 100}, none}},               // 10
    {3200, 0, 0, {{str, add, 100}, {arm, add, 100}, none}},               // 11
    {3200, 0, 0, {{str, add, 100}, {arm, add, 100}, none}},               // 12
    {3200, 0, 0, {{str, add, 100}, {arm, add, 100}, none}},               // 13
    {3200, 0, 0, {{str, add, 100}, {arm, add, 100}, none}},               // 14
    {3200, 0, 0, {{str, add, 100}, {arm, add, 100}, none}},               // 15
    {100, 0, 0, {{arm, add, 4}, none, none}},                             // 16 armour 1
    {300, 0, 0, {{arm, add, 12}, none, none}},
    {500, 0, 0, {{arm, add, 20}, none, none}},
    {700, 0, 0, {{arm, add, 28}, none, none}},
    {1000, 0, 0, {{arm, add, 40}, none, none}},
    {1200, 0, 0, {{arm, add, 48}, none, none}},                           // 21 armour 6
    {50, 0, 0, {{dmg, add, 4}, none, none}},                              // 22 damage 1
    {150, 0, 0, {{dmg, add, 12}, none, none}},
    {250, 0, 0, {{dmg, add, 20}, none, none}},
    {350, 0, 0, {{dmg, add, 28}, none, none}},
    {500, 0, 0, {{dmg, add, 40}, none, none}},
    {600, 0, 0, {{dmg, add, 48}, none, none}},                            // 27 damage 6
    {100, 0, 0, {{dex, add, 1}, none, none}},                             // 28 dexterity 1
    {200, 0, 0, {{dex, add, 2}, none, none}},
    {300, 0, 0, {{dex, add, 3}, none, none}},
    {600, 0, 0, {{dex, add, 4}, none, none}},
    {800, 0, 0, {{dex, add, 5}, none, none}},
    {1000, 0, 0, {{dex, add, 6}, none, none}},                            // 33 dexterity 6
    {75, 0, 0, {{str, add, 1}, none, none}},                              // 34 strength 1
    {150, 0, 0, {{str, add, 2}, none, none}},
    {225, 0, 0, {{str, add, 3}, none, none}},
    {350, 0, 0, {{str, add, 4}, none, none}},
    {500, 0, 0, {{str, add, 5}, none, none}},
    {750, 0, 0, {{str, add, 6}, none, none}},                             // 39 strength 6
    {200, 0, 0, {{end, add, 1}, none, none}},                             // 40 endurance 1
    {450, 0, 0, {{end, add, 2}, none, none}},
    {750, 0, 0, {{end, add, 3}, none, none}},
    {1100, 0, 0, {{end, add, 4}, none, none}},
    {1600, 0, 0, {{end, add, 5}, none, none}},
    {2500, 0, 0, {{end, add, 6}, none, none}},                            // 45 endurance 6
    {100, 0, 0, {{hit, add, 1}, none, none}},                             // 46
    {200, 0, 0, {{hit, add, 3}, none, none}},
    {300, 0, 0, {{hit, add, 5}, none, none}},
    {400, 0, 0, {{hit, add, 7}, none, none}},
    {800, 0, 0, {{hit, add, 10}, none, none}},                            // 50
    {930, cha, 40, {{cha, add, 30}, none, none}},                         // 51
    {1350, dex, 45, {{dex, add, 15}, none, none}},                        // 52
    {1900, cha, 50, {{cha, add, 15}, none, none}},                        // 53
    {1500, str, 50, {{str, add, 15}, none, none}},                        // 54
    {1600, end, 50, {{end, add, 20}, none, none}},                        // 55
    {1100, end, 65, {{arm, add, 20}, none, none}},                        // 56
    {900, str, 65, {{dmg, add, 30}, none, none}},                         // 57
    {2200, cha, 30, {{hit, add, 20}, none, none}},                        // 58
    {2900, cha, 35, {{dex, set, 100}, {end, add, -20}, none}},            // 59
    {2500, end, 25, {{dex, set, 30}, {str, set, 30}, {end, set, 40}}},    // 60
    {800, cha, 40, {{dex, add, 10}, {cha, add, -10}, {str, add, 10}}},    // 61
    {400, cha, 50, {{dex, add, -10}, {cha, add, 10}, {str, add, -10}}},   // 62
    {600, str, 40, {{dex, add, 10}, {str, add, -10}, {end, add, 10}}},    // 63
    {700, dex, 40, {{cha, add, 20}, {dex, add, -10}, {str, add, 10}}},    // 64
    {900, arm, 70, {{arm, add, 30}, {dmg, add, -15}, none}},              // 65
    {300, str, 30, {{dex, add, 10}, {str, add, -10}, none}},              // 66
    {450, dex, 30, {{dex, add, -10}, {str, add, 10}, none}},              // 67
    {200, dex, 40, {{dex, add, -10}, {str, add, -10}, {arm, add, 40}}},   // 68
    {1000, arm, 80, {{dex, add, 10}, {arm, add, -30}, {dmg, add, 50}}},   // 69
};

// Indexed by bane_entry::suffix rather than by bane number. bane_suffix reads it through that
// field, so a row whose suffix is not below bane_row_count gets an empty suffix instead.
const char* const bane_suffixes[bane_row_count] = {
    ", зажигательные"_cp866z,
    ", на кикимору"_cp866z,
    ", на муравьев"_cp866z,
    ", на ичетика"_cp866z,
    ", на пауков"_cp866z,
    ", на червяков"_cp866z,
    ", на морока"_cp866z,
    ", на омутника"_cp866z,
    ", на скелетов"_cp866z,
    ", на навей"_cp866z,
    ", на мертвяка"_cp866z,
    ", на моховика"_cp866z,
    ", на аспида"_cp866z,
    ", на лешего"_cp866z,
    ", на болотника"_cp866z,
    ", на цветка-людоеда"_cp866z,
    ", на ядовитых пауков"_cp866z,
    ", на ядовитых червяков"_cp866z,
};

// Each row names its own number as suffix, so bane n reads bane_suffixes[n]. Row 0 has damage 0
// and letter 0. The empty braces zero the reserved bytes, keeping the 32-byte layout the header
// asserts.
const bane_entry bane_table[bane_row_count] = {
    {0, 0, 0, {}},       {1, 5000, 'S', {}},  {2, 500, 'A', {}},   {3, 3000, 'F', {}},
    {4, 2000, 'M', {}},  {5, 3000, 'N', {}},  {6, 3500, 'I', {}},  {7, 4000, 'K', {}},
    {8, 4000, 'L', {}},  {9, 4000, 'J', {}},  {10, 4500, 'E', {}}, {11, 5000, 'H', {}},
    {12, 6000, 'B', {}}, {13, 7000, 'G', {}}, {14, 8000, 'C', {}}, {15, 9000, 'D', {}},
    {16, 2000, 'O', {}}, {17, 3000, 'P', {}},
};

// A + B -> new A, new B (-1 used up), skill gain, potency rule.
const mixing_recipe mixing_recipes[mixing_recipe_count] = {
    {83, 80, 86, -1, 1, 0}, {86, 80, 86, -1, 1, 1}, {86, 86, 86, 83, 0, 2},
    {83, 81, 87, -1, 1, 0}, {87, 81, 87, -1, 1, 1}, {87, 87, 87, 83, 0, 2},
    {83, 82, 85, -1, 1, 0}, {85, 82, 85, -1, 1, 1}, {85, 85, 85, 83, 0, 2},
    {85, 86, 88, 83, 1, 3}, {88, 88, 88, 83, 0, 2}, {85, 87, 89, 83, 1, 3},
    {89, 89, 89, 83, 0, 2}, {85, 89, 90, 83, 1, 3}, {90, 90, 90, 83, 0, 2},
    {86, 87, 91, 83, 1, 3}, {91, 91, 91, 83, 0, 2}, {86, 89, 92, 83, 2, 3},
    {92, 92, 92, 83, 0, 2}, {80, 83, 86, -1, 1, 0}, {80, 86, 86, -1, 1, 4},
    {81, 83, 87, -1, 1, 0}, {81, 87, 87, -1, 1, 4}, {82, 83, 85, -1, 1, 0},
    {82, 85, 85, -1, 1, 4}, {86, 85, 88, 83, 1, 3}, {87, 85, 89, 83, 1, 3},
    {89, 85, 90, 83, 1, 3}, {87, 86, 91, 83, 1, 3}, {89, 86, 92, 83, 2, 3},
};

const char* const stat_abbreviations[11] = {
    ""_cp866z,
    " Хар"_cp866z, " Лов"_cp866z, " Инт"_cp866z, " Обч"_cp866z, " Сил"_cp866z,
    " Вын"_cp866z, " Брн"_cp866z, " Удр"_cp866z, " Вер"_cp866z, " Здр"_cp866z,
};

// Checks the bounds before indexing: a stored -1 or any value of 70 or more yields null, so
// callers must test the result before reading the price or effects.
const magic_entry* magic_row(i32 magic) {
    if (magic < 0 || magic >= magic_row_count) return nullptr;
    return &magic_table[magic];
}

// Same guard as magic_row, over the 18 bane rows.
const bane_entry* bane_row(i32 bane) {
    if (bane < 0 || bane >= bane_row_count) return nullptr;
    return &bane_table[bane];
}

// Two checks: the bane number must name a row, and that row's suffix field must name a string. If
// either fails the result is "", so a caller can always append it.
const char* bane_suffix(i32 bane) {
    const bane_entry* row = bane_row(bane);
    // The count is cast because suffix is unsigned, which keeps the comparison between unsigned
    // values.
    if (!row || row->suffix >= static_cast<u32>(bane_row_count)) return "";
    return bane_suffixes[row->suffix];
}

// Matches the ordered pair, so the order of A and B matters: pouring 80 into 83 finds {83, 80,
// ...}, while 83 into 80 finds the separate {80, 83, ...}. The search is a linear scan over the 30
// rows, and the first match wins.
const mixing_recipe* find_mixing_recipe(i32 type_a, i32 type_b) {
    for (const mixing_recipe& r : mixing_recipes) {
        if (r.type_a == type_a && r.type_b == type_b) return &r;
    }
    return nullptr;
}

namespace {
// Bit offset of each field, from armour at bits 12-14 down to endurance at bits 0-2. Bit 15, the
// unidentified flag, lies in no field.
constexpr i32 enchant_shift[enchant_field_count] = {12, 9, 6, 3, 0};
// One below each field's level-1 row, so that first row + level lands on the right row: armour 15
// + 1 = 16, endurance 39 + 6 = 45.
constexpr i32 enchant_first_row[enchant_field_count] = {15, 21, 27, 33, 39};
constexpr i32 enchant_stats[enchant_field_count] = {stat_armour, stat_damage, stat_dexterity,
                                                    stat_strength, stat_endurance};
}  // namespace

// A field outside 0-4 reads as level 0 rather than indexing past the three arrays.
i32 enchant_level(u16 enchant_levels, i32 field) {
    if (field < 0 || field >= enchant_field_count) return 0;
    // Example: 0x3000 shifted right by 12 and masked with 7 gives armour level 3. 0xB000 gives the
    // same 3, since the mask drops the unidentified bit.
    const i32 level = (enchant_levels >> enchant_shift[field]) & 7;
    // A field holding 7 passes the mask but fails this test and reads as 0; for example 0x0E00
    // gives damage level 0.
    return level <= enchant_level_max ? level : 0;
}

// field must be 0-4 and level 1-6 to land in rows 16-45. For example, damage level 3 gives 21 + 3
// = 24, the row that adds 20 damage.
i32 enchant_row(i32 field, i32 level) { return enchant_first_row[field] + level; }

// field must be 0-4. The order matches enchant_shift and enchant_first_row, so enchant_damage
// yields stat_damage.
i32 enchant_stat(i32 field) { return enchant_stats[field]; }
