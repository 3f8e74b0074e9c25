#include "world/path_search.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

#include "units/thinking.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"

namespace {

using path_bytes = std::array<u8, path_slots>;

class PathSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(cell_map, 0, sizeof cell_map);
        walker = make_unit('A');
        ai_work_count = 0;
    }

    static unit make_unit(u8 kind) {
        unit u{};
        u.kind = kind;
        std::memset(u.path, 0x5A, sizeof u.path);  // a path the search must either keep or replace
        return u;
    }

    static void place(unit& u, i32 row, i32 col, i32 dest_row, i32 dest_col) {
        u.row = static_cast<u8>(row);
        u.col = static_cast<u8>(col);
        u.dest_row = static_cast<u8>(dest_row);
        u.dest_col = static_cast<u8>(dest_col);
    }

    static path_bytes path_of(const unit& u) {
        path_bytes p{};
        std::memcpy(p.data(), u.path, path_slots);
        return p;
    }

    static path_bytes expected_path(std::initializer_list<u8> steps) {
        path_bytes p{};
        p.fill(path_no_step);
        std::size_t i = 0;
        for (u8 s : steps) p[i++] = s;
        return p;
    }

    static void block_column(i32 col, u32 bit, i32 gap_row = -1) {
        for (i32 row = 0; row < cell_rows; ++row)
            if (row != gap_row) cell_at(row, col) |= bit;
    }

    static void block_neighbours(i32 row, i32 col, u32 bit) {
        for (i32 dir = 0; dir < direction_count; ++dir) {
            i32 r = 0, c = 0;
            if (step_dir(&r, &c, row, col, dir)) cell_at(r, c) |= bit;
        }
    }

    // Walks the written steps; checks every cell entered before the goal is
    // usable and returns where the walk ends.
    static void walk(const unit& u, u32 mask, i32 steps, i32* end_row, i32* end_col) {
        i32 r = u.row, c = u.col;
        for (i32 i = 0; i < steps; ++i) {
            ASSERT_LT(u.path[i], direction_count) << "step " << i;
            ASSERT_EQ(step_dir(&r, &c, r, c, u.path[i]), 1) << "step " << i;
            if (r != u.dest_row || c != u.dest_col) {
                ASSERT_EQ(cell_at(r, c) & mask, 0u) << "step " << i;
            }
        }
        *end_row = r;
        *end_col = c;
    }

    unit walker{};
};

// Between equally cheap ways the cell keeps the step found first: the queue
// order, then the expansion order (parity diagonals, west, east, north, south).
TEST_F(PathSearchTest, PathsAndTheirTieBreaks) {
    struct {
        i32 row, col, dest_row, dest_col;
        path_bytes path;
        i32 steps;
    } cases[] = {
        {10, 10, 10, 14, expected_path({4, 4, 4, 4}), 4},
        {10, 14, 10, 10, expected_path({0, 0, 0, 0}), 4},
        {20, 10, 10, 10, expected_path({2, 2, 2, 2, 2}), 5},
        {10, 10, 11, 10, expected_path({7}), 1},
        {10, 10, 12, 10, expected_path({6}), 1},
        {10, 10, 12, 11, expected_path({5, 5}), 2},
        {11, 10, 11, 12, expected_path({4, 4}), 2},
        // Three paths of cost 34 each (two diagonals and one south step):
        {10, 10, 14, 11, expected_path({5, 5, 6}), 3},
        {10, 10, 14, 9, expected_path({7, 7, 6}), 3},
        {11, 10, 15, 11, expected_path({5, 5, 6}), 3},
    };
    for (const auto& t : cases) {
        place(walker, t.row, t.col, t.dest_row, t.dest_col);
        EXPECT_EQ(find_path(&walker), t.steps) << t.row << "," << t.col << " -> " << t.dest_row << "," << t.dest_col;
        EXPECT_EQ(path_of(walker), t.path) << t.row << "," << t.col << " -> " << t.dest_row << "," << t.dest_col;
    }
}

struct cell_ref {
    i32 row, col;
};

// Two corridors of equal cost from the start to the goal on an otherwise
// blocked map: the path taken tells which first step the search expanded
// first.
TEST_F(PathSearchTest, EqualCorridorsFollowTheExpansionOrder) {
    struct {
        const char* what;
        cell_ref start, goal;
        std::vector<cell_ref> open;
        path_bytes path;
    } cases[] = {
        {"even row: north-west before north-east", {20, 10}, {16, 10},
         {{19, 10}, {19, 11}, {17, 10}, {17, 11}}, expected_path({1, 2, 3})},
        {"odd row: north-east before north-west", {21, 10}, {17, 10},
         {{20, 9}, {20, 10}, {18, 9}, {18, 10}}, expected_path({3, 2, 1})},
        {"even row: south-west before south-east", {10, 10}, {14, 10},
         {{11, 10}, {11, 11}, {13, 10}, {13, 11}}, expected_path({7, 6, 5})},
        {"odd row: south-east before south-west", {11, 10}, {15, 10},
         {{12, 10}, {12, 9}, {14, 10}, {14, 9}}, expected_path({5, 6, 7})},
        {"west before east", {10, 10}, {6, 10},
         {{10, 9}, {8, 9}, {6, 9}, {10, 11}, {8, 11}, {6, 11}}, expected_path({0, 2, 2, 4})},
        {"odd row: west before east", {11, 10}, {7, 10},
         {{11, 9}, {9, 9}, {7, 9}, {11, 11}, {9, 11}, {7, 11}}, expected_path({0, 2, 2, 4})},
        {"north before south", {10, 10}, {10, 8},
         {{8, 10}, {8, 9}, {8, 8}, {12, 10}, {12, 9}, {12, 8}}, expected_path({2, 0, 0, 6})},
    };
    for (const auto& t : cases) {
        for (u32& cell : cell_map) cell = cell_blocked;
        cell_at(t.start.row, t.start.col) = 0;
        cell_at(t.goal.row, t.goal.col) = 0;
        for (const cell_ref& c : t.open) cell_at(c.row, c.col) = 0;
        place(walker, t.start.row, t.start.col, t.goal.row, t.goal.col);
        EXPECT_GT(find_path(&walker), 0) << t.what;
        EXPECT_EQ(path_of(walker), t.path) << t.what;
    }
}

// Two rules that only show on cluttered maps: once the goal is reached no new
// cell is queued (so a cheaper way still unqueued is not found), and a queued
// cell is expanded with the cost it had when queued. Each map is an 8 x 8
// patch at rows and columns 20-27 of an otherwise blocked map; a search
// without the rule returns another path on it.
TEST_F(PathSearchTest, ClutteredPatchesPinTheQueueRules) {
    struct {
        const char* what;
        cell_ref start, goal;
        const char* patch;
        i32 steps;
        path_bytes path;
    } cases[] = {
        {"no queueing after the goal (66 where 64 exists)", {20, 23}, {27, 24},
         "....##.##.#..#..#....#.##...........#.......#....###.....##.....", 5, expected_path({7, 6, 6, 6, 4})},
        {"expansion with the queued cost", {20, 25}, {25, 23},
         "......##.#.###......#.....#.......#..#..#....##..#.#.#...#.#....", 5, expected_path({6, 7, 7, 7, 0})},
    };
    for (const auto& t : cases) {
        for (u32& cell : cell_map) cell = cell_blocked;
        for (i32 i = 0; i < 64; ++i) cell_at(20 + i / 8, 20 + i % 8) = t.patch[i] == '#' ? cell_blocked : 0;
        place(walker, t.start.row, t.start.col, t.goal.row, t.goal.col);
        EXPECT_EQ(find_path(&walker), t.steps) << t.what;
        EXPECT_EQ(path_of(walker), t.path) << t.what;
    }
}

TEST_F(PathSearchTest, LongPathWritesFifteenStepsAndReturnsItsLength) {
    place(walker, 100, 10, 100, 30);
    block_column(20, cell_blocked, 100);  // a one-cell gap on the straight line
    EXPECT_EQ(find_path(&walker), 20);
    path_bytes want{};
    want.fill(dir_east);
    want[15] = path_no_step;
    EXPECT_EQ(path_of(walker), want);
    EXPECT_EQ(ai_work_count, 1);
}

TEST_F(PathSearchTest, DetoursThroughANarrowGap) {
    place(walker, 100, 10, 100, 14);
    block_column(12, cell_blocked, 90);
    // Walk the written steps and re-plan from where they lead, as a walking
    // unit does, until the goal is reached; the route must pass the gap.
    bool passed_gap = false;
    for (i32 legs = 0; legs < 10 && (walker.row != 100 || walker.col != 14); ++legs) {
        ASSERT_GT(find_path(&walker), 0);
        i32 row = walker.row, col = walker.col;
        for (i32 i = 0; i < path_steps_written && walker.path[i] != path_no_step; ++i) {
            ASSERT_EQ(step_dir(&row, &col, row, col, walker.path[i]), 1);
            ASSERT_EQ(cell_at(row, col) & walker_mask, 0u);
            if (row == 90 && col == 12) passed_gap = true;
        }
        walker.row = static_cast<u8>(row);
        walker.col = static_cast<u8>(col);
    }
    EXPECT_EQ(walker.row, 100);
    EXPECT_EQ(walker.col, 14);
    EXPECT_TRUE(passed_gap);
}

TEST_F(PathSearchTest, NoPathLeavesAnEmptyPathAndCountsTheWork) {
    place(walker, 100, 10, 100, 30);
    block_column(20, cell_blocked);
    EXPECT_EQ(find_path(&walker), 0);
    path_bytes empty{};
    empty.fill(path_no_step);
    EXPECT_EQ(path_of(walker), empty);
    EXPECT_EQ(ai_work_count, 1);
}

TEST_F(PathSearchTest, RefusalsLeaveThePathAndTheWorkCountAlone) {
    struct {
        const char* what;
        i32 dest_row, dest_col;
        u32 goal_cell;
        i16 target;
        bool enclose;
    } cases[] = {
        {"own cell", 50, 50, 0, 0, false},
        {"blocked goal", 50, 60, cell_blocked, 0, false},
        {"goal held by another unit", 50, 60, 7, 0, false},
        {"goal held by another than the target", 50, 60, 7, 8, false},
        {"goal held while going for a map object", 50, 60, 7, -3, false},
        {"goal enclosed by blocked cells", 50, 60, 0, 0, true},
        {"goal off the grid", 50, 200, 0, 0, false},
    };
    for (const auto& t : cases) {
        std::memset(cell_map, 0, sizeof cell_map);
        unit u = make_unit('A');
        place(u, 50, 50, t.dest_row, t.dest_col);
        u.target = t.target;
        if (cell_on_grid(t.dest_row, t.dest_col)) cell_at(t.dest_row, t.dest_col) = t.goal_cell;
        if (t.enclose) block_neighbours(t.dest_row, t.dest_col, cell_blocked);
        const path_bytes before = path_of(u);
        ai_work_count = 0;
        EXPECT_EQ(find_path(&u), 0) << t.what;
        EXPECT_EQ(path_of(u), before) << t.what;
        EXPECT_EQ(ai_work_count, 0) << t.what;
    }
}

TEST_F(PathSearchTest, GoalHeldByTheTargetIsSearchedAndEntered) {
    place(walker, 50, 50, 50, 56);
    walker.target = 7;
    cell_at(50, 56) = 7;
    EXPECT_EQ(find_path(&walker), 6);
    i32 r = 0, c = 0;
    walk(walker, walker_mask, 6, &r, &c);
    EXPECT_EQ(r, 50);
    EXPECT_EQ(c, 56);
}

// A goal whose only usable neighbour is the searcher's own (occupied) cell:
// allowed when the goal holds the target, except from the diagonals of an
// even goal row.
TEST_F(PathSearchTest, OwnCellCountsAsTheGoalsNeighbourOnlyWhenItHoldsTheTarget) {
    struct {
        i32 dest_row, dest_col, dir_from_goal;
        i16 occupant;
        i32 steps;
    } cases[] = {
        {11, 10, dir_west, 2, 1},         {11, 10, dir_east, 2, 1},
        {11, 10, dir_north, 2, 1},        {11, 10, dir_south, 2, 1},
        {11, 10, dir_north_west, 2, 1},   {11, 10, dir_south_east, 2, 1},
        {10, 10, dir_north_west, 2, 0},   {10, 10, dir_south_east, 2, 0},
        {10, 10, dir_west, 2, 1},         {11, 10, dir_west, 0, 0},
    };
    for (const auto& t : cases) {
        std::memset(cell_map, 0, sizeof cell_map);
        unit u = make_unit('A');
        i32 row = 0, col = 0;
        ASSERT_EQ(step_dir(&row, &col, t.dest_row, t.dest_col, t.dir_from_goal), 1);
        place(u, row, col, t.dest_row, t.dest_col);
        u.target = 2;
        block_neighbours(t.dest_row, t.dest_col, cell_blocked);
        cell_at(row, col) = 1;  // the searcher's own id, still in its cell
        cell_at(t.dest_row, t.dest_col) = static_cast<u32>(t.occupant);
        EXPECT_EQ(find_path(&u), t.steps) << t.dest_row << "," << t.dest_col << " from " << t.dir_from_goal;
        if (t.steps) {
            EXPECT_EQ(u.path[0], opposite_direction(t.dir_from_goal));
        }
    }
}

TEST_F(PathSearchTest, PhantomsCrossBlockedCellsButNotWalls) {
    struct {
        u8 kind;
        u32 barrier;
        i32 steps;
    } cases[] = {
        {'A', cell_blocked, 0}, {'A', cell_wall, 20}, {'I', cell_blocked, 20},
        {'I', cell_wall, 0},    {'R', cell_blocked, 20}, {'R', cell_wall, 0},
    };
    for (const auto& t : cases) {
        std::memset(cell_map, 0, sizeof cell_map);
        unit u = make_unit(t.kind);
        place(u, 100, 10, 100, 30);
        block_column(20, t.barrier);
        const i32 n = (t.kind == 'I' || t.kind == 'R') ? find_path_ir(&u) : find_path(&u);
        EXPECT_EQ(n, t.steps) << t.kind << " barrier " << t.barrier;
    }
    // The goal refusal follows the same bits.
    std::memset(cell_map, 0, sizeof cell_map);
    unit phantom = make_unit('I');
    place(phantom, 100, 10, 100, 12);
    cell_at(100, 12) = cell_blocked;
    EXPECT_EQ(find_path_ir(&phantom), 2);
    cell_at(100, 12) = cell_wall;
    EXPECT_EQ(find_path_ir(&phantom), 0);
}

// Reachability by a plain flood: the goal is reachable when a usable cell
// reached from the start (or the start itself) lies next to it.
bool reachable(i32 row, i32 col, i32 goal_row, i32 goal_col, u32 mask) {
    std::vector<u8> seen(cell_count, 0);
    std::vector<i32> todo = {row * cell_cols + col};
    seen[todo[0]] = 1;
    while (!todo.empty()) {
        const i32 at = todo.back();
        todo.pop_back();
        for (i32 dir = 0; dir < direction_count; ++dir) {
            i32 r = 0, c = 0;
            if (!step_dir(&r, &c, at / cell_cols, at % cell_cols, dir)) continue;
            if (r == goal_row && c == goal_col) return true;
            const i32 next = r * cell_cols + c;
            if (seen[next] || (cell_map[next] & mask)) continue;
            seen[next] = 1;
            todo.push_back(next);
        }
    }
    return false;
}

// Many searches in a row over different maps: costs left by earlier searches
// must never hide a cell from a later one.
TEST_F(PathSearchTest, FindsAPathExactlyWhenTheGoalIsReachable) {
    std::mt19937 rng(7);
    for (i32 trial = 0; trial < 60; ++trial) {
        const u32 density = 20 + static_cast<u32>(trial % 4) * 5;
        for (u32& cell : cell_map) cell = (rng() % 100 < density) ? cell_blocked : 0;
        unit u = make_unit('A');
        place(u, static_cast<i32>(rng() % 256), static_cast<i32>(rng() % 160), static_cast<i32>(rng() % 256),
              static_cast<i32>(rng() % 160));
        if (u.row == u.dest_row && u.col == u.dest_col) continue;
        cell_at(u.row, u.col) = 0;
        cell_at(u.dest_row, u.dest_col) = 0;
        const i32 n = find_path(&u);
        EXPECT_EQ(n > 0, reachable(u.row, u.col, u.dest_row, u.dest_col, walker_mask)) << "trial " << trial;
        if (n <= 0) continue;
        i32 r = 0, c = 0;
        const i32 written = n < 15 ? n : 15;
        walk(u, walker_mask, written, &r, &c);
        if (n <= 15) {
            EXPECT_EQ(r, u.dest_row) << "trial " << trial;
            EXPECT_EQ(c, u.dest_col) << "trial " << trial;
        }
        EXPECT_EQ(u.path[written], path_no_step);
    }
}

TEST_F(PathSearchTest, SearchesAfterTheTableRefillBehaveLikeTheFirst) {
    // Lowering the base is always safe; let the next search reach 0.
    path_generation_base = path_base_step;
    const u32 refills = path_table_refills;
    place(walker, 10, 10, 14, 11);
    EXPECT_EQ(find_path(&walker), 3);
    EXPECT_EQ(path_table_refills, refills + 1);
    EXPECT_EQ(path_generation_base, path_base_start);
    EXPECT_EQ(path_of(walker), expected_path({5, 5, 6}));

    // From a fresh table the next refill comes 32,639 searches later. Keep
    // each search small: start and goal in a closed pocket.
    block_neighbours(50, 50, cell_blocked);
    cell_at(49, 50) = 0;  // the pocket: (50, 50) and its north-west neighbour
    block_neighbours(49, 50, cell_blocked);
    cell_at(50, 50) = 0;
    unit pocket = make_unit('A');
    place(pocket, 50, 50, 49, 50);
    for (i32 i = 1; i < 32639; ++i) ASSERT_EQ(find_path(&pocket), 1);
    EXPECT_EQ(path_table_refills, refills + 1);
    EXPECT_EQ(find_path(&pocket), 1);
    EXPECT_EQ(path_table_refills, refills + 2);
    EXPECT_EQ(find_path(&walker), 3);
    EXPECT_EQ(path_of(walker), expected_path({5, 5, 6}));
}

// A serpentine: walls two rows thick every seven rows, each open at one end
// in turn, so that crossing the map takes thousands of steps and the costs
// pass the 65,536 one search may use (and the 32,639 left after a refill).
void build_serpentine() {
    std::memset(cell_map, 0, sizeof cell_map);
    i32 wall = 0;
    for (i32 row = 6; row + 1 < cell_rows; row += 7, ++wall) {
        for (i32 col = 0; col < cell_cols; ++col) cell_at(row, col) = cell_at(row + 1, col) = cell_blocked;
        const i32 gap = (wall % 2) ? 0 : cell_cols - 1;
        cell_at(row, gap) = cell_at(row + 1, gap) = 0;
    }
}

TEST_F(PathSearchTest, PathsLongerThanTheCostWindowAreStillFound) {
    build_serpentine();
    unit down = make_unit('A'), up = make_unit('A');
    place(down, 0, 80, 255, 80);
    place(up, 255, 80, 0, 80);
    // Right after a refill, then twice in opposite directions (each search
    // leaves costs the next one must not mistake for its own), then on a
    // table first flooded from elsewhere.
    path_generation_base = path_base_step;
    const i32 n = find_path(&down);
    EXPECT_GT(n, 4680);
    const path_bytes first = path_of(down);
    EXPECT_EQ(find_path(&up), n);
    EXPECT_EQ(find_path(&down), n);
    EXPECT_EQ(path_of(down), first);
    unit elsewhere = make_unit('A');
    place(elsewhere, 130, 5, 250, 150);
    EXPECT_GT(find_path(&elsewhere), 0);
    EXPECT_EQ(find_path(&up), n);
    EXPECT_EQ(find_path(&down), n);
    EXPECT_EQ(path_of(down), first);
    i32 r = 0, c = 0;
    walk(down, walker_mask, path_steps_written, &r, &c);

    // Ordinary searches after it keep the usual cycle.
    std::memset(cell_map, 0, sizeof cell_map);
    place(walker, 10, 10, 14, 11);
    EXPECT_EQ(find_path(&walker), 3);
    EXPECT_EQ(path_of(walker), expected_path({5, 5, 6}));
    EXPECT_EQ(path_generation_base, path_base_start);
}

}  // namespace
