#include "world/placement.h"

#include "data/random.h"
#include "units/movement.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"

const i8 formation_offsets[2][formation_sectors][formation_positions][2] = {
    {
        // sector 0
        {{-1, 0}, {-1, -1}, {0, -2}, {-3, -1}, {-2, -2}, {-1, -2},
         {-3, -2}, {-2, -3}, {-5, -2}, {-4, -3}, {-3, -3}, {-1, -3}},
        // sector 1
        {{-2, -1}, {-3, 0}, {-5, 0}, {-4, -1}, {-6, 0}, {-6, -1},
         {-5, -1}, {-4, -2}, {-7, 0}, {-7, -1}, {-6, -2}, {-7, -2}},
        // sector 2
        {{-2, 1}, {-3, 1}, {-5, 1}, {-4, 1}, {-6, 0}, {-6, 1},
         {-5, 2}, {-4, 2}, {-7, 1}, {-7, 2}, {-6, 2}, {-7, 3}},
        // sector 3
        {{-1, 1}, {-1, 2}, {0, 2}, {-3, 2}, {-2, 2}, {-1, 3},
         {-3, 3}, {-2, 3}, {-5, 3}, {-4, 3}, {-3, 4}, {-1, 4}},
        // sector 4 (position 10 repeats position 6, as the table has always been)
        {{1, 1}, {1, 2}, {0, 2}, {3, 2}, {2, 2}, {1, 3},
         {3, 3}, {2, 3}, {5, 3}, {4, 3}, {3, 4}, {1, 4}},
        // sector 5
        {{2, 1}, {3, 1}, {5, 1}, {4, 1}, {6, 0}, {6, 1},
         {5, 2}, {4, 2}, {7, 1}, {7, 2}, {6, 2}, {7, 3}},
        // sector 6
        {{2, -1}, {3, 0}, {5, 0}, {4, -1}, {6, 0}, {6, -1},
         {5, -1}, {4, -2}, {7, 0}, {7, -1}, {6, -2}, {7, -2}},
        // sector 7
        {{1, 0}, {1, -1}, {0, -2}, {3, -1}, {2, -2}, {1, -2},
         {3, -2}, {2, -3}, {5, -2}, {4, -3}, {3, -3}, {1, -3}},
    },
    {
        // sector 0
        {{-1, -1}, {-1, -2}, {0, -2}, {-3, -2}, {-2, -2}, {-1, -3},
         {-3, -3}, {-2, -3}, {-5, -3}, {-4, -3}, {-3, -4}, {-1, -4}},
        // sector 1
        {{-2, -1}, {-3, -1}, {-5, -1}, {-4, -1}, {-6, 0}, {-6, -1},
         {-5, -2}, {-4, -2}, {-7, -1}, {-7, -2}, {-6, -2}, {-7, -3}},
        // sector 2
        {{-2, 1}, {-3, 0}, {-5, 0}, {-4, 1}, {-6, 0}, {-6, 1},
         {-5, 1}, {-4, 2}, {-7, 0}, {-7, 1}, {-6, 2}, {-7, 2}},
        // sector 3
        {{-1, 0}, {-1, 1}, {0, 2}, {-3, 1}, {-2, 2}, {-1, 2},
         {-3, 2}, {-2, 3}, {-5, 2}, {-4, 3}, {-3, 3}, {-1, 3}},
        // sector 4
        {{1, 0}, {1, 1}, {0, 2}, {3, 1}, {2, 2}, {1, 2},
         {3, 2}, {2, 3}, {5, 2}, {4, 3}, {3, 2}, {1, 3}},
        // sector 5
        {{2, 1}, {3, 0}, {5, 0}, {4, 1}, {6, 0}, {6, 1},
         {5, 1}, {4, 2}, {7, 0}, {7, 1}, {6, 2}, {7, 2}},
        // sector 6
        {{2, -1}, {3, -1}, {5, -1}, {4, -1}, {6, 0}, {6, -1},
         {5, -2}, {4, -2}, {7, -1}, {7, -2}, {6, -2}, {7, -3}},
        // sector 7
        {{1, -1}, {1, -2}, {0, -2}, {3, -2}, {2, -2}, {1, -3},
         {3, -3}, {2, -3}, {5, -3}, {4, -3}, {3, -4}, {1, -4}},
    },
};

namespace {

// A member is never put on the outermost rows and columns.
constexpr i32 placement_row_min = 1, placement_row_max = cell_rows - 2;
constexpr i32 placement_col_min = 1, placement_col_max = cell_cols - 2;

struct cell {
    i32 row, col;
};

bool may_stand_on(const unit* u, cell c) {
    return c.row >= placement_row_min && c.row <= placement_row_max && c.col >= placement_col_min &&
           c.col <= placement_col_max && cell_is_free(u, c.row, c.col);
}

cell anchor_of(const group* band) { return {band->home_row_min, band->home_col_min}; }

// The unit stands on the cell, its order and path gone, facing the way the
// group arrives.
void stand_on(unit* u, const group* band, cell c) {
    u->facing = static_cast<i8>(band->entry_facing);
    u->row = u->dest_row = static_cast<u8>(c.row);
    u->col = u->dest_col = static_cast<u8>(c.col);
    u->mode &= 0xF0;
    u->path[0] = path_end;
    cell_add_occupant(c.row, c.col, unit_id_of(u));
}

// A dead or dying leader is left to the members' loop, which passes it over.
bool place_leader_on_anchor(group* band) {
    unit* leader = group_member(band, 0);
    const cell anchor = anchor_of(band);
    if (!unit_is_able(leader) || !may_stand_on(leader, anchor)) return false;
    stand_on(leader, band, anchor);
    unit_set_action(leader, (leader->flags & unit_flag_weapons_drawn) ? action_stand : action_stand_sheathed);
    return true;
}

// Up to eight sectors from behind the arriving group, each from a random one
// of its six nearest positions.
bool find_formation_cell(const group* band, const unit* u, cell* out) {
    i32 sector = (band->entry_facing + 4) % formation_sectors;
    if (random_next() & 1) sector = sector == 0 ? formation_sectors - 1 : sector - 1;
    const cell anchor = anchor_of(band);
    const i32 parity = anchor.row & 1;
    for (i32 s = 0; s < formation_sectors; ++s, sector = (sector + 1) % formation_sectors) {
        const i32 start = random_below(formation_placement_positions);
        for (i32 p = 0; p < formation_placement_positions; ++p) {
            const i8* offset = formation_offsets[parity][sector][(start + p) % formation_placement_positions];
            const cell c = {anchor.row + offset[0], anchor.col + offset[1]};
            if (may_stand_on(u, c)) {
                *out = c;
                return true;
            }
        }
    }
    return false;
}

// When the formation is full, the free cell nearest the anchor, ring by ring
// (rows and columns counting alike), so that nobody of the group is left off
// the map. Draws nothing.
bool find_nearest_free_cell(const group* band, const unit* u, cell* out) {
    const cell anchor = anchor_of(band);
    for (i32 d = 0; d < cell_rows; ++d) {
        for (i32 dr = -d; dr <= d; ++dr) {
            const bool edge_row = dr == -d || dr == d;
            for (i32 dc = -d; dc <= d; dc += edge_row ? 1 : 2 * d) {
                const cell c = {anchor.row + dr, anchor.col + dc};
                if (may_stand_on(u, c)) {
                    *out = c;
                    return true;
                }
            }
        }
    }
    return false;
}

bool place_member(group* band, unit* u) {
    cell c{};
    if (!find_formation_cell(band, u, &c) && !find_nearest_free_cell(band, u, &c)) return false;
    u->action = -1;
    u->target = 0;
    stand_on(u, band, c);
    unit_stop(u);
    if (band == player_group && u != hero) u->mode = mode_follow_leader;
    return true;
}

}  // namespace

i32 place_group(group* band, i32 location) {
    const i32 members = group_member_count(band);
    if (band->location_id == location) {
        // Placed afresh: the members' cells are theirs to leave. A cell that
        // another unit has taken meanwhile keeps that unit's mark.
        for (i32 k = 0; k < members; ++k) {
            const unit* m = group_member(band, k);
            if (unit_is_able(m)) cell_release_occupant(m->row, m->col, unit_id_of(m));
        }
    } else {
        band->location_id = static_cast<i16>(location);
    }
    if (members == 0) return 1;
    const i32 first = place_leader_on_anchor(band) ? 1 : 0;
    bool everyone_stands = true;
    for (i32 k = first; k < members; ++k) {
        unit* m = group_member(band, k);
        if (unit_is_able(m) && !place_member(band, m)) everyone_stands = false;
    }
    return everyone_stands ? 1 : 0;
}

i32 place_unit_in_zone(unit* u) {
    const group* band = group_of(u);
    if (!band) return 0;
    const i32 row_min = band->home_row_min, row_max = band->home_row_max;
    const i32 col_min = band->home_col_min, col_max = band->home_col_max;
    const i32 half_rows = (row_max - row_min) / 2, half_cols = (col_max - col_min) / 2;
    const i32 centre_row = (row_min + row_max + 1) / 2, centre_col = (col_min + col_max + 1) / 2;
    for (i32 t = 0; t < zone_placement_tries; ++t) {
        i32 dr = random_below(half_rows);
        if (!(random_next() & 1)) dr = -dr;
        i32 dc = random_below(half_cols);
        if (!(random_next() & 1)) dc = -dc;
        const i32 row = centre_row + dr, col = centre_col + dc;
        u->row = static_cast<u8>(row);
        u->col = static_cast<u8>(col);
        // The cell is judged before it is narrowed into the record's bytes:
        // a home area reaching past the map never wraps onto a cell inside it.
        if (cell_is_free(u, row, col)) return 1;
    }
    return 0;
}
