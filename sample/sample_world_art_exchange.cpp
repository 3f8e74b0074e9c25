// The exchange screen's pictures (INTERF.RES): its background over the map
// area with the partner's name plate and the two purses, the trade panel an
// able partner adds (what each side pays and gives, around a pair of
// scales), and the leave and deal buttons plain and pressed. The deal
// button is also the message box's OK, so it carries a check mark, not a
// word. The coins are written by the game at fixed points; each picture
// frames them where they land.
#include "support/fast_in_debug.h"

#include "support/interface_res_writer.h"
#include "sample/sample_world_interface_art.h"
#include "sample/sample_world_parts.h"
#include "ui/exchange_screen.h"

namespace sample_world {
namespace {

constexpr int map_x = 140;
constexpr int page_w = 884, page_h = 709;  // down to the bag strip's last row
constexpr int panel_x = 183, panel_y = 229; // the trade panel's place
constexpr int number_h = 20;                // a plate around a line of digits

// A plate for the digits the game writes from (x, y) on, the picture lying
// at (dx, dy) on the screen.
void number_plate(canvas& c, int x, int y, int dx, int dy, int right) {
    plate(c, x - 8 - dx, y - 3 - dy, right - dx, y + number_h - dy);
}

// A stack of three coins, its bottom centre at (x, y).
void coins(canvas& c, int x, int y) {
    for (int k = 0; k < 3; ++k) {
        const int cy = y - 4 - 5 * k;
        fill_rect(c, x - 9, cy - 2, x + 9, cy + 2, brown(1));
        fill_rect(c, x - 8, cy - 1, x + 8, cy + 1, k == 2 ? bright_brass : brass);
    }
}

// ---------------------------------------------------------------- the background (image 6)
bytes background() {
    canvas c(page_w, page_h);
    framed_parchment(c, 37);
    plate(c, 431 - map_x, 26, 731 - map_x, 56);  // the partner's name, centred on x 581
    // The partner's purse beside his goods, the hero's beside the bag.
    number_plate(c, 203, 137, map_x, 0, 282);
    coins(c, 176 - map_x, 156);
    number_plate(c, 203, 526, map_x, 0, 282);
    coins(c, 176 - map_x, 545);
    // A rule across the middle, broken by the buttons.
    const screen_rect& deal = exchange_button_rects[1];
    const screen_rect& leave = exchange_button_rects[0];
    const int y = (deal.y1 + deal.y2) / 2;
    line(c, exchange_row_rects[0].x1 - map_x, y, deal.x1 - map_x - 14, y, 1, brown(6));
    line(c, leave.x2 - map_x + 14, y, exchange_row_rects[0].x2 - map_x, y, 1, brown(6));
    return encode8(c);
}

// ---------------------------------------------------------------- the trade panel (image 273)

// A pair of scales around (x, y), the top of its post.
void scales(canvas& c, int x, int y) {
    line(c, x, y, x, y + 40, 2, brown(2));
    fill_rect(c, x - 10, y + 40, x + 10, y + 43, brown(2));
    line(c, x - 30, y + 6, x + 30, y + 6, 2, brass);
    for (int side : {-1, 1}) {
        const int px = x + 28 * side;
        line(c, px, y + 6, px - 8, y + 22, 1, brown(3));
        line(c, px, y + 6, px + 8, y + 22, 1, brown(3));
        fill_triangle(c, px - 11, y + 22, px + 11, y + 22, px, y + 29, bright_brass);
    }
    fill_disc(c, x, y, 3, bright_brass);
}

bytes trade_panel() {
    canvas c(101, 227);
    sunken(c, 0, 0, c.width - 1, c.height - 1, brown(6));
    number_plate(c, 217, 238, panel_x, panel_y, 280);  // the partner pays
    scales(c, 50, 44);
    number_plate(c, 219, 330, panel_x, panel_y, 280);  // what the partner gives
    number_plate(c, 219, 357, panel_x, panel_y, 280);  // what the hero gives
    number_plate(c, 217, 431, panel_x, panel_y, 280);  // the hero pays
    coins(c, 20, 27);
    coins(c, 20, 220);
    return encode8(c);
}

// ---------------------------------------------------------------- buttons (180-183)

void check_mark(canvas& c, int d) {
    const int cx = c.width / 2 + d, cy = c.height / 2 + d;
    line(c, cx - 11, cy, cx - 4, cy + 8, 5, brown(1));
    line(c, cx - 4, cy + 8, cx + 11, cy - 9, 5, brown(1));
    line(c, cx - 11, cy, cx - 4, cy + 8, 3, cube(1, 4, 1));
    line(c, cx - 4, cy + 8, cx + 11, cy - 9, 3, cube(1, 4, 1));
}

// A doorway with an arrow leading out of it to the left.
void way_out(canvas& c, int d) {
    const int cx = c.width / 2 + d, cy = c.height / 2 + d;
    fill_rect(c, cx + 2, cy - 12, cx + 16, cy + 12, brown(1));
    fill_rect(c, cx + 4, cy - 10, cx + 14, cy + 12, brown(3));
    line(c, cx - 14, cy, cx + 8, cy, 3, cube(4, 1, 0));
    fill_triangle(c, cx - 18, cy, cx - 9, cy - 7, cx - 9, cy + 7, cube(4, 1, 0));
}

bytes exchange_button(int w, void (*symbol)(canvas&, int), bool pressed) {
    canvas c(w, 41);
    button(c, pressed);
    symbol(c, pressed ? 1 : 0);
    return encode8(c);
}

}  // namespace

void add_exchange_pictures(fixture::interf_res_contents& set) {
    auto add = [&](int index, bytes picture) { set.pictures.push_back({index, 0, std::move(picture)}); };
    const int leave_w = exchange_button_rects[0].x2 - exchange_button_rects[0].x1 + 1;
    add(6, background());
    add(180, exchange_button(leave_w, way_out, false));
    add(181, exchange_button(leave_w, way_out, true));
    // 91 wide: inside the deal button's rectangle and the message box's OK.
    add(182, exchange_button(91, check_mark, false));
    add(183, exchange_button(91, check_mark, true));
    add(273, trade_panel());
}

}  // namespace sample_world
