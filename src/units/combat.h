#pragma once
// The numbers of a fight: which frame of a blow hits, the chance to hit and
// the skill behind it, the damage of a blow, armour, how a hit is dodged or
// parried and how much health it takes, the wear of weapons and armour, the
// sound of a hit, and the strength rating that measures a fighter.
//
// `hand` names the equipment slot a blow is struck with: 0 the main hand, 4
// the off hand (the second blow of the double blow). The skill lookup also
// knows 1, the ranged weapon.
#include "base/types.h"

struct unit;
struct baseobject;

// The frame at which a creature's blow hits, by body type.
constexpr i32 creature_hit_frame_count = 32;
extern const u8 creature_hit_frames[creature_hit_frame_count];

// Poison of the blow or missile being resolved: set by the damage rules,
// added to the victim's poison level by the hit rules.
extern i32 pending_poison;

// What `unit_hit_frame` answers.
constexpr i32 hit_frame_none = -1;
constexpr i32 hit_frame_main_hand = 0;
constexpr i32 hit_frame_off_hand = 4;

// What a hit did to its target.
enum hit_result : i32 {
    hit_avoided = -2,   // dodged or parried (or the hero in the debug mode)
    hit_light = -1,     // hurt, less than three points of health
    hit_hurt = 0,
    hit_killed = 1,     // the caller runs unit_die
};

// Sounds of a blow.
constexpr i32 sound_blow_missed = 18;
constexpr i32 sound_blow_unarmed = 9;
constexpr i32 sound_blow_sword = 21;
constexpr i32 sound_blow_axe = 3;
constexpr i32 sound_blow_other = 13;

// hit_frame_main_hand when the unit's blow hits with the main hand this
// frame, hit_frame_off_hand for the off hand, else hit_frame_none.
i32 unit_hit_frame(unit* u);
// The skill that applies to the weapon in `hand` (0 main, 1 ranged, any other
// value the off hand, scaled by the two-weapon skill).
i32 unit_weapon_skill(unit* u, i32 hand);
// The chance to hit in percent at a distance in cells, with the weapon in
// `hand`: 5..95 for humans; 50 + dexterity/4 for creatures, unlimited.
i32 unit_hit_chance(unit* u, i32 distance, i32 hand);
// The damage of a blow with the weapon in `hand` against a victim of this
// kind byte (-1: no particular victim); sets `pending_poison`.
i32 unit_melee_damage(unit* u, i32 victim_kind, i32 hand);
// Rolls the attacker's blow at the target: 0 for a miss, else its damage.
i32 unit_attack_roll(unit* target, unit* attacker, i32 hand);
// Natural armour plus body armour, helmet and a shield, then worn magic.
i32 unit_armor(unit* u);
// A blow of `damage` lands on the target: dodged or parried, a deadly strike,
// or health lost through armour with the wear of armour and weapon.
i32 unit_take_melee_hit(unit* target, unit* attacker, i32 damage, i32 hand);
// The sound of a blow at the target's cell: a miss, or by weapon and armour.
void unit_hit_sound(unit* target, unit* attacker, i32 damage, i32 result, i32 hand);
// The damage of the ranged weapon with its ammunition, as the sheet shows it.
i32 unit_ranged_damage(unit* u);
// How strong a fighter is: kill experience, raids and surrender weigh it.
i32 unit_strength_rating(unit* u);

// ---------------------------------------------------------------- shared with missiles

// The item in an equipment slot; null for an empty slot, a slot outside the
// five, an index outside the item table and a freed record.
baseobject* equipped_item(unit* u, i32 slot);

// The difficulty setting on damage the hero's group takes and deals.
i32 damage_taken_by_player(i32 damage);
i32 damage_dealt_by_player(i32 damage);
// The hit that got through: health lost through armour (hit_killed leaves
// the health as it was for unit_die), the pending poison, and the wear of the
// body armour, helmet and off-hand item.
i32 unit_take_damage(unit* target, i32 damage);
// The item in an equipment slot loses condition; at 0 or below it breaks:
// the record is freed and the slot emptied.
void wear_equipment(unit* u, i32 slot, float loss);
// The target dies by the killer's hand: the killer gains a quarter of the
// victim's strength rating as experience and the reputation of the kill.
void unit_slain_by(unit* victim, unit* killer);
