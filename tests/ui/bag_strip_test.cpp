// The bag strip: its slots and icons, scrolling at its ends, the marks of the
// icon palettes, opening and closing it.
#include <gtest/gtest.h>

#include <vector>

#include "data/interface_pictures.h"
#include "gfx/draw_requests.h"
#include "gfx/tint.h"
#include "items/item_types.h"
#include "items/magic_tables.h"
#include "items/exchange.h"
#include "items/held_item.h"
#include "platform/headless/headless.h"
#include "shell/input.h"
#include "support/harness/panel_fixture.h"
#include "support/unit_records.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "units/units.h"

namespace {

using panel_fixture::member;
using panel_fixture::overlays_of;
using panel_fixture::own_palette;

// Interface image drawn for every slot of the strip; the tests find the slot overlays by this
// image number.
constexpr i32 slot_image = 17;
constexpr i32 sword_type = 102;  // its icon is interface image 148
constexpr i32 sword_icon = 148;

// Each test starts on the game screen with the party from make_party(0, 2). The hero is both first
// selected and current unit, so the strip functions act on the hero unless a test changes the
// selection.
class BagStrip : public panel_fixture::game_screen {
protected:
    void SetUp() override {
        game_screen::SetUp();
        panel_fixture::make_party(0, 2);
        selection[0] = hero;
        current_unit = hero;
    }
    // Fills the first n bag entries of the unit with identified swords it can use.
    static void fill_bag(unit* u, i32 n) {
        // Entries from n on are left as they were, so a test that reuses the bag must clear it
        // first.
        for (i32 i = 0; i < n; ++i) u->bag[i] = test_support::new_item(category_melee, sword_type);
    }
};

// Twelve slots are drawn whatever the item count, 69 pixels apart from x 168 and clipped to
// 140..1023 between the arrows. For k = 11 the slot lies at 168 + 759 = 927.
TEST_F(BagStrip, AFewItemsShowTheirIconsCentredInTheirSlots) {
    fill_bag(hero, 5);
    draw_bag_strip(hero, 0);
    const std::vector<panel_fixture::request> slots = overlays_of(slot_image);
    ASSERT_EQ(slots.size(), 12u);
    for (i32 k = 0; k < 12; ++k) {
        EXPECT_EQ(slots[k].x, 168 + 69 * k) << k;
        EXPECT_EQ(slots[k].y, 639) << k;
        EXPECT_EQ(slots[k].clip_x0, 140) << k;
        EXPECT_EQ(slots[k].clip_x1, 1023) << k;
        EXPECT_EQ(slots[k].clip_y1, 708) << k;
    }
    const std::vector<panel_fixture::request> icons = overlays_of(sword_icon);
    ASSERT_EQ(icons.size(), 5u);
    const i32 w = panel_fixture::picture_width(sword_icon), h = panel_fixture::picture_height(sword_icon);
    // Icons are centred in a 70 x 71 cell. A 40-pixel-wide icon in slot 2 would sit at 168 + 138 +
    // 15 = 321.
    EXPECT_EQ(icons[2].x, 168 + 69 * 2 + (70 - w) / 2);
    EXPECT_EQ(icons[2].y, 639 + (71 - h) / 2);
    EXPECT_EQ(icons[2].palette, own_palette(sword_icon));
    // The arrows at both ends, unpressed.
    ASSERT_EQ(overlays_of(18).size(), 1u);
    EXPECT_EQ(overlays_of(18)[0].x, 140);
    ASSERT_EQ(overlays_of(20).size(), 1u);
    // The right arrow's left edge lies its width short of the clip limit 1023.
    EXPECT_EQ(overlays_of(20)[0].x, 1023 - arrow_width);
    // Drawing the strip for a unit records that unit both as the strip shown and as the strip
    // saved.
    EXPECT_EQ(bag_strip_unit, unit_id_of(hero));
    EXPECT_EQ(bag_strip_saved, unit_id_of(hero));
}

// Each case scrolls right more times than needed, so bag_scroll must clamp at items - 12: 30 items
// give 18, 42 give 30, 13 give 1, and twelve or fewer give 0. It then scrolls left two more times
// than needed, to show the clamp at 0.
TEST_F(BagStrip, ScrollingStopsAtBothEnds) {
    struct scroll_case {
        const char* what;
        i32 items;
        i32 rights;  // right clicks, then as many left clicks plus two
        i32 furthest;
    };
    const scroll_case cases[] = {
        {"five items never scroll", 5, 3, 0},
        {"twelve items fill the strip", 12, 3, 0},
        {"thirteen scroll by one", 13, 3, 1},
        {"thirty scroll to entries 18-29", 30, 25, 18},
        {"a full bag scrolls to entries 30-41", 42, 40, 30},
    };
    for (const scroll_case& c : cases) {
        // The whole bag is cleared so a case with fewer items than the one before starts from an
        // empty bag.
        for (u16& entry : hero->bag) entry = 0;
        fill_bag(hero, c.items);
        bag_scroll = 0;
        for (i32 i = 0; i < c.rights; ++i) scroll_right(0x1e);
        EXPECT_EQ(bag_scroll, c.furthest) << c.what;
        for (i32 i = 0; i < c.furthest + 2; ++i) scroll_left(0x1d);
        EXPECT_EQ(bag_scroll, 0) << c.what;
    }
}

// A scroll redraws the strip with the pressed image at its own end (21 right, 19 left) and the
// unpressed image at the other end. It also sets pressed_bag_arrow in ui_pressed_flags.
TEST_F(BagStrip, APressedArrowIsShownUntilTheTickLetsItUp) {
    fill_bag(hero, 20);
    scroll_right(0x1e);
    EXPECT_EQ(overlays_of(21).size(), 1u);  // right arrow pressed
    EXPECT_EQ(overlays_of(18).size(), 1u);
    EXPECT_TRUE(ui_pressed_flags & pressed_bag_arrow);
    // The draw lists are emptied so the counts after the left scroll come only from that redraw.
    empty_draw_lists();
    scroll_left(0x1d);
    EXPECT_EQ(overlays_of(19).size(), 1u);  // left arrow pressed
    EXPECT_EQ(overlays_of(20).size(), 1u);
}

// With 13 swords, the one also held as mixing_item is neither drawn nor counted. That leaves 12
// entries, which fill the strip, so a right scroll leaves bag_scroll at 0.
TEST_F(BagStrip, TheMixingItemIsNeitherShownNorCounted) {
    fill_bag(hero, 13);
    mixing_item = hero->bag[12];  // kept in the last used entry
    draw_bag_strip(hero, 0);
    EXPECT_EQ(overlays_of(sword_icon).size(), 12u);
    scroll_right(0x1e);
    EXPECT_EQ(bag_scroll, 0);

    // An entry hidden from the middle keeps its place: slot 3 is drawn in the slot's own palette,
    // like an empty slot. So only 11 of the first 12 entries draw icons.
    mixing_item = hero->bag[3];
    empty_draw_lists();
    draw_bag_strip(hero, 0);
    EXPECT_EQ(overlays_of(sword_icon).size(), 11u);
    const std::vector<panel_fixture::request> slots = overlays_of(slot_image);
    EXPECT_EQ(slots[3].palette, own_palette(slot_image));  // an empty-looking slot
}

// item_icon_palette picks the slot's tint from the unit and the item. A usable plain item keeps
// the slot's own palette. An item the unit cannot use, whether too weak or unidentified, gets red
// 24. An unidentified item anyone may use gets red and green 15, and a magic or enchanted one gets
// green 12.
TEST_F(BagStrip, ASlotIsMarkedByWhatTheUnitCanDoWithItsItem) {
    struct mark_case {
        const char* what;
        i32 type;
        i32 strength;     // the sword asks for strength 36
        bool identified;
        i8 magic;
        u16 enchant;
        i32 red, green;   // the tint; 0, 0 = the slot's own palette
    };
    const mark_case cases[] = {
        {"a plain usable sword", sword_type, 50, true, -1, 0, 0, 0},
        {"too weak to use it", sword_type, 10, true, 5, 0, 24, 0},
        {"unidentified and so of no use", sword_type, 50, false, -1, 0, 24, 0},
        {"unidentified, usable by anyone", type_bracelet_master, 50, false, -1, 0, 15, 15},
        {"magic", sword_type, 50, true, 20, 0, 0, 12},
        {"enchanted", sword_type, 50, true, -1, 0x0200, 0, 12},
    };
    for (const mark_case& c : cases) {
        // Swords are made as melee items, the bracelet as a special item.
        const u16 index = test_support::new_item(c.type == sword_type ? category_melee : category_special, c.type);
        baseobject& item = items[index];
        item.magic = c.magic;
        // The unidentified flag is ORed into enchant_levels beside any enchantment level.
        item.enchant_levels = static_cast<u16>(c.enchant | (c.identified ? 0 : enchant_unidentified));
        hero->base_attributes[attr_strength] = static_cast<u8>(c.strength);
        const palette16* p = item_icon_palette(image_table[slot_image].palette_offset, hero, &item);
        if (c.red == 0 && c.green == 0) {
            EXPECT_EQ(p, own_palette(slot_image)) << c.what;
            continue;
        }
        palette16 expected;
        // The expected palette is tinted the same way from the slot's own colours; two sample
        // entries, 200 and 7, are compared.
        tint_colours(own_palette(slot_image)->colour, expected.colour, 256, tint_rows_for(c.red, c.green, 0));
        ASSERT_NE(p, nullptr) << c.what;
        EXPECT_EQ(p->colour[200], expected.colour[200]) << c.what;
        EXPECT_EQ(p->colour[7], expected.colour[7]) << c.what;
    }
}

// Each tinted call returns the next palette of a ring of icon_palette_ring_size entries. A
// returned palette therefore stays different from every later one until a full round has passed,
// and the call after that round returns the first one again.
TEST_F(BagStrip, TintedPalettesAreUsedInTurnAndLastThirtySixMore) {
    const u16 index = test_support::new_item(category_melee, sword_type);
    items[index].enchant_levels = enchant_unidentified;
    const palette16* first = item_icon_palette(0, hero, &items[index]);
    for (i32 i = 1; i < icon_palette_ring_size; ++i) EXPECT_NE(item_icon_palette(0, hero, &items[index]), first);
    EXPECT_EQ(item_icon_palette(0, hero, &items[index]), first);
}

// The toggle opens the strip on selection[0] even though current_unit differs, makes that member
// current and resets bag_scroll to 0. With the pointer over the view at x 600, it moves the
// pointer and the system cursor from y 500 to 431. Closing puts the pointer back at 500.
TEST_F(BagStrip, TheToggleOpensOnTheFirstSelectedAndKeepsThePointerOverTheSamePlace) {
    selection[0] = member(1);
    current_unit = hero;
    mouse_x = 600;
    mouse_y = 500;
    bag_scroll = 4;
    toggle_bag_strip();
    EXPECT_EQ(current_unit, member(1));
    EXPECT_EQ(bag_strip_unit, unit_id_of(member(1)));
    EXPECT_EQ(bag_strip_saved, unit_id_of(member(1)));
    EXPECT_EQ(bag_scroll, 0);
    EXPECT_EQ(mouse_y, 431);
    EXPECT_EQ(plat::headless::system_cursor_y(), 431);
    // Action bar button 6 shows the strip's icon pressed after a toggle.
    EXPECT_EQ(action_bar[6], icon_bag_strip | action_button_pressed);
    toggle_bag_strip();
    EXPECT_EQ(bag_strip_unit, 0);
    EXPECT_EQ(bag_strip_saved, 0);
    EXPECT_EQ(mouse_y, 500);

    // Over the side panel the pointer stays where it is.
    mouse_x = 100;
    toggle_bag_strip();
    EXPECT_EQ(bag_strip_unit, unit_id_of(member(1)));
    EXPECT_EQ(mouse_y, 500);
}

// With the strip already open on the hero, the toggle does not close it; it moves the strip to the
// member now first selected.
TEST_F(BagStrip, TheToggleMovesAnOpenStripToTheFirstSelected) {
    bag_strip_unit = bag_strip_saved = unit_id_of(hero);
    selection[0] = member(1);
    toggle_bag_strip();
    EXPECT_EQ(bag_strip_unit, unit_id_of(member(1)));
}

// In the character, journal and exchange panels the toggle only shows its button pressed. It opens
// no strip and leaves the pointer where it was.
TEST_F(BagStrip, TheToggleDoesNothingButThePressOutsideTheLocationView) {
    for (const i32 mode : {panel_character, panel_journal, panel_exchange}) {
        panel_mode = mode;
        bag_strip_unit = bag_strip_saved = 0;
        mouse_y = 500;
        toggle_bag_strip();
        EXPECT_EQ(bag_strip_unit, 0) << mode;
        EXPECT_EQ(mouse_y, 500) << mode;
        EXPECT_EQ(action_bar[6], icon_bag_strip | action_button_pressed) << mode;
    }
}

// On the character sheet, drawing the strip switches bag_strip_unit to the unit drawn but leaves
// bag_strip_saved on the strip open before. restore_bag_strip later reopens that saved strip once
// the panel is back on the map, and makes its unit current.
TEST_F(BagStrip, OnTheCharacterSheetTheStripToReopenIsKept) {
    panel_mode = panel_character;
    bag_strip_unit = bag_strip_saved = unit_id_of(member(1));
    draw_bag_strip(hero, 0);
    EXPECT_EQ(bag_strip_unit, unit_id_of(hero));
    EXPECT_EQ(bag_strip_saved, unit_id_of(member(1)));
    // Closing the sheet reopens the strip saved before.
    panel_mode = panel_map;
    restore_bag_strip();
    EXPECT_EQ(bag_strip_unit, unit_id_of(member(1)));
    EXPECT_EQ(current_unit, member(1));
}

// A null unit draws nothing and sets no strip unit. With no current unit, both scrolls are ignored
// and draw nothing.
TEST_F(BagStrip, WithoutAUnitNothingIsDrawn) {
    bag_strip_unit = 0;
    draw_bag_strip(nullptr, 1);
    EXPECT_EQ(overlay_list_count, 0);
    EXPECT_EQ(bag_strip_unit, 0);
    current_unit = nullptr;
    scroll_right(0x1e);
    scroll_left(0x1d);
    EXPECT_EQ(bag_scroll, 0);
    EXPECT_EQ(overlay_list_count, 0);
}

// In the exchange panel, the byte above the scroll code picks an exchange list, and each list
// scrolls alone. Row 2 has 11 entries and stops at 2 after five tries. Row 1 has 9 entries and
// stays at 0. A code for row 9 changes nothing.
TEST_F(BagStrip, TheExchangeRowsScrollByTheirOwnRow) {
    panel_mode = panel_exchange;
    for (i32 i = 0; i < 11; ++i) exchange_lists[2][i] = static_cast<u16>(100 + i);
    for (i32 i = 0; i < 9; ++i) exchange_lists[1][i] = static_cast<u16>(200 + i);
    for (i32 i = 0; i < 5; ++i) scroll_right(2 << 8 | 0x1e);
    scroll_right(1 << 8 | 0x1e);
    scroll_right(9 << 8 | 0x1e);  // no such row
    EXPECT_EQ(exchange_scroll[2], 2);
    EXPECT_EQ(exchange_scroll[1], 0);
    for (i32 i = 0; i < 5; ++i) scroll_left(2 << 8 | 0x1d);
    EXPECT_EQ(exchange_scroll[2], 0);
    EXPECT_EQ(bag_scroll, 0);
    EXPECT_EQ(overlay_list_count, 0);  // the exchange screen is drawn every frame
}

}  // namespace
