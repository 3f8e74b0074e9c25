// The tests (operations 0-41) conditions are made of. They read the hero,
// the speaker, the party, the script's village, the raider parties and the
// current map, and change nothing but the party's member limit (7) and the
// random sequence (28).
#include "script/script_ops.h"

#include "items/held_item.h"
#include "items/items.h"
#include "script/interpreter.h"
#include "script/person_lookup.h"
#include "units/units.h"
#include "village/buildings.h"

// TODO(unbuilt): 1 when no band but raiders stands at the location (after skipping some) or the chosen band has no able member.
i32 cond_band_defeated(i32) { return 0; }

// TODO(unbuilt): the hero's trade skill is at least n.
i32 cond_hero_trade(i32) { return 0; }

// TODO(unbuilt): the hero's innate magic has one of the bits.
i32 cond_hero_magic(i32) { return 0; }

// TODO(unbuilt): the script's village has level n.
i32 cond_village_level(i32) { return 0; }

// TODO(unbuilt): belongs with the condition operations; until then it already answers by its one rule:
// 1 when the village's slot (105 the pier, 7 or more the first defence slot) is started or stands.
i32 cond_building_present(i32 n) {
    constexpr i32 pier_argument = 105;
    const village* v = script_village;
    if (!v || n < 0) return 0;
    i32 slot = n == pier_argument ? slot_pier : n;
    if (n >= fixed_building_slots && n != pier_argument) {
        if (v->defence_slots == 0) return 0;
        slot = fixed_building_slots + v->extra_slots;
    }
    if (slot >= village_building_slots) return 0;
    const building_slot& s = v->slots[slot];
    return (s.state != 0 || s.timer != 0) ? 1 : 0;
}

// TODO(unbuilt): the hero's building skill is at least n.
i32 cond_hero_building(i32) { return 0; }

// TODO(unbuilt): the village's defenders can build in the empty slot.
i32 cond_can_build(i32) { return 0; }

// TODO(unbuilt): sets the party's member limit from the hero's charisma; 1 while the party is below it.
i32 cond_party_has_room(i32) { return 0; }

// TODO(unbuilt): the reputation is at least n.
i32 cond_reputation(i32) { return 0; }

// TODO(unbuilt): the village's deal is made.
i32 cond_village_deal(i32) { return 0; }

// TODO(unbuilt): the hero's charisma is at least n.
i32 cond_hero_charisma(i32) { return 0; }

// TODO(unbuilt): the hero's healing skill is at least n.
i32 cond_hero_healing(i32) { return 0; }

// TODO(unbuilt): the speaker's healing skill can raise the hero's health.
i32 cond_speaker_can_heal(i32) { return 0; }

// TODO(unbuilt): the hero has at least n points of health.
i32 cond_hero_health(i32) { return 0; }

// TODO(unbuilt): the speaker has at least n points of health.
i32 cond_speaker_health(i32) { return 0; }

// TODO(unbuilt): the hero is of class n.
i32 cond_hero_class(i32) { return 0; }

// TODO(unbuilt): the party has at least n members.
i32 cond_party_size(i32) { return 0; }

// TODO(unbuilt): the hero's identification skill is at least n.
i32 cond_hero_identify(i32) { return 0; }

// TODO(unbuilt): the hero's intelligence is at least n.
i32 cond_hero_intellect(i32) { return 0; }

// TODO(unbuilt): belongs with the condition operations; until then it already answers by its one rule:
// 1 + the bag slot of the hero's first item of type n, 0 when none.
i32 cond_hero_has_item(i32 type) { return find_bag_item(hero, type); }

// TODO(unbuilt): at least n fifteen-tick steps since the speaker's stamp.
i32 cond_time_since(i32) { return 0; }

// TODO(unbuilt): the hero wears an item of type n.
i32 cond_hero_wears_item(i32) { return 0; }

// TODO(unbuilt): the party is in location n.
i32 cond_location(i32) { return 0; }

// TODO(unbuilt): the hero has at least 10n coins.
i32 cond_hero_gold(i32) { return 0; }

// TODO(unbuilt): it is night.
i32 cond_night(i32) { return 0; }

// TODO(unbuilt): the hero carries an unidentified item.
i32 cond_has_unidentified(i32) { return 0; }

// TODO(unbuilt): the village's building on that map object is in that state.
i32 cond_building_state(i32) { return 0; }

// TODO(unbuilt): 1 + the first raider party holding the location with an able member, 0 when none.
i32 cond_raiders_at(i32) { return 0; }

// TODO(unbuilt): one random draw in n holds (always below 2).
i32 cond_random(i32) { return 0; }

// TODO(unbuilt): the hero's tracking skill is at least n.
i32 cond_hero_tracking(i32) { return 0; }

// TODO(unbuilt): the speaker's tracking skill is at least n.
i32 cond_speaker_tracking(i32) { return 0; }

// TODO(unbuilt): the ship lies at the script's location.
i32 cond_ship_here(i32) { return 0; }

// TODO(unbuilt): the hero's smithing skill is at least n.
i32 cond_hero_smithing(i32) { return 0; }

// TODO(unbuilt): the hero's strength is at least n.
i32 cond_hero_strength(i32) { return 0; }

// TODO(unbuilt): the village's tax level is n (-1: its treasury holds coins).
i32 cond_village_tax(i32) { return 0; }

// TODO(unbuilt): the village exists and, when asked, is not hostile.
i32 cond_village_peaceful(i32) { return 0; }

// TODO(unbuilt): the village's post is taken.
i32 cond_specialist_present(i32) { return 0; }

// TODO(unbuilt): the speaker holds the village's post.
i32 cond_speaker_is_specialist(i32) { return 0; }

// TODO(unbuilt): the hero's endurance is at least n.
i32 cond_hero_endurance(i32) { return 0; }

// TODO(unbuilt): the hero holds or carries a weapon.
i32 cond_hero_armed(i32) { return 0; }

// TODO(unbuilt): the speaker or the person belongs to the hero's group.
i32 cond_in_party(i32) { return 0; }

// TODO(unbuilt): a member of the party is wounded.
i32 cond_party_wounded(i32) { return 0; }
