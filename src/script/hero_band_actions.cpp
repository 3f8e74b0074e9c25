// The actions 42-71: what a program does to the hero, the speaker, its band,
// the script's village and the screen.
#include "script/script_ops.h"

#include "items/held_item.h"
#include "items/items.h"
#include "script/interpreter.h"
#include "script/person_lookup.h"
#include "units/units.h"
#include "village/buildings.h"

// TODO(unbuilt): adds the bits to the hero's innate magic (not bit 2 while the hero carries the hare's tail).
i32 act_set_hero_magic(i32) { return 0; }

// TODO(unbuilt): gives the hero a new item of type n, into the bag or onto the ground.
i32 act_give_item(i32) { return 0; }

// TODO(unbuilt): the speaker joins the hero's group with its money.
i32 act_hire_speaker(i32) { return 0; }

// TODO(unbuilt): the speaker's band and the hero's group turn on each other.
i32 act_attack_speaker(i32) { return 0; }

// TODO(unbuilt): sets the village's level.
i32 act_set_village_level(i32) { return 0; }

// TODO(unbuilt): starts the building of the village's slot.
i32 act_start_building(i32) { return 0; }

// TODO(unbuilt): adds to the reputation.
i32 act_add_reputation(i32) { return 0; }

// TODO(unbuilt): makes or breaks the village's deal for coins.
i32 act_village_deal(i32) { return 0; }

// TODO(unbuilt): adds to the hero's deadly-strike skill.
i32 act_add_deadly_blow(i32) { return 0; }

// TODO(unbuilt): clears the bits of the hero's innate magic.
i32 act_clear_hero_magic(i32) { return 0; }

// TODO(unbuilt): a member of the party joins the village's defenders.
i32 act_speaker_to_village(i32) { return 0; }

// TODO(unbuilt): the speaker's band leaves the map.
i32 act_disband_speaker_band(i32) { return 0; }

// TODO(unbuilt): belongs with the action operations; until then it already acts by its one rule:
// frees the hero's first bag item of type n (the later entries move up, the
// mixing place is emptied when it held such an item); 0 when the bag has none.
i32 act_take_hero_item(i32 type) {
    if (const baseobject* laid = item_at(static_cast<u16>(mixing_item)); laid != nullptr && laid->type == type)
        mixing_item = 0;
    const i32 entry = find_bag_item(hero, type) - 1;
    if (entry < 0) return 0;
    free_item(item_at(hero->bag[entry]));
    for (i32 k = entry; k + 1 < bag_size; ++k) hero->bag[k] = hero->bag[k + 1];
    hero->bag[bag_size - 1] = 0;
    return 1;
}

// TODO(unbuilt): the speaker or the person leaves the world with its items.
i32 act_remove_person(i32) { return 0; }

// TODO(unbuilt): clears the bits of the speaker's innate magic.
i32 act_clear_speaker_magic(i32) { return 0; }

// TODO(unbuilt): takes the speaker's first special item of type n.
i32 act_take_speaker_item(i32) { return 0; }

// TODO(unbuilt): adds to the hero's dexterity.
i32 act_add_agility(i32) { return 0; }

// TODO(unbuilt): the speaker drops its equipment on its cell.
i32 act_speaker_drops_gear(i32) { return 0; }

// TODO(unbuilt): the game counts as won and the victory video plays.
i32 act_win_video(i32) { return 0; }

// TODO(unbuilt): adds hostility bits to the speaker's band.
i32 act_set_band_hostility(i32) { return 0; }

// TODO(unbuilt): the hero gains experience.
i32 act_give_experience(i32) { return 0; }

// TODO(unbuilt): darkens the map area and waits until it is dark.
i32 act_fade_out(i32) { return 0; }

// TODO(unbuilt): adds to the hero's charisma.
i32 act_add_charisma(i32) { return 0; }

// TODO(unbuilt): the speaker heals the hero.
i32 act_speaker_heals_hero(i32) { return 0; }

// TODO(unbuilt): the speaker heals every able member of the party.
i32 act_speaker_heals_party(i32) { return 0; }

// TODO(unbuilt): the hero heals the speaker.
i32 act_hero_heals_speaker(i32) { return 0; }

// TODO(unbuilt): adds to the hero's health; at 0 or below the hero dies.
i32 act_add_health(i32) { return 0; }

// TODO(unbuilt): identifies everything the hero carries.
i32 act_identify_items(i32) { return 0; }

// TODO(unbuilt): adds to the hero's intelligence.
i32 act_add_intellect(i32) { return 0; }
