/*
 * Decides when a group turns against another group and when it calms down again. group_watch is
 * the periodic check: unless the group attacks on sight, it tries the watches that the group's
 * hostility bits select, in the fixed order hero's group, rivals, village defenders. group_alarm
 * does the raising: it adds the attacker's faction bits to the group's hostility, records the
 * enemy group, sets the alarm and makes the able members think again. When no watch raises
 * anything, the alarm clears once no able enemy member is within reach of an able member of the
 * group. All shared state lives in the group records and the village record.
 */
#include "units/alarm.h"

#include "units/movement.h"
#include "units/thinking.h"
#include "units/units.h"
#include "village/villages.h"
#include "world/locations.h"

namespace {

// The value `alarm` holds while a group is alarmed; 0 means calm. group_alarm compares against it
// to recognise a repeated alarm.
constexpr u8 alarm_raised = 1;

// Only `nothing` lets group_watch go on to the calming check. `ended` also makes it return, so the
// alarm stays as it is for this tick.
enum class watch_outcome { raised, ended, nothing };

// The group's index in `groups`; meaningful only for a pointer into that array.
i32 index_of(const group* g) { return static_cast<i32>(g - groups); }

bool in_attack_mode(const unit* u) { return (u->mode & mode_low_nibble) == unit_mode_attack; }

// An able member of `visitors` stands in the home area of `home`.
bool able_member_in_home_area(const group* home, const group* visitors) {
    const i32 members = group_member_count(visitors);
    for (i32 k = 0; k < members; ++k) {
        const unit* u = group_member(visitors, k);
        if (unit_is_able(u) && unit_in_home_area(home, u)) return true;
    }
    return false;
}

bool any_member_attacking(const group* g) {
    const i32 members = group_member_count(g);
    for (i32 k = 0; k < members; ++k) {
        if (in_attack_mode(group_member(g, k))) return true;
    }
    return false;
}

bool able_human_member(const group* g) {
    const i32 members = group_member_count(g);
    for (i32 k = 0; k < members; ++k) {
        const unit* u = group_member(g, k);
        if (unit_is_able(u) && !unit_is_creature(u)) return true;
    }
    return false;
}

// An able member of `g` has an able member of `enemy` within reach.
bool enemy_in_reach(const group* g, const group* enemy) {
    const i32 members = group_member_count(g), enemies = group_member_count(enemy);
    for (i32 k = 0; k < members; ++k) {
        unit* u = group_member(g, k);
        if (!unit_is_able(u)) continue;
        for (i32 e = 0; e < enemies; ++e) {
            unit* other = group_member(enemy, e);
            if (unit_is_able(other) && unit_in_reach(u, other)) return true;
        }
    }
    return false;
}

// Every able member stops and so thinks again at once; with `spare_attackers`
// those already attacking go on.
void stop_able_members(group* g, bool spare_attackers) {
    const i32 members = group_member_count(g);
    for (i32 k = 0; k < members; ++k) {
        unit* u = group_member(g, k);
        if (unit_is_able(u) && !(spare_attackers && in_attack_mode(u))) unit_stop(u);
    }
}

// The hero's group inside the home area; with watch bit 0x08 only while the
// hero's group fights.
watch_outcome watch_for_player(group* g) {
    // With this bit set and the hero's group calm, neither the rival nor the defender watch runs.
    if ((g->hostility & watch_only_while_player_fights) && player_group->alarm == 0) return watch_outcome::ended;
    if (!able_member_in_home_area(g, player_group)) return watch_outcome::nothing;
    group_alarm(g, player_group_index);
    return watch_outcome::raised;
}

// Rival groups on the location inside the home area.
watch_outcome watch_for_rivals(group* g) {
    // The scan starts after the hero's group, and the first matching group wins, so a lower index
    // takes priority. Empty groups and groups on other locations are skipped.
    for (i32 i = player_group_index + 1; i < group_count; ++i) {
        const group* other = &groups[i];
        if (other == g || other->location_id != current_location || other->count <= 0) continue;
        // A rival counts only when one of its factions is both attacked by g and among the watched
        // rival factions.
        if ((other->sides & g->hostility & watch_rivals) == 0) continue;
        if (!able_member_in_home_area(g, other)) continue;
        group_alarm(g, i);
        return watch_outcome::raised;
    }
    return watch_outcome::nothing;
}

// The current village's defenders, wherever they stand.
watch_outcome watch_for_defenders(group* g) {
    if (!current_village) return watch_outcome::nothing;
    const group* defenders = group_by_index(current_village->defenders);
    // A defender group made only of creatures, or with no able member, raises nothing.
    if (!defenders || !able_human_member(defenders)) return watch_outcome::nothing;
    group_alarm(g, current_village->defenders);
    return watch_outcome::raised;
}

watch_outcome watch_for_intruders(group* g) {
    if (g->hostility & watch_player_in_home) {
        const watch_outcome outcome = watch_for_player(g);
        if (outcome != watch_outcome::nothing) return outcome;
    }
    if (g->hostility & watch_rivals) {
        if (watch_for_rivals(g) == watch_outcome::raised) return watch_outcome::raised;
    }
    if (g->hostility & watch_village_defenders) return watch_for_defenders(g);
    return watch_outcome::nothing;
}

}  // namespace

void group_alarm(group* g, i32 attacker_group) {
    const group* attacker = group_by_index(attacker_group);
    if (!g || !attacker) return;
    // A group with no faction bits to attack, or one that attacks on sight, is left untouched.
    if ((g->hostility & hostility_faction_mask) == 0 || (g->hostility & hostility_on_sight)) return;
    // The attacker's factions are merged in even when the alarm is a repeat, because this line
    // runs before the duplicate check.
    g->hostility |= attacker->sides & hostility_faction_mask;
    // A repeated alarm against the same enemy does not stop the members again, so work already
    // under way is not interrupted.
    if (g->alarm == alarm_raised && g->enemy_group == attacker_group) return;
    g->enemy_group = static_cast<i16>(attacker_group);
    g->alarm = alarm_raised;
    // The hero's group records its alarm, but its members are not stopped and no village is
    // marked.
    if (index_of(g) == player_group_index) return;
    if ((g->sides & side_village_defenders) && attacker_group == player_group_index && current_village)
        current_village->village_flags |= village_hostile;
    // Members already attacking keep going; the others stop and pick the new enemy up when they
    // next think.
    stop_able_members(g, true);
}

void group_watch(group* g) {
    if (!g || (g->hostility & hostility_on_sight)) return;
    if (g->sides & side_player) {
        // The alarm stays only while a member of the hero's group attacks.
        if (!any_member_attacking(player_group)) g->alarm = 0;
        return;
    }
    if (watch_for_intruders(g) != watch_outcome::nothing) return;
    if (g->alarm == 0) return;
    const group* enemy = group_by_index(g->enemy_group);
    // An enemy still in reach keeps the alarm; an invalid enemy index calms the group.
    if (enemy && enemy_in_reach(g, enemy)) return;
    g->alarm = 0;
    // All able members stop, attackers included, so each of them thinks again now that the group
    // is calm.
    stop_able_members(g, false);
}
