// Conversations from start to close: a small dialogue with a trader walked
// by its answers, the refusals at the start, the waits for a fade and for a
// journey resumed by the tick, and the victory at the last exit.
#include "script/conversation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/world_database.h"
#include "items/exchange.h"
#include "items/item_types.h"
#include "operation_spies.h"
#include "script/interpreter.h"
#include "script/script_data.h"
#include "script/script_ops.h"
#include "script_test.h"
#include "sound/sound.h"
#include "sound/sound_output.h"
#include "support/inventory_state.h"
#include "support/item_references.h"
#include "support/played_sounds.h"
#include "support/unit_records.h"
#include "ui/bag_strip.h"
#include "ui/frame.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "units/units.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/locations.h"

namespace {

using fixture::and_term;
using fixture::none;
using fixture::operation_word;
using fixture::state_word;
using fixture::with_bit_31;
using script_test::spied_operations;
using test_support::inventory_location;

// The trader's record; its person_id is also the dialogue id that starts at node 0, so
// talk_to(trader, trader_person) opens that dialogue.
constexpr i32 trader_index = 5, trader_person = 12;
constexpr i32 op_fade_out = 64, op_fade_in = 82, op_travel = 85, op_listen = 1;
constexpr i32 member_strip = 2;  // the unit id of the member whose bag strip is open

// This is a quest-state word with bit 31 raised. Run as a program word, it makes that state known,
// which the tests check with quest_state_known.
u32 set_state(i32 n) { return with_bit_31(state_word(n)); }
u32 op(i32 n, i32 argument = 0) { return operation_word(n, argument); }

class Conversation : public script_test::script_file {
protected:
    void SetUp() override {
        script_file::SetUp();
        test_support::reset_inventory_state();
        // Clear every slot before placing the hero and one member, so a test can see an opened
        // conversation leave the hero alone selected.
        for (unit*& entry : selection) entry = nullptr;
        selection[0] = hero;
        selection[1] = test_support::party_member();
        // The member is current and its strip is open. A test can then see an opening make the
        // hero current and close the strip, and a closing restore bag_strip_saved.
        current_unit = selection[1];
        bag_strip_unit = bag_strip_saved = member_strip;
        panel_mode = panel_map;
        script_wait = script_running;
        fade_level = fade_step = 0;
        speech_handle = -1;
        current_village = nullptr;
    }
    void TearDown() override {
        script_wait = script_running;
        fade_level = fade_step = 0;
        current_village = nullptr;
        speaker = nullptr;
        script_file::TearDown();
    }

    // A person of band 1 standing on the location; `post` 0 none, else its
    // post + 1 in the village there.
    unit* make_person(i32 index, u8 person_id, i32 post = 0) {
        // Group 1 becomes a band of one on inventory_location. Village 0 is placed there, so the
        // conversation finds it as script_village.
        unit* u = test_support::make_human(index);
        u->group_index = 1;
        u->person_id = person_id;
        groups[1].first_unit = static_cast<i16>(index);
        groups[1].count = 1;
        groups[1].location_id = inventory_location;
        villages[0].location = inventory_location;
        // Every post first gets 999, so no post names this record. Only a nonzero `post` then
        // names it, at index post - 1; for example, post_merchant + 1 fills
        // specialist[post_merchant].
        for (u16& slot : villages[0].specialist) slot = 999;
        if (post) villages[0].specialist[post - 1] = static_cast<u16>(index);
        current_village = &villages[0];
        return u;
    }

    // As the talk order does when the hero reaches the person.
    i32 talk_to(unit* u, i32 id) {
        // begin_conversation returns 1 when a page opens, and only then is the panel switched to
        // the dialogue.
        const i32 opened = begin_conversation(u, id);
        if (opened) panel_mode = panel_dialogue;
        return opened;
    }

    static std::vector<std::string> shown() {
        std::vector<std::string> out;
        // Slot 0 holds the line and slots 1 to answer_count hold its offered answers, hence the
        // inclusive bound. With three answers this yields four texts.
        for (i32 k = 0; k <= answer_count; ++k) out.emplace_back(text_of(dialogue_lines[k].text));
        return out;
    }
};

// ---------------------------------------------------------------- a trader's dialogue

// The trader greets a stranger (3) or a hero who took its job (10); the job
// sets quest state 21, whose text moves a cell of this location's map, and
// taking it sets state 20.
class TraderDialogue : public Conversation {
protected:
    unit* trader = nullptr;
    u16 goods = 0;
    void SetUp() override {
        Conversation::SetUp();
        // Node 0 is a branch node whose condition is state 20 known, so once the job is taken the
        // talk goes straight to 10. Node 1 has no condition, so it ends the group and otherwise
        // sends the talk to 3.
        script.node(0, {.next = 10, .condition = script.condition({and_term(state_word(20))})});
        script.node(1, {.next = 3});
        script.node(3, {.text = script.text("Greetings")});
        script.node(4, {.program = script.program({op(46)}), .text = script.text("Trade")});
        script.node(5, {.program = script.program({set_state(21)}), .next = 10, .text = script.text("Work?")});
        script.node(6, {.text = script.text("Farewell")});
        script.node(10, {.text = script.text("Work there is")});
        script.node(11, {.program = script.program({set_state(20)}),
                         .condition = script.condition({and_term(state_word(21))}),
                         .text = script.text("I take it")});
        script.node(12, {.text = script.text("Farewell")});
        script.start(trader_person, 0);
        // State 21's text carries a map directive. The answer test reads 0x2000 at cell (10, 20)
        // as soon as the state is set.
        script.state(21, script.text("MAP=7,10,20,0x2000"));
        load();
        // The trader holds village 0's merchant post, which makes operation 46 open a merchant
        // exchange.
        trader = make_person(trader_index, trader_person, post_merchant + 1);
        goods = test_support::new_item(category_melee, 102);
        // The goods are placed in slot 3, yet the merchant test expects them first in the
        // partner's goods list.
        villages[0].merchant_goods[3] = goods;
    }
};

TEST_F(TraderDialogue, ALineAndItsAnswersAreShownWithTheHeroAloneSelected) {
    // An open selects the hero alone, makes it current and closes the strip (0). It also records
    // the speaker, id, location and village.
    ASSERT_EQ(talk_to(trader, trader_person), 1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Greetings", "Trade", "Work?", "Farewell"}));
    EXPECT_EQ(current_node, 3);
    EXPECT_EQ(speaker, trader);
    EXPECT_EQ(dialogue_id, trader_person);
    EXPECT_EQ(script_location, inventory_location);
    EXPECT_EQ(script_village, &villages[0]);
    EXPECT_EQ(selection[0], hero);
    EXPECT_EQ(selection[1], nullptr);
    EXPECT_EQ(current_unit, hero);
    EXPECT_EQ(bag_strip_unit, 0);
}

TEST_F(TraderDialogue, AnswersSetAQuestStateAndChooseTheBranchOfTheNextConversation) {
    ASSERT_EQ(talk_to(trader, trader_person), 1);
    choose_answer(2);
    EXPECT_TRUE(quest_state_known(21));
    EXPECT_EQ(cell_at(10, 20), 0x2000u);  // its map directive, at once
    EXPECT_EQ(panel_mode, panel_dialogue);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Work there is", "I take it", "Farewell"}));

    choose_answer(1);  // no next link: the conversation closes
    EXPECT_TRUE(quest_state_known(20));
    EXPECT_EQ(panel_mode, panel_map);
    EXPECT_EQ(bag_strip_unit, bag_strip_saved);

    ASSERT_EQ(talk_to(trader, trader_person), 1);
    EXPECT_EQ(current_node, 10);
    choose_answer(2);
    EXPECT_EQ(panel_mode, panel_map);
}

TEST_F(TraderDialogue, TheTradeAnswerOpensTheExchangeScreenWithTheVillagesGoodsAndLeavesItOpen) {
    ASSERT_EQ(talk_to(trader, trader_person), 1);
    // Answer 1 is Trade, whose operation 46 opens the exchange. The exchange stays open after the
    // program, the village purse is used and the strip stays closed.
    choose_answer(1);
    EXPECT_EQ(panel_mode, panel_exchange);
    EXPECT_EQ(exchange_kind, exchange_kind_merchant);
    EXPECT_EQ(exchange_lists[list_partner_goods][0], goods);
    EXPECT_EQ(purse_speaker, village_purse);
    EXPECT_EQ(bag_strip_unit, 0);
}

TEST_F(TraderDialogue, AnyoneElseTradesFromItsOwnBag) {
    // With 999 in the merchant post, the trader trades as a plain person. Its bag's first item
    // heads the list and its own 70 coins are the purse.
    villages[0].specialist[post_merchant] = 999;
    trader->money = 70;
    trader->bag[0] = test_support::new_item(category_melee, 104);
    ASSERT_EQ(talk_to(trader, trader_person), 1);
    choose_answer(1);
    EXPECT_EQ(panel_mode, panel_exchange);
    EXPECT_EQ(exchange_kind, exchange_kind_partner);
    EXPECT_EQ(exchange_lists[list_partner_goods][0], trader->bag[0]);
    EXPECT_EQ(purse_speaker, 70);
}

TEST_F(TraderDialogue, TheTradeOperationWithoutASpeakerOpensNothing) {
    EXPECT_EQ(act_open_trade(0), 0);
    EXPECT_EQ(panel_mode, panel_map);
}

TEST_F(TraderDialogue, AnAnswerIsChosenOnlyWhileTheHeroLivesAndItIsOffered) {
    ASSERT_EQ(talk_to(trader, trader_person), 1);
    for (const i32 k : {0, 4, -1, 256}) {
        choose_answer(k);
        EXPECT_EQ(current_node, 3) << k;
    }
    hero->health = 0;
    choose_answer(2);
    EXPECT_EQ(current_node, 3);
    EXPECT_FALSE(quest_state_known(21));
}

// ---------------------------------------------------------------- starting

TEST_F(TraderDialogue, WhoCanBeTalkedTo) {
    struct row {
        const char* name;
        bool removed;
        i32 id;
        i32 panel;
        i32 opens;
    };
    const row rows[] = {
        {"a living person", false, trader_person, panel_map, 1},
        {"a removed person with a dialogue id of 10 or more", true, trader_person, panel_map, 0},
        {"a removed person below 10", true, 9, panel_map, 1},
        {"a removed person with a dialogue id of exactly 10", true, 10, panel_map, 0},
        {"a living person with a dialogue id of 10", false, 10, panel_map, 1},
        {"while the exchange screen is open", false, trader_person, panel_exchange, 0},
    };
    // Ids 9 and 10 start at node 0 like the trader's id, so only removal, the id and the panel
    // decide each row. The rows show a removed person refused from id 10 upward.
    dialogue_starts[9] = dialogue_starts[10] = 0;
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        trader->kind = r.removed ? kind_removed : 0;
        panel_mode = r.panel;
        // An open clears selection[1], so each row puts the member back and clears the speaker. A
        // refused row then shows both untouched.
        selection[1] = test_support::party_member();
        speaker = nullptr;
        EXPECT_EQ(begin_conversation(trader, r.id), r.opens);
        EXPECT_EQ(speaker, r.opens ? trader : nullptr);
        EXPECT_EQ(selection[1], r.opens ? nullptr : test_support::party_member());
    }
}

TEST_F(Conversation, AFirstNodeThatLeadsNowhereOpensNoPageAndBringsTheBagStripBack) {
    script.node(0, {.next = 5, .condition = script.condition({and_term(state_word(1))})});
    script.node(1, {});  // the branch's last node: no next link
    script.node(10, {.text = script.text("A line nobody answers")});
    script.start(3, 0);
    script.start(4, 10);
    load();
    for (const i32 id : {3, 4, 5}) {
        SCOPED_TRACE(id);
        bag_strip_unit = 0;
        EXPECT_EQ(talk_to(nullptr, id), 0);
        EXPECT_EQ(panel_mode, panel_map);
        EXPECT_NE(bag_strip_unit, 0);
        EXPECT_EQ(bag_strip_unit, bag_strip_saved);
    }
}

TEST_F(Conversation, AScriptedContainerTalksWithoutASpeaker) {
    constexpr i32 container = container_dialogue_base + 3;
    // The program sets speaker flag 2 and then state 30. Without a speaker, the program still
    // reaches the state word after the flag word.
    script.node(0, {.program = script.program({with_bit_31(fixture::flag_word(2)), set_state(30)}),
                    .text = script.text("A chest speaks")});
    script.node(1, {.text = script.text("Close it")});
    script.start(container, 0);
    load();
    speaker = &units[trader_index];
    ASSERT_EQ(talk_to(nullptr, container), 1);
    EXPECT_EQ(speaker, nullptr);
    EXPECT_TRUE(quest_state_known(30));
    choose_answer(1);
    EXPECT_EQ(panel_mode, panel_map);
}

// ---------------------------------------------------------------- answering

TEST_F(Conversation, ChoosingAnAnswerStopsTheLinesRecordingBeforeItsProgramRuns) {
    script.node(0, {.text = script.text("Line")});
    script.node(1, {.program = script.program({op(op_listen)}), .text = script.text("Answer")});
    script.start(3, 0);
    load();
    // Sound 5 is played as the line's recording, and its handle is kept in speech_handle. The
    // handle must be positive for the check to mean anything.
    test_support::open_recorded_sounds({5});
    speech_handle = play_sound(5, 0, 0, 0);
    ASSERT_GT(speech_handle, 0);
    spied_operations ops({op_listen});
    i32 speech_while_running = 0;
    // Capture speech_handle at the moment the answer's program runs. A value of -1 there shows the
    // recording was stopped before the program, and no sound buffer stays open.
    ops.on_call(op_listen, [&](i32) { speech_while_running = speech_handle; });
    ASSERT_EQ(talk_to(nullptr, 3), 1);
    choose_answer(1);
    EXPECT_EQ(speech_while_running, -1);
    EXPECT_EQ(sound_buffer_count, 0);
    test_support::close_recorded_sounds();
}

// Programs that open the trade and then give the hero a gift, which lies in
// the exchange screen's bag row alone: a line with answers that follows (the
// first line itself, or an answer's next) replaces the trade only once its
// rows are written back, so every gift reaches the bag.
TEST_F(Conversation, ALineAfterATradeWritesTheTradesRowsBackFirst) {
    // Operation 46 opens the trade, and operation 43 with argument 39 gives the hero an item of
    // type 39, which gifts() counts in the bag.
    const u16 trade_and_gift = script.program({op(46), op(43, 39)});
    script.node(0, {.program = trade_and_gift, .text = script.text("Take this")});
    script.node(1, {.program = trade_and_gift, .next = 3, .text = script.text("Thanks")});
    script.node(3, {.text = script.text("Anything else?")});
    script.node(4, {.text = script.text("Bye")});
    script.start(3, 0);
    load();
    unit* giver = make_person(trader_index, 3);
    auto gifts = [] {
        return std::count_if(hero->bag, hero->bag + bag_size, [](u16 i) { return i != 0 && items[i].type == 39; });
    };
    // The first line's own program runs on opening. After it, the page is the dialogue again, the
    // gift is in the bag and the strip is closed.
    ASSERT_EQ(talk_to(giver, 3), 1);
    EXPECT_EQ(panel_mode, panel_dialogue);
    EXPECT_EQ(gifts(), 1);
    EXPECT_EQ(bag_strip_unit, 0);
    EXPECT_EQ(test_support::item_reference_faults(), "");
    choose_answer(1);
    EXPECT_EQ(current_node, 3);
    EXPECT_EQ(panel_mode, panel_dialogue);
    EXPECT_EQ(gifts(), 2);
    EXPECT_EQ(test_support::item_reference_faults(), "");
}

TEST_F(Conversation, ClosingStopsASpeakerKeptListening) {
    script.node(0, {.text = script.text("Line")});
    script.node(1, {.text = script.text("Bye")});
    script.start(3, 0);
    load();
    // With a wait timer of 4, the closing puts the listener back to idle; with 0, its mode stays
    // listening. Only the low nibble of mode is compared.
    for (const u8 timer : {u8{4}, u8{0}}) {
        SCOPED_TRACE(+timer);
        unit* listener = make_person(trader_index, 3);
        listener->mode = unit_mode_listen;
        listener->wait_timer = timer;
        ASSERT_EQ(talk_to(listener, 3), 1);
        choose_answer(1);
        EXPECT_EQ(panel_mode, panel_map);
        EXPECT_EQ(listener->mode & mode_low_nibble, timer ? unit_mode_idle : unit_mode_listen);
    }
}

// ---------------------------------------------------------------- waiting

// Stand-ins for the fade operations and the journey, doing to the wait and
// the page what they do.
class Waits : public Conversation {
protected:
    spied_operations ops{{op_fade_out, op_fade_in, op_travel}};
    void SetUp() override {
        Conversation::SetUp();
        // Fade-out raises the level, steps upward and leaves the script waiting for the fade.
        ops.on_call(op_fade_out, [](i32) {
            fade_level = 1;
            fade_step = 1;
            script_wait = script_waits_for_fade;
        });
        ops.on_call(op_fade_in, [](i32) {
            fade_step = -1;
            script_wait = script_waits_for_fade;
        });
        // The journey leaves the location (-1), shows the world map and makes the script wait for
        // the journey rather than a fade.
        ops.on_call(op_travel, [](i32) {
            script_wait = script_waits_for_journey;
            current_location = -1;
            panel_mode = panel_world_map;
        });
    }
    // The frame brings the fade to its end.
    static void fade_ends() { fade_step = 0; }
};

TEST_F(Waits, ALineWaitsForTheFadeOutThenForTheFadeInAndGoesOnToItsNextLine) {
    // The program fades out, sets 22, fades in and sets 23. Each fade halts it, and only a tick
    // after that fade ends resumes it at the next word.
    script.node(0, {.program = script.program({op(op_fade_out), set_state(22), op(op_fade_in), set_state(23)}),
                    .next = 5,
                    .text = script.text("Night falls")});
    script.node(1, {.text = script.text("Wait")});
    script.node(5, {.text = script.text("Morning")});
    script.node(6, {.text = script.text("Go")});
    script.start(3, 0);
    load();
    ASSERT_EQ(talk_to(nullptr, 3), 1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Night falls", "Wait"}));
    EXPECT_EQ(script_wait, script_waits_for_fade);

    choose_answer(1);  // nothing can be chosen while the program waits
    continue_conversation_tick();  // the fade still steps
    // fade_step is still 1, so the tick leaves the program halted before state 22.
    EXPECT_EQ(current_node, 0);
    EXPECT_FALSE(quest_state_known(22));

    fade_ends();
    continue_conversation_tick();
    EXPECT_TRUE(quest_state_known(22));
    EXPECT_FALSE(quest_state_known(23));
    EXPECT_EQ(script_wait, script_waits_for_fade);
    EXPECT_EQ(current_node, 0);

    continue_conversation_tick();  // fading in
    fade_ends();
    continue_conversation_tick();
    EXPECT_TRUE(quest_state_known(23));
    EXPECT_EQ(script_wait, script_running);
    EXPECT_EQ(panel_mode, panel_dialogue);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Morning", "Go"}));
}

TEST_F(Waits, AfterTheFadeALineWithoutANextLinkCloses) {
    script.node(0, {.program = script.program({op(op_fade_out)}), .text = script.text("Dark")});
    script.node(1, {.text = script.text("Wait")});
    script.start(3, 0);
    load();
    ASSERT_EQ(talk_to(nullptr, 3), 1);
    // The tick after the fade resumes the program, which finishes without a next link, so the talk
    // closes as an answer without next would.
    fade_ends();
    continue_conversation_tick();
    EXPECT_EQ(panel_mode, panel_map);
    EXPECT_NE(bag_strip_unit, 0);
    EXPECT_EQ(bag_strip_unit, bag_strip_saved);
}

TEST_F(Waits, AJourneyResumesOnTheNextTickAndItsPageStaysUnlessTheNodeGoesOn) {
    // Operation 85 with argument 2 starts the journey and halts the program before state 24.
    const u16 journey = script.program({op(op_travel, 2), set_state(24)});
    script.node(0, {.text = script.text("Shall we go?")});
    script.node(1, {.program = journey, .text = script.text("Go and stay")});
    script.node(2, {.program = journey, .next = 5, .text = script.text("Go and talk")});
    script.node(5, {.text = script.text("We are there")});
    script.node(6, {.text = script.text("Good")});
    script.start(3, 0);
    load();
    struct row {
        i32 answer;
        i32 panel;
    };
    for (const row r : {row{1, panel_world_map}, row{2, panel_dialogue}}) {
        SCOPED_TRACE(r.answer);
        quest_states[24].flags = 0;
        ASSERT_EQ(talk_to(nullptr, 3), 1);
        choose_answer(r.answer);
        EXPECT_EQ(script_wait, script_waits_for_journey);
        EXPECT_FALSE(quest_state_known(24));
        continue_conversation_tick();
        EXPECT_TRUE(quest_state_known(24));
        EXPECT_EQ(script_wait, script_running);
        EXPECT_EQ(panel_mode, r.panel);
    }
}

TEST_F(Waits, NothingWaitsNothingResumes) {
    script.node(0, {.text = script.text("Line")});
    script.node(1, {.text = script.text("Answer")});
    script.start(3, 0);
    load();
    ASSERT_EQ(talk_to(nullptr, 3), 1);
    fade_ends();
    continue_conversation_tick();
    EXPECT_EQ(panel_mode, panel_dialogue);
    EXPECT_EQ(current_node, 0);
}

// ---------------------------------------------------------------- the victory

TEST_F(Conversation, TheLastExitOfTheStoryIsWonOnce) {
    struct row {
        const char* name;
        i8 hero_class;
        i32 location;
        bool state_set;
        i32 won;
    };
    const row rows[] = {
        {"the first class at the end with the last quest done", 1, 19, true, 1},
        {"another class", 0, 19, true, 0},
        {"another location", 1, 18, true, 0},
        {"the last quest not done", 1, 19, false, 0},
    };
    // An empty script is enough, since only the hero's class, the location and quest state 1
    // decide.
    load();
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        hero->body_type = r.hero_class;
        current_location = r.location;
        quest_states[1].flags = r.state_set ? quest_state_set : 0;
        EXPECT_EQ(check_victory_exit(), r.won);
        // A win clears quest state 1, so the state stays known only where the row set it and no
        // win came.
        EXPECT_EQ(quest_state_known(1), r.state_set && !r.won);
        // The second check fails in every row. After a win, state 1 is no longer known, and
        // otherwise nothing has changed.
        EXPECT_EQ(check_victory_exit(), 0);  // once
    }
}

}  // namespace
