#include "world/geometry.h"

#include <gtest/gtest.h>

#include <cstring>

#include "units/units.h"
#include "view/camera.h"
#include "world/cell_map.h"

namespace {

TEST(Directions, StepThenOppositeReturnsOnBothParities) {
    for (i32 row : {0, 1, 2, 3, 128, 129, 254, 255}) {
        for (i32 col : {0, 1, 80, 158, 159}) {
            for (i32 dir = 0; dir < direction_count; ++dir) {
                i32 r = -1, c = -1;
                if (!step_dir(&r, &c, row, col, dir)) continue;
                i32 back_r = -1, back_c = -1;
                ASSERT_EQ(step_dir(&back_r, &back_c, r, c, opposite_direction(dir)), 1);
                EXPECT_EQ(back_r, row) << row << "," << col << " dir " << dir;
                EXPECT_EQ(back_c, col) << row << "," << col << " dir " << dir;
            }
        }
    }
}

TEST(Directions, StepsLeadToTheNeighbourPixels) {
    // Each step moves the cell centre the way its name says: the diagonals by
    // half a cell across and one row, west and east by a cell, north and
    // south by two rows.
    const i32 expected_dx[8] = {-58, -29, 0, 29, 58, 29, 0, -29};
    const i32 expected_dy[8] = {0, -16, -32, -16, 0, 16, 32, 16};
    for (i32 row : {10, 11}) {
        i32 x0 = 0, y0 = 0;
        cell_to_pixel(&x0, &y0, row, 50);
        for (i32 dir = 0; dir < direction_count; ++dir) {
            i32 r = 0, c = 0, x = 0, y = 0;
            ASSERT_EQ(step_dir(&r, &c, row, 50, dir), 1);
            cell_to_pixel(&x, &y, r, c);
            EXPECT_EQ(x - x0, expected_dx[dir]) << "row " << row << " dir " << dir;
            EXPECT_EQ(y - y0, expected_dy[dir]) << "row " << row << " dir " << dir;
        }
    }
}

struct step_case {
    i32 row, col, dir;
    i32 ok, out_row, out_col;
};

TEST(Directions, StepDirAtTheGridEdges) {
    const step_case cases[] = {
        {255, 10, dir_south, 0, 0, 0},       {255, 10, dir_south_east, 0, 0, 0},
        {254, 10, dir_south, 0, 0, 0},       {254, 10, dir_south_west, 1, 255, 10},
        {0, 10, dir_north, 0, 0, 0},         {0, 10, dir_north_west, 0, 0, 0},
        {1, 10, dir_north, 0, 0, 0},         {2, 10, dir_north, 1, 0, 10},
        {10, 0, dir_west, 0, 0, 0},          {11, 0, dir_north_west, 0, 0, 0},
        {11, 0, dir_south_west, 0, 0, 0},    {10, 0, dir_north_west, 1, 9, 0},
        {10, 159, dir_east, 0, 0, 0},        {10, 159, dir_north_east, 0, 0, 0},
        {11, 159, dir_north_east, 1, 10, 159}, {11, 159, dir_south_east, 1, 12, 159},
        {10, 10, -1, 0, 0, 0},               {10, 10, 8, 0, 0, 0},
    };
    for (const step_case& t : cases) {
        i32 r = 0, c = 0;
        EXPECT_EQ(step_dir(&r, &c, t.row, t.col, t.dir), t.ok) << t.row << "," << t.col << " dir " << t.dir;
        if (t.ok) {
            EXPECT_EQ(r, t.out_row);
            EXPECT_EQ(c, t.out_col);
        }
    }
}

// Points strictly inside a diamond of half width w and half height h.
struct offset {
    i32 dx, dy;
};

TEST(PixelToCell, EveryPointInsideADiamondFindsItsCell) {
    const offset inside[] = {{0, 0},   {-28, 0},  {28, 0},  {0, -15}, {0, 15},
                             {-14, -7}, {14, -7}, {-14, 7}, {14, 7}};
    for (i32 row = 0; row < cell_rows; ++row) {
        for (i32 col = 0; col < cell_cols; ++col) {
            i32 x = 0, y = 0;
            cell_to_pixel(&x, &y, row, col);
            for (const offset& o : inside) {
                i32 r = -1, c = -1;
                pixel_to_cell(&r, &c, x + o.dx, y + o.dy);
                ASSERT_EQ(r, row) << "cell " << row << "," << col << " offset " << o.dx << "," << o.dy;
                ASSERT_EQ(c, col) << "cell " << row << "," << col << " offset " << o.dx << "," << o.dy;
            }
        }
    }
}

struct pixel_case {
    i32 x, y, row, col;
};

TEST(PixelToCell, EdgesAndClamping) {
    const pixel_case cases[] = {
        {58, 0, 0, 0},          // top vertex of cell (0, 0): centre column keeps y / 16
        {87, 16 * 7, 7, 1},     // top vertex of (7, 1): the centre column keeps y / 16
        {58, 16 * 7, 6, 0},     // left of it, above its upper-left edge: the row above
        {0, 0, 0, 0},           // left of x = 29 on an even row: clamped
        {10, 20, 0, 0},         // upper-left of (1, 0) but no row above it
        {-500, -500, 0, 0},     // negative coordinates
        {-1, 100, 5, 0},        // just left of the map, odd row
        {100000, 100000, 255, 159},
        {9309, 8, 0, 159},      // right of the last cell of row 0
        {9400, 30, 1, 159},     // right of the last odd cell
        {29, 4111, 255, 0},     // bottom vertex of (255, 0)
    };
    for (const pixel_case& t : cases) {
        i32 r = -1, c = -1;
        pixel_to_cell(&r, &c, t.x, t.y);
        EXPECT_EQ(r, t.row) << t.x << "," << t.y;
        EXPECT_EQ(c, t.col) << t.x << "," << t.y;
    }
}

TEST(PixelToTile, EveryPointInsideATileFindsItsTile) {
    const offset inside[] = {{0, 0}, {-56, 0}, {56, 0}, {0, -30}, {0, 30}, {-28, -15}, {28, 15}, {-28, 15}, {28, -15}};
    for (i32 row = 0; row < tile_rows; ++row) {
        for (i32 col = 0; col < tile_cols; ++col) {
            const i32 x = 116 * col + ((row & 1) ? 116 : 58);
            const i32 y = 32 * row + 32;
            for (const offset& o : inside) {
                i32 r = -1, c = -1;
                pixel_to_tile(&r, &c, x + o.dx, y + o.dy);
                ASSERT_EQ(r, row) << "tile " << row << "," << col << " offset " << o.dx << "," << o.dy;
                ASSERT_EQ(c, col) << "tile " << row << "," << col << " offset " << o.dx << "," << o.dy;
            }
        }
    }
}

TEST(PixelToTile, Clamping) {
    const pixel_case cases[] = {
        {-100, -100, 0, 0},
        {0, 40, 0, 0},        // left of the first odd tile's diamond, row 1 band
        {58, 0, 0, 0},        // top vertex of tile (0, 0)
        {116, 32, 1, 0},      // centre column of the first odd tile: row 32 / 32 kept
        {100000, 100000, 159, 79},
        {9280, 5150, 159, 79},
    };
    for (const pixel_case& t : cases) {
        i32 r = -1, c = -1;
        pixel_to_tile(&r, &c, t.x, t.y);
        EXPECT_EQ(r, t.row) << t.x << "," << t.y;
        EXPECT_EQ(c, t.col) << t.x << "," << t.y;
    }
}

struct direction_case {
    i32 target_row, target_col, origin_row, origin_col, dir;
};

TEST(DirectionTo, TableOfCases) {
    const direction_case cases[] = {
        {10, 10, 10, 10, dir_south},        // the origin itself
        {8, 10, 10, 10, dir_north},         // two rows up
        {12, 10, 10, 10, dir_south},        // two rows down
        {10, 10, 11, 10, dir_north_east},   // same column, odd origin, above
        {12, 10, 11, 10, dir_south_east},   // same column, odd origin, below
        {9, 10, 10, 10, dir_north_west},    // same column, even origin, above
        {11, 10, 10, 10, dir_south_west},   // same column, even origin, below
        {10, 20, 10, 10, dir_east},
        {10, 0, 10, 10, dir_west},
        {12, 14, 10, 10, dir_east},         // R = 2 <= K / 2 = 2: sideways
        {13, 14, 10, 10, dir_south_east},   // R = 3 > 2
        {30, 14, 10, 10, dir_south},        // K = 4 < R / 4 = 5
        {30, 15, 10, 10, dir_south_east},   // K = 5: downward the tie is not vertical
        {30, 5, 10, 10, dir_south_west},
        {10, 15, 30, 10, dir_north},        // K = 5 = R / 4: upward the vertical wins
        {10, 5, 30, 10, dir_north},
        {10, 16, 30, 10, dir_north_east},
        {10, 4, 30, 10, dir_north_west},
        {10, 9, 13, 10, dir_north_west},    // short distances
        {16, 11, 13, 10, dir_south_east},
    };
    for (const direction_case& t : cases)
        EXPECT_EQ(direction_to(t.target_row, t.target_col, t.origin_row, t.origin_col), t.dir)
            << "target " << t.target_row << "," << t.target_col << " origin " << t.origin_row << ","
            << t.origin_col;
}

TEST(NeighbourDirection, FindsTheStepToEveryNeighbour) {
    for (i32 row : {0, 1, 2, 100, 101, 254, 255}) {
        for (i32 col : {0, 1, 100, 159}) {
            for (i32 dir = 0; dir < direction_count; ++dir) {
                i32 r = 0, c = 0;
                if (!step_dir(&r, &c, row, col, dir)) continue;
                EXPECT_EQ(neighbour_direction(r, c, row, col), dir) << row << "," << col << " dir " << dir;
            }
        }
    }
    EXPECT_EQ(neighbour_direction(20, 20, 10, 10), dir_north_west);  // not adjacent: the fallback
}

TEST(CellDistance, TableOfCases) {
    struct {
        i32 r1, c1, r2, c2, distance;
    } cases[] = {
        {10, 10, 13, 12, 4}, {10, 10, 11, 11, 1}, {10, 10, 10, 10, 0}, {0, 0, 0, 5, 5},
        {0, 0, 2, 2, 3},     {5, 5, 0, 4, 5},     {0, 0, 255, 159, 256},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(cell_distance(t.r1, t.c1, t.r2, t.c2), t.distance);
        EXPECT_EQ(cell_distance(t.r2, t.c2, t.r1, t.c1), t.distance);
    }
}

TEST(TurnTowards, OneStepTheShorterWayClockwiseOnOpposites) {
    struct {
        i8 facing;
        i32 dir;
        i8 result;
    } cases[] = {
        {0, 4, 1}, {0, 5, 7}, {7, 1, 0}, {3, 2, 2}, {2, 3, 3}, {6, 1, 7}, {4, 0, 5}, {1, 6, 0}, {5, 1, 6},
    };
    for (const auto& t : cases) {
        unit u{};
        u.facing = t.facing;
        turn_towards(&u, t.dir);
        EXPECT_EQ(u.facing, t.result) << int(t.facing) << " toward " << t.dir;
    }
}

class CellMapTest : public ::testing::Test {
protected:
    void SetUp() override { std::memset(cell_map, 0, sizeof cell_map); }
};

TEST_F(CellMapTest, CellIsFreeByKind) {
    cell_at(5, 5) = cell_blocked;
    cell_at(5, 6) = cell_wall;
    cell_at(5, 7) = 3;  // occupied by unit 3
    cell_at(5, 8) = cell_pile | cell_see_through | cell_indoors | cell_exit | cell_zone;
    struct {
        i32 col;
        i32 walker, phantom;
    } cases[] = {{5, 0, 1}, {6, 1, 0}, {7, 0, 0}, {8, 1, 1}, {9, 1, 1}};
    unit walker{}, phantom{}, dragon{};
    walker.kind = 'A';
    phantom.kind = 'I';
    dragon.kind = 'R';
    for (const auto& t : cases) {
        EXPECT_EQ(cell_is_free(&walker, 5, t.col), t.walker) << t.col;
        EXPECT_EQ(cell_is_free(&phantom, 5, t.col), t.phantom) << t.col;
        EXPECT_EQ(cell_is_free(&dragon, 5, t.col), t.phantom) << t.col;
    }
    EXPECT_EQ(cell_is_free(&walker, -1, 0), 0);
    EXPECT_EQ(cell_is_free(&walker, 0, 160), 0);
}

TEST_F(CellMapTest, OccupantLeavesTheOtherBits) {
    cell_at(3, 4) = cell_blocked | cell_wall | cell_exit | 0x123;
    cell_clear_occupant(3, 4);
    EXPECT_EQ(cell_at(3, 4), cell_blocked | cell_wall | cell_exit);
    cell_add_occupant(3, 4, 2000);
    EXPECT_EQ(cell_occupant_id(cell_at(3, 4)), 2000);
    EXPECT_EQ(cell_at(3, 4) & ~cell_occupant, cell_blocked | cell_wall | cell_exit);
    cell_at(0, 0) = 7u << 16;
    EXPECT_EQ(cell_zone_of(cell_at(0, 0)), 7);
}

TEST(SoundPan, SixtyTwoAndAHalfPerColumnFromTheViewColumn) {
    view_cell_col = 20;
    EXPECT_EQ(sound_pan(0, 25), 0);
    EXPECT_EQ(sound_pan(0, 26), 62);
    EXPECT_EQ(sound_pan(0, 24), -62);
    EXPECT_EQ(sound_pan(0, 27), 125);
    EXPECT_EQ(sound_pan(0, 22), -187);
    EXPECT_EQ(sound_pan(0, 185), 10000);  // not clamped
    EXPECT_EQ(sound_pan(0, 186), 10062);
}

TEST(SoundVolume, FallsWithDistanceFromTheViewCentre) {
    i32 x = 0, y = 0;
    cell_to_pixel(&x, &y, 40, 30);
    struct {
        i32 dx, dy, volume;
    } cases[] = {
        {0, 0, 0},          {1, 0, -4},         {1024, 0, -5000},   {0, -1024, -5000},
        {2048, 0, -10000},  {2049, 0, -10000},  {3000, 3000, -10000}, {300, 400, -2441},
    };
    for (const auto& t : cases) {
        // The cell lies (dx, dy) from the centre of the visible map area.
        view_x = x + t.dx - 442;
        view_y = y + t.dy - 354;
        EXPECT_EQ(sound_volume(40, 30), t.volume) << t.dx << "," << t.dy;
    }
}

}  // namespace
