// The side panel: portraits with their missing health, the selection frame,
// the action bar's buttons, and bringing back a hidden bag strip.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/draw_requests.h"
#include "gfx/tint.h"
#include "items/item_types.h"
#include "shell/game_modes.h"
#include "support/harness/panel_fixture.h"
#include "support/unit_records.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "ui/screen_rects.h"
#include "units/units.h"

namespace {

using panel_fixture::member;
using panel_fixture::overlays_of;
using panel_fixture::own_palette;
using panel_fixture::picture;

constexpr i32 portrait_background = 272;
// A member's face is first_portrait plus its portrait index, so portrait 2 is picture 276.
constexpr i32 first_portrait = 274;
constexpr i32 selection_frame = 173;

class SidePanel : public panel_fixture::game_screen {
protected:
    void SetUp() override {
        game_screen::SetUp();
        // The party is three members from units[30], with the hero selected.
        panel_fixture::make_party(30, 3);
        selection[0] = hero;
    }
};

// The colours a tint gives palette `image`'s own colours.
palette16 tinted(i32 image, i32 red, i32 green, i32 blue) {
    palette16 copy;
    // Applies the tint rows for the given levels to all 256 of the picture's own colours, giving
    // the palette expected for the missing part.
    tint_colours(own_palette(image)->colour, copy.colour, 256, tint_rows_for(red, green, blue));
    return copy;
}

bool same_colours(const palette16* a, const palette16& b) {
    for (i32 i = 0; i < 256; ++i)
        if (a->colour[i] != b.colour[i]) return false;
    return true;
}

TEST_F(SidePanel, MissingHealthIsTintedFromTheBottomOfThePortrait) {
    struct health_case {
        const char* what;
        i16 health;
        u16 poison;
        i32 missing;  // rows from the bottom of the 62
        i32 blue;     // the tint's blue level: -30 wounded, +50 poisoned
    };
    // Half health leaves 31 of the 62 rows untinted, and one point below full leaves one row
    // tinted. Poison changes only the blue level. At full health nothing is missing, so nothing is
    // tinted even when poisoned.
    const health_case cases[] = {
        {"full health", health_full, 0, 0, 0},
        {"half health", 800, 0, 31, -30},
        {"no health", 0, 0, 62, -30},
        {"a little wounded", 1574, 0, 1, -30},
        {"poisoned and wounded", 800, 5, 31, 50},
        {"poisoned at full health", health_full, 5, 0, 0},
    };
    unit* u = member(1);
    u->portrait = 2;
    const screen_rect& place = screen_rects[1];
    // The face sits 2 pixels right of, and 1 pixel above, member slot 1's rectangle.
    const i32 x = place.x1 + 2, y = place.y1 - 1;
    const i32 portrait = first_portrait + 2;
    for (const health_case& c : cases) {
        empty_draw_lists();
        u->health = c.health;
        u->poison_level = c.poison;
        draw_member_portrait(u);
        const std::vector<panel_fixture::request> backgrounds = overlays_of(portrait_background);
        const std::vector<panel_fixture::request> faces = overlays_of(portrait);
        // A wounded member's background and face are queued twice: once for the healthy rows and
        // once more for the missing rows.
        const size_t pictures = c.missing ? 2 : 1;
        ASSERT_EQ(backgrounds.size(), pictures) << c.what;
        ASSERT_EQ(faces.size(), pictures) << c.what;
        // The healthy part through the portrait's own palette.
        EXPECT_EQ(backgrounds[0].palette, own_palette(portrait)) << c.what;
        EXPECT_EQ(faces[0].palette, own_palette(portrait)) << c.what;
        EXPECT_EQ(faces[0].x, x) << c.what;
        EXPECT_EQ(faces[0].y, y) << c.what;
        // The healthy copy stops where the missing rows start, which is y + 31 at half health.
        EXPECT_EQ(faces[0].clip_y1, y + 62 - c.missing) << c.what;
        if (!c.missing) continue;
        // The missing part through the member slot's tinted copy.
        EXPECT_EQ(faces[1].palette, &portrait_palettes[1]) << c.what;
        EXPECT_EQ(backgrounds[1].palette, &portrait_palettes[1]) << c.what;
        EXPECT_EQ(faces[1].clip_y0, y + 62 - c.missing) << c.what;
        // The tinted copy runs from that row down to the screen's last line, 767.
        EXPECT_EQ(faces[1].clip_y1, 767) << c.what;
        EXPECT_TRUE(same_colours(&portrait_palettes[1], tinted(portrait, 50, -30, c.blue))) << c.what;
    }
}

TEST_F(SidePanel, SelectedMembersAreFramedAndCreaturesHaveNoPortrait) {
    // Kind 'Z' is the creature case. Although it is selection entry 1, its frame is drawn at its
    // own member slot, rectangle 2.
    member(2)->kind = 'Z';
    selection[1] = member(2);
    draw_side_panel();
    const std::vector<panel_fixture::request> frames = overlays_of(selection_frame);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].x, screen_rects[0].x1 + 1);
    EXPECT_EQ(frames[0].y, screen_rects[0].y1 - 2);
    EXPECT_EQ(frames[1].x, screen_rects[2].x1 + 1);
    // Frames use the first block palette rather than a picture's own palette.
    EXPECT_EQ(frames[1].palette, &palette_block[0]);
    // Portraits 0 and 1 of the hero and member 1; the creature has none.
    EXPECT_EQ(overlays_of(first_portrait).size(), 1u);
    EXPECT_EQ(overlays_of(first_portrait + 1).size(), 1u);
    EXPECT_EQ(overlays_of(first_portrait + 2).size(), 0u);
    // Only the hero and member 1 get a portrait background, so there are two.
    EXPECT_EQ(overlays_of(portrait_background).size(), 2u);
    // The frame picture goes under everything else.
    ASSERT_FALSE(panel_fixture::images().empty());
    EXPECT_EQ(panel_fixture::images()[0].picture, picture(3));
}

TEST_F(SidePanel, NothingIsQueuedWhileAPictureIsShown) {
    // While a picture is shown, the portrait queues nothing at all.
    picture_shown = 1;
    draw_member_portrait(member(1));
    EXPECT_EQ(overlay_list_count, 0);
}

TEST_F(SidePanel, OnlySevenMembersHaveAPlace) {
    panel_fixture::make_party(30, 9);
    selection[0] = hero;
    // Members 7 and 8 of a nine-member party have no place and queue nothing. The side panel draws
    // seven backgrounds, and a unit outside the party adds none.
    draw_member_portrait(member(7));
    draw_member_portrait(member(8));
    EXPECT_EQ(overlay_list_count, 0);
    draw_side_panel();
    EXPECT_EQ(overlays_of(portrait_background).size(), 7u);
    draw_member_portrait(&units[100]);  // no member at all
    EXPECT_EQ(overlays_of(portrait_background).size(), 7u);
}

TEST_F(SidePanel, TheWeaponButtonShowsTheWeaponTheFirstSelectedFightsWith) {
    struct weapon_case {
        const char* what;
        i32 main_type;    // -1 none
        i32 ranged_type;  // -1 none
        i8 choice;
        u8 icon;
    };
    // Types are item type numbers. Choice 0 fights in melee and 1 at range. The button follows the
    // choice, not just what is carried: a carried bow is ignored in melee, and ranged without a
    // ranged item shows no weapon.
    const weapon_case cases[] = {
        {"bare hands", -1, -1, 0, icon_no_weapon},
        {"knuckles have no weapon form", 100, -1, 0, icon_no_weapon},
        {"a sword", 102, -1, 0, icon_sword},
        {"a two-handed axe", 111, -1, 0, icon_axe},
        {"a club", 106, -1, 0, icon_club},
        {"ranged without a ranged weapon", 102, -1, 1, icon_no_weapon},
        {"a bow", 102, 115, 1, icon_bow},
        {"a crossbow", -1, 118, 1, icon_crossbow},
        {"melee while a bow is carried", 104, 115, 0, icon_axe},
    };
    unit* u = member(0);
    for (const weapon_case& c : cases) {
        u->equipment[slot_main_hand] = c.main_type < 0 ? 0 : test_support::new_item(category_melee, c.main_type);
        u->equipment[slot_ranged] = c.ranged_type < 0 ? 0 : test_support::new_item(category_ranged, c.ranged_type);
        u->weapon_choice = c.choice;
        rebuild_action_bar();
        EXPECT_EQ(action_bar[0], c.icon) << c.what;
    }
}

TEST_F(SidePanel, TheBarsButtonsAndWhereTheyAreDrawn) {
    member(0)->flags = unit_flag_weapons_drawn;
    // Both pressed flags start set. Rebuilding the bar clears only the action-button flag and
    // keeps the bag-arrow flag.
    ui_pressed_flags = pressed_action_button | pressed_bag_arrow;
    rebuild_action_bar();
    EXPECT_EQ(ui_pressed_flags, pressed_bag_arrow);
    // With the hero's weapons drawn and no weapon held, the seven slots hold these icons. Each is
    // drawn once at screen_rects[9 + slot] with its own palette.
    const u8 expected[action_bar_slots] = {icon_no_weapon, icon_weapons_drawn, icon_world_map, icon_character,
                                           icon_pause,     icon_journal,       icon_bag_strip};
    for (i32 slot = 0; slot < action_bar_slots; ++slot) {
        EXPECT_EQ(action_bar[slot], expected[slot]) << slot;
        const std::vector<panel_fixture::request> button = overlays_of(expected[slot]);
        ASSERT_EQ(button.size(), 1u) << slot;
        EXPECT_EQ(button[0].x, screen_rects[9 + slot].x1) << slot;
        EXPECT_EQ(button[0].y, screen_rects[9 + slot].y1) << slot;
        EXPECT_EQ(button[0].palette, own_palette(expected[slot])) << slot;
    }
    // A pressed button stands 2 pixels higher until the tick lets it up.
    empty_draw_lists();
    // Pressing slot 4 sets the pressed bit in the slot and the pressed flag, and redraws the
    // button 2 pixels above rectangle 13, which is 9 + 4.
    set_action_button(4, icon_pause);
    EXPECT_EQ(action_bar[4], icon_pause | action_button_pressed);
    EXPECT_TRUE(ui_pressed_flags & pressed_action_button);
    ASSERT_EQ(overlays_of(icon_pause).size(), 1u);
    EXPECT_EQ(overlays_of(icon_pause)[0].y, screen_rects[13].y1 - 2);
    // A slot that does not exist changes nothing.
    set_action_button(7, icon_pause);
    set_action_button(-1, icon_pause);
    EXPECT_EQ(action_bar[0], icon_no_weapon);
}

TEST_F(SidePanel, OnTheSheetAndTheExchangeTheBarShowsTheCurrentUnit) {
    current_unit = member(2);
    member(2)->flags = unit_flag_weapons_drawn;
    // On the map and the journal the bar follows the hero as first selected, so it shows sheathed
    // weapons. On the character sheet and the exchange it follows current_unit, member 2, whose
    // weapons are drawn.
    for (const i32 mode : {panel_map, panel_character, panel_exchange, panel_journal}) {
        panel_mode = mode;
        rebuild_action_bar();
        const bool current = mode == panel_character || mode == panel_exchange;
        EXPECT_EQ(action_bar[1], current ? icon_weapons_drawn : icon_weapons_sheathed) << mode;
    }
}

TEST_F(SidePanel, AHiddenStripComesBackWhereAStripIsShown) {
    struct restore_case {
        const char* what;
        i32 mode;
        i32 saved;           // member number, -1 none
        bool dead;           // the saved member died meanwhile
        i32 strip_after;     // member number, -1 closed
        i32 saved_after;
    };
    // The strip reopens only on the map and the character sheet. The journal and the exchange
    // leave it closed but keep the saved place, and a saved member that died loses it.
    const restore_case cases[] = {
        {"on the map", panel_map, 1, false, 1, 1},
        {"on the character sheet", panel_character, 2, false, 2, 2},
        {"nothing to bring back", panel_map, -1, false, -1, -1},
        {"a panel without a strip", panel_journal, 1, false, -1, 1},
        {"the exchange screen", panel_exchange, 1, false, -1, 1},
        {"a member that died while it was hidden", panel_map, 2, true, -1, -1},
    };
    auto id = [](i32 k) { return k < 0 ? 0 : unit_id_of(member(k)); };
    for (const restore_case& c : cases) {
        empty_draw_lists();
        panel_mode = c.mode;
        current_unit = member(0);
        // Member 2's kind is set in every case, so the dead case does not carry over into the
        // next.
        member(2)->kind = c.dead ? kind_removed : 0;
        bag_strip_unit = 0;
        bag_strip_saved = id(c.saved);
        restore_bag_strip();
        EXPECT_EQ(bag_strip_unit, id(c.strip_after)) << c.what;
        EXPECT_EQ(bag_strip_saved, id(c.saved_after)) << c.what;
        const bool shown = c.strip_after >= 0;
        // A reopened strip also makes its unit current; otherwise the hero stays current.
        EXPECT_EQ(current_unit, shown ? member(c.strip_after) : member(0)) << c.what;
        EXPECT_EQ(overlays_of(17).size(), shown ? 12u : 0u) << c.what;
    }
}

}  // namespace
