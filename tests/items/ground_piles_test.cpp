// Ground piles of the current location: dropping items, the pile picture,
// removing emptied piles with their world templates, and opening a pile.
#include "items/ground_piles.h"

#include <gtest/gtest.h>

#include <cstring>

#include "data/random.h"
#include "data/world_database.h"
#include "items/item_types.h"
#include "items/items.h"
#include "items/location_piles.h"
#include "items/magic_tables.h"
#include "shell/game_state.h"
#include "support/location_state.h"
#include "support/unit_records.h"
#include "ui/panels.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/location_map.h"
#include "world/locations.h"

using namespace test_support;

namespace {

// Every pile the fixture makes or the tests check belongs to this location, and SetUp resets the
// location state to it before each test.
constexpr i32 here = 7;
constexpr i32 sword_type = 60;   // a kind with a ground picture of its own
constexpr i32 shield_type = 63;

// Reads the ground sprite column of the type's row, so expectations follow the item type table
// instead of fixed numbers.
u16 ground_picture(i32 type) { return item_type_row(type).ground_sprite; }

class GroundPiles : public ::testing::Test {
protected:
    // Registers picture sizes that drive the centring checks below: the generic pile picture is 40
    // by 20, the sword's 11 by 7 and the shield's 30 by 30. A pile sits at its cell centre minus
    // half of each size, truncated, so the sword is offset by 5 and 3 and the generic picture by
    // 20 and 10.
    void SetUp() override {
        reset_location_state(here);
        game_ticks = 1;
        pictures.add(generic_pile_sprite, 40, 20).add(ground_picture(sword_type), 11, 7);
        pictures.add(ground_picture(shield_type), 30, 30).install();
    }

    // Returns the live record, so a test sees whatever the code under test wrote into the list.
    static ground_pile& pile(i32 i) { return location_piles[i]; }

    // A pile of the location made as entering would: copied from world
    // record `t` (or -1), with the given holder.
    static ground_pile& add_pile(i32 row, i32 col, i32 t = -1, i8 object = -1, i8 sprite = -1) {
        // Takes the next slot by bumping the count directly and zeroes it, so items and money
        // start empty; tests that rely on cell marks call link_location_piles after adding.
        ground_pile& p = location_piles[location_pile_count++];
        std::memset(&p, 0, sizeof p);
        p.row = static_cast<u8>(row);
        p.col = static_cast<u8>(col);
        p.location = here;
        p.script = pile_plain;
        p.owner_object = object;
        p.owner_sprite = sprite;
        p.template_index = static_cast<i16>(t);
        return p;
    }

    // Sizes registered in SetUp; install makes them the ones the pile code measures.
    picture_sizes pictures;
};

// The pixel centre of a cell; expected pile positions are this minus half the picture size.
i32 centre_x(i32 row, i32 col) {
    i32 x = 0, y = 0;
    cell_to_pixel(&x, &y, row, col);
    return x;
}
i32 centre_y(i32 row, i32 col) {
    i32 x = 0, y = 0;
    cell_to_pixel(&x, &y, row, col);
    return y;
}

TEST_F(GroundPiles, DroppingOnAnEmptyCellMakesAPileCentredOnIt) {
    const u16 sword = new_item(category_melee, sword_type);
    ASSERT_EQ(drop_item(41, 12, sword), 1);
    ASSERT_EQ(location_pile_count, 1);
    const ground_pile& p = pile(0);
    EXPECT_EQ(+p.items[0], sword);
    EXPECT_EQ(+p.items[1], 0);
    EXPECT_EQ(+p.row, 41);
    EXPECT_EQ(+p.col, 12);
    EXPECT_EQ(+p.location, here);
    EXPECT_EQ(+p.owner_object, -1);
    EXPECT_EQ(+p.owner_sprite, -1);
    EXPECT_EQ(+p.template_index, -1);
    EXPECT_EQ(+p.script, pile_plain);
    EXPECT_EQ(+p.money, 0);
    EXPECT_EQ(+p.sprite, ground_picture(sword_type));
    EXPECT_EQ(+p.x, centre_x(41, 12) - 5);  // half of 11, truncated
    EXPECT_EQ(+p.y, centre_y(41, 12) - 3);
    // The cell mark and the lookup both lead to the new pile, which is how a later drop on the
    // same cell finds it.
    EXPECT_NE(cell_at(41, 12) & cell_pile, 0u);
    EXPECT_EQ(ground_pile_at(41, 12), &location_piles[0]);
}

// With two items the picture becomes the 40 by 20 generic one, and the position is worked out
// again from the cell centre (offsets 20 and 10), not shifted from the sword's offsets 5 and 3.
TEST_F(GroundPiles, ASecondItemSwitchesToThePilePictureStillCentred) {
    ASSERT_EQ(drop_item(40, 20, new_item(category_melee, sword_type)), 1);
    const u16 shield = new_item(category_shield, shield_type);
    ASSERT_EQ(drop_item(40, 20, shield), 1);
    ASSERT_EQ(location_pile_count, 1);
    EXPECT_EQ(+pile(0).items[1], shield);
    EXPECT_EQ(+pile(0).sprite, generic_pile_sprite);
    EXPECT_EQ(+pile(0).x, centre_x(40, 20) - 20);
    EXPECT_EQ(+pile(0).y, centre_y(40, 20) - 10);
}

TEST_F(GroundPiles, AFullPileRefusesTheFortyThirdItemUnchanged) {
    // Every slot of the single pile on cell (9, 9) gets filled; the byte comparison then shows a
    // refused drop returns 0 and leaves the record exactly as it was.
    for (i32 k = 0; k < pile_item_slots; ++k) ASSERT_EQ(drop_item(9, 9, new_item(category_melee, sword_type)), 1);
    const ground_pile before = pile(0);
    const u16 extra = new_item(category_melee, sword_type);
    EXPECT_EQ(drop_item(9, 9, extra), 0);
    EXPECT_EQ(std::memcmp(&before, &pile(0), sizeof before), 0);
    EXPECT_EQ(location_pile_count, 1);
}

TEST_F(GroundPiles, TwoHundredPilesRefuseANewOneButStillTakeItemsIntoTheirOwn) {
    // Row i differs on each drop, so each one lands on a new cell and makes a new pile until the
    // list is full.
    for (i32 i = 0; i < location_pile_capacity; ++i)
        ASSERT_EQ(drop_item(i, i % cell_cols, new_item(category_melee, sword_type)), 1);
    EXPECT_EQ(drop_item(255, 5, new_item(category_melee, sword_type)), 0);
    EXPECT_EQ(cell_at(255, 5) & cell_pile, 0u);
    EXPECT_EQ(location_pile_count, location_pile_capacity);
    // Pile 3 was made on (3, 3 % cell_cols), which is (3, 3), so this drop goes into that pile's
    // second slot even though no new pile can be made.
    EXPECT_EQ(drop_item(3, 3, new_item(category_melee, sword_type)), 1);
    EXPECT_NE(+pile(3).items[1], 0);
}

TEST_F(GroundPiles, AContainerPileOnTheCellIsNotUsedForADrop) {
    // A pile held by a map object is invisible to ground_pile_at, so the drop below makes a second
    // pile at index 1 and leaves the container untouched.
    add_pile(30, 30, -1, 4, -1);  // held by map object 4; no cell mark
    EXPECT_EQ(ground_pile_at(30, 30), nullptr);
    const u16 sword = new_item(category_melee, sword_type);
    ASSERT_EQ(drop_item(30, 30, sword), 1);
    ASSERT_EQ(location_pile_count, 2);
    EXPECT_EQ(+pile(0).items[0], 0);
    EXPECT_EQ(+pile(1).items[0], sword);
    EXPECT_EQ(ground_pile_at(30, 30), &location_piles[1]);
}

TEST_F(GroundPiles, DropsOfNoItemOffTheGridOrOffALocationChangeNothing) {
    const u16 sword = new_item(category_melee, sword_type);
    const struct {
        i32 row, col;
        u16 item;
    } cases[] = {{-1, 5, sword}, {256, 5, sword}, {5, 160, sword}, {5, 5, 0}, {5, 5, item_count}, {5, 5, 65535}};
    for (const auto& c : cases) {
        EXPECT_EQ(drop_item(c.row, c.col, c.item), 0) << c.row << " " << c.col << " " << c.item;
        EXPECT_EQ(location_pile_count, 0);
    }
    // On the world map the cell map holds no location.
    current_location = -1;
    EXPECT_EQ(drop_item(5, 5, sword), 0);
    EXPECT_EQ(cell_at(5, 5), 0u);
}

// The item's own picture is used only for one item in slot 0, no second item and zero money;
// negative (buried) money, money alone, an empty pile or an index past the item table all give the
// generic picture.
TEST_F(GroundPiles, ThePictureOfAPile) {
    const u16 sword = new_item(category_melee, sword_type);
    const u16 shield = new_item(category_shield, shield_type);
    const struct {
        const char* what;
        u16 first, second;
        i16 money;
        u16 picture;
    } cases[] = {
        {"one item", sword, 0, 0, ground_picture(sword_type)},
        {"another kind", shield, 0, 0, ground_picture(shield_type)},
        {"two items", sword, shield, 0, generic_pile_sprite},
        {"an item and money", sword, 0, 10, generic_pile_sprite},
        {"buried money", sword, 0, -300, generic_pile_sprite},
        {"money alone", 0, 0, 25, generic_pile_sprite},
        {"empty", 0, 0, 0, generic_pile_sprite},
        {"an item index past the table", 9000, 0, 0, generic_pile_sprite},
    };
    for (const auto& c : cases) {
        ground_pile p{};
        p.items[0] = c.first;
        p.items[1] = c.second;
        p.money = c.money;
        EXPECT_EQ(ground_pile_sprite(&p), c.picture) << c.what;
    }
}

// ---------------------------------------------------------------- removal

TEST_F(GroundPiles, RemovingAPileClosesTheListAndRenumbersTheHolders) {
    // Raising the counts puts holder indexes 3, 6 and 5 inside the live ranges, so removal
    // renumbers them.
    map_object_count = 10;
    static_sprite_count = 10;
    add_pile(10, 10);                 // 0
    add_pile(11, 11);                 // 1: removed
    add_pile(0, 0, -1, 3, -1);        // 2: in map object 3
    add_pile(0, 0, -1, -1, 6);        // 3: on static sprite 6
    add_pile(0, 0, -1, 5, 2);         // 4: interior sprite 2 of building 5
    add_pile(12, 12);                 // 5
    // Each holder's palette carries the index of its pile, here 3, 4 and 5; once pile 1 is gone
    // every later pile moves down one slot, so the expected indexes become 2, 3 and 4.
    map_objects[3].palette = palette_with_pile(0x1200, 3);
    static_sprites[6].palette = palette_with_pile(0x0400, 4);
    interior_sprites[5][2].palette = palette_with_pile(0x0600, 5);
    link_location_piles();
    // A marker to trace pile 5 into slot 4, where its cell lookup must follow it.
    pile(5).items[0] = 77;

    remove_ground_pile(&location_piles[1]);

    ASSERT_EQ(location_pile_count, 5);
    EXPECT_EQ(cell_at(11, 11) & cell_pile, 0u);
    EXPECT_EQ(+pile(1).owner_object, 3);
    EXPECT_EQ(+pile(2).owner_sprite, 6);
    EXPECT_EQ(+pile(4).items[0], 77);
    EXPECT_EQ(map_objects[3].palette, palette_with_pile(0x1200, 2));
    EXPECT_EQ(static_sprites[6].palette, palette_with_pile(0x0400, 3));
    EXPECT_EQ(interior_sprites[5][2].palette, palette_with_pile(0x0600, 4));
    EXPECT_EQ(ground_pile_at(12, 12), &location_piles[4]);
}

TEST_F(GroundPiles, AContainerPileOrARecordOutsideTheListIsNotRemoved) {
    add_pile(0, 0, -1, 3, -1);
    add_pile(5, 5);
    // Dirties a slot past the count so that a record outside the list does not look empty.
    location_piles[2].row = 9;  // past the count
    // None of these three is removed: pile 0 is held by a map object, slot 2 lies past the count
    // and the stray is not in the array at all.
    remove_ground_pile(&location_piles[0]);
    remove_ground_pile(&location_piles[2]);
    ground_pile stray{};
    remove_ground_pile(&stray);
    EXPECT_EQ(location_pile_count, 2);
    EXPECT_EQ(+pile(0).owner_object, 3);
}

// After the first removal the second pile moves into slot 0 and still marks the cell; the mark
// clears only when the last pile on it goes.
TEST_F(GroundPiles, AnotherPileOnTheSameCellKeepsTheCellMark) {
    add_pile(8, 8);
    add_pile(8, 8);
    link_location_piles();
    remove_ground_pile(&location_piles[0]);
    EXPECT_NE(cell_at(8, 8) & cell_pile, 0u);
    remove_ground_pile(&location_piles[0]);
    EXPECT_EQ(cell_at(8, 8) & cell_pile, 0u);
}

TEST_F(GroundPiles, AnEmptiedPileRetiresItsTemplateAndTheWorldCountClosesUp) {
    // Template 3 is already retired; removing the pile copied from template 4 retires that one
    // too, and the count then drops past both trailing retired records from 5 to 3.
    world_pile_count = 5;
    for (i32 w : {0, 1, 2, 4}) world_piles[w].location = here;
    world_piles[3].location = 0;  // retired earlier
    add_pile(3, 3, 4);
    add_pile(2, 2, 1);
    remove_ground_pile(&location_piles[0]);
    EXPECT_EQ(+world_piles[4].location, 0);
    EXPECT_EQ(world_pile_count, 3);
    // Retiring template 1 leaves the count at 3 because record 2 above it is still in use.
    remove_ground_pile(&location_piles[0]);
    EXPECT_EQ(+world_piles[1].location, 0);
    EXPECT_EQ(world_pile_count, 3);  // record 2 is still used
}

// Builds one respawning world template, record 2 at (20, 20) with a potion, a sword and 40 money,
// beside two plain ones, copies all three into the location, then empties location pile 2 as if
// the party had taken everything.
class RespawningPiles : public GroundPiles {
protected:
    void SetUp() override {
        GroundPiles::SetUp();
        potion = new_item(category_potion, 85, 7.5f);
        // Sets non-default contents, so the byte comparison in the re-arm test proves a full copy.
        items[potion].enchant_levels = 0x0012;
        other = new_item(category_melee, sword_type);
        world_pile_count = 3;
        for (ground_pile& w : world_piles) w.location = 0;
        world_piles[0].location = world_piles[1].location = here;
        ground_pile& tpl = world_piles[2];
        tpl.location = here;
        tpl.script = pile_respawning;
        tpl.owner_object = tpl.owner_sprite = -1;
        tpl.row = tpl.col = 20;
        tpl.items[0] = potion;
        tpl.items[1] = other;
        tpl.money = 40;
        take_location_piles(here);
        // The party takes everything.
        hero->bag[0] = potion;
        hero->bag[1] = other;
        location_piles[2].items[0] = location_piles[2].items[1] = 0;
        location_piles[2].money = 0;
    }
    u16 potion = 0, other = 0;
};

TEST_F(RespawningPiles, AnEmptiedRespawningPileReArmsWithACopyOfItsFirstItemAlone) {
    // The tick count at removal stamps the template; the next test shows it waiting until 15480.
    game_ticks = 10000;
    remove_ground_pile(&location_piles[2]);
    const ground_pile& tpl = world_piles[2];
    EXPECT_EQ(+tpl.location, here);
    EXPECT_EQ(+tpl.x, -28);
    EXPECT_EQ(+tpl.y, -28);
    // The template keeps its location but now names a fresh record that is a byte copy of the
    // potion, not the potion the party carries.
    const u16 fresh = tpl.items[0];
    ASSERT_NE(fresh, 0);
    EXPECT_NE(fresh, potion);
    EXPECT_EQ(std::memcmp(&items[fresh], &items[potion], sizeof(baseobject)), 0);
    // What the party took is no longer named by the template.
    for (i32 k = 1; k < pile_item_slots; ++k) EXPECT_EQ(+tpl.items[k], 0) << k;
    EXPECT_EQ(+tpl.money, 0);
    EXPECT_EQ(world_pile_count, 3);
}

TEST_F(RespawningPiles, TheTemplateComesBackAtItsStampEdge) {
    game_ticks = 10000;
    remove_ground_pile(&location_piles[2]);
    const struct {
        i32 ticks;
        bool waiting;
    } cases[] = {{10001, true}, {15479, true}, {15480, false}, {40000, false}};
    for (const auto& c : cases) {
        game_ticks = c.ticks;
        EXPECT_EQ(pile_template_waiting(world_piles[2]), c.waiting) << c.ticks;
        take_location_piles(here);
        EXPECT_EQ(location_pile_count, c.waiting ? 2 : 3) << c.ticks;
    }
}

TEST_F(RespawningPiles, WithoutAFreeItemRecordOrAFirstItemTheTemplateRetires) {
    for (const char* why : {"table full", "first item freed"}) {
        // SetUp runs again so that each reason starts from a freshly built fixture.
        SetUp();
        // A full item table leaves no record for the copy, and a freed potion leaves nothing to
        // copy; either way template 2 retires and the count closes from 3 to 2.
        if (std::strcmp(why, "table full") == 0) fill_item_table();
        else free_item(&items[potion]);
        remove_ground_pile(&location_piles[2]);
        EXPECT_EQ(+world_piles[2].location, 0) << why;
        EXPECT_EQ(world_pile_count, 2) << why;
    }
}

// ---------------------------------------------------------------- opening

TEST_F(GroundPiles, OpeningAPileGivesItsMoneyAndTriesToIdentifyEachItem) {
    hero->money = 5;
    hero->skills[skill_identification] = 50;
    bag_strip_unit = 1;
    ground_pile& p = add_pile(4, 4);
    // Buried money counts by its size: the hero's 5 plus 300 gives 305.
    p.money = -300;  // buried: the caller has checked the shovel
    for (i32 k = 0; k < 6; ++k) {
        p.items[k] = new_item(category_melee, sword_type);
        items[p.items[k]].enchant_levels = enchant_unidentified | 0x0003;
    }
    items[p.items[2]].enchant_levels = 0x0003;  // known already: no roll
    // Slot 2 is identified already and slot 6 names no record, so neither draws a roll.
    p.items[6] = 9000;                          // no such record: no roll

    // The rolls the pile will draw: one per unidentified item, against the
    // skill as it rises with each success.
    random_seed = 12345;
    i32 skill = 50;
    bool expected[6] = {};
    for (i32 k : {0, 1, 3, 4, 5}) {
        expected[k] = random_below(100) < skill;
        if (expected[k]) ++skill;
    }
    // Reseeding makes open_ground_pile draw the very sequence predicted above.
    random_seed = 12345;

    EXPECT_EQ(open_ground_pile(&p), 1);
    EXPECT_EQ(+hero->money, 305);
    EXPECT_EQ(+p.money, 0);
    EXPECT_EQ(bag_strip_unit, 0);
    EXPECT_EQ(+hero->skills[skill_identification], skill);
    for (i32 k : {0, 1, 3, 4, 5})
        EXPECT_EQ(item_is_identified(&items[p.items[k]]), expected[k]) << k;
    // The rest of item 0's enchant bits still read 0x0003, whether or not its roll succeeded.
    EXPECT_EQ(items[p.items[0]].enchant_levels & 0x7FFF, 0x0003);
}

// At skill_max each of the three items is identified with seed 99, and the skill does not rise
// above the cap.
TEST_F(GroundPiles, IdentificationTrainingStopsAtTheSkillCap) {
    hero->skills[skill_identification] = skill_max;
    ground_pile& p = add_pile(4, 4);
    for (i32 k = 0; k < 3; ++k) {
        p.items[k] = new_item(category_melee, sword_type);
        items[p.items[k]].enchant_levels = enchant_unidentified;
    }
    random_seed = 99;
    open_ground_pile(&p);
    EXPECT_EQ(+hero->skills[skill_identification], skill_max);
    for (i32 k = 0; k < 3; ++k) EXPECT_TRUE(item_is_identified(&items[p.items[k]]));
}

TEST_F(GroundPiles, AScriptedPileStartsItsDialogueInsteadOfOpening) {
    // No dialogue script names a first node, so a scripted pile can start nothing.
    for (u16& first_node : dialogue_starts) first_node = 0xFFFF;
    // Any script other than the plain one hands the pile to dialogue: opening returns 0, the map
    // panel stays and no money moves or identification happens, even at skill 100.
    for (u8 script : {u8{0}, u8{43}, u8{253}}) {
        hero->money = 0;
        ground_pile& p = add_pile(4, 4);
        p.script = script;
        p.money = 50;
        p.items[0] = new_item(category_melee, sword_type);
        items[p.items[0]].enchant_levels = enchant_unidentified;
        hero->skills[skill_identification] = 100;
        // No dialogue opens here (the script names no first node, and none
        // exists for numbers past the table), so the panel stays, and the
        // pile keeps its money and its secrets.
        EXPECT_EQ(open_ground_pile(&p), 0) << int(script);
        EXPECT_EQ(panel_mode, panel_map);
        EXPECT_EQ(+hero->money, 0);
        EXPECT_EQ(+p.money, 50);
        EXPECT_FALSE(item_is_identified(&items[p.items[0]]));
    }
}

}  // namespace
