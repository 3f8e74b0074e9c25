/*
 * Holds the rectangles the menus hit-test with `find_rect`, and the month names used in save
 * names. `find_rect`'s result is compared with the menu, slot and option constants, so each
 * table's order is that numbering. Each table ends with an entry whose first value is -1.
 */
#include "shell/menu_tables.h"

#include "shell/cp866.h"

// There are six menu items, in the order of the `menu_` constants from `menu_continue` to
// `menu_exit`.
const screen_rect main_menu_rects[] = {
    {358, 228, 660, 255}, {358, 278, 670, 305}, {358, 328, 660, 355}, {368, 378, 650, 405},
    {378, 428, 640, 455}, {390, 478, 630, 505}, {-1, 0, 0, 0},
};

// There are ten slots. Each is 420 pixels wide and 32 high, and each starts 37 pixels below the
// one before it (for example, 208 to 240, then 245 to 277).
const screen_rect save_slot_rects[] = {
    {305, 208, 725, 240}, {305, 245, 725, 277}, {305, 282, 725, 314}, {305, 319, 725, 351},
    {305, 356, 725, 388}, {305, 393, 725, 425}, {305, 430, 725, 462}, {305, 467, 725, 499},
    {305, 504, 725, 536}, {305, 541, 725, 573}, {-1, 0, 0, 0},
};

// There are 17 rows, ordered by the `option_` constants rather than by position on screen. For
// example, the first entry lies at y 436 and the second at 306.
const screen_rect options_rects[] = {
    {376, 436, 405, 464}, {376, 306, 405, 335}, {376, 371, 405, 399}, {376, 242, 405, 271},
    {376, 403, 405, 431}, {376, 468, 405, 497}, {376, 501, 405, 529}, {318, 631, 478, 654},
    {540, 631, 700, 654}, {376, 533, 405, 561}, {311, 211, 341, 239}, {345, 211, 373, 239},
    {376, 211, 405, 239}, {312, 564, 405, 593}, {312, 597, 405, 624}, {376, 274, 405, 304},
    {376, 339, 405, 367}, {-1, 0, 0, 0},
};

namespace {
constexpr auto jan = " Янв "_cp866;
constexpr auto feb = " Фев "_cp866;
constexpr auto mar = " Март "_cp866;
constexpr auto apr = " Апр "_cp866;
constexpr auto may = " Май "_cp866;
constexpr auto jun = " Июнь "_cp866;
constexpr auto jul = " Июль "_cp866;
constexpr auto aug = " Авг "_cp866;
constexpr auto sep = " Сен "_cp866;
constexpr auto oct = " Окт "_cp866;
constexpr auto nov = " Ноя "_cp866;
constexpr auto dec = " Дек "_cp866;
}  // namespace

// There are twelve names, which `build_save_name` indexes by month minus one.
const char* const month_names[12] = {jan, feb, mar, apr, may, jun, jul, aug, sep, oct, nov, dec};
