// What the party meets on the road, with a seeded generator: terrain
// encounters, raider meetings and hidden places.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/random.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "support/unit_records.h"
#include "units/units.h"
#include "world/travel.h"
#include "world/world_map.h"
#include "world_map_harness.h"

namespace {

using fixture::mask_rect;
using world_test::WorldMapTest;

// Fill colours of the sea fight, meeting and find pictures, read back by pixel(0, 0) to tell which
// one a frame showed.
constexpr u16 sea_battle_colour = 0x1234, meeting_colour = 0x2345, find_colour = 0x3456;

// The next n draws of the generator from `seed`, leaving it as it was.
std::vector<i32> draws_from(u32 seed, int n) {
    // random_seed is saved and restored, so predicting draws leaves the generator as the code
    // under test will find it.
    const u32 kept = random_seed;
    random_seed = seed;
    std::vector<i32> out;
    for (int k = 0; k < n; ++k) out.push_back(random_next());
    random_seed = kept;
    return out;
}

// The seed the generator holds after n draws from seed; comparing random_seed with it proves how
// many draws the code took.
u32 seed_after(u32 seed, int n) {
    const u32 kept = random_seed;
    random_seed = seed;
    for (int k = 0; k < n; ++k) random_next();
    const u32 after = random_seed;
    random_seed = kept;
    return after;
}

// The first seed from 1 on whose draw number `index` satisfies the test.
template <class Test>
u32 seed_where(int index, Test test) {
    // Tries seeds 1, 2, 3 and on, drawing index + 1 values from each, and loops until one passes.
    for (u32 seed = 1;; ++seed)
        if (test(draws_from(seed, index + 1)[index])) return seed;
}

// A party cell in the middle of a cell (10, 5), and a template band of
// `count` humans at units[first] standing for location value `value`.
class Encounters : public WorldMapTest {
protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        // (310, 319) is 13 and 14 pixels into cell (10, 5), whose corner is (297, 305): its
        // middle.
        place_party(310, 319);
        write_picture("SBUTTLE.RES", sea_battle_colour);
        write_picture("ENCOUNTS.RES", meeting_colour);
        write_picture("RANDOML.RES", find_colour);
    }
    static u8* party_cell() { return world_cell(10, 5); }
    // The group's location_id holds the template value; member k is made human with 30 + k, which
    // shows up as base_attributes[0] in its clone.
    static void make_template(int g, i16 value, i16 first, i8 count) {
        groups[g].location_id = value;
        groups[g].first_unit = first;
        groups[g].count = count;
        groups[g].nation = 2;
        // The first + k < unit_count guard lets a template claim members past the units array, as
        // the one at 1999 with 3 members does, without writing there.
        for (int k = 0; k < count && first + k < unit_count; ++k) {
            test_support::make_human(first + k, static_cast<u8>(30 + k));
            units[first + k].group_index = static_cast<u8>(g);
        }
    }
    // A terrain record that always rolls an encounter, with one template.
    static terrain_record always(u16 template_value) {
        // A threshold of 0 lets every draw % 1000 pass, and all 20 encounter slots name the same
        // template, so the roll always picks it.
        terrain_record r{0, {}, {}};
        for (u16& t : r.encounter) t = template_value;
        return r;
    }
};

// ---------------------------------------------------------------- the roll

TEST_F(Encounters, TheRollDrawsThePerMilleThenTheTemplate) {
    party_cell()[cell_arrival] = 59;
    // 998 per mille: only draws whose remainder mod 1000 is 998 or 999 roll an encounter; the
    // second draw mod 20 then picks one of the values 1200-1219.
    terrain_record record{998, {}, {}};
    for (int k = 0; k < 20; ++k) record.encounter[k] = static_cast<u16>(1200 + k);
    const u32 lucky = seed_where(0, [](i32 d) { return d % 1000 >= 998; });
    const i32 chosen = 1200 + draws_from(lucky, 2)[1] % 20;
    // Only the chosen value has a 2-member template; group 6 holds a 3-member one of another
    // value, so a count of 2 proves the right template was cloned.
    make_template(5, static_cast<i16>(chosen), 300, 2);
    make_template(6, static_cast<i16>(chosen == 1200 ? 1201 : 1200), 310, 3);
    random_seed = lucky;
    EXPECT_EQ(spawn_encounter(&record), 59);
    // A hit takes exactly two draws, the per-mille and the template.
    EXPECT_EQ(random_seed, seed_after(lucky, 2));
    EXPECT_EQ(groups[encounter_group_slot].count, 2);
    // Below the threshold nothing else is drawn.
    const u32 unlucky = seed_where(0, [](i32 d) { return d % 1000 < 998; });
    // A miss returns 0, takes one draw and leaves the encounter slot empty.
    random_seed = unlucky;
    groups[encounter_group_slot] = {};
    EXPECT_EQ(spawn_encounter(&record), 0);
    EXPECT_EQ(random_seed, seed_after(unlucky, 1));
    EXPECT_EQ(groups[encounter_group_slot].count, 0);
}

TEST_F(Encounters, TerrainClassZeroNeverGivesAnEncounter) {
    party_cell()[cell_arrival] = 59;
    make_template(5, 0, 300, 2);
    // Class 0's threshold of 1000 cannot be met by any remainder 0-999, so all 2000 tries fail.
    for (int k = 0; k < 2000; ++k) ASSERT_EQ(spawn_encounter(&terrain_of(0)), 0);
    EXPECT_EQ(terrain_of(0).threshold, 1000);
    // Classes past the table and negative ones both fall back to class 0's record.
    EXPECT_EQ(&terrain_of(9), &terrain_of(0));  // a class past the table is no terrain
    EXPECT_EQ(&terrain_of(-1), &terrain_of(0));
}

TEST_F(Encounters, TheEncounterBandIsClonedIntoTheLastUnitsAndWaitsAtThePlace) {
    party_cell()[cell_arrival] = 59;
    make_template(7, 1310, 400, 3);
    units[401].bag[0] = test_support::new_item(1, 5);
    const terrain_record record = always(1310);
    EXPECT_EQ(spawn_encounter(&record), 59);
    const group& band = groups[encounter_group_slot];
    EXPECT_EQ(band.location_id, 59);
    // Three clones end at unit 1999, the last of 2000, so they start at 1997.
    EXPECT_EQ(band.first_unit, 1997);
    EXPECT_EQ(band.count, 3);
    EXPECT_EQ(band.nation, 2);
    // The band's areas match those raider bands get in place 59: home from row 74, alarm to row
    // 144.
    EXPECT_EQ(band.home_row_min, 74);
    EXPECT_EQ(band.alarm_row_max, 144);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(units[1997 + k].group_index, encounter_group_slot);
        EXPECT_EQ(units[1997 + k].base_attributes[0], 30 + k);
    }
    // Item references are copied as new items, not shared with the template's member 401.
    EXPECT_NE(units[1998].bag[0], 0);
    EXPECT_NE(units[1998].bag[0], units[401].bag[0]);  // its own copy of the item
    EXPECT_EQ(groups[7].location_id, 1310);  // the template stays
    EXPECT_EQ(sprite_queue_length, -59);
    // The party is sent to place 59 through its centre entry.
    EXPECT_EQ(player_group->entry_facing, locations[59].entries[entry_centre].facing);
    EXPECT_EQ(player_group->home_row_min, locations[59].entries[entry_centre].row);
}

TEST_F(Encounters, WhereAndHowThePartyTravelsDecidesWhetherItMeetsAnyone) {
    make_template(7, 1310, 400, 2);
    const terrain_record record = always(1310);
    const struct {
        const char* name;
        u8 arrival;
        i32 ship_before;
        i32 result;
        i32 ship_after;
    } cases[] = {
        {"on land", 59, 0, 59, 0},
        {"at sea: a fight on board", 1, -1, 2, 2},
        {"the sea cell on foot too", 1, 0, 2, 2},
        {"never at the river crossing", 36, 0, 0, 0},
        {"the ship meets nobody off the open sea", 59, -1, 0, -1},
        {"a cell naming no place has nowhere to fight", 0, 0, 0, 0},
        {"nor one naming a number past the table", 200, 0, 0, 0},
    };
    // Arrival 1 is the open sea: the fight happens at place 2, and ship_location becomes 2 even
    // when the party was on foot. Place 36, a cell naming 0 or a number past the table, and a ship
    // off the open sea give no encounter.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        party_cell()[cell_arrival] = c.arrival;
        ship_location = c.ship_before;
        sprite_queue_length = 0;
        groups[encounter_group_slot] = {};
        EXPECT_EQ(spawn_encounter(&record), c.result);
        EXPECT_EQ(ship_location, c.ship_after);
        EXPECT_EQ(sprite_queue_length, -c.result);
        EXPECT_EQ(groups[encounter_group_slot].count, c.result ? 2 : 0);
    }
}

TEST_F(Encounters, ATemplateThatCannotBeSetUpLeavesTheShipSailing) {
    // Nothing changes before the band is known to fit: the party is not left
    // on the water with a ship that is no longer under way.
    party_cell()[cell_arrival] = 1;
    make_template(7, 1320, 400, 33);  // more than fits beside a garrison
    make_template(8, 1321, 1993, 5);  // its members lie where the clones go
    make_template(9, 1322, 1999, 3);  // its members run past the array
    make_template(10, 1323, 500, 0);  // no members
    // 1310 has no template in this test at all. None of these may touch ship_location, the travel
    // or the encounter slot.
    for (const u16 value : {1310, 1320, 1321, 1322, 1323}) {
        SCOPED_TRACE(value);
        ship_location = -1;
        sprite_queue_length = 0;
        groups[encounter_group_slot] = {};
        const terrain_record record = always(value);
        EXPECT_EQ(spawn_encounter(&record), 0);
        EXPECT_EQ(ship_location, -1);
        EXPECT_EQ(sprite_queue_length, 0);
        EXPECT_EQ(groups[encounter_group_slot].count, 0);
    }
    // Exactly encounter_member_limit members still fits: at sea it returns place 2 and the clones
    // fill the last units of the 2000.
    make_template(11, 1324, 400, encounter_member_limit);
    const terrain_record record = always(1324);
    EXPECT_EQ(spawn_encounter(&record), 2);
    EXPECT_EQ(groups[encounter_group_slot].first_unit, 2000 - encounter_member_limit);
}

// ---------------------------------------------------------------- on the road

class RoadEvents : public Encounters {
protected:
    void SetUp() override {
        Encounters::SetUp();
        use_mask_everywhere();
    }
    void use_mask_everywhere() {
        fixture::world_map_contents contents = world;
        // The mask covers pixels 167-998 across and 25-696 down, the whole map: 167 + 32 * 26 - 1
        // = 998 and 25 + 24 * 28 - 1 = 696, so the party may walk or sail anywhere.
        fixture::paint_travel_mask(contents, {mask_rect{167, 25, 998, 696, mask_on_foot | mask_by_ship}});
        use_world(contents);
    }
    // One travelling frame with this seed.
    void travel_frame(u32 seed, int mouse_x = 0, int mouse_y = 0) {
        // (400, 319) lies in row 10, column 8 ((400 - 167) / 26 is 8 and a bit), so the party
        // heads east along its row; the seed is set after order_travel, so the frame's draws start
        // from it.
        order_travel(400, 319);
        random_seed = seed;
        frame(mouse_x, mouse_y);
    }
};

TEST_F(RoadEvents, AnEncounterShowsItsPictureAtOnceAndEndsTheFrame) {
    const u32 lucky = seed_where(0, [](i32 d) { return d % 1000 >= 998; });
    world_cell(10, 5)[cell_terrain] = 2;
    world_cell(10, 5)[cell_arrival] = 59;
    // One-member templates for values 1110 to 1116 in groups 10 to 16, at units 300, 302 and on to
    // 312 (300 + 2t - 2220).
    for (u16 t = 1110; t <= 1116; ++t) make_template(t - 1100, static_cast<i16>(t), static_cast<i16>(300 + 2 * t - 2220), 1);
    travel_frame(lucky);
    EXPECT_EQ(picture_shown, 1);
    EXPECT_EQ(pixel(0, 0), meeting_colour);
    EXPECT_EQ(sprite_queue_length, -59);
    // At sea it is a fight on board, with its own picture.
    picture_shown = 0;
    world_cell(10, 5)[cell_terrain] = sea_terrain;
    world_cell(10, 5)[cell_arrival] = 1;
    // Sea templates 1000 to 1003 in groups 20 to 23 at units 400 to 403; the party is put back in
    // the middle of its cell before the second frame.
    for (u16 t = 1000; t <= 1003; ++t) make_template(t - 980, static_cast<i16>(t), static_cast<i16>(400 + t - 1000), 1);
    ship_location = -1;
    place_party(310, 319);
    travel_frame(lucky);
    EXPECT_EQ(pixel(0, 0), sea_battle_colour);
    EXPECT_EQ(sprite_queue_length, -2);
}

TEST_F(RoadEvents, NothingIsRolledWhileStandingOrWithAnIconUnderThePointer) {
    world_cell(10, 5)[cell_terrain] = 2;
    world_cell(3, 3)[cell_icon] = 4;
    world_cell(3, 3)[cell_flags] = world_seen;
    // The pointer sits one pixel inside cell (3, 3): 167 + 78 + 1 = 246 across, 25 + 84 + 1 = 110
    // down, where a seen icon of place 4 stands.
    travel_frame(99, 167 + 26 * 3 + 1, 25 + 28 * 3 + 1);
    EXPECT_EQ(hovered_location, 4);
    // Hovering an icon draws nothing, so the seed is still 99.
    EXPECT_EQ(random_seed, 99u);
    travel_steps_left = 0;
    random_seed = 99;
    // With no steps left the party stands, and again nothing is drawn.
    frame();
    EXPECT_EQ(random_seed, 99u);
    travel_frame(99);
    EXPECT_NE(random_seed, 99u);
}

// ---------------------------------------------------------------- hidden places

TEST_F(RoadEvents, AGoodTrackerFindsTheNextHiddenPlaceOfThePool) {
    world_cell(10, 5)[cell_arrival] = fallback_location;  // a place with finds
    units[0].skills[skill_tracking] = 40;
    // Terrain class 0 draws once for its roll; then the find's chance, then
    // where the search through the pool starts.
    const u32 seed = seed_where(1, [](i32 d) { return d % 96000 < 40; });
    // The seed's second draw mod 96000 falls below the tracking skill of 40, a 40 in 96000 chance;
    // its third draw mod 6 is where the search of the six-entry pool starts.
    const i32 start = draws_from(seed, 3)[2] % 6;
    random_location_pool[start] = 0;  // already found: the next one is taken
    const i32 expected = random_location_pool[(start + 1) % 6];
    travel_frame(seed);
    EXPECT_EQ(world_cell(10, 5)[cell_icon], expected);
    // The place found is struck from the pool by zeroing its entry.
    EXPECT_EQ(random_location_pool[(start + 1) % 6], 0);
    EXPECT_EQ(sprite_queue_length, -expected);
    EXPECT_EQ(player_group->entry_facing, locations[expected].entries[entry_centre].facing);
    EXPECT_EQ(picture_shown, 1);
    EXPECT_EQ(pixel(0, 0), find_colour);
    // A find takes three draws: the terrain roll, the chance and the start.
    EXPECT_EQ(random_seed, seed_after(seed, 3));
}

TEST_F(RoadEvents, HiddenPlacesAreOnlyFoundOnEmptyCellsLeadingToWildPlacesWhileAnyAreLeft) {
    units[0].skills[skill_tracking] = 100;
    // Tracking 100 and a seed whose second draw mod 96000 is below 100, so each case would find a
    // place if the cell and the pool allowed it.
    const u32 seed = seed_where(1, [](i32 d) { return d % 96000 < 100; });
    const struct {
        const char* name;
        u8 icon, arrival;
        bool pool_empty;
        int draws;
    } cases[] = {
        {"an icon on the cell", 4, fallback_location, false, 1},
        {"a place without finds", 0, 59, false, 1},
        {"a cell naming no place", 0, 0, false, 1},
        {"every place found", 0, fallback_location, true, 3},
    };
    // An ineligible cell stops after the terrain draw; an empty pool still draws the chance and
    // the start, three in all, and finds nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world_cell(10, 5)[cell_icon] = c.icon;
        world_cell(10, 5)[cell_arrival] = c.arrival;
        if (c.pool_empty) std::memset(random_location_pool, 0, sizeof random_location_pool);
        // Puts the marker back in the middle of (10, 5), so every case starts from the same point.
        place_party(310, 319);
        travel_frame(seed);
        EXPECT_EQ(world_cell(10, 5)[cell_icon], c.icon);
        EXPECT_EQ(sprite_queue_length, 0);
        EXPECT_EQ(picture_shown, 0);
        EXPECT_EQ(random_seed, seed_after(seed, c.draws));
    }
}

// ---------------------------------------------------------------- raider meetings

class RaiderMeeting : public RoadEvents {
protected:
    void SetUp() override {
        RoadEvents::SetUp();
        // Raider band 30 is a two-member template of value 141 at units 600 and 601; its party
        // stands on the party's own cell, holding no place.
        make_template(30, 141, 600, 2);
        raider_parties[0].group = 30;
        raider_parties[0].world_row = 10;
        raider_parties[0].world_col = 5;
        raider_parties[0].held_location = -1;
        world_cell(10, 5)[cell_flags] = world_explored;
        world_cell(10, 5)[cell_arrival] = 59;
        // 32 is a multiple of 16; 33 is among the cases that give no meeting.
        game_ticks = 32;
    }
};

TEST_F(RaiderMeeting, RaidersOnThePartysCellMeetItAndTakeItToThePlace) {
    // A plain frame, with no travel ordered, is enough for the meeting.
    frame();
    EXPECT_EQ(picture_shown, 1);
    EXPECT_EQ(pixel(0, 0), meeting_colour);
    EXPECT_EQ(raider_parties[0].held_location, 59);
    EXPECT_EQ(groups[30].location_id, 59);
    EXPECT_EQ(groups[30].home_row_min, 74);
    EXPECT_EQ(groups[30].alarm_col_max, 78);
    EXPECT_EQ(sprite_queue_length, -59);
    EXPECT_EQ(player_group->entry_facing, locations[59].entries[entry_centre].facing);
    EXPECT_EQ(player_group->home_col_min, locations[59].entries[entry_centre].col);
}

TEST_F(RaiderMeeting, OnlyEverySixteenTicksOnFootOnTheWorldMapWithAPartyOnTheMap) {
    const struct {
        const char* name;
        i32 ticks, ship, current;
        i8 held;
        i8 col;
    } cases[] = {
        {"between the sixteenth ticks", 33, 0, -1, -1, 5},
        {"aboard the ship", 32, -1, -1, -1, 5},
        {"a party that holds a place", 32, 0, -1, 7, 5},
        {"a party next door", 32, 0, -1, -1, 6},
        {"the map opened inside a place", 32, 0, 59, -1, 5},
    };
    // Each case breaks one condition of the meeting set up in SetUp; none may show a picture,
    // start travel or move band 30 from 141.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game_ticks = c.ticks;
        ship_location = c.ship;
        current_location = c.current;
        raider_parties[0].held_location = c.held;
        raider_parties[0].world_col = c.col;
        // Cell (10, 6) is seen, so the party next door is in view and only its column keeps it
        // from the meeting.
        world_cell(10, 6)[cell_flags] = world_seen;
        frame();
        EXPECT_EQ(picture_shown, 0);
        EXPECT_EQ(sprite_queue_length, 0);
        EXPECT_EQ(groups[30].location_id, 141);
    }
}

TEST_F(RaiderMeeting, OnACellNamingNoPlaceTheRaidersTakeThePartyToTheThicket) {
    // The picture would otherwise stay up with no travel to end it.
    world_cell(10, 5)[cell_arrival] = 0;
    // Arrival 0 falls back to fallback_location, both for the travel and for the place the raiders
    // hold.
    frame();
    EXPECT_EQ(picture_shown, 1);
    EXPECT_EQ(sprite_queue_length, -fallback_location);
    EXPECT_EQ(raider_parties[0].held_location, fallback_location);
}

TEST_F(RaiderMeeting, WithoutItsPictureTheMeetingStillLeadsToThePlace) {
    // Without the picture file picture_shown stays 0, yet the travel to 59 still starts.
    std::remove((dir() + "PICS/ENCOUNTS.RES").c_str());
    frame();
    EXPECT_EQ(picture_shown, 0);
    EXPECT_EQ(sprite_queue_length, -59);
}

}  // namespace
