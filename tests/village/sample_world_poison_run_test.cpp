// A fight with the desert clan on the sample world, played with the mouse
// and the keys alone, twice: the sellsword takes the balm by Kiringholm's
// well, meets a raider party on the heath and is taken into the forest
// thicket (empty but for them), where its poisoned swords wound him and his
// companion. He sends the party against each raider still standing until
// they all lie dead, and the party's alarm calms. He takes a raider's flask
// of brew from the body, drinks it from his bag strip and, with the journal
// open, lets the slow clock run: the poison eats at the party's health every
// 16 ticks and wears off a level every 128, and the brew's strength and
// clumsiness leave him again.
//
// HEDRAN_SAMPLE_SCREENS=<folder> keeps the screens the steps were taken on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/settings.h"
#include "data/world_database.h"
#include "items/exchange.h"
#include "items/items.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/menu_tables.h"
#include "support/game_screen_points.h"
#include "support/harness/sample_play.h"
#include "support/sample_run.h"
#include "sample/sample_world_catalogue.h"
#include "sample/sample_world_clan.h"
#include "sample/sample_world_places.h"
#include "ui/bag_strip.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "units/missiles.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/hover.h"
#include "support/harness/life_run_steps.h"
#include "world/world_events.h"

namespace {

using namespace test_support;
namespace cat = sample_world::catalogue;
namespace clan = sample_world::clan;
namespace pl = sample_world::places;

constexpr i32 companion = 1;

// A member's body clocks after a tick, and whether a blow or a missile
// could have been on its way to him then: someone not of the party had him
// as target, or a missile flew.
struct body_reading {
    i32 tick, health, poison, effect_timer;
    std::array<u8, attribute_count> attributes;
    bool threatened;
    friend bool operator==(const body_reading&, const body_reading&) = default;
};

struct run_record {
    std::string unfinished, faults;
    std::vector<raid_seen> raids;
    i32 met = -1;
    i32 party_alarm_in_fight = 0;
    // From the raiders' fall on, on each tick the slow clock's watch came:
    // whether someone of the party was attacking, and the party's alarm.
    struct watch_seen {
        i32 tick;
        bool attacking;
        i32 alarm;
        friend bool operator==(const watch_seen&, const watch_seen&) = default;
    };
    std::vector<watch_seen> watches;
    i32 raiders_fell_at = 0, last_tick = 0;
    std::array<u8, attribute_count> before_drinking{}, after_drinking{}, saved_when_drinking{};
    u16 balm = 0, brew = 0;
    // From the meeting on, while they stand: the hero's and his companion's
    // clocks, tick by tick.
    std::vector<body_reading> readings[2];
    i32 most_poison[2] = {}, poison_at_fall[2] = {};
    std::vector<u64> hashes;
};

group& band(const run_record& r) { return *raider_band(raider_parties[r.met]); }

bool band_fallen(const run_record& r) {
    const group& b = band(r);
    for (i32 k = 0; k < group_member_count(&b); ++k)
        if (!(group_member(&b, k)->kind & kind_removed)) return false;
    return true;
}

bool party_attacking() {
    for (i32 k = 0; k < group_member_count(player_group); ++k)
        if ((player_group_member(k)->mode & mode_low_nibble) == unit_mode_attack) return true;
    return false;
}

// The fallen raiders carrying a flask of brew.
std::vector<unit*> bodies_with_brew(const run_record& r) {
    std::vector<unit*> bodies;
    const group& b = band(r);
    for (i32 k = 0; k < group_member_count(&b); ++k) {
        unit* u = group_member(&b, k);
        for (const u16 item : u->bag)
            if (const baseobject* o = item_at(item); o != nullptr && o->type == cat::brew.type) {
                bodies.push_back(u);
                break;
            }
    }
    return bodies;
}

bool threatened(const unit& member) {
    if (missile_count != 0) return true;
    const i16 id = static_cast<i16>(unit_id_of(&member));
    for (const unit& u : units)
        if (u.target == id && u.group_index != player_group_index && unit_is_able(&u)) return true;
    return false;
}

body_reading reading(const unit& u) {
    body_reading b{game_ticks, u.health, u.poison_level, u.effect_timer, {}, threatened(u)};
    std::memcpy(b.attributes.data(), u.base_attributes, attribute_count);
    return b;
}

void watch_the_party(scripted_player& p, run_record& r) {
    p.watch([&r] {
        // A raid's box stops the clock on the tick it came.
        const bool ticked = game_mode == mode_in_game || game_mode == mode_location_picture;
        if (r.met < 0 || current_location != pl::forest || !ticked || game_ticks == r.last_tick) return;
        r.last_tick = game_ticks;
        const unit* members[2] = {hero, &units[companion]};
        for (i32 m = 0; m < 2; ++m) r.most_poison[m] = std::max<i32>(r.most_poison[m], members[m]->poison_level);
        // A member who fell takes no more readings: the slow clock works on
        // the able alone.
        for (i32 m = 0; m < 2; ++m)
            if (unit_is_able(members[m])) r.readings[m].push_back(reading(*members[m]));
        if (r.raiders_fell_at == 0) {
            r.party_alarm_in_fight = std::max<i32>(r.party_alarm_in_fight, player_group->alarm);
            if (!band_fallen(r)) return;
            r.raiders_fell_at = game_ticks;
            for (i32 m = 0; m < 2; ++m) r.poison_at_fall[m] = members[m]->poison_level;
        }
        if ((game_ticks & 15) == 0) r.watches.push_back({game_ticks, party_attacking(), player_group->alarm});
    });
}

bool raider_hovered(const run_record& r) {
    const unit* u = unit_by_id(hovered_unit);
    return u != nullptr && unit_is_able(u) && u->group_index == raider_parties[r.met].group;
}

// Points on the raiders still standing that lie in the view: on their
// chests and heads, above whatever they stand in front of (a click on a
// raider by the robbers' chest must not open the chest).
std::vector<screen_point> standing_raider_points(const run_record& r) {
    std::vector<screen_point> points;
    const group& b = band(r);
    for (i32 k = 0; k < group_member_count(&b); ++k) {
        const unit* u = group_member(&b, k);
        if (!unit_is_able(u)) continue;
        for (const i32 height : {75, 65, 85, 55})
            for (const i32 dx : {0, -8, 8}) {
                const screen_point q{u->cell_x + view_offset_x + dx, u->cell_y + view_offset_y - height};
                if (on_map_area(q)) points.push_back(q);
            }
    }
    return points;
}

// The player sends the party against a raider (which alarms it), and again
// whenever a raider still stands and nobody of the party is at it; done when
// they all lie dead. While the party fights on he reads his journal over the
// panel backdrop, which is quick to draw.
void fight(scripted_player& p, run_record& r) {
    struct search {
        std::vector<screen_point> points;
        std::size_t next = 0;
        i32 attacking = 0, idle = 0;  // ticks in a row
    };
    constexpr i32 settled = 8;
    auto s = std::make_shared<search>();
    p.add("fighting the raiders", [&r, s] {
        // A click meant for a raider that fell meanwhile searches his body.
        if (panel_mode == panel_exchange) {
            post_left_click(exchange_leave_point());
            return false;
        }
        if (band_fallen(r)) {
            if (panel_mode == panel_journal) toggle_the_journal();
            return panel_mode == panel_map;
        }
        const bool ordered = player_group->alarm == 1;
        if (party_attacking() && ordered) {
            s->idle = 0;
            if (++s->attacking >= settled && panel_mode == panel_map) toggle_the_journal();
            if (s->points.empty()) return false;
        } else {
            s->attacking = 0;
            if (++s->idle < settled && ordered) return false;
            if (panel_mode == panel_journal) {
                toggle_the_journal();
                return false;
            }
        }
        if (raider_hovered(r)) {
            post_left_click(pointer_point());
            return false;
        }
        if (s->next >= s->points.size()) {
            s->points = standing_raider_points(r);
            s->next = 0;
            if (s->points.empty()) return false;
        }
        post_move(s->points[s->next++]);
        return false;
    });
}

// On the exchange screen: the first item of the other side's row that is
// wanted, dragged into the bag row, and the screen left.
void take_into_the_bag(scripted_player& p, const std::string& what, std::function<bool(const baseobject&)> wanted,
                       u16& taken) {
    p.then(what + " onto the pointer", [wanted, &taken] {
         const u16* goods = exchange_lists[list_partner_goods];
         const u16* found = std::find_if(goods, goods + exchange_row_window, [&wanted](u16 item) {
             const baseobject* o = item_at(item);
             return o != nullptr && wanted(*o);
         });
         if (found == goods + exchange_row_window) return;
         taken = *found;
         post_left_press(exchange_slot_point(list_partner_goods, static_cast<i32>(found - goods)));
     })
        .then("into the bag", [&taken] {
            const u16* bag = exchange_lists[list_bag];
            const i32 free_slot = static_cast<i32>(std::find(bag, bag + exchange_row_window, u16{0}) - bag);
            post_left_release(held_icon_drop_point(taken, exchange_slot_point(list_bag, free_slot)));
        })
        .wait_for(what + " in the bag row", [&taken] {
            return std::count(exchange_lists[list_bag], exchange_lists[list_bag] + exchange_list_size, taken) == 1;
        })
        .then("leaving the screen", [] { post_left_click(exchange_leave_point()); })
        .wait_for("the map again", [] { return panel_mode == panel_map; });
}

bool of_type(const baseobject& o, i32 type) { return o.type == type; }

// Before he sets out, the balm by Kiringholm's well into the hero's bag:
// the party drinks balm on its own when a fight leaves it weak.
void take_the_wells_balm(scripted_player& p, run_record& r) {
    walk_to_the_market(p);
    open_the_wells_pile(p);
    take_into_the_bag(p, "the balm", [](const baseobject& o) { return of_type(o, cat::balm.type); }, r.balm);
}

// The hero's portrait clicked, so that the bag shown is his.
void hero_first(scripted_player& p) {
    p.then("the hero's portrait", [] { post_left_click(portrait_point(0)); })
        .wait_for("the hero the current unit", [] { return current_unit == hero; });
}

// Moves the pointer over the points until `hovered` holds and clicks there;
// when the click has not brought `done` about a while later (someone
// stepped in the way, the hero could not get there), the next point.
void click_until(scripted_player& p, const std::string& name, std::function<std::vector<screen_point>()> points,
                 scripted_player::condition hovered, scripted_player::condition done) {
    struct search {
        std::vector<screen_point> points;
        std::size_t next = 0;
        i32 waiting = 0;
    };
    auto s = std::make_shared<search>();
    p.add(name, [s, points = std::move(points), hovered = std::move(hovered), done = std::move(done)] {
        if (done()) return true;
        if (s->waiting > 0 && (--s->waiting > 0 || hero->path[0] != path_end)) return false;
        if (hovered()) {
            post_left_click(pointer_point());
            s->waiting = 24;
            return false;
        }
        if (s->next >= s->points.size()) {
            s->points = points();
            s->next = 0;
            if (s->points.empty()) return false;
        }
        post_move(s->points[s->next++]);
        return false;
    });
}

void take_the_brew(scripted_player& p, run_record& r) {
    hero_first(p);
    centre_on_hero(p);
    click_until(
        p, "searching a fallen raider",
        [&r] {
            std::vector<screen_point> points;
            for (const unit* body : bodies_with_brew(r))
                for (const screen_point q : body_points(*body)) points.push_back(q);
            return points;
        },
        [&r] {
            const std::vector<unit*> bodies = bodies_with_brew(r);
            return std::any_of(bodies.begin(), bodies.end(), [](const unit* u) { return hovered_unit == unit_id_of(u); });
        },
        [] { return panel_mode == panel_exchange; });
    take_into_the_bag(p, "the brew", [](const baseobject& o) { return of_type(o, cat::brew.type); }, r.brew);
}

void drink_the_brew(scripted_player& p, run_record& r) {
    p.then("drinking it from the bag strip", [&r] {
         const i32 slot = static_cast<i32>(std::find(hero->bag, hero->bag + bag_size, r.brew) - hero->bag) - bag_scroll;
         if (bag_strip_unit != unit_id_of(hero) || slot < 0 || slot >= bag_strip_slots) return;
         std::memcpy(r.before_drinking.data(), hero->base_attributes, attribute_count);
         post_right_click(strip_slot_point(slot));
     })
        .wait_for("the brew drunk", [] { return hero->effect_timer != 0; })
        .then("noting its effect", [&r] {
            std::memcpy(r.after_drinking.data(), hero->base_attributes, attribute_count);
            std::memcpy(r.saved_when_drinking.data(), hero->saved_attributes, attribute_count);
            r.hashes.push_back(screen_hash());
        });
}

// The brew's effect over and, where a member standing was poisoned when the
// raiders fell, his poison a level lower.
bool clocks_run_out(const run_record& r) {
    if (hero->effect_timer != 0) return false;
    const unit* members[2] = {hero, &units[companion]};
    for (i32 m = 0; m < 2; ++m)
        if (unit_is_able(members[m]) && members[m]->poison_level == r.poison_at_fall[m] && r.poison_at_fall[m] > 0)
            return false;
    return true;
}

run_record play_once() {
    run_record r;
    scripted_player p;
    // The easy game: the party takes half the damage of a blow and deals half
    // as much again.
    begin_a_new_game(p, r.raids, {option_panel_backdrop, option_easy});
    watch_the_party(p, r);
    read_the_journal_until(p, "a party on the heath", [] {
        for (const i32 k : {clan::heath_party, clan::scouts_party})
            if (raider_band(raider_parties[k]) != nullptr && raider_holds_no_location(raider_parties[k])) return true;
        return false;
    });
    take_the_wells_balm(p, r);
    walk_to_the_world_map(p);
    meet_a_raider_party(p, r.met);
    fight(p, r);
    p.then("the fight over", [&r] { r.hashes.push_back(screen_hash()); });
    take_the_brew(p, r);
    drink_the_brew(p, r);
    read_the_journal_until(p, "the brew and a level of the poison worn off", [&r] { return clocks_run_out(r); });
    p.then("the end", [&r] { r.hashes.push_back(screen_hash()); });
    const living_run run = run_living_world(p, living_run_limit);
    r.unfinished = run.unfinished;
    r.faults = run.fault;
    return r;
}

// On each tick the slow clock works on bodies (every 16th) a poisoned member
// loses his poison level in health, and every 128th tick the level drops by
// one; between them neither changes. Held to it wherever no blow or missile
// can have reached him; the ticks of the body clock that found him poisoned
// there: how many the readings held.
i32 expect_poison_on_the_slow_clock(const std::vector<body_reading>& readings) {
    i32 poisoned = 0;
    for (std::size_t k = 1; k < readings.size(); ++k) {
        const body_reading &then = readings[k - 1], &now = readings[k];
        SCOPED_TRACE(now.tick);
        EXPECT_EQ(now.tick, then.tick + 1);
        if (then.threatened || now.threatened) continue;
        const bool body_clock = (now.tick & 15) == 0;
        EXPECT_EQ(now.health, then.health - (body_clock ? then.poison : 0));
        const i32 wore_off = body_clock && then.poison > 0 && (now.tick & 127) == 0 ? 1 : 0;
        EXPECT_EQ(now.poison, then.poison - wore_off);
        if (body_clock && then.poison > 0) ++poisoned;
    }
    return poisoned;
}

// The brew makes the drinker stronger, tougher and more charming by v and
// clumsier by 3v, v its potency within a third of his dexterity, for 30v
// ticks of the body clock; then his attributes are as before.
void expect_brew_worn_off(const run_record& r) {
    constexpr i32 v = static_cast<i32>(clan::brew_potency);
    EXPECT_EQ(r.saved_when_drinking, r.before_drinking);
    std::array<u8, attribute_count> brewed = r.before_drinking;
    brewed[attr_dexterity] = static_cast<u8>(brewed[attr_dexterity] - 3 * v);
    for (const i32 a : {attr_charisma, attr_strength, attr_endurance}) brewed[a] = static_cast<u8>(brewed[a] + v);
    EXPECT_EQ(r.after_drinking, brewed);
    // The tick after the drink, a tick of the body clock already counted.
    const std::vector<body_reading>& hero_readings = r.readings[0];
    const auto start = std::find_if(hero_readings.begin(), hero_readings.end(),
                                    [](const body_reading& b) { return b.effect_timer != 0; });
    ASSERT_NE(start, hero_readings.end());
    EXPECT_EQ(start->effect_timer, 30 * v - ((start->tick & 15) == 0 ? 1 : 0));
    // The last tick of the effect is a tick of the body clock.
    const auto end = std::find_if(start, hero_readings.end(), [](const body_reading& b) { return b.effect_timer == 0; });
    ASSERT_NE(end, hero_readings.end());
    EXPECT_EQ(end->tick & 15, 0);
    EXPECT_EQ(end->attributes, r.before_drinking);
    EXPECT_EQ((end - 1)->attributes, brewed);
}

TEST(SampleWorldPoisonRun, TheRaidersPoisonThePartyAndTheSlowClockWearsPoisonAndBrewOff) {
    const run_record a = play_once();
    ASSERT_EQ(a.unfinished, "");
    EXPECT_EQ(a.faults, "");
    // The fight alarmed the party; once the raiders lay dead, each watch of
    // the slow clock that found nobody of it attacking left it calm.
    EXPECT_EQ(a.party_alarm_in_fight, 1);
    const auto calm = [](const run_record::watch_seen& w) { return !w.attacking; };
    EXPECT_TRUE(std::any_of(a.watches.begin(), a.watches.end(), calm));
    for (const run_record::watch_seen& w : a.watches) {
        if (calm(w)) {
            EXPECT_EQ(w.alarm, 0) << w.tick;
        }
    }
    // The poisoned blows left their mark on the party, and the slow clock
    // worked on it while nobody struck.
    EXPECT_GT(std::max(a.most_poison[0], a.most_poison[1]), 0);
    i32 poisoned = 0;
    for (i32 m = 0; m < 2; ++m) {
        SCOPED_TRACE(m);
        poisoned += expect_poison_on_the_slow_clock(a.readings[m]);
    }
    EXPECT_GT(poisoned, 0);
    expect_brew_worn_off(a);

    // The same input gives the same fight, poison and brew.
    const run_record b = play_once();
    EXPECT_EQ(b.unfinished, "");
    EXPECT_EQ(b.hashes, a.hashes);
    for (i32 m = 0; m < 2; ++m) EXPECT_EQ(b.readings[m], a.readings[m]) << m;
    EXPECT_EQ(b.watches, a.watches);
}

}  // namespace

