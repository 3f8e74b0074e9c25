#include "script/script_ops.h"

#include "items/held_item.h"
#include "items/items.h"
#include "script/interpreter.h"
#include "units/units.h"
#include "village/buildings.h"

script_operation script_op_table[script_operation_count] = {
    // 0-9
    cond_band_defeated, cond_hero_trade, cond_hero_magic, cond_village_level, cond_building_present,
    cond_hero_building, cond_can_build, cond_party_has_room, cond_reputation, cond_village_deal,
    // 10-19
    cond_hero_charisma, cond_hero_healing, cond_speaker_can_heal, cond_hero_health, cond_speaker_health,
    cond_hero_class, cond_party_size, cond_hero_identify, cond_hero_intellect, cond_hero_has_item,
    // 20-29
    cond_time_since, cond_hero_wears_item, cond_location, cond_hero_gold, cond_night, cond_has_unidentified,
    cond_building_state, cond_raiders_at, cond_random, cond_hero_tracking,
    // 30-39
    cond_speaker_tracking, cond_ship_here, cond_hero_smithing, cond_hero_strength, cond_village_tax,
    cond_village_peaceful, cond_specialist_present, cond_speaker_is_specialist, cond_hero_endurance,
    cond_hero_armed,
    // 40-49
    cond_in_party, cond_party_wounded, act_set_hero_magic, act_give_item, act_hire_speaker,
    act_attack_speaker, act_open_trade, act_set_village_level, act_start_building, act_add_reputation,
    // 50-59
    act_village_deal, act_add_deadly_blow, act_clear_hero_magic, act_speaker_to_village,
    act_disband_speaker_band, act_take_hero_item, act_remove_person, act_clear_speaker_magic,
    act_take_speaker_item, act_add_agility,
    // 60-69
    act_speaker_drops_gear, act_win_video, act_set_band_hostility, act_give_experience, act_fade_out,
    act_add_charisma, act_speaker_heals_hero, act_speaker_heals_party, act_hero_heals_speaker, act_add_health,
    // 70-79
    act_identify_items, act_add_intellect, act_select_village, act_set_speaker_look, act_add_gold,
    act_advance_building, act_stop_hailing, act_start_hailing, act_reveal_location, act_pacify_band,
    // 80-89
    act_select_speaker, act_repair_party_items, act_fade_in, act_stamp_speaker, act_add_strength, act_travel,
    act_send_speaker_band, act_village_tax, act_village_allegiance, act_add_endurance,
    // 90-92
    act_appoint_specialist, act_set_band_waypoints, act_set_person_waypoint,
};

// An operation not written yet finds nothing to hold or to do.

namespace {

// The bag entry of the hero's first item of this type; -1 when none.
i32 hero_bag_entry_of_type(i32 type) {
    if (hero == nullptr) return -1;
    for (i32 k = 0; k < bag_size; ++k) {
        const baseobject* item = item_at(hero->bag[k]);
        if (item != nullptr && !item_is_free(item) && item->type == type) return k;
    }
    return -1;
}

}  // namespace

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
i32 cond_hero_has_item(i32 type) { return hero_bag_entry_of_type(type) + 1; }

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
    const i32 entry = hero_bag_entry_of_type(type);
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

// TODO(unbuilt): the script acts for that location's village.
i32 act_select_village(i32) { return 0; }

// TODO(unbuilt): changes the speaker's body and colours.
i32 act_set_speaker_look(i32) { return 0; }

// TODO(unbuilt): adds 10n coins to the hero's money, not below 0.
i32 act_add_gold(i32) { return 0; }

// TODO(unbuilt): the building on that map object changes at the next village update.
i32 act_advance_building(i32) { return 0; }

// TODO(unbuilt): the person no longer calls the hero.
i32 act_stop_hailing(i32) { return 0; }

// TODO(unbuilt): the person calls the hero when he comes near.
i32 act_start_hailing(i32) { return 0; }

// TODO(unbuilt): shows the location on the world map as visited.
i32 act_reveal_location(i32) { return 0; }

// TODO(unbuilt): the person's band calms down and stops attacking the hero.
i32 act_pacify_band(i32) { return 0; }

// TODO(unbuilt): the person becomes the speaker.
i32 act_select_speaker(i32) { return 0; }

// TODO(unbuilt): the speaker repairs the party's arms and armour as smith.
i32 act_repair_party_items(i32) { return 0; }

// TODO(unbuilt): brightens the map area and waits until it is clear.
i32 act_fade_in(i32) { return 0; }

// TODO(unbuilt): stamps the speaker with the game time.
i32 act_stamp_speaker(i32) { return 0; }

// TODO(unbuilt): adds to the hero's strength.
i32 act_add_strength(i32) { return 0; }

// TODO(unbuilt): a scripted journey through the exit zone; the program goes on after it.
i32 act_travel(i32) { return 0; }

// TODO(unbuilt): places the speaker's band through the exit zone.
i32 act_send_speaker_band(i32) { return 0; }

// TODO(unbuilt): sets the village's tax level (-1: the hero takes its treasury).
i32 act_village_tax(i32) { return 0; }

// TODO(unbuilt): the village turns hostile, sides with the clan, or makes peace.
i32 act_village_allegiance(i32) { return 0; }

// TODO(unbuilt): adds to the hero's endurance.
i32 act_add_endurance(i32) { return 0; }

// TODO(unbuilt): the speaker takes up the village's post and walks to it.
i32 act_appoint_specialist(i32) { return 0; }

// TODO(unbuilt): sends the members of the speaker's band to consecutive points.
i32 act_set_band_waypoints(i32) { return 0; }

// TODO(unbuilt): sends the person to the point.
i32 act_set_person_waypoint(i32) { return 0; }
