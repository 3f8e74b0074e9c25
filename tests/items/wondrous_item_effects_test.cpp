// Special items used by a unit, from its bag or on the item laid on the
// mixing place: every listed kind's effect, the notes it writes, whether it
// is kept or used up, and the kinds that do nothing. After every use each
// item record is named by exactly one place.
#include <cstring>
#include <string>
#include <vector>

#include "data/random.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "items/item_types.h"
#include "items/item_use_fixture.h"
#include "items/location_piles.h"
#include "ui/panels.h"
#include "world/locations.h"
#include "world/travel.h"

using namespace test_support;

namespace {

// Kind numbers for special items, used as they stand. sword and armour are kind numbers within the
// melee and body-armour categories.
constexpr i32 bark = 0, letter = 1, ship_deed = 4, map_of_tigrat = 9, ember = 21, dates = 23, magic_whetstone = 24;
constexpr i32 keys = 25, map_of_kiringholm = 27, wine = 30, pipe = 31, shovel = 32, hare_tail = 33, doll = 34;
constexpr i32 mirror = 35, web = 37, whistle = 38, scroll_of_the_wise = 39, relics = 41, falcon_foot = 42;
constexpr i32 torch = 46, cup = 47, apple = 49, whetstone = 51;
constexpr i32 stone_of_armour = 52, stone_of_endurance = 53, stone_of_dexterity = 54, stone_of_strength = 55;
constexpr i32 stone_of_damage = 56;
constexpr i32 sword = 102, armour = 120;
// Group slots for bands of strangers: stranger_group stands at the hero's location, and far_group
// is for a second band.
constexpr i32 stranger_group = 3, far_group = 4;
// One past inventory_location, so a band or pile placed there is on another location.
constexpr i32 elsewhere = inventory_location + 1;

class SpecialItems : public item_use_test {
protected:
    void SetUp() override {
        item_use_test::SetUp();
        // Next-level experience is set far above any grant, so experience reads back as a plain
        // sum.
        h->next_level_experience = 1000000;
        groups[0].location_id = inventory_location;
        // ship_location 0 means no ship, which the deed test starts from.
        ship_location = 0;
        sprite_queue_length = 0;
        exit_zone_count = 0;
        world_pile_count = 0;
        panel_mode = panel_character;
        std::memset(visited_locations, 0, sizeof visited_locations);
        std::memset(quest_states, 0, sizeof quest_states);
    }
    // Every item made here is category_special; the kind is the only choice.
    baseobject* in_bag(i32 type) { return item_use_test::in_bag(category_special, type); }
    // Used from the bag, as the strip's right button does.
    i32 use(baseobject* item) { return use_special_item(h, nullptr, item); }
    // A band of strangers standing near the hero: units[first] on, of the
    // kinds given (a creature's kind is its letter).
    static group& band(i32 g, i32 first, std::initializer_list<u8> kinds, i32 location = inventory_location) {
        // Fills groups[g] with one unit per kind, starting at units[first]. All are marked hostile
        // (sides 0x02, hostility 0x01) and placed four rows past the hero in consecutive columns.
        // Each is moving on target 1, so a flee order shows as a change in mode and target. The
        // group is returned so that a caller can override sides or hostility.
        group& b = groups[g];
        b.first_unit = static_cast<i16>(first);
        b.count = static_cast<i8>(kinds.size());
        b.location_id = static_cast<i16>(location);
        b.sides = 0x02;
        b.hostility = 0x01;
        // k walks the unit indices; k - first is also each unit's column offset.
        i32 k = first;
        for (u8 kind : kinds) {
            unit* m = make_human(k);
            m->kind = kind;
            m->group_index = static_cast<u8>(g);
            m->row = static_cast<u8>(hero_row + 4);
            m->col = static_cast<u8>(hero_col + (k - first));
            m->mode = order_move;
            m->target = 1;
            ++k;
        }
        return b;
    }
    static std::vector<i32> item_sound() { return {sound_special_item}; }
};

// ---------------------------------------------------------------- on the user

TEST_F(SpecialItems, BooksAndScrollsTeachUpToAHundredWithTheirNote) {
    struct book_case {
        i32 type;
        i32 skill;
        u8 before, after;
        const char* note;
    };
    // Kind 40 adds 5 to smithing, and kinds 44 and 50 add 10. Every skill stops at 100: 98 + 5
    // gives 100, 95 reaches 100, and 100 stays.
    const book_case cases[] = {
        {40, skill_smithing, 30, 35, "Ты познал секреты кузнечного дела"_cp866z},
        {40, skill_smithing, 98, 100, "Ты познал секреты кузнечного дела"_cp866z},
        {44, skill_trade, 0, 10, "Ты узнал много нового об искусстве торговли"_cp866z},
        {45, skill_healing, 95, 100, "Ты открыл для себя секреты древних целителей"_cp866z},
        {48, skill_building, 100, 100, "Ты познал секреты строительного искусства"_cp866z},
        {50, skill_identification, 12, 22, "Ты узнал много интересного о неведомых вещах"_cp866z},
    };
    for (const book_case& c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        h->skills[c.skill] = c.before;
        baseobject* book = in_bag(c.type);
        EXPECT_EQ(use(book), 1);
        EXPECT_EQ(h->skills[c.skill], c.after);
        EXPECT_TRUE(status_text_shown(c.note));
        // The note is shown at item_note_priority.
        EXPECT_EQ(status_priority, item_note_priority);
        EXPECT_TRUE(item_is_free(book));
        EXPECT_EQ(+h->bag[0], 0) << "a used-up item leaves the bag";
        EXPECT_EQ(played_sounds(), item_sound());
        EXPECT_EVERY_ITEM_ONCE();
        TearDown();
    }
}

TEST_F(SpecialItems, GiftsToAttributesStayWithinTheirRangesAndOutlastPotionEffects) {
    struct gift_case {
        i32 type;
        i32 attribute;
        u8 before, after;
    };
    // The falcon foot adds 3 strength, the cup 5 charisma and the dates at least 1 intelligence;
    // cup and dates stop at 150. The saved copies rise too, so an attribute that a running effect
    // later restores keeps the gift.
    const gift_case cases[] = {
        {falcon_foot, attr_strength, 50, 53},
        {cup, attr_charisma, 145, 150},
        {dates, attr_intelligence, 149, 150},
    };
    for (const gift_case& c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        h->base_attributes[c.attribute] = c.before;
        h->saved_attributes[c.attribute] = c.before;
        EXPECT_EQ(use(in_bag(c.type)), 1);
        EXPECT_EQ(h->base_attributes[c.attribute], c.after);
        EXPECT_EQ(h->saved_attributes[c.attribute], c.after);
        EXPECT_EVERY_ITEM_ONCE();
    }
}

TEST_F(SpecialItems, DatesAlsoHealTenPointsUpToFull) {
    // Dates heal 10 points, which is 160 units: 800 goes to 960, and 1500 stops at 1600.
    const i16 cases[][2] = {{800, 960}, {1500, 1600}, {1600, 1600}};
    for (const auto& c : cases) {
        SetUp();
        h->health = c[0];
        EXPECT_EQ(use(in_bag(dates)), 1);
        EXPECT_EQ(+h->health, c[1]) << c[0];
    }
}

TEST_F(SpecialItems, TheLetterTheMapsAndTheScrollOfTheWiseActOnTheWorld) {
    // The letter sets bit 0x80 of quest_states[0].flags and shows its note. The two maps mark
    // locations 5 and 4 as visited.
    EXPECT_EQ(use(in_bag(letter)), 1);
    EXPECT_NE(quest_states[0].flags & 0x80, 0);
    EXPECT_TRUE(status_text_shown("Ты прочитал Берестяную Грамоту"_cp866z));
    EXPECT_EQ(use(in_bag(map_of_tigrat)), 1);
    EXPECT_EQ(visited_locations[5], 1);
    EXPECT_EQ(use(in_bag(map_of_kiringholm)), 1);
    EXPECT_EQ(visited_locations[4], 1);

    // All three items were used up, leaving the hero's bag empty.
    EXPECT_EQ(bag_used_count(h), 0);

    unit* reader = party_member();
    const u16 veiled = new_item(category_melee, sword);
    // The 0x8000 bit marks an unidentified item; the scroll read by another party member must
    // clear it for the sword in that member's bag.
    items[veiled].enchant_levels = 0x8000;
    bag_insert(reader, veiled, -1);
    const u16 scroll = new_item(category_special, scroll_of_the_wise);
    bag_insert(reader, scroll, -1);
    EXPECT_EQ(use_special_item(reader, nullptr, &items[scroll]), 1);
    EXPECT_TRUE(item_is_identified(&items[veiled]));
    EXPECT_EQ(h->skills[skill_identification], 1) << "the hero learns from it, whoever reads";
    // The scroll is used up and the sword stays, leaving one item.
    EXPECT_EQ(bag_used_count(reader), 1);
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(SpecialItems, WineCheersByAtMostFiveAndKeepsARunningEffectsSavedCopy) {
    // Wine acts as a brew of 5 on dexterity 60: the timer is 150, dexterity drops 15 to 45, and
    // strength and charisma rise 5.
    h->base_attributes[attr_dexterity] = 60;
    EXPECT_EQ(use(in_bag(wine)), 1);
    EXPECT_EQ(+h->effect_timer, 150);
    EXPECT_EQ(h->base_attributes[attr_dexterity], 45);
    EXPECT_EQ(h->base_attributes[attr_strength], 55);
    EXPECT_EQ(h->saved_attributes[attr_dexterity], 60);
    // A second cup is not refused; the first cup's saved copy stays.
    EXPECT_EQ(use(in_bag(wine)), 1);
    // The second cup takes another 15 and adds another 5, so charisma is 50 + 5 + 5 = 60. The
    // saved dexterity stays at the 60 from before the wine.
    EXPECT_EQ(h->base_attributes[attr_dexterity], 30);
    EXPECT_EQ(h->saved_attributes[attr_dexterity], 60);
    EXPECT_EQ(h->base_attributes[attr_charisma], 60);
}

TEST_F(SpecialItems, TheRelicsLiftACurseOrElseBless) {
    // Pairs of innate_magic before and after: 2 goes to 0 and 3 to 1, while 0 and 1 both end at 1.
    const i8 cases[][2] = {{2, 0}, {3, 1}, {0, 1}, {1, 1}};
    for (const auto& c : cases) {
        SetUp();
        h->innate_magic = c[0];
        EXPECT_EQ(use(in_bag(relics)), 1);
        // The unary plus promotes the i8, so it prints as a number.
        EXPECT_EQ(h->innate_magic, c[1]) << +c[0];
    }
}

TEST_F(SpecialItems, TheAppleTeachesByThreeTimesSorcery) {
    // Sorcery 40 gives 3 x 40 = 120 experience.
    h->skills[skill_sorcery] = 40;
    EXPECT_EQ(use(in_bag(apple)), 1);
    EXPECT_EQ(+h->experience, 120);
}

// Seed 12345 draws (12345 x 1103515245 + 12345 = 3554416254 mod 2^32,
// >> 16 & 0x7FFF) 21468, and 21468 % 105 = 48: a sorcery below 48 burns the
// torch out, 48 and above keep it.
TEST_F(SpecialItems, TheTorchLightsThePilesAndBurnsOutBySorcery) {
    const struct {
        u8 sorcery;
        bool burns_out;
    } cases[] = {{0, true}, {47, true}, {48, false}, {50, false}, {104, false}};
    for (const auto& [s, burns_out] : cases) {
        SetUp();
        h->skills[skill_sorcery] = s;
        // The seed is set after SetUp and before use, so every case draws the same value.
        random_seed = 12345;
        baseobject* item = in_bag(torch);
        EXPECT_EQ(use(item), 1);
        EXPECT_EQ(pile_glow, 1);
        EXPECT_EQ(item_is_free(item), burns_out) << +s;
        EXPECT_EQ(bag_used_count(h), burns_out ? 0 : 1);
        EXPECT_EVERY_ITEM_ONCE();
    }
}

// A used-up item is named nowhere any more: not by the bag it was used from,
// the mixing place it lay on or the pointer that held it.
TEST_F(SpecialItems, AUsedUpItemLeavesEveryPlaceThatNamedIt) {
    // The cup is laid on the mixing place while still in the bag. Using it from the bag must clear
    // mixing_item as well as the bag slot.
    baseobject* laid = in_bag(cup);
    lay(item_index(laid));
    EXPECT_EQ(use(laid), 1);
    EXPECT_EQ(mixing_item, 0);
    EXPECT_EQ(bag_used_count(h), 0);
    EXPECT_EVERY_ITEM_ONCE();

    baseobject* held = in_bag(falcon_foot);
    lift(held);
    inventory_use_item(h);  // dropped on the user's own portrait
    // Lifting put the falcon foot on the cursor. Once it is used up, the cursor returns to plain
    // and nothing names the record.
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_TRUE(item_is_free(held));
    EXPECT_EQ(where_is_item(item_index(held)), "");
    EXPECT_EVERY_ITEM_ONCE();

    // The shovel is kept, so it returns to the front of the bag and the cursor turns to awaiting a
    // place.
    baseobject* shovel_item = in_bag(shovel);
    lift(shovel_item);
    inventory_use_item(h);
    EXPECT_EQ(where_is_item(item_index(shovel_item)), "units[0].bag[0]") << "kept: back where it was";
    EXPECT_EQ(cursor_mode, cursor_place_target);
}

// ---------------------------------------------------------------- on the location

TEST_F(SpecialItems, TheShipDeedMoorsTheShipHereOnlyWhenThereIsNone) {
    baseobject* deed = in_bag(ship_deed);
    // With ship_location 0 the deed moors the ship at the party's location, inventory_location.
    // With a ship at 12 the ship stays there. Both uses return 1.
    EXPECT_EQ(use(deed), 1);
    EXPECT_EQ(ship_location, inventory_location);
    ship_location = 12;
    EXPECT_EQ(use(deed), 1);
    EXPECT_EQ(ship_location, 12);
    EXPECT_EQ(+h->bag[0], item_index(deed)) << "the deed is kept";
}

TEST_F(SpecialItems, TheKeysOpenOnlyTheOneDoor) {
    struct keys_case {
        const char* where;
        i32 location, row, col;
        bool opens;
    };
    // Only location 27 at row 58, column 17 opens; each other row moves one coordinate off.
    const keys_case cases[] = {
        {"at the door", 27, 58, 17, true},
        {"on another location", inventory_location, 58, 17, false},
        {"a row off", 27, 57, 17, false},
        {"a column off", 27, 58, 18, false},
    };
    for (const keys_case& c : cases) {
        SCOPED_TRACE(c.where);
        SetUp();
        current_location = c.location;
        h->row = static_cast<u8>(c.row);
        h->col = static_cast<u8>(c.col);
        // entry_facing starts at 5 so that the opening's change to 2 shows.
        player_group->entry_facing = 5;
        baseobject* item = in_bag(keys);
        EXPECT_EQ(use(item), 1) << "elsewhere it does nothing, yet counts as used";
        EXPECT_EQ(item_is_free(item), c.opens);
        // Opening writes -27 to the sprite queue length and sets the group's home corner to row
        // 44, column 17. Elsewhere these stay as SetUp left them.
        EXPECT_EQ(sprite_queue_length, c.opens ? -27 : 0);
        EXPECT_EQ(+player_group->home_row_min, c.opens ? 44 : 0);
        EXPECT_EQ(player_group->home_col_min, c.opens ? 17 : 0);
        EXPECT_EQ(player_group->entry_facing, c.opens ? 2 : 5);
        EXPECT_EQ(played_sounds(), item_sound());
        TearDown();
    }
}

TEST_F(SpecialItems, ThePipeAndTheWhistleScareTheNearestHostileCreatures) {
    for (i32 type : {pipe, whistle}) {
        SCOPED_TRACE(type);
        SetUp();
        // Seven strangers of kinds A, D, V, R, 0, M and Q stand in consecutive columns; units[15],
        // the M, is dying.
        band(stranger_group, 10, {'A', 'D', 'V', 'R', 0, 'M', 'Q'});
        units[15].action = action_dying;
        baseobject* item = in_bag(type);
        EXPECT_EQ(use(item), 1);
        // Only the A and the Q flee, and a fleeing unit's target becomes 0. The others, the dying
        // M included, keep moving on target 1.
        const bool flees[] = {true, false, false, false, false, false, true};
        for (i32 k = 0; k < 7; ++k) {
            EXPECT_EQ(units[10 + k].mode, flees[k] ? order_flee : order_move) << k;
            EXPECT_EQ(+units[10 + k].target, flees[k] ? 0 : 1) << k;
        }
        EXPECT_FALSE(item_is_free(item));
        TearDown();
    }
}

TEST_F(SpecialItems, AVillagesGuardsDoNotRunFromThePipe) {
    // The guards' band is marked side_village_defenders. The second band is at the same location
    // but is not hostile.
    band(stranger_group, 10, {'A', 'M'}).sides = side_village_defenders;
    band(far_group, 20, {'A'}).hostility = 0;  // not hostile: never the nearest enemy
    EXPECT_EQ(use(in_bag(pipe)), 1);
    for (i32 u : {10, 11, 20}) EXPECT_EQ(units[u].mode, order_move) << u;
}

TEST_F(SpecialItems, TheDollCursesAndTheWebSlowsEveryStrangerHere) {
    // Four strangers stand here: unit 11 carries a hare tail, unit 12 is dying, and unit 13 starts
    // at innate_magic 1. Unit 20 stands on another location.
    band(stranger_group, 10, {0, 0, 'A', 0});
    units[11].bag[0] = new_item(category_special, hare_tail);
    units[12].action = action_dying;
    units[13].innate_magic = 1;
    band(far_group, 20, {0}, elsewhere);
    party_member()->innate_magic = 0;
    EXPECT_EQ(use(in_bag(doll)), 1);
    // The doll takes 0 to 2 and 1 to 3. The hare tail's bearer and the dying unit keep 0.
    const i8 cursed[] = {2, 0, 0, 3};
    for (i32 k = 0; k < 4; ++k) EXPECT_EQ(units[10 + k].innate_magic, cursed[k]) << k;
    EXPECT_EQ(units[20].innate_magic, 0) << "another location's people";
    EXPECT_EQ(party_member()->innate_magic, 0) << "the party";

    EXPECT_EQ(use(in_bag(web)), 1);
    // The web gives -2 speed to all four units here, the hare tail's bearer and the dying unit
    // included. Unit 20 and the hero get nothing.
    for (i32 k = 0; k < 4; ++k) EXPECT_EQ(units[10 + k].speed_bonus, -2) << k;
    EXPECT_EQ(units[20].speed_bonus, 0);
    EXPECT_EQ(h->speed_bonus, 0);
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(SpecialItems, TheMirrorBringsUpTheMoneyBuriedHereOnly) {
    // Three world piles: -300 here, -300 elsewhere and -32768 here. The mirror brings up negative
    // money.
    ground_pile& here = world_piles[0];
    here.location = inventory_location;
    here.money = -300;
    ground_pile& there = world_piles[1];
    there.location = elsewhere;
    there.money = -300;
    ground_pile& deepest = world_piles[2];
    deepest.location = inventory_location;
    deepest.money = -32768;
    world_pile_count = 3;
    // Location piles hold money too. The negative one turns into 50, and the positive 20 is left
    // alone.
    location_piles[0].location = inventory_location;
    location_piles[0].money = -50;
    location_piles[1].location = inventory_location;
    location_piles[1].money = 20;
    location_pile_count = 2;
    EXPECT_EQ(use(in_bag(mirror)), 1);
    // The pile here has its sign flipped; the pile on the other location is untouched.
    EXPECT_EQ(+here.money, 300);
    EXPECT_EQ(+there.money, -300);
    EXPECT_EQ(+deepest.money, 32767) << "as much as the field holds";
    EXPECT_EQ(+location_piles[0].money, 50);
    EXPECT_EQ(+location_piles[1].money, 20);
}

TEST_F(SpecialItems, TheShovelClosesThePanelAndAwaitsTheDiggingPlace) {
    baseobject* item = in_bag(shovel);
    // The shovel switches the panel to the map, sets the cursor to await a place, and stays in the
    // bag.
    EXPECT_EQ(use(item), 1);
    EXPECT_EQ(panel_mode, panel_map);
    EXPECT_EQ(cursor_mode, cursor_place_target);
    EXPECT_EQ(+h->bag[0], item_index(item));
}

// ---------------------------------------------------------------- on the laid item

// The held item acts on the item laid on the mixing place.
class SpecialItemOnLaidItem : public SpecialItems {
protected:
    // Puts the item in the hero's bag and then lays it on the mixing place, so a laid target is
    // always held in the bag as well.
    void lay_new(u16 item) {
        bag_insert(h, item, -1);
        lay(item);
    }
};

TEST_F(SpecialItemOnLaidItem, BirchBarkOnAnEmberMakesAMagicWhetstone) {
    // The ember is laid. The bark, clicked on it, turns the ember's record into a magic whetstone
    // in place, is used up and grants 100 experience.
    const u16 coal = new_item(category_special, ember);
    lay_new(coal);
    baseobject* item = in_bag(bark);
    click_mixing_place_with(item);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(items[coal].type, magic_whetstone);
    EXPECT_EQ(items[coal].category, category_special);
    EXPECT_EQ(+h->experience, 100);
    EXPECT_TRUE(item_is_free(item));
    EXPECT_EVERY_ITEM_ONCE();

    // On anything else it is refused and comes back.
    baseobject* second = in_bag(bark);
    // The laid item is now a magic whetstone rather than an ember, so the second bark is refused.
    click_mixing_place_with(second);
    EXPECT_TRUE(status_text_shown(text_not_usable));
    EXPECT_EQ(where_is_item(item_index(second)), "units[0].bag[0]");
    EXPECT_EQ(use(in_bag(bark)), 0) << "nor without a target";
}

TEST_F(SpecialItemOnLaidItem, WhetstonesRepairBladesOnly) {
    struct stone_case {
        const char* what;
        i32 stone;
        i8 category;
        i32 type;
        u8 smithing;
        bool done;
        float condition;  // after, of a sword of 30 / 40
        u8 smithing_after;
        bool wears_out;
    };
    // Seed 99 draws (99 x 1103515245 + 12345 = 1873839200 mod 2^32,
    // >> 16 & 0x7FFF) 28592, and 28592 % 105 = 32: a plain stone wears out in
    // a hand whose smithing is then below 32.
    const stone_case cases[] = {
        {"the magic stone whets like a master", magic_whetstone, category_melee, sword, 5, true, 40.0f, 5, false},
        {"a plain stone by an unskilled hand", whetstone, category_melee, sword, 10, true, 34.0f, 11, true},
        {"a plain stone by a good smith", whetstone, category_melee, sword, 60, true, 40.0f, 61, false},
        {"the magic stone on armour", magic_whetstone, category_body_armour, armour, 5, false, 30.0f, 5, false},
        {"a plain stone on armour", whetstone, category_body_armour, armour, 60, false, 30.0f, 60, false},
    };
    // The magic stone restores the sword to its full 40 and leaves smithing alone. A plain stone
    // restores 4 in a hand of smithing 10 and the full 10 in a hand of 60, adding 1 to smithing
    // each time. Both stones refuse armour.
    for (const stone_case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        h->skills[skill_smithing] = c.smithing;
        // The sword is made with 40 and then set to 30, so each repair is measured against a top
        // of 40.
        const u16 blade = new_item(c.category, c.type, 40.0f);
        set_item_condition(&items[blade], 30.0f);
        lay_new(blade);
        baseobject* stone = in_bag(c.stone);
        // The seed is set after the stone is placed, so the wear check gets the draw traced above.
        random_seed = 99;
        click_mixing_place_with(stone);
        EXPECT_EQ(cursor_mode, cursor_plain);
        EXPECT_FLOAT_EQ(item_condition(&items[blade]), c.condition);
        EXPECT_EQ(h->skills[skill_smithing], c.smithing_after);
        EXPECT_EQ(item_is_free(stone), c.wears_out);
        // A worn-out stone's record is free, so only a kept stone has a place to check.
        if (!c.wears_out) {
            EXPECT_EQ(where_is_item(item_index(stone)), "units[0].bag[0]");
        }
        EXPECT_EQ(status_text_shown(text_not_usable), !c.done);
        EXPECT_EVERY_ITEM_ONCE();
        TearDown();
    }
}

TEST_F(SpecialItemOnLaidItem, AMagicStoneRaisesItsEnchantmentByTheUsersSorcery) {
    struct stone_case {
        const char* what;
        i32 stone;
        u16 levels_before;
        u8 sorcery;
        bool identified;
        i8 category;
        bool done;
        u16 levels_after;
    };
    // The cases keep each level in its own bit field: endurance in the lowest bits, strength from
    // bit 3, dexterity from bit 6, damage from bit 9 and armour from bit 12. The raises fit
    // sorcery / 16 whole levels: 50 gives 3, 32 gives 2 and 16 gives 1. Sorcery 15 gives none, yet
    // the stone is spent, and strength stops at 6.
    const stone_case cases[] = {
        {"strength 5 by sorcery 40 stops at 6", stone_of_strength, 5 << 3, 40, true, category_melee, true, 6 << 3},
        {"strength 6 is refused", stone_of_strength, 6 << 3, 40, true, category_melee, false, 6 << 3},
        {"armour from nothing", stone_of_armour, 0, 50, true, category_body_armour, true, 3 << 12},
        {"endurance beside the others", stone_of_endurance, 0x7FF8, 32, true, category_helmet, true, 0x7FFA},
        {"dexterity on a bracelet", stone_of_dexterity, 1 << 6, 16, true, category_bracelet_second, true, 2 << 6},
        {"damage spent for nothing", stone_of_damage, 2 << 9, 15, true, category_melee, true, 2 << 9},
        {"an unidentified item", stone_of_damage, 0x8000, 40, false, category_melee, false, 0x8000},
        {"a potion is no item to enchant", stone_of_armour, 0, 40, true, category_potion, false, 0},
    };
    for (const stone_case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        h->skills[skill_sorcery] = c.sorcery;
        // Kind 85 serves as a potion target; every other case lays a sword in the given category.
        const u16 target = new_item(c.category, c.category == category_potion ? 85 : sword);
        items[target].enchant_levels = c.levels_before;
        // The |= keeps any levels already set while adding the unidentified mark.
        if (!c.identified) items[target].enchant_levels |= 0x8000;
        lay_new(target);
        baseobject* stone = in_bag(c.stone);
        click_mixing_place_with(stone);
        EXPECT_EQ(+items[target].enchant_levels, c.levels_after);
        // A stone whose use is done is used up; a refused stone is kept.
        EXPECT_EQ(item_is_free(stone), c.done);
        if (!c.done) {
            EXPECT_EQ(where_is_item(item_index(stone)), "units[0].bag[0]") << "refused and kept";
        }
        EXPECT_EQ(played_sounds(), c.done ? item_sound() : std::vector<i32>{});
        EXPECT_EVERY_ITEM_ONCE();
        TearDown();
    }
}

// A kept item used on the laid item goes to the front of the bag; the shovel
// so used still awaits its digging place.
TEST_F(SpecialItemOnLaidItem, AKeptItemGoesToTheFrontOfTheBag) {
    const u16 laid = new_item(category_melee, sword);
    in_bag(cup);
    lay_new(laid);
    baseobject* item = in_bag(shovel);
    click_mixing_place_with(item);
    // After the click the shovel is at slot 0 and the laid sword at slot 2, with the cup between
    // them.
    EXPECT_EQ(where_is_item(item_index(item)), "units[0].bag[0]");
    EXPECT_EQ(+h->bag[2], laid) << "the laid item stays last";
    EXPECT_EQ(cursor_mode, cursor_place_target);
    EXPECT_EQ(panel_mode, panel_map);
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(SpecialItemOnLaidItem, WithAFullBagTheItemIsRefusedAndNeverLost) {
    // The sword is laid, the whetstone lifted and then the bag filled, so the stone's return has
    // no slot. It goes down at the hero's feet as the first item of pile 0.
    const u16 laid = new_item(category_melee, sword);
    lay_new(laid);
    baseobject* item = in_bag(whetstone);
    lift(item);
    fill_bag();
    mixing_place_click();
    EXPECT_TRUE(status_text_shown(text_not_usable));
    EXPECT_EQ(where_is_item(item_index(item)), "pile[0].items[0]");
    EXPECT_EVERY_ITEM_ONCE();
}

// ---------------------------------------------------------------- nothing

TEST_F(SpecialItems, OtherKindsDoNothing) {
    // Each kind here returns 0, keeps its record and plays no sound. Kinds 21 (the ember) and 33
    // (the hare tail) are among them; they act only as a target or by being carried.
    const i32 inert[] = {2, 3, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 26, 28, 29, 33, 36, 43, 57, 60};
    for (i32 type : inert) {
        SetUp();
        baseobject* item = in_bag(type);
        EXPECT_EQ(use(item), 0) << type;
        EXPECT_FALSE(item_is_free(item)) << type;
        EXPECT_TRUE(played_sounds().empty()) << type;
    }
    // The falcon foot's kind number, made in the melee category.
    baseobject* not_special = &items[new_item(category_melee, falcon_foot)];
    EXPECT_EQ(use(not_special), 0) << "only category 11 counts";
    // An item named as its own target also returns 0.
    EXPECT_EQ(use_special_item(h, not_special, not_special), 0);
}

}  // namespace
