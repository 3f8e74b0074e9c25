// The item on the pointer: lifting from the doll and the bag strip, every
// way of putting it down or back, the bag insertion with the laid item, the
// equipping rules, and the mixing place. After every move each item record
// is named by exactly one place.
#include "items/held_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/draw_requests.h"
#include "items/exchange.h"
#include "items/ground_piles.h"
#include "items/item_types.h"
#include "items/items.h"
#include "script/interpreter.h"
#include "shell/input.h"
#include "support/inventory_state.h"
#include "support/item_references.h"
#include "support/played_sounds.h"
#include "support/unit_records.h"
#include "ui/bag_strip.h"
#include "ui/game_screen.h"
#include "ui/item_press.h"
#include "ui/paper_doll.h"
#include "ui/panels.h"
#include "units/character_rules.h"
#include "units/units.h"
#include "world/locations.h"

using namespace test_support;

namespace {

// Kinds whose requirements a unit with every attribute at 50 meets.
constexpr i32 sword = 102, two_handed_sword = 108, two_handed_mace = 113, bow = 115, crossbow = 118;
// Every kind listed here is used below as a ready-made item, and category_of gives several of them
// a fixed category instead of the generic lookup.
constexpr i32 armour = 120, shield = 124, helmet = 129, necklace = 60, bracelet = 63, bracelet_second = 66;
constexpr i32 master_bracelet = 3, birch_bark = 0, balm = 85, arrows = 202, bolts = 206;
constexpr i32 heroic_sword = 208;  // needs strength 95

// Gives the category that make passes to new_item, and decides whether make builds an ammunition
// stack. Listed types get a fixed category; master_bracelet, birch_bark and type_shovel all count
// as special, which the giving and equipping tests treat as plot items. Every other type falls
// back to item_kind_of_type, cast to i8.
i8 category_of(i32 type) {
    switch (type) {
    case master_bracelet:
    case birch_bark:
    case type_shovel: return category_special;
    case necklace: return category_necklace;
    case bracelet: return category_bracelet;
    case bracelet_second: return category_bracelet_second;
    case balm: return category_potion;
    case arrows:
    case bolts: return category_ammunition;
    case heroic_sword: return category_melee;
    default: return static_cast<i8>(item_kind_of_type(type));
    }
}

u16 make(i32 type) {
    // Ammunition is built as a stack of 20 with new_ammunition, so arrows and bolts laid on the
    // doll by these tests always start at 20. Every other type becomes a single record of its
    // category.
    const u16 item = category_of(type) == category_ammunition ? new_ammunition(type, 20) : new_item(category_of(type), type);
    return item;
}

// Puts a new item of the kind into unit entry n (unit_item_entry numbering).
u16 put(unit* u, i32 n, i32 type) {
    // Returns the new record, so a test can later ask where_is_item for exactly this record after
    // it has been moved.
    const u16 item = make(type);
    set_unit_item_entry(u, n, item);
    return item;
}
// E, W, A and bag_entry turn a slot number into a unit_item_entry number. For example,
// E(slot_main_hand) is the main-hand entry that where_is_item reports as equipment[0].
constexpr i32 E(i32 slot) { return unit_entry_equipment + slot; }
constexpr i32 W(i32 slot) { return unit_entry_worn + slot; }
constexpr i32 A = unit_entry_ammo;
constexpr i32 bag_entry(i32 k) { return unit_entry_bag + k; }

// Starts at bag_used_count, so items already in the bag are kept and only the gap up to count is
// filled. With 3 items and count bag_size, it adds bag_size - 3 barks at entries 3 and up. When
// count is no more than the used count, it adds nothing. This relies on the used entries being
// packed at the front.
void fill_bag(unit* u, i32 count, i32 type = birch_bark) {
    for (i32 k = bag_used_count(u); k < count; ++k) put(u, bag_entry(k), type);
}

// A press with the pointer over a hit code.
void press_on(u32 code, i32 x = 0) {
    // inventory_mouse_down takes no arguments, so the hit code and the pointer x are set here
    // before each press. The strip presses pass the strip_x of the slot that goes with their code.
    hover_code = code;
    mouse_x = x;
    inventory_mouse_down();
}
// Gives the x for a strip slot: 10 past the start of that slot's 69-wide step from 168. Slot 1
// gives 168 + 69 + 10 = 247, and slot 11 gives 937.
constexpr i32 strip_x(i32 slot) { return 168 + 69 * slot + 10; }

class HeldItem : public ::testing::Test {
protected:
    // The state is reset first, so h and m point at the fresh hero and party member. Loops that
    // reset again on each turn read hero and party_member() afresh instead of using these cached
    // pointers.
    void SetUp() override {
        reset_inventory_state();
        h = hero;
        m = party_member();
    }
    unit* h = nullptr;
    unit* m = nullptr;
};

// item_reference_faults returns its findings as text, and an empty string means it found none.
// Comparing against "" prints those findings whenever the check fails.
#define EXPECT_EVERY_ITEM_ONCE() EXPECT_EQ(item_reference_faults(), "")

// ---------------------------------------------------------------- lift and put down

// The hero's kit: every doll entry filled, three items in the bag.
struct kit {
    // Holds the records that dress creates, so a case can pick the one it expects on the pointer
    // through a member pointer into this struct.
    u16 sword_worn, shield_worn, arrows_worn, necklace_worn, potion, spare_sword, bark;
};

// Fills every equipment slot, the ammo entry, the necklace and the first bracelet. The bag gets
// exactly three items: the potion, the spare sword and the bark. Later expectations such as bag[2]
// and bag[3] depend on that count of three.
kit dress(unit* h) {
    kit k{};
    k.sword_worn = put(h, E(slot_main_hand), sword);
    put(h, E(slot_ranged), bow);
    put(h, E(slot_body_armour), armour);
    put(h, E(slot_helmet), helmet);
    k.shield_worn = put(h, E(slot_off_hand), shield);
    k.arrows_worn = put(h, A, arrows);
    k.necklace_worn = put(h, W(worn_necklace), necklace);
    put(h, W(worn_bracelet_1), bracelet);
    k.potion = put(h, bag_entry(0), balm);
    k.spare_sword = put(h, bag_entry(1), sword);
    k.bark = put(h, bag_entry(2), birch_bark);
    return k;
}

// The order of this enum is also the order of the ends columns in lift_case, and the loop indexes
// every_put_down by the column number.
enum class put_down { cancel, give_member, give_own_slot_0, equip_left, lay_on_mixing_place, use_on_self };
constexpr put_down every_put_down[] = {put_down::cancel,      put_down::give_member,         put_down::give_own_slot_0,
                                       put_down::equip_left,  put_down::lay_on_mixing_place, put_down::use_on_self};

// Each way of putting down is a single call. give_held_item's second argument is the bag slot
// asked for: the own-slot-0 column expects bag[0] in every row, and the member's bag is empty, so
// -1 ends at its bag[0].
void carry_out(put_down p, unit* h, unit* m) {
    switch (p) {
    case put_down::cancel: cancel_drag(1); break;
    case put_down::give_member: give_held_item(m, -1); break;
    case put_down::give_own_slot_0: give_held_item(h, 0); break;
    case put_down::equip_left: inventory_equip_held_item(doll_left_half); break;
    case put_down::lay_on_mixing_place: mixing_place_click(); break;
    case put_down::use_on_self: inventory_use_item(h); break;
    }
}

// A case pairs the press (code and x) with the kit record that press must lift. It also lists the
// six places that record must end in, one for each way of putting it down.
struct lift_case {
    const char* source;
    u32 code;
    i32 x;
    u16 kit::*item;
    // Where the item ends, by put_down in the order above.
    const char* ends[6];
};

// Every source is tried with every way of putting down, each on a freshly dressed hero, so one run
// cannot leave items behind for the next. The single-place check runs both while the item is held
// and after it is put down.
TEST_F(HeldItem, EveryLiftAndPutDownLeavesEachItemInExactlyOnePlace) {
    const lift_case cases[] = {
        {"the shield on the doll", 0x15, 0, &kit::shield_worn,
         {"units[0].equipment[4]", "units[1].bag[0]", "units[0].bag[0]", "units[0].equipment[4]",
          "units[0].equipment[4]", "units[0].equipment[4]"}},
        {"the arrows on the doll", 0x16, 0, &kit::arrows_worn,
         {"units[0].ammo", "units[1].bag[0]", "units[0].bag[0]", "units[0].ammo", "units[0].ammo", "units[0].ammo"}},
        {"the necklace on the doll", 0x17, 0, &kit::necklace_worn,
         {"units[0].worn[0]", "units[1].bag[0]", "units[0].bag[0]", "units[0].worn[0]", "units[0].worn[0]",
          "units[0].worn[0]"}},
        {"the sword in the bag strip", 0x143, strip_x(1), &kit::spare_sword,
         {"units[0].bag[0]", "units[1].bag[0]", "units[0].bag[0]", "units[0].equipment[0]", "units[0].bag[2]",
          "units[0].bag[0]"}},
    };
    // The 6 here matches the size of ends and of every_put_down.
    for (const lift_case& c : cases) {
        for (i32 p = 0; p < 6; ++p) {
            SCOPED_TRACE(std::string(c.source) + ", put down " + std::to_string(p));
            // Every run moves items, so the state is rebuilt each time instead of relying on
            // SetUp.
            reset_inventory_state();
            const kit k = dress(hero);
            press_on(c.code, c.x);
            ASSERT_EQ(cursor_mode, cursor_item_held);
            ASSERT_EQ(held_item, k.*c.item);
            EXPECT_EQ(where_is_item(k.*c.item), "held");
            EXPECT_EVERY_ITEM_ONCE();
            // party_member() is fetched again after the reset rather than using the m cached by
            // SetUp.
            carry_out(every_put_down[p], hero, party_member());
            EXPECT_EQ(cursor_mode, cursor_plain);
            // In these rows a doll item that is cancelled, equipped, laid or used ends back in its
            // own entry. The bag sword goes to bag[2] when laid, which is behind the two items
            // left after it was lifted.
            EXPECT_EQ(where_is_item(k.*c.item), c.ends[p]);
            EXPECT_EVERY_ITEM_ONCE();
        }
    }
}

// The spare sword is lifted from bag[1], leaving two items. The worn sword that it replaces lands
// at bag[2], which shows the bag closed up after the lift and the displaced sword was appended
// behind its last item.
TEST_F(HeldItem, ASwordEquippedFromTheBagSendsTheWornOneBehindTheLastItem) {
    const kit k = dress(h);
    press_on(0x143, strip_x(1));
    inventory_equip_held_item(doll_left_half);
    EXPECT_EQ(where_is_item(k.spare_sword), "units[0].equipment[0]");
    EXPECT_EQ(where_is_item(k.sword_worn), "units[0].bag[2]");
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(HeldItem, LiftingFromTheDollPlaysTheSoundOfWhatIsTaken) {
    dress(h);
    // The sound numbers match the equip table below: 2 goes with the shield, 0 with worn jewellery
    // and 27 with weapons and ammunition.
    open_recorded_sounds({0, 2, 8, 27});
    for (const u32 code : {0x15u, 0x11u, 0x17u, 0x16u}) {
        press_on(code);
        // Each drag is ended before the next press, so every press lifts from a fully dressed
        // doll.
        cancel_drag(0);
    }
    EXPECT_EQ(played_sounds(), (std::vector<i32>{2, 27, 0, 27}));
    close_recorded_sounds();
}

// Each case changes one thing on a freshly dressed hero, and the press must then leave the pointer
// plain with every record still named once.
TEST_F(HeldItem, APressLiftsNothingItShouldNot) {
    struct no_lift {
        const char* what;
        void (*arrange)(unit* h, const kit& k);
        u32 code;
        i32 x;
    };
    // The empty strip slot is bag[5], and dress fills only three entries. The scrolled case names
    // entry 35 + 11 = 46, using the scroll-plus-slot rule shown by
    // TheStripLiftsByTheScrolledEntry. Setting mixing_item to a kit record makes that record
    // unliftable both from the doll and from the strip.
    const no_lift cases[] = {
        {"the hero is dying", [](unit* h, const kit&) { h->action = action_dying; }, 0x15, 0},
        {"the hero is removed", [](unit* h, const kit&) { h->kind = kind_removed; }, 0x15, 0},
        {"the doll shows another unit", [](unit*, const kit&) { doll_unit = party_member(); }, 0x15, 0},
        {"an empty doll entry", [](unit* h, const kit&) { h->worn[worn_bracelet_4] = 0; }, 0x1b, 0},
        {"the master's bracelet worn", [](unit* h, const kit&) { put(h, W(worn_bracelet_2), master_bracelet); }, 0x19, 0},
        {"the laid item on the doll", [](unit*, const kit& k) { mixing_item = k.shield_worn; }, 0x15, 0},
        {"the laid item in the strip", [](unit*, const kit& k) { mixing_item = k.spare_sword; }, 0x143, strip_x(1)},
        {"an empty strip slot", [](unit*, const kit&) {}, 0x543, strip_x(5)},
        {"a strip slot past the bag", [](unit*, const kit&) { bag_scroll = 35; }, 0xb43, strip_x(11)},
        {"no hit code", [](unit*, const kit&) {}, 0xFFFFFFFFu, 0},
    };
    for (const no_lift& c : cases) {
        SCOPED_TRACE(c.what);
        reset_inventory_state();
        const kit k = dress(hero);
        c.arrange(hero, k);
        press_on(c.code, c.x);
        EXPECT_EQ(cursor_mode, cursor_plain);
        EXPECT_EVERY_ITEM_ONCE();
    }
}

// item_count + 5 lies past the last item record. Neither the strip press nor a direct
// inventory_lift_item may lift it, and the bag entry must keep its value unchanged.
TEST_F(HeldItem, ABagEntryNamingNoItemRecordIsNotLifted) {
    h->bag[0] = item_count + 5;
    press_on(0x043, strip_x(0));
    EXPECT_EQ(cursor_mode, cursor_plain);
    inventory_lift_item(h, source_bag, item_count + 5);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(h->bag[0], item_count + 5);
}

// While targeting a place, a strip press only ends the targeting. The sword under the pointer
// stays at bag[1].
TEST_F(HeldItem, APressOnAStripSlotEndsPlaceTargetingInstead) {
    const kit k = dress(h);
    cursor_mode = cursor_place_target;
    press_on(0x143, strip_x(1));
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(where_is_item(k.spare_sword), "units[0].bag[1]");
}

TEST_F(HeldItem, APressWithAnItemHeldReturnsIt) {
    const kit k = dress(h);
    // The second press, made while the shield is held, puts the shield back in its doll entry and
    // does not lift the sword under the pointer.
    press_on(0x15);
    press_on(0x143, strip_x(1));
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(where_is_item(k.shield_worn), "units[0].equipment[4]");
    EXPECT_EQ(where_is_item(k.spare_sword), "units[0].bag[1]");
}

TEST_F(HeldItem, TheStripLiftsByTheScrolledEntry) {
    const kit k = dress(h);
    // With a scroll of 1, strip slot 0 shows bag[1], which holds the spare sword from dress.
    bag_scroll = 1;
    press_on(0x043, strip_x(0));
    EXPECT_EQ(held_item, k.spare_sword);
}

// ---------------------------------------------------------------- returning

TEST_F(HeldItem, AReturnWhoseSourceWasTakenMeanwhileFindsAnotherPlace) {
    // The shield's entry is filled while it is held: it goes behind the
    // owner's last item; with a full bag onto the ground under the unit;
    // with no ground either (the world map) it stays on the pointer.
    struct situation {
        // bag_items is how many items the bag holds when the return happens, and on_world_map
        // removes the ground as a fallback.
        const char* what;
        i32 bag_items;
        bool on_world_map;
        const char* ends;
    };
    const situation cases[] = {
        {"room in the bag", 3, false, "units[0].bag[3]"},
        {"a full bag", bag_size, false, "pile[0].items[0]"},
        {"a full bag off the ground", bag_size, true, "held"},
    };
    for (const situation& c : cases) {
        SCOPED_TRACE(c.what);
        reset_inventory_state();
        // The same shield kind is put into the same entry twice: the first record is lifted, then
        // the second fills its source. The expected end is checked for the first record, held.
        const u16 held = put(hero, E(slot_off_hand), shield);
        press_on(0x15);
        put(hero, E(slot_off_hand), shield);
        fill_bag(hero, c.bag_items);
        // A current_location of -1 is the world-map case from the comment above, where nothing can
        // be dropped.
        if (c.on_world_map) current_location = -1;
        cancel_drag(1);
        // When no place can be found, the item stays on the pointer and the cursor stays in held
        // mode.
        EXPECT_EQ(cursor_mode, c.on_world_map ? cursor_item_held : cursor_plain);
        EXPECT_EQ(where_is_item(held), c.ends);
        EXPECT_EVERY_ITEM_ONCE();
    }
}

// The second cancel, made with nothing held and nothing targeted, must leave the pointer plain.
TEST_F(HeldItem, CancelEndsPlaceTargetingAndDoesNothingWithAFreePointer) {
    cursor_mode = cursor_place_target;
    cancel_drag(1);
    EXPECT_EQ(cursor_mode, cursor_plain);
    cancel_drag(1);
    EXPECT_EQ(cursor_mode, cursor_plain);
}

// ---------------------------------------------------------------- the bag

struct insert_case {
    const char* what;
    std::vector<u16> bag;
    u16 laid;
    i32 slot;
    // Lists every entry that should be filled after the insert. The check below expects 0 in every
    // entry past the end of this list.
    std::vector<u16> want;  // 0 when refused (the bag unchanged)
};

// x = 100 is a record number that appears in no case's bag, so its position alone shows where the
// insert went. Worked example: bag {1,2,3,4,5} with 5 laid and slot -1 gives {1,2,3,4,x,5},
// because x goes in before the laid item so that the laid item stays last.
TEST_F(HeldItem, BagInsertKeepsThePackingAndTheLaidItemLast) {
    const u16 x = 100;
    const insert_case cases[] = {
        {"at the front", {1, 2, 3}, 0, 0, {x, 1, 2, 3}},
        {"in the middle", {1, 2, 3}, 0, 1, {1, x, 2, 3}},
        {"never behind the last item", {1, 2, 3}, 0, 9, {1, 2, 3, x}},
        {"negative: behind the last item", {1, 2, 3}, 0, -1, {1, 2, 3, x}},
        {"into an empty bag", {}, 0, 5, {x}},
        {"the laid item stays last", {1, 2, 3, 4, 5}, 5, 0, {x, 1, 2, 3, 4, 5}},
        {"appended behind the laid item swaps", {1, 2, 3, 4, 5}, 5, -1, {1, 2, 3, 4, x, 5}},
        {"a laid item in another bag is no matter", {1, 2, 3}, 77, -1, {1, 2, 3, x}},
    };
    for (const insert_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case uses a fresh local unit whose bag is packed from entry 0. mixing_item is set
        // on every turn because bag_insert reads it.
        unit u{};
        for (std::size_t k = 0; k < c.bag.size(); ++k) u.bag[k] = c.bag[k];
        mixing_item = c.laid;
        // A return of 1 means the item went in. A full bag returns 0, as the check after the loop
        // shows.
        EXPECT_EQ(bag_insert(&u, x, c.slot), 1);
        for (i32 k = 0; k < bag_size; ++k)
            EXPECT_EQ(u.bag[k], k < static_cast<i32>(c.want.size()) ? c.want[k] : 0) << "entry " << k;
    }
    // The full bag holds the records 1 to bag_size. A refused insert must leave both the first and
    // the last entry untouched.
    unit full{};
    for (i32 k = 0; k < bag_size; ++k) full.bag[k] = static_cast<u16>(k + 1);
    EXPECT_EQ(bag_insert(&full, x, 0), 0);
    EXPECT_EQ(full.bag[0], 1);
    EXPECT_EQ(full.bag[bag_size - 1], bag_size);
}

// ---------------------------------------------------------------- giving

TEST_F(HeldItem, APlotItemGoesToTheHeroOnly) {
    // Each unit gets its own bark, so the refused give and the allowed give can be told apart by
    // record.
    const u16 bark_of_hero = put(h, bag_entry(0), birch_bark);
    const u16 bark_of_member = put(m, bag_entry(0), birch_bark);
    press_on(0x043, strip_x(0));
    // Giving a plot item to the member returns 0 and shows no text. The bark goes back to the
    // hero's bag[0].
    EXPECT_EQ(give_held_item(m, -1), 0);  // silently
    EXPECT_EQ(where_is_item(bark_of_hero), "units[0].bag[0]");
    EXPECT_EQ(text_list_count, 0);

    // When the doll shows the member, strip slot 0 lifts the member's bark. The hero accepts it
    // and it lands behind the hero's own bark, at bag[1].
    current_unit = doll_unit = m;
    press_on(0x043, strip_x(0));
    EXPECT_EQ(give_held_item(h, -1), 1);
    EXPECT_EQ(where_is_item(bark_of_member), "units[0].bag[1]");
    EXPECT_EVERY_ITEM_ONCE();
}

// The limit is inclusive. With no arrow, 20000 + 1000 = 21000 is accepted. With one arrow, 21030
// is refused and the overweight text is shown.
TEST_F(HeldItem, GivingTakesWeightUpToTheCapacityExactly) {
    // Endurance 3: 3 x 1000 / 3 + 20000 = 21000 g. The member carries
    // 20000 g (+ 30 g of one arrow); the shovel weighs 1000 g.
    for (const u32 arrows_carried : {0u, 1u}) {
        SCOPED_TRACE(arrows_carried);
        reset_inventory_state();
        // party_member() is read again after the reset before its attributes are set.
        m = party_member();
        m->attributes[attr_endurance] = 3;
        put(m, E(slot_body_armour), 209);  // 15000 g
        put(m, E(slot_main_hand), 211);    // 5000 g
        // arrows_carried is 1 on the second turn, so the member then carries a stack of exactly
        // one arrow, which adds 30 g.
        if (arrows_carried) m->ammo = new_ammunition(arrows, arrows_carried);
        const u16 shovel = put(hero, bag_entry(0), type_shovel);
        press_on(0x043, strip_x(0));
        EXPECT_EQ(give_held_item(m, -1), arrows_carried ? 0 : 1);
        EXPECT_EQ(status_text_shown(text_overweight), arrows_carried == 1);
        EXPECT_EQ(cursor_mode, cursor_plain);
        EXPECT_EQ(where_is_item(shovel), arrows_carried ? "units[0].bag[0]" : "units[1].bag[0]");
        EXPECT_EVERY_ITEM_ONCE();
    }
}

// The member's bag is full, so the give returns 0 and shows text_no_room. The potion goes back to
// the hero's bag[0].
TEST_F(HeldItem, GivingIntoAFullBagIsRefusedWithItsText) {
    const u16 potion = put(h, bag_entry(0), balm);
    fill_bag(m, bag_size);
    press_on(0x043, strip_x(0));
    EXPECT_EQ(give_held_item(m, -1), 0);
    EXPECT_TRUE(status_text_shown(text_no_room));
    EXPECT_EQ(where_is_item(potion), "units[0].bag[0]");
    EXPECT_EVERY_ITEM_ONCE();
}

// A shield used on its own wearer shows text_not_usable, and the shield goes back to its doll
// entry, equipment[4].
TEST_F(HeldItem, AnItemThatCannotBeUsedIsRefusedWithItsText) {
    const u16 kept = put(h, E(slot_off_hand), shield);
    press_on(0x15);
    inventory_use_item(h);
    EXPECT_TRUE(status_text_shown(text_not_usable));
    EXPECT_EQ(where_is_item(kept), "units[0].equipment[4]");
}

}  // namespace

// ---------------------------------------------------------------- equipping

namespace {

// Describes an item placed before the equip: the unit entry it goes into, its kind, and where it
// must end.
struct before_item {
    i32 entry;
    i32 type;
    const char* ends;
};

// half selects the doll half the item is dropped on. A sound of -1 means no sound at all may play.
// two_weapon_skill is written into the hero's skills before the equip.
struct equip_case {
    const char* what;
    i32 held_type;
    i32 half;
    std::vector<before_item> before;
    const char* held_ends;
    i32 sound;                   // -1 none
    const char* text = nullptr;  // the refusal shown, if any
    u8 two_weapon_skill = 0;
};

// The held item always starts at bag[0], so lifting it leaves the bag empty. Any item the equip
// displaces then takes bag[0] first, and a second one takes bag[1]. A refused item also goes back
// to bag[0]. The order in the two-handed row shows the shield being put away before the sword.
const equip_case equip_cases[] = {
    {"a sword on the right half without the two-weapon skill", sword, doll_right_half, {}, "units[0].bag[0]", -1},
    {"a sword on the right half with the skill puts a two-handed one away", sword, doll_right_half,
     {{E(slot_main_hand), two_handed_sword, "units[0].bag[0]"}}, "units[0].equipment[4]", 27, nullptr, 1},
    {"a sword on the left half replaces the main hand", sword, doll_left_half,
     {{E(slot_main_hand), sword, "units[0].bag[0]"}, {E(slot_off_hand), shield, "units[0].equipment[4]"}},
     "units[0].equipment[0]", 27},
    {"a two-handed sword puts the shield away, then the sword", two_handed_sword, doll_right_half,
     {{E(slot_off_hand), shield, "units[0].bag[0]"}, {E(slot_main_hand), sword, "units[0].bag[1]"}},
     "units[0].equipment[0]", 27},
    {"a shield puts a two-handed mace away", shield, doll_left_half,
     {{E(slot_main_hand), two_handed_mace, "units[0].bag[0]"}}, "units[0].equipment[4]", 2},
    {"a shield leaves a one-handed sword", shield, doll_left_half,
     {{E(slot_main_hand), sword, "units[0].equipment[0]"}}, "units[0].equipment[4]", 2},
    {"a bow puts bolts away", bow, doll_left_half, {{A, bolts, "units[0].bag[0]"}}, "units[0].equipment[1]", 27},
    {"a crossbow keeps bolts", crossbow, doll_left_half, {{A, bolts, "units[0].ammo"}}, "units[0].equipment[1]", 27},
    {"a crossbow puts arrows away", crossbow, doll_left_half, {{A, arrows, "units[0].bag[0]"}},
     "units[0].equipment[1]", 27},
    {"body armour", armour, doll_left_half, {{E(slot_body_armour), armour, "units[0].bag[0]"}},
     "units[0].equipment[2]", 2},
    {"a helmet", helmet, doll_right_half, {}, "units[0].equipment[3]", 2},
    {"a necklace replaces the necklace", necklace, doll_right_half, {{W(worn_necklace), necklace, "units[0].bag[0]"}},
     "units[0].worn[0]", 0},
    {"a bracelet on the right arm", bracelet, doll_right_half, {}, "units[0].worn[1]", 0},
    {"a bracelet on the right arm, the first place taken", bracelet, doll_right_half,
     {{W(worn_bracelet_1), bracelet, "units[0].worn[1]"}}, "units[0].worn[3]", 0},
    {"a bracelet on the right arm, both places taken", bracelet, doll_right_half,
     {{W(worn_bracelet_1), bracelet, "units[0].worn[1]"}, {W(worn_bracelet_3), bracelet, "units[0].worn[3]"}},
     "units[0].bag[0]", -1},
    {"a bracelet on the left arm", bracelet, doll_left_half, {}, "units[0].worn[2]", 0},
    {"a bracelet of the second kind on the left arm, the first place taken", bracelet_second, doll_left_half,
     {{W(worn_bracelet_2), bracelet, "units[0].worn[2]"}}, "units[0].worn[4]", 0},
    {"the master's bracelet displaces the left arm's bracelet", master_bracelet, doll_right_half,
     {{W(worn_bracelet_2), bracelet, "units[0].bag[0]"}}, "units[0].worn[2]", 0},
    {"arrows replace arrows under a bow", arrows, doll_left_half,
     {{E(slot_ranged), bow, "units[0].equipment[1]"}, {A, arrows, "units[0].bag[0]"}}, "units[0].ammo", 27},
    {"bolts do not suit a bow", bolts, doll_left_half, {{E(slot_ranged), bow, "units[0].equipment[1]"}},
     "units[0].bag[0]", -1, text_not_usable},
    {"a sword that needs more strength", heroic_sword, doll_left_half, {}, "units[0].bag[0]", -1, text_not_usable},
    {"a potion is drunk instead, and its flask goes back", balm, doll_left_half, {}, "units[0].bag[0]", -1},
    {"a plot item is no equipment", birch_bark, doll_left_half, {}, "units[0].bag[0]", -1, text_not_usable},
};

}  // namespace

// Each case starts from a reset, records sounds 0, 2 and 27, sets the skill, and puts the held
// item into bag[0] before any of the case's other items.
TEST_F(HeldItem, EquippingFollowsTheRulesOfEachKind) {
    for (const equip_case& c : equip_cases) {
        SCOPED_TRACE(c.what);
        reset_inventory_state();
        open_recorded_sounds({0, 2, 27});
        hero->skills[skill_two_weapons] = c.two_weapon_skill;
        const u16 held = put(hero, bag_entry(0), c.held_type);
        std::vector<u16> before;
        // Records are collected in case order, so before[i] lines up with c.before[i].ends in the
        // check below.
        for (const before_item& b : c.before) before.push_back(put(hero, b.entry, b.type));
        press_on(0x043, strip_x(0));
        ASSERT_EQ(held_item, held);
        inventory_equip_held_item(c.half);
        EXPECT_EQ(cursor_mode, cursor_plain);
        EXPECT_EQ(where_is_item(held), c.held_ends);
        for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(where_is_item(before[i]), c.before[i].ends) << i;
        // A case expects either exactly one sound or none at all, so a second sound fails the
        // check.
        EXPECT_EQ(played_sounds(), c.sound < 0 ? std::vector<i32>{} : std::vector<i32>{c.sound});
        // The refusal text is only checked for presence. Cases without a text do not check that no
        // text was shown.
        if (c.text) {
            EXPECT_TRUE(status_text_shown(c.text));
        }
        EXPECT_EVERY_ITEM_ONCE();
        close_recorded_sounds();
    }
}

// The master's bracelet dropped on the left half lands at worn[2]. A press with 0x19 afterwards
// lifts nothing, which matches the no-lift case for the same code.
TEST_F(HeldItem, TheMastersBraceletNeverComesOffTheDollAgain) {
    const u16 master = put(h, bag_entry(0), master_bracelet);
    press_on(0x043, strip_x(0));
    inventory_equip_held_item(doll_left_half);
    ASSERT_EQ(where_is_item(master), "units[0].worn[2]");
    press_on(0x19);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(where_is_item(master), "units[0].worn[2]");
}

TEST_F(HeldItem, ACreatureAndAPartnersGoodsAreNeverEquipped) {
    const u16 held = put(h, bag_entry(0), sword);
    // While the hero's kind carries kind_creature, equipping the sword is refused and the sword
    // goes back to bag[0].
    h->kind = kind_creature | 'A';
    press_on(0x043, strip_x(0));
    inventory_equip_held_item(doll_left_half);
    EXPECT_EQ(where_is_item(held), "units[0].bag[0]");

    h->kind = 0;
    speaker = m;
    exchange_lists[list_partner_goods][0] = held;
    // The record is now named by the partner's goods list, so the hero's bag entry is cleared to
    // keep it named in only one place.
    h->bag[0] = 0;
    panel_mode = panel_exchange;
    // In the exchange panel this press lifts the record from the goods list, so the holder is the
    // speaker, m.
    press_on(0x20043);
    ASSERT_EQ(held_owner, m);
    inventory_equip_held_item(doll_left_half);
    // The refused item goes back to its list entry, and the hero's main hand stays empty.
    EXPECT_EQ(where_is_item(held), "exchange[2][0]");
    EXPECT_EQ(h->equipment[slot_main_hand], 0);
}

// The shield is taken from the off hand and dropped on the doll again. The two-handed mace has to
// go, and with the bag full it is dropped under the hero, so a pile must now exist there.
TEST_F(HeldItem, WithAFullBagTheDisplacedItemGoesOntoTheGroundUnderTheUnit) {
    const u16 mace = put(h, E(slot_main_hand), two_handed_mace);
    const u16 held = put(h, E(slot_off_hand), shield);
    fill_bag(h, bag_size);
    press_on(0x15);
    inventory_equip_held_item(doll_left_half);
    EXPECT_EQ(where_is_item(held), "units[0].equipment[4]");
    EXPECT_EQ(where_is_item(mace), "pile[0].items[0]");
    ASSERT_NE(ground_pile_at(hero_row, hero_col), nullptr);
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(HeldItem, AnEquipWhoseSecondDisplacementFailsMovesNothing) {
    // The two-handed sword comes out of a full bag: the shield takes its
    // place in the bag, the sword in hand finds no room anywhere, so the
    // shield comes back and everything is as before.
    const u16 two_handed = put(h, bag_entry(0), two_handed_sword);
    // The two-handed sword is in bag[0] before the fill, so lifting it later frees exactly one bag
    // entry, which the shield then takes.
    fill_bag(h, bag_size);
    const u16 one_handed = put(h, E(slot_main_hand), sword);
    const u16 shield_item = put(h, E(slot_off_hand), shield);
    // Filling every pile entry under the hero leaves no ground for the one-handed sword, so the
    // second displacement fails. drop_item returns 1 for each item it places.
    for (i32 k = 0; k < pile_item_slots; ++k) ASSERT_EQ(drop_item(hero_row, hero_col, make(birch_bark)), 1);
    press_on(0x043, strip_x(0));
    inventory_equip_held_item(doll_right_half);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(where_is_item(two_handed), "units[0].bag[0]");
    EXPECT_EQ(where_is_item(one_handed), "units[0].equipment[0]");
    EXPECT_EQ(where_is_item(shield_item), "units[0].equipment[4]");
    // After the rollback the bag is full again, which shows that the shield's temporary bag entry
    // was given back to the two-handed sword.
    EXPECT_EQ(bag_used_count(h), bag_size);
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(HeldItem, AFirstDisplacementOntoTheGroundIsTakenBackToo) {
    // The hero's bag is full and the pile under it has one entry left: the
    // shield takes that entry, the sword in hand finds no room, so the
    // shield leaves the pile again.
    fill_bag(h, bag_size);
    const u16 one_handed = put(h, E(slot_main_hand), sword);
    const u16 shield_item = put(h, E(slot_off_hand), shield);
    // One pile entry is left free. The sword is lifted from the member's bag, so the hero's bag
    // stays full and the shield has to take that last pile entry.
    for (i32 k = 0; k < pile_item_slots - 1; ++k) ASSERT_EQ(drop_item(hero_row, hero_col, make(birch_bark)), 1);
    const u16 two_handed = put(m, bag_entry(0), two_handed_sword);
    inventory_lift_item(m, source_bag, two_handed);
    inventory_equip_held_item(doll_left_half);
    EXPECT_EQ(where_is_item(two_handed), "units[1].bag[0]");
    EXPECT_EQ(where_is_item(one_handed), "units[0].equipment[0]");
    EXPECT_EQ(where_is_item(shield_item), "units[0].equipment[4]");
    // The unary + prints the entry as a number. The last pile entry being 0 shows the shield left
    // the pile again.
    EXPECT_EQ(+ground_pile_at(hero_row, hero_col)->items[pile_item_slots - 1], 0);
    EXPECT_EVERY_ITEM_ONCE();
}

// ---------------------------------------------------------------- the mixing place

TEST_F(HeldItem, TheMixingPlaceLaysAndLiftsTheItemWhereverTheUnitCarriesIt) {
    const u16 stack = put(h, A, arrows);
    const u16 spare = put(h, bag_entry(0), balm);
    put(h, bag_entry(1), sword);
    open_recorded_sounds({8});
    // The arrows are lifted from the ammo entry and laid. Laying only marks the record: it stays
    // named by ammo and the panel switches to the character panel.
    press_on(0x16);
    mixing_place_click();
    EXPECT_EQ(mixing_item, stack);
    EXPECT_EQ(where_is_item(stack), "units[0].ammo");
    EXPECT_EQ(panel_mode, panel_character);
    // A press on the mixing place lifts the laid item and clears mixing_item.
    press_on(static_cast<u32>(hit_mixing_place));
    EXPECT_EQ(held_item, stack);
    EXPECT_EQ(mixing_item, 0);
    EXPECT_EQ(where_is_item(stack), "held");
    cancel_drag(1);

    // The potion is lifted from bag[0], which closes the bag up so the sword moves to bag[0].
    // Laying the potion then appends it at bag[1].
    press_on(0x043, strip_x(0));
    mixing_place_click();
    EXPECT_EQ(mixing_item, spare);
    EXPECT_EQ(where_is_item(spare), "units[0].bag[1]");  // behind the last item
    press_on(static_cast<u32>(hit_mixing_place));
    EXPECT_EQ(held_item, spare);
    // The two lays and the two lifts from the mixing place give four plays of sound 8.
    EXPECT_EQ(played_sounds(), (std::vector<i32>{8, 8, 8, 8}));
    close_recorded_sounds();
    cancel_drag(1);
    EXPECT_EVERY_ITEM_ONCE();
}

// The laid record is in the member's bag, so toggling returns 0 and only clears mixing_item. The
// record stays where it is.
TEST_F(HeldItem, ALaidItemTheUnitNoLongerCarriesIsOnlyForgotten) {
    const u16 elsewhere = put(m, bag_entry(0), sword);
    mixing_item = elsewhere;
    EXPECT_EQ(toggle_mixing_item(), 0);
    EXPECT_EQ(mixing_item, 0);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(where_is_item(elsewhere), "units[1].bag[0]");
}

struct merge_case {
    const char* what;
    u32 laid, held;
    u16 laid_poison, held_poison;
    i32 bag_items;
    // A held_after of 0 means all the held arrows fit onto the laid stack, so the held record
    // itself must be free afterwards.
    u32 laid_after, held_after;  // held_after 0: the held stack is freed
    const char* held_ends;
};

// The laid stack is filled to 30 and any rest stays in the held record. For 20 on 15, the laid
// stack reaches 30 and 5 are left. That rest goes to bag[0] even with three barks already in the
// bag, and onto the ground when the bag is full. When the two stacks differ in poison, nothing
// moves and text_not_usable is shown.
TEST_F(HeldItem, AmmunitionOnTheLaidStackFillsItUpToThirty) {
    const merge_case cases[] = {
        {"12 on 18", 18, 12, 0, 0, 0, 30, 0, ""},
        {"20 on 15", 15, 20, 0, 0, 0, 30, 5, "units[0].bag[0]"},
        {"20 on 20", 20, 20, 0, 0, 3, 30, 10, "units[0].bag[0]"},
        {"20 on 20, full bag", 20, 20, 0, 0, bag_size, 30, 10, "pile[0].items[0]"},
        {"other poison", 15, 10, 2, 0, 0, 15, 10, "units[0].equipment[1]"},
    };
    for (const merge_case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_inventory_state();
        // The laid stack is both the hero's ammo and the mixing item, so laying the held stack
        // goes to the merge with an existing laid stack.
        const u16 laid = new_ammunition(arrows, c.laid);
        items[laid].poison = c.laid_poison;
        hero->ammo = laid;
        mixing_item = laid;
        const u16 held = new_ammunition(arrows, c.held);
        items[held].poison = c.held_poison;
        hero->equipment[slot_ranged] = held;  // lifted from a doll entry: its bag may be full
        fill_bag(hero, c.bag_items);
        // This press lifts the stack that was just placed in the ranged slot, as the assert below
        // confirms.
        press_on(0x12);
        ASSERT_EQ(held_item, held);
        mixing_place_click();
        EXPECT_EQ(cursor_mode, cursor_plain);
        // The laid count is checked in every case. In the poison case it must stay at its starting
        // 15.
        EXPECT_EQ(item_count_of(&items[laid]), c.laid_after);
        if (c.held_after == 0) {
            EXPECT_TRUE(item_is_free(&items[held]));
        } else {
            EXPECT_EQ(item_count_of(&items[held]), c.held_after);
            EXPECT_EQ(where_is_item(held), c.held_ends);
        }
        if (c.laid_poison != c.held_poison) {
            EXPECT_TRUE(status_text_shown(text_not_usable));
        }
        EXPECT_EVERY_ITEM_ONCE();
    }
}
