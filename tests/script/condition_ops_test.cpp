// The condition operations 0-41 on the small world, family by family: each
// case arranges the world, evaluates the test and sees that it changed
// nothing (but the member limit of 7 and the random draw of 28).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/random.h"
#include "data/world_database.h"
#include "items/item_types.h"
#include "items/items.h"
#include "items/magic_tables.h"
#include "ops_world.h"
#include "script/interpreter.h"
#include "shell/game_state.h"
#include "support/unit_records.h"
#include "units/character_rules.h"
#include "view/daylight.h"
#include "village/buildings.h"
#include "village/villages.h"
#include "world/location_map.h"
#include "world/locations.h"

namespace {

using namespace ops_world;

struct condition_case {
    std::string what;
    std::function<void()> arrange;
    i32 op, argument, result;
};

void expect_conditions(const std::vector<condition_case>& cases) {
    for (const condition_case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        if (c.arrange) c.arrange();
        const snapshot before = take_snapshot();
        EXPECT_EQ(run_op(c.op, c.argument), c.result);
        EXPECT_EQ(differences(before, take_snapshot()), "");
    }
}

void no_village() { script_village = nullptr; }
void no_speaker() { speaker = nullptr; }
u16 carried(i8 category, i32 type) { return test_support::new_item(category, type); }

// ---------------------------------------------------------------- the hero's numbers

// A test of "the hero's value is at least n": the value set to 37 holds for
// 36 and 37, not for 38.
struct threshold {
    i32 op;
    const char* name;
    std::function<void(i32)> set;
};

TEST_F(OpsWorld, TheHerosSkillAndAttributeTestsHoldFromTheirValueDown) {
    auto skill = [](i32 k) { return [k](i32 v) { hero->skills[k] = static_cast<u8>(v); }; };
    auto attribute = [](i32 a) { return [a](i32 v) { hero->attributes[a] = static_cast<u8>(v); }; };
    const threshold tests[] = {
        {1, "trade", skill(skill_trade)},
        {5, "building", skill(skill_building)},
        {11, "healing", skill(skill_healing)},
        {17, "identification", skill(skill_identification)},
        {29, "tracking", skill(skill_tracking)},
        {32, "smithing", skill(skill_smithing)},
        {10, "charisma", attribute(attr_charisma)},
        {18, "intelligence", attribute(attr_intelligence)},
        {33, "strength", attribute(attr_strength)},
        {38, "endurance", attribute(attr_endurance)},
        {13, "health in points", [](i32 v) { hero->health = static_cast<i16>(16 * v + 15); }},
        {23, "gold in tens", [](i32 v) { hero->money = 10 * v + 9; }},
        {8, "reputation", [](i32 v) { reputation = v; }},
        {16, "party size", [](i32 v) { player_group->count = static_cast<i8>(v); }},
    };
    std::vector<condition_case> cases;
    for (const threshold& t : tests)
        for (const auto& [n, holds] : {std::pair{36, 1}, {37, 1}, {38, 0}})
            cases.push_back({std::string(t.name) + " " + std::to_string(n), [&t] { t.set(37); }, t.op, n, holds});
    expect_conditions(cases);
}

TEST_F(OpsWorld, TheHerosClassAndMagicAreTestedExactly) {
    auto set_class = [] { hero->body_type = 2; };
    auto set_magic = [] { hero->innate_magic = 0x05; };
    expect_conditions({
        {"class 2 asked 2", set_class, 15, 2, 1},
        {"class 2 asked 1", set_class, 15, 1, 0},
        {"class 2 asked 3", set_class, 15, 3, 0},
        {"magic 5 asked 4", set_magic, 2, 4, 1},
        {"magic 5 asked 6", set_magic, 2, 6, 1},
        {"magic 5 asked 2", set_magic, 2, 2, 0},
        {"magic 5 asked 0", set_magic, 2, 0, 0},
    });
}

// ---------------------------------------------------------------- the speaker

TEST_F(OpsWorld, TheSpeakerTestsReadTheSpeakerAndFailWithoutOne) {
    auto healer = [](i32 skill, i32 hero_health) {
        return [=] {
            speaker->skills[skill_healing] = static_cast<u8>(skill);
            hero->health = static_cast<i16>(hero_health);
        };
    };
    auto stamped = [](u16 stamp) {
        return [=] {
            game_ticks = 1500;  // step 100
            speaker->time_stamp = stamp;
        };
    };
    expect_conditions({
        {"a healer of 50 heals a hero below 800", healer(50, 799), 12, 0, 1},
        {"but not nearly to full", healer(50, 799), 12, 1, 0},
        {"a healer of 95 heals nearly to full", healer(95, 1000), 12, 1, 1},
        {"no healer for a hero at his level", healer(50, 800), 12, 0, 0},
        {"no speaker, no healer", [] { hero->health = 10; speaker = nullptr; }, 12, 0, 0},
        {"the speaker's health 100 asked 100", nullptr, 14, 100, 1},
        {"the speaker's health 100 asked 101", nullptr, 14, 101, 0},
        {"no speaker's health", no_speaker, 14, 0, 0},
        {"60 steps since the stamp", stamped(40), 20, 60, 1},
        {"not 61 steps", stamped(40), 20, 61, 0},
        {"a stamp ahead counts the same", stamped(160), 20, 60, 1},
        {"no speaker, no stamp", no_speaker, 20, 0, 0},
        {"the speaker tracks at 30", [] { speaker->skills[skill_tracking] = 30; }, 30, 30, 1},
        {"not at 31", [] { speaker->skills[skill_tracking] = 30; }, 30, 31, 0},
        {"no speaker tracks", no_speaker, 30, 0, 0},
    });
}

// ---------------------------------------------------------------- the village

TEST_F(OpsWorld, TheVillageTestsReadTheScriptsVillageAndFailWithoutOne) {
    auto slot = [](i32 k, i8 state, i16 timer) {
        return [=] {
            the_village().slots[k].state = state;
            the_village().slots[k].timer = timer;
        };
    };
    auto object_state = [] {
        the_village().slots[4] = {5, 2, 3, 0, 0};
        the_village().slots[10] = {5, 1, 3, 0, 0};  // the same object: only the first counts
    };
    auto hostile = [] { the_village().village_flags = village_hostile; };
    expect_conditions({
        {"level 2", nullptr, 3, 2, 1},
        {"not level 3", nullptr, 3, 3, 0},
        {"no village has a level", no_village, 3, 2, 0},
        {"a building stands", slot(1, building_standing, 0), 4, 1, 1},
        {"a building is being built", slot(1, 0, 5), 4, 1, 1},
        {"an empty slot", nullptr, 4, 1, 0},
        {"105 is the pier", slot(slot_pier, building_standing, 0), 4, 105, 1},
        {"7 and above are the first defence slot", slot(9, 1, 0), 4, 7, 1},
        {"8 is that slot too", slot(9, 1, 0), 4, 8, 1},
        {"without defence slots there is none",
         [=] {
             slot(9, 1, 0)();
             the_village().defence_slots = 0;
         },
         4, 7, 0},
        {"a negative slot is none", slot(0, 3, 0), 4, -1, 0},
        {"no village has buildings", [=] { slot(1, 3, 0)(); no_village(); }, 4, 1, 0},
        {"the deal is made", [] { the_village().village_flags = village_deal; }, 9, 0, 1},
        {"no deal", [] { the_village().village_flags = village_hostile; }, 9, 0, 0},
        {"object 3 in state 2", object_state, 26, 2 * 256 + 3, 1},
        {"object 3 not in state 1", object_state, 26, 1 * 256 + 3, 0},
        {"no slot shows object 4", object_state, 26, 2 * 256 + 4, 0},
        {"no village has objects", [&] { object_state(); no_village(); }, 26, 2 * 256 + 3, 0},
        {"a treasury with coins", nullptr, 34, -1, 1},
        {"an empty treasury", [] { the_village().treasury = 0; }, 34, -1, 0},
        {"tax level 2", [] { the_village().tax_level = 2; }, 34, 2, 1},
        {"not tax level 1", [] { the_village().tax_level = 2; }, 34, 1, 0},
        {"no village has taxes", no_village, 34, 0, 0},
        {"0 asks only for a village", hostile, 35, 0, 1},
        {"no village to ask for", no_village, 35, 0, 0},
        {"a hostile village is not peaceful", hostile, 35, 1, 0},
        {"the clan's side alone is hostile", [] { the_village().village_flags = 0x10; }, 35, 1, 0},
        {"a peaceful village", [] { the_village().village_flags = village_deal; }, 35, 1, 1},
        {"the village of a location named", no_village, 35, here * 256 + 1, 1},
        {"a location without a village", nullptr, 35, bare_place * 256, 0},
        {"the healer's post is held", [] { the_village().specialist[post_healer] = 21; }, 36, 1, 1},
        {"the headman's post is vacant", nullptr, 36, 0, 0},
        {"post 5 is none", [] { the_village().specialist[4] = 21; }, 36, 5, 0},
        {"post -1 is none", [] { the_village().specialist[0] = 21; }, 36, -1, 0},
        {"no village has posts", [] { the_village().specialist[1] = 21; no_village(); }, 36, 1, 0},
        {"the speaker is the smith", [] { the_village().specialist[post_smith] = band_first; }, 37, 3, 1},
        {"another is the smith", [] { the_village().specialist[post_smith] = band_first + 1; }, 37, 3, 0},
        {"no speaker holds a post",
         [] {
             the_village().specialist[post_smith] = band_first;
             no_speaker();
         },
         37, 3, 0},
        {"the hero (record 0) holds no vacant post", [] { speaker = hero; }, 37, 0, 0},
        {"post 7 is none", nullptr, 37, 7, 0},
    });
}

TEST_F(OpsWorld, ABuildingCanBeStartedWhenTheDefendersAreSkilledEnough) {
    constexpr i32 smithy_type = 7, pier_type = 14, fence_type = 20;  // skills 40, 70 and 15
    auto planned = [](i32 k, i8 type, i32 builder_skill) {
        return [=] {
            the_village().slots[k].type = type;
            defender(1)->skills[skill_building] = static_cast<u8>(builder_skill);
        };
    };
    auto elsewhere = [](auto arrange) {
        return [=] {
            arrange();
            script_location = bare_place;  // no mooring
        };
    };
    expect_conditions({
        {"the best builder has the smithy's skill", planned(slot_smithy, smithy_type, 40), 6, 3, 1},
        {"one point short", planned(slot_smithy, smithy_type, 39), 6, 3, 0},
        {"nothing planned in the slot", planned(slot_smithy, -1, 100), 6, 3, 0},
        {"the slot is being built",
         [&] {
             planned(slot_smithy, smithy_type, 40)();
             the_village().slots[slot_smithy].timer = 1;
         },
         6, 3, 0},
        {"the slot stands",
         [&] {
             planned(slot_smithy, smithy_type, 40)();
             the_village().slots[slot_smithy].state = building_standing;
         },
         6, 3, 0},
        {"the pier where there is a mooring", planned(slot_pier, pier_type, 70), 6, 5, 1},
        {"as 105 only where there is none", planned(slot_pier, pier_type, 70), 6, 105, 0},
        {"105 without a mooring", elsewhere(planned(slot_pier, pier_type, 70)), 6, 105, 1},
        {"5 without a mooring", elsewhere(planned(slot_pier, pier_type, 70)), 6, 5, 0},
        {"the first defence slot", planned(9, fence_type, 15), 6, 7, 1},
        {"no defence slots",
         [&] {
             planned(9, fence_type, 15)();
             the_village().defence_slots = 0;
         },
         6, 7, 0},
        {"a negative slot", planned(0, smithy_type, 100), 6, -1, 0},
        {"a defenders' group outside the table",
         [&] {
             planned(slot_smithy, smithy_type, 40)();
             the_village().defenders = 255;
         },
         6, 3, 0},
        {"no village builds", [&] { planned(slot_smithy, smithy_type, 40)(); no_village(); }, 6, 3, 0},
    });
}

// ---------------------------------------------------------------- the party

TEST_F(OpsWorld, ThePartysRoomFollowsTheHerosCharismaEachTimeItIsTested) {
    struct row {
        i32 charisma;
        i32 limit;
        i32 room;  // for the party of three
    };
    for (const row r : {row{50, 3, 0}, row{60, 4, 1}, row{19, 1, 0}, row{150, 7, 1}}) {
        SCOPED_TRACE(r.charisma);
        hero->attributes[attr_charisma] = static_cast<u8>(r.charisma);
        snapshot expected = take_snapshot();
        EXPECT_EQ(run_op(7, 0), r.room);
        group_in(expected, player_group_index).member_limit = static_cast<u8>(r.limit);
        EXPECT_EQ(differences(expected, take_snapshot()), "");
    }
}

TEST_F(OpsWorld, ThePartyTestsLookAtItsMembers) {
    auto in_party = [] { speaker = party_member(1); };
    auto person_in_party = [] { party_member(2)->person_id = 40; };
    auto wounded = [](i32 k, i16 health) { return [=] { units[k].health = health; }; };
    expect_conditions({
        {"the speaker in its band", nullptr, 40, 0, 0},
        {"the speaker in the party", in_party, 40, 0, 1},
        {"no speaker", no_speaker, 40, 0, 0},
        {"a person of the band", nullptr, 40, band_person + 1, 0},
        {"a person in the party", person_in_party, 40, 40, 1},
        {"a person found nowhere", nullptr, 40, 99, 0},
        {"a person that is dying is not found",
         [=] {
             person_in_party();
             party_member(2)->action = action_dying;
         },
         40, 40, 0},
        {"everyone whole", nullptr, 41, 0, 0},
        {"the last member wounded", wounded(party_first + 2, 1599), 41, 0, 1},
        {"a dead member counts",
         [] {
             party_member(2)->health = 0;
             party_member(2)->kind = kind_removed;
         },
         41, 0, 1},
        {"a wounded unit after the party is no member", wounded(party_first + 3, 10), 41, 0, 0},
        {"a wounded band member is no member", wounded(band_first, 10), 41, 0, 0},
    });
}

// ---------------------------------------------------------------- what the hero carries

TEST_F(OpsWorld, TheItemTestsLookWhereTheHeroCarriesThings) {
    constexpr i32 key = 25, ring = 61, sword = 102;
    auto in_bag = [](i32 slot, i8 category, i32 type) { return [=] { hero->bag[slot] = carried(category, type); }; };
    auto unidentified = [](i32 entry) {
        return [=] {
            const u16 item = carried(category_melee, sword);
            items[item].enchant_levels = enchant_unidentified;
            set_unit_item_entry(hero, entry, item);
        };
    };
    auto equipped = [](i32 slot) { return [=] { hero->equipment[slot] = carried(category_melee, sword); }; };
    expect_conditions({
        {"the key in the first bag slot", in_bag(0, category_special, key), 19, key, 1},
        {"the key in the last bag slot", in_bag(41, category_special, key), 19, key, 42},
        {"no key", in_bag(3, category_special, key + 1), 19, key, 0},
        {"a freed record is no key",
         [&] {
             in_bag(0, category_special, key)();
             free_item(&items[hero->bag[0]]);
         },
         19, key, 0},
        {"a member's key is not the hero's", [] { party_member(1)->bag[0] = carried(category_special, key); }, 19, key, 0},
        {"a worn ring", [] { hero->worn[4] = carried(category_bracelet, ring); }, 21, ring, 1},
        {"a ring in the bag is not worn", in_bag(0, category_bracelet, ring), 21, ring, 0},
        {"another ring worn", [] { hero->worn[0] = carried(category_bracelet, ring + 1); }, 21, ring, 0},
        {"everything known", in_bag(0, category_melee, sword), 25, 0, 0},
        {"an unknown ammunition stack", unidentified(unit_entry_ammo), 25, 0, 1},
        {"an unknown weapon in hand", unidentified(unit_entry_equipment), 25, 0, 1},
        {"an unknown thing in the bag's last slot", unidentified(unit_entry_bag + 41), 25, 0, 1},
        {"an unknown worn thing", unidentified(unit_entry_worn + 4), 25, 0, 1},
        {"a member's unknown thing",
         [] {
             party_member(1)->bag[0] = carried(category_melee, sword);
             items[party_member(1)->bag[0]].enchant_levels = enchant_unidentified;
         },
         25, 0, 0},
        {"a weapon in the main hand", equipped(slot_main_hand), 39, 0, 1},
        {"a bow ready", equipped(slot_ranged), 39, 0, 1},
        {"only a shield", equipped(slot_off_hand), 39, 0, 0},
        {"a sword in the bag", in_bag(5, category_melee, sword), 39, 0, 1},
        {"a bow in the bag", in_bag(5, category_ranged, 140), 39, 0, 1},
        {"armour in the bag", in_bag(5, category_body_armour, 160), 39, 0, 0},
        {"empty hands", nullptr, 39, 0, 0},
    });
}

// ---------------------------------------------------------------- the world, the raiders and the time

TEST_F(OpsWorld, ABandIsDefeatedWhenTheChosenBandHasNobodyAbleLeft) {
    auto band_dies = [] {
        for (i32 k = 0; k < band_size; ++k) band_member(k)->kind = kind_removed;
    };
    auto band_is_raiders = [] { raider_parties[6].group = band_group; };
    auto defenders_leave = [] { groups[defenders_group].location_id = bare_place; };
    expect_conditions({
        {"the band stands", nullptr, 0, here, 0},
        {"the band is dead", band_dies, 0, here, 1},
        {"one member dying still stands", [] { band_member(0)->action = action_dying; }, 0, here, 0},
        {"no band at the location", [] { groups[0].location_id = bare_place; }, 0, bare_place, 1},
        {"the party does not count", [] { groups[0].location_id = bare_place; }, 0, bare_place, 1},
        {"skip 1 passes the band over", band_dies, 0, 256 + here, 0},
        {"skip 2 leaves no band", nullptr, 0, 2 * 256 + here, 1},
        {"raiders are never the pick", [&] { band_is_raiders(); band_dies(); }, 0, here, 0},
        {"only raiders left is a defeat",
         [&] {
             band_is_raiders();
             defenders_leave();
         },
         0, here, 1},
        {"raiders passed over by skip still count as skipped",
         [&] {
             band_is_raiders();
             groups[defenders_group].count = 0;
         },
         0, 256 + here, 1},
        {"location 0 names no place", nullptr, 0, 0, 0},
    });
}

TEST_F(OpsWorld, RaidersHoldALocationWhileOneOfThemStands) {
    auto raiders_hold = [](i32 location) {
        return [=] {
            raider_parties[3].group = band_group;
            raider_parties[3].held_location = static_cast<i8>(location);
        };
    };
    expect_conditions({
        {"party 3 holds the place", raiders_hold(here), 27, here, 4},
        {"0 asks for the current place", raiders_hold(here), 27, 0, 4},
        {"it holds another place", raiders_hold(bare_place), 27, here, 0},
        {"all dead",
         [&] {
             raiders_hold(here)();
             for (i32 k = 0; k < band_size; ++k) band_member(k)->action = action_dying_third;
         },
         27, here, 0},
        {"not spawned", [&] { raiders_hold(here)(); raider_parties[3].group = 0; }, 27, here, 0},
        {"a group outside the table", [&] { raiders_hold(here)(); raider_parties[3].group = 255; }, 27, here, 0},
        {"on the world map nobody holds the current place",
         [&] {
             raiders_hold(-1)();
             current_location = -1;
         },
         27, 0, 0},
    });
}

TEST_F(OpsWorld, TheLocationTheNightAndTheShip) {
    constexpr u16 ship = 340;
    auto ship_drawn = [](u32 last_sprite, i32 count) {
        return [=] {
            static_sprite_count = count;
            if (count > 0) static_sprites[count - 1].sprite = last_sprite;
        };
    };
    expect_conditions({
        {"the current location", nullptr, 22, here, 1},
        {"another location", nullptr, 22, bare_place, 0},
        {"the day", nullptr, 24, 0, 0},
        {"the night", [] { night = 1; }, 24, 0, 1},
        {"the ship placed last", ship_drawn(ship, 3), 31, 0, 1},
        {"another sprite last", ship_drawn(ship + 1, 3), 31, 0, 0},
        {"no static sprites", ship_drawn(ship, 0), 31, 0, 0},
        {"a place without mooring",
         [&] {
             ship_drawn(ship, 3)();
             script_location = bare_place;
         },
         31, 0, 0},
    });
}

TEST_F(OpsWorld, TheRandomTestDrawsOnceAndOnlyFromTwoOn) {
    for (const i32 n : {-5, 0, 1}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(run_op(28, n), 1);
        EXPECT_EQ(random_seed, 1u);
    }
    i32 held = 0;
    for (i32 k = 0; k < 60; ++k) {
        u32 seed = random_seed;
        const u32 expected_seed = seed * 1103515245u + 12345u;
        const i32 draw = static_cast<i32>((expected_seed >> 16) & 0x7FFF);
        const i32 result = run_op(28, 3);
        EXPECT_EQ(random_seed, expected_seed);
        EXPECT_EQ(result, draw % 3 == 0 ? 1 : 0);
        held += result;
    }
    EXPECT_GT(held, 0);
    EXPECT_LT(held, 60);
}

}  // namespace
