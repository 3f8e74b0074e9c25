// The condition operations on the hero, its party and what it carries, on
// the small world: each case arranges the world, evaluates the test and sees
// that it changed nothing (but the party's member limit, which operation 7
// writes each time it is evaluated).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "items/item_types.h"
#include "items/items.h"
#include "items/magic_tables.h"
#include "ops_world.h"
#include "script/interpreter.h"
#include "support/unit_records.h"
#include "units/character_rules.h"
#include "units/units.h"

namespace {

using namespace ops_world;

// Setup for a case that needs no speaker at all.
void no_speaker() { speaker = nullptr; }
// A new item record of the category and type, returned as its record number for a bag, worn or
// equipment slot.
u16 carried(i8 category, i32 type) { return test_support::new_item(category, type); }

// ---------------------------------------------------------------- the hero's numbers

// A test of "the hero's value is at least n": the value set to 37 holds for
// 36 and 37, not for 38.
struct threshold {
    // The operation number, a name for failure messages, and a setter that writes a value into the
    // world.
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
    // Health is set to 16 * 37 + 15 = 607 and gold to 379, the top of the 37th step, so tests that
    // count in steps of 16 points or of ten still read 37 and fail at 38.
    std::vector<op_case> cases;
    for (const threshold& t : tests)
        for (const auto& [n, holds] : {std::pair{36, 1}, {37, 1}, {38, 0}})
            cases.push_back({std::string(t.name) + " " + std::to_string(n), [&t] { t.set(37); }, t.op, n, holds});
    expect_cases(cases);
}

TEST_F(OpsWorld, TheHerosClassAndMagicAreTestedExactly) {
    auto set_class = [] { hero->body_type = 2; };
    // 0x05 has bits 1 and 4 set. Asking 4 or 6 shares bit 4 and holds, while asking 2 or 0 shares
    // none, so operation 2 holds when the argument shares a bit with the hero's magic. Operation
    // 15, by contrast, needs the class to equal the argument.
    auto set_magic = [] { hero->innate_magic = 0x05; };
    expect_cases({
        {"class 2 asked 2", set_class, 15, 2, 1},
        {"class 2 asked 1", set_class, 15, 1, 0},
        {"class 2 asked 3", set_class, 15, 3, 0},
        {"magic 5 asked 4", set_magic, 2, 4, 1},
        {"magic 5 asked 6", set_magic, 2, 6, 1},
        {"magic 5 asked 2", set_magic, 2, 2, 0},
        {"magic 5 asked 0", set_magic, 2, 0, 0},
    });
}

// ---------------------------------------------------------------- the party

TEST_F(OpsWorld, ThePartysRoomFollowsTheHerosCharismaEachTimeItIsTested) {
    struct row {
        i32 charisma;
        i32 limit;
        // The answer is 1 only if the limit exceeds the party's three members: a limit of 7 still
        // gives 1, a limit of 1 gives 0, never a count.
        i32 room;  // for the party of three
    };
    for (const row r : {row{50, 3, 0}, row{60, 4, 1}, row{19, 1, 0}, row{150, 7, 1}}) {
        SCOPED_TRACE(r.charisma);
        hero->attributes[attr_charisma] = static_cast<u8>(r.charisma);
        // Taken before the operation, so that only the member limit it writes may differ.
        snapshot expected = take_snapshot();
        EXPECT_EQ(run_op(7, 0), r.room);
        group_in(expected, player_group_index).member_limit = static_cast<u8>(r.limit);
        EXPECT_EQ(differences(expected, take_snapshot()), "");
    }
}

TEST_F(OpsWorld, ThePartyTestsLookAtItsMembers) {
    // With argument 0, operation 40 asks after the speaker; any other argument is a person id
    // looked up in the party.
    auto in_party = [] { speaker = party_member(1); };
    auto person_in_party = [] { party_member(2)->person_id = 40; };
    auto wounded = [](i32 k, i16 health) { return [=] { units[k].health = health; }; };
    expect_cases({
        {"the speaker in its band", nullptr, 40, 0, 0},
        {"the speaker in the party", in_party, 40, 0, 1},
        {"no speaker", no_speaker, 40, 0, 0},
        {"a person of the band", nullptr, 40, band_person + 1, 0},
        {"a person in the party", person_in_party, 40, 40, 1},
        {"a person found nowhere", nullptr, 40, 99, 0},
        {"a person that is dying is not found",
         [=] {
             person_in_party();
             // Dying hides a member from the lookup even with the right person id.
             party_member(2)->action = action_dying;
         },
         40, 40, 0},
        {"everyone whole", nullptr, 41, 0, 0},
        {"the last member wounded", wounded(party_first + 2, 1599), 41, 0, 1},
        {"a dead member counts",
         [] {
             // A dead, removed member still counts for operation 41, which holds when any of the
             // three party members is wounded; units past the third member or in the band don't
             // count.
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
    // Operation 19 answers the key's bag slot plus one, 1 for slot 0 and 42 for slot 41, and 0
    // when the hero carries none.
    auto in_bag = [](i32 slot, i8 category, i32 type) { return [=] { hero->bag[slot] = carried(category, type); }; };
    auto unidentified = [](i32 entry) {
        return [=] {
            const u16 item = carried(category_melee, sword);
            // Only the item's enchantment field marks it unknown; `set_unit_item_entry` then
            // places it in the given entry, whether ammunition, equipment, a bag slot or a worn
            // slot.
            items[item].enchant_levels = enchant_unidentified;
            set_unit_item_entry(hero, entry, item);
        };
    };
    // Operation 39 holds for a weapon in the main hand or ranged slot, or a melee or ranged item
    // in the bag, but not for a shield alone or armour.
    auto equipped = [](i32 slot) { return [=] { hero->equipment[slot] = carried(category_melee, sword); }; };
    expect_cases({
        {"the key in the first bag slot", in_bag(0, category_special, key), 19, key, 1},
        {"the key in the last bag slot", in_bag(41, category_special, key), 19, key, 42},
        {"no key", in_bag(3, category_special, key + 1), 19, key, 0},
        {"a freed record is no key",
         [&] {
             // Runs the bag setup, then frees the record the slot still names, so the slot points
             // at a freed item.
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
             // A member's unknown item doesn't count, since operation 25 looks only at what the
             // hero carries.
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

}  // namespace
