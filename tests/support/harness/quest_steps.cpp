/*
 * Lays out the sample world's quest as a chain of scripted player steps. Each function queues
 * `then` and `wait_for` steps on the `scripted_player`. The `then` steps post mouse input, the
 * `wait_for` steps poll game state, and what is seen goes into the `quest_record`.
 * `play_the_quest` queues the chapters in story order, and each chapter begins from the state the
 * one before leaves, mostly the map shown. Lambdas keep `r` by reference, so the record must
 * outlive the run. Item ids read in one step (the cup, the draught, the jar) are read back by
 * later steps when those run, not when they are queued.
 */
#include "support/harness/quest_steps.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

#include "items/exchange.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "script/quest_states.h"
#include "script/script_data.h"
#include "support/game_screen_points.h"
#include "support/harness/sample_play.h"
#include "support/harness/story_steps.h"
#include "support/sample_run.h"
#include "sample/sample_world_catalogue.h"
#include "sample/sample_world_locations.h"
#include "sample/sample_world_map.h"
#include "sample/sample_world_places.h"
#include "sample/sample_world_script.h"
#include "sample/sample_world_world.h"
#include "ui/bag_strip.h"
#include "ui/info_panel.h"
#include "ui/panels.h"
#include "units/character_rules.h"
#include "view/hover.h"
#include "world/geometry.h"

namespace test_support {

namespace {

namespace sw = sample_world;
namespace cat = sample_world::catalogue;
namespace pl = sample_world::places;
namespace folk = sample_world::folk;
namespace nodes = sample_world::script_nodes;

// The number of cells stepped from the hero's cell to pick the target of a walk away.
constexpr i32 walk_away_steps = 6;
using sample_world::cell;

// Only robbers 0 and 1 are looked at here.
unit& thicket_robber(i32 k) { return units[folk::first_thicket_robber + k]; }
// Марфа once she has joined: the party's third member.
unit& marfa_in_the_party() { return units[player_group->first_unit + 2]; }

// The first entry of a list holding an item of that type; -1 for none.
i32 entry_of_type(const u16* list, i32 size, i32 type) {
    for (i32 k = 0; k < size; ++k)
        if (const baseobject* item = item_at(list[k]); item != nullptr && item->type == type) return k;
    return -1;
}

// A walk away being watched: its target cell once clicked, until it ends.
struct walk_away_watch {
    walk_away_record record;
    cell target;
    // The watch counts disturbances only while this is set, that is from the click until the
    // walk's end is recorded.
    bool on = false;
};

void centre_then(scripted_player& p, std::string name, std::function<void()> act) {
    // Centring first puts the cells near the hero on the map area, so a cell chosen in the next
    // step can be clicked.
    centre_on_hero(p);
    p.then(std::move(name), std::move(act));
}

// After a conversation: the view centred on the hero, a click six steps
// away on free ground, and the walk there watched until he stands again:
// no page opens and no talk order comes on the way.
void walk_away(scripted_player& p, quest_record& r, std::string after, i32 toward) {
    // Shared because the watch, the click step and both waits outlive this call and all read and
    // write the same state.
    auto w = std::make_shared<walk_away_watch>();
    w->record.after = after;
    p.watch([w] {
        // Or-ed in, so once a page opens or a talk order comes during the walk, the flag stays
        // set.
        if (w->on) w->record.disturbed |= panel_mode != panel_map || order_of(*hero) == unit_mode_talk;
    });
    centre_then(p, "walking away after " + after, [w, toward] {
        // The asked direction is tried first, then the fallbacks in this order; a repeat of
        // `toward` further on only costs a second try.
        const i32 directions[] = {toward, dir_east, dir_south_east, dir_north_east, dir_south, dir_north, dir_west};
        for (const i32 dir : directions) {
            cell t = cell_of(*hero);
            // For example, with `dir_north` the target is the cell reached by six north steps from
            // the hero.
            for (i32 k = 0; k < walk_away_steps; ++k) step_dir(&t.row, &t.col, t.row, t.col, dir);
            // A direction is kept only when its target is free for the hero and on the map area.
            // When none is kept, nothing is clicked, `on` stays false, and the next wait never
            // holds.
            if (!cell_is_free(hero, t.row, t.col) || !on_map_area(cell_point(t.row, t.col))) continue;
            w->target = t;
            w->on = true;
            post_double_click(cell_point(t.row, t.col));
            return;
        }
    });
    p.wait_for("away after " + after, [w] { return w->on && walking(*hero); })
        .wait_for("standing away after " + after, [&r, w] {
            // Ends once the hero stands, or early once the walk has been disturbed. `reached`
            // tells whether he stopped on the target cell.
            if (walking(*hero) && !w->record.disturbed) return false;
            w->on = false;
            w->record.reached = cell_of(*hero) == w->target;
            r.walks_away.push_back(w->record);
            return true;
        });
}

const unit* nearest_standing_robber() {
    const unit* nearest = nullptr;
    for (i32 k = 0; k < 2; ++k) {
        const unit& robber = thicket_robber(k);
        // Fallen robbers are skipped, and a tie keeps the one found first. With both fallen, the
        // result is null.
        if (!fallen(robber) &&
            (!nearest || distance(cell_of(*hero), cell_of(robber)) < distance(cell_of(*hero), cell_of(*nearest))))
            nearest = &robber;
    }
    return nearest;
}

void open_the_bag_strip(scripted_player& p) {
    p.then("the bag strip", [] {
         // Clicks only when the strip is closed, so a strip already open is not toggled shut.
         if (bag_strip_unit == 0) post_left_click(control_point(hit_bag_strip));
     })
        .wait_for("the strip open", [] { return bag_strip_unit != 0; });
}

// The bag strip slot showing the current unit's item; -1 when none does.
i32 strip_slot_of(u16 item) {
    if (current_unit == nullptr || item == 0) return -1;
    const u16* entry = std::find(current_unit->bag, current_unit->bag + bag_size, item);
    // The bag index less the scroll: an item at bag index 7 with a scroll of 4 shows in slot 3, if
    // that slot is below `bag_strip_slots`.
    const i32 slot = static_cast<i32>(entry - current_unit->bag) - bag_scroll;
    return entry != current_unit->bag + bag_size && slot >= 0 && slot < bag_strip_slots ? slot : -1;
}

// A right click on the slot of the current unit's bag strip showing the item.
void use_from_the_strip(scripted_player& p, std::string name, std::function<u16()> item) {
    p.then(name, [item] {
        // `item` is called when the step runs. When the item is not in view on the strip, nothing
        // is clicked.
        if (const i32 slot = strip_slot_of(item()); slot >= 0) post_right_click(strip_slot_point(slot));
    });
}

}  // namespace

void take_the_request(scripted_player& p, quest_record& r) {
    const unit& ketil = units[folk::headman];
    walk_near(p, "to the headman", ketil, 4);
    talk_to(p, "Кетиль", ketil, nodes::headman_greeting);
    p.then("his greeting read", [&r] {
        // Whether the headman's state still carries the hail flag once his greeting has been read.
        r.hailing_after_greeting = (quest_states[pl::headman_person].flags & quest_state_hail) != 0;
    });
    answer(p, "asking how to help", 1, line_shown(nodes::headman_request));
    answer(p, "agreeing", 1, line_shown(nodes::headman_gate_open));
    p.then("noting the request", [&r] { r.asked_after_agreeing = quest_state_known(pl::state_robbers_asked); });
    answer(p, "the headman's goodbye", 1, map_shown);
    walk_away(p, r, "the headman's request", dir_north);
    // The same journal control opens the journal and then closes it again.
    p.then("opening the journal", [] { post_left_click(control_point(hit_journal)); })
        .wait_for("the journal", [] { return panel_mode == panel_journal; })
        .then("reading it", [&r] {
            r.asked_in_journal_page = quest_state_in_journal(pl::state_robbers_asked);
            r.journal_entries = journal_count;
            r.hashes.push_back(screen_hash());
            post_left_click(control_point(hit_journal));
        })
        .wait_for("the journal closed", map_shown);
}

void go_to_the_thicket(scripted_player& p) {
    // The walk targets the middle column of the exit's last row: columns 10 to 14 give column 12.
    // It counts as done once `current_location` is -1.
    const sw::exit_rect north = sw::village_exits[0];
    close_the_bag_strip(p);
    walk_to(p, "up the north road", [north] { return cell{north.last_row, (north.first_col + north.last_col) / 2}; },
            [] { return current_location == -1; });
    // The top of a meadow cell leads into the thicket by its north path:
    // that of the next cell east, near the village's.
    const screen_point meadow_top{sw::cell_left(sw::village_col + 1) + 1, sw::cell_top(sw::village_row) + 4};
    travel_and_enter(p, "the thicket", meadow_top, pl::forest);
}

// The party at arms falls on the robbers, the nearest still standing first,
// until both lie.
void fell_the_robbers(scripted_player& p, quest_record& r) {
    // The chooser picks the next target each time it is asked, and it records that the robbers
    // fell once it finds none standing.
    fight(p, "fighting the robbers", pl::robbers_group, [&r] {
        const unit* robber = nearest_standing_robber();
        r.robbers_fell = robber == nullptr;
        return robber;
    });
}

void come_home_from_the_thicket(scripted_player& p) {
    const sw::exit_rect north = sw::forest_exits[0];
    walk_to(p, "up the north path", [north] { return cell{north.last_row, (north.first_col + north.last_col) / 2}; },
            [] { return current_location == -1; });
    const screen_point village{sw::cell_left(sw::village_col) + 13, sw::cell_top(sw::village_row) + 14};
    travel_and_enter(p, "Kiringholm", village, pl::village);
}

void be_paid(scripted_player& p, quest_record& r) {
    const unit& ketil = units[folk::headman];
    // Taken before the walk back, so the reward is the difference from the values noted after the
    // talk.
    p.then("noting the purse", [&r] {
        r.money_before_report = hero->money;
        r.reputation_before_report = reputation;
    });
    walk_near(p, "back to the headman", ketil, 4);
    talk_to(p, "Кетиль again", ketil, nodes::headman_reward);
    p.then("noting the reward", [&r] {
        r.money_after_report = hero->money;
        r.reputation_after_report = reputation;
        const i32 k = entry_of_type(hero->bag, bag_size, cat::cup.type);
        // The first cup in the hero's bag, or 0 when there is none. With 0, the later cup steps
        // click nothing and their wait never holds.
        r.cup = k < 0 ? 0 : hero->bag[k];
        r.paid_in_journal = quest_state_in_journal(pl::state_robbers_paid);
        r.asked_left_journal = !quest_state_in_journal(pl::state_robbers_asked);
    });
    answer(p, "the headman's thanks", 1, map_shown);
    walk_away(p, r, "the headman's reward", dir_west);
}

void drink_from_the_cup(scripted_player& p, quest_record& r) {
    open_the_bag_strip(p);
    p.then("noting the charisma", [&r] { r.charisma_before_cup = hero->base_attributes[attr_charisma]; });
    use_from_the_strip(p, "drinking from the cup", [&r] { return r.cup; });
    // Done once the cup's record is free. `cup_used_up` then checks that no bag entry still names
    // it.
    p.wait_for("the cup used", [&r] { return r.cup != 0 && item_is_free(item_at(r.cup)); })
        .then("noting the charisma again", [&r] {
            r.charisma_after_cup = hero->base_attributes[attr_charisma];
            r.cup_used_up = std::count(hero->bag, hero->bag + bag_size, r.cup) == 0;
        });
}

void recruit_marfa(scripted_player& p, quest_record& r) {
    const unit& marfa = units[folk::villager];
    walk_near(p, "to Марфа", marfa, 4);
    talk_to(p, "Марфа", marfa, nodes::villager_greeting);
    answer(p, "asking her along", 1, line_shown(nodes::villager_joins));
    p.then("noting the party", [&r] {
        // The party's size right after she agrees, before the talk is closed.
        r.party_after_recruiting = player_group->count;
        r.marfa_joined_in_journal = quest_state_in_journal(pl::state_villager_joined);
    });
    answer(p, "setting out with her", 1, map_shown);
    walk_away(p, r, "Марфа's yes", dir_north_west);
}

void buy_the_draught(scripted_player& p, quest_record& r) {
    const unit& malusha = units[folk::healer];
    walk_near(p, "to the healer", malusha, 4);
    talk_to(p, "Малуша", malusha, nodes::healer_greeting);
    answer(p, "asking for her draughts", 1, [] { return panel_mode == panel_exchange; });
    p.then("the draught into her offer", [&r] {
         const i32 k = entry_of_type(exchange_lists[list_partner_goods], exchange_list_size, cat::strong_draught.type);
         // The drag is posted only when the draught is among the first `exchange_row_window`
         // goods. Otherwise nothing is dragged and the next wait never holds.
         if (k < 0 || k >= exchange_row_window) return;
         r.draught = exchange_lists[list_partner_goods][k];
         r.potency = item_potency(item_at(r.draught));
         post_drag(exchange_slot_point(list_partner_goods, k),
                   held_icon_drop_point(r.draught, exchange_slot_point(list_partner_offer, 0)), 3);
     })
        .wait_for("the draught offered", [&r] {
            // The plain cursor shows that the drop has finished and nothing is held any more.
            return r.draught != 0 && exchange_lists[list_partner_offer][0] == r.draught && cursor_mode == cursor_plain;
        })
        .wait_ticks("the coins balanced", 1)
        .then("the deal", [&r] {
            r.money_before_deal = hero->money;
            r.price = pay_hero - pay_speaker;
            post_left_click(exchange_deal_point());
        })
        .wait_for("the draught bought", [&r] { return std::count(hero->bag, hero->bag + bag_size, r.draught) == 1; })
        .then("leaving her", [&r] {
            r.money_after_deal = hero->money;
            r.hashes.push_back(screen_hash());
            post_left_click(exchange_leave_point());
        })
        .wait_for("the village again", map_shown);
    walk_away(p, r, "the healer's trade", dir_east);
}

void drink_the_draught(scripted_player& p, quest_record& r) {
    open_the_bag_strip(p);
    p.then("noting the attributes", [&r] {
        std::memcpy(r.base_before_drink.data(), hero->base_attributes, attribute_count);
    });
    use_from_the_strip(p, "drinking the draught", [&r] { return r.draught; });
    // Drinking is seen by the draught's record taking another type, not by it being freed.
    auto drunk = [&r] { return r.draught != 0 && item_at(r.draught)->type != cat::strong_draught.type; };
    p.wait_for("the draught drunk", drunk).then("noting them again", [&r] {
        std::memcpy(r.base_after_drink.data(), hero->base_attributes, attribute_count);
        r.draught_type_after = item_at(r.draught)->type;
    });
}

// Марфа chosen by her portrait, her sheet opened, her jar laid on the
// mixing place and her root poured into it.
void brew_balm(scripted_player& p, quest_record& r) {
    auto note_her_jar_and_root = [&r] {
        const unit& marfa = marfa_in_the_party();
        const i32 jar = entry_of_type(marfa.bag, bag_size, cat::empty_jar.type);
        const i32 root = entry_of_type(marfa.bag, bag_size, cat::white_root.type);
        // When she lacks either item, the sheet is not opened and the wait for it never holds.
        if (jar < 0 || root < 0) return;
        r.jar = marfa.bag[jar];
        r.root = marfa.bag[root];
        r.mixing_skill_before = marfa.skills[skill_mixing];
        post_left_click(control_point(hit_character));
    };
    // The character panel must show for the unit whose bag the strip shows, so the strip slots
    // used next are hers.
    auto sheet_shown = [] { return panel_mode == panel_character && bag_strip_unit == unit_id_of(current_unit); };
    // Portrait 2 is the party's third member, where Марфа stands once joined.
    p.then("choosing Марфа", [] { post_left_click(portrait_point(2)); })
        .wait_for("Марфа chosen", [] { return current_unit == &marfa_in_the_party(); })
        .then("her sheet", note_her_jar_and_root)
        .wait_for("the sheet", sheet_shown);
    auto drag_to_the_mixing_place = [](std::function<u16()> item) {
        return [item] {
            // The drop point and slot are worked out when the step runs, from the item id read
            // then.
            const screen_point place = held_icon_drop_point(item(), control_point(hit_mixing_place));
            if (const i32 slot = strip_slot_of(item()); slot >= 0) post_drag(strip_slot_point(slot), place, 3);
        };
    };
    p.then("the jar onto the mixing place", drag_to_the_mixing_place([&r] { return r.jar; }))
        .wait_for("the jar laid", [&r] { return mixing_item == r.jar && cursor_mode == cursor_plain; })
        .then("the root into it", drag_to_the_mixing_place([&r] { return r.root; }))
        .wait_for("the balm brewed", [&r] { return r.jar != 0 && item_at(r.jar)->type != cat::empty_jar.type; })
        .then("noting the brew", [&r] {
            r.jar_type_after = item_at(r.jar)->type;
            r.balm_potency = item_potency(item_at(r.jar));
            r.root_freed = item_is_free(item_at(r.root));
            r.mixing_skill_after = marfa_in_the_party().skills[skill_mixing];
            r.hashes.push_back(screen_hash());
            post_left_click(control_point(hit_character));
        })
        .wait_for("the village once more", map_shown)
        .then("the end", [&r] {
            // Copies of both units at the end, for checks once the run is over.
            r.hero_at_end = *hero;
            r.marfa_at_end = marfa_in_the_party();
            r.hashes.push_back(screen_hash());
        });
}

void play_the_quest(scripted_player& p, quest_record& r) {
    // Order matters: each chapter counts on where the one before leaves the party, and on the
    // items it noted in `r`.
    take_the_request(p, r);
    go_to_the_thicket(p);
    fell_the_robbers(p, r);
    come_home_from_the_thicket(p);
    be_paid(p, r);
    drink_from_the_cup(p, r);
    recruit_marfa(p, r);
    buy_the_draught(p, r);
    drink_the_draught(p, r);
    brew_balm(p, r);
}

std::string walks_away(const quest_record& r) {
    std::string told;
    for (const walk_away_record& w : r.walks_away)
        told += "after " + w.after + (w.reached ? ": reached" : ": short") + (w.disturbed ? ", disturbed\n" : "\n");
    return told;
}

}  // namespace test_support
