// Moving people: the speaker hired, a member sent to the village, a band
// disbanded, a person taken out of the world, and the trade with the
// speaker. Each move keeps the selection, the posts, the cells and every
// item record right.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <vector>

#include "band_world.h"
#include "data/world_database.h"
#include "items/exchange.h"
#include "items/ground_piles.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "script/group_membership.h"
#include "script/interpreter.h"
#include "script/script_ops.h"
#include "support/item_references.h"
#include "support/unit_records.h"
#include "ui/bag_strip.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "units/units.h"
#include "village/villages.h"
#include "world/cell_map.h"

using namespace band_world;
using test_support::item_reference_faults;
using test_support::new_item;
using test_support::where_is_item;

// Passes only when item_reference_faults reports nothing.
#define EXPECT_EVERY_ITEM_ONCE() EXPECT_EQ(item_reference_faults(), "")

namespace {

constexpr i32 sword = 102, scroll = 39;
// Given to member() and villager(1) in SetUp; the tests name people by these numbers.
constexpr u8 member_person = 40, healer_person = 77;

class PeopleActions : public ::testing::Test {
protected:
    // Each villager holds a fresh sword and each stranger a scroll in bag slot 0, so when records
    // shift the tests can see which bag went where.
    void SetUp() override {
        reset();
        for (i32 k = 0; k < villager_count; ++k) villager(k)->bag[0] = new_item(category_melee, sword);
        for (i32 k = 0; k < band_count; ++k) stranger(k)->bag[0] = new_item(category_special, scroll);
        member()->person_id = member_person;
        villager(1)->person_id = healer_person;
    }
    // Puts back the screen and speaker globals that the actions change, for whatever test runs
    // next.
    void TearDown() override {
        speaker = nullptr;
        panel_mode = panel_map;
        cursor_mode = cursor_plain;
    }
    // A snapshot of every unit and group record, to show that nothing moved.
    struct world_copy {
        // Copies every unit and group record when constructed.
        std::vector<unit> u{units, units + unit_count};
        std::vector<group> g{groups, groups + group_count};
        bool same() const {
            // Byte comparison, so any change, padding included, counts as a move.
            return std::memcmp(u.data(), units, sizeof units) == 0 && std::memcmp(g.data(), groups, sizeof groups) == 0;
        }
    };
    // In a fresh world with a stranger speaking, arranged so, the action
    // refuses: no record and not the speaker changes.
    void expect_refused(void (*arrange)(), const std::function<i32()>& action) {
        // Rebuilds the world so each refusal in a loop starts fresh; arrange runs after the
        // default speaker is set, so it may replace or null it.
        SetUp();
        speaker = stranger(0);
        arrange();
        unit* before_speaker = speaker;
        const world_copy before;
        EXPECT_EQ(action(), 0);
        EXPECT_TRUE(before.same());
        EXPECT_EQ(speaker, before_speaker);
    }
};

// ---------------------------------------------------------------- hiring (44)

TEST_F(PeopleActions, TheHiredSpeakerJoinsThePartyWithItsMoneyGivenToTheHero) {
    // The hero starts with 100; the hire must add the speaker's money, leaving the hired one with
    // 0.
    hero->money = 100;
    unit* person = stranger(1);
    // Kind, waypoints, mode and speed bonus are set to values the hire must clear.
    person->kind = 3;  // a guard post
    person->waypoints[0] = 4;
    person->mode = order_attack;
    person->speed_bonus = 2;
    person->attributes[attr_endurance] = person->attributes[attr_dexterity] = 0;
    const u16 its_scroll = person->bag[0];
    const u16 last_scroll = stranger(2)->bag[0];
    speaker = person;
    EXPECT_EQ(act_hire_speaker(0), 1);

    // The party had two records, so the hired one takes units[2], the next after them.
    unit* hired = &units[2];
    EXPECT_EQ(speaker, hired);
    EXPECT_EQ(groups[0].count, 3);
    EXPECT_EQ(hired->group_index, player_group_index);
    EXPECT_EQ(i32{hero->money}, 120);
    EXPECT_EQ(i32{hired->money}, 0);
    EXPECT_EQ(hired->kind, 0);
    EXPECT_EQ(hired->speed_bonus, 0);
    for (const i8 w : hired->waypoints) EXPECT_EQ(w, -1);
    EXPECT_EQ(hired->mode, mode_follow_leader);
    EXPECT_EQ(hired->path[1], path_end);
    EXPECT_EQ(hired->bag[0], its_scroll);
    // A cell holds record number + 1, so 3 means units[2] and 0 means empty.
    EXPECT_EQ(occupant_of(hired), 3);
    // The band closes up behind the hired one.
    EXPECT_EQ(groups[band_group].count, band_count - 1);
    EXPECT_EQ(stranger(1)->bag[0], last_scroll);
    EXPECT_EQ(occupant_of(stranger(1)), band_first + 2);
    EXPECT_EVERY_ITEM_ONCE();
}

struct hire_post_case {
    const char* what;
    i32 hired_record;
    u16 healer, merchant;
};

TEST_F(PeopleActions, HiringFromTheVillagesDefendersRenumbersThePostsAboveIt) {
    // Posts hold record numbers, 0 for vacant. Hiring below both posts lowers both by one; hiring
    // the post holder empties that post and lowers only the ones above.
    const hire_post_case cases[] = {
        {"a defender below both posts", villager_first, healer_record - 1, merchant_record - 1},
        {"the healer: the post falls vacant", healer_record, 0, merchant_record - 1},
        {"the last defender", merchant_record, healer_record, 0},
    };
    for (const hire_post_case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        speaker = &units[c.hired_record];
        EXPECT_EQ(act_hire_speaker(0), 1);
        EXPECT_EQ(the_village().specialist[post_healer], c.healer);
        EXPECT_EQ(the_village().specialist[post_merchant], c.merchant);
        EXPECT_EQ(groups[village_group].count, villager_count - 1);
        EXPECT_EVERY_ITEM_ONCE();
    }
}

// Unlike kind 3 in the first test, which the hire resets to 0, a letter kind survives.
TEST_F(PeopleActions, AHiredCreatureKeepsItsLetter) {
    speaker = stranger(0);
    speaker->kind = 'W';
    EXPECT_EQ(act_hire_speaker(0), 1);
    EXPECT_EQ(units[2].kind, 'W');
}

// INT_MAX - 5 plus the speaker's money would overflow; the sum stops at INT_MAX.
TEST_F(PeopleActions, TheHeroTakesAllTheSpeakersMoneyUpToTheLargestSum) {
    hero->money = INT_MAX - 5;
    speaker = stranger(0);
    EXPECT_EQ(act_hire_speaker(0), 1);
    EXPECT_EQ(i32{hero->money}, INT_MAX);
}

TEST_F(PeopleActions, AHireThatCannotBeMadeChangesNothing) {
    struct refusal {
        const char* what;
        void (*arrange)();
    };
    // Setting the band's first record to 2 makes units[2], where a hire would go, belong to the
    // band.
    const refusal cases[] = {
        {"no speaker", [] { speaker = nullptr; }},
        {"a member of the party", [] { speaker = member(); }},
        {"a dead speaker", [] { stranger(0)->action = action_dying; }},
        {"a removed speaker", [] { stranger(0)->kind = kind_removed; }},
        {"a full party", [] { groups[0].count = party_places; }},
        {"another group holds the party's next record", [] { groups[band_group].first_unit = 2; speaker = stranger(0); }},
        {"a speaker outside its group's records", [] { groups[band_group].count = 0; }},
    };
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.what);
        expect_refused(c.arrange, [] { return act_hire_speaker(0); });
    }
}

// ---------------------------------------------------------------- to the village (53)

TEST_F(PeopleActions, AMemberSentToTheVillageJoinsItsDefendersAndLeavesTheParty) {
    const u16 its_sword = new_item(category_melee, sword);
    member()->equipment[slot_main_hand] = its_sword;
    // Of these flags only weapons drawn may survive the move.
    member()->flags = unit_flag_hold_position | unit_flag_weapons_drawn;
    member()->mode = mode_follow_leader;
    current_unit = member();
    speaker = stranger(0);
    // The argument is a person number; 40 picks member().
    EXPECT_EQ(act_speaker_to_village(member_person), 1);

    // The sent member takes the record after the last defender.
    unit* defender = &units[villager_first + villager_count];
    EXPECT_EQ(speaker, defender);
    EXPECT_EQ(groups[village_group].count, villager_count + 1);
    EXPECT_EQ(defender->group_index, village_group);
    EXPECT_EQ(defender->person_id, member_person);
    EXPECT_EQ(defender->mode, 0);
    EXPECT_EQ(defender->path[1], path_end);
    EXPECT_EQ(defender->flags, unit_flag_weapons_drawn);
    EXPECT_EQ(defender->equipment[slot_main_hand], its_sword);
    EXPECT_EQ(occupant_of(defender), villager_first + villager_count + 1);
    // The party shrinks to the hero alone, and the selection and current unit fall back to it.
    EXPECT_EQ(groups[0].count, 1);
    EXPECT_EQ(selection[0], hero);
    EXPECT_EQ(selection[1], nullptr);
    EXPECT_EQ(current_unit, hero);
    // Its posts are as they were: the newcomer holds none yet.
    EXPECT_EQ(the_village().specialist[post_healer], healer_record);
    EXPECT_EVERY_ITEM_ONCE();
}

// Argument 0 means the speaker itself rather than a person number.
TEST_F(PeopleActions, TheSpeakerItselfIsSentWithArgumentZero) {
    speaker = member();
    EXPECT_EQ(act_speaker_to_village(0), 1);
    EXPECT_EQ(speaker, &units[villager_first + villager_count]);
    EXPECT_EQ(speaker->person_id, member_person);
}

TEST_F(PeopleActions, NobodyIsSentWhenTheVillageCannotTakeThemOrTheyCannotGo) {
    struct refusal {
        const char* what;
        i32 n;
        void (*arrange)();
    };
    // 99 matches nobody; healer_person is a villager, not a party member; defenders 0 would make
    // the party the destination group.
    const refusal cases[] = {
        {"the defenders are full", member_person, [] { groups[village_group].capacity = villager_count; }},
        {"no village", member_person, [] { script_village = nullptr; }},
        {"nobody of that number", 99, [] {}},
        {"a person outside the party", healer_person, [] {}},
        {"the hero", 0, [] { speaker = hero; }},
        {"no speaker", 0, [] { speaker = nullptr; }},
        {"a dead speaker", 0, [] {
             speaker = member();
             member()->action = action_dying_third;
         }},
        {"the village names the party as its defenders", member_person, [] { the_village().defenders = 0; }},
    };
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.what);
        expect_refused(c.arrange, [&c] { return act_speaker_to_village(c.n); });
    }
}

TEST_F(PeopleActions, AMemberSentAwayWhileTheExchangeScreenShowsItsBagTakesTheEditedBag) {
    const u16 found = new_item(category_melee, sword);
    drop_item(member()->row, member()->col + 1, found);
    current_unit = member();
    open_pile_exchange(ground_pile_at(member()->row, member()->col + 1));
    ASSERT_EQ(panel_mode, panel_exchange);
    // Moves the pile's item into the bag row, which is not yet written back into the bag; the move
    // must take the edited rows.
    exchange_lists[list_bag][1] = found;  // taken from the pile into the bag row
    // Clears it from the pile row so the item is referenced once.
    exchange_lists[list_partner_goods][0] = 0;
    EXPECT_EQ(act_speaker_to_village(member_person), 1);
    unit* defender = &units[villager_first + villager_count];
    EXPECT_EQ(defender->bag[1], found);
    EXPECT_EQ(current_unit, hero);
    EXPECT_EVERY_ITEM_ONCE();
}

// ---------------------------------------------------------------- disbanding (54)

TEST_F(PeopleActions, ADisbandedBandLeavesTheMapWithItsBelongings) {
    // A dying member still occupies its cell and must be cleared with the rest.
    stranger(2)->action = action_dying;  // still on its cell
    speaker = stranger(1);
    EXPECT_EQ(act_disband_speaker_band(0), 1);
    EXPECT_EQ(groups[band_group].count, 0);
    for (i32 k = 0; k < band_count; ++k) {
        EXPECT_EQ(occupant_of(stranger(k)), 0) << k;
        EXPECT_FALSE(unit_is_able(stranger(k))) << k;
        EXPECT_EQ(stranger(k)->bag[0], 0) << k;
    }
    EXPECT_EQ(groups[village_group].count, villager_count);
    EXPECT_EVERY_ITEM_ONCE();
}

// Neither the party nor a null speaker may be disbanded, and both return 0.
TEST_F(PeopleActions, ThePartyIsNeverDisbanded) {
    speaker = member();
    const world_copy before;
    EXPECT_EQ(act_disband_speaker_band(0), 0);
    EXPECT_TRUE(before.same());
    speaker = nullptr;
    EXPECT_EQ(act_disband_speaker_band(0), 0);
}

// ---------------------------------------------------------------- removing (56)

TEST_F(PeopleActions, TheRemovedSpeakerTakesItsItemsAndIsNoLongerTheSpeaker) {
    speaker = stranger(0);
    stranger(0)->equipment[slot_main_hand] = new_item(category_melee, sword);
    const u16 next_scroll = stranger(1)->bag[0];
    // Records above the removed one move down by one: stranger(0) now holds the next scroll and
    // the next cell.
    EXPECT_EQ(act_remove_person(0), 1);
    EXPECT_EQ(speaker, nullptr);
    EXPECT_EQ(groups[band_group].count, band_count - 1);
    EXPECT_EQ(stranger(0)->bag[0], next_scroll);
    EXPECT_EQ(occupant_of(stranger(0)), band_first + 1);
    EXPECT_EQ(cell_occupant_id(cell_at(60, 10)), 0);  // where the removed one stood
    EXPECT_EQ(occupant_of(stranger(1)), band_first + 2);
    EXPECT_EVERY_ITEM_ONCE();
}

// Removing villager(1), the healer, empties its post, lowers the merchant post and moves the
// speaker's record down, so the speaker pointer follows it.
TEST_F(PeopleActions, ARemovedDefendersPostFallsVacantAndTheSpeakerFollowsItsRecord) {
    speaker = villager(2);
    EXPECT_EQ(act_remove_person(healer_person), 1);
    EXPECT_EQ(the_village().specialist[post_healer], 0);
    EXPECT_EQ(the_village().specialist[post_merchant], merchant_record - 1);
    EXPECT_EQ(speaker, villager(1));
    EXPECT_EQ(groups[village_group].count, villager_count - 1);
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(PeopleActions, ARemovedMemberLeavesThePartyAndItsSelection) {
    current_unit = member();
    // The bag strip points at record 2, which the removal frees; it must fall back to 0.
    bag_strip_unit = bag_strip_saved = 2;
    EXPECT_EQ(act_remove_person(member_person), 1);
    EXPECT_EQ(groups[0].count, 1);
    EXPECT_EQ(selection[0], hero);
    EXPECT_EQ(selection[1], nullptr);
    EXPECT_EQ(current_unit, hero);
    EXPECT_EQ(bag_strip_unit, 0);
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(PeopleActions, TheHeroAndNobodyAreNotRemoved) {
    // Giving the hero a person number shows that a removal by number is refused for the hero as
    // well.
    hero->person_id = 3;
    const world_copy before;
    EXPECT_EQ(act_remove_person(3), 0);
    EXPECT_EQ(act_remove_person(99), 0);
    EXPECT_EQ(act_remove_person(0), 0);  // no speaker
    speaker = hero;
    EXPECT_EQ(act_remove_person(0), 0);
    EXPECT_TRUE(before.same());
}

TEST_F(PeopleActions, RemovingTheTradePartnerClosesTheExchangeScreenAsItOpened) {
    speaker = stranger(0);
    hero->bag[0] = new_item(category_melee, sword);
    const u16 hero_sword = hero->bag[0];
    act_open_trade(0);
    ASSERT_EQ(panel_mode, panel_exchange);
    // The hero offers its sword and holds the partner's scroll.
    exchange_lists[list_hero_offer][0] = hero_sword;
    exchange_lists[list_bag][0] = 0;
    // Puts the partner's first good on the pointer; the removal must drop it and close the screen.
    inventory_lift_item(speaker, source_partner_goods, exchange_lists[list_partner_goods][0]);
    ASSERT_EQ(cursor_mode, cursor_item_held);
    EXPECT_EQ(act_remove_person(0), 1);
    EXPECT_EQ(panel_mode, panel_map);
    EXPECT_EQ(cursor_mode, cursor_plain);
    // The offered sword goes back where it came from.
    EXPECT_EQ(where_is_item(hero_sword), "units[0].bag[0]");
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(PeopleActions, AnItemOnThePointerFromTheRemovedMembersPlacesGoesWithIt) {
    const u16 blade = new_item(category_melee, sword);
    member()->equipment[slot_main_hand] = blade;
    current_unit = member();
    // The blade is lifted from the member's equipment onto the pointer; removing the member frees
    // it rather than leaving it held.
    inventory_lift_item(member(), source_equipment, blade);
    ASSERT_EQ(cursor_mode, cursor_item_held);
    EXPECT_EQ(act_remove_person(member_person), 1);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_TRUE(item_is_free(&items[blade]));
    EXPECT_EVERY_ITEM_ONCE();
}

// ---------------------------------------------------------------- trading (46)

TEST_F(PeopleActions, ADeadBodyTradesItsOwnBagAndMoney) {
    unit* body = villager(1);  // the healer, dead
    // A removed, dead unit still opens a partner trade of its own bag, and its money becomes
    // purse_speaker.
    body->kind = kind_removed;
    body->action = action_dead;
    body->money = 55;
    speaker = body;
    bag_strip_unit = 1;
    EXPECT_EQ(act_open_trade(0), 1);
    EXPECT_EQ(panel_mode, panel_exchange);
    EXPECT_EQ(exchange_kind, exchange_kind_partner);
    EXPECT_EQ(purse_speaker, 55);
    EXPECT_EQ(exchange_lists[list_partner_goods][0], body->bag[0]);
    EXPECT_EQ(bag_strip_unit, 0);
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(PeopleActions, TheHealerOfTheScriptsVillageSellsItsShelf) {
    // A balm on the village's healer shelf at slot 3 must appear first among the partner's goods.
    const u16 balm = new_item(category_potion, type_healing_balm);
    the_village().healer_list[3] = balm;
    speaker = villager(1);
    EXPECT_EQ(act_open_trade(0), 1);
    EXPECT_EQ(exchange_kind, exchange_kind_healer);
    EXPECT_EQ(exchange_lists[list_partner_goods][0], balm);
    EXPECT_EQ(purse_speaker, village_purse);
    EXPECT_EVERY_ITEM_ONCE();
}

// A program that opens the trade and then chooses another speaker: the
// trade was the first speaker's, and its rows would go into the new one's
// bag; it closes as it opened.
TEST_F(PeopleActions, ChoosingAnotherSpeakerClosesTheTradeAsItOpened) {
    speaker = stranger(0);
    hero->bag[0] = new_item(category_melee, sword);
    const u16 hero_sword = hero->bag[0], scroll_sold = stranger(0)->bag[0];
    act_open_trade(0);
    ASSERT_EQ(panel_mode, panel_exchange);
    exchange_lists[list_hero_offer][0] = hero_sword;
    exchange_lists[list_bag][0] = 0;
    // A different speaker closes the open trade, and the rows are written back before the speaker
    // changes.
    EXPECT_EQ(act_select_speaker(healer_person), 1);
    EXPECT_EQ(speaker, villager(1));
    EXPECT_EQ(panel_mode, panel_map);
    EXPECT_EQ(where_is_item(hero_sword), "units[0].bag[0]");
    EXPECT_EQ(where_is_item(scroll_sold), "units[20].bag[0]");
    EXPECT_EVERY_ITEM_ONCE();
    // The same speaker again leaves an open trade open.
    act_open_trade(0);
    EXPECT_EQ(act_select_speaker(healer_person), 1);
    EXPECT_EQ(panel_mode, panel_exchange);
}

// A gift given while the trade shows lies in its bag row alone: when the
// trade closes because another speaker is chosen or the speaker leaves the
// world, the rows are written back and the gift stays the hero's.
TEST_F(PeopleActions, AGiftGivenWhileTheTradeShowsStaysTheHerosWhenTheTradeCloses) {
    // Each closing action takes the same i32 argument, so one loop tries both.
    const struct {
        const char* what;
        i32 (*action)(i32);
        i32 argument;
    } closings[] = {
        {"another speaker chosen", act_select_speaker, healer_person},
        {"the speaker taken out of the world", act_remove_person, 0},
    };
    for (const auto& c : closings) {
        SCOPED_TRACE(c.what);
        SetUp();
        speaker = stranger(0);
        current_unit = hero;
        act_open_trade(0);
        // The gift is placed only in the trade's bag row, not yet in the hero's bag.
        ASSERT_EQ(act_give_item(scroll), 1);
        const u16 gift = exchange_lists[list_bag][0];
        ASSERT_NE(gift, 0);
        EXPECT_EQ(c.action(c.argument), 1);
        EXPECT_EQ(panel_mode, panel_map);
        EXPECT_EQ(where_is_item(gift), "units[0].bag[0]");
        EXPECT_EVERY_ITEM_ONCE();
    }
}

// A gift given while the trade shows lies in its bag row alone: opening the
// trade again writes the rows back first, and the gift stays the hero's.
TEST_F(PeopleActions, ATradeOpenedAgainWritesItsRowsBackFirst) {
    speaker = stranger(0);
    current_unit = hero;
    act_open_trade(0);
    ASSERT_EQ(act_give_item(scroll), 1);
    const u16 gift = exchange_lists[list_bag][0];
    ASSERT_NE(gift, 0);
    // Reopening writes the rows back first, so the gift reaches hero->bag[0] and the new rows show
    // it again.
    EXPECT_EQ(act_open_trade(0), 1);
    EXPECT_EQ(panel_mode, panel_exchange);
    EXPECT_EQ(hero->bag[0], gift);
    EXPECT_EQ(exchange_lists[list_bag][0], gift);
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(PeopleActions, WithoutASpeakerNoTradeOpens) {
    // Without a speaker the trade returns 0 and the map panel stays.
    EXPECT_EQ(act_open_trade(0), 0);
    EXPECT_EQ(panel_mode, panel_map);
}

}  // namespace
