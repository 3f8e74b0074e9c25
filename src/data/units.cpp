/*
 * Defines the unit and group arrays, the pointers to the player's group and the hero, the
 * per-action tables, the shown names and the lookups over them. Units are named by 1-based id
 * outside and reached by 0-based index inside, with unit_by_id and unit_id_of converting between
 * the two. A group's members are consecutive records from first_unit, and group_member_count
 * clamps their number so that scans stay inside `units`. The action lookups check the range and
 * answer 0 or the action itself outside it.
 */
#include "data/units.h"

#include "base/cp866.h"

// Aligned so that every naturally placed field of a record is aligned too.
alignas(16) unit units[unit_count] = {};
alignas(16) group groups[group_count] = {};

// Both pointers are fixed at static initialisation to slot 0 of their arrays.
group* player_group = &groups[player_group_index];
unit* hero = &units[0];
i32 reputation = 0;

// As an i8, 0xD9 is negative, so action_step gives the double blow a negative value and
// is_movement_action does not count it as movement.
const i8 action_step_table[action_table_size] = {
    0,   // 0 stand
    11,  // 1 walk
    0, 0, 0,
    -5,  // 5 blow: hits at frame 5
    0,
    5,   // 7 run
    -7,  // 8 two-handed blow: hits at frame 7
    static_cast<i8>(0xD9),  // 9 double blow: main hand at frame 5, off hand at frame 9
    0, 0, 0, 0, 0, 0, 0,
    10,  // 17 walk, weapons sheathed
    0,
    4,   // 19 run, weapons sheathed
    0, 0, 0, 0,
};

// Stand, walk, fidget and run (0, 1, 6, 7) map to 16-19, the actions 16-19 map to themselves, and
// every other action keeps its own number.
const u8 sheathe_actions[action_table_size] = {
    16, 17, 2, 3, 4, 5, 18, 19, 8, 9, 10, 11, 12, 13, 14, 15,
    16, 17, 18, 19, 0, 0, 0, 0,
};

// This is the reverse of sheathe_actions: 16, 17, 18 and 19 go back to 0, 1, 6 and 7.
const u8 draw_actions[action_table_size] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
    0, 1, 6, 7, 0, 0, 0, 0,
};

const char* const creature_names[26] = {
    "Гигантский муравей"_cp866z,  // A
    "Аспид"_cp866z,               // B
    "Болотник"_cp866z,            // C
    "Цветок-людоед"_cp866z,       // D
    "Мертвяк"_cp866z,             // E
    "Ичетик"_cp866z,              // F
    "Леший"_cp866z,               // G
    "Моховик"_cp866z,             // H
    "Морок"_cp866z,               // I
    "Навья"_cp866z,               // J
    "Омутник"_cp866z,             // K
    "Скелет"_cp866z,              // L
    "Паук"_cp866z,                // M
    "Гигантский червь"_cp866z,    // N
    "Ядовитый паук"_cp866z,       // O
    "Ядовитый червь"_cp866z,      // P
    "Ящер"_cp866z,                // Q
    "Дракон"_cp866z,              // R
    "Кикимора"_cp866z,            // S
    "Ребенок"_cp866z,             // T
    "Женщина"_cp866z,             // U
    "Волхв"_cp866z,               // V
    "Золотой паук"_cp866z,        // W
    "Гигантский Дракон"_cp866z,   // X
    "Алконот"_cp866z,             // Y
    "Оборотень"_cp866z,           // Z
};

const char* const attribute_names[attribute_count] = {
    "Харизма"_cp866z, "Ловкость"_cp866z, "Интеллект"_cp866z,
    "Обучаемость"_cp866z, "Сила"_cp866z, "Выносливость"_cp866z,
};

const char* const skill_names[skill_count] = {
    "Рукопашный бой"_cp866z,
    "Бой двумя руками"_cp866z,
    "Смертельный удар"_cp866z,
    "Владение мечом"_cp866z,
    "Владение топором"_cp866z,
    "Владение дубиной"_cp866z,
    "Владение двуручным мечом"_cp866z,
    "Владение двуручным топором"_cp866z,
    "Владение двуручной дубиной"_cp866z,
    "Стрельба из арбалета"_cp866z,
    "Стрельба из лука"_cp866z,
    "Знахарство"_cp866z,
    "Приготовление смесей"_cp866z,
    "Следопыт"_cp866z,
    "Торговля"_cp866z,
    "Идентификация предметов"_cp866z,
    "Волхование"_cp866z,
    "Кузнечное дело"_cp866z,
    "Строительные навыки"_cp866z,
    "Управление деревней"_cp866z,
};

unit* unit_by_id(i32 id) {
    // For example, id 1 gives units[0] (the hero) and id 2000 gives units[1999].
    if (id < 1 || id > unit_count) return nullptr;
    return &units[id - 1];
}

// The result is only meaningful for a pointer into `units`.
i32 unit_id_of(const unit* u) { return static_cast<i32>(u - units) + 1; }

i32 unit_is_able(const unit* u) {
    if (u->kind & kind_removed) return 0;
    const bool dying = u->action == action_dying || u->action == action_dying_second ||
                       u->action == action_dying_third;
    return dying ? 0 : 1;
}

bool unit_is_creature(const unit* u) { return (u->kind & kind_creature) != 0; }

bool unit_in_player_group(const unit* u) { return u->group_index == player_group_index; }

group* group_of(const unit* u) {
    // group_index is a u8, so 255 is the only value it can hold that lies outside the 255 groups.
    if (u->group_index >= group_count) return nullptr;
    return &groups[u->group_index];
}

group* group_by_index(i32 index) {
    if (index < 0 || index >= group_count) return nullptr;
    return &groups[index];
}

bool unit_in_home_area(const group* g, const unit* u) {
    return u->row >= g->home_row_min && u->row <= g->home_row_max && u->col >= g->home_col_min &&
           u->col <= g->home_col_max;
}

i32 group_member_count(const group* g) {
    // A negative first_unit would index before the array, so the group counts as empty.
    if (g->count <= 0 || g->first_unit < 0 || g->first_unit >= unit_count) return 0;
    // For example, first_unit 1995 with count 10 gives room 5, and 5 members are scanned.
    const i32 room = unit_count - g->first_unit;
    return g->count < room ? g->count : room;
}

// There is no range check here; k must come from a clamped count.
unit* group_member(const group* g, i32 k) { return &units[g->first_unit + k]; }

unit* player_group_member(i32 k) {
    if (k < 0 || k >= group_member_count(player_group)) return nullptr;
    return group_member(player_group, k);
}

u16 unit_item_entry(const unit* u, i32 n) {
    // For example, n 3 reads equipment[2], n 6 reads bag[0] and n 50 reads worn[2]; n is not
    // checked against 0-52.
    if (n == unit_entry_ammo) return u->ammo;
    if (n < unit_entry_bag) return u->equipment[n - unit_entry_equipment];
    if (n < unit_entry_worn) return u->bag[n - unit_entry_bag];
    return u->worn[n - unit_entry_worn];
}

void set_unit_item_entry(unit* u, i32 n, u16 item) {
    if (n == unit_entry_ammo) u->ammo = item;
    else if (n < unit_entry_bag) u->equipment[n - unit_entry_equipment] = item;
    else if (n < unit_entry_worn) u->bag[n - unit_entry_bag] = item;
    else u->worn[n - unit_entry_worn] = item;
}

i32 action_step(i32 action) {
    if (action < 0 || action >= action_table_size) return 0;
    return action_step_table[action];
}

// Only walking and running, with weapons drawn or sheathed, have positive steps.
bool is_movement_action(i32 action) { return action_step(action) > 0; }

i32 sheathed_action(i32 action) {
    if (action < 0 || action >= action_table_size) return action;
    return sheathe_actions[action];
}

i32 drawn_action(i32 action) {
    if (action < 0 || action >= action_table_size) return action;
    return draw_actions[action];
}

const char* creature_name(u8 kind) {
    // The letters 0x41-0x5A all carry the creature bit 0x40, so the whole kind byte is the letter.
    if (kind < 'A' || kind > 'Z') return "";
    return creature_names[kind - 'A'];
}
