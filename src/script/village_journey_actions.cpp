// The actions 72-92: choosing the village and the speaker, looks, money,
// buildings, hailing, the world map, repairs, fades, stamps, scripted
// journeys, taxes, allegiance, posts and waypoints.
#include "script/script_ops.h"

#include "items/held_item.h"
#include "items/items.h"
#include "script/interpreter.h"
#include "units/units.h"
#include "village/buildings.h"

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
