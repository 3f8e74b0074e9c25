// Placing groups: the party in formation around its entry cell, others
// inside their home areas.
#include "world/placement.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "data/random.h"
#include "support/animation_fixture.h"
#include "support/unit_records.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"

namespace {

// Tests of place_group and place_unit_in_zone on a world that test_support resets before each
// case. The Placement fixture builds the player's group at units 0 onward with party(), drops
// another group's unit on a cell with stranger(), and checks a cell against formation_offsets with
// formation_cell(). ZonePlacement gives group 4 a home area for unit 30 and predicts random_seed
// by replaying random_next. Results are read back through unit fields and through cell_map, where
// each occupied cell holds the occupying unit's index plus one.
constexpr i32 location = 7;
// Its occupant id in cell_map is stranger_index + 1, which several tests check stays in place
// after placement.
constexpr i32 stranger_index = 100;  // a unit of another group

class Placement : public ::testing::Test {
protected:
    // Tests that loop over cases call SetUp() again for each one, so that cell marks and unit
    // fields from an earlier case do not carry over.
    void SetUp() override { test_support::reset_movement_world(); }

    // The player's group of `members` at units 0.., standing elsewhere.
    group* party(i32 members, i32 anchor_row, i32 anchor_col, u8 facing) {
        // Members start at row 200, columns 10 + k, far from any anchor used here, so a member
        // that placement skips stays visibly where it was.
        group* g = player_group;
        g->first_unit = 0;
        g->count = static_cast<i8>(members);
        // This differs from `location` (7), so place_group treats the group as arriving somewhere
        // new; the re-placement test sets it equal on purpose.
        g->location_id = 3;
        // For the player's group the home minimum doubles as the entry cell (the anchor);
        // formation_cell reads the same two fields.
        g->home_row_min = static_cast<u16>(anchor_row);
        g->home_col_min = static_cast<u8>(anchor_col);
        g->entry_facing = facing;
        for (i32 k = 0; k < members; ++k) {
            unit* u = test_support::make_human(k);
            u->row = u->dest_row = 200;
            u->col = u->dest_col = static_cast<u8>(10 + k);
            u->path[0] = dir_east;
            // Target 44, walk action and a non-empty path are all values that placement is
            // expected to reset, or for an anchored leader to keep the target.
            u->target = 44;
            u->action = action_walk;
            // The leader's mode 0x21 is later expected as 0x20 and the others' mode as
            // mode_follow_leader; odd members have weapons drawn so both standing actions are
            // reached.
            u->mode = k == 0 ? 0x21 : unit_mode_attack;
            u->flags = k % 2 ? unit_flag_weapons_drawn : 0;
        }
        return g;
    }
    static unit* stranger(i32 row, i32 col) {
        unit* u = test_support::make_human(stranger_index);
        u->group_index = 5;
        u->row = static_cast<u8>(row);
        u->col = static_cast<u8>(col);
        // Registering the occupant makes the cell taken for placement, unlike just setting row and
        // col.
        cell_add_occupant(row, col, unit_id_of(u));
        return u;
    }
    // This excludes the outermost row and column on every side, which is why anchors on rows 0 and
    // 255 or columns 0 and 159 never keep the leader in place.
    static bool in_bounds(i32 row, i32 col) { return row >= 1 && row <= 254 && col >= 1 && col <= 158; }
    // Whether the cell is one of the six nearest formation cells of some sector.
    static bool formation_cell(const group* g, i32 row, i32 col, i32 sector = -1) {
        // The offset table is indexed by the anchor row's parity, and only the first
        // formation_placement_positions entries of a sector count as formation cells.
        const i32 parity = g->home_row_min & 1;
        for (i32 s = 0; s < formation_sectors; ++s) {
            if (sector >= 0 && s != sector) continue;
            for (i32 p = 0; p < formation_placement_positions; ++p) {
                const i8* o = formation_offsets[parity][s][p];
                if (g->home_row_min + o[0] == row && g->home_col_min + o[1] == col) return true;
            }
        }
        return false;
    }
};

// The formation table names the same cells around the anchor whatever the
// anchor's row parity, and its sectors are mirror images: sector 7 - s of
// sector s top to bottom, sector 3 - s (and 11 - s) left to right. Sectors 0
// and 1 of even rows thus give all 192 pairs, each checked by the pixel it
// moves the anchor by. One pair stands off the pattern in the table as it is
// given (odd rows, sector 4, position 10: (3, 2) where the pattern says
// (3, 3)) and is kept.
TEST(FormationTable, EverySectorIsTheMirrorOfSectorZeroOrOneOnBothRowParities) {
    struct shift {
        i32 dx, dy;
        bool operator==(const shift&) const = default;
    };
    // The anchor sits at row 100 + parity, column 80, and the offset is measured in pixels, so
    // rows of both parities can be compared on one scale.
    const auto moved = [](i32 parity, i32 sector, i32 position) {
        const i32 row = 100 + parity, col = 80;
        const i8* o = formation_offsets[parity][sector][position];
        i32 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        cell_to_pixel(&x0, &y0, row, col);
        cell_to_pixel(&x1, &y1, row + o[0], col + o[1]);
        return shift{x1 - x0, y1 - y0};
    };
    for (i32 parity = 0; parity < 2; ++parity) {
        for (i32 sector = 0; sector < formation_sectors; ++sector) {
            // Example: sector 5 gives lower, upper 2, right and base 1, so the expectation is
            // sector 1's shift with both dx and dy negated; sector 6 gives upper 1 and base 1,
            // with only dy negated.
            const bool lower = sector >= 4;                              // 4-7 mirror 3-0
            const i32 upper = lower ? 7 - sector : sector;               // 0-3
            const bool right = upper >= 2;                               // 2-3 mirror 1-0
            const i32 base = right ? 3 - upper : upper;                  // 0 or 1
            for (i32 position = 0; position < formation_positions; ++position) {
                SCOPED_TRACE(testing::Message() << "parity " << parity << ", sector " << sector << ", position "
                                                << position);
                // This is the one entry of the table that breaks the mirror pattern; its values
                // are pinned rather than checked against the mirror.
                if (parity == 1 && sector == 4 && position == 10) {
                    EXPECT_EQ(formation_offsets[1][4][10][0], 3);
                    EXPECT_EQ(formation_offsets[1][4][10][1], 2);
                    continue;
                }
                // The reference is always taken from even rows, so odd-row entries are checked
                // against even-row entries by the pixel shift they produce.
                const shift b = moved(0, base, position);
                const shift expected{right ? -b.dx : b.dx, lower ? -b.dy : b.dy};
                EXPECT_EQ(moved(parity, sector, position), expected);
            }
        }
    }
}

TEST_F(Placement, ThePartyStandsInFormationAroundItsEntryCell) {
    // leader_on_anchor is false whenever the anchor is blocked, occupied or on the grid's edge; in
    // those cases the leader must take a formation cell like the others.
    struct arrival {
        const char* what;
        i32 row, col;
        bool block_anchor, occupy_anchor, block_ring;
        bool leader_on_anchor;
    } cases[] = {
        {"open ground, even row", 40, 60, false, false, false, true},
        {"open ground, odd row", 41, 60, false, false, false, true},
        {"a blocked anchor: the leader joins the formation", 40, 60, true, false, false, false},
        {"an occupied anchor", 41, 60, false, true, false, false},
        {"an anchor on row 0", 0, 60, false, false, false, false},
        {"an anchor on row 255", 255, 60, false, false, false, false},
        {"an anchor on column 0", 40, 0, false, false, false, false},
        {"an anchor on column 159", 41, 159, false, false, false, false},
        {"near the top edge", 2, 80, false, false, false, true},
        {"near the left edge, odd row", 3, 1, false, false, false, true},
        {"the nearest cells blocked", 40, 60, false, false, true, true},
        {"the nearest cells blocked, odd row", 41, 61, false, false, true, true},
    };
    for (const arrival& c : cases) {
        SCOPED_TRACE(c.what);
        // Each arrival is checked for three facings, and the seed is changed along with the
        // facing.
        for (u8 facing : {u8{0}, u8{3}, u8{6}}) {
            SCOPED_TRACE(testing::Message() << "facing " << int(facing));
            SetUp();
            random_seed = 17u + facing;
            group* g = party(5, c.row, c.col, facing);
            if (c.block_anchor) cell_at(c.row, c.col) |= cell_blocked;
            if (c.occupy_anchor) stranger(c.row, c.col);
            // Blocking every neighbour of the anchor forces members onto formation cells beyond
            // the nearest ring.
            if (c.block_ring) {
                for (i32 dir = 0; dir < direction_count; ++dir) {
                    i32 r = 0, k = 0;
                    if (step_dir(&r, &k, c.row, c.col, dir)) cell_at(r, k) |= cell_blocked;
                }
            }
            place_group(g, location);
            EXPECT_EQ(g->location_id, location);

            std::set<std::pair<i32, i32>> taken;
            for (i32 k = 0; k < 5; ++k) {
                SCOPED_TRACE(testing::Message() << "member " << k);
                const unit* u = &units[k];
                const bool on_anchor = k == 0 && c.leader_on_anchor;
                EXPECT_TRUE(in_bounds(u->row, u->col));
                if (on_anchor) {
                    EXPECT_EQ(u->row, c.row);
                    EXPECT_EQ(u->col, c.col);
                    EXPECT_EQ(u->target, 44) << "the leader keeps its target";
                } else {
                    EXPECT_TRUE(formation_cell(g, u->row, u->col));
                    EXPECT_EQ(u->target, 0);
                }
                // insert returns false for a pair already in the set, so this asserts that no two
                // members share a cell.
                EXPECT_TRUE(taken.insert({u->row, u->col}).second) << "one member a cell";
                EXPECT_EQ(cell_occupant_id(cell_at(u->row, u->col)), k + 1);
                EXPECT_EQ(cell_at(u->row, u->col) & cell_blocked, 0u);
                EXPECT_EQ(u->dest_row, u->row);
                EXPECT_EQ(u->dest_col, u->col);
                EXPECT_EQ(u->facing, facing);
                EXPECT_EQ(u->path[0], path_end);
                EXPECT_EQ(u->action, (u->flags & unit_flag_weapons_drawn) ? action_stand : action_stand_sheathed);
                EXPECT_EQ(u->mode, k == 0 ? 0x20 : mode_follow_leader) << "only the others follow the hero";
            }
            // A stranger standing on the anchor keeps its mark; placement must not overwrite it.
            if (c.occupy_anchor) {
                EXPECT_EQ(cell_occupant_id(cell_at(c.row, c.col)), stranger_index + 1);
            }
        }
    }
}

// Member 0 takes the anchor, so member 1 is the first placed in formation.
TEST_F(Placement, TheFirstMemberTriesTheSectorBehindTheArrivalFirst) {
    for (u32 seed = 1; seed < 60; ++seed) {
        SetUp();
        random_seed = seed;
        const u8 facing = static_cast<u8>(seed % 8);
        group* g = party(2, 80, 80, facing);
        place_group(g, location);
        // Example: facing 3 gives behind 7, and sector (7 + 7) % 8 = 6 is also accepted.
        const i32 behind = (facing + 4) % 8;
        const unit* u = &units[1];
        EXPECT_TRUE(formation_cell(g, u->row, u->col, behind) || formation_cell(g, u->row, u->col, (behind + 7) % 8))
            << "seed " << seed;
    }
}

TEST_F(Placement, AFullFormationStillFindsTheNearestFreeCell) {
    group* g = party(3, 40, 60, 2);
    // This blocks the 21 by 11 block around the anchor, leaving only the anchor free, so all
    // formation cells are unusable.
    for (i32 r = 30; r <= 50; ++r)
        for (i32 k = 55; k <= 65; ++k)
            if (r != 40 || k != 60) cell_at(r, k) |= cell_blocked;
    EXPECT_EQ(place_group(g, location), 1);
    EXPECT_EQ(units[0].row, 40);
    EXPECT_EQ(units[0].col, 60);
    // Both others stand just outside the blocked block, each on a cell of its own.
    for (i32 k = 1; k < 3; ++k) {
        const unit& u = units[k];
        EXPECT_EQ(cell_occupant_id(cell_at(u.row, u.col)), k + 1);
        EXPECT_EQ(cell_at(u.row, u.col) & cell_blocked, 0u);
        EXPECT_LE(cell_distance(u.row, u.col, 40, 60), 12);
        EXPECT_EQ(u.mode, mode_follow_leader);
    }
    // row * 256 + col gives each cell one number, which lets a single comparison check that the
    // two members stand on different cells.
    EXPECT_NE(units[1].row * 256 + units[1].col, units[2].row * 256 + units[2].col);
}

// The whole map is blocked except the anchor; the leader still gets the anchor, while member 1
// finds nothing and place_group returns 0.
TEST_F(Placement, WithNoFreeCellAtAllAMemberStaysWhereItWasUnmarked) {
    group* g = party(2, 40, 60, 2);
    for (u32& cell : cell_map) cell |= cell_blocked;
    cell_at(40, 60) &= ~cell_blocked;
    EXPECT_EQ(place_group(g, location), 0) << "a member found no cell";
    EXPECT_EQ(units[0].row, 40);
    EXPECT_EQ(units[1].row, 200);
    EXPECT_EQ(units[1].col, 11);
    EXPECT_EQ(cell_occupant_id(cell_at(200, 11)), 0);
    EXPECT_EQ(units[1].action, action_walk) << "not touched";
}

// A removed leader and a dying member are skipped without counting as failures, so the result is
// still 1 and the anchor stays unmarked.
TEST_F(Placement, MembersThatCannotActAreLeftAlone) {
    group* g = party(3, 40, 60, 2);
    units[0].kind = kind_removed;  // the leader is gone
    units[2].action = action_dying_second;
    EXPECT_EQ(place_group(g, location), 1) << "those who cannot act need no cell";
    EXPECT_EQ(units[0].row, 200) << "a dead leader does not take the anchor";
    EXPECT_EQ(cell_occupant_id(cell_at(40, 60)), 0);
    EXPECT_EQ(units[0].action, action_walk);
    EXPECT_EQ(units[2].row, 200);
    EXPECT_EQ(units[2].action, action_dying_second);
    EXPECT_EQ(cell_occupant_id(cell_at(units[1].row, units[1].col)), 2);
    EXPECT_TRUE(formation_cell(g, units[1].row, units[1].col));
}

// With location_id already equal to `location`, the group is placed again, and only marks left by
// its own members may be cleared.
TEST_F(Placement, PlacedAfreshOnTheSameLocationOnlyItsOwnMarksAreCleared) {
    group* g = party(3, 40, 60, 2);
    g->location_id = location;
    // Member 1 may stand again where it stood; member 2's old cell has been
    // taken by a stranger since (the map was read anew).
    units[1].row = 39;
    units[1].col = 60;
    // Occupant id 2 is member 1's own mark, so that cell counts as free for member 1.
    cell_add_occupant(39, 60, 2);
    units[2].row = 20;
    units[2].col = 20;
    stranger(20, 20);
    for (i32 r = 30; r <= 50; ++r)
        for (i32 k = 55; k <= 65; ++k)
            if ((r != 40 || k != 60) && (r != 39 || k != 60)) cell_at(r, k) |= cell_blocked;
    place_group(g, location);
    EXPECT_EQ(cell_occupant_id(cell_at(20, 20)), stranger_index + 1);
    EXPECT_EQ(units[1].row, 39);
    EXPECT_EQ(units[1].col, 60);
    EXPECT_EQ(cell_occupant_id(cell_at(39, 60)), 2);
    EXPECT_FALSE(units[2].row == 20 && units[2].col == 20);
    EXPECT_EQ(cell_occupant_id(cell_at(units[2].row, units[2].col)), 3);
}

// A group other than the player's; its members' mode keeps bit 0x80 while unit_mode_patrol is
// cleared.
TEST_F(Placement, AnotherGroupsMembersKeepTheirOrdersBits) {
    group* g = &groups[9];
    g->first_unit = 50;
    g->count = 2;
    g->home_row_min = 60;
    g->home_col_min = 30;
    for (i32 k = 0; k < 2; ++k) {
        unit* u = test_support::make_human(50 + k);
        u->group_index = 9;
        u->mode = 0x80 | unit_mode_patrol;
    }
    place_group(g, location);
    EXPECT_EQ(units[50].mode, 0x80);
    EXPECT_EQ(units[51].mode, 0x80);
    EXPECT_EQ(units[50].row, 60);
}

class ZonePlacement : public Placement {
protected:
    // The home area goes on group 4 and the unit on index 30; dest is set to (1, 2) so the tests
    // can show that zone placement leaves dest alone.
    unit* member(i32 row_min, i32 row_max, i32 col_min, i32 col_max) {
        group* g = &groups[4];
        g->home_row_min = static_cast<u16>(row_min);
        g->home_row_max = static_cast<u16>(row_max);
        g->home_col_min = static_cast<u8>(col_min);
        g->home_col_max = static_cast<u8>(col_max);
        unit* u = test_support::make_human(30);
        u->group_index = 4;
        u->dest_row = 1;
        u->dest_col = 2;
        return u;
    }
    // This replays `draws` calls of random_next from `seed` and restores random_seed afterwards,
    // so the prediction has no effect on the test's own draws.
    static u32 seed_after_draws(u32 seed, i32 draws) {
        const u32 kept = random_seed;
        random_seed = seed;
        for (i32 n = 0; n < draws; ++n) random_next();
        const u32 after = random_seed;
        random_seed = kept;
        return after;
    }
};

TEST_F(ZonePlacement, AUnitLandsOnAFreeCellInsideItsHomeArea) {
    // Blocked cells on every second row of column 44, plus a stranger at (20, 45), inside the
    // area, so that some draws land on cells that cannot be used.
    for (i32 r = 10; r <= 30; r += 2) cell_at(r, 44) |= cell_blocked;
    stranger(20, 45);
    for (u32 seed = 1; seed < 200; ++seed) {
        unit* u = member(10, 30, 40, 50);
        random_seed = seed;
        ASSERT_EQ(place_unit_in_zone(u), 1);
        EXPECT_GE(u->row, 10);
        EXPECT_LE(u->row, 30);
        EXPECT_GE(u->col, 40);
        EXPECT_LE(u->col, 50);
        EXPECT_EQ(cell_is_free(u, u->row, u->col), 1);
        EXPECT_EQ(cell_occupant_id(cell_at(u->row, u->col)), 0) << "the cell map is not touched";
        EXPECT_EQ(u->dest_row, 1);
        EXPECT_EQ(u->dest_col, 2);
    }
}

// An area with no room either side of its centre (half sizes 0) tries only
// the centre cell, and gives up after a hundred tries when it is taken. The
// centre rounds up: rows 10-11 have theirs on row 11, whose neighbour row 10
// is never tried.
TEST_F(ZonePlacement, AnAreaWithoutRoomTriesOnlyItsCentreAndGivesUpAfterAHundredTries) {
    struct area_case {
        i32 row_min, row_max, col_min, col_max;
        i32 centre_row, centre_col;
    } cases[] = {{70, 70, 33, 33, 70, 33}, {10, 11, 20, 20, 11, 20}, {30, 30, 20, 21, 30, 21}};
    for (const area_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rows " << c.row_min << "-" << c.row_max << ", columns " << c.col_min
                                        << "-" << c.col_max);
        SetUp();
        unit* u = member(c.row_min, c.row_max, c.col_min, c.col_max);
        random_seed = 9;
        EXPECT_EQ(place_unit_in_zone(u), 1);
        EXPECT_EQ(u->row, c.centre_row);
        EXPECT_EQ(u->col, c.centre_col);
        // Each try uses two random draws, for the two signs; with half sizes 0 no offset is drawn.
        EXPECT_EQ(random_seed, seed_after_draws(9, 2)) << "two sign draws, no offsets";

        stranger(c.centre_row, c.centre_col);  // every other cell of the area stays free
        random_seed = 9;
        EXPECT_EQ(place_unit_in_zone(u), 0);
        EXPECT_EQ(u->row, c.centre_row);
        EXPECT_EQ(u->col, c.centre_col);
        // After zone_placement_tries failed tries, the seed has advanced by two draws per try.
        EXPECT_EQ(random_seed, seed_after_draws(9, 2 * zone_placement_tries));
    }
}

TEST_F(ZonePlacement, AnAreaPastTheMapNeverWrapsOntoItsCells) {
    // Rows 260-300 do not exist; narrowed to a byte they would name free rows 4-44.
    unit* u = member(260, 300, 40, 50);
    random_seed = 4;
    EXPECT_EQ(place_unit_in_zone(u), 0);
    // For an area running from row 240 past the map's last row, any successful placement must fall
    // on row 240 or below it on the map.
    groups[4].home_row_min = 240;
    groups[4].home_row_max = 270;
    for (u32 seed = 1; seed < 50; ++seed) {
        random_seed = seed;
        if (place_unit_in_zone(u)) {
            EXPECT_GE(u->row, 240);
        }
    }
    // A group index with no group behind it makes placement fail and return 0.
    u->group_index = 255;  // no such group
    EXPECT_EQ(place_unit_in_zone(u), 0);
}

}  // namespace
