// Item records and people of the sample world: every item a new record of a
// kind the game's table holds, every person a human whose colours, gear and
// numbers come from its sheet.
#include <cstring>

#include "items/item_types.h"
#include "sample/sample_world_world.h"
#include "units/character_rules.h"
#include "world/geometry.h"

namespace sample_world {

u16 item_maker::next(i8 category, i32 type) {
    // Records are handed out in rising order from next_. Each one is zeroed first, so nothing from
    // an earlier use survives.
    const u16 index = next_++;
    baseobject& item = items_.at(index);
    item = {};
    item.category = category;
    item.magic = -1;
    item.bane = -1;
    // Only the low 8 bits of type are kept.
    item.type = static_cast<u8>(type);
    return index;
}

u16 item_maker::gear(i32 type) {
    const u16 index = next(static_cast<i8>(item_kind_of_type(type)), type);
    baseobject& item = items_[index];
    // Condition and its maximum both start at the table's new condition.
    const float condition = static_cast<float>(item_type_row(type).new_condition);
    set_item_condition(&item, condition);
    item.max_condition = condition;
    return index;
}

u16 item_maker::ammunition(i32 type, u32 count) {
    const u16 index = next(category_ammunition, type);
    set_item_count(&items_[index], count);
    return index;
}

u16 item_maker::potion(i32 type, float potency) {
    const u16 index = next(category_potion, type);
    set_item_potency(&items_[index], potency);
    return index;
}

u16 item_maker::special(i32 type) { return next(category_special, type); }

namespace {

constexpr i32 first_potion_kind = 80;  // ingredients, the jar, then the draughts

// Draughts a person carries hold a middling potency; ingredients and the
// empty jar hold none.
u16 carried_item(item_maker& make, i32 type) {
    // Gear is tested first. Of the other types, those below 80 become special records, and the
    // rest become potions, with potency 5 only above type_strange_mixture.
    if (type >= type_first_nation_gear) return make.gear(type);
    if (type < first_potion_kind) return make.special(type);
    return make.potion(type, type > type_strange_mixture ? 5.0f : 0.0f);
}

}  // namespace

unit make_person(const person_sheet& sheet, item_maker& make, cell at, i8 facing, u8 group_index) {
    unit u{};
    // Every path byte is path_end and every waypoint byte 0xFF.
    std::memset(u.path, path_end, sizeof u.path);
    std::memset(u.waypoints, -1, sizeof u.waypoints);
    // Base, saved and current attributes start equal. Skills not on the sheet stay 0 from the
    // zeroed unit.
    std::memcpy(u.base_attributes, sheet.attributes.data(), attribute_count);
    std::memcpy(u.saved_attributes, sheet.attributes.data(), attribute_count);
    std::memcpy(u.attributes, sheet.attributes.data(), attribute_count);
    for (const auto& [skill, value] : sheet.skills) u.skills[skill] = value;
    u.level = sheet.level;
    // A level-3 person starts with experience_for_level(2) and next needs experience_for_level(3).
    // Level 1 starts at 0.
    u.experience = sheet.level > 1 ? experience_for_level(sheet.level - 1) : 0;
    u.next_level_experience = experience_for_level(sheet.level);
    u.health = health_full;
    u.group_index = group_index;
    u.body_type = sheet.body_type;
    // Sheet palette 2 gives offset 1024.
    u.palette_offset = sheet.palette * 512;
    u.first_name = sheet.first_name;
    u.second_name = sheet.second_name;
    u.person_id = 255;
    u.row = u.dest_row = static_cast<u8>(at.row);
    u.col = u.dest_col = static_cast<u8>(at.col);
    i32 x = 0, y = 0;
    cell_to_pixel(&x, &y, at.row, at.col);
    u.cell_x = x;
    u.cell_y = y;
    // A cell at pixel (1000, 800) puts the sprite at (873, 656).
    u.sprite_x = x - 127;
    u.sprite_y = y - 144;
    u.facing = facing;
    u.weapon_choice = sheet.weapon_choice;
    u.balance = 3;
    const outfit& g = sheet.gear;
    // Entry s fills equipment slot s. A 0 leaves that slot empty and takes no record.
    const i32 slots[equipment_slot_count] = {g.main, g.ranged, g.armour, g.helmet, g.off};
    for (i32 s = 0; s < equipment_slot_count; ++s)
        if (slots[s] != 0) u.equipment[s] = make.gear(slots[s]);
    if (g.arrows != 0) u.ammo = make.ammunition(catalogue::arrows.type, g.arrows);
    for (std::size_t k = 0; k < g.bag.size(); ++k) u.bag[k] = carried_item(make, g.bag[k]);
    // Only a main or ranged weapon counts as armed, which sets the drawn-weapons flags and the
    // standing action.
    const bool armed = g.main != 0 || g.ranged != 0;
    u.flags = armed ? unit_flag_weapons_drawn | unit_flag_balm_below_50 : 0;
    u.action = armed ? action_stand : action_stand_sheathed;
    return u;
}

}  // namespace sample_world
