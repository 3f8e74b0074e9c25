#include "script/group_membership.h"

#include <algorithm>
#include <cstring>

#include "data/game_state.h"
#include "data/interface_events.h"
#include "data/world_database.h"
#include "items/held_item.h"
#include "script/interpreter.h"
#include "units/missiles.h"
#include "units/record_shift.h"
#include "units/units.h"
#include "world/cell_map.h"

namespace {

// A group's count is a signed byte.
constexpr i32 group_count_limit = 127;
constexpr u16 no_shooter = 0xFFFF;

// The party defends no village (an unused village record names group 0).
bool defends(const village& v, i32 group_index) {
    return group_index != player_group_index && v.defenders == group_index;
}

bool is_defenders_group(i32 group_index) {
    for (const village& v : villages)
        if (defends(v, group_index)) return true;
    return false;
}

// How many members the group may have.
i32 group_limit(i32 group_index) {
    if (group_index == player_group_index) return party_places;
    if (is_defenders_group(group_index)) return std::min<i32>(groups[group_index].capacity, group_count_limit);
    return group_count_limit;
}

// How many records from its first_unit on the group holds or keeps free.
i32 records_kept(i32 group_index) {
    const i32 count = std::max<i32>(groups[group_index].count, 0);
    if (group_index == player_group_index) return std::max(count, party_places);
    if (is_defenders_group(group_index)) return std::max<i32>(count, groups[group_index].capacity);
    return count;
}

bool record_kept_by_another(i32 record, i32 group_index) {
    for (i32 h = 0; h < group_count; ++h) {
        if (h == group_index) continue;
        const i32 first = groups[h].first_unit;
        if (record >= first && record < first + records_kept(h)) return true;
    }
    return false;
}

// The unit's cell names it by a new id, when it named it by the old one: a
// unit whose cell does not hold it (a body, a person of another location)
// leaves the cell map as it is.
void rename_occupant(const unit* u, i32 old_id, i32 new_id) {
    if (cell_release_occupant(u->row, u->col, old_id)) cell_add_occupant(u->row, u->col, new_id);
}

// The interface follows its own references (the selection, the strip, the
// doll, the hover) before the records move; the rules follow theirs.
void follow_interface(const record_shift& shift) {
    post_unit_records_moved(shift.leaving, shift.last, shift.moved_to);
    current_unit = shift.follow(current_unit);
    held_owner = shift.follow(held_owner);
    speaker = shift.follow(speaker);
}

void follow_world(const record_shift& shift, i32 group_index) {
    for (unit& u : units)
        if (u.target > 0) u.target = static_cast<i16>(shift.follow_id(u.target));
    for (i32 k = 0; k < missile_count && k < missile_capacity; ++k) {
        missile& m = missiles[k];
        if (m.shooter >= unit_count) continue;
        const i32 to = shift.follow_index(m.shooter);
        m.shooter = to < 0 ? no_shooter : static_cast<u16>(to);
    }
    for (village& v : villages)
        if (defends(v, group_index)) renumber_specialists(v, shift.leaving, shift.last);
}

// The members after the leaving one move down; the record left behind after
// the last names no item, so that no item is named twice.
void close_up(group& band, const record_shift& shift) {
    const i32 later = shift.last - shift.leaving;
    std::memmove(&units[shift.leaving], &units[shift.leaving + 1], sizeof(unit) * static_cast<u32>(later));
    for (i32 index = shift.leaving; index < shift.last; ++index) rename_occupant(&units[index], index + 2, index + 1);
    unit* left_behind = &units[shift.last];
    for (i32 n = 0; n < unit_entry_count; ++n) set_unit_item_entry(left_behind, n, 0);
    band.count = static_cast<i8>(band.count - 1);
}

}  // namespace

bool group_has_room(i32 group_index) {
    if (group_index < 0 || group_index >= group_count) return false;
    const group& band = groups[group_index];
    const i32 record = band.first_unit + std::max<i32>(band.count, 0);
    if (band.first_unit < 0 || band.count < 0 || record >= unit_count) return false;
    if (band.count >= group_limit(group_index)) return false;
    return !record_kept_by_another(record, group_index);
}

unit* group_take_copy(i32 group_index, const unit* person) {
    if (person == nullptr || !group_has_room(group_index)) return nullptr;
    group& band = groups[group_index];
    unit* copy = &units[band.first_unit + band.count];
    if (copy == person) return nullptr;
    std::memcpy(copy, person, sizeof(unit));
    copy->group_index = static_cast<u8>(group_index);
    band.count = static_cast<i8>(band.count + 1);
    rename_occupant(person, unit_id_of(person), unit_id_of(copy));
    return copy;
}

void group_release_member(unit* member, unit* moved_to) {
    group* band = member ? group_of(member) : nullptr;
    if (band == nullptr) return;
    const i32 group_index = member->group_index;
    const i32 leaving = static_cast<i32>(member - units);
    const i32 last = band->first_unit + group_member_count(band) - 1;
    if (leaving < band->first_unit || leaving > last) return;
    const record_shift shift{leaving, last, moved_to};
    follow_interface(shift);
    follow_world(shift, group_index);
    close_up(*band, shift);
    if (group_index == player_group_index) post_current_member_followed();
}

// The village records are packed, so a post may lie on an odd address: each
// is read and written by copy, never through a 16-bit reference.
void renumber_specialists(village& v, i32 leaving_index, i32 last_index) {
    for (i32 k = 0; k < village_posts; ++k) {
        u16 post = 0;
        std::memcpy(&post, &v.specialist[k], sizeof post);
        if (post == leaving_index) post = 0;
        else if (post > leaving_index && post <= last_index) --post;
        std::memcpy(&v.specialist[k], &post, sizeof post);
    }
}
