// Item records: allocation until the table is full, cloning, bags and the
// destruction of a unit's items.
#include <gtest/gtest.h>

#include <cstring>

#include "items/items.h"
#include "support/unit_records.h"
#include "units/units.h"

using namespace test_support;

namespace {

// Each test starts from reset_unit_records(), so the item table and the unit records are in the
// same state whatever test ran before.
class ItemRecords : public ::testing::Test {
protected:
    void SetUp() override { reset_unit_records(); }
};

// Record 1 is claimed and record 2 carries stale values. alloc_item must return record 2 with
// magic and bane at -1 and poison and enchant_levels at 0, while type keeps its old value.
TEST_F(ItemRecords, AllocationTakesTheLowestFreeRecordAndMakesItPlain) {
    // A category of 0 is non-negative, so record 1 counts as in use and the lowest free record
    // becomes 2.
    items[1].category = 0;
    items[2].magic = 7;
    items[2].bane = 3;
    items[2].poison = 9;
    items[2].enchant_levels = 0x8123;
    items[2].type = 44;
    baseobject* item = alloc_item();
    ASSERT_EQ(item, &items[2]);
    EXPECT_EQ(item_index(item), 2);
    EXPECT_EQ(item->magic, -1);
    EXPECT_EQ(item->bane, -1);
    EXPECT_EQ(item->poison, 0);
    EXPECT_EQ(item->enchant_levels, 0);  // identified
    EXPECT_TRUE(item_is_identified(item));
    EXPECT_EQ(item->type, 44);           // left for the caller
}

// Record 0 is marked free, yet the search starts at 1, so 0 can serve as the empty value in bag
// and equipment entries.
TEST_F(ItemRecords, IndexZeroIsNeverAllocated) {
    items[0].category = item_free_mark;
    EXPECT_EQ(alloc_item(), &items[1]);
}

// With every record in use, alloc_item gives nullptr and item_clone gives 0. Freed records then
// come back lowest first.
TEST_F(ItemRecords, AFullTableGivesNoneUntilARecordIsFreed) {
    fill_item_table();
    EXPECT_EQ(alloc_item(), nullptr);
    EXPECT_EQ(item_clone(5), 0);
    free_item(&items[6000]);
    free_item(&items[7000]);
    EXPECT_EQ(alloc_item(), &items[6000]);
    // Giving 6000 a non-negative category claims it, and that is what moves the next allocation on
    // to 7000.
    items[6000].category = 0;
    EXPECT_EQ(alloc_item(), &items[7000]);
}

TEST_F(ItemRecords, EveryNegativeCategoryCountsAsFree) {
    for (i8 category : {i8{-1}, i8{-2}, i8{-128}}) {
        // The table is refilled each round, so record 300 is the only free one whatever the
        // previous round allocated.
        fill_item_table();
        items[300].category = category;
        EXPECT_EQ(alloc_item(), &items[300]) << int(category);
    }
}

// From a reset table the loop sees indices 1, 2, 3 and so on in order. It ends after item_count -
// 1 records because index 0 is never handed out.
TEST_F(ItemRecords, AllocatingUntilFullGivesEveryIndexOnce) {
    i32 allocated = 0;
    while (baseobject* item = alloc_item()) {
        EXPECT_EQ(item_index(item), allocated + 1);
        // Without claiming the record, the next call would find the same lowest free index again.
        item->category = 0;
        ++allocated;
    }
    EXPECT_EQ(allocated, item_count - 1);
}

TEST_F(ItemRecords, CloneCopiesAllSixteenBytes) {
    const u16 original = new_item(0, 102, 33.5f);
    items[original].magic = 52;
    items[original].bane = 4;
    items[original].poison = 3;
    // 0x8000 | (2 << 9) is 0x8400, which differs from the plain value alloc_item leaves, so the
    // copy of this field can be seen.
    items[original].enchant_levels = 0x8000 | (2 << 9);
    const u16 copy = item_clone(original);
    ASSERT_NE(copy, 0);
    EXPECT_NE(copy, original);
    // A byte compare over sizeof(baseobject) checks every field at once, padding included.
    EXPECT_EQ(std::memcmp(&items[copy], &items[original], sizeof(baseobject)), 0);
}

TEST_F(ItemRecords, CloneOfAnIndexOutsideTheTableGivesNothing) {
    // Index 0 and item_count bound the table from both sides, and both read as no record.
    EXPECT_EQ(item_clone(0), 0);
    EXPECT_EQ(item_at(item_count), nullptr);
    EXPECT_EQ(item_at(0), nullptr);
}

TEST_F(ItemRecords, ConditionHoldsAFloatOrAPieceCount) {
    const u16 sword = new_item(0, 102, 12.25f);
    EXPECT_FLOAT_EQ(item_condition(&items[sword]), 12.25f);
    u32 raw = 0;
    // memcpy reads bytes 4 to 7 of the record as a plain bit pattern, and 12.25f must be stored
    // there as its own float bits.
    std::memcpy(&raw, reinterpret_cast<const u8*>(&items[sword]) + 4, 4);
    const float expected = 12.25f;
    u32 expected_bits = 0;
    std::memcpy(&expected_bits, &expected, 4);
    EXPECT_EQ(raw, expected_bits);
    const u16 arrows = new_ammunition(202, 30);
    EXPECT_EQ(item_count_of(&items[arrows]), 30u);
}

// ---------------------------------------------------------------- bags

struct bag_case {
    const char* name;
    i32 filled;     // entries 0..filled-1 hold items 101, 102, ...
    u16 removed;
    // These are the entries from 0 on after the removal; the trailing 0 checks that the entry
    // freed at the end is cleared.
    std::initializer_list<u16> expected_front;
};

// bag_remove drops the first entry equal to the index and moves each later entry down one.
// Removing 101 from {101, 102, 103} gives {102, 103, 0}, and an absent 999 leaves the bag
// unchanged.
TEST_F(ItemRecords, BagRemoveClosesUpBehindTheFirstMatch) {
    const bag_case cases[] = {
        {"first of three", 3, 101, {102, 103, 0}},
        {"middle", 3, 102, {101, 103, 0}},
        {"absent", 3, 999, {101, 102, 103, 0}},
    };
    for (const bag_case& c : cases) {
        // A fresh unit per case keeps one case's bag from leaking into the next.
        unit* u = make_human(5);
        for (i32 k = 0; k < c.filled; ++k) u->bag[k] = static_cast<u16>(101 + k);
        bag_remove(u, c.removed);
        i32 k = 0;
        for (u16 expected : c.expected_front) {
            EXPECT_EQ(u->bag[k], expected) << c.name << " entry " << k;
            ++k;
        }
    }
}

// Entry 41 is the last one. Removing it shifts nothing, while removing entry 0 moves all 41
// entries behind it down and clears entry 41.
TEST_F(ItemRecords, BagRemoveAtTheEndsOfAFullBag) {
    unit* u = make_human(5);
    for (i32 k = 0; k < bag_size; ++k) u->bag[k] = static_cast<u16>(100 + k);
    bag_remove(u, 141);  // entry 41
    for (i32 k = 0; k < 41; ++k) EXPECT_EQ(u->bag[k], 100 + k);
    EXPECT_EQ(u->bag[41], 0);

    for (i32 k = 0; k < bag_size; ++k) u->bag[k] = static_cast<u16>(100 + k);
    bag_remove(u, 100);  // entry 0
    for (i32 k = 0; k < 41; ++k) EXPECT_EQ(u->bag[k], 101 + k);
    EXPECT_EQ(u->bag[41], 0);
}

TEST_F(ItemRecords, BagRemoveTakesOnlyTheFirstOfTwoEqualEntries) {
    unit* u = make_human(5);
    u->bag[0] = 7;
    u->bag[1] = 8;
    u->bag[2] = 7;
    // Only entry 0 is taken out; the second 7 moves down to entry 1 and stays.
    bag_remove(u, 7);
    EXPECT_EQ(u->bag[0], 8);
    EXPECT_EQ(u->bag[1], 7);
    EXPECT_EQ(u->bag[2], 0);
}

// ---------------------------------------------------------------- units

TEST_F(ItemRecords, DestroyingAUnitsItemsFreesAndClearsEveryEntry) {
    unit* u = make_human(3);
    u->ammo = new_ammunition(202, 10);
    u->equipment[0] = new_item(0, 102);
    u->equipment[4] = new_item(4, 124);
    u->bag[0] = new_item(9, 85);
    u->bag[41] = new_item(11, 32);
    u->worn[3] = new_item(7, 63);
    // kept is allocated after the unit's six items and is named by no entry, so indices 1 to kept
    // - 1 are exactly the unit's items.
    const u16 kept = new_item(11, 5);
    unit_destroy_items(u);
    for (i32 n = 0; n < unit_entry_count; ++n) EXPECT_EQ(unit_item_entry(u, n), 0) << n;
    for (i32 i = 1; i < kept; ++i) EXPECT_TRUE(item_is_free(&items[i])) << i;
    EXPECT_FALSE(item_is_free(&items[kept]));
}

// Indices at or past item_count free nothing, yet the entries holding them are still zeroed.
TEST_F(ItemRecords, DestroyingSkipsEntriesOutsideTheTable) {
    unit* u = make_human(3);
    u->bag[0] = 0xFFFF;
    u->equipment[1] = static_cast<u16>(item_count);
    unit_destroy_items(u);
    EXPECT_EQ(u->bag[0], 0);
    EXPECT_EQ(u->equipment[1], 0);
}

// The source carries ammunition, two equipment items, one worn item and three bag items. It sits
// in group 7, so a clone's group can be seen to come from the argument.
class UnitClone : public ItemRecords {
protected:
    unit* source = nullptr;
    void SetUp() override {
        ItemRecords::SetUp();
        source = make_human(10);
        source->group_index = 7;
        source->ammo = new_ammunition(202, 20);
        source->equipment[0] = new_item(0, 102);
        source->equipment[2] = new_item(2, 120);
        source->worn[0] = new_item(6, 60);
        source->bag[0] = new_item(9, 85);
        source->bag[1] = new_item(11, 32);
        source->bag[2] = new_item(11, 36);
    }
};

TEST_F(UnitClone, AHumanGetsFreshCopiesOfEveryItem) {
    unit_clone(&units[20], source, 9);
    const unit* copy = &units[20];
    EXPECT_EQ(copy->group_index, 9);
    // Unary plus promotes the fields, so a failure prints numbers rather than characters.
    EXPECT_EQ(+copy->money, +source->money);
    for (i32 n = 0; n < unit_entry_count; ++n) {
        const u16 was = unit_item_entry(source, n), now = unit_item_entry(copy, n);
        // An empty source entry stays empty; any other entry gets a new index whose record matches
        // the source's byte for byte.
        if (was == 0) {
            EXPECT_EQ(now, 0) << n;
            continue;
        }
        EXPECT_NE(now, was) << n;
        EXPECT_EQ(std::memcmp(&items[now], &items[was], sizeof(baseobject)), 0) << n;
    }
}

// For kind 'M' the ammunition, equipment and worn indices are copied as they stand and point to
// the same records; only the three bag items get new ones.
TEST_F(UnitClone, ACreatureSharesItsGearButCopiesItsBag) {
    source->kind = 'M';
    unit_clone(&units[20], source, 9);
    const unit* copy = &units[20];
    EXPECT_EQ(copy->ammo, source->ammo);
    for (i32 s = 0; s < equipment_slot_count; ++s) EXPECT_EQ(copy->equipment[s], source->equipment[s]);
    for (i32 s = 0; s < worn_slot_count; ++s) EXPECT_EQ(copy->worn[s], source->worn[s]);
    for (i32 k = 0; k < 3; ++k) EXPECT_NE(copy->bag[k], source->bag[k]);
}

TEST_F(UnitClone, ItemsThatFindNoRecordLeaveNoHoleInTheBag) {
    // Two records free: the first two bag items get them, the third does not.
    const i32 used = item_index(&items[source->bag[2]]);
    fill_item_table({used + 1, used + 2});
    // The source bag becomes {0xFFFF, item 36, item 85, sword}. The first entry clones to nothing
    // and is skipped, the next two take used + 1 and used + 2, and the sword finds no record, so
    // the copy's bag is packed as {used + 1, used + 2, 0}.
    source->bag[1] = source->bag[2];
    source->bag[2] = source->bag[0];
    source->bag[0] = 0xFFFF;  // an entry outside the table clones to nothing
    source->bag[3] = source->equipment[0];
    unit_clone(&units[20], source, 9);
    const unit* copy = &units[20];
    EXPECT_EQ(copy->bag[0], used + 1);
    EXPECT_EQ(copy->bag[1], used + 2);
    EXPECT_EQ(copy->bag[2], 0);
    EXPECT_EQ(copy->ammo, 0);  // the table was full by then
    EXPECT_EQ(copy->equipment[0], 0);
}

}  // namespace
