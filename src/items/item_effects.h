#pragma once
// What potions and special items do when drunk or used, and the clamped
// raises of attributes and skills that they and the script operations share.
#include "base/types.h"

struct unit;
struct baseobject;

// The potions by type (83 the empty jar and 84 the strange mixture are in
// items/item_types.h).
constexpr i32 type_poison = 86;
constexpr i32 type_oil = 87;
constexpr i32 type_antidote = 88;
constexpr i32 type_brew = 89;
constexpr i32 type_draught = 90;
constexpr i32 type_clear_tear = 91;
constexpr i32 type_elixir_of_wisdom = 92;
// Special items above this type do nothing.
constexpr i32 last_special_item_type = 56;

constexpr i32 sound_potion = 25;
constexpr i32 sound_special_item = 26;
// The notes of special items stand above hints and below refusals.
constexpr i32 item_note_priority = 4;

// The unit drinks the potion, or with a target (the item on the mixing
// place) the potion acts on it. 1 when something happened, else 0.
i32 use_potion(unit* u, baseobject* target, baseobject* potion);
// The unit uses the special item, on the target when one is named. 1 when
// something happened, else 0.
i32 use_special_item(unit* u, baseobject* target, baseobject* item);
// Adds delta to a base attribute and its saved copy, each kept within 0..150.
void add_attribute(unit* u, i32 attribute, i32 delta);
// Adds delta to a skill, kept within 0..100.
void add_skill(unit* u, i32 skill, i32 delta);
