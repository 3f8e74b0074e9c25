// The game screen's panels and buttons of the sample world, loaded back
// through the game's loader: each lies where the game draws it, covers what
// the game writes on it or clicks on it, and stays out of what it must not
// hide; the pages hide the location view under them; and every kind of the
// item table has its icon and its picture on the ground.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/interface_pictures.h"
#include "items/item_types.h"
#include "shell/find_rect.h"
#include "ui/exchange_screen.h"
#include "ui/screen_rects.h"
#include "ui/hit_test.h"
#include "sample_world_art_fixture.h"

namespace {

using namespace sample_world_art_test;

grid image(int index) {
    const void* picture = interface_picture(index);
    if (picture == nullptr) return {};
    return decoded(picture, screen_block_fill - static_cast<u32>(static_cast<const u8*>(picture) - screen_block));
}

bool holds(const screen_rect& outer, const screen_rect& inner) {
    return outer.x1 <= inner.x1 && outer.y1 <= inner.y1 && inner.x2 <= outer.x2 && inner.y2 <= outer.y2;
}

std::string text(const screen_rect& r) {
    std::string s;
    for (const i32 v : {r.x1, r.y1, r.x2, r.y2}) {
        s += s.empty() ? "(" : ", ";
        s += std::to_string(v);
    }
    return s + ")";
}

// A picture drawn at (x, y) covers `covers` and lies within `within`.
struct placed {
    const char* what;
    int image, x, y;
    screen_rect covers, within;
};

const screen_rect whole_screen{0, 0, 1023, 767};
const screen_rect map_area{140, 0, 1023, 707};
const screen_rect message_ok{570, 325, 660, 365};

screen_rect shrunk(const screen_rect& r, int by) { return {r.x1 + by, r.y1 + by, r.x2 - by, r.y2 - by}; }

TEST_F(SampleWorldArt, ThePanelsAndButtonsLieWhereTheGameDrawsThem) {
    ASSERT_EQ(load_interf_res(), 1);
    const screen_rect& leave = exchange_button_rects[0];
    const screen_rect& deal = exchange_button_rects[1];
    const screen_rect& slider = screen_rects[hit_balance - 1];
    const placed cases[] = {
        {"the page", 1, 140, 0, map_area, map_area},
        {"the answers' sheet", 0, 140, 187, {185, 252, 975, 252}, {140, 187, 1023, 707}},
        {"the character sheet, above the bag strip", 2, 140, 0, {140, 0, 1023, 638}, {140, 0, 1023, 638}},
        {"the backdrop tile", 5, 0, 0, {0, 0, 87, 94}, {0, 0, 87, 94}},
        {"the exchange screen", 6, 140, 0, {140, 0, 1023, 708}, {140, 0, 1023, 708}},
        // What each side pays and gives, left of the rows.
        {"the trade panel", 273, 183, 229, {210, 235, 280, 446}, {140, 0, 287, 708}},
        {"the leave button", 180, leave.x1, leave.y1, shrunk(leave, 3), leave},
        {"the leave button pressed", 181, leave.x1, leave.y1, shrunk(leave, 3), leave},
        {"the deal button", 182, deal.x1, deal.y1, shrunk(deal, 3), deal},
        {"the deal button pressed", 183, deal.x1, deal.y1, shrunk(deal, 3), deal},
        {"the message box's OK", 182, 570, 325, shrunk(message_ok, 3), message_ok},
        {"the message box's OK pressed", 183, 570, 325, shrunk(message_ok, 3), message_ok},
        // Its title, its text's first lines and its button.
        {"the message box", 174, 400, 250, {430, 262, 830, 365}, whole_screen},
        {"the balance marker at the left", 201, 397, 364, {397, 364, 397, 364}, slider},
        {"the balance marker at the right", 201, 397 + 20 * 7, 364, {537, 364, 537, 364}, slider},
        // Over the paper doll's place while the party travels.
        {"the travel banner", 213, 0, 287, {3, 293, 133, 627}, {0, 287, 139, 707}},
        {"the picture's hint", 230, 517, 710, {517, 710, 517, 710}, {517, 710, 1023, 767}},
    };
    for (const placed& c : cases) {
        SCOPED_TRACE(c.what);
        const grid g = image(c.image);
        ASSERT_FALSE(g.empty());
        const screen_rect box{c.x, c.y, c.x + width_of(g) - 1, c.y + static_cast<int>(g.size()) - 1};
        EXPECT_TRUE(holds(box, c.covers)) << text(box) << " does not cover " << text(c.covers);
        EXPECT_TRUE(holds(c.within, box)) << text(box) << " reaches out of " << text(c.within);
    }
}

// Nothing of the location view shows through a page or the exchange screen.
TEST_F(SampleWorldArt, ThePagesHideTheViewUnderThem) {
    ASSERT_EQ(load_interf_res(), 1);
    for (const int page : {1, 2, 6}) {
        const grid g = image(page);
        ASSERT_FALSE(g.empty()) << page;
        int clear = 0;
        for (const auto& row : g) clear += static_cast<int>(std::count(row.begin(), row.end(), picture_builder::clear));
        EXPECT_EQ(clear, 0) << page;
    }
}

// Whatever a trader's restock or a script brings shows in the slots and on
// the ground. The two kinds of the table whose icon number is one that the
// selection markers hold (126, 172) show that marker in their slots.
TEST_F(SampleWorldArt, EveryItemKindHasItsIconAndGroundPicture) {
    ASSERT_EQ(load_interf_res(), 1);
    for (i32 t = 0; t < item_type_count; ++t) {
        SCOPED_TRACE(t);
        const i32 number = item_types[t].icon;
        const grid icon = image(number);
        ASSERT_FALSE(icon.empty());
        ASSERT_FALSE(image(item_types[t].ground_sprite).empty());
        if (number == cat::image_marker_low || number == cat::image_marker_half) continue;
        EXPECT_LE(width_of(icon), 69);  // centred in a bag slot
        EXPECT_LE(static_cast<int>(icon.size()), 69);
    }
}

}  // namespace
