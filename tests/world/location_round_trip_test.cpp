// Entering, playing, leaving and entering again: what must outlast a stay
// does, nothing is lost, duplicated or left dangling on the way, the
// garrison comes back with time, restoring a saved game moves nothing, the
// random draws come in their order, and damaged map files either enter or
// stop the game.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "data/random.h"
#include "data/world_database.h"
#include "items/ground_piles.h"
#include "items/location_piles.h"
#include "shell/game_state.h"
#include "support/item_references.h"
#include "support/harness/location_world_test.h"
#include "support/unit_records.h"
#include "view/map_objects.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/enter_location.h"
#include "world/garrison.h"
#include "world/location_map.h"
#include "world/travel.h"

namespace {

using namespace location_world;

class RoundTrip : public location_world_test {
protected:
    void enter(i32 location, i32 restoring = 0) {
        current_location = location;
        ASSERT_EQ(enter_location(restoring), 1);
        EXPECT_EQ(test_support::item_reference_faults(), "") << "after entering";
    }
    void leave(i32 location) {
        leave_location(location);
        EXPECT_EQ(test_support::item_reference_faults(), "") << "after leaving";
    }
    static void kill(unit* u) { u->kind |= kind_removed; }
    static garrison_record& garrison() { return *garrison_at(icon_row, icon_col); }
    // The first world pile of `location` lying at (row, col); null for none.
    static const ground_pile* world_pile_at(i32 location, i32 row, i32 col) {
        for (i32 w = 0; w < world_piles_in_use(); ++w) {
            const ground_pile& p = world_piles[w];
            if (p.location == location && p.row == row && p.col == col && pile_on_ground(p)) return &p;
        }
        return nullptr;
    }
    static bool pile_holds(const ground_pile* pile, u16 item) {
        for (i32 k = 0; pile && k < pile_item_slots; ++k)
            if (pile->items[k] == item) return true;
        return false;
    }
    // The hero takes the first item of location pile i into its bag.
    static u16 take_from_pile(i32 i) {
        ground_pile& pile = location_piles[i];
        const u16 item = pile.items[0];
        for (i32 k = 0; k + 1 < pile_item_slots; ++k) pile.items[k] = pile.items[k + 1];
        pile.items[pile_item_slots - 1] = 0;
        hero->bag[1] = item;
        return item;
    }
};

TEST_F(RoundTrip, EverythingThatMustLastLastsAndEveryItemStaysNamedOnce) {
    populate_rich_world(garrison_place);
    ASSERT_TRUE(write_map(garrison_place, rich_map()));
    ASSERT_EQ(test_support::item_reference_faults(), "");
    enter(garrison_place);
    ASSERT_EQ(groups[garrison_group_slot].count, 2);
    // The hero takes an item from a pile and drops one of its own elsewhere.
    const u16 taken = take_from_pile(0);
    const u16 dropped = hero->bag[0];
    hero->bag[0] = hero->bag[1];
    hero->bag[1] = 0;
    ASSERT_EQ(drop_item(150, 100, dropped), 1);
    // A garrison member, the healer and a member of the party fall.
    kill(&units[garrison_first_unit + 1]);
    unit& healer = units[21];
    const u16 healer_item = healer.bag[0];
    const i32 healer_row = healer.row, healer_col = healer.col;
    kill(&healer);
    unit& follower = units[2];
    const u16 follower_item = follower.bag[0];
    const i32 follower_row = follower.row, follower_col = follower.col;
    kill(&follower);
    game_ticks = 1000;
    leave(garrison_place);

    EXPECT_EQ(garrison().survivors, 0xBFFFFFFFu);
    EXPECT_EQ(garrison().leave_tick, 1000u);
    EXPECT_EQ(groups[1].count, 3);
    EXPECT_EQ(player_group->count, 2);
    const village& v = villages[0];
    EXPECT_EQ(v.specialist[post_healer], 0);
    EXPECT_EQ(v.specialist[post_merchant], 21);
    EXPECT_EQ(v.specialist[post_smith], 22);
    EXPECT_FALSE(pile_holds(&world_piles[0], taken));
    EXPECT_TRUE(pile_holds(world_pile_at(garrison_place, 150, 100), dropped));
    const ground_pile* healers_pile = world_pile_at(garrison_place, healer_row, healer_col);
    EXPECT_TRUE(pile_holds(healers_pile, healer_item));
    EXPECT_EQ(healers_pile ? i32{healers_pile->money} : -1, 20);
    EXPECT_TRUE(pile_holds(world_pile_at(garrison_place, follower_row, follower_col), follower_item));

    game_ticks = 1100;
    enter(garrison_place);
    EXPECT_EQ(groups[garrison_group_slot].count, 1) << "too soon to come back";
    EXPECT_EQ(groups[1].count, 3);
    EXPECT_EQ(location_pile_count, 8 + 3);
    EXPECT_TRUE(cell_at(150, 100) & cell_pile);
    leave(garrison_place);
}

// Two of four fell: 4,500 ticks away bring one back, 9,000 both.
TEST_F(RoundTrip, TheGarrisonReformsOneMemberFor4500TicksAway) {
    const struct {
        i32 away;
        i32 members;
        u32 survivors;
    } cases[] = {{4499, 2, 0x9FFFFFFFu}, {4500, 3, 0xDFFFFFFFu}, {9000, 4, 0xFFFFFFFFu}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.away);
        reset_world();
        put_icon(garrison_place);
        add_garrison_templates(100, 4);
        garrison() = {0xFFFFFFFF, first_garrison_template, 0};
        ASSERT_TRUE(write_map(garrison_place, blank_map()));
        enter(garrison_place);
        kill(&units[garrison_first_unit + 1]);
        kill(&units[garrison_first_unit + 2]);
        game_ticks = 2000;
        leave(garrison_place);
        game_ticks = 2000 + c.away;
        enter(garrison_place);
        EXPECT_EQ(groups[garrison_group_slot].count, c.members);
        EXPECT_EQ(garrison().survivors, c.survivors);
    }
}

TEST_F(RoundTrip, TheFirstEntryRollsTheGarrisonFromTheCellsTerrainAndClonesEveryMember) {
    put_icon(garrison_place);
    add_garrison_templates(100, 3);
    ASSERT_TRUE(write_map(garrison_place, blank_map()));
    random_seed = 5;
    u32 seed = 5;
    seed = seed * 1103515245u + 12345u;
    const i32 roll = static_cast<i32>((seed >> 16) & 0x7FFF) % 10;
    enter(garrison_place);
    EXPECT_EQ(garrison().template_location, first_garrison_template + roll % 3);
    EXPECT_EQ(garrison().survivors, 0xFFFFFFFFu);
    const group& band = groups[garrison_group_slot];
    EXPECT_EQ(band.location_id, garrison_place);
    EXPECT_EQ(band.count, 3);
    EXPECT_EQ(band.first_unit, garrison_first_unit);
    const cell_area& alarm = locations[garrison_place].alarm;
    EXPECT_EQ(band.home_row_min, alarm.row_min);
    EXPECT_EQ(band.home_col_max, alarm.col_max);
    EXPECT_EQ(band.alarm_row_max, alarm.row_max);
    for (i32 k = 0; k < 3; ++k) EXPECT_EQ(units[garrison_first_unit + k].group_index, garrison_group_slot);
}

// A terrain with no garrison rolls template 0, which names no group (not
// even a record whose location is 0); a template no group carries, one too
// large for its 32 places, or one whose members lie among the clones'
// records make none either.
TEST_F(RoundTrip, TemplatesThatMakeNoGarrison) {
    const struct {
        const char* what;
        u8 terrain;
        i32 template_location;
        i32 members;
        i32 first;
    } cases[] = {
        {"terrain without garrisons", 0, 0, 3, 100},
        {"no group carries it", land_terrain, 1199, 3, 100},
        {"thirty-three members", land_terrain, first_garrison_template, 33, 100},
        {"members among the clones", land_terrain, first_garrison_template, 3, garrison_first_unit - 2},
        {"a place's number", land_terrain, plain_place, 3, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_world();
        put_icon(garrison_place, c.terrain);
        add_garrison_templates(c.first, c.members);
        add_group(20, 0, 300, 2);  // an unused record on location 0
        add_group(21, plain_place, 310, 2);
        garrison().template_location = c.template_location;
        ASSERT_TRUE(write_map(garrison_place, blank_map()));
        enter(garrison_place);
        EXPECT_EQ(groups[garrison_group_slot].count, 0);
        EXPECT_NE(groups[garrison_group_slot].location_id, garrison_place);
    }
}

TEST_F(RoundTrip, NothingLastsWhereThePlaceKeepsNothing) {
    populate_rich_world(wild_place);
    ASSERT_TRUE(write_map(wild_place, rich_map()));
    enter(wild_place);
    const u16 taken = take_from_pile(0);
    const u16 dropped = hero->bag[0];
    hero->bag[0] = hero->bag[1];
    hero->bag[1] = 0;
    ASSERT_EQ(drop_item(150, 100, dropped), 1);
    kill(&units[2]);
    leave(wild_place);
    EXPECT_TRUE(item_is_free(&items[dropped]));
    EXPECT_FALSE(item_is_free(&items[taken]));
    EXPECT_FALSE(pile_holds(&world_piles[0], taken));
    EXPECT_EQ(world_pile_at(wild_place, 150, 100), nullptr);
    EXPECT_EQ(player_group->count, 2);
    enter(wild_place);
    leave(wild_place);
}

// Loading a saved game enters in restoring mode: positions, groups, the
// garrison and the piles are the saved ones.
TEST_F(RoundTrip, RestoringMovesAndRebuildsNothing) {
    populate_rich_world(garrison_place);
    ASSERT_TRUE(write_map(garrison_place, rich_map()));
    enter(garrison_place);
    ground_pile& pile = location_piles[0];
    pile.row = 33;  // the saved piles are what count, not the world's
    const std::vector<unit> saved_units(units, units + unit_count);
    const std::vector<group> saved_groups(groups, groups + group_count);
    const std::vector<u8> saved_garrison(reinterpret_cast<const u8*>(garrison_state),
                                         reinterpret_cast<const u8*>(garrison_state) + garrison_state_bytes);
    const std::vector<ground_pile> saved_piles(location_piles, location_piles + location_pile_count);
    game_ticks = 50000;
    enter(garrison_place, 1);
    EXPECT_EQ(std::memcmp(groups, saved_groups.data(), sizeof groups), 0);
    EXPECT_EQ(std::memcmp(garrison_state, saved_garrison.data(), garrison_state_bytes), 0);
    ASSERT_EQ(location_pile_count, static_cast<i32>(saved_piles.size()));
    EXPECT_EQ(std::memcmp(location_piles, saved_piles.data(), sizeof(ground_pile) * saved_piles.size()), 0);
    for (i32 g = 0; g < group_count; ++g) {
        const i32 members = group_member_count(&groups[g]);
        for (i32 k = 0; k < members; ++k) {
            const i32 i = groups[g].first_unit + k;
            SCOPED_TRACE(i);
            EXPECT_EQ(units[i].row, saved_units[i].row);
            EXPECT_EQ(units[i].col, saved_units[i].col);
            EXPECT_EQ(units[i].action, saved_units[i].action);
            EXPECT_EQ(std::memcmp(&units[i].ammo, &saved_units[i].ammo, 2), 0);
            EXPECT_EQ(std::memcmp(units[i].bag, saved_units[i].bag, sizeof units[i].bag), 0);
            // The other groups' able members here are marked; the caller marks the party.
            if (groups[g].location_id != garrison_place) continue;
            const bool marked = cell_occupant_id(cell_at(units[i].row, units[i].col)) == i + 1;
            EXPECT_EQ(marked, g != player_group_index && unit_is_able(&units[i]));
        }
    }
}

// The draws of an entry, in order: the garrison's roll, each object's frame
// and flames, then group by group (the garrison after the others) each
// member's cell, its standing action's chance of an idle remark and a
// creature's frame; the party's leader takes its anchor and stands.
TEST_F(RoundTrip, ASeededEntryDrawsInItsOrder) {
    put_icon(garrison_place);
    add_garrison_templates(100, 1);
    for (i32 t = 0; t < 3; ++t) units[100 + t].level = static_cast<u8>(t + 1);
    add_group(1, garrison_place, 20, 1, {90, 43, 90, 43});
    fixture::location_map_contents map = blank_map();
    map.objects = {fixture::make_map_object(animated_set, 0, 0)};
    ASSERT_TRUE(write_map(garrison_place, map));
    const u32 seed = 12345;
    std::vector<i32> draw;
    u32 s = seed;
    for (i32 k = 0; k < 14; ++k) {
        s = s * 1103515245u + 12345u;
        draw.push_back(static_cast<i32>((s >> 16) & 0x7FFF));
    }
    // No idle remark is drawn, which would draw the remark's pitch too.
    for (const i32 k : {6, 11, 13}) ASSERT_LE(draw[k] % 100, 95);
    random_seed = seed;
    enter(garrison_place);
    EXPECT_EQ(random_seed, s) << "fourteen draws";
    EXPECT_EQ(units[garrison_first_unit].level, 1 + (draw[0] % 10) % 3);
    EXPECT_EQ(map_objects[0].frame, draw[1] % creature_frames);
    EXPECT_EQ(map_objects[0].flame_frames[0], flame_ranges[1][0] + draw[2] % 11);
    EXPECT_EQ(map_objects[0].flame_frames[1], flame_ranges[5][0] + draw[3] % 5);
    EXPECT_EQ(units[20].row, 90);  // draws 4 and 5: the signs of a one-cell area
    const unit& clone = units[garrison_first_unit];
    const i32 dr = draw[7] % 126, dc = draw[9] % 70;
    EXPECT_EQ(clone.row, 128 + ((draw[8] & 1) ? dr : -dr));
    EXPECT_EQ(clone.col, 70 + ((draw[10] & 1) ? dc : -dc));
    EXPECT_EQ(clone.frame, draw[12] % creature_frames);
    EXPECT_EQ(hero->row, 128);
}

// Damaged map files, each byte block hit or the file cut short: the entry
// either stands or stops naming the file, and never reads or writes outside
// its arrays (the sanitizers watch that).
TEST(DamagedMaps, EnterOrStopWithTheFilesName) {
    const fixture::bytes whole = fixture::location_map_bytes(rich_map());
    ASSERT_EQ(enter_damaged_map(whole.data(), whole.size()), 1);
    const u32 block_starts[] = {0,
                                location_map_offset_light,
                                location_map_offset_cells,
                                location_map_offset_static,
                                location_map_offset_objects,
                                location_map_offset_water_tileset,
                                location_map_offset_water_mask,
                                location_map_offset_interiors,
                                location_map_file_bytes};
    std::mt19937 rng(2024);
    i32 entered = 0, stopped = 0;
    for (i32 round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        fixture::bytes damaged = whole;
        if (round % 3 != 0) {
            for (i32 b = 0; b < 8; ++b) {
                if (rng() % 2) continue;
                const u32 span = block_starts[b + 1] - block_starts[b];
                for (u32 hits = 1 + rng() % 3; hits > 0; --hits)
                    damaged[block_starts[b] + rng() % span] ^= static_cast<u8>(1 + rng() % 255);
            }
        }
        if (round % 3 != 1) damaged.resize(rng() % (whole.size() + 1));
        const i32 result = enter_damaged_map(damaged.data(), damaged.size());
        ASSERT_NE(result, -1);
        (result == 1 ? entered : stopped) += 1;
    }
    EXPECT_GT(entered, 0);
    EXPECT_GT(stopped, 0);
    stop_small_world();
}

}  // namespace
