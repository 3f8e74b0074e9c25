#pragma once
// The sample world's quest played with the mouse alone, step by step, each
// noting what it changed: the headman Кетиль's request (a journal line),
// the way to the forest thicket over the world map, the two robbers on its
// north path felled, the way home and the payment in coins, reputation and
// the governor's cup; the cup drunk, so that the herb-woman Марфа goes with
// the hero (a party of three); a strong draught bought from the healer
// Малуша and drunk; balm brewed by Марфа from her white root in her jar on
// the mixing place. After every conversation the hero walks six cells away
// and nobody calls him back.
#include <array>
#include <string>
#include <vector>

#include "base/types.h"
#include "support/harness/scripted_player.h"
#include "units/units.h"

namespace test_support {

// A walk away after a conversation: whether the hero got there, and whether
// a page opened or a talk order came on the way.
struct walk_away_record {
    std::string after;
    bool reached = false, disturbed = false;
};

struct quest_record {
    std::vector<u64> hashes;
    std::vector<walk_away_record> walks_away;
    // The request.
    bool hailing_after_greeting = true, asked_after_agreeing = false, asked_in_journal_page = false;
    i32 journal_entries = 0;
    // The thicket.
    bool robbers_fell = false;
    // The report.
    i32 money_before_report = 0, money_after_report = 0, reputation_before_report = 0, reputation_after_report = 0;
    bool paid_in_journal = false, asked_left_journal = false;
    u16 cup = 0;
    // The cup.
    i32 charisma_before_cup = 0, charisma_after_cup = 0;
    bool cup_used_up = false;
    // Марфа.
    i32 party_after_recruiting = 0;
    bool marfa_joined_in_journal = false;
    // The draught.
    u16 draught = 0;
    i32 money_before_deal = 0, money_after_deal = 0, price = 0;
    float potency = 0;
    std::array<u8, attribute_count> base_before_drink{}, base_after_drink{};
    i32 draught_type_after = 0;
    // The mixing.
    u16 jar = 0, root = 0;
    i32 mixing_skill_before = 0, mixing_skill_after = 0, jar_type_after = 0;
    float balm_potency = -1;
    bool root_freed = false;
    unit hero_at_end{}, marfa_at_end{};
};

// The prince's warrior: charisma 40, which the cup makes enough for Марфа
// and room for a third.
constexpr i32 prince = 3;

void take_the_request(scripted_player& p, quest_record& r);
// From Kiringholm by its north road and the world map into the thicket.
void go_to_the_thicket(scripted_player& p);
void fell_the_robbers(scripted_player& p, quest_record& r);
// By the thicket's north path and the world map back into Kiringholm.
void come_home_from_the_thicket(scripted_player& p);
void be_paid(scripted_player& p, quest_record& r);
void drink_from_the_cup(scripted_player& p, quest_record& r);
void recruit_marfa(scripted_player& p, quest_record& r);
void buy_the_draught(scripted_player& p, quest_record& r);
void drink_the_draught(scripted_player& p, quest_record& r);
// Ends with the character sheet closed again, the hero and Марфа noted.
void brew_balm(scripted_player& p, quest_record& r);

// All of the above in turn, from the request to the balm.
void play_the_quest(scripted_player& p, quest_record& r);

// How each walk away went, for the report of a run that stopped.
std::string walks_away(const quest_record& r);

}  // namespace test_support
