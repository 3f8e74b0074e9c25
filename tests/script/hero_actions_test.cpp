// The actions on the hero's own numbers, the script's village, the
// speaker's band, healing, the fades and the victory.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "band_world.h"
#include "items/item_types.h"
#include "operation_spies.h"
#include "script/action_support.h"
#include "script/conversation.h"
#include "script/interpreter.h"
#include "script/script_data.h"
#include "script/script_ops.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "support/script_builder.h"
#include "support/unit_records.h"
#include "ui/frame.h"
#include "ui/panels.h"
#include "units/character_rules.h"
#include "units/units.h"
#include "village/buildings.h"
#include "village/villages.h"

using namespace band_world;

namespace {

class HeroActions : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    // Puts back the script wait, the fade and the speaker after every test, so the next test
    // starts with the conversation running, no fade and no speaker.
    void TearDown() override {
        script_wait = script_running;
        fade_level = fade_step = 0;
        speaker = nullptr;
    }
};

// Calls an action by its operation number, so each case checks that the number leads to the right
// handler as well as what the action does.
i32 run_op(i32 op, i32 n) { return script_op_table[op](n); }

// ---------------------------------------------------------------- the hero's numbers

struct hero_case {
    const char* what;
    i32 op, n;
    // Sets the starting value after the per-case reset.
    std::function<void()> arrange;
    // Reads the number the action should change, widened to i64 so that bytes, shorts and the
    // 32-bit reputation all compare the same way.
    std::function<i64()> read;
    i64 before, after;
    // What the action itself returns.
    i32 result;
};

TEST_F(HeroActions, TheHerosMagicAttributesSkillsReputationAndExperience) {
    // Item number 33 of the special category, put in the first bag slot to ward off one magic
    // change.
    constexpr i32 hare_tail = 33;
    auto magic = [] { return static_cast<i64>(hero->innate_magic); };
    auto set_magic = [](i8 m) { return [m] { hero->innate_magic = m; }; };
    auto with_tail = [](i8 m) {
        return [m] {
            hero->innate_magic = m;
            hero->bag[0] = test_support::new_item(category_special, hare_tail);
        };
    };
    auto base = [](i32 a) { return [a] { return static_cast<i64>(hero->base_attributes[a]); }; };
    auto set_base = [](i32 a, u8 v) { return [a, v] { hero->base_attributes[a] = v; }; };
    auto skill = [](i32 s) { return [s] { return static_cast<i64>(hero->skills[s]); }; };
    auto set_skill = [](i32 s, u8 v) { return [s, v] { hero->skills[s] = v; }; };
    auto fame = [] { return static_cast<i64>(reputation); };
    auto set_fame = [](i32 v) { return [v] { reputation = v; }; };
    // Worked examples: 42 with 4 on magic 1 gives 1|4 = 5; with the tail in the bag an argument of
    // exactly 2 is refused (returns 0, magic stays 1), but 6 still gives 1|6 = 7; 52 with 6 on 7
    // gives 7 & ~6 = 1; reputation INT_MAX-5 plus 100 stops at INT_MAX; skills stay within 0..100
    // and charisma stops at 150.
    const hero_case cases[] = {
        {"42 adds magic bits", 42, 4, set_magic(1), magic, 1, 5, 1},
        {"42 with 2 and the hare's tail in the bag", 42, 2, with_tail(1), magic, 1, 1, 0},
        {"42 with 6 and the hare's tail: only 2 alone is warded", 42, 6, with_tail(1), magic, 1, 7, 1},
        {"52 clears magic bits", 52, 6, set_magic(7), magic, 7, 1, 1},
        {"49 adds reputation", 49, -30, set_fame(10), fame, 10, -20, 1},
        {"49 keeps reputation within its 32 bits", 49, 100, set_fame(INT_MAX - 5), fame, INT_MAX - 5, INT_MAX, 1},
        {"51 trains the deadly strike up to 100", 51, 10, set_skill(skill_deadly_strike, 95),
         skill(skill_deadly_strike), 95, 100, 1},
        {"51 lowers it to 0 at most", 51, -10, set_skill(skill_deadly_strike, 3), skill(skill_deadly_strike), 3, 0,
         1},
        {"59 adds dexterity", 59, 5, set_base(attr_dexterity, 50), base(attr_dexterity), 50, 55, 1},
        {"65 adds charisma up to 150", 65, 5, set_base(attr_charisma, 148), base(attr_charisma), 148, 150, 1},
        {"71 takes intelligence down to 0", 71, -10, set_base(attr_intelligence, 3), base(attr_intelligence), 3, 0,
         1},
        {"63 gives experience and a level", 63, 150,
         [] {
             // With level 1 and 100 points to the next level, a gift of 150 crosses the threshold
             // once, so the level goes to 2.
             hero->level = 1;
             hero->next_level_experience = 100;
         },
         [] { return static_cast<i64>(hero->level); }, 1, 2, 1},
    };
    for (const hero_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh world, so no earlier case's changes leak in.
        reset();
        // Reputation is zeroed here and again after the loop, so neither a case nor a later test
        // sees a leftover value.
        reputation = 0;
        c.arrange();
        // Proves the arrange step took effect, so the after value really comes from the action.
        EXPECT_EQ(c.read(), c.before);
        EXPECT_EQ(run_op(c.op, c.n), c.result);
        EXPECT_EQ(c.read(), c.after);
    }
    reputation = 0;
}

TEST_F(HeroActions, IdentifyingTeachesTheHeroOncePerItem) {
    const u16 a = test_support::new_item(category_melee, 102), b = test_support::new_item(category_melee, 103);
    // The top bit is set on both items; identifying clears the whole field to 0.
    items[a].enchant_levels = 0x8000;
    items[b].enchant_levels = 0x8000;
    hero->bag[0] = a;
    hero->equipment[slot_main_hand] = b;
    hero->skills[skill_identification] = 10;
    EXPECT_EQ(act_identify_items(0), 1);
    EXPECT_EQ(items[a].enchant_levels, 0);
    EXPECT_EQ(items[b].enchant_levels, 0);
    // Two items identified, and the skill rises one point for each: 10 to 12.
    EXPECT_EQ(hero->skills[skill_identification], 12);
}

struct health_case {
    const char* what;
    i16 health;
    i8 action;
    i32 n;
    i16 after;
    bool dying;
};

TEST_F(HeroActions, HealthIsAddedInPointsUpToFullAndAtZeroTheHeroDies) {
    // Health counts 16 per point, and full is 1600 here. So 10 points turn 800 into 960, and -50
    // points turn 800 into exactly 0, which starts the dying. A gift of 30000 points, times 16,
    // does not fit 16 bits, yet the result is still full health.
    const health_case cases[] = {
        {"a few points", 800, action_stand, 10, 960, false},
        {"more than full", 1500, action_stand, 100, 1600, false},
        {"a gift too large for 16 bits heals to full", 1600, action_stand, 30000, 1600, false},
        {"exactly to zero", 800, action_stand, -50, 0, true},
        {"a large negative gift kills", 1600, action_stand, -32768, 0, true},
        {"a dying hero neither heals nor dies again", 0, action_dying_second, 50, 0, false},
    };
    for (const health_case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        hero->health = c.health;
        hero->action = c.action;
        EXPECT_EQ(act_add_health(c.n), 1);
        EXPECT_EQ(hero->health, c.after);
        // Any of the three dying actions counts as dying.
        const bool dying_now = hero->action == action_dying || hero->action == action_dying_second ||
                               hero->action == action_dying_third;
        // Dying is expected only when the hero started standing, so a hero already dying is not
        // counted as dying again.
        EXPECT_EQ(dying_now && c.action == action_stand, c.dying);
    }
}

// ---------------------------------------------------------------- the village

TEST_F(HeroActions, TheVillagesLevelAndDeal) {
    village& v = the_village();
    hero->money = 100;
    // The level is stored as a byte, so 258 becomes 2.
    EXPECT_EQ(act_set_village_level(258), 1);
    EXPECT_EQ(v.level, 2);  // a byte

    // The deal answers 0 whatever it did.
    EXPECT_EQ(act_village_deal(1), 0);
    // A deal of 1 sets the deal flag and raises the money from 100 to 1100. A deal of 0 clears the
    // flag and takes it from 1100 to -100.
    EXPECT_EQ(v.village_flags & village_deal, village_deal);
    EXPECT_EQ(i32{hero->money}, 1100);
    EXPECT_EQ(act_village_deal(0), 0);
    EXPECT_EQ(v.village_flags & village_deal, 0);
    EXPECT_EQ(i32{hero->money}, -100);  // it may go below 0
    // Both directions stop at the limits of a 32-bit int rather than wrapping.
    hero->money = INT_MAX - 10;
    act_village_deal(5);
    EXPECT_EQ(i32{hero->money}, INT_MAX);
    hero->money = INT_MIN + 10;
    act_village_deal(0);
    EXPECT_EQ(i32{hero->money}, INT_MIN);

    // Without a script village, both actions return 0 and neither the money nor the level changes.
    script_village = nullptr;
    hero->money = 100;
    EXPECT_EQ(act_set_village_level(4), 0);
    EXPECT_EQ(act_village_deal(1), 0);
    EXPECT_EQ(i32{hero->money}, 100);
    EXPECT_EQ(v.level, 2);
}

struct building_case {
    const char* what;
    i32 n;
    i32 result;
    // Expected timers for slots 0-11 after the action.
    i16 timers[12];  // slots 0-11 afterwards
};

// Defence slots start at index 7 plus the number of extra slots: with 2 extra slots they are 9-11,
// and with 110 (below) they are 117-121.
TEST_F(HeroActions, StartingABuildingSetsItsSlotsTimerFromItsType) {
    // Slot 5 a pier (type 14: 1 a stage), slot 2 a shop (type 5: 18), slot 3
    // nothing planned; two extra slots, then three defence slots: a palisade
    // (20: 12), nothing planned, a tower (39: 6).
    const building_case cases[] = {
        {"105 is the pier", 105, 1, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {"a fixed slot", 2, 1, {0, 0, 18, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a fixed slot with nothing planned", 3, 0, {}},
        {"7 or more: every defence slot with a building planned", 7, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 0, 6}},
        {"any number above 6", 60, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 0, 6}},
        {"a negative slot", -1, 0, {}},
    };
    for (const building_case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        village& v = the_village();
        // Every slot is first cleared to the same unplanned record, so only the types set below
        // count as planned buildings.
        for (building_slot& s : v.slots) s = building_slot{-1, 0, 0, 0, 0};
        v.slots[2].type = 5;
        v.slots[5].type = 14;
        v.extra_slots = 2;
        v.defence_slots = 3;
        v.slots[9].type = 20;
        v.slots[11].type = 39;
        EXPECT_EQ(act_start_building(c.n), c.result);
        // All twelve timers are checked, so a timer started in the wrong slot also fails the case.
        for (i32 k = 0; k < 12; ++k) EXPECT_EQ(v.slots[k].timer, c.timers[k]) << "slot " << k;
    }
    // With no script village, even a planned fixed slot is not started.
    script_village = nullptr;
    EXPECT_EQ(act_start_building(2), 0);
}

TEST_F(HeroActions, DefenceSlotsPastTheRecordAreNotReached) {
    village& v = the_village();
    v.extra_slots = 110;
    v.defence_slots = 5;  // slots 117-121: only 117 and 118 exist
    // Every slot is planned, so the only limit is the record's own length: the defence loop stops
    // after slot 118, and slot 116, an extra slot, is not touched.
    for (building_slot& s : v.slots) s.type = 20;
    EXPECT_EQ(act_start_building(7), 1);
    EXPECT_EQ(v.slots[117].timer, 12);
    EXPECT_EQ(v.slots[118].timer, 12);
    EXPECT_EQ(v.slots[116].timer, 0);
}

// ---------------------------------------------------------------- the speaker's band

TEST_F(HeroActions, AttackingTheSpeakerSetsBothGroupsOnEachOther) {
    speaker = stranger(1);
    // With argument 0 the band's hostility goes from 0x40 to 0x41.
    groups[band_group].hostility = 0x40;
    // Attacking drops hold position but keeps the weapons drawn; the old target is cleared, and
    // the path is cut after its first step.
    hero->flags = unit_flag_hold_position | unit_flag_weapons_drawn;
    hero->target = 7;
    EXPECT_EQ(act_attack_speaker(0), 1);
    EXPECT_EQ(groups[band_group].enemy_group, player_group_index);
    EXPECT_EQ(groups[band_group].alarm, 1);
    EXPECT_EQ(groups[band_group].hostility, 0x41);
    EXPECT_EQ(groups[0].enemy_group, band_group);
    EXPECT_EQ(groups[0].alarm, 1);
    EXPECT_EQ(hero->target, 0);
    EXPECT_EQ(hero->mode, order_attack);
    EXPECT_EQ(hero->path[1], path_end);
    EXPECT_EQ(hero->flags, unit_flag_weapons_drawn);
    EXPECT_EQ(the_village().village_flags, 0);  // a band that does not defend the village

    // When the speaker is a villager, the village group turns hostile (0x20 with argument 0x1F),
    // and the village is flagged hostile too.
    speaker = villager(0);
    EXPECT_EQ(act_attack_speaker(0x1F), 1);
    EXPECT_EQ(groups[village_group].hostility, 0x20);
    EXPECT_EQ(the_village().village_flags & village_hostile, village_hostile);
}

TEST_F(HeroActions, TheSpeakersMagicAndItsBandsHostility) {
    speaker = stranger(0);
    speaker->innate_magic = 7;
    // Clearing bits 5 from 7 leaves 7 & ~5 = 2.
    EXPECT_EQ(act_clear_speaker_magic(5), 1);
    EXPECT_EQ(speaker->innate_magic, 2);
    groups[band_group].hostility = 0x01;
    // The argument is cut to a byte, 0x20, and the hostility goes from 0x01 to 0x21.
    EXPECT_EQ(act_set_band_hostility(0x120), 1);
    EXPECT_EQ(groups[band_group].hostility, 0x21);  // a byte
}

TEST_F(HeroActions, WithoutASpeakerTheSpeakerActionsDoNothing) {
    // Operations 45, 57, 62 and 68 all need a speaker; here none is set, so each returns 0.
    const i32 speaker_ops[] = {45, 57, 62, 68};
    // Snapshots are compared byte for byte afterwards, so any stray write to the hero or the party
    // group is caught.
    const unit hero_before = *hero;
    const group party_before = groups[0];
    for (const i32 op : speaker_ops) EXPECT_EQ(run_op(op, 3), 0) << op;
    EXPECT_EQ(std::memcmp(hero, &hero_before, sizeof(unit)), 0);
    EXPECT_EQ(std::memcmp(&groups[0], &party_before, sizeof(group)), 0);
}

// ---------------------------------------------------------------- healing

struct heal_case {
    const char* what;
    i32 op;
    bool with_speaker;
    u8 healer_skill;      // the speaker's for 66 and 67, the hero's for 68
    // Starting health of the hero, of the party member and of stranger 0, who is the speaker when
    // there is one.
    i16 hero_health, member_health, speaker_health;
    i16 hero_after, member_after, speaker_after;
    // The healer's healing skill afterwards.
    u8 skill_after;
};

TEST_F(HeroActions, HealingBringsHealthUpToTheHealersSkillAndTeachesHim) {
    // Health is raised to 16 times the skill as it stands after that heal. With skill 50, the hero
    // gets 51 × 16 = 816; in 67 the member then gets 52 × 16 = 832. Anyone already at or above
    // that mark is skipped and teaches nothing. A healer at 100 heals to full (1600) and learns no
    // more. With no speaker, 66 and 67 heal straight to full.
    const heal_case cases[] = {
        {"66: skill 50 heals the hero to 51 points", 66, true, 50, 400, 400, 1600, 816, 400, 1600, 51},
        {"66: a hero above the skill is left alone", 66, true, 50, 900, 400, 1600, 900, 400, 1600, 50},
        {"66: a healer of 100 learns no more", 66, true, 100, 400, 400, 1600, 1600, 400, 1600, 100},
        {"66 without a speaker: full health", 66, false, 0, 400, 400, 1600, 1600, 400, 1600, 0},
        {"67: each wounded member, the skill rising each time", 67, true, 50, 400, 500, 1600, 816, 832, 1600, 52},
        {"67: only those below the skill", 67, true, 50, 400, 1000, 1600, 816, 1000, 1600, 51},
        {"67 without a speaker: everyone full", 67, false, 0, 400, 500, 1600, 1600, 1600, 1600, 0},
        {"68: the hero heals the speaker", 68, true, 30, 1600, 1600, 100, 1600, 1600, 496, 31},
        {"68: a speaker above the hero's skill is left alone", 68, true, 30, 1600, 1600, 900, 1600, 1600, 900, 30},
    };
    for (const heal_case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        // For 68 the hero is the healer, so the skill is set and checked on the hero; otherwise it
        // is stranger 0.
        unit* healer_unit = c.op == 68 ? hero : stranger(0);
        // Stranger 0 still has its health set when there is no speaker, so the cases also prove
        // that a unit which is not the speaker is left alone.
        speaker = c.with_speaker ? stranger(0) : nullptr;
        healer_unit->skills[skill_healing] = c.healer_skill;
        hero->health = c.hero_health;
        member()->health = c.member_health;
        stranger(0)->health = c.speaker_health;
        EXPECT_EQ(run_op(c.op, 0), 1);
        EXPECT_EQ(hero->health, c.hero_after);
        EXPECT_EQ(member()->health, c.member_after);
        EXPECT_EQ(stranger(0)->health, c.speaker_after);
        EXPECT_EQ(healer_unit->skills[skill_healing], c.skill_after);
    }
}

TEST_F(HeroActions, ThePartysHealingPassesOverTheDead) {
    speaker = stranger(0);
    speaker->skills[skill_healing] = 50;
    // A dead, removed member stays at 0, both when a speaker heals and when there is no speaker,
    // though with no speaker the living would be healed to full.
    member()->health = 0;
    member()->action = action_dead;
    member()->kind = kind_removed;
    EXPECT_EQ(act_speaker_heals_party(0), 1);
    EXPECT_EQ(member()->health, 0);
    speaker = nullptr;
    act_speaker_heals_party(0);
    EXPECT_EQ(member()->health, 0);
}

// ---------------------------------------------------------------- fades and the victory

TEST_F(HeroActions, TheFadeOutDarkensTheMapAndWaits) {
    // Fading out starts the level at 1 with a step of 1 and makes the script wait for the fade.
    EXPECT_EQ(act_fade_out(0), 1);
    EXPECT_EQ(fade_level, 1);
    EXPECT_EQ(fade_step, 1);
    EXPECT_EQ(script_wait, script_waits_for_fade);
}

// The frame steps the fade to its end (up to 10, or down to 0).
void step_fade_to_its_end() {
    // Adds the step each frame until the level reaches black or 0, then stops the step, which ends
    // the wait.
    while (fade_step != 0) {
        fade_level += fade_step;
        if (fade_level >= fade_black || fade_level <= 0) fade_step = 0;
    }
}

TEST_F(HeroActions, AFadeOutThenAFadeInMakeTheProgramWaitTwice) {
    // Free indexes in the global program pool, the dialogue graph and the quest states, chosen so
    // they do not meet other tests' data.
    constexpr i32 first_word = 9000, node = 15000, state = 250;
    script_test::spied_operations ops{{82}};
    // Operation 82 is spied on to act as a fade-in: it steps the level back down and makes the
    // script wait again.
    ops.on_call(82, [](i32) {
        fade_step = -1;
        script_wait = script_waits_for_fade;
    });
    // The program is: fade out (the real operation 64), then the fade-in, then setting state 250
    // (bit 31 sets it), then the end.
    program_words[first_word] = fixture::operation_word(64, 0);
    program_words[first_word + 1] = fixture::operation_word(82, 0);
    program_words[first_word + 2] = fixture::with_bit_31(fixture::state_word(state));
    program_words[first_word + 3] = script_end_word;
    // The node leads nowhere, so after the program the conversation ends and the panel goes back
    // to the map.
    dialogue_graph[node].next = script_none;
    current_node = node;
    panel_mode = panel_dialogue;

    run_program(first_word);
    EXPECT_EQ(script_wait, script_waits_for_fade);
    // A tick during the fade-out does not resume the program.
    continue_conversation_tick();
    EXPECT_TRUE(ops.called().empty());  // still fading out

    step_fade_to_its_end();
    EXPECT_EQ(fade_level, fade_black);
    // Once the map is black, the tick resumes at operation 82, which suspends the program again
    // before the state is set.
    continue_conversation_tick();
    EXPECT_EQ(ops.called(), std::vector<i32>{82});
    EXPECT_EQ(script_wait, script_waits_for_fade);  // waiting again, now for the light
    EXPECT_FALSE(quest_state_known(state));

    step_fade_to_its_end();
    EXPECT_EQ(fade_level, 0);
    // After the light returns, the program runs to its end: the state is set and the dialogue
    // panel closes.
    continue_conversation_tick();
    EXPECT_EQ(script_wait, script_running);
    EXPECT_TRUE(quest_state_known(state));
    EXPECT_EQ(panel_mode, panel_map);

    // The global words, the node and the state are put back, so later tests do not read this
    // program.
    std::memset(&program_words[first_word], 0, 4 * sizeof program_words[0]);
    dialogue_graph[node] = dialogue_node{};
    quest_state_at(state)->flags = 0;
}

TEST_F(HeroActions, TheVictoryVideoIsNamedByTheHerosClass) {
    const std::pair<i32, std::string> names[] = {
        {1, "WIN1.AVI"}, {3, "WIN3.AVI"}, {0, "WINM.AVI"}, {2, "WINM.AVI"}, {-1, "WIN-1.AVI"}, {-128, "WINM.AVI"},
    };
    for (const auto& [hero_class, want] : names) {
        // The buffer has exactly the size the name function is declared to fill.
        char name[victory_video_name_size];
        victory_video_name(hero_class, name);
        EXPECT_EQ(std::string(name), want) << hero_class;
    }
}

TEST_F(HeroActions, TheVictoryCountsTheGameAsWonAndGoesOnToTheMenu) {
    hero->body_type = 1;
    game_mode = mode_in_game;
    EXPECT_EQ(act_win_video(0), 1);
    // -1 marks the game as won, and the next mode is the menu.
    EXPECT_EQ(game_in_progress, -1);
    EXPECT_EQ(return_mode, mode_enter_menu);
    // The mode globals are put back for later tests.
    game_mode = mode_in_game;
    game_in_progress = 1;
    return_mode = mode_in_game;
}

}  // namespace
