#pragma once
// Moving people between groups. The members of a group are consecutive
// records of `units` from its first_unit on, so a person joins a group as a
// copy in the record after its last member, and when a member leaves, the
// members after it move down one record. Everything that names a unit record
// (by pointer, by id or by record number) follows the records it named.
#include "base/types.h"

struct unit;
struct village;

// Whether the record after the group's last member can take a newcomer: it
// lies inside `units`, the group is below its own limit (the party's seven
// places, a defenders' group's capacity) and no other group holds or keeps
// that record (a defenders' group keeps its records up to its capacity, the
// party its seven).
bool group_has_room(i32 group_index);

// A copy of the person joins the group in the record after its last member;
// the person's cell names the new record. The copy is the caller's to adjust.
// Null, and nothing changed, when the group has no room.
unit* group_take_copy(i32 group_index, const unit* person);

// The member leaves its group. The later members move down one record and
// their cells name their new records; the record left free behind the last
// one names no item. Every reference to the leaving record goes to
// `moved_to` (where the person now is; null when it left the world), those
// to the later records follow them down: the selection (the leaving member
// drops out, an emptied one gets the hero), the current unit, the speaker,
// the held item's owner, the doll's unit, the bag strip (closed when it
// showed the leaving member), what lies under the pointer, the targets of
// every unit, the shooters of the missiles and the posts of the village
// that the group defends (the leaving member's post falls vacant). When the
// group is the hero's, the first selected member becomes current.
void group_release_member(unit* member, unit* moved_to);

// The record numbers the posts of a village hold when member `leaving_index`
// of the records up to `last_index` leaves: its post falls vacant, a post on
// a later record falls by one.
void renumber_specialists(village& v, i32 leaving_index, i32 last_index);
