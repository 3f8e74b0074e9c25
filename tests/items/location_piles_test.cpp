// A location's piles on their way between the world and the location:
// taken on entering, written back on leaving, with every item named by one
// place only.
#include "items/location_piles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "data/world_database.h"
#include "items/ground_piles.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "support/location_state.h"
#include "support/unit_records.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/location_map.h"

using namespace test_support;

namespace {

// Piles of here are the ones entered and left; piles of elsewhere must never be taken.
constexpr i32 here = 7;
constexpr i32 elsewhere = 9;

// Each test resets the location for here and registers a 40 by 20 picture for the generic pile
// sprite, which fixes the pile offsets checked below.
class LocationPiles : public ::testing::Test {
protected:
    void SetUp() override {
        reset_location_state(here);
        game_ticks = 1;
        pictures.add(generic_pile_sprite, 40, 20).install();
    }

    // A world record of `location` lying on a cell, or held as given.
    static ground_pile& world_pile(i32 w, i32 location, i8 object = -1, i8 sprite = -1) {
        // The record is zeroed first so nothing from an earlier use remains; -1 for owner_object
        // or owner_sprite means no holder.
        ground_pile& p = world_piles[w];
        std::memset(&p, 0, sizeof p);
        p.location = static_cast<u8>(location);
        p.script = pile_plain;
        p.owner_object = object;
        p.owner_sprite = sprite;
        p.sprite = generic_pile_sprite;
        // Row and column come from the record number, so record 0 lies on cell (0, 0) and record 1
        // on (1, 1).
        p.row = static_cast<u8>(w % cell_rows);
        p.col = static_cast<u8>(w % cell_cols);
        // world_pile_count grows to cover the highest record written, so scans reach it.
        if (w >= world_pile_count) world_pile_count = w + 1;
        return p;
    }

    static u16 sword() { return new_item(0, 60); }

    picture_sizes pictures;
};

// Every item in use must be named by exactly one place: a used world pile, a
// location pile or a unit's entry.
void expect_each_item_named_once() {
    // Empty slots add counts under 0, which are erased afterwards because 0 names no item.
    std::map<u16, i32> names;
    // Only records with a nonzero location are in use, so a freed world record's slots are not
    // counted.
    for (i32 w = 0; w < world_pile_count; ++w)
        if (world_piles[w].location != 0)
            for (i32 k = 0; k < pile_item_slots; ++k) names[u16{world_piles[w].items[k]}] += 1;
    for (i32 i = 0; i < location_pile_count; ++i)
        for (i32 k = 0; k < pile_item_slots; ++k) names[u16{location_piles[i].items[k]}] += 1;
    for (const unit& u : units)
        for (i32 n = 0; n < unit_entry_count; ++n) names[unit_item_entry(&u, n)] += 1;
    names.erase(0);
    // A free item must be named nowhere and an item in use exactly once.
    for (i32 i = 1; i < item_count; ++i) {
        const i32 named = names.count(static_cast<u16>(i)) ? names[static_cast<u16>(i)] : 0;
        if (item_is_free(&items[i])) EXPECT_EQ(named, 0) << "free item " << i << " still named";
        else EXPECT_EQ(named, 1) << "item " << i;
    }
}

TEST_F(LocationPiles, EnteringCopiesTheLocationsPilesAndLinksTheirHolders) {
    map_object_count = 10;
    static_sprite_count = 10;
    map_objects[2].palette = 0x1000;
    static_sprites[4].palette = 0x0A00;
    interior_sprites[5][1].palette = 0x0200;
    world_pile(0, here).row = 50;
    world_piles[0].col = 10;
    world_pile(1, elsewhere);
    world_pile(2, here, 2, -1);
    world_pile(3, here, -1, 4);
    world_pile(4, here, 5, 1);
    world_pile(5, 0);  // a free record
    ground_pile& waiting = world_pile(6, here);
    waiting.x = waiting.y = -1;  // emptied at tick 0: waits until 5761
    world_pile(7, here, 50, -1);  // holders not on this map
    world_pile(8, here, -1, 100);
    world_pile(9, here, 70, 3);

    take_location_piles(here);

    // Of records 0 to 9, record 1 belongs elsewhere, 5 is free and 6 is waiting. That leaves seven
    // piles in record order, each with template_index pointing back to its record.
    ASSERT_EQ(location_pile_count, 7);
    const i16 templates[] = {0, 2, 3, 4, 7, 8, 9};
    for (i32 i = 0; i < 7; ++i) EXPECT_EQ(+location_piles[i].template_index, templates[i]) << i;
    i32 x = 0, y = 0;
    cell_to_pixel(&x, &y, 50, 10);
    // The pile is placed half the picture size up and left of the cell's pixel: 40 / 2 = 20 and 20
    // / 2 = 10.
    EXPECT_EQ(+location_piles[0].x, x - 20);
    EXPECT_EQ(+location_piles[0].y, y - 10);
    EXPECT_NE(cell_at(50, 10) & cell_pile, 0u);
    // A holder's palette gets the pile's place plus one: record 2 becomes location pile 1 and so
    // gives 2.
    EXPECT_EQ(map_objects[2].palette, palette_with_pile(0x1000, 2));
    EXPECT_EQ(static_sprites[4].palette, palette_with_pile(0x0A00, 3));
    EXPECT_EQ(interior_sprites[5][1].palette, palette_with_pile(0x0200, 4));
    // Holders 50 and 100 lie past the counts of 10 and are left untouched.
    EXPECT_EQ(map_objects[50].palette, 0u);
    EXPECT_EQ(static_sprites[100].palette, 0u);
}

// Records 0 to 249 all belong here, but only the first location_pile_capacity are taken, in record
// order; location 0 takes none.
TEST_F(LocationPiles, EnteringTakesAtMostTwoHundredPilesAndNoneForLocationZero) {
    for (i32 w = 0; w < 250; ++w) world_pile(w, here);
    world_pile(250, 0);
    take_location_piles(here);
    EXPECT_EQ(location_pile_count, location_pile_capacity);
    EXPECT_EQ(+location_piles[199].template_index, 199);
    take_location_piles(0);
    EXPECT_EQ(location_pile_count, 0);
}

TEST_F(LocationPiles, ARestoredLocationMarksItsCellsAndHoldersAgain) {
    map_object_count = 4;
    world_pile(0, here);
    world_pile(1, here, 3, -1);
    take_location_piles(here);
    // With the cell map wiped, link_location_piles alone must bring back the cell flag and the
    // holder palette from the piles already taken.
    std::memset(cell_map, 0, sizeof cell_map);
    map_objects[3].palette = 0x0800;
    link_location_piles();
    EXPECT_NE(cell_at(0, 0) & cell_pile, 0u);
    EXPECT_EQ(map_objects[3].palette, palette_with_pile(0x0800, 2));
}

// Records 0, 2 and 3 become location piles 0, 1 and 2. Emptying pile 1 frees record 2 at once. The
// sword dropped on cell (0, 0) joins pile 0 as its second item, and the one dropped on (100, 50)
// starts a new pile that is stored into the freed record 2 with template_index -1.
TEST_F(LocationPiles, LeavingWritesPilesBackAndAPileMadeDuringTheStayTakesAFreedRecord) {
    world_pile(0, here).items[0] = sword();
    world_pile(1, elsewhere).items[0] = sword();
    world_pile(2, here).items[0] = sword();
    world_pile(3, here).items[0] = sword();
    take_location_piles(here);
    // The party empties the pile of record 2 (retiring it) and drops a new
    // pile and an item onto the pile of record 0.
    hero->bag[0] = location_piles[1].items[0];
    location_piles[1].items[0] = 0;
    remove_ground_pile(&location_piles[1]);
    ASSERT_EQ(+world_piles[2].location, 0);
    const u16 dropped = sword(), fresh = sword();
    ASSERT_EQ(drop_item(0, 0, dropped), 1);
    ASSERT_EQ(drop_item(100, 50, fresh), 1);

    store_location_piles();

    EXPECT_EQ(location_pile_count, 0);
    // No record is appended because the new pile reused record 2, so the count stays 4.
    EXPECT_EQ(world_pile_count, 4);
    EXPECT_EQ(+world_piles[0].items[1], dropped);
    EXPECT_EQ(+world_piles[2].location, here);
    EXPECT_EQ(+world_piles[2].items[0], fresh);
    EXPECT_EQ(+world_piles[2].row, 100);
    EXPECT_EQ(+world_piles[2].template_index, -1);
    expect_each_item_named_once();
    take_location_piles(here);
    // Three piles come back: those of records 0, 2 and 3.
    EXPECT_EQ(location_pile_count, 3);
}

// With 998 records used, the new pile is appended as record 998. With 999 used, the table is at
// its limit, no record is free and the pile's item is freed.
TEST_F(LocationPiles, APileMadeDuringTheStayIsAppendedBelowTheLimitElseFreed) {
    const struct {
        i32 used;
        bool kept;
    } cases[] = {{998, true}, {999, false}};
    for (const auto& c : cases) {
        // SetUp runs again so each case starts from a fresh location and world table.
        SetUp();
        for (i32 w = 0; w < c.used; ++w) world_pile(w, elsewhere);
        const u16 item = sword();
        ASSERT_EQ(drop_item(5, 5, item), 1);
        store_location_piles();
        EXPECT_EQ(world_pile_count, 999) << c.used;
        EXPECT_EQ(+world_piles[998].location == here, c.kept) << c.used;
        EXPECT_EQ(item_is_free(&items[item]), !c.kept) << c.used;
        expect_each_item_named_once();
    }
}

// At the limit of 999 records, record 500, freed earlier, still takes the new pile.
TEST_F(LocationPiles, AFullWorldStillKeepsANewPileInARecordFreedEarlier) {
    for (i32 w = 0; w < 999; ++w) world_pile(w, elsewhere);
    world_piles[500].location = 0;
    const u16 item = sword();
    ASSERT_EQ(drop_item(5, 5, item), 1);
    store_location_piles();
    EXPECT_EQ(+world_piles[500].location, here);
    EXPECT_EQ(+world_piles[500].items[0], item);
    EXPECT_FALSE(item_is_free(&items[item]));
}

// Discarding writes the location pile's current contents back into record 0, so taken is gone from
// it and left moves to slot 0. Both dropped items are freed and no new record is made.
TEST_F(LocationPiles, WhereNothingLastsTheWorldForgetsWhatWasTakenAndDroppedItemsGo) {
    const u16 taken = sword(), left = sword(), dropped = sword(), lost = sword();
    ground_pile& tpl = world_pile(0, here);
    tpl.items[0] = taken;
    tpl.items[1] = left;
    take_location_piles(here);
    hero->bag[0] = taken;
    location_piles[0].items[0] = left;
    location_piles[0].items[1] = 0;
    ASSERT_EQ(drop_item(0, 0, dropped), 1);
    ASSERT_EQ(drop_item(9, 9, lost), 1);

    discard_location_piles();

    EXPECT_EQ(location_pile_count, 0);
    EXPECT_EQ(+world_piles[0].items[0], left);
    EXPECT_EQ(+world_piles[0].items[1], 0);
    EXPECT_FALSE(item_is_free(&items[taken]));
    EXPECT_FALSE(item_is_free(&items[left]));
    EXPECT_TRUE(item_is_free(&items[dropped]));
    EXPECT_TRUE(item_is_free(&items[lost]));
    EXPECT_EQ(world_pile_count, 1);
    expect_each_item_named_once();
}

}  // namespace
