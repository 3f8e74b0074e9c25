// A village gives up to a party twice as strong as its fighters: the
// strength test at its bounds, what the surrender does to the garrison, the
// village and the party, and the interface left as the player had it.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "items/exchange.h"
#include "items/ground_piles.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "platform/headless/headless.h"
#include "shell/game_modes.h"
#include "slow_clock_world.h"
#include "sound/sound.h"
#include "support/item_references.h"
#include "support/unit_records.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "ui/toggles.h"
#include "units/combat.h"
#include "units/units.h"
#include "village/villages.h"
#include "world/cell_map.h"

using namespace slow_clock;
using test_support::new_item;

namespace {

#define EXPECT_EVERY_ITEM_ONCE() EXPECT_EQ(test_support::item_reference_faults(), "")

constexpr i32 sword_type = 102;

class Capture : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        garrison().alarm = 1;
        garrison().enemy_group = player_group_index;
        garrison().hostility = 0x03;
        garrison().nation = 2;
        the_village().village_flags = village_hostile;
        the_village().treasury = 700;
        the_village().last_income = 30;
        player_group->alarm = 1;
    }
    static bool taken() { return (the_village().village_flags & village_taken) != 0; }
    static unit* member() { return &units[1]; }
};

// The party's two members rate 40 each with attributes of 50.
TEST_F(Capture, TheStrengthTestAtItsBounds) {
    struct defender {
        u8 attribute;
        i8 body_type;
        bool dying;
    };
    const struct {
        const char* name;
        u8 party_attribute;
        bool member_dead;
        std::vector<defender> defenders;
        bool taken;
    } cases[] = {
        {"twice as strong exactly", 50, false, {{50, 0, false}}, true},
        {"a little less than twice", 50, false, {{52, 0, false}}, false},
        {"fighters of no strength", 50, false, {{0, 0, false}}, true},
        {"no strength on either side", 0, false, {{0, 0, false}}, false},
        {"a dead member of the party still counts", 50, true, {{50, 0, false}}, true},
        {"the dying and those who do not fight do not count", 50, false,
         {{50, 0, false}, {150, 0, true}, {150, 8, false}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (unit* u : {hero, member()})
            for (i32 a = 0; a < attribute_count; ++a) u->base_attributes[a] = u->attributes[a] = c.party_attribute;
        if (c.member_dead) member()->kind |= kind_removed;
        for (const defender& d : c.defenders) add_defender(d.attribute, d.body_type)->action = d.dying ? action_dying : 0;
        if (c.party_attribute == 50) {
            ASSERT_EQ(unit_strength_rating(hero), 40);
        }
        update_on(village_tick);
        EXPECT_EQ(taken(), c.taken);
        EXPECT_EVERY_ITEM_ONCE();
    }
}

TEST_F(Capture, TheGarrisonStandsDownAndTheVillageIsTaken) {
    unit* dying = add_defender(10);
    dying->action = action_dying;
    dying->frame_count = 6;
    dying->frame = 2;
    dying->row = 30;
    dying->col = 40;
    cell_add_occupant(30, 40, unit_id_of(dying));
    unit* fighter = add_defender(10);
    fighter->mode = order_attack;
    fighter->target = 1;
    update_on(village_tick);

    ASSERT_TRUE(taken());
    village& v = the_village();
    EXPECT_EQ(v.village_flags & village_hostile, 0);
    EXPECT_EQ(v.treasury, 0);
    EXPECT_EQ(v.last_income, 0u);
    EXPECT_EQ(garrison().alarm, 0);
    EXPECT_EQ(garrison().hostility, 0x02);
    EXPECT_EQ(dying->frame, 5);
    EXPECT_EQ(dying->mode, 0);
    EXPECT_NE(dying->kind & kind_removed, 0);
    EXPECT_EQ(cell_occupant_id(cell_at(30, 40)), 0);
    EXPECT_EQ(fighter->mode & mode_low_nibble, unit_mode_idle);
    EXPECT_EQ(fighter->target, 0);
    // The video would lead back to the game; none can play, so it goes on.
    EXPECT_EQ(return_mode, mode_in_game);
    EXPECT_EQ(game_mode, mode_in_game);
}

// The video of a taken village follows its defenders' nation: the first
// nation has its own, every other the second.
TEST_F(Capture, TheVideoIsTheDefendersNations) {
    for (const auto& [nation, video] : {std::pair{0, "VIDEO\\DEFEAT0.AVI"}, std::pair{1, "VIDEO\\DEFEAT1.AVI"},
                                        std::pair{2, "VIDEO\\DEFEAT1.AVI"}}) {
        SetUp();
        garrison().nation = static_cast<u8>(nation);
        add_defender(10);
        update_on(village_tick);
        ASSERT_TRUE(taken()) << nation;
        ASSERT_FALSE(plat::headless::videos_started().empty());
        EXPECT_EQ(plat::headless::videos_started().back(), video) << nation;
    }
}

// The party stops fighting and puts its weapons away, whichever stance the
// first selected member had: a toggle would have drawn the hero's.
TEST_F(Capture, ThePartyPutsItsWeaponsAwayAndStops) {
    add_defender(10);
    member()->flags |= unit_flag_weapons_drawn;
    member()->mode = order_attack;
    member()->target = 101;
    hero->mode = order_go;
    const u16 ring = new_item(category_necklace, 0);
    hero->bag[0] = ring;
    inventory_lift_item(hero, source_bag, ring);
    ASSERT_EQ(cursor_mode, cursor_item_held);
    update_on(village_tick);
    ASSERT_TRUE(taken());
    EXPECT_EQ(player_group->alarm, 0);
    EXPECT_EQ(hero->flags & unit_flag_weapons_drawn, 0);
    EXPECT_EQ(member()->flags & unit_flag_weapons_drawn, 0);
    EXPECT_EQ(member()->mode & mode_low_nibble, unit_mode_idle);
    EXPECT_EQ(member()->target, 0);
    EXPECT_EQ(hero->mode & mode_low_nibble, unit_mode_idle);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(hero->bag[0], ring);
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(Capture, OnlyTheVillageThePartyFightsInCanBeTaken) {
    const struct {
        const char* name;
        void (*change)();
    } cases[] = {
        {"already taken", [] { the_village().village_flags |= village_taken; }},
        {"fighting another group", [] { garrison().enemy_group = 9; }},
        {"calm", [] { garrison().alarm = 0; }},
        {"the party elsewhere", [] { current_village = nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        add_defender(10);
        c.change();
        const u8 flags = the_village().village_flags;
        update_on(village_tick);
        EXPECT_EQ(the_village().village_flags, flags);
        EXPECT_EQ(the_village().treasury, 700);
        EXPECT_EQ(return_mode, mode_enter_menu);
    }
}

// A video already playing (the victory's, say) keeps the way back it set.
TEST_F(Capture, AVideoAlreadyPlayingKeepsItsWayBack) {
    add_defender(10);
    video_playing = 1;
    update_on(village_tick);
    video_playing = 0;
    EXPECT_TRUE(taken());
    EXPECT_EQ(return_mode, mode_enter_menu);
}

// The party searched a pile and held an item of it when the village gave
// up: the item goes back to its row, the screen stays as the player left it,
// and leaving it puts everything where the rows say.
TEST_F(Capture, WithTheExchangeScreenOpenEveryItemStaysWhereItIs) {
    add_defender(10);
    const u16 sword = new_item(category_melee, sword_type);
    const u16 ring = new_item(category_necklace, 0);
    ASSERT_EQ(drop_item(hero->row, hero->col, sword), 1);
    ASSERT_EQ(drop_item(hero->row, hero->col, ring), 1);
    open_pile_exchange(ground_pile_at(hero->row, hero->col));
    ASSERT_EQ(panel_mode, panel_exchange);
    inventory_lift_item(nullptr, source_partner_goods, ring);
    ASSERT_EQ(cursor_mode, cursor_item_held);
    update_on(village_tick);
    ASSERT_TRUE(taken());
    EXPECT_EQ(panel_mode, panel_exchange);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(test_support::where_is_item(ring).rfind("exchange[2][", 0), 0u);
    EXPECT_EVERY_ITEM_ONCE();
    ASSERT_EQ(leave_exchange_screen(), 1);
    EXPECT_EQ(panel_mode, panel_map);
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(Capture, WithTheCharacterScreenOpenItStaysOpen) {
    add_defender(10);
    const u16 sword = new_item(category_melee, sword_type);
    member()->bag[0] = sword;
    panel_mode = panel_character;
    set_current_unit(member(), 0);
    update_on(village_tick);
    ASSERT_TRUE(taken());
    EXPECT_EQ(panel_mode, panel_character);
    EXPECT_EQ(current_unit, member());
    EXPECT_EQ(member()->bag[0], sword);
    EXPECT_EVERY_ITEM_ONCE();
}

}  // namespace
