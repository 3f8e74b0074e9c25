/*
 * Builds the constant location table and its parallel name table, both indexed by location number,
 * and gives bounds-checked lookups into them. Rows use designated initializers. Most go through a
 * helper that fills only name, icon, flags and light, so every other field is zero. Each row's
 * name field holds its own index, and the names are written as cp866 literals.
 */
#include "data/location_records.h"

#include "base/cp866.h"

namespace {

// Packs a light as blue in bits 0-7, green in 8-15, red in 16-23 and night in 24-31. Each colour
// goes through u8, so a negative value keeps its two's complement byte: tint(-70, -50, 0, 0) gives
// blue 0xBA and green 0xCE. Night is not narrowed, so only its low byte survives the shift.
constexpr u32 tint(i32 blue, i32 green, i32 red, i32 night) {
    return static_cast<u8>(blue) | static_cast<u32>(static_cast<u8>(green)) << 8 |
           static_cast<u32>(static_cast<u8>(red)) << 16 | static_cast<u32>(night) << 24;
}

// Lights shared by several rows. cave_dark packs to 0x00FFFFFF: every channel at -1 and night 0.
constexpr u32 cave_dark = tint(-1, -1, -1, 0);
constexpr u32 cold_dusk = tint(-70, -50, 0, 0);

// Most rows name only their icon, light and flags; their entry points and
// areas are left at zero.
constexpr location place(u32 row, u16 icon = 0, u16 flags = 0, u32 light = 0) {
    // The arguments come as icon, flags, light, but the initializer names members in their
    // declaration order, as designated initializers require. Entries, areas, icon offsets and the
    // mooring stay zero.
    return {.name = row, .tint = light, .icon = icon, .flags = flags};
}

// Shorthands for the flag sets the rows use. Wild rows keep no state and draw a garrison from the
// world cell, and wild_finds also lets hidden places be found on cells leading there.
constexpr u16 no_state = location_keeps_no_state;
constexpr u16 garrison = location_random_garrison;
constexpr u16 wild = location_keeps_no_state | location_random_garrison;
constexpr u16 wild_finds = wild | location_random_finds;

}  // namespace

// Row n is location n. Rows written in full give their entry points in location_entry_point order:
// centre, ship, south, west, north, east. Any member left out, or an entry written {}, stays zero.
// Only rows 4 to 6 set a nonzero ship_sprite and so have a mooring.
const location locations[location_count] = {
    place(0),
    {.name = 1, .entries = {{26, 8, 5}, {26, 8, 5}}, .flags = no_state,
     .home = {3, 1, 43, 14}, .alarm = {3, 1, 43, 14}},
    place(2, 0, no_state),
    place(3),
    {.name = 4, .icon = 254, .entries = {{118, 30, 5}, {208, 126, 1}, {246, 49, 3}, {168, 5, 4}, {7, 48, 6}, {67, 101, 0}},
     .ship_x = 7169, .ship_y = 3013, .ship_sprite = 340},
    {.name = 5, .icon = 258, .entries = {{244, 4, 3}, {26, 120, 1}, {244, 4, 3}, {132, 11, 4}, {8, 67, 6}, {244, 4, 3}},
     .ship_x = 6861, .ship_y = 109, .ship_sprite = 340},
    {.name = 6, .icon = 255, .entries = {{17, 46, 5}, {169, 73, 1}, {128, 56, 1}, {50, 3, 4}, {14, 45, 6}, {32, 85, 0}},
     .ship_x = 4066, .ship_y = 2393, .ship_sprite = 340},
    {.name = 7, .icon = 260, .entries = {{31, 49, 6}, {0, 0, 0}, {207, 8, 3}, {101, 4, 4}, {14, 48, 6}, {100, 75, 0}},
     .home = {87, 42, 98, 46}, .alarm = {2, 0, 215, 79}},
    place(8, 256), place(9, 256), place(10, 256), place(11, 256), place(12, 200), place(13), place(14, 260),
    place(15, 256), place(16, 256), place(17, 256), place(18, 265),
    {.name = 19, .icon = 256, .icon_dx = 1},
    place(20, 0, garrison), place(21), place(22, 0, garrison), place(23, 0, 0, cave_dark),
    place(24, 0, 0, cold_dusk), place(25, 0, 0, tint(-50, -20, -20, 1)), place(26, 253),
    place(27, 0, 0, cave_dark), place(28, 259, garrison), place(29, 234, garrison), place(30),
    place(31, 0, 0, tint(0, 0, -70, 0)), place(32, 0, 0, tint(-70, -1, -20, 0)),
    place(33, 0, 0, tint(-50, -50, 0, 0)), place(34, 259, garrison), place(35, 259, garrison),
    {.name = 36, .icon = 233, .entries = {{}, {}, {244, 102, 2}, {}, {12, 23, 6}, {}}, .flags = garrison,
     .home = {2, 0, 254, 140}, .alarm = {2, 0, 254, 140}},
    place(37, 0, 0, cave_dark), place(38), place(39, 0, 0, cave_dark),
    place(40), place(41), place(42), place(43), place(44), place(45, 264),
    place(46, 0, 0, tint(15, 15, 0, 0)), place(47, 257), place(48), place(49),
    place(50, 264, garrison), place(51, 264), place(52, 264), place(53, 264, 0, cold_dusk), place(54, 264),
    place(55), place(56), place(57), place(58),
    {.name = 59, .entries = {{81, 36, 6}, {0, 0, 0}, {130, 39, 2}, {81, 5, 4}, {49, 36, 6}, {82, 74, 0}}, .flags = wild,
     .home = {74, 33, 91, 40}, .alarm = {17, 0, 144, 78}},
    place(60, 0, wild), place(61, 0, wild), place(62, 0, wild), place(63, 0, wild), place(64),
    place(65, 0, wild), place(66), place(67), place(68, 0, wild), place(69, 0, wild),
    place(70, 0, wild), place(71, 0, wild), place(72, 0, wild), place(73, 0, wild),
    place(74, 0, wild), place(75, 0, wild),
    {.name = 76, .entries = {{137, 45, 4}, {0, 0, 0}, {224, 52, 2}, {131, 7, 4}, {25, 41, 6}, {120, 71, 0}},
     .flags = wild_finds, .home = {126, 42, 144, 52}, .alarm = {2, 0, 234, 77}},
    place(77, 0, wild), place(78, 0, wild_finds), place(79, 0, wild), place(80, 0, wild), place(81, 0, wild),
    place(82), place(83, 0, wild_finds), place(84, 0, wild), place(85, 0, wild), place(86, 0, wild),
    place(87, 0, wild), place(88), place(89), place(90), place(91, 0, wild), place(92, 0, wild),
    place(93, 0, wild), place(94, 0, wild), place(95, 0, wild), place(96, 0, wild),
    place(97, 0, no_state), place(98, 0, no_state), place(99, 0, no_state),
};

const char* const location_names[location_count] = {
    "",
    "Корабль в пути"_cp866z,
    "Бой на корабле"_cp866z,
    "???",
    "Кирингхольм"_cp866z,
    "Тиграт"_cp866z,
    "Холмогорье"_cp866z,
    "Византийский лагерь"_cp866z,
    "Комариная топь"_cp866z,
    "Крица"_cp866z,
    "Родники"_cp866z,
    "Ловье"_cp866z,
    "Верхний лагерь"_cp866z,
    "???",
    "Военный лагерь Повелителя"_cp866z,
    "Соколиная гора"_cp866z,
    "Дубки"_cp866z,
    "Угорье"_cp866z,
    "Лагерь Желтых собак пустыни"_cp866z,
    "Черный Бор"_cp866z,
    "Капище Вотана"_cp866z,
    "Тинг"_cp866z,
    "Лес у Кирингхольма"_cp866z,
    "Пещера Вотана"_cp866z,
    "Священный утес"_cp866z,
    "Катакомбы Тиграта"_cp866z,
    "Деревушка в песках"_cp866z,
    "Пещера Аль-эд-Дина"_cp866z,
    "Капище мага"_cp866z,
    "Мертвый город"_cp866z,
    "Дворец Желтых собак пустыни"_cp866z,
    "Пещера Воды"_cp866z,
    "Пещера Луны"_cp866z,
    "Пещера Огня"_cp866z,
    "Вход в пещеру Воды"_cp866z,
    "Вход в пещеру Огня"_cp866z,
    "Переправа через реку"_cp866z,
    "Пещера у Дубков"_cp866z,
    "Ущелье возле Угорья"_cp866z,
    "Пещера мага"_cp866z,
    "???",
    "???",
    "???",
    "???",
    "Черный маг у Верхнего лагеря"_cp866z,
    "Лесной колодец"_cp866z,
    "Пещера Ключевой Воды"_cp866z,
    "Распутье"_cp866z,
    "Побоище"_cp866z,
    "Засада разбойников"_cp866z,
    "Избушка Бабы-Яги"_cp866z,
    "Болото Царевны-Кикиморы"_cp866z,
    "Песочница"_cp866z,
    "Темница Королевы Нежити"_cp866z,
    "Жилье знахаря-живодера"_cp866z,
    "Капище у Крицы"_cp866z,
    "???",
    "???",
    "Ущелье"_cp866z,
    "Берег"_cp866z,
    "Берег"_cp866z,
    "Берег"_cp866z,
    "Берег"_cp866z,
    "Берег"_cp866z,
    "Овраги у Комариной топи"_cp866z,
    "Берег"_cp866z,
    "Южная окраина Комариной топи"_cp866z,
    "Волхв у Комариной топи"_cp866z,
    "Ущелье"_cp866z,
    "Ущелье"_cp866z,
    "Берег"_cp866z,
    "Берег"_cp866z,
    "Берег"_cp866z,
    "Берег"_cp866z,
    "Ущелье"_cp866z,
    "Ущелье"_cp866z,
    "Лесная чаща"_cp866z,
    "Лесная чаща"_cp866z,
    "Лесная чаща"_cp866z,
    "Лесная чаща"_cp866z,
    "Берег"_cp866z,
    "Берег"_cp866z,
    "???",
    "Болото"_cp866z,
    "Предгорье"_cp866z,
    "Предгорье"_cp866z,
    "Предгорье"_cp866z,
    "Предгорье"_cp866z,
    "???",
    "???",
    "???",
    "Каменистое плато"_cp866z,
    "Оазис"_cp866z,
    "Пустыня"_cp866z,
    "Предгорье"_cp866z,
    "Предгорье"_cp866z,
    "Предгорье"_cp866z,
    "Бой с морскими разбойниками"_cp866z,
    "Бой с морскими разбойниками"_cp866z,
    "Бой с морскими разбойниками"_cp866z,
};

// Any number outside 1-99, 0 included, falls back to row 0, which place(0) leaves all zero, so
// callers always get a valid reference.
const location& location_row(i32 n) { return locations[is_location(n) ? n : 0]; }

// This checks the number itself rather than reading location_row(n).name. Row 0 would give the
// empty string anyway.
const char* location_name(i32 n) { return is_location(n) ? location_names[n] : ""; }
