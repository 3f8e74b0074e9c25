// The sample world's quest played with the mouse alone, twice: the prince's
// warrior takes the headman Кетиль's request (a journal line), leaves
// Kiringholm by its north road, crosses the world map to the forest thicket,
// fells the two robbers on its north path, comes home and is paid in coins,
// reputation and the governor's cup; the cup raises his charisma, so the
// herb-woman Марфа goes with him (a party of three); he buys a strong
// draught from the healer Малуша and drinks it, and Марфа brews balm from
// her white root in her jar on the mixing place. After every conversation
// the hero walks six cells away and nobody calls him back. The click fuzz's
// checks hold after every message, and the two runs give the same frames
// and the same world.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "items/item_types.h"
#include "support/harness/click_fuzz.h"
#include "support/harness/quest_steps.h"
#include "support/harness/sample_play.h"
#include "support/sample_run.h"
#include "sample/sample_world_places.h"
#include "units/units.h"

namespace {

using namespace test_support;
namespace pl = sample_world::places;

struct run_record : quest_record {
    std::string unfinished, faults;
};

run_record play_once() {
    run_record r;
    start_sample_run();
    scripted_player p;
    start_new_game(p, prince);
    play_the_quest(p, r);
    const watched_run run = run_watched(p, 150000);
    r.unfinished = run.unfinished;
    r.faults = run.fault;
    return r;
}

TEST(SampleWorldQuestRun, TheHeadmansRequestIsDoneAndPaidWithTheMouseAlone) {
    const run_record a = play_once();
    ASSERT_EQ(a.unfinished, "") << walks_away(a);
    EXPECT_EQ(a.faults, "");
    // Spoken to, the headman calls no more; the request is in the journal.
    EXPECT_FALSE(a.hailing_after_greeting);
    EXPECT_TRUE(a.asked_after_agreeing);
    EXPECT_TRUE(a.asked_in_journal_page);
    EXPECT_EQ(a.journal_entries, 2);  // the arrival and the request
    EXPECT_TRUE(a.robbers_fell);
    // Paid exactly what he promised; the journal moves on.
    EXPECT_EQ(a.money_after_report, a.money_before_report + pl::reward_coins);
    EXPECT_EQ(a.reputation_after_report, a.reputation_before_report + pl::reward_reputation);
    EXPECT_NE(a.cup, 0);
    EXPECT_TRUE(a.paid_in_journal);
    EXPECT_TRUE(a.asked_left_journal);
    // The cup: charisma + 10, and it is gone.
    EXPECT_EQ(a.charisma_after_cup, a.charisma_before_cup + 10);
    EXPECT_TRUE(a.cup_used_up);
    // Марфа makes a party of three.
    EXPECT_EQ(a.party_after_recruiting, 3);
    EXPECT_TRUE(a.marfa_joined_in_journal);
    // The draught: bought at the balanced price; dexterity, strength and
    // endurance up by its whole potency, the flask an empty jar.
    EXPECT_GT(a.price, 0);
    EXPECT_EQ(a.money_after_deal, a.money_before_deal - a.price);
    const i32 v = static_cast<i32>(a.potency);
    EXPECT_EQ(v, 3);
    for (const i32 attribute : {attr_dexterity, attr_strength, attr_endurance})
        EXPECT_EQ(a.base_after_drink[attribute], a.base_before_drink[attribute] + v) << attribute;
    EXPECT_EQ(a.base_after_drink[attr_charisma], a.base_before_drink[attr_charisma]);
    EXPECT_EQ(a.draught_type_after, type_empty_jar);
    // The brew: the jar holds balm of her skill's hundredth, the root is
    // gone and her skill grew by the recipe's gain.
    EXPECT_EQ(a.jar_type_after, type_healing_balm);
    EXPECT_FLOAT_EQ(a.balm_potency, static_cast<float>(a.mixing_skill_before) * 0.01f);
    EXPECT_TRUE(a.root_freed);
    EXPECT_EQ(a.mixing_skill_after, a.mixing_skill_before + 1);
    // After every conversation the hero walked away undisturbed.
    ASSERT_EQ(a.walks_away.size(), 4u);
    for (const walk_away_record& w : a.walks_away) {
        EXPECT_TRUE(w.reached) << w.after;
        EXPECT_FALSE(w.disturbed) << w.after;
    }

    // The same input gives the same run.
    const run_record b = play_once();
    EXPECT_EQ(b.unfinished, "");
    EXPECT_EQ(b.hashes, a.hashes);
    EXPECT_EQ(std::memcmp(&a.hero_at_end, &b.hero_at_end, sizeof(unit)), 0);
    EXPECT_EQ(std::memcmp(&a.marfa_at_end, &b.marfa_at_end, sizeof(unit)), 0);
}

}  // namespace
