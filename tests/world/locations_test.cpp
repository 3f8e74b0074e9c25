// The location table: its names as stored, and its icons, lights and flags
// by the lists they were given in.
#include <gtest/gtest.h>

#include <string>

#include "base/cp866.h"
#include "world/locations.h"

namespace {

// An inclusive range of table rows: both ends count, so {20, 20} names the single row 20.
struct row_range {
    i32 first, last;
};

// True when the row falls inside any of the listed ranges. A row outside all of them leaves the
// caller's default of 0 standing.
bool in(const std::initializer_list<row_range>& ranges, i32 row) {
    for (const row_range& r : ranges)
        if (row >= r.first && row <= r.last) return true;
    return false;
}

// Each row's flags must be 0 unless it appears in one of the four lists. The lists share no rows,
// so the order of the ifs decides nothing. Rows 76, 78 and 83 are left out of the third list and
// carry 7.
TEST(LocationTable, FlagsByRow) {
    for (i32 row = 0; row < location_count; ++row) {
        u16 expected = 0;
        if (in({{1, 2}, {97, 99}}, row)) expected = 1;
        if (in({{20, 20}, {22, 22}, {28, 29}, {34, 36}, {50, 50}}, row)) expected = 2;
        if (in({{59, 63}, {65, 65}, {68, 75}, {77, 77}, {79, 81}, {84, 87}, {91, 96}}, row)) expected = 3;
        if (in({{76, 76}, {78, 78}, {83, 83}}, row)) expected = 7;
        // The unary plus promotes the narrow field to int, so a failing row prints its value as a
        // number.
        EXPECT_EQ(+locations[row].flags, expected) << row;
    }
}

// At most one entry covers any row, so the inner loop settles on that entry's icon or keeps 0. Row
// 19 is the only row whose icon is also shifted.
TEST(LocationTable, IconsByRow) {
    const struct {
        row_range rows;
        u16 icon;
    } icons[] = {{{4, 4}, 254},   {{5, 5}, 258},   {{6, 6}, 255},   {{7, 7}, 260},   {{8, 11}, 256},
                 {{12, 12}, 200}, {{14, 14}, 260}, {{15, 17}, 256}, {{18, 18}, 265}, {{19, 19}, 256},
                 {{26, 26}, 253}, {{28, 28}, 259}, {{29, 29}, 234}, {{34, 35}, 259}, {{36, 36}, 233},
                 {{45, 45}, 264}, {{47, 47}, 257}, {{50, 54}, 264}};
    for (i32 row = 0; row < location_count; ++row) {
        u16 expected = 0;
        for (const auto& i : icons)
            if (in({i.rows}, row)) expected = i.icon;
        EXPECT_EQ(+locations[row].icon, expected) << row;
        EXPECT_EQ(+locations[row].icon_dx, row == 19 ? 1 : 0) << row;
        EXPECT_EQ(+locations[row].icon_dy, 0) << row;
        // The name field holds the row's own index, so row 76 must hold 76.
        EXPECT_EQ(+locations[row].name, static_cast<u32>(row));
        // A ship sprite is set exactly on rows 4 through 6 and on no other row.
        EXPECT_EQ(locations[row].ship_sprite != 0, row >= 4 && row <= 6) << row;
    }
}

TEST(LocationTable, LightsByRowAsBlueGreenRedNight) {
    // Packs four values with blue in the low byte, then green, red and night in the top byte.
    // Negatives wrap through u8. For example, light(-70, -50, 0, 0) gives 0xBA | 0xCE << 8 =
    // 0x0000CEBA.
    auto light = [](i32 b, i32 g, i32 r, i32 n) {
        return static_cast<u32>(static_cast<u8>(b) | static_cast<u8>(g) << 8 | static_cast<u8>(r) << 16 | n << 24);
    };
    for (i32 row = 0; row < location_count; ++row) {
        u32 expected = 0;
        if (in({{23, 23}, {27, 27}, {37, 37}, {39, 39}}, row)) expected = 0x00FFFFFF;
        if (in({{24, 24}, {53, 53}}, row)) expected = light(-70, -50, 0, 0);
        if (row == 25) expected = 0x01ECECCE;
        if (row == 31) expected = light(0, 0, -70, 0);
        if (row == 32) expected = light(-70, -1, -20, 0);
        if (row == 33) expected = light(-50, -50, 0, 0);
        if (row == 46) expected = light(15, 15, 0, 0);
        EXPECT_EQ(+locations[row].tint, expected) << row;
    }
}

// Names are compared byte for byte against the CP866-encoded literals.
TEST(LocationTable, NamesAsStored) {
    const struct {
        i32 row;
        std::string name;
    } names[] = {
        {0, ""},
        {1, "Корабль в пути"_cp866.c_str()},
        {3, "???"},
        {4, "Кирингхольм"_cp866.c_str()},
        {18, "Лагерь Желтых собак пустыни"_cp866.c_str()},
        {36, "Переправа через реку"_cp866.c_str()},
        {43, "???"},
        {54, "Жилье знахаря-живодера"_cp866.c_str()},
        {62, "Берег"_cp866.c_str()},
        {64, "Овраги у Комариной топи"_cp866.c_str()},
        {76, "Лесная чаща"_cp866.c_str()},
        {82, "???"},
        {96, "Предгорье"_cp866.c_str()},
        {99, "Бой с морскими разбойниками"_cp866.c_str()},
    };
    for (const auto& n : names) EXPECT_EQ(location_name(n.row), n.name) << n.row;
    // Rows outside 0..99 give an empty name rather than reading past the table.
    EXPECT_STREQ(location_name(-1), "");
    EXPECT_STREQ(location_name(100), "");
    // location_row falls back to row 0 for any out-of-range index, negative or too large.
    EXPECT_EQ(&location_row(100), &locations[0]);
    EXPECT_EQ(&location_row(-3), &locations[0]);
    EXPECT_EQ(&location_row(76), &locations[76]);
}

}  // namespace
