// The actions on the hero, the speaker and persons (operations 73, 74, 76-81,
// 83, 84, 89, 91, 92) on the small world: what each changes, that it changes
// nothing else, and that an action on a missing speaker or person, or on a
// number that names nothing, changes nothing and answers 0.
#include <gtest/gtest.h>

#include <limits>

#include "data/world_database.h"
#include "items/item_types.h"
#include "items/items.h"
#include "ops_world.h"
#include "script/interpreter.h"
#include "shell/game_state.h"
#include "support/unit_records.h"
#include "units/units.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

using namespace ops_world;

// Clears the global speaker; the "no speaker" cases pass it as their arrangement so that each
// action meets a null speaker.
void no_speaker() { speaker = nullptr; }

// The unit stopped to choose its way: order and target gone, standing.
void expect_stopped(snapshot& s, unit* u) {
    // A stopped unit has no target, and the low nibble of its mode holds the idle value.
    EXPECT_EQ(u->target, 0);
    EXPECT_EQ(u->mode & mode_low_nibble, unit_mode_idle);
    // Any of the three standing actions passes, so the test does not fix which one the stop picks.
    EXPECT_TRUE(u->action == action_stand || u->action == action_stand_sheathed || u->action == action_fidget);
    // After the checks, the unit as it now stands and the random draws are taken into s, so the
    // comparison of the rest of the world does not flag them.
    accept_unit(s, u);
    accept_random_draws(s);
}

// The unit's ways: the one point, then none, its held position given up.
void expect_sent_to(snapshot& s, unit* u, i32 point) {
    // Only the first waypoint holds the point, every later one is -1, and the hold flag is cleared
    // before the stop itself is checked.
    EXPECT_EQ(u->waypoints[0], point);
    for (i32 k = 1; k < unit_waypoint_count; ++k) EXPECT_EQ(u->waypoints[k], -1);
    EXPECT_EQ(u->flags & unit_flag_hold_position, 0);
    expect_stopped(s, u);
}

TEST_F(OpsWorld, TheSpeakerTakesANewLookAndStands) {
    // Each case gives a name, an arrangement or nullptr, the operation, its argument, the answer
    // expected and the changes expected in the snapshot. A case without changes expects the world
    // to stay untouched.
    expect_cases({
        {"look 23: body 3 in colour variant 2",
         [] {
             // The kind and the order are set beforehand so the test can see the look clear the
             // kind to 0 and drop the order.
             speaker->kind = kind_creature | 2;
             speaker->mode = order_go;
         },
         73, 23, 1,
         [](snapshot& s) {
             // Look 23 gives body 3 and colour variant 2, and variant 2 shows as palette offset
             // 1024.
             EXPECT_EQ(speaker->body_type, 3);
             EXPECT_EQ(i32{speaker->palette_offset}, 1024);
             EXPECT_EQ(speaker->kind, 0);
             expect_stopped(s, speaker);
         }},
        {"no speaker takes a look", no_speaker, 73, 23, 0},
    });
}

TEST_F(OpsWorld, GoldIsAddedInTensAndNeverWrapsOrGoesBelowNothing) {
    // The hero is unit 0 in the snapshot, so leaves writes the expected money there.
    auto money = [](i32 coins) { return [=] { hero->money = coins; }; };
    auto leaves = [](i32 coins) { return [=](snapshot& s) { unit_in(s, 0).money = coins; }; };
    constexpr i32 most = std::numeric_limits<i32>::max();
    // The argument counts tens: 50 adds 500, so 300 becomes 800. -29 takes 290 and leaves 10, and
    // -30 or -50 would go below zero, so they stop at 0. A debt of -100 plus 50 would be -50, so
    // it also ends at 0. Adding 327670 to most - 5 stops at most instead of wrapping.
    expect_cases({
        {"300 and 50 tens more", money(300), 74, 50, 1, leaves(800)},
        {"300 less 50 tens is nothing", money(300), 74, -50, 1, leaves(0)},
        {"300 less 30 tens", money(300), 74, -30, 1, leaves(0)},
        {"300 less 29 tens", money(300), 74, -29, 1, leaves(10)},
        {"the most coins stay the most", money(most - 5), 74, 32767, 1, leaves(most)},
        {"a debt is paid off and no more", money(-100), 74, 5, 1, leaves(0)},
    });
}

TEST_F(OpsWorld, APersonStartsAndStopsHailingTheHero) {
    // Bit 0x01 is the hailing bit. Operation 77 sets it and 76 clears it, while bit 0x80 is left
    // as it was in every case.
    auto hailing = [](i32 person) { return [=] { quest_states[person].flags = 0x81; }; };
    auto flags = [](i32 person, u8 value) {
        // The snapshot keeps the quest states as raw bytes, and a person's state sits at its
        // person number.
        return [=](snapshot& s) { reinterpret_cast<quest_state*>(s.quest_states.data())[person].flags = value; };
    };
    // Argument 0 means the speaker. A number no living unit carries answers 0, and so does 255,
    // even after a band member is given that number.
    expect_cases({
        {"the speaker starts", nullptr, 77, 0, 1, flags(band_person, 0x01)},
        {"a person by number starts", [] { quest_states[31].flags = 0x80; }, 77, 31, 1, flags(31, 0x81)},
        {"the speaker stops, its state stays known", hailing(band_person), 76, 0, 1, flags(band_person, 0x80)},
        {"a person by number stops", hailing(band_person + 2), 76, band_person + 2, 1, flags(band_person + 2, 0x80)},
        {"a person found nowhere", nullptr, 77, 99, 0},
        {"a person dying is not found", [] { band_member(1)->action = action_dying; }, 77, band_person + 1, 0},
        {"person 255 is nobody", [] { band_member(1)->person_id = 255; }, 77, 255, 0},
        {"no speaker to start", no_speaker, 77, 0, 0},
        {"no speaker to stop", [=] { hailing(band_person)(); no_speaker(); }, 76, 0, 0},
    });
}

TEST_F(OpsWorld, ALocationIsRevealedOnTheWorldMap) {
    constexpr i32 place = 9;
    auto icon = [] {
        // The location's icon is placed at row 3, column 4 of the world map and marked hidden.
        u8* cell = world_cell(3, 4);
        cell[cell_icon] = place;
        cell[cell_flags] = world_icon_hidden;
    };
    expect_cases({
        {"its icon shows and it counts as visited", icon, 78, place, 1,
         [](snapshot& s) {
             // The cell's flag byte is replaced by world_seen, so the hidden mark is gone, and the
             // location is recorded as visited under its own number.
             s.world_map[(3 * world_cols + 4) * world_cell_bytes + cell_flags] = world_seen;
             s.visited[place] = 1;
         }},
        {"location 0 is none", icon, 78, 0, 0},
        {"location 100 is none", icon, 78, 100, 0},
        {"a negative location is none", icon, 78, -9, 0},
    });
}

TEST_F(OpsWorld, ABandCalmsDownAndStopsWatchingTheHero) {
    auto alarmed = [](i32 g) {
        return [=] {
            // Hostility 0x21 calms to 0x20: only its low bit is cleared, and the alarm drops to 0.
            groups[g].alarm = 1;
            groups[g].hostility = 0x21;
        };
    };
    auto calm = [](i32 g) {
        return [=](snapshot& s) {
            group_in(s, g).alarm = 0;
            group_in(s, g).hostility = 0x20;
        };
    };
    expect_cases({
        {"the speaker's band", alarmed(band_group), 79, 0, 1, calm(band_group)},
        {"a defender's band", alarmed(defenders_group), 79, defender_person + 1, 1, calm(defenders_group)},
        {"a person found nowhere", alarmed(band_group), 79, 99, 0},
        {"no speaker", [&] { alarmed(band_group)(); no_speaker(); }, 79, 0, 0},
    });
}

TEST_F(OpsWorld, APersonFoundBecomesTheSpeakerAndOneNotFoundLeavesIt) {
    // Operation 80 stores the found unit's index as the speaker. Unlike the other actions, 0 names
    // nobody here and does not mean the speaker.
    expect_cases({
        {"a defender", nullptr, 80, defender_person + 1, 1,
         [](snapshot& s) { s.globals.speaker = defenders_first + 1; }},
        {"0 names nobody", nullptr, 80, 0, 0},
        {"a person found nowhere", nullptr, 80, 99, 0},
        {"a person dying", [] { defender(1)->action = action_dying_second; }, 80, defender_person + 1, 0},
        // The band's group is searched before the defenders': its dying member
        // ends the search, and the standing defender of the same number behind
        // it is not found.
        {"the first of two with one number dying",
         [] {
             band_member(2)->person_id = defender_person + 1;
             band_member(2)->action = action_dying;
         },
         80, defender_person + 1, 0},
        {"the first of two with one number standing", [] { band_member(2)->person_id = defender_person + 1; }, 80,
         defender_person + 1, 1, [](snapshot& s) { s.globals.speaker = band_first + 2; }},
        {"a person removed", [] { defender(1)->kind = kind_removed; }, 80, defender_person + 1, 0},
        {"a person off every location", [] { groups[defenders_group].location_id = 1000; }, 80,
         defender_person + 1, 0},
    });
}

TEST_F(OpsWorld, TheSpeakerRepairsTheArmsOfEveryAbleMember) {
    struct gear {
        u16 hero_sword, member_helmet, dead_sword, band_sword;
    };
    // g is static so the capture-free lambdas below can reach the item numbers.
    static gear g;
    auto arrange = [] {
        // The speaker's smithing of 30 sets how far the repairs go.
        speaker->skills[skill_smithing] = 30;
        g.hero_sword = test_support::new_item(category_melee, 102, 100.0f);
        set_item_condition(&items[g.hero_sword], 40.0f);
        hero->equipment[slot_main_hand] = g.hero_sword;
        g.member_helmet = test_support::new_item(category_helmet, 170, 50.0f);
        set_item_condition(&items[g.member_helmet], 10.0f);
        // The helmet lies in the bag of party member 1 rather than being worn, and it is still
        // repaired.
        party_member(1)->bag[41] = g.member_helmet;
        g.dead_sword = test_support::new_item(category_melee, 102, 100.0f);
        set_item_condition(&items[g.dead_sword], 40.0f);
        // The sword of removed member 2, and the sword of band member 1 below, are left out of the
        // expected changes, so both must stay as they were.
        party_member(2)->bag[0] = g.dead_sword;
        party_member(2)->kind = kind_removed;
        g.band_sword = test_support::new_item(category_melee, 102, 100.0f);
        set_item_condition(&items[g.band_sword], 40.0f);
        band_member(1)->equipment[slot_main_hand] = g.band_sword;
    };
    expect_cases({
        {"the hero's sword, then the member's helmet", arrange, 81, 0, 1,
         [](snapshot& s) {
             // 60 + 40 x 0.7, then below the cap of 62 as new: two repairs taught.
             EXPECT_FLOAT_EQ(items[g.hero_sword].max_condition, 88.0f);
             EXPECT_FLOAT_EQ(item_condition(&items[g.hero_sword]), 88.0f);
             EXPECT_FLOAT_EQ(item_condition(&items[g.member_helmet]), 50.0f);
             // The speaker's smithing goes from 30 to 32.
             unit_in(s, band_first).skills[skill_smithing] = 32;
             // Both repaired items are copied into the expected snapshot only after the checks
             // above have pinned their values.
             reinterpret_cast<baseobject*>(s.items.data())[g.hero_sword] = items[g.hero_sword];
             reinterpret_cast<baseobject*>(s.items.data())[g.member_helmet] = items[g.member_helmet];
         }},
        {"no speaker repairs", [&] { arrange(); no_speaker(); }, 81, 0, 0},
    });
}

TEST_F(OpsWorld, TheSpeakerIsStampedWithTheClockInStepsOfFifteenTicks) {
    auto clock = [](i32 ticks) { return [=] { game_ticks = ticks; }; };
    auto stamped = [](u16 stamp) { return [=](snapshot& s) { unit_in(s, band_first).time_stamp = stamp; }; };
    expect_cases({
        {"tick 1514", clock(1514), 83, 0, 1, stamped(100)},
        {"the clock's low 16 bits", clock(0x10000 + 1515), 83, 0, 1, stamped(101)},
        {"no speaker is stamped", no_speaker, 83, 0, 0},
    });
}

TEST_F(OpsWorld, StrengthAndEnduranceRiseWithinTheirLimits) {
    auto raised = [](i32 a, u8 base, u8 saved) {
        return [=](snapshot& s) {
            unit_in(s, 0).base_attributes[a] = base;
            unit_in(s, 0).saved_attributes[a] = saved;
        };
    };
    // The base rises from 50, so +5 gives 55. The base is held between 0 and 150, so +200 stops at
    // 150 and -60 stops at 0.
    expect_cases({
        {"strength 5 more", nullptr, 84, 5, 1, raised(attr_strength, 55, 5)},
        {"endurance 5 more", nullptr, 89, 5, 1, raised(attr_endurance, 55, 5)},
        {"strength up to 150", nullptr, 84, 200, 1, raised(attr_strength, 150, 150)},
        {"endurance down to 0", nullptr, 89, -60, 1, raised(attr_endurance, 0, 0)},
    });
}

TEST_F(OpsWorld, TheMembersOfTheSpeakersBandGoToConsecutivePoints) {
    auto band_sent = [](std::initializer_list<std::pair<i32, i32>> members) {
        return [=](snapshot& s) {
            for (const auto& [k, point] : members) expect_sent_to(s, band_member(k), point);
        };
    };
    auto holding = [] {
        for (i32 k = 0; k < band_size; ++k) {
            band_member(k)->flags |= unit_flag_hold_position;
            // The hold flag and a second waypoint are arranged so that expect_sent_to can see both
            // given up.
            band_member(k)->waypoints[1] = 9;
        }
    };
    // Member k goes to point 4 + k. A dying member keeps its ways but still uses up its point, so
    // member 2 still gets 6.
    expect_cases({
        {"a band of three from point 4", holding, 91, 4, 1, band_sent({{0, 4}, {1, 5}, {2, 6}})},
        {"a dying member keeps its ways but counts",
         [&] {
             holding();
             band_member(1)->action = action_dying;
         },
         91, 4, 1, band_sent({{0, 4}, {2, 6}})},
        {"the last points of the table", nullptr, 91, group_point_count - 3, 1,
         band_sent({{0, group_point_count - 3}, {1, group_point_count - 2}, {2, group_point_count - 1}})},
        {"one point past the table", nullptr, 91, group_point_count - 2, 0},
        {"a negative point", nullptr, 91, -1, 0},
        {"no speaker has a band", no_speaker, 91, 4, 0},
    });
}

TEST_F(OpsWorld, APersonOrTheSpeakerGoesToOnePoint) {
    auto sent = [](i32 index, i32 point) { return [=](snapshot& s) { expect_sent_to(s, &units[index], point); }; };
    expect_cases({
        {"person 21 to point 7", nullptr, 92, (band_person + 1) * 256 + 7, 1, sent(band_first + 1, 7)},
        {"the speaker to point 9", [] { speaker->flags |= unit_flag_hold_position; }, 92, 9, 1,
         sent(band_first, 9)},
        {"the last point", nullptr, 92, 55, 1, sent(band_first, 55)},
        {"a point past the table", nullptr, 92, 56, 0},
        {"a person found nowhere", nullptr, 92, 99 * 256 + 7, 0},
        {"a dying speaker stays down", [] { speaker->action = action_dying; }, 92, 7, 0},
        {"no speaker", no_speaker, 92, 7, 0},
    });
}

}  // namespace
