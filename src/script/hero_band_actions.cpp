// The actions 42-71 that change the hero, the speaker, its band, the
// script's village and the screen. Giving and taking items and moving
// people between groups have files of their own.
#include <cstdio>

#include "data/game_state.h"
#include "data/interface_events.h"
#include "items/item_effects.h"
#include "script/action_support.h"
#include "script/interpreter.h"
#include "script/script_ops.h"
#include "sound/media.h"
#include "units/character_rules.h"
#include "units/movement.h"
#include "units/units.h"
#include "village/buildings.h"
#include "village/villages.h"

namespace {

// The hare's tail keeps the hero from taking magic 2.
constexpr i32 type_hare_tail = 33;
constexpr i32 magic_warded_by_hare_tail = 2;
// Passed to act_start_building to name the pier slot, which is not given by its own number.
constexpr i32 pier_argument = 105;
// Coins the hero gains when a village deal is made and loses when it is not; both sums saturate
// instead of wrapping.
constexpr i32 deal_reward = 1000;
constexpr i32 deal_penalty = 1200;
constexpr i32 health_per_point = 16;
constexpr i32 healing_per_skill_point = 16;

// A healer of this skill brings a patient's health up to skill x 16; each
// such healing teaches him a little.
void heal(unit* healer, unit* patient) {
    // The skill is raised before it is used and health is set, not added to: a healer at skill 4,
    // below the maximum, becomes 5 and sets health to 80.
    u8& skill = healer->skills[skill_healing];
    if (skill < skill_max) ++skill;
    patient->health = static_cast<i16>(skill * healing_per_skill_point);
}

bool speaker_can_heal(const unit* patient) {
    // Strictly more: with skill 5 a patient at 80 or above is left alone, and one at 79 is healed.
    return speaker->skills[skill_healing] * healing_per_skill_point > patient->health;
}

// The construction of the slot starts from its type's time per stage; a slot
// with no building planned has nothing to build.
bool start_slot(building_slot& slot) {
    const building_type* type = building_type_row(slot.type);
    if (type == nullptr) return false;
    slot.timer = static_cast<i16>(type->build_time);
    return true;
}

i32 start_defence_slots(village& v) {
    // Defence slots come after the fixed slots and the village's extra slots; the loop stops at
    // the end of the slot array even where defence_slots counts further.
    const i32 first = fixed_building_slots + v.extra_slots;
    i32 started = 0;
    for (i32 k = 0; k < v.defence_slots && first + k < village_building_slots; ++k)
        if (start_slot(v.slots[first + k])) ++started;
    return started > 0 ? 1 : 0;
}

}  // namespace

group* speaker_group() { return speaker ? group_of(speaker) : nullptr; }

void victory_video_name(i32 hero_class, char (&name)[victory_video_name_size]) {
    // Class 3 gives "WIN3.AVI" and class 2 gives "WINM.AVI"; snprintf keeps the text within the
    // buffer.
    if (hero_class % 2 != 0) std::snprintf(name, sizeof name, "WIN%d.AVI", static_cast<int>(hero_class));
    else std::snprintf(name, sizeof name, "WINM.AVI");
}

i32 act_set_hero_magic(i32 bits) {
    // Only the exact argument 2 is refused while the hero carries a hare's tail; the operation
    // then reports 0 and the magic stays as it was.
    if (bits == magic_warded_by_hare_tail && cond_hero_has_item(type_hare_tail)) return 0;
    hero->innate_magic = static_cast<i8>(hero->innate_magic | bits);
    return 1;
}

i32 act_attack_speaker(i32 hostility_less_one) {
    group* theirs = speaker_group();
    group* ours = group_of(hero);
    if (theirs == nullptr || ours == nullptr) return 0;
    theirs->enemy_group = hero->group_index;
    theirs->alarm = 1;
    // The argument is the hostility less one: an argument of 0 ORs in 1 and one of 3 ORs in 4, and
    // earlier hostility bits stay.
    theirs->hostility = static_cast<u8>(theirs->hostility | (hostility_less_one + 1));
    ours->enemy_group = speaker->group_index;
    ours->alarm = 1;
    // The hero's target and path are reset and hold position cleared as it takes the attack order.
    hero->target = 0;
    hero->mode = order_attack;
    hero->path[1] = path_end;
    hero->flags &= static_cast<u8>(~unit_flag_hold_position);
    // Attacking the village's own defenders turns the script's village hostile.
    if (script_village && script_village->defenders == speaker->group_index)
        script_village->village_flags |= village_hostile;
    return 1;
}

i32 act_set_village_level(i32 level) {
    if (script_village == nullptr) return 0;
    script_village->level = static_cast<u8>(level);
    return 1;
}

i32 act_start_building(i32 n) {
    village* v = script_village;
    if (v == nullptr || n < 0) return 0;
    // 105 means the pier; any other number at or past the fixed slots starts all the defence slots
    // together.
    const i32 slot = n == pier_argument ? slot_pier : n;
    if (slot >= fixed_building_slots) return start_defence_slots(*v);
    return start_slot(v->slots[slot]) ? 1 : 0;
}

i32 act_add_reputation(i32 points) {
    // Reputation 2147483000 plus 1000 stays at INT32_MAX instead of wrapping negative.
    reputation = add_saturated(reputation, points);
    return 1;
}

i32 act_village_deal(i32 made) {
    // The deal is with a village; without one nothing changes.
    if (script_village == nullptr) return 0;
    if (made != 0) {
        script_village->village_flags |= village_deal;
        hero->money = add_saturated(hero->money, deal_reward);
    } else {
        script_village->village_flags &= static_cast<u8>(~village_deal);
        hero->money = add_saturated(hero->money, -deal_penalty);
    }
    return 0;
}

i32 act_add_deadly_blow(i32 points) {
    add_skill(hero, skill_deadly_strike, points);
    return 1;
}

i32 act_clear_hero_magic(i32 bits) {
    hero->innate_magic = static_cast<i8>(hero->innate_magic & ~bits);
    return 1;
}

i32 act_clear_speaker_magic(i32 bits) {
    if (speaker == nullptr) return 0;
    speaker->innate_magic = static_cast<i8>(speaker->innate_magic & ~bits);
    return 1;
}

i32 act_add_agility(i32 points) {
    add_attribute(hero, attr_dexterity, points);
    return 1;
}

i32 act_win_video(i32) {
    // The game is marked over, and the menu set as the mode to return to, before the video starts.
    game_in_progress = -1;
    return_mode = mode_enter_menu;
    char name[victory_video_name_size];
    victory_video_name(hero->body_type, name);
    play_video(name);
    return 1;
}

i32 act_set_band_hostility(i32 bits) {
    group* band = speaker_group();
    if (band == nullptr) return 0;
    band->hostility = static_cast<u8>(band->hostility | bits);
    return 1;
}

i32 act_give_experience(i32 points) {
    unit_gain_experience(hero, points);
    return 1;
}

i32 act_fade_out(i32) {
    fade_level = 1;
    fade_step = 1;
    // Suspends the running program after this operation; continue_conversation_tick resumes it
    // once fade_step is back to 0.
    script_wait = script_waits_for_fade;
    return 1;
}

i32 act_add_charisma(i32 points) {
    add_attribute(hero, attr_charisma, points);
    return 1;
}

i32 act_speaker_heals_hero(i32) {
    // Without a speaker the hero is healed to full; with one, only when the speaker's skill x 16
    // lies above the hero's health.
    if (speaker == nullptr) hero->health = health_full;
    else if (speaker_can_heal(hero)) heal(speaker, hero);
    post_member_changed(hero);
    return 1;
}

i32 act_speaker_heals_party(i32) {
    const i32 members = group_member_count(player_group);
    for (i32 k = 0; k < members; ++k) {
        unit* member = group_member(player_group, k);
        // Members that unit_is_able rejects are skipped and get no change posted.
        if (!unit_is_able(member)) continue;
        if (speaker == nullptr) member->health = health_full;
        else if (speaker_can_heal(member)) heal(speaker, member);
        post_member_changed(member);
    }
    return 1;
}

i32 act_hero_heals_speaker(i32) {
    if (speaker == nullptr) return 0;
    if (hero->skills[skill_healing] * healing_per_skill_point > speaker->health) heal(hero, speaker);
    // A change is posted only for a speaker in the hero's party.
    if (unit_in_player_group(speaker)) post_member_changed(speaker);
    return 1;
}

i32 act_add_health(i32 points) {
    // A hero already dying or gone neither heals nor dies again.
    if (!unit_is_able(hero)) return 1;
    // Counted wide: a large gift heals to full instead of wrapping round.
    const i64 health = static_cast<i64>(hero->health) + static_cast<i64>(points) * health_per_point;
    // Health 40 with points -3 gives 40 - 48 = -8, so the hero dies; points +5 give 120, unless
    // health_full is lower.
    if (health <= 0) unit_die(hero);
    else hero->health = static_cast<i16>(health > health_full ? health_full : health);
    post_member_changed(hero);
    return 1;
}

i32 act_identify_items(i32) {
    unit_identify_items(hero);
    return 1;
}

i32 act_add_intellect(i32 points) {
    add_attribute(hero, attr_intelligence, points);
    return 1;
}
