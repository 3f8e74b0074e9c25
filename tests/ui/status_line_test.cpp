// The status line: priorities and the 12 ticks a text stands, and the hints
// for what lies under the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/draw_requests.h"
#include "items/item_types.h"
#include "items/exchange.h"
#include "items/held_item.h"
#include "base/cp866.h"
#include "shell/game_modes.h"
#include "shell/input.h"
#include "shell/winmain.h"
#include "support/harness/panel_fixture.h"
#include "support/unit_records.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "units/units.h"
#include "view/hover.h"
#include "view/cursor.h"
#include "world/travel.h"
#include "world/locations.h"
#include "world/world_map.h"

namespace {

using panel_fixture::member;

// The refusal and the weapons button's hint, which several tests below compare against.
const std::string refusal = "Нет места в мешке!"_cp866.c_str();
const std::string weapons_hint = "Достать/Убрать оружие (Пробел)"_cp866.c_str();

class StatusLine : public panel_fixture::game_screen {
protected:
    void SetUp() override {
        game_screen::SetUp();
        // The party is three members from units[0]; the hero is both first selected and current.
        panel_fixture::make_party(0, 3);
        selection[0] = hero;
        current_unit = hero;
    }
    // The text the line got last, "" when none was queued.
    static std::string last_text() {
        const std::vector<std::string> t = panel_fixture::texts();
        return t.empty() ? std::string() : t.back();
    }
    // The hint status_hint_update gives on a free line; "" for none.
    static std::string hint() {
        // Clearing the timer, the draw lists and text_buffer first means any text that appears
        // came from this update alone.
        status_timer = 0;
        empty_draw_lists();
        text_buffer[0] = '\0';
        status_hint_update();
        return last_text();
    }
};

TEST_F(StatusLine, ARefusalStandsTwelveTicksAgainstTheHints) {
    hover_code = 0x0b;  // the weapons button, hinted every tick
    // The refusal takes the line with a timer of 12, and each game_tick counts it down. The hint
    // asked for on every tick is kept out until the twelfth tick.
    show_status_text(refusal.c_str(), status_refusal);
    for (i32 tick = 1; tick <= 12; ++tick) {
        empty_draw_lists();
        game_tick();
        // The refusal's time is up on the twelfth tick, and the hint takes the line.
        EXPECT_EQ(last_text(), tick < 12 ? "" : weapons_hint) << tick;
    }
    EXPECT_EQ(status_priority, status_hint);
    // Once the hint takes the line, the priority drops to hint and the timer starts again at 12.
    EXPECT_EQ(status_timer, 12);
}

TEST_F(StatusLine, PrioritiesDecideWhileATextIsTimed) {
    struct priority_case {
        const char* what;
        i32 shown, timer, next;
        bool replaced;
    };
    // While the timer runs, a hint or a note cannot replace a refusal. A refusal can replace a
    // refusal or a note, and a hint can replace a hint. With the timer at 0 any text gets the
    // line. Every replacement sets the timer to 12 and takes the new priority.
    const priority_case cases[] = {
        {"a hint over a timed refusal", status_refusal, 5, status_hint, false},
        {"a note over a timed refusal", status_refusal, 5, status_note, false},
        {"a refusal over a timed refusal", status_refusal, 5, status_refusal, true},
        {"a refusal over a note", status_note, 12, status_refusal, true},
        {"a hint over a hint", status_hint, 12, status_hint, true},
        {"a hint once the refusal's time is up", status_refusal, 0, status_hint, true},
    };
    for (const priority_case& c : cases) {
        empty_draw_lists();
        status_priority = c.shown;
        status_timer = c.timer;
        show_status_text("new", c.next);
        EXPECT_EQ(last_text(), c.replaced ? "new" : "") << c.what;
        EXPECT_EQ(status_timer, c.replaced ? 12 : c.timer) << c.what;
        EXPECT_EQ(status_priority, c.replaced ? c.next : c.shown) << c.what;
    }
}

TEST_F(StatusLine, TheTextIsQueuedAfterTheLineIsCleared) {
    show_status_text("abc", status_note);
    ASSERT_EQ(panel_fixture::images().size(), 1u);
    // The clear is the first image: picture 3 at the origin, clipped to the line's box from (140,
    // 713) to (1023, 766).
    const panel_fixture::request clear = panel_fixture::images()[0];
    EXPECT_EQ(clear.picture, panel_fixture::picture(3));
    EXPECT_EQ(clear.x, 0);
    EXPECT_EQ(clear.y, 0);
    EXPECT_EQ(clear.clip_x0, 140);
    EXPECT_EQ(clear.clip_y0, 713);
    EXPECT_EQ(clear.clip_x1, 1023);
    EXPECT_EQ(clear.clip_y1, 766);
    ASSERT_EQ(text_list_count, 1);
    // The text starts 7 pixels in from the clear's left edge, and its clip begins 5 pixels above
    // its own y.
    EXPECT_EQ(text_list[0].x, 147);
    EXPECT_EQ(text_list[0].y, 713);
    EXPECT_EQ(text_list[0].clip_x0, 140);
    EXPECT_EQ(text_list[0].clip_y0, 708);
}

TEST_F(StatusLine, NoTextOnlyClearsAndAPictureKeepsTheLine) {
    status_priority = status_note;
    status_timer = 7;
    // A null text queues only the clear and keeps the timer and priority of the text already
    // shown.
    show_status_text(nullptr, status_refusal);
    EXPECT_EQ(image_list_count, 1);
    EXPECT_EQ(text_list_count, 0);
    EXPECT_EQ(status_timer, 7);
    EXPECT_EQ(status_priority, status_note);

    empty_draw_lists();
    // While a picture is shown, neither status texts nor item descriptions queue anything.
    picture_shown = 1;
    show_status_text("x", status_refusal);
    show_item_info(&items[test_support::new_item(category_melee, 102)]);
    EXPECT_EQ(image_list_count + text_list_count, 0);
}

TEST_F(StatusLine, ANoteKeepsTheLineAgainstDescriptions) {
    status_priority = status_note;
    status_timer = 3;
    // Descriptions of a unit or an item do not replace a note that still has 3 ticks left.
    show_unit_info(member(1));
    show_item_info(&items[test_support::new_item(category_melee, 102)]);
    EXPECT_EQ(image_list_count + text_list_count, 0);
    EXPECT_EQ(status_timer, 3);
}

TEST_F(StatusLine, TheButtonsAndTheMixingPlaceHaveTheirHints) {
    struct hint_case {
        u32 code;
        i32 location;
        const char* text;
    };
    // Each hover code gives its own hint. Code 0x0c gives none when current_location is -1, and
    // 0x41 and 0xFFFFFFFF give none at all.
    const hint_case cases[] = {
        {0x0a, 1, "Сменить оружие (1, 2)"_cp866z},
        {0x0b, 1, "Достать/Убрать оружие (Пробел)"_cp866z},
        {0x0c, 1, "Карта (M)"_cp866z},
        {0x0c, -1, ""},  // on the world map the button only closes it
        {0x0d, 1, "Панель персонажа (I)"_cp866z},
        {0x0e, 1, "Пауза (P)"_cp866z},
        {0x0f, 1, "Информация к размышлению (Q)"_cp866z},
        {0x10, 1, "Мешок персонажа (~)"_cp866z},
        {0x1c, 1,
         "Здесь можно смешивать волшебные снадобья и вкладывать волшебные камни в оружие или доспехи"_cp866z},
        {0x41, 1, ""},
        {0xFFFFFFFF, 1, ""},
    };
    mouse_x = 60;
    for (const hint_case& c : cases) {
        hover_code = c.code;
        current_location = c.location;
        // std::hex makes a failing case print its code in hex.
        EXPECT_EQ(hint(), c.text) << std::hex << c.code;
    }
}

TEST_F(StatusLine, OnTheLocationViewTheHoveredThingComesFirst) {
    struct view_case {
        const char* what;
        i32 unit_id, pile, exit, location;
        const char* text;  // "" for none; nullptr: the unit's description
    };
    // A hovered unit comes before a pile, and a pile before an exit. An exit of -2 reads as going
    // on by sea in locations 1 to 3 and as boarding the ship in locations 4 and 40.
    const view_case cases[] = {
        {"a member under the pointer", 2, 4, 0, 1, nullptr},
        {"a pile", 0, 4, 7, 1, "Что-то лежит на земле"_cp866z},
        {"an exit to a place", 0, -1, 7, 1, "Место перехода"_cp866z},
        {"an exit to the world map", 0, -1, -1, 1, "Выход на карту мира"_cp866z},
        {"the ship at sea, first sea location", 0, -1, -2, 1, "Продолжить плавание"_cp866z},
        {"the ship at sea", 0, -1, -2, 2, "Продолжить плавание"_cp866z},
        {"the ship at sea, last sea location", 0, -1, -2, 3, "Продолжить плавание"_cp866z},
        {"the ship in the first harbour past the sea", 0, -1, -2, 4, "Посадка на корабль"_cp866z},
        {"the ship in a harbour", 0, -1, -2, 40, "Посадка на корабль"_cp866z},
        {"a locked threshold", 0, -1, -9, 40, "Порог у запертой двери"_cp866z},
    };
    // First-name index 14 gives member 1 the description compared below.
    member(1)->first_name = 14;
    mouse_x = 600;
    hover_code = 0x0b;  // what the hit code says comes only when nothing is hovered
    for (const view_case& c : cases) {
        hovered_unit = c.unit_id;
        hovered_pile = c.pile;
        hovered_exit = c.exit;
        current_location = c.location;
        const std::string shown = hint();
        if (c.text != nullptr) EXPECT_EQ(shown, c.text) << c.what;
        else EXPECT_EQ(std::string(text_buffer), "Глеб, воин дружины, Уров:1, Здор:100"_cp866.c_str()) << c.what;
    }
    // With nothing hovered, hover_code alone decides, giving the weapons hint.
    hovered_unit = 0;
    hovered_pile = -1;
    hovered_exit = 0;
    EXPECT_EQ(hint(), weapons_hint);
}

TEST_F(StatusLine, ADyingUnitUnderThePointerShowsNothing) {
    // A unit in the second dying action gives no description under the pointer, and it also hides
    // the hit code's hint.
    member(1)->action = action_dying_second;
    hovered_unit = unit_id_of(member(1));
    hover_code = 0x0b;
    mouse_x = 600;
    EXPECT_EQ(hint(), "");
    // Off the location view the hovered unit does not count.
    panel_mode = panel_character;
    EXPECT_EQ(hint(), weapons_hint);
}

TEST_F(StatusLine, PortraitsDescribeAbleMembers) {
    member(2)->first_name = 14;
    // The byte above 0x01 carries the member number: 2 is member 2, while 6 lies beyond the party
    // of three.
    hover_code = 2 << 8 | 0x01;
    mouse_x = 60;
    hint();
    EXPECT_EQ(std::string(text_buffer), "Глеб, воин дружины, Уров:1, Здор:100"_cp866.c_str());
    // A removed member gets no description.
    member(2)->kind = kind_removed;
    EXPECT_EQ(hint(), "");
    hover_code = 6 << 8 | 0x01;  // no such member
    EXPECT_EQ(hint(), "");
}

TEST_F(StatusLine, DollItemsStripSlotsAndExchangeRowsDescribeTheirItems) {
    const u16 sword = test_support::new_item(category_melee, 102, 30.0f);
    const u16 bow = test_support::new_item(category_ranged, 115, 20.0f);
    const u16 arrows = test_support::new_ammunition(203, 10);
    const u16 necklace = test_support::new_item(category_necklace, 60);
    // Each item sits where some hover case looks for it. The sword is in the main hand and bag
    // slot 6, and the bow is in bag slot 5. The necklace is worn and also sits in exchange row 2
    // at index 4.
    hero->equipment[slot_main_hand] = sword;
    hero->ammo = arrows;
    hero->worn[worn_necklace] = necklace;
    hero->bag[5] = bow;
    hero->bag[6] = sword;
    exchange_lists[2][4] = necklace;
    struct item_case {
        const char* what;
        i32 panel, strip;
        i32 scroll, mixing;
        u32 code;
        u16 item;  // 0: no description
    };
    const i32 hero_id = unit_id_of(hero);
    // A strip slot adds bag_scroll, so slot 2 with scroll 3 is bag[5], the bow, and slot 9 is the
    // empty bag[12]. Exchange codes carry the row from bit 16 up and the slot in the second byte,
    // so row 2 slot 1 plus exchange_scroll[2] of 3 is index 4, the necklace. The bow as mixing
    // item is not described in its strip slot, only at the mixing place.
    const item_case cases[] = {
        {"the main hand on the doll", panel_map, 0, 0, 0, 0x11, sword},
        {"the ranged slot, empty", panel_map, 0, 0, 0, 0x12, 0},
        {"the ammunition", panel_map, 0, 0, 0, 0x16, arrows},
        {"the necklace", panel_map, 0, 0, 0, 0x17, necklace},
        {"a strip slot", panel_map, hero_id, 3, 0, 2 << 8 | 0x43, bow},
        {"an empty strip slot", panel_map, hero_id, 3, 0, 9 << 8 | 0x43, 0},
        {"the mixing item in the strip", panel_character, hero_id, 3, bow, 2 << 8 | 0x43, 0},
        {"the mixing place", panel_character, hero_id, 0, bow, 0x1c, bow},
        {"a slot with the strip closed", panel_character, 0, 0, 0, 5 << 8 | 0x43, 0},
        {"an exchange row", panel_exchange, 0, 0, 0, 2 << 16 | 1 << 8 | 0x43, necklace},
        {"no such exchange row", panel_exchange, 0, 0, 0, 7 << 16 | 1 << 8 | 0x43, 0},
    };
    exchange_scroll[2] = 3;
    mouse_x = 60;
    for (const item_case& c : cases) {
        panel_mode = c.panel;
        bag_strip_unit = c.strip;
        bag_scroll = c.scroll;
        mixing_item = c.mixing;
        hover_code = c.code;
        hint();
        std::string expected;
        if (c.item != 0) {
            // The expected text comes from show_item_info on a free line. The buffer is then
            // cleared and hint() run again, so the check sees the hint's own text.
            status_timer = 0;
            show_item_info(&items[c.item]);
            expected = text_buffer;
            ASSERT_FALSE(expected.empty()) << c.what;
            text_buffer[0] = '\0';
            hint();
        }
        EXPECT_EQ(std::string(text_buffer), expected) << c.what;
    }
}

TEST_F(StatusLine, TravelTargetsAreNamedOnceVisited) {
    // On the world map a travel target is named only once visited_locations marks it. Before that
    // it gets the unknown-place text, and location 0 gives none.
    hover_code = 0x44;
    mouse_x = 600;
    panel_mode = panel_world_map;
    current_location = -1;
    hovered_location = 12;
    EXPECT_EQ(hint(), "Неизвестное место"_cp866.c_str());
    visited_locations[12] = 1;
    EXPECT_EQ(hint(), location_name(12));
    hovered_location = 0;
    EXPECT_EQ(hint(), "");
}

TEST_F(StatusLine, AHeldArrowScrollsOnceATickAfterHalfTheDoubleClickTime) {
    // Twenty items give the strip room to scroll.
    for (i32 i = 0; i < 20; ++i) hero->bag[i] = test_support::new_item(category_melee, 102);
    bag_strip_unit = unit_id_of(hero);
    hover_code = 0x1e;
    mouse_held = 1;
    button_down_time = 1000;
    // Nothing scrolls while the button has been held for one unit less than half the double-click
    // time.
    loop_time = 1000 + half_double_click_time - 1;
    status_hint_update();
    EXPECT_EQ(bag_scroll, 0);
    loop_time = 1000 + half_double_click_time;
    // From that time on, each update scrolls by one, so two updates give 2. Hover code 0x1d then
    // scrolls back to 1.
    status_hint_update();
    status_hint_update();
    EXPECT_EQ(bag_scroll, 2);
    hover_code = 0x1d;
    status_hint_update();
    EXPECT_EQ(bag_scroll, 1);
    mouse_held = 0;
    // Once the button is released, the scroll stays where it is.
    status_hint_update();
    EXPECT_EQ(bag_scroll, 1);
}

TEST_F(StatusLine, NoHintWhileTheHeroCannotAct) {
    hover_code = 0x0b;
    // While the hero is dying, not even the hit code's hint appears.
    hero->action = action_dying;
    EXPECT_EQ(hint(), "");
}

}  // namespace
