#pragma once
// How references to unit records follow a member who leaves a group: the
// leaving one goes to `moved_to`, the later members of the group move down
// one record. The rules follow their references (the current unit, targets,
// missiles) and the interface follows its own (the selection, the strip) by
// the same arithmetic.
#include "units/units.h"

struct record_shift {
    i32 leaving;      // record number of the leaving member
    i32 last;         // record number of the group's last member
    unit* moved_to;   // null: the person left the world

    i32 follow_index(i32 index) const {
        if (index == leaving) return moved_to ? static_cast<i32>(moved_to - units) : -1;
        return index > leaving && index <= last ? index - 1 : index;
    }
    unit* follow(unit* u) const {
        if (u == nullptr) return nullptr;
        const i32 index = static_cast<i32>(u - units);
        if (index < 0 || index >= unit_count) return u;
        const i32 to = follow_index(index);
        return to < 0 ? nullptr : &units[to];
    }
    // A 1-based id; 0 stays none.
    i32 follow_id(i32 id) const {
        if (id <= 0 || id > unit_count) return id;
        return follow_index(id - 1) + 1;
    }
    // An id the leaving member should no longer be named by.
    i32 follow_id_dropping(i32 id) const { return id == leaving + 1 ? 0 : follow_id(id); }
};
