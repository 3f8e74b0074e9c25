/*
 * Implements the three click checks by reading the selection array, the player's group members and
 * the unit–cell relation in both directions, appending one line per fault named by units[index] or
 * cell coordinates. The checks only read shared game state, so they can run in any order after
 * every step.
 */
#include "support/click_invariants.h"

#include "ui/selection.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/location_map.h"
#include "world/locations.h"

namespace test_support {

namespace {

constexpr i32 direction_count = 8;

// The index comes from pointer subtraction, so u must point into units.
std::string unit_name(const unit* u) { return "units[" + std::to_string(u - units) + "]"; }

// A positive target is a unit id, and a negative one encodes a map object or pile slot as -(target
// + 1), so -1 is slot 0. Path steps are read until path_end or unit_path_length, and waypoints
// until the first negative entry.
std::string order_faults_of(const unit& u) {
    std::string faults;
    const std::string name = unit_name(&u);
    if (u.dest_col >= cell_cols) faults += name + ": destination column " + std::to_string(u.dest_col) + "\n";
    if (u.target > 0 && unit_by_id(u.target) == nullptr) faults += name + ": target unit " + std::to_string(u.target) + "\n";
    if (u.target < 0 && -(u.target + 1) >= map_object_capacity)
        faults += name + ": target object or pile " + std::to_string(-(u.target + 1)) + "\n";
    if (u.facing < 0 || u.facing >= direction_count) faults += name + ": facing " + std::to_string(u.facing) + "\n";
    for (i32 k = 0; k < unit_path_length && u.path[k] != path_end; ++k)
        if (u.path[k] >= direction_count) faults += name + ": path step " + std::to_string(u.path[k]) + "\n";
    for (i32 k = 0; k < unit_waypoint_count && u.waypoints[k] >= 0; ++k)
        if (u.waypoints[k] >= group_point_count) faults += name + ": waypoint " + std::to_string(u.waypoints[k]) + "\n";
    return faults;
}

// Of a group on the current location, and not yet removed (a dying unit
// may still hold its cell).
bool stands_here(const unit& u) {
    const group* band = group_of(&u);
    return band != nullptr && band->count > 0 && band->location_id == current_location && (u.kind & kind_removed) == 0;
}

std::string cell_name(i32 row, i32 col) { return "cell " + std::to_string(row) + "," + std::to_string(col); }

}  // namespace

std::string selection_faults() {
    std::string faults;
    bool ended = false;
    // A null entry marks the end, and any unit after one is a fault. Each entry is compared with
    // all earlier entries, so a repeat is reported at its later position.
    for (i32 k = 0; k < selection_size; ++k) {
        const unit* u = selection[k];
        const std::string entry = "selection[" + std::to_string(k) + "]";
        if (u == nullptr) {
            ended = true;
            continue;
        }
        if (ended) faults += entry + " follows an empty entry\n";
        if (!is_live_member(u)) faults += entry + " is no live member: " + unit_name(u) + "\n";
        for (i32 j = 0; j < k; ++j)
            if (selection[j] == u) faults += entry + " repeats " + unit_name(u) + "\n";
    }
    return faults;
}

std::string party_order_faults() {
    std::string faults;
    const i32 n = group_member_count(player_group);
    for (i32 k = 0; k < n; ++k) faults += order_faults_of(*group_member(player_group, k));
    return faults;
}

std::string cell_mark_faults() {
    // Nothing is checked while current_location is not positive.
    if (current_location <= 0) return "";
    std::string faults;
    // First direction: every able unit standing on this location must hold its own cell's mark.
    // Dying units are skipped, since a game loaded during a death may leave them unmarked.
    for (i32 g = 0; g < group_count; ++g) {
        const group* band = &groups[g];
        if (band->count <= 0 || band->location_id != current_location) continue;
        for (i32 k = 0; k < group_member_count(band); ++k) {
            const unit& u = *group_member(band, k);
            if (!stands_here(u) || !unit_is_able(&u)) continue;
            if (!cell_on_grid(u.row, u.col)) faults += unit_name(&u) + " stands off the grid\n";
            else if (const i32 holder = cell_occupant_id(cell_at(u.row, u.col)); holder != unit_id_of(&u))
                faults += unit_name(&u) + " is not marked on its " + cell_name(u.row, u.col) + " (it holds unit " +
                          std::to_string(holder) + ")\n";
        }
    }
    // Second direction: every marked cell must name a unit of this location standing exactly
    // there, able or dying, so stale marks left after a move or removal are reported.
    for (i32 row = 0; row < cell_rows; ++row)
        for (i32 col = 0; col < cell_cols; ++col) {
            const i32 id = cell_occupant_id(cell_at(row, col));
            if (id == 0) continue;
            const unit* u = unit_by_id(id);
            if (u == nullptr || !stands_here(*u) || u->row != row || u->col != col)
                faults += cell_name(row, col) + " is marked for unit " + std::to_string(id) + ", who is not there\n";
        }
    return faults;
}

}  // namespace test_support
