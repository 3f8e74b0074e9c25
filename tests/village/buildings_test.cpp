// Buildings of the current village on the map: their zones and insides by
// state, a collapse burying those inside, and the picture each state shows
// with the sprite sets it needs.
#include "village/buildings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <random>
#include <vector>

#include "data/pool.h"
#include "data/random.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "items/items.h"
#include "support/location_state.h"
#include "support/unit_records.h"
#include "units/units.h"
#include "view/map_objects.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/location_map.h"
#include "world/travel.h"

using namespace test_support;

namespace {

constexpr i32 here = 12;
constexpr i32 headman_type = 0;  // kinds 7-13, sets 37-43
constexpr i32 tavern_type = 36;  // the single kind 440

i32 set_of(i32 kind) { return kind + creature_set_count; }

class Buildings : public ::testing::Test {
protected:
    void SetUp() override {
        reset_location_state(here);
        clear_sprite_sets();
        village& v = villages[3];
        v.location = here;
        // A type of -1 marks a slot with no building, so every test starts with all slots
        // unplanned and sets only the ones it needs.
        for (building_slot& s : v.slots) s.type = -1;
        current_village = &v;
        // Seventy objects are listed, and the -1 kind at index 70 is the end mark. Kind 500 is
        // what the tests read back as a picture no building wrote.
        map_object_count = 70;
        for (i32 k = 0; k < 70; ++k) map_objects[k].kind = 500;
        map_objects[70].kind = -1;
    }
    // The pool and the sprite queue are global, so they are emptied here to keep one test's
    // allocations and queued sets out of the next.
    void TearDown() override {
        destroy_pool();
        sprite_queue_length = 0;
    }

    static building_slot& slot(i32 n) { return villages[3].slots[n]; }

    // Slot n plans a building of `type` in `state` on map object `object`.
    static void plan(i32 n, i32 type, i32 state, i32 object) {
        // The fields are narrow, so these casts store -1 and out-of-table types and states just as
        // the fields hold them.
        slot(n).type = static_cast<i8>(type);
        slot(n).state = static_cast<i8>(state);
        slot(n).object = static_cast<u16>(object);
    }

    // Building `object`'s zone: nine cells from row zone_row(object), column 20.
    static i32 zone_row(i32 object) { return 10 + 3 * object; }
    // Zone ids in the cells are object + 1. For example, object 2 paints rows 16-18, columns 20-22
    // with zone 3, plus any extra_bits on all nine cells.
    static void paint_zone(i32 object, u32 extra_bits = 0) {
        for (i32 k = 0; k < 9; ++k)
            cell_at(zone_row(object) + k / 3, 20 + k % 3) =
                (static_cast<u32>(object + 1) << cell_zone_shift) | extra_bits;
    }
    // Cell k counts row by row across the zone, so k = 4 is the centre at row zone_row + 1, column
    // 21.
    static u32 zone_cell(i32 object, i32 k = 0) { return cell_at(zone_row(object) + k / 3, 20 + k % 3); }
    // True only when all nine cells are blocked. A zone with some blocked and some open cells
    // fails both this check and zone_passable.
    static bool zone_blocked(i32 object) {
        for (i32 k = 0; k < 9; ++k)
            if ((zone_cell(object, k) & cell_blocked) == 0) return false;
        return true;
    }
    static bool zone_passable(i32 object) {
        for (i32 k = 0; k < 9; ++k)
            if ((zone_cell(object, k) & cell_blocked) != 0) return false;
        return true;
    }

    // An object sprite set in OBJECTS.RES with `size` bytes of frame data.
    static void object_set(i32 id, u32 size, u16 frame_delay = 0, u8 frame_count = 1,
                           std::initializer_list<i8> flames = {}) {
        // The directory is made to span every sprite set id, so whatever id is set up here lies
        // inside it.
        object_directory_length = sprite_set_count;
        object_directory[id].size = size;
        object_sprite_set& set = object_sprite_sets[id];
        // Each set starts out not loaded; loaded() clears this flag.
        set.flags = object_set_not_loaded;
        set.frame_delay = frame_delay;
        set.frame_count = frame_count;
        // The flame types are stored in the order given and their count is set. A burning picture
        // draws one frame per flame.
        set.flame_count = static_cast<i8>(flames.size());
        i32 k = 0;
        for (i8 type : flames) set.flames[k++].type = type;
    }
    // The set counts as loaded with `refs` references (its data is not read).
    static void loaded(i32 id, i32 refs) {
        // The reference count is written directly, and only the not-loaded flag is cleared.
        sprite_set_refs[id] = refs;
        object_sprite_sets[id].flags &= static_cast<u8>(~object_set_not_loaded);
    }
};

// ---------------------------------------------------------------- zones

TEST_F(Buildings, AtEntryStandingAndBurningZonesArePassableAndTheRestBlockedAndDark) {
    // Every state is tried in turn against the same pair of zones.
    for (i32 state = 0; state < building_state_count; ++state) {
        SCOPED_TRACE(state);
        // Odd states start blocked and even ones passable, so between them the states are checked
        // both opening and closing a zone.
        const u32 start = (state % 2) ? cell_blocked : 0;
        // Object 2 holds the building. Object 3's zone lies right below it, in rows 19-21, and
        // must not be touched.
        paint_zone(2, start | cell_indoors);
        paint_zone(3, start);
        // A nonzero inside count shows whether the inside is still drawn; it survives only in the
        // two open states.
        interior_sprite_counts[2] = 5;
        plan(4, headman_type, state, 2);
        building_zone_set_blocked(4);
        const bool open = state == building_standing || state == building_burning;
        EXPECT_EQ(zone_passable(2), open);
        EXPECT_EQ(zone_blocked(2), !open);
        EXPECT_EQ(interior_sprite_counts[2], open ? 5 : 0);
        // The indoors flag stays in every state, open or not.
        EXPECT_NE(zone_cell(2) & cell_indoors, 0u);
        EXPECT_EQ(zone_cell(3) & cell_blocked, start);  // the next zone is another building
    }
}

TEST_F(Buildings, ObjectsFrom62OnAndUnusedSlotsLeaveTheCellsAlone) {
    // Object 62 lies past the objects whose zones a building marks, so its cells stay blocked even
    // under a standing building.
    paint_zone(62, cell_blocked);  // zone 63
    plan(0, headman_type, building_standing, 62);
    building_zone_set_blocked(0);
    EXPECT_TRUE(zone_blocked(62));

    paint_zone(1);
    plan(1, -1, building_ruin, 1);   // no building planned
    plan(7, headman_type, building_ruin, 1);  // past the used slots
    building_zone_set_blocked(1);
    building_zone_set_blocked(7);
    // Indices -1 and village_building_slots fall outside the slot array, and the call must ignore
    // them.
    building_zone_set_blocked(-1);
    building_zone_set_blocked(village_building_slots);
    EXPECT_TRUE(zone_passable(1));
    // With no current village, no slot is looked up at all, even one that plans a ruin.
    current_village = nullptr;
    plan(0, headman_type, building_ruin, 1);
    building_zone_set_blocked(0);
    EXPECT_TRUE(zone_passable(1));
}

TEST_F(Buildings, TheUsedSlotsStayWithinTheRecord) {
    village v{};
    // An empty record uses only the fixed slots.
    EXPECT_EQ(building_slot_count(v), fixed_building_slots);
    v.extra_slots = 10;
    v.defence_slots = 2;
    // 10 extra plus 2 defence slots give 19, so the fixed slots number 7.
    EXPECT_EQ(building_slot_count(v), 19);
    v.extra_slots = 200;
    v.defence_slots = 200;
    // Large counts are capped at the length of the slot array.
    EXPECT_EQ(building_slot_count(v), village_building_slots);
}

TEST_F(Buildings, EnteringSetsThePierZonesAndPicturesOfThePlannedBuildings) {
    // With the ship at this location, the pier slot is made standing whatever its plan says.
    ship_location = here;
    plan(0, headman_type, building_burning, 1);
    plan(slot_pier, 14, building_ruin, 2);
    plan(6, tavern_type, building_stage_first + 1, 3);
    // One extra slot makes slots 0-7 the used ones. Slot 7 therefore counts, and slot 8 does not.
    current_village->extra_slots = 1;
    plan(7, headman_type, building_ruin, 80);  // past the objects' end mark
    plan(8, headman_type, building_ruin, 4);   // a slot the village does not use
    // Zones 1-3 start blocked and zone 4 starts open, so each result shows which slots were
    // applied.
    for (i32 k : {1, 2, 3}) paint_zone(k, cell_blocked);
    paint_zone(4);
    set_up_village_buildings();
    EXPECT_EQ(slot(slot_pier).state, building_standing);
    EXPECT_EQ(map_objects[1].kind, 7 + building_burning);
    // Type 14's kinds start at 281, and the pier shows its standing picture.
    EXPECT_EQ(map_objects[2].kind, 281 + building_standing);
    EXPECT_EQ(map_objects[3].kind, 440);
    EXPECT_EQ(map_objects[4].kind, 500);
    // Object 80 lies past the end mark, so its record keeps the zero it had.
    EXPECT_EQ(map_objects[80].kind, 0);
    EXPECT_TRUE(zone_passable(4));
    EXPECT_TRUE(zone_passable(1));
    EXPECT_TRUE(zone_passable(2));
    // The tavern's construction stage keeps its zone blocked, even though its picture is the same
    // 440.
    EXPECT_TRUE(zone_blocked(3));

    // With the ship elsewhere, the pier keeps its planned ruin and blocks its zone.
    ship_location = here + 1;
    plan(slot_pier, 14, building_ruin, 2);
    set_up_village_buildings();
    EXPECT_EQ(slot(slot_pier).state, building_ruin);
    EXPECT_TRUE(zone_blocked(2));
}

// Entering marks every slot's zone in one pass over the map; the cells, the
// inside counts and the pictures must come out as when each slot is applied
// in turn with building_zone_set_blocked. Varied maps (every zone value
// from 0 to 63, blocked or not) and slot sets: several slots on one object,
// objects 61 and 62, types and states inside and outside their tables,
// unused slots after the used ones, the pier standing for the ship.
TEST_F(Buildings, EnteringMarksTheZonesOfAllSlotsAsEachSlotInTurn) {
    // A fixed seed makes all sixty rounds come out the same on every run.
    std::mt19937 rng(19);
    auto pick = [&rng](i32 n) { return static_cast<i32>(rng() % static_cast<u32>(n)); };
    // Half the rounds take objects from this short list. That puts several slots on one object and
    // reaches 61-63, 69 and 80, around and past the end mark.
    const i32 some_objects[] = {0, 1, 2, 30, 60, 61, 62, 63, 69, 80};
    std::vector<u32> cells(cell_count), expected_cells;
    std::vector<i32> expected_counts, expected_kinds;
    for (i32 round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // Random cells mix all four bit fields, so every zone value and flag combination turns up.
        for (u32& cell : cells) cell = rng() & (cell_zone | cell_blocked | cell_indoors | cell_occupant);
        village& v = *current_village;
        v.extra_slots = static_cast<u8>(pick(20));
        // Every tenth round the defence count is large, so the used-slot count reaches its cap.
        v.defence_slots = static_cast<u8>(round % 10 == 0 ? 200 : pick(8));
        for (building_slot& s : v.slots) {
            const bool few_objects = round % 2 == 0;
            // Types run from -4 to building_type_count + 3 and states from -1 to
            // building_state_count, so both ends of both tables are crossed.
            s.type = static_cast<i8>(pick(building_type_count + 8) - 4);
            s.state = static_cast<i8>(pick(building_state_count + 2) - 1);
            s.object = static_cast<u16>(few_objects ? some_objects[pick(10)] : pick(70));
        }
        // The drawn slots are saved, so both runs start from the same plan.
        const std::vector<building_slot> slots(std::begin(v.slots), std::end(v.slots));
        ship_location = round % 3 == 0 ? here : 0;
        // Restores the cells, the slots, inside counts of 1-5 and the 500 kinds before each run.
        auto start = [&] {
            std::memcpy(cell_map, cells.data(), sizeof cell_map);
            std::copy(slots.begin(), slots.end(), v.slots);
            for (i32 k = 0; k < interior_list_count; ++k) interior_sprite_counts[k] = k % 5 + 1;
            for (i32 k = 0; k < 70; ++k) map_objects[k].kind = 500;
        };

        start();
        // The reference run first applies the pier rule, as entering does.
        if (ship_location == current_location) slot(slot_pier).state = building_standing;
        // Only objects before the end mark at index 70 have their pictures written.
        const i32 listed = 70;
        for (i32 n = 0; n < building_slot_count(v); ++n) {
            const building_type* type = building_type_row(slot(n).type);
            // A slot whose type has no table row gets neither a zone change nor a picture.
            if (!type) continue;
            building_zone_set_blocked(n);
            const i32 kind = building_kind(*type, slot(n).state);
            if (slot(n).object < listed && kind >= 0) map_objects[slot(n).object].kind = kind;
        }
        expected_cells.assign(cell_map, cell_map + cell_count);
        expected_counts.assign(interior_sprite_counts, interior_sprite_counts + interior_list_count);
        expected_kinds.clear();
        for (i32 k = 0; k < 70; ++k) expected_kinds.push_back(map_objects[k].kind);

        // The second run, from the same start, uses the single pass under test.
        start();
        set_up_village_buildings();
        ASSERT_TRUE(std::equal(expected_cells.begin(), expected_cells.end(), cell_map));
        ASSERT_TRUE(std::equal(expected_counts.begin(), expected_counts.end(), interior_sprite_counts));
        for (i32 k = 0; k < 70; ++k) ASSERT_EQ(map_objects[k].kind, expected_kinds[k]) << k;
    }
}

// ---------------------------------------------------------------- live changes

TEST_F(Buildings, AFinishedBuildingOpensItsZoneAndShowsItsInsideAtOnce) {
    paint_zone(5, cell_blocked);
    // Three inside sprites and then the end marker, so a finished building must count 3, though
    // the count starts at 0.
    for (i32 k = 0; k < 3; ++k) interior_sprites[5][k].sprite = 10 + k;
    interior_sprites[5][3].sprite = sprite_list_end;
    interior_sprite_counts[5] = 0;
    plan(0, headman_type, building_standing, 5);
    building_set_state(0);
    EXPECT_TRUE(zone_passable(5));
    EXPECT_EQ(interior_sprite_counts[5], 3);
}

TEST_F(Buildings, BurningAndConstructionLeaveTheCellsAsTheyAre) {
    // Burning is painted passable and the other states blocked. Each must leave the cells and the
    // inside count as painted.
    for (i32 state : {0, 1, 2, 4, 6}) {
        paint_zone(5, state == building_burning ? 0 : cell_blocked);
        interior_sprite_counts[5] = 2;
        plan(0, headman_type, state, 5);
        building_set_state(0);
        EXPECT_EQ(zone_passable(5), state == building_burning) << state;
        EXPECT_EQ(interior_sprite_counts[5], 2) << state;
    }
}

TEST_F(Buildings, ACollapseBuriesEveryoneInsideAndBlocksTheZone) {
    paint_zone(6);
    interior_sprite_counts[6] = 4;
    const i32 inside[] = {300, 301, 0};  // two villagers and the hero
    for (i32 k = 0; k < 3; ++k) {
        unit* u = make_human(inside[k]);
        // The hero goes in group 0 and the villagers in group 7; the collapse buries both alike.
        u->group_index = k == 2 ? 0 : 7;
        // All three stand in zone 6, rows 28-30, at columns 20-22.
        u->row = static_cast<u8>(zone_row(6));
        u->col = static_cast<u8>(20 + k);
        // Each gets one bag item and one equipped item, so the burial must free six records.
        u->bag[0] = new_item(0, 60);
        u->equipment[0] = new_item(0, 61);
        cell_add_occupant(u->row, u->col, unit_id_of(u));
    }
    // A unit standing outside the zone must keep its cell, its health and its item.
    unit* outside = make_human(302);
    outside->row = 60;
    outside->col = 20;
    cell_add_occupant(60, 20, unit_id_of(outside));
    const u16 kept = outside->bag[0] = new_item(0, 60);

    plan(0, headman_type, building_collapsed, 6);
    building_set_state(0);

    EXPECT_TRUE(zone_blocked(6));
    EXPECT_EQ(interior_sprite_counts[6], 0);
    for (i32 k = 0; k < 3; ++k) {
        const unit& u = units[inside[k]];
        EXPECT_EQ(cell_occupant_id(cell_at(u.row, u.col)), 0) << k;
        EXPECT_EQ(+u.health, 0) << k;
        EXPECT_EQ(+u.bag[0], 0) << k;
        EXPECT_EQ(+u.equipment[0], 0) << k;
    }
    // Records 1-6 are the six items given to those inside, taken in order from an empty table.
    for (i32 i = 1; i <= 6; ++i) EXPECT_TRUE(item_is_free(&items[i])) << i;
    EXPECT_EQ(cell_occupant_id(cell_at(60, 20)), unit_id_of(outside));
    EXPECT_EQ(+outside->health, health_full);
    EXPECT_FALSE(item_is_free(&items[kept]));
}

TEST_F(Buildings, ABuildingOnObject62OrAboveOnlyChangesItsPicture) {
    // The collapsed picture's set is loaded, so the picture can change at once.
    object_set(set_of(12), 100);
    loaded(set_of(12), 0);
    paint_zone(62);
    unit* u = make_human(400);
    cell_add_occupant(zone_row(62), 20, unit_id_of(u));
    // Kind 11 is the headman's burning picture, as the single-picture test checks.
    map_objects[62].kind = 11;
    plan(0, headman_type, building_collapsed, 62);
    building_set_state(0);
    EXPECT_TRUE(zone_passable(62));
    EXPECT_EQ(+u->health, health_full);
    EXPECT_EQ(cell_occupant_id(zone_cell(62)), unit_id_of(u));
    EXPECT_EQ(map_objects[62].kind, 7 + building_collapsed);
}

// ---------------------------------------------------------------- pictures

TEST_F(Buildings, ANewStateShowsItsKindAndMovesTheReferenceToItsSet) {
    // Set 10 starts with two references. Set 11 is loaded but unreferenced, with frame delay 4,
    // five frames and three flames of types 1, 6 and 5.
    object_set(set_of(10), 100);
    object_set(set_of(11), 100, 4, 5, {1, 6, 5});
    loaded(set_of(10), 2);
    loaded(set_of(11), 0);
    map_objects[8].kind = 10;
    // The flags and the palette, with the pile it links, must come through the change unaltered.
    map_objects[8].flags = 0x04;
    map_objects[8].palette = palette_with_pile(0x2200, 9);
    plan(0, headman_type, building_burning, 8);

    // The same seed is set before drawing the expected values and before the call. The call must
    // therefore draw the start frame first, then one frame per flame in the order listed, each in
    // its type's range.
    random_seed = 777;
    const i32 frame = random_below(5);
    const i32 flame_1 = 11 + random_below(11), flame_2 = 60 + random_below(14), flame_3 = 55 + random_below(5);
    random_seed = 777;
    building_set_state(0);

    const map_object& o = map_objects[8];
    EXPECT_EQ(o.kind, 11);
    // The old set drops from 2 to 1 reference and the new set rises from 0 to 1.
    EXPECT_EQ(sprite_set_refs[set_of(10)], 1);
    EXPECT_EQ(sprite_set_refs[set_of(11)], 1);
    EXPECT_EQ(o.flags, 0x04);
    EXPECT_EQ(o.palette, palette_with_pile(0x2200, 9));  // the pile it holds stays linked
    EXPECT_EQ(o.frame_delay, 4);
    EXPECT_EQ(o.frame, frame);
    EXPECT_EQ(o.flame_frames[0], flame_1);
    EXPECT_EQ(o.flame_frames[1], flame_2);
    EXPECT_EQ(o.flame_frames[2], flame_3);
}

TEST_F(Buildings, ASetNotInMemoryIsQueuedAndCountedByTheDrawingOnceLoaded) {
    // A 10000-byte pool gives room for set 10's 3000 bytes.
    ASSERT_EQ(create_pool(10000), 10000u);
    object_set(set_of(9), 100);
    object_set(set_of(10), 3000);
    loaded(set_of(9), 0);
    map_objects[8].kind = 9;
    map_objects[8].flags = 0x80;  // its old set was never counted
    plan(0, headman_type, building_standing, 8);
    building_set_state(0);
    EXPECT_EQ(map_objects[8].kind, 10);
    // The queued set's count is -2, below the -1 that an untouched set keeps in the next test.
    EXPECT_EQ(sprite_set_refs[set_of(10)], -2);
    ASSERT_EQ(sprite_queue_length, 1);
    EXPECT_EQ(sprite_load_queue[0], set_of(10));
    EXPECT_EQ(map_objects[8].flags & 0x80, 0x80);
    // The old set was never counted, so it loses nothing.
    EXPECT_EQ(sprite_set_refs[set_of(9)], 0);
    // Set 10 was made with the default delay of 0.
    EXPECT_EQ(map_objects[8].frame_delay, 0);
}

TEST_F(Buildings, WithoutRoomOrWhileTravellingTheObjectKeepsItsPicture) {
    ASSERT_EQ(create_pool(10000), 10000u);
    object_set(set_of(10), 100);
    object_set(set_of(11), 20000);  // larger than the pool
    loaded(set_of(10), 1);
    map_objects[8].kind = 10;
    plan(0, headman_type, building_burning, 8);
    // With no room, the kind stays, no reference moves and nothing is queued.
    building_set_state(0);
    EXPECT_EQ(map_objects[8].kind, 10);
    EXPECT_EQ(sprite_set_refs[set_of(10)], 1);
    EXPECT_EQ(sprite_set_refs[set_of(11)], -1);
    EXPECT_EQ(sprite_queue_length, 0);

    // A travel request is written in the queue length; the set cannot be
    // queued without spoiling it.
    object_directory[set_of(11)].size = 100;
    // A negative queue length holds the travel request, and the call must leave it as it is.
    sprite_queue_length = -41;
    building_set_state(0);
    EXPECT_EQ(map_objects[8].kind, 10);
    EXPECT_EQ(sprite_queue_length, -41);
    EXPECT_EQ(sprite_set_refs[set_of(11)], -1);
}

TEST_F(Buildings, MakingRoomNeverDropsTheSetTheObjectStillShows) {
    ASSERT_EQ(create_pool(10000), 10000u);
    object_set(set_of(10), 6000);
    object_set(set_of(11), 12000);
    // Set 10 is in the pool, not counted yet: the pool could drop it.
    const i32 handle = pool_alloc(6000);
    ASSERT_GE(handle, 0);
    object_sprite_sets[set_of(10)].pool_handle = static_cast<u16>(handle);
    loaded(set_of(10), 0);
    map_objects[8].kind = 10;
    map_objects[8].flags = 0x80;
    plan(0, headman_type, building_burning, 8);
    building_set_state(0);
    EXPECT_EQ(map_objects[8].kind, 10);
    EXPECT_EQ(sprite_set_refs[set_of(10)], 0);
    // The block of set 10 is still in the pool.
    EXPECT_NE(pool_address(handle), nullptr);
}

TEST_F(Buildings, TwoChangesInOnePassShareThePoolsRoom) {
    ASSERT_EQ(create_pool(10000), 10000u);
    // Each set needs 6000 bytes, and together they would need more than the 10000 in the pool.
    object_set(set_of(10), 6000);
    object_set(set_of(56), 6000);
    map_objects[8].kind = 9;
    map_objects[9].kind = 55;
    plan(0, headman_type, building_standing, 8);
    plan(1, 1, building_standing, 9);  // kinds 53-59
    building_set_state(0);
    building_set_state(1);
    EXPECT_EQ(map_objects[8].kind, 10);
    EXPECT_EQ(map_objects[9].kind, 55);  // no room for both
    // Only the first change's set is queued.
    EXPECT_EQ(sprite_queue_length, 1);
}

TEST_F(Buildings, ATypeWithASinglePictureKeepsItInEveryState) {
    object_set(set_of(440), 100);
    loaded(set_of(440), 1);
    map_objects[8].kind = 440;
    // Every state gives the same kind, so no reference moves and the count stays at 1.
    for (i32 state = 0; state < building_state_count; ++state) {
        plan(0, tavern_type, state, 8);
        building_set_state(0);
        EXPECT_EQ(map_objects[8].kind, 440) << state;
        EXPECT_EQ(sprite_set_refs[set_of(440)], 1) << state;
    }
    EXPECT_EQ(building_kind(building_types[tavern_type], building_burning), 440);
    EXPECT_EQ(building_kind(building_types[headman_type], building_burning), 11);
    // State 7 gives -1, the value the entering run checks for before writing a picture.
    EXPECT_EQ(building_kind(building_types[headman_type], 7), -1);
}

TEST_F(Buildings, TheBuildingTable) {
    // Each row gives a table index with its skill, first and last kinds, and build and decay
    // times.
    const struct {
        i32 row;
        u16 skill, first, last, build, decay;
    } rows[] = {
        {0, 25, 7, 13, 24, 24},   {1, 25, 53, 59, 24, 24},     {14, 70, 281, 287, 1, 1},
        {20, 15, 141, 147, 12, 45}, {27, 15, 190, 196, 12, 45}, {36, 30, 440, 440, 24, 24},
        {44, 0, 441, 441, 0, 0},  {60, 0, 549, 549, 0, 0},     {62, 0, 551, 551, 0, 0},
    };
    for (const auto& r : rows) {
        const building_type& t = building_types[r.row];
        EXPECT_EQ(t.required_skill, r.skill) << r.row;
        EXPECT_EQ(t.first_kind, r.first) << r.row;
        EXPECT_EQ(t.last_kind, r.last) << r.row;
        EXPECT_EQ(t.build_time, r.build) << r.row;
        EXPECT_EQ(t.decay_time, r.decay) << r.row;
    }
    // Indices outside the table give null rather than a row.
    EXPECT_EQ(building_type_row(-1), nullptr);
    EXPECT_EQ(building_type_row(building_type_count), nullptr);
    EXPECT_STREQ(building_types[36].name, "\x92\xa0\xa2\xa5\xe0\xad\xa0");  // "Таверна"
}

}  // namespace
