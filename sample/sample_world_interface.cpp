// The game screen's pictures: INTERF.RES (8-bit pictures through palette 0
// of the colour block) and GRAPH.RES (the colour block and the nine cursors).
#include <algorithm>
#include <vector>

#include "support/graph_res_writer.h"
#include "support/interface_res_writer.h"
#include "sample/sample_world_art_contents.h"
#include "sample/sample_world_interface_art.h"
#include "sample/sample_world_parts.h"

namespace sample_world {
namespace {

// ---------------------------------------------------------------- the frame (image 3)
// Side panel and bottom bar; the map area stays transparent so the location
// view shows through it.
bytes screen_frame() {
    // The side panel covers x 0-139 over the full height and the bottom bar rows 708 down, right
    // of x 140; the two-pixel brown(1) strips at x 138-139 and rows 708-709 edge both where they
    // meet the map area.
    canvas c(screen_w, screen_h);
    fill_rect(c, 0, 0, 139, screen_h - 1, brown(4));
    fill_rect(c, 140, 708, screen_w - 1, screen_h - 1, brown(4));
    fill_rect(c, 138, 0, 139, 707, brown(1));
    fill_rect(c, 140, 708, screen_w - 1, 709, brown(1));
    // The seven portrait boxes: one at the top of the side panel, then three rows of two. Each
    // sunken frame starts two rows above its box's top.
    const int portraits[7][4] = {{36, 10, 101, 75},  {1, 85, 66, 150},   {68, 85, 133, 150},  {1, 152, 66, 217},
                                 {68, 152, 133, 217}, {1, 219, 66, 282}, {68, 219, 133, 282}};
    for (const auto& r : portraits) sunken(c, r[0], r[1] - 2, r[2], r[3], ink);
    sunken(c, 3, 291, 133, 629, brown(2));   // the paper doll
    sunken(c, 0, 636, 138, 767, brown(3));   // the action bar
    sunken(c, 143, 711, 1018, 765, ink);     // the status line
    return encode8(c);
}

// ---------------------------------------------------------------- action bar icons
enum class symbol { pause, axe, bow, drawn, character, journal, bag, world_map, sheathed, sword, crossbow, fist, club };

// Every symbol is drawn by offsets from the canvas's centre, so the same drawing sits centred in
// small buttons (40 x 34) and in the wide weapon buttons (139 x 55), whose symbols reach out to 44
// pixels left of centre.
void draw_symbol(canvas& c, symbol s) {
    const int cx = c.width / 2, cy = c.height / 2;
    switch (s) {
    case symbol::pause:
        fill_rect(c, cx - 8, cy - 9, cx - 3, cy + 9, steel);
        fill_rect(c, cx + 3, cy - 9, cx + 8, cy + 9, steel);
        break;
    case symbol::axe:
        line(c, cx - 30, cy + 12, cx + 24, cy - 10, 3, wood);
        fill_triangle(c, cx + 14, cy - 6, cx + 30, cy - 20, cx + 34, cy + 4, steel);
        break;
    case symbol::bow:
        ring(c, cx - 20, cy, 22, 3, wood);
        // The rectangle paints over the ring's left half, out to its centre column, leaving the
        // right arc as the bow's limb; the string then runs down that centre column and the arrow
        // across it.
        fill_rect(c, cx - 60, cy - 23, cx - 20, cy + 23, brown(6));
        line(c, cx - 20, cy - 21, cx - 20, cy + 21, 1, grey(22));
        line(c, cx - 24, cy, cx + 30, cy, 1, steel);
        break;
    case symbol::drawn:
        line(c, cx, cy + 12, cx, cy - 12, 3, steel);
        line(c, cx - 6, cy + 6, cx + 6, cy + 6, 2, wood);
        break;
    case symbol::sheathed:
        line(c, cx - 13, cy, cx + 13, cy, 5, wood);
        line(c, cx - 17, cy - 4, cx - 17, cy + 4, 2, steel);
        break;
    case symbol::character:
        fill_disc(c, cx, cy - 6, 6, skin);
        fill_rect(c, cx - 10, cy + 3, cx + 10, cy + 12, cube(1, 2, 4));
        break;
    case symbol::journal:
        fill_rect(c, cx - 11, cy - 10, cx + 11, cy + 10, cube(3, 1, 0));
        fill_rect(c, cx - 8, cy - 8, cx + 9, cy + 8, cube(5, 5, 4));
        for (int y = cy - 5; y <= cy + 5; y += 3) fill_rect(c, cx - 5, y, cx + 6, y, grey(8));
        break;
    case symbol::bag:
        fill_disc(c, cx, cy + 3, 10, cube(3, 2, 1));
        fill_rect(c, cx - 3, cy - 10, cx + 3, cy - 6, cube(3, 2, 1));
        break;
    case symbol::world_map:
        fill_disc(c, cx, cy, 12, cube(0, 1, 4));
        fill_disc(c, cx - 4, cy - 3, 4, cube(1, 3, 1));
        fill_disc(c, cx + 5, cy + 4, 3, cube(1, 3, 1));
        ring(c, cx, cy, 12, 1, grey(20));
        break;
    case symbol::sword:
        line(c, cx - 36, cy, cx + 34, cy, 3, steel);
        line(c, cx - 24, cy - 8, cx - 24, cy + 8, 3, cube(4, 3, 0));
        line(c, cx - 44, cy, cx - 26, cy, 3, wood);
        break;
    case symbol::crossbow:
        line(c, cx - 34, cy, cx + 20, cy, 3, wood);
        line(c, cx + 16, cy - 18, cx + 16, cy + 18, 3, wood);
        line(c, cx + 14, cy - 18, cx - 4, cy, 1, grey(22));
        line(c, cx + 14, cy + 18, cx - 4, cy, 1, grey(22));
        break;
    case symbol::fist:
        fill_disc(c, cx, cy, 11, skin);
        // Four finger lines at offsets -6, -2, 2 and 6 across the top of the fist.
        for (int k = -6; k <= 6; k += 4) line(c, cx + k, cy - 9, cx + k, cy - 2, 1, cube(3, 2, 2));
        break;
    case symbol::club:
        line(c, cx - 34, cy + 4, cx + 20, cy - 2, 4, wood);
        fill_disc(c, cx + 24, cy - 3, 8, wood);
        break;
    }
}

// Each icon is a button's face first, then its symbol on top.
bytes icon(int w, int h, symbol s) {
    canvas c(w, h);
    button(c);
    draw_symbol(c, s);
    return encode8(c);
}

// ---------------------------------------------------------------- bag strip
bytes bag_slot() {
    canvas c(69, 69);
    sunken(c, 0, 0, 68, 68, brown(2));
    return encode8(c);
}

bytes bag_arrow(bool right, bool pressed) {
    canvas c(28, 70);
    // Pressed, the face darkens from brown(6) to brown(4) and the triangle moves one pixel right
    // and down, so the arrow looks pushed in.
    bevel_rect(c, 0, 0, 27, 69, pressed ? brown(4) : brown(6), brown(11), brown(1), pressed);
    const int d = pressed ? 1 : 0;
    if (right) fill_triangle(c, 9 + d, 23 + d, 9 + d, 47 + d, 20 + d, 35 + d, steel);
    else fill_triangle(c, 18 + d, 23 + d, 18 + d, 47 + d, 7 + d, 35 + d, steel);
    return encode8(c);
}

// ---------------------------------------------------------------- portraits
bytes selection_frame() {
    canvas c(66, 66);
    outline_rect(c, 0, 0, 65, 65, cube(5, 4, 0), 2);
    return encode8(c);
}

bytes portrait_background() {
    canvas c(62, 62);
    // One brown per nine rows: y / 9 runs 0 to 6, so the rows go from brown(2) at the top to
    // brown(8) at the bottom.
    for (int y = 0; y < 62; ++y) fill_rect(c, 0, y, 61, y, brown(2 + y / 9));
    return encode8(c);
}

// k picks the hair and cloth colours and must be 0-3; the callers pass 0-3 or body_type % 4.
bytes portrait(int k) {
    const int hair[4] = {cube(2, 1, 0), cube(1, 1, 1), cube(4, 3, 1), cube(3, 1, 0)};
    const int cloth[4] = {cube(1, 2, 0), cube(0, 1, 3), cube(3, 0, 0), cube(3, 2, 1)};
    canvas c(62, 62);
    fill_disc(c, 31, 58, 22, cloth[k]);
    fill_rect(c, 27, 32, 35, 40, skin);
    fill_disc(c, 31, 24, 12, skin);
    fill_rect(c, 19, 11, 43, 17, hair[k]);
    fill_rect(c, 26, 22, 28, 24, ink);
    fill_rect(c, 34, 22, 36, 24, ink);
    return encode8(c);
}

fixture::interf_res_contents interface_set() {
    fixture::interf_res_contents set;
    // Each picture is added at its index with 0 as its second field; the clan pictures give the
    // brew icon a different value there.
    auto add = [&](int index, bytes picture) { set.pictures.push_back({index, 0, std::move(picture)}); };
    add(3, screen_frame());
    add(7, icon(47, 34, symbol::pause));
    add(8, icon(139, 55, symbol::axe));
    add(9, icon(139, 55, symbol::bow));
    add(10, icon(40, 34, symbol::drawn));
    add(11, icon(45, 34, symbol::character));
    add(12, icon(45, 33, symbol::journal));
    add(13, icon(47, 33, symbol::bag));
    add(14, icon(40, 33, symbol::world_map));
    add(15, icon(40, 34, symbol::sheathed));
    add(16, icon(139, 55, symbol::sword));
    add(17, bag_slot());
    add(18, bag_arrow(false, false));
    add(19, bag_arrow(false, true));
    add(20, bag_arrow(true, false));
    add(21, bag_arrow(true, true));
    add(22, icon(139, 55, symbol::crossbow));
    add(23, icon(139, 55, symbol::fist));
    add(24, icon(139, 55, symbol::club));
    add(173, selection_frame());
    add(272, portrait_background());
    for (int k = 0; k < 4; ++k) add(274 + k, portrait(k));
    add_world_map_pictures(set);
    add_clan_pictures(set);
    // Faces for units without a portrait of their own: 274 + 41 + body type.
    for (int body_type = 0; body_type < 8; ++body_type) add(315 + body_type, portrait(body_type % 4));
    art::add_item_pictures(set);
    add_page_pictures(set);
    add_exchange_pictures(set);
    art::add_item_kind_pictures(set);
    return set;
}

// ---------------------------------------------------------------- cursors
// The pointer's tip is its top-left pixel, the hot spot.
const std::vector<const char*> arrow_art = {
    "#",           "##",          "#o#",         "#oo#",        "#ooo#",       "#oooo#",       "#ooooo#",
    "#oooooo#",    "#ooooooo#",   "#oooooooo#",  "#ooooooooo#", "#oooooo#####", "#ooo#oo#",     "#oo##oo#",
    "#o#..#oo#",   "##...#oo#",   "#.....#oo#",  "......#oo#",  ".......##",
};

enum class badge { none, swords, forbidden, speech, flame, sack, globe, onward };

// Each badge is drawn around (19, 20), clear of the arrow's tip at the top-left pixel.
void draw_badge(canvas& c, badge b) {
    const int x = 19, y = 20;  // the badge's centre, below and right of the tip
    const u16 dark = rgb(1, 1, 1);
    switch (b) {
    case badge::none: break;
    case badge::swords:
        // The dark wide strokes go down first and the light narrower ones over them, so each blade
        // keeps a one-pixel dark rim.
        line(c, x - 6, y - 6, x + 6, y + 6, 4, dark);
        line(c, x + 6, y - 6, x - 6, y + 6, 4, dark);
        line(c, x - 6, y - 6, x + 6, y + 6, 2, rgb(26, 26, 28));
        line(c, x + 6, y - 6, x - 6, y + 6, 2, rgb(26, 26, 28));
        break;
    case badge::forbidden:
        ring(c, x, y, 8, 3, rgb(28, 3, 2));
        line(c, x - 5, y - 5, x + 5, y + 5, 3, rgb(28, 3, 2));
        break;
    case badge::speech:
        fill_disc(c, x, y, 8, dark);
        fill_disc(c, x, y, 7, rgb(31, 31, 29));
        fill_triangle(c, x - 6, y + 4, x - 9, y + 11, x - 1, y + 6, rgb(31, 31, 29));
        break;
    case badge::flame:
        fill_triangle(c, x, y - 10, x - 7, y + 5, x + 7, y + 5, rgb(30, 12, 2));
        fill_disc(c, x, y + 4, 7, rgb(30, 12, 2));
        fill_disc(c, x, y + 5, 4, rgb(31, 28, 8));
        break;
    case badge::sack:
        fill_disc(c, x, y + 2, 8, dark);
        fill_disc(c, x, y + 2, 7, rgb(18, 12, 5));
        fill_rect(c, x - 3, y - 8, x + 3, y - 5, rgb(18, 12, 5));
        break;
    case badge::globe:
        fill_disc(c, x, y, 8, rgb(4, 9, 24));
        fill_disc(c, x - 3, y - 2, 3, rgb(6, 20, 5));
        fill_disc(c, x + 4, y + 3, 2, rgb(6, 20, 5));
        ring(c, x, y, 8, 1, dark);
        break;
    case badge::onward:
        fill_rect(c, x - 8, y - 2, x + 1, y + 2, rgb(6, 24, 6));
        fill_triangle(c, x + 1, y - 7, x + 1, y + 7, x + 8, y, rgb(6, 24, 6));
        break;
    }
}

// Unlike the 8-bit interface pictures, cursors are 16-bit, their colours written directly rather
// than through the palette.
bytes cursor(u16 fill, badge b) {
    canvas c(30, 30);
    draw_art(c, 0, 0, arrow_art, {{'#', rgb(1, 1, 1)}, {'o', fill}});
    draw_badge(c, b);
    return encode16(c);
}

fixture::graph_res_contents graph_contents() {
    fixture::graph_res_contents graph;
    const std::vector<u16> palette = interface_palette();
    // Copies the interface palette into the front of the colour block, so that block must have
    // room for each of its entries.
    std::copy(palette.begin(), palette.end(), graph.colours.begin());
    const u16 cream = rgb(30, 27, 19);
    // The position in this list is the cursor's number, as the comments count from 0 to 8.
    graph.cursors = {
        cursor(rgb(28, 6, 4), badge::swords),      // 0 attack
        cursor(rgb(18, 18, 18), badge::forbidden), // 1 no action
        cursor(cream, badge::none),                // 2 plain
        cursor(cream, badge::speech),              // 3 talk
        cursor(cream, badge::flame),               // 4 shoot at an object
        cursor(cream, badge::sack),                // 5 take or use
        cursor(cream, badge::globe),               // 6 leave to the world map
        cursor(cream, badge::onward),              // 7 go to another location
        cursor(cream, badge::none),                // 8 never drawn: an item is on the pointer
    };
    art::add_terrain(graph);
    art::add_props(graph);
    art::add_object_palettes(graph);
    art::add_figure_palettes(graph);
    art::add_item_palettes(graph);
    return graph;
}

}  // namespace

bool write_game_screen_pictures(const std::string& folder) {
    // The && stops at the first failure: if INTERF.RES cannot be written, GRAPH.RES is not
    // attempted and false is returned.
    return fixture::write_interf_res(folder, interface_set()) && fixture::write_graph_res(folder, graph_contents());
}

}  // namespace sample_world
