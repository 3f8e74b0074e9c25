// The exit zones: who takes one (the hero, or a member on the hero's
// destination), which zone, where each target leads (another location, the
// world map, the ship, a locked threshold), and leaving with the exchange
// screen open, which neither loses nor copies an item.
#include <gtest/gtest.h>

#include <string>

#include <cstring>
#include <vector>

#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "items/exchange.h"
#include "items/ground_piles.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "shell/input.h"
#include "support/inventory_state.h"
#include "support/item_references.h"
#include "support/played_sounds.h"
#include "support/unit_records.h"
#include "ui/game_screen.h"
#include "ui/item_press.h"
#include "ui/panels.h"
#include "world/exit_zones.h"
#include "units/units.h"
#include "world/travel.h"

using namespace test_support;

namespace {

constexpr i32 here = inventory_location;
constexpr i32 keys_type = 25, sword_type = 102;
constexpr i32 key_sound = 26;
constexpr i32 pile_row = 44, pile_col = 20;

#define EXPECT_EVERY_ITEM_ONCE() EXPECT_EQ(item_reference_faults(), "")

// A zone over rows 30-39, columns 5-14 of this location.
exit_zone zone_to(i8 target, i8 location = here) {
    exit_zone z{};
    z.entry_facing = 3;
    z.location = location;
    z.target = target;
    z.entry_row = 120;
    z.entry_col = 44;
    z.first_row = 30;
    z.first_col = 5;
    z.last_row = 39;
    z.last_col = 14;
    return z;
}

class ExitZones : public ::testing::Test {
protected:
    void SetUp() override {
        reset_inventory_state();
        open_recorded_sounds({8, key_sound});
        std::memset(exit_zones, 0, sizeof exit_zones);
        exit_zone_count = 0;
        groups[0].location_id = here;
        sprite_queue_length = 0;
        ship_location = 0;
        // The hero was sent into the zone; the member follows.
        hero->dest_row = 35;
        hero->dest_col = 9;
    }
    void TearDown() override { close_recorded_sounds(); }

    static void add_zone(const exit_zone& z) { exit_zones[exit_zone_count++] = z; }
    static void stand(unit* u, i32 row, i32 col) {
        u->row = static_cast<u8>(row);
        u->col = static_cast<u8>(col);
    }
    // The hero ends its step on a cell of the zone.
    static void hero_steps_in() {
        stand(hero, 35, 9);
        check_exit_zones(hero);
    }
    static bool travels_to(i32 location) { return sprite_queue_length == -location; }
    static bool stays() { return sprite_queue_length == 0 && current_location == here && panel_mode == panel_map; }
};

TEST_F(ExitZones, TheHeroOrAMemberOnTheHerosDestinationTakesTheZone) {
    struct row {
        const char* name;
        bool member;  // the member steps instead of the hero
        i32 row, col;
        bool travels;
    };
    const row rows[] = {
        {"the hero inside", false, 35, 9, true},
        {"the hero on the first corner", false, 30, 5, true},
        {"the hero on the last corner", false, 39, 14, true},
        {"the hero one row past", false, 40, 14, false},
        {"the hero one column before", false, 30, 4, false},
        {"a member on the hero's destination", true, 35, 9, true},
        {"a member elsewhere in the zone", true, 36, 9, false},
    };
    for (const row& r : rows) {
        SetUp();
        add_zone(zone_to(12));
        unit* walker = r.member ? party_member() : hero;
        stand(walker, r.row, r.col);
        check_exit_zones(walker);
        EXPECT_EQ(travels_to(12), r.travels) << r.name;
        EXPECT_EQ(sprite_queue_length == 0, !r.travels) << r.name;
        TearDown();
    }
}

TEST_F(ExitZones, TheFirstZoneOfThePartysLocationIsTakenWithItsEntryCell) {
    add_zone(zone_to(20, here + 1));  // the same cells in another location
    exit_zone first = zone_to(12);
    first.entry_facing = 6;
    first.entry_row = 300;
    first.entry_col = 150;
    add_zone(first);
    add_zone(zone_to(13));
    player_group->entry_facing = 0;
    hero_steps_in();
    EXPECT_TRUE(travels_to(12));
    EXPECT_EQ(player_group->entry_facing, 6);
    EXPECT_EQ(player_group->home_row_min, 300);
    EXPECT_EQ(player_group->home_col_min, 150);
    EXPECT_EQ(current_location, here);  // the tick carries the request out
}

TEST_F(ExitZones, ZonesPastTheCountAreNotLookedAt) {
    exit_zones[0] = zone_to(12);
    exit_zone_count = 0;
    hero_steps_in();
    EXPECT_TRUE(stays());
    exit_zone_count = 100000;  // a count past the table reads as the whole table
    hero_steps_in();
    EXPECT_TRUE(travels_to(12));
}

TEST_F(ExitZones, EachTargetLeadsWhereItSays) {
    struct row {
        const char* name;
        i8 target;
        i32 ship_before;
        i32 ship_after;
        i32 travel;            // the travel request's location, 0 none
        bool on_the_world_map;
    };
    const row rows[] = {
        {"another location", 12, 0, 0, 12, false},
        {"the world map", -1, 0, 0, 0, true},
        {"the ship lying here", -2, here, -1, 0, true},
        {"the ship lying elsewhere", -2, 5, 5, 0, false},
        {"no ship at all", -2, 0, 0, 0, false},
        {"a location past the table", 100, 0, 0, 0, false},
        {"the record's highest number", 127, 0, 0, 0, false},
        {"a locked threshold without the keys", -12, 0, 0, 0, false},
    };
    for (const row& r : rows) {
        SetUp();
        add_zone(zone_to(r.target));
        ship_location = r.ship_before;
        hero_steps_in();
        EXPECT_EQ(ship_location, r.ship_after) << r.name;
        EXPECT_EQ(sprite_queue_length, -r.travel) << r.name;
        EXPECT_EQ(current_location == -1, r.on_the_world_map) << r.name;
        EXPECT_EQ(panel_mode == panel_world_map, r.on_the_world_map) << r.name;
        TearDown();
    }
}

TEST_F(ExitZones, ALockedThresholdOpensWithTheBunchOfKeysAndUsesItUp) {
    struct row {
        const char* name;
        i8 target;
        bool opens;
    };
    const row rows[] = {
        {"to a location", -12, true},
        {"to a number past the table", -100, false},
        {"to the lowest number", -128, false},
    };
    for (const row& r : rows) {
        SetUp();
        add_zone(zone_to(r.target));
        const u16 sword = new_item(category_melee, sword_type);
        const u16 keys = new_item(category_special, keys_type);
        const u16 spare = new_item(category_special, keys_type);
        hero->bag[0] = sword;
        hero->bag[1] = keys;
        hero->bag[2] = spare;
        hero_steps_in();
        EXPECT_EQ(sprite_queue_length, r.opens ? -12 : 0) << r.name;
        if (r.opens) {
            // One key is used up; the bag closes up behind it.
            EXPECT_TRUE(item_is_free(&items[keys])) << r.name;
            EXPECT_EQ(hero->bag[1], spare) << r.name;
            EXPECT_EQ(hero->bag[2], 0) << r.name;
            EXPECT_EQ(played_sounds(), std::vector<i32>{key_sound}) << r.name;
            EXPECT_EQ(player_group->home_row_min, 120) << r.name;
        } else {
            EXPECT_EQ(hero->bag[1], keys) << r.name;
            EXPECT_TRUE(played_sounds().empty()) << r.name;
        }
        EXPECT_EVERY_ITEM_ONCE();
        TearDown();
    }
}

TEST_F(ExitZones, OnlyTheHerosBagHoldsTheKeys) {
    add_zone(zone_to(-12));
    party_member()->bag[0] = new_item(category_special, keys_type);
    hero_steps_in();
    EXPECT_TRUE(stays());
}

// ---------------------------------------------------------------- with the exchange screen open

class ExitWithExchangeOpen : public ExitZones {
protected:
    // A member opened a pile of the sword and the shield; the sword went
    // into the member's bag row and the hero's old ring into the pile row,
    // and the shield is on the pointer.
    void SetUp() override {
        ExitZones::SetUp();
        sword = new_item(category_melee, sword_type);
        shield = new_item(category_melee, 124);
        ring = new_item(category_melee, sword_type);
        current_unit = party_member();
        current_unit->bag[0] = ring;
        drop_item(pile_row, pile_col, sword);
        drop_item(pile_row, pile_col, shield);
        open_pile_exchange(ground_pile_at(pile_row, pile_col));
        move(list_partner_goods, 0, list_bag);
        move(list_bag, 1, list_partner_goods);
        lift(list_partner_goods, 1);
        ASSERT_EQ(where_is_item(shield), "held");
    }
    static void lift(i32 row, i32 slot) {
        hover_code = static_cast<u32>(row << 16 | slot << 8 | hit_slot);
        inventory_mouse_down();
    }
    static void move(i32 from, i32 slot, i32 to) {
        lift(from, slot);
        exchange_drop_held_item(to);
    }
    // Every item where the rows put it, the shield back in the pile: the
    // location's pile while the party stays, its world record once it left.
    void expect_rows_written_back(const std::string& pile = "pile[0]") {
        EXPECT_EQ(cursor_mode, cursor_plain);
        EXPECT_EQ(where_is_item(sword), "units[1].bag[0]");
        EXPECT_EQ(where_is_item(shield), pile + ".items[0]");
        EXPECT_EQ(where_is_item(ring), pile + ".items[1]");
        EXPECT_EVERY_ITEM_ONCE();
    }
    u16 sword = 0, shield = 0, ring = 0;
};

TEST_F(ExitWithExchangeOpen, TravelWritesTheRowsBackFirst) {
    add_zone(zone_to(12));
    hero_steps_in();
    EXPECT_TRUE(travels_to(12));
    EXPECT_EQ(panel_mode, panel_map);
    expect_rows_written_back();
}

TEST_F(ExitWithExchangeOpen, TheRoadToTheWorldMapWritesTheRowsBackFirst) {
    add_zone(zone_to(-1));
    hero_steps_in();
    EXPECT_EQ(current_location, -1);
    EXPECT_EQ(panel_mode, panel_world_map);
    expect_rows_written_back("world_pile[0]");
}

TEST_F(ExitWithExchangeOpen, AClosedZoneLeavesTheScreenOpen) {
    add_zone(zone_to(-12));  // no keys
    hero_steps_in();
    EXPECT_EQ(panel_mode, panel_exchange);
    EXPECT_EQ(where_is_item(shield), "held");
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(ExitWithExchangeOpen, RowsThatCannotBeWrittenBackKeepThePartyHere) {
    add_zone(zone_to(12));
    cancel_drag(0);
    // The bag row full and an offer besides: the bag cannot take both back.
    for (i32 k = 0; k < exchange_list_size; ++k)
        if (exchange_lists[list_bag][k] == 0) exchange_lists[list_bag][k] = new_item(category_melee, sword_type);
    exchange_lists[list_hero_offer][0] = new_item(category_melee, sword_type);
    hero_steps_in();
    EXPECT_EQ(sprite_queue_length, 0);
    EXPECT_EQ(panel_mode, panel_exchange);
    EXPECT_TRUE(status_text_shown(text_no_room));
}

}  // namespace
