/*
 * Changes the run flag of the selected members of the player's group, and centres the view on one
 * member. Both look a member up as `units[first_unit + k]`.
 */
#include "shell/party_run.h"

#include "shell/game_state.h"
#include "ui/panels.h"
#include "units/character_rules.h"
#include "units/units.h"

namespace {

template <typename Action>
void for_each_selected_member(Action action) {
    const group& party = *player_group;
    for (i32 k = 0; k < party.count; ++k) {
        const i32 index = party.first_unit + k;
        // A member index outside the `units` array ends the walk, so any later members are
        // skipped.
        if (index < 0 || index >= unit_count) break;
        unit& member = units[index];
        if (is_selected(&member)) action(member);
    }
}

}  // namespace

void set_run_flag_of_selected_members() {
    for_each_selected_member([](unit& member) {
        // A member carrying exactly its capacity still runs. A heavier member keeps the flag it
        // had.
        if (unit_carried_weight(&member, 1) <= unit_carry_capacity(&member)) member.flags |= unit_flag_running;
    });
}

void clear_run_flag_of_selected_members() {
    for_each_selected_member([](unit& member) { member.flags &= static_cast<u8>(~unit_flag_running); });
}

void center_view_on_member(i32 index) {
    const group& party = *player_group;
    // An index outside the group or outside `units` leaves the view as it was.
    if (index < 0 || index >= party.count) return;
    const i32 at = party.first_unit + index;
    if (at < 0 || at >= unit_count) return;
    center_view_on_unit(&units[at]);
}
