#include "support/click_invariants.h"

#include "ui/selection.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/location_map.h"

namespace test_support {

namespace {

constexpr i32 direction_count = 8;

std::string unit_name(const unit* u) { return "units[" + std::to_string(u - units) + "]"; }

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

}  // namespace

std::string selection_faults() {
    std::string faults;
    bool ended = false;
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

}  // namespace test_support
