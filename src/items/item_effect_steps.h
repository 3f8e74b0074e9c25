#pragma once
// The steps that potions and special items share: float results written into
// the record fields, the timed effect that the world update ends, and what
// follows every effect.
#include "base/types.h"

struct unit;
struct baseobject;

// A float result truncated toward zero and kept within lo..hi; a value that
// is no number reads as lo.
i32 truncated_within(double value, i32 lo, i32 hi);
// Health plus a number of sixteenths, truncated, at most full health; it
// never drops below 0 by it (unless it was below already).
i16 health_plus(i32 health, double sixteenths);
// The whole part of a potency, 0 for a negative one.
i32 whole_potency(float potency);

// Whether a timed effect still runs on the unit.
bool effect_running(const unit* u);
// Starts a timed effect of `periods` 16-tick periods. The base attributes are
// saved first unless an effect already runs (its saved copy stays the one to
// go back to).
void begin_effect(unit* u, i32 periods, i32 hit_bonus);
// Changes a base attribute for the time of an effect (within 0..150); the
// saved copy is left, so the change ends with the effect.
void change_base_attribute(unit* u, i32 attribute, i32 delta);
// The brew's effect of strength v: quicker to anger, slower of hand, for
// 30 v periods.
void brew_effect(unit* u, i32 v);

// Whether the user could take an item back into its bag after using it on
// the item of the mixing place.
bool user_has_bag_room(const unit* u);
// After an effect: a used-up item leaves the user's bag and the mixing
// place; one used on a target goes back to the front of the user's bag.
// Then the sound plays and the user's portrait and the shown strip are drawn
// again.
void finish_item_use(unit* u, const baseobject* target, baseobject* item, i32 sound);
