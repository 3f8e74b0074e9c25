// The actions that move people between groups: the speaker hired into the
// hero's party (44), a member sent to the village's defenders (53), the
// speaker's band disbanded (54) and a person taken out of the world (56).
#include <cstring>

#include "data/interface_events.h"
#include "items/exchange.h"
#include "items/held_item.h"
#include "items/items.h"
#include "script/action_support.h"
#include "script/group_membership.h"
#include "script/interpreter.h"
#include "script/person_lookup.h"
#include "script/script_ops.h"
#include "units/character_rules.h"
#include "units/units.h"
#include "village/villages.h"
#include "world/cell_map.h"

namespace {

bool is_member_of_its_group(const unit* u) {
    const group* band = group_of(u);
    if (band == nullptr) return false;
    const i32 index = static_cast<i32>(u - units);
    return index >= band->first_unit && index < band->first_unit + group_member_count(band);
}

// A person may change groups while it can act and stands in its group; the
// hero never leaves the party.
bool can_change_groups(const unit* u) {
    return u != nullptr && u != hero && unit_is_able(u) && is_member_of_its_group(u);
}

void leave_cell(const unit* u) { cell_release_occupant(u->row, u->col, unit_id_of(u)); }

// An item on the pointer taken from the person's own places goes with it.
void let_go_of_held_item(const unit* person) {
    if (cursor_mode != cursor_item_held || held_owner != person || held_source >= source_exchange) return;
    free_item(item_at(held_item));
    cursor_mode = cursor_plain;
    held_item = 0;
    held_owner = nullptr;
}

// The person and everything it carries leave the world.
void take_out_of_world(unit* person) {
    close_exchange_showing(person);
    let_go_of_held_item(person);
    leave_cell(person);
    unit_destroy_items(person);
}

}  // namespace

i32 act_hire_speaker(i32) {
    unit* person = speaker;
    if (!can_change_groups(person) || unit_in_player_group(person)) return 0;
    if (!group_has_room(player_group_index)) return 0;
    hero->money = add_saturated(hero->money, person->money);
    person->money = 0;
    // A creature's kind byte is its letter, not a guard post.
    if (!unit_is_creature(person)) person->kind &= static_cast<u8>(~kind_guard_post);
    person->speed_bonus = static_cast<i8>(unit_speed_bonus(person));
    unit* hired = group_take_copy(player_group_index, person);
    if (hired == nullptr) return 0;
    std::memset(hired->waypoints, -1, sizeof hired->waypoints);
    hired->mode = mode_follow_leader;
    hired->path[1] = path_end;
    post_side_panel_changed();
    group_release_member(person, hired);
    speaker = hired;
    return 1;
}

i32 act_speaker_to_village(i32 n) {
    village* v = script_village;
    if (v == nullptr || v->defenders == player_group_index || !group_has_room(v->defenders)) return 0;
    unit* person = n != 0 ? find_person(n) : speaker;
    if (!can_change_groups(person) || !unit_in_player_group(person)) return 0;
    speaker = person;
    person->flags &= static_cast<u8>(~unit_flag_hold_position);
    unit* defender = group_take_copy(v->defenders, person);
    if (defender == nullptr) return 0;
    defender->mode = unit_mode_idle;
    defender->path[1] = path_end;
    group_release_member(person, defender);
    speaker = defender;
    return 1;
}

i32 act_disband_speaker_band(i32) {
    group* band = speaker_group();
    // The hero's own party is never disbanded.
    if (band == nullptr || band == player_group) return 0;
    const i32 members = group_member_count(band);
    for (i32 k = 0; k < members; ++k) {
        unit* member = group_member(band, k);
        take_out_of_world(member);
        member->kind |= kind_removed;
    }
    band->count = 0;
    return 1;
}

i32 act_remove_person(i32 n) {
    unit* person = n != 0 ? find_person(n) : speaker;
    if (person == nullptr || person == hero || !is_member_of_its_group(person)) return 0;
    take_out_of_world(person);
    group_release_member(person, nullptr);
    return 1;
}
