/*
 * Fills the table through which the interpreter reaches each script operation by its number. The
 * tests come first, as entries 0-41, and the actions follow as entries 42-92. Each takes the
 * operation's signed argument and returns its result, which is non-zero when a test holds or an
 * action acts.
 */
#include "script/script_ops.h"

#include "script/interpreter.h"

// An entry's position is its operation number, matching the comments in script_ops.h:
// cond_band_defeated is 0, act_open_trade 46, act_set_person_waypoint 92. Inserting, removing or
// swapping an entry therefore renumbers every later operation that the script file's words name,
// so that existing programs and conditions would call the wrong function.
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
