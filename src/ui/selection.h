#pragma once
// The player commands the hero's group through a selection of up to seven of
// its members and one current unit, and through party orders that act on the
// selection or on the whole group.
#include "base/types.h"
#include "data/game_state.h"
#include "units/units.h"

struct unit;

constexpr i32 selection_size = party_places;
// The selected members, packed from the front (the first empty entry ends the
// list) and sorted by record, so in group order with the hero first. Entry 0
// is the first selected: its stance shows on the action bar and the interact
// order goes to it. Holds only live members of the hero's group.
extern unit* selection[selection_size];

// The unit's place in the hero's group (0 the hero); -1 for no member.
i32 member_slot(const unit* u);
// A member of the hero's group that is not removed.
bool is_live_member(const unit* u);

// 1 when the unit is one of the selection's entries, else 0.
i32 is_selected(const unit* member);
// add 0: the unit alone (its voice reply first when `voice`); add 1: the unit
// joins the others in record order. A unit that is no live member of the
// hero's group, one already selected, or an eighth one is not taken.
void select_unit(unit* member, i32 add, i32 voice);
// Takes the unit out (closing its bag strip); an emptied selection gets the
// hero. A unit that is not selected only has its strip closed.
void deselect_unit(unit* member);
// A click on a member: alone, or with Shift added or taken out; then current.
void selection_click_unit(unit* member);
// Makes the unit current, moving an open bag strip (and on the exchange
// screen the working copy of the bag) over to it.
void set_current_unit(unit* member, i32 redraw);

// Every selected unit walks to (row, col) with order `mode` (6 move, 3 go and
// search) and holds that position.
void order_selection(i32 row, i32 col, i32 mode);
// The first selected unit goes to (row, col) to search a body (target its
// unit id), the pile lying there (0), or the pile -target - 1 that a map
// object or sprite holds.
void selection_order_interact(i16 target, u8 row, u8 col);
// 0 melee, 1 ranged, -1 the other one; with Shift for every selected unit.
void selection_set_weapon_choice(i32 choice);
// The selection draws its weapons, or puts them away and stops fighting, as
// the first selected unit's stance says.
void selection_toggle_weapons();
// The selection puts its weapons away and stops fighting, whatever stance
// the first selected unit has.
void selection_sheathe_weapons();
// The whole group attacks the nearest hostile group, drawing its weapons.
void party_attack_nearest_group();
// The group stops fighting; every member but the hero falls back to the leader.
void party_cease_fight();
