// Experience, levels, raising attributes and skills, reputation, and the small
// look-ups of the character rules.
#include <cstddef>
#include <cstdint>

#include "data/interface_events.h"
#include "items/item_types.h"
#include "sound/sound_output.h"
#include "units/character_rules.h"
#include "units/combat.h"
#include "units/units.h"

// Indexed by a victim's person id and added to the global reputation when the player's group kills
// that person; ids from reputation_person_count upward have no entry and fall to the body-type
// rules in reputation_for_kill.
const i8 reputation_by_person[reputation_person_count] = {
    0, 0, 0, 0, 0, -5, 0, -5, 30, -5, -5, -120, 0, -5, 0, -50,              // 0-15
    0, -5, 5, -5, -120, -5, -5, -5, -5, -5, -5, -5, 120, 10, -5, -5,        // 16-31
    0, -5, 5, -5, -10, -5, -5, -5, -5, -10, -5, -5, -5, -5, -5, 0,          // 32-47
    -20, 20, 10, -5, -15, -5, -5, -5, -5, -5, 20, 10, 10, -5, -5, -5,       // 48-63
    -5, 0, -5, 0, -15, 1, -5, -5, -5, -5, -5, 50, -5, -20, -5, -5,          // 64-79
    -5, -5, -5, -5, -5, -5, -5, -5, -5, 0, 20, -5, 5, -20, -120, -5,        // 80-95
    -5, -5, -5, -20, 0, 0, -5, -5, -5, -5, -5, -5, -5, -5, 3, 3,            // 96-111
    -3, -15, -5, -5, -5, -5, -5, -5, -5, -5, 0, -5, -5, -5, -5, -5,         // 112-127
    -20, 0, -5, -5, -20, -5, -5, -5, 0, -5, -60, -5, -5, -5, 0, 0,          // 128-143
};

namespace {

// Keeps the u16 free_points from wrapping when many levels are gained.
constexpr i32 free_points_max = 0xFFFF;
// A person id meaning the unit is no named person.
constexpr i32 identity_none = 255;
constexpr i32 body_type_lowers_reputation = 14;
constexpr i32 body_type_ruins_reputation = 15;

// Reads the current attributes, not base_attributes, so skill caps follow whatever the current
// values hold.
i32 effective(const unit* u, i32 a) { return u->attributes[a]; }
i32 skill_value(const unit* u, i32 k) { return u->skills[k]; }

// True as soon as any listed skill reaches the minimum; the lists are fixed and never empty.
template <std::size_t N>
bool any_skill_reaches(const unit* u, const i32 (&skills)[N], i32 minimum) {
    for (const i32 k : skills) {
        if (skill_value(u, k) >= minimum) return true;
    }
    return false;
}

// Two weapons needs 25 in a one-handed skill; the deadly strike 50 in the
// unarmed or any weapon skill.
bool skill_prerequisite_met(const unit* u, i32 k) {
    static constexpr i32 one_handed[] = {skill_unarmed, skill_sword, skill_axe, skill_club};
    static constexpr i32 weapons[] = {skill_unarmed, skill_sword, skill_axe, skill_club,
                                      skill_two_handed_sword, skill_two_handed_axe,
                                      skill_two_handed_club, skill_crossbow, skill_bow};
    if (k == skill_two_weapons) return any_skill_reaches(u, one_handed, 25);
    if (k == skill_deadly_strike) return any_skill_reaches(u, weapons, 50);
    return true;
}

}  // namespace

// Stored as next_level_experience once a unit reaches `level`: reaching level 2 sets it to 2 x 3 x
// 50 = 300, level 3 to 600. The product is taken in 64 bits and clamped to the i32 range.
i32 experience_for_level(i32 level) {
    const i64 experience = static_cast<i64>(level) * (level + 1) * 50;
    return experience > INT32_MAX ? INT32_MAX : static_cast<i32>(experience);
}

// The level byte stops at 255: a unit there gains no further levels, however
// much experience it collects.
i32 unit_gain_experience(unit* u, i32 amount) {
    // Summed in 64 bits and clamped, so a large or negative amount cannot wrap the stored total.
    const i64 experience = static_cast<i64>(u->experience) + amount;
    u->experience = experience > INT32_MAX ? INT32_MAX : (experience < INT32_MIN ? INT32_MIN : static_cast<i32>(experience));
    i32 gained = 0;
    // Several levels can come from one gain, each adding free_points_per_level. Example: level 1
    // with next 100 and experience 700 goes to 2 (next 300), 3 (next 600) and 4 (next 1000), then
    // stops.
    while (u->experience >= u->next_level_experience && u->level < level_max) {
        const i32 points = u->free_points + free_points_per_level;
        u->free_points = static_cast<u16>(points < free_points_max ? points : free_points_max);
        u->level = static_cast<u8>(u->level + 1);
        u->next_level_experience = experience_for_level(u->level);
        ++gained;
    }
    // The sound and the bag event fire once, however many levels were gained, and only for the
    // player's group; other units level silently and get 0.
    if (gained == 0 || !unit_in_player_group(u)) return 0;
    play_sound(sound_level_up, 0, 0, 0);
    post_unit_bag_changed(u);
    return 1;
}

// Returns attribute_raise_points or 0. It is 0 for an index out of range, a running effect_timer,
// too few free points, or a base value already at attribute_max.
i32 attribute_raise_cost(unit* u, i32 attribute_index) {
    if (attribute_index < 0 || attribute_index >= attribute_count) return 0;
    if (u->effect_timer != 0 || u->free_points < attribute_raise_points) return 0;
    return u->base_attributes[attribute_index] < attribute_max ? attribute_raise_points : 0;
}

// Learning counts a quarter and each sum is divided with truncation. Example: sword with strength
// 20, dexterity 15 and learning 10 gives 10/4 + 35/2 = 2 + 17 = 19. The result is capped at
// skill_max; skills not listed get 0.
i32 skill_cap(const unit* u, i32 k) {
    const i32 cha = effective(u, attr_charisma), dex = effective(u, attr_dexterity);
    const i32 intl = effective(u, attr_intelligence), learn = effective(u, attr_learning) / 4;
    const i32 str = effective(u, attr_strength), end = effective(u, attr_endurance);
    i32 cap = 0;
    switch (k) {
    case skill_unarmed: case skill_two_weapons: case skill_sword: case skill_bow:
        cap = learn + (str + dex) / 2; break;
    case skill_deadly_strike: cap = (dex + learn) / 2; break;
    case skill_axe: case skill_club: cap = learn + (str + end) / 2; break;
    case skill_two_handed_sword: case skill_two_handed_axe: case skill_two_handed_club:
        cap = learn + (dex + end + str) / 3; break;
    case skill_crossbow: cap = learn + dex; break;
    case skill_healing: case skill_mixing: case skill_identification: case skill_sorcery:
        cap = (intl + learn) * 2; break;
    case skill_tracking: cap = learn + (intl + end) / 2; break;
    case skill_trade: case skill_village_management: cap = learn + (intl + cha) / 2; break;
    case skill_smithing: cap = learn + (dex + intl + str) / 3; break;
    case skill_building: cap = learn + (intl + str) / 2; break;
    default: return 0;
    }
    return cap < skill_max ? cap : skill_max;
}

// Needs only a nonzero free_points and deducts nothing; the caller spends the points.
i32 skill_can_raise(unit* u, i32 k) {
    if (k < 0 || k >= skill_count) return 0;
    if (u->effect_timer != 0 || u->free_points == 0 || u->skills[k] >= skill_max) return 0;
    if (!skill_prerequisite_met(u, k)) return 0;
    return u->skills[k] < skill_cap(u, k) ? 1 : 0;
}

// Only kills by the player's group count. Named persons add their table value. A nameless creature
// with the body type in body_type_ruins_reputation sets reputation to -140 outright, and one in
// body_type_lowers_reputation subtracts 70. Ids between the table's end and 255 change nothing.
void reputation_for_kill(unit* killer, unit* victim) {
    if (!unit_in_player_group(killer)) return;
    if (victim->person_id < reputation_person_count) {
        reputation += reputation_by_person[victim->person_id];
        return;
    }
    if (victim->person_id != identity_none || !unit_is_creature(victim)) return;
    if (victim->body_type == body_type_ruins_reputation) reputation = -140;
    else if (victim->body_type == body_type_lowers_reputation) reputation -= 70;
}

// Starts at 5, so an empty group, out-of-range skill or weaker members all yield 5.
i32 group_best_skill(const group* g, i32 k) {
    i32 best = 5;
    if (k < 0 || k >= skill_count) return best;
    const i32 members = group_member_count(g);
    for (i32 m = 0; m < members; ++m) {
        const i32 value = group_member(g, m)->skills[k];
        if (value > best) best = value;
    }
    return best;
}

// Attribute codes read attributes[code - 1], so each attribute's stat code must be its attribute
// index plus one. Health is reported in sixteenths, and unknown codes give 0.
i32 unit_stat_by_index(unit* u, i32 code) {
    switch (code) {
    case stat_level: return u->level;
    case stat_charisma: case stat_dexterity: case stat_intelligence:
    case stat_learning: case stat_strength: case stat_endurance:
        return u->attributes[code - 1];
    case stat_armour: return unit_armor(u);
    case stat_damage: return unit_melee_damage(u, -1, slot_main_hand);
    case stat_hit_chance: return unit_hit_chance(u, 1, slot_main_hand);
    case stat_health: return u->health / 16;
    default: return 0;
    }
}

// The unique gear 208-211 does not follow the nations' layout: 209 and 211
// are body armour and 210 a shield (the layout would make it a melee weapon).
i32 item_kind_of_type(i32 type) {
    // Other types fall by their remainder within the nation rows: 0-14 main hand, 15-19 ranged,
    // 20-23 body armour, 24-28 off hand, the rest helmet. For example, a remainder of 17 gives
    // ranged.
    if (type == 209 || type == 211) return slot_body_armour;
    if (type == type_unique_shield) return slot_off_hand;
    const i32 r = (type - type_first_nation_gear) % nation_gear_rows;
    if (r < 15) return slot_main_hand;
    if (r < 20) return slot_ranged;
    if (r < 24) return slot_body_armour;
    if (r < 29) return slot_off_hand;
    return slot_helmet;
}
