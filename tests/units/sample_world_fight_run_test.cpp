// A fight in the forest thicket, played with the mouse, twice: the sellsword
// and his companion arrive from the world map where a band of robbers and
// wolves waits; the band falls on them on sight while its archer shoots, the
// player sends both against the axeman with a band and a click, the axeman
// falls and the rest of the band after him, the party's alarm calms, and his
// body is searched for what he carried. The band, which attacks on sight, is
// never alarmed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "items/exchange.h"
#include "items/items.h"
#include "support/game_screen_points.h"
#include "support/harness/click_fuzz.h"
#include "support/harness/sample_play.h"
#include "support/sample_run.h"
#include "sample/sample_world_map.h"
#include "sample/sample_world_places.h"
#include "shell/game_state.h"
#include "ui/panels.h"
#include "units/alarm.h"
#include "units/missiles.h"
#include "units/movement.h"
#include "units/units.h"
#include "view/hover.h"
#include "world/cell_map.h"
#include "world/garrison.h"
#include "world/geometry.h"
#include "world/travel.h"

namespace {

using namespace test_support;
namespace sw = sample_world;
namespace pl = sample_world::places;

constexpr i32 sellsword = 2;
// The band of robbers and wolves: the axeman, the archer and two wolves.
constexpr i32 axeman = 0, archer = 1, first_wolf = 2, band_size = 4;

group& band() { return groups[garrison_group_slot]; }
unit& member(i32 k) { return units[band().first_unit + k]; }
i32 index_of(const unit& u) { return static_cast<i32>(&u - units); }
bool of_party(i32 unit_id) { return unit_id == unit_id_of(hero) || unit_id == unit_id_of(&units[1]); }

bool band_fallen() {
    for (i32 k = 0; k < band_size; ++k)
        if (!(member(k).kind & kind_removed)) return false;
    return true;
}

bool party_attacking() {
    for (const unit* u : {hero, &units[1]})
        if ((u->mode & mode_low_nibble) == unit_mode_attack) return true;
    return false;
}

std::vector<u16> items_carried(const unit& u) {
    std::vector<u16> items;
    for (i32 n = 0; n < unit_entry_count; ++n)
        if (const u16 item = unit_item_entry(&u, n); item != 0) items.push_back(item);
    std::sort(items.begin(), items.end());
    return items;
}

struct run_record {
    std::string unfinished, faults;
    std::vector<u64> hashes;
    // Over the whole fight.
    i32 band_alarm_seen = 0, archer_shots_seen = 0;
    bool archer_aimed_at_party = false, party_hurt = false;
    // The click.
    i32 party_alarm_after_click = 0, enemy_group_after_click = 0, hero_target_after_click = 0;
    // The axeman's fall.
    i32 axeman_health_before_death = 0;
    // The party's alarm while any of it attacked after the click, and once the fight ended.
    bool party_calm_while_attacking = false;
    i32 party_alarm_after_the_fight = 1;
    std::vector<u16> axeman_items;
    i32 axeman_money = 0;
    // The search of his body.
    std::vector<u16> searched_items;
    i32 money_before_search = 0, money_after_search = 0;
    unit hero_at_end{};
};

// The slow clock of the world is not running yet: the test runs the watch
// of every group on the location as it will, once in 16 ticks.
void watch_the_groups_as_the_world_update_will() {
    if (game_ticks & 15) return;
    for (group& g : groups)
        if (g.sides != 0 && !(g.sides & side_village_defenders) && g.location_id == current_location)
            group_watch(&g);
}

// What a watcher of the fight notes after every tick in the thicket.
void watch_the_fight(scripted_player& p, run_record& r) {
    p.watch([&r] {
        watch_the_groups_as_the_world_update_will();
        if (r.hero_target_after_click != 0 && party_attacking())
            r.party_calm_while_attacking = r.party_calm_while_attacking || player_group->alarm == 0;
        if (current_location != pl::forest || band().count != band_size) return;
        r.band_alarm_seen = std::max<i32>(r.band_alarm_seen, band().alarm);
        r.archer_aimed_at_party = r.archer_aimed_at_party || of_party(member(archer).target);
        for (i32 k = 0; k < missile_count; ++k) r.archer_shots_seen += missiles[k].shooter == index_of(member(archer));
        r.party_hurt = r.party_hurt || hero->health < health_full || units[1].health < health_full;
        if (!(member(axeman).kind & kind_removed)) r.axeman_health_before_death = member(axeman).health;
    });
}

// Where the garrison was placed is the dice's choice, anywhere in the
// thicket: the test puts the band in sight of the party, worn down by an
// earlier fight so that a blow or two fells each of them.
void fight(scripted_player& p, run_record& r) {
    p.then("the band closes in", [] {
         stand_before_the_party(member(axeman), dir_north, 4, health_full / 10);
         stand_before_the_party(member(first_wolf), dir_north_east, 4, health_full / 10);
         stand_before_the_party(member(first_wolf + 1), dir_north_west, 4, health_full / 10);
         stand_before_the_party(member(archer), dir_north, 8, health_full / 10);
     })
        .wait_for("the archer's first shot", [&r] { return r.archer_shots_seen > 0; });
    band_around_the_party(p);
    // The band is drawn on entry: its members are looked up as the player goes.
    p.point_at("pointing at the axeman", [] { return unit_points(member(axeman)); },
               [] { return hovered_unit == unit_id_of(&member(axeman)); })
        .then("the attack", [&r] {
            r.axeman_items = items_carried(member(axeman));
            r.axeman_money = member(axeman).money;
            post_left_click(pointer_point());
        })
        .then("noting the order", [&r] {
            r.party_alarm_after_click = player_group->alarm;
            r.enemy_group_after_click = player_group->enemy_group;
            r.hero_target_after_click = hero->target;
            r.hashes.push_back(screen_hash());
        })
        .wait_for("the axeman's fall", [] { return (member(axeman).kind & kind_removed) != 0; })
        .wait_for("his body on the ground", [] {
            const i32 action = member(axeman).action;
            return action == action_dead || action == action_dead_second || action == action_dead_third;
        });
}

void search_the_body(scripted_player& p, run_record& r) {
    p.wait_for("the fight's end", [] { return band_fallen() && !party_attacking(); })
        .wait_ticks("a watch of the party", 16)
        .then("noting the calm", [&r] {
            r.party_alarm_after_the_fight = player_group->alarm;
            r.hashes.push_back(screen_hash());
        })
        .point_at("pointing at the body", [] { return body_points(member(axeman)); },
                  [] { return hovered_unit == unit_id_of(&member(axeman)); })
        .then("searching it", [&r] {
            r.money_before_search = hero->money;
            post_left_click(pointer_point());
        })
        .wait_for("what he carried", [] { return panel_mode == panel_exchange; })
        .then("leaving it", [&r] {
            r.money_after_search = hero->money;
            for (const u16 item : exchange_lists[list_partner_goods])
                if (item != 0) r.searched_items.push_back(item);
            std::sort(r.searched_items.begin(), r.searched_items.end());
            r.hashes.push_back(screen_hash());
            post_left_click(exchange_leave_point());
        })
        .wait_for("the thicket again", [] { return panel_mode == panel_map; })
        .then("the end", [&r] { r.hero_at_end = *hero; });
}

run_record play_once() {
    run_record r;
    start_sample_run();
    scripted_player p;
    start_new_game(p, sellsword);
    p.then("the robbers waiting in the thicket", [] {
        garrison_record* record = garrison_at(sw::forest_row, sw::forest_col);
        record->template_location = pl::robbers_and_wolves_template;
        record->survivors = ~0u;
    });
    arrive_from_the_world_map(p, sw::forest_row, sw::forest_col);
    watch_the_fight(p, r);
    fight(p, r);
    search_the_body(p, r);
    const watched_run run = run_watched(p, 60000);
    r.unfinished = run.unfinished;
    r.faults = run.fault;
    return r;
}

TEST(SampleWorldFightRun, TheBandFallsOnThePartyAndTheAxemanIsSearched) {
    const run_record a = play_once();
    ASSERT_EQ(a.unfinished, "");
    EXPECT_EQ(a.faults, "");
    // The band attacks on sight: its archer aims at the party and shoots,
    // and nothing ever alarms it.
    EXPECT_TRUE(a.archer_aimed_at_party);
    EXPECT_GT(a.archer_shots_seen, 0);
    EXPECT_EQ(a.band_alarm_seen, 0);
    EXPECT_TRUE(a.party_hurt);
    // The click: the party takes the band as its enemy and the hero the axeman as his target.
    EXPECT_EQ(a.party_alarm_after_click, 1);
    EXPECT_EQ(a.enemy_group_after_click, garrison_group_slot);
    EXPECT_EQ(a.hero_target_after_click, unit_id_of(&member(axeman)));
    // Blows took his health.
    EXPECT_LT(a.axeman_health_before_death, health_full / 10);
    // The party stays alarmed while any of it attacks and calms once none does.
    EXPECT_FALSE(a.party_calm_while_attacking);
    EXPECT_EQ(a.party_alarm_after_the_fight, 0);
    // His body still holds all he carried: searching it hands the hero his
    // coins and shows his ammunition, equipment and bag.
    EXPECT_FALSE(a.axeman_items.empty());
    EXPECT_GT(a.axeman_money, 0);
    EXPECT_EQ(a.searched_items, a.axeman_items);
    EXPECT_EQ(a.money_after_search, a.money_before_search + a.axeman_money);

    // The same input gives the same fight.
    const run_record b = play_once();
    EXPECT_EQ(b.unfinished, "");
    EXPECT_EQ(b.hashes, a.hashes);
    EXPECT_EQ(b.archer_shots_seen, a.archer_shots_seen);
    EXPECT_EQ(std::memcmp(&a.hero_at_end, &b.hero_at_end, sizeof(unit)), 0);
}

}  // namespace
