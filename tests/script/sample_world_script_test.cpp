// The sample world's script against its world: it is read within its
// arrays, every person who talks has a dialogue and every dialogue a person,
// the states the headman's answer sets open his yard's gate on Kiringholm's
// map, at once and again on every entry, and the quest's branches answer the
// world: the headman pays once the thicket's robbers lie, Марфа goes only
// with a hero of charisma enough, the healer heals only the wounded, and the
// headman's second request ends the story once Dubki is won back and the
// clan's camp has gone; the camp's men leave when told to once it gave up,
// and the clan sends no more riders. (The whole runs of the sample world
// play the quest with the mouse.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/world_database.h"
#include "script/conversation.h"
#include "script/interpreter.h"
#include "script/quest_states.h"
#include "script/script_data.h"
#include "platform/headless/headless.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/winmain.h"
#include "sample/sample_world_clan.h"
#include "sample/sample_world_catalogue.h"
#include "sample/sample_world_places.h"
#include "sample/sample_world_script.h"
#include "sample/sample_world_world.h"
#include "units/character_rules.h"
#include "support/script_walk.h"
#include "ui/frame.h"
#include "script/script_ops.h"
#include "village/garrison.h"
#include "village/raiders.h"
#include "support/harness/sample_world_fixture.h"
#include "units/units.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/location_map.h"
#include "world/locations.h"
#include "world/map_file.h"
#include "world/path_search.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

namespace sw = sample_world;
namespace pl = sample_world::places;
namespace folk = sample_world::folk;
namespace nodes = sample_world::script_nodes;

class SampleWorldScript : public test_support::sample_world_test {
protected:
    void enter_village() {
        ASSERT_EQ(read_location_map(pl::village), map_read_ok);
        resolve_location_sprites();
        current_location = pl::village;
        current_village = find_village(pl::village);
        apply_known_quest_states();
    }
    void TearDown() override {
        current_village = nullptr;
        speaker = nullptr;
        game_in_progress = 0;
        return_mode = 0;
        sample_world_test::TearDown();
    }
    // The person's conversation begun, as the talk order does; the line it
    // shows (none when it opened nothing).
    static i32 talk_to(i32 unit_index) {
        unit* u = &units[unit_index];
        return begin_conversation(u, u->person_id) == 1 ? current_node : -1;
    }
    static i32 items_of_type(const unit& u, i32 type) {
        return static_cast<i32>(
            std::count_if(u.bag, u.bag + bag_size, [type](u16 i) { return i != 0 && items[i].type == type; }));
    }
    // Whether a walker gets from the chest in the headman's yard to the cell
    // three steps out of its gate.
    static bool yard_open(const sw::village_layout& v) {
        const sw::cell outside = sw::step(v.gate, dir_south_west, 3);
        u8 path[path_slots];
        const path_query q{v.chest.stand.row, v.chest.stand.col, outside.row, outside.col, 0,
                           cell_blocked,      walker_mask};
        return search_path(path, q) > 0;
    }
};

TEST_F(SampleWorldScript, IsWalkedWithinItsArrays) {
    quit_requested = 0;
    fixture::walk_script();
    EXPECT_EQ(quit_requested, 0);
}

TEST_F(SampleWorldScript, EveryTalkingPersonHasADialogueAndEveryDialogueAPerson) {
    std::vector<i32> people;
    for (i32 g = 0; g < group_count; ++g)
        for (i32 k = 0; k < groups[g].count; ++k) {
            const unit& u = units[groups[g].first_unit + k];
            // The companion has a person number for his voice alone.
            if (u.person_id == 255 || u.person_id == pl::companion_person) continue;
            EXPECT_NE(dialogue_start(u.person_id), script_none) << i32{u.person_id};
            people.push_back(u.person_id);
        }
    for (i32 id = 0; id < dialogue_count; ++id) {
        if (dialogue_start(id) == script_none) continue;
        EXPECT_NE(std::find(people.begin(), people.end(), id), people.end()) << id;
    }
    // The trader, the headman, Марфа, the healer, and the camp's two men, who
    // speak for the clan with one voice.
    EXPECT_EQ(people.size(), 6u);
    EXPECT_EQ(std::count(people.begin(), people.end(), sw::clan::clansman_person), 2);
}

// The headman's answer sets these states (the run of the sample world talks
// him into it); their directives open the gate on the map at once and again
// on every entry, and the journal gets its line.
TEST_F(SampleWorldScript, TheGateDirectivesOpenTheYardAtOnceAndOnEveryEntry) {
    const sw::village_layout v = sw::lay_out_village();
    enter_village();
    EXPECT_TRUE(quest_state_in_journal(pl::state_arrival));
    EXPECT_TRUE(quest_states[pl::headman_person].flags & quest_state_hail);
    EXPECT_TRUE(cell_at(v.gate.row, v.gate.col) & cell_blocked);
    EXPECT_FALSE(yard_open(v));
    // They name the gate's cell and the fence pieces beside it.
    map_directive d;
    ASSERT_TRUE(parse_map_directive(text_of(quest_states[pl::state_gate_cell].text), &d));
    EXPECT_EQ(d.kind, directive_map);
    EXPECT_EQ(d.location, pl::village);
    EXPECT_EQ((sw::cell{d.index, d.column}), v.gate);
    EXPECT_EQ(d.mask, cell_blocked);
    for (i32 k = 0; k < 2; ++k) {
        ASSERT_TRUE(parse_map_directive(text_of(quest_states[pl::state_gate_left + k].text), &d));
        EXPECT_EQ(d.kind, directive_landscape);
        EXPECT_EQ(d.location, pl::village);
        EXPECT_EQ(d.index, v.gate_pieces[k]);
        EXPECT_LT(d.index, static_sprite_count);
    }
    for (const i32 s : {pl::state_gate_cell, pl::state_gate_left, pl::state_gate_right, pl::state_robbers_asked})
        apply_quest_state(quest_state_at(s));
    EXPECT_FALSE(cell_at(v.gate.row, v.gate.col) & cell_blocked);
    EXPECT_TRUE(yard_open(v));
    // The pieces beside the gate lie over their neighbours now.
    for (i32 k = 0; k < 2; ++k) {
        const static_sprite& moved = static_sprites[v.gate_pieces[k]];
        const static_sprite& neighbour = static_sprites[v.gate_pieces[k] + (k == 0 ? -1 : 1)];
        EXPECT_EQ(i16{moved.x}, i16{neighbour.x});
        EXPECT_EQ(i16{moved.y}, i16{neighbour.y});
    }
    EXPECT_TRUE(quest_state_in_journal(pl::state_robbers_asked));
    EXPECT_FALSE(quest_state_in_journal(pl::state_gate_cell));
    // Every entry reads the map afresh and opens the gate once more.
    enter_village();
    EXPECT_FALSE(cell_at(v.gate.row, v.gate.col) & cell_blocked);
    EXPECT_TRUE(yard_open(v));
}

// The headman waits while the thicket's robbers stand, pays once when they
// lie, and only thanks the hero after.
TEST_F(SampleWorldScript, TheHeadmanPaysOnceTheThicketsRobbersLie) {
    enter_village();
    quest_state_at(pl::state_robbers_asked)->flags |= quest_state_set;
    EXPECT_EQ(talk_to(folk::headman), nodes::headman_waiting);
    for (i32 k = 0; k < 2; ++k) units[folk::first_thicket_robber + k].kind |= kind_removed;
    const i32 money = hero->money, standing = reputation;
    EXPECT_EQ(talk_to(folk::headman), nodes::headman_reward);
    EXPECT_EQ(i32{hero->money}, money + pl::reward_coins);
    EXPECT_EQ(reputation, standing + pl::reward_reputation);
    EXPECT_EQ(items_of_type(*hero, sw::catalogue::cup.type), 1);
    EXPECT_TRUE(quest_state_in_journal(pl::state_robbers_paid));
    EXPECT_FALSE(quest_state_in_journal(pl::state_robbers_asked));
    EXPECT_EQ(talk_to(folk::headman), nodes::headman_thanks);
    EXPECT_EQ(i32{hero->money}, money + pl::reward_coins);
    EXPECT_EQ(items_of_type(*hero, sw::catalogue::cup.type), 1);
}

// Once paid, the headman has more to ask: Dubki, gone over to the desert
// clan, and the clan's camp beyond it. Asked, the hamlet turns hostile and
// both show on the world map; he waits while Dubki stays hostile, then while
// the camp's men stand; with Dubki won back (taken, its hostility gone) and
// the camp's men gone he speaks his last line, and its answer plays the
// victory of the hero's class and marks the game won. After that he only
// thanks the hero.
TEST_F(SampleWorldScript, TheHeadmansSecondRequestEndsTheStoryOnceDubkiIsWonBackAndTheClanGone) {
    namespace clan = sw::clan;
    hero->body_type = 1;  // the hunter: his own victory
    ASSERT_EQ(read_worldmap_res(), 1);
    std::memcpy(world_map, world_map_layout, world_map_bytes);
    enter_village();
    village& dubki = *find_village(clan::hamlet);
    const u8* dubki_cell = world_cell(clan::hamlet_row, clan::hamlet_col);
    const u8* camp_cell = world_cell(clan::camp_row, clan::camp_col);
    ASSERT_EQ(camp_cell[cell_icon], clan::camp);
    EXPECT_TRUE(dubki_cell[cell_flags] & world_icon_hidden);
    EXPECT_TRUE(camp_cell[cell_flags] & world_icon_hidden);
    quest_state_at(pl::state_robbers_paid)->flags |= quest_state_set;
    ASSERT_EQ(talk_to(folk::headman), nodes::headman_thanks);
    ASSERT_EQ(answer_count, 2);  // what more, goodbye
    choose_answer(1);
    ASSERT_EQ(current_node, nodes::headman_dubki_request);
    choose_answer(1);
    EXPECT_EQ(dubki.village_flags & village_hostile, village_hostile);
    EXPECT_EQ(script_village, current_village);
    for (const u8* cell : {dubki_cell, camp_cell}) {
        EXPECT_FALSE(cell[cell_flags] & world_icon_hidden);
        EXPECT_TRUE(cell[cell_flags] & world_seen);
    }
    EXPECT_TRUE(quest_state_in_journal(pl::state_dubki_asked));
    const auto next_line = [this] {
        EXPECT_EQ(talk_to(folk::headman), nodes::headman_thanks);
        choose_answer(1);
        return current_node;
    };
    EXPECT_EQ(next_line(), nodes::headman_dubki_waiting);
    // Taken: the capture leaves the hamlet at peace with the party.
    dubki.village_flags = static_cast<u8>((dubki.village_flags | village_taken) & ~village_hostile);
    EXPECT_EQ(next_line(), nodes::headman_camp_waiting);
    // The camp's men fell.
    for (i32 k = 0; k < groups[clan::camp_group].count; ++k) units[clan::first_camp_unit + k].kind |= kind_removed;
    ASSERT_EQ(next_line(), nodes::headman_victory);
    EXPECT_TRUE(quest_state_in_journal(pl::state_dubki_freed));
    EXPECT_FALSE(quest_state_in_journal(pl::state_dubki_asked));
    EXPECT_TRUE(plat::headless::videos_started().empty());
    ASSERT_EQ(answer_count, 1);
    choose_answer(1);
    ASSERT_EQ(plat::headless::videos_started().size(), 1u);
    EXPECT_EQ(plat::headless::videos_started()[0], std::string(data_dir) + "VIDEO\\WIN1.AVI");
    EXPECT_EQ(game_in_progress, -1);
    ASSERT_EQ(talk_to(folk::headman), nodes::headman_thanks);
    EXPECT_EQ(answer_count, 1);  // goodbye alone
}

// The camp's men are defiant while the camp holds out. Once it has given up
// they leave for the desert when the hero tells them to: the screen goes
// dark, the band is gone from the camp, the journal tells of it, and the
// clan sends its riders no more, though it did while the band stood.
TEST_F(SampleWorldScript, TheCampsMenLeaveWhenToldOnceTheCampGaveUpAndNoRiderSetsOutAfter) {
    namespace clan = sw::clan;
    village& camp = *find_village(clan::camp);
    group& band = groups[clan::camp_group];
    ASSERT_EQ(i32{band.count}, 2);
    ASSERT_EQ(village_defenders(camp), &band);
    EXPECT_EQ(camp.village_flags & village_hostile, village_hostile);
    EXPECT_EQ(talk_to(clan::first_camp_unit), nodes::clansman_defiant);
    choose_answer(1);
    // A party that may set out at every pass does, while the band stands.
    raider_parties[clan::road_party].threshold = -1;
    raiders_update();
    EXPECT_NE(raider_parties[clan::road_party].group, 0);
    for (raider_party& party : raider_parties) party.group = 0;
    // The camp gives up: the capture leaves it taken and at peace.
    camp.village_flags = static_cast<u8>((camp.village_flags | village_taken) & ~village_hostile);
    ASSERT_EQ(talk_to(clan::first_camp_unit + 1), nodes::clansman_surrender);
    ASSERT_EQ(answer_count, 1);
    choose_answer(1);
    EXPECT_EQ(script_wait, script_waits_for_fade);  // the screen goes dark first
    EXPECT_EQ(i32{band.count}, 2);
    fade_step = 0;  // dark
    continue_conversation_tick();
    EXPECT_EQ(i32{band.count}, 0);
    EXPECT_TRUE(quest_state_in_journal(pl::state_clan_gone));
    EXPECT_EQ(script_wait, script_waits_for_fade);  // and light again
    fade_step = 0;
    continue_conversation_tick();
    EXPECT_EQ(script_wait, script_running);
    EXPECT_EQ(cond_band_defeated(clan::camp), 1);
    for (i32 pass = 0; pass < 50; ++pass) raiders_update();
    for (i32 k = 0; k < raider_party_count; ++k) EXPECT_EQ(raider_parties[k].group, 0) << k;
}

// Марфа goes with a hero of charisma 45 or more, when the party has room
// for her; the room a hero leads grows with his charisma too.
TEST_F(SampleWorldScript, MarfaGoesOnlyWithAHeroOfCharismaEnough) {
    const struct {
        u8 charisma;
        i32 node, party;
    } cases[] = {{25, nodes::villager_refuses, 2}, {44, nodes::villager_refuses, 2}, {45, nodes::villager_joins, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(+c.charisma);
        ASSERT_EQ(load_world(0), 1);
        enter_village();
        hero->attributes[attr_charisma] = c.charisma;
        ASSERT_EQ(talk_to(folk::villager), nodes::villager_greeting);
        choose_answer(1);
        EXPECT_EQ(current_node, c.node);
        EXPECT_EQ(player_group->count, c.party);
        EXPECT_EQ(quest_state_in_journal(pl::state_villager_joined), c.party == 3);
    }
}

// The healer offers to heal only a wounded hero, as far as her skill goes.
TEST_F(SampleWorldScript, TheHealerHealsOnlyTheWounded) {
    enter_village();
    ASSERT_EQ(talk_to(folk::healer), nodes::healer_greeting);
    EXPECT_EQ(answer_count, 2);  // her goods, goodbye
    hero->health = health_full / 2;
    ASSERT_EQ(talk_to(folk::healer), nodes::healer_greeting);
    ASSERT_EQ(answer_count, 3);
    choose_answer(2);
    EXPECT_EQ(current_node, nodes::healer_healed);
    EXPECT_EQ(i32{hero->health}, units[folk::healer].skills[skill_healing] * health_full / 100);
}

}  // namespace
