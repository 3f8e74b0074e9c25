#pragma once
// The script operations, by number, each with what its argument means. The
// interpreter calls them through `script_op_table`; a few other parts of the
// game call single ones directly.
#include "base/types.h"

struct unit;
struct baseobject;

// The tests (0-41). A result other than 0 holds.
i32 cond_band_defeated(i32 n);          // 0 location | skip << 8
i32 cond_hero_trade(i32 n);             // 1 value
i32 cond_hero_magic(i32 n);             // 2 bit mask
i32 cond_village_level(i32 n);          // 3 level
i32 cond_building_present(i32 n);       // 4 slot
i32 cond_hero_building(i32 n);          // 5 value
i32 cond_can_build(i32 n);              // 6 slot
i32 cond_party_has_room(i32 n);         // 7 -
i32 cond_reputation(i32 n);             // 8 value
i32 cond_village_deal(i32 n);           // 9 -
i32 cond_hero_charisma(i32 n);          // 10 value
i32 cond_hero_healing(i32 n);           // 11 value
i32 cond_speaker_can_heal(i32 n);       // 12 0 or 1
i32 cond_hero_health(i32 n);            // 13 points
i32 cond_speaker_health(i32 n);         // 14 points
i32 cond_hero_class(i32 n);             // 15 class
i32 cond_party_size(i32 n);             // 16 count
i32 cond_hero_identify(i32 n);          // 17 value
i32 cond_hero_intellect(i32 n);         // 18 value
i32 cond_hero_has_item(i32 n);          // 19 item type
i32 cond_time_since(i32 n);             // 20 ticks / 15
i32 cond_hero_wears_item(i32 n);        // 21 item type
i32 cond_location(i32 n);               // 22 location
i32 cond_hero_gold(i32 n);              // 23 coins / 10
i32 cond_night(i32 n);                  // 24 -
i32 cond_has_unidentified(i32 n);       // 25 -
i32 cond_building_state(i32 n);         // 26 object | state << 8
i32 cond_raiders_at(i32 n);             // 27 location
i32 cond_random(i32 n);                 // 28 divisor
i32 cond_hero_tracking(i32 n);          // 29 value
i32 cond_speaker_tracking(i32 n);       // 30 value
i32 cond_ship_here(i32 n);              // 31 -
i32 cond_hero_smithing(i32 n);          // 32 value
i32 cond_hero_strength(i32 n);          // 33 value
i32 cond_village_tax(i32 n);            // 34 level or -1
i32 cond_village_peaceful(i32 n);       // 35 location << 8 | check
i32 cond_specialist_present(i32 n);     // 36 post 0-4
i32 cond_speaker_is_specialist(i32 n);  // 37 post 0-4
i32 cond_hero_endurance(i32 n);         // 38 value
i32 cond_hero_armed(i32 n);             // 39 -
i32 cond_in_party(i32 n);               // 40 person or 0
i32 cond_party_wounded(i32 n);          // 41 -

// The actions (42-92): 1, or 0 when what the action needs is missing.
i32 act_set_hero_magic(i32 n);          // 42 bits
i32 act_give_item(i32 n);               // 43 item type
i32 act_hire_speaker(i32 n);            // 44 -
i32 act_attack_speaker(i32 n);          // 45 hostility bits - 1
i32 act_open_trade(i32 n);              // 46 -
i32 act_set_village_level(i32 n);       // 47 level
i32 act_start_building(i32 n);          // 48 slot
i32 act_add_reputation(i32 n);          // 49 points
i32 act_village_deal(i32 n);            // 50 0 or other
i32 act_add_deadly_blow(i32 n);         // 51 points
i32 act_clear_hero_magic(i32 n);        // 52 bits
i32 act_speaker_to_village(i32 n);      // 53 person or 0
i32 act_disband_speaker_band(i32 n);    // 54 -
i32 act_take_hero_item(i32 n);          // 55 item type
i32 act_remove_person(i32 n);           // 56 person or 0
i32 act_clear_speaker_magic(i32 n);     // 57 bits
i32 act_take_speaker_item(i32 n);       // 58 item type
i32 act_add_agility(i32 n);             // 59 points
i32 act_speaker_drops_gear(i32 n);      // 60 -
i32 act_win_video(i32 n);               // 61 ignored
i32 act_set_band_hostility(i32 n);      // 62 bits
i32 act_give_experience(i32 n);         // 63 points
i32 act_fade_out(i32 n);                // 64 -
i32 act_add_charisma(i32 n);            // 65 points
i32 act_speaker_heals_hero(i32 n);      // 66 -
i32 act_speaker_heals_party(i32 n);     // 67 -
i32 act_hero_heals_speaker(i32 n);      // 68 -
i32 act_add_health(i32 n);              // 69 points
i32 act_identify_items(i32 n);          // 70 -
i32 act_add_intellect(i32 n);           // 71 points
i32 act_select_village(i32 n);          // 72 location or 0
i32 act_set_speaker_look(i32 n);        // 73 look x 10 + body
i32 act_add_gold(i32 n);                // 74 coins / 10
i32 act_advance_building(i32 n);        // 75 map object
i32 act_stop_hailing(i32 n);            // 76 person or 0
i32 act_start_hailing(i32 n);           // 77 person or 0
i32 act_reveal_location(i32 n);         // 78 location
i32 act_pacify_band(i32 n);             // 79 person or 0
i32 act_select_speaker(i32 n);          // 80 person
i32 act_repair_party_items(i32 n);      // 81 -
i32 act_fade_in(i32 n);                 // 82 -
i32 act_stamp_speaker(i32 n);           // 83 -
i32 act_add_strength(i32 n);            // 84 points
i32 act_travel(i32 n);                  // 85 exit zone
i32 act_send_speaker_band(i32 n);       // 86 exit zone
i32 act_village_tax(i32 n);             // 87 tax level or -1
i32 act_village_allegiance(i32 n);      // 88 -1, 0 or 1
i32 act_add_endurance(i32 n);           // 89 points
i32 act_appoint_specialist(i32 n);      // 90 post 0-4
i32 act_set_band_waypoints(i32 n);      // 91 first point
i32 act_set_person_waypoint(i32 n);     // 92 person << 8 | point

// The party's ship moors at the current location: it becomes the ship's
// location, and the ship exits there open (their cells get the exit bit).
void moor_ship_here();
// The smith repairs the item (arms and armour only); repairing above twice
// his smithing skill costs the item part of its excess, and a repair that
// helped teaches him.
void repair_item(unit* smith, baseobject* item);
