/*
 * Builds the soak run's activities: a fight, a trade, a potion drunk and a talk. Each is a name, a
 * stage and a count of ticks. The stages are composed with in_turn, once, pause and lenient, and
 * each answers progress::going, done or failed. Choices come from c.random and c.chance. note
 * records the input posted, and c.count tallies outcomes such as trades made or potions refused.
 * trading_here, potion_for_the_hurt and potion_in_the_party report whether an activity has
 * anything to act on.
 */
#include "support/harness/soak_goals.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "items/exchange.h"
#include "items/item_types.h"
#include "items/items.h"
#include "platform/platform.h"
#include "script/script_data.h"
#include "support/game_screen_points.h"
#include "support/harness/story_steps.h"
#include "sample/sample_world_places.h"
#include "sample/sample_world_world.h"
#include "ui/panels.h"
#include "units/units.h"
#include "world/location_groups.h"
#include "world/locations.h"

namespace test_support::soak {

namespace {

// Ticks a fight's clicks wait for the blow they ordered.
constexpr int blow_ticks = 6;
// A blow at a band takes some 600 ticks for each of its members.
constexpr int fight_ticks = 6000;

// A potion or an ingredient, not an empty jar.
bool is_potion(u16 item) {
    // Empty slots and items whose record is missing give null and count as no potion.
    const baseobject* record = item_at(item);
    return record != nullptr && record->category == category_potion && record->type != type_empty_jar;
}

// A balm heals only the health a member is missing.
bool hurt(const unit* u) { return u->health < health_full; }

// A member and a bag entry holding a potion, a hurt member's before the
// others'; null when the party has none (or none hurt, when asked).
unit* member_with_potion(i32* entry, bool only_hurt = false) {
    // There are two passes: first only hurt members, then any able member. With only_hurt the
    // second pass is skipped. If the hero is unhurt with a potion and Марфа is hurt with one,
    // Марфа and her first potion entry are chosen.
    for (const bool hurt_first : {true, false}) {
        if (!hurt_first && only_hurt) break;
        for (i32 k = 0; k < group_member_count(player_group); ++k) {
            unit* u = group_member(player_group, k);
            if (!unit_is_able(u) || (hurt_first && !hurt(u))) continue;
            for (i32 e = 0; e < bag_size; ++e)
                if (is_potion(u->bag[e])) {
                    *entry = e;
                    return u;
                }
        }
    }
    return nullptr;
}

// The member's index in the player group, which picks the portrait to click; -1 when not a member.
i32 member_place(const unit* u) {
    for (i32 k = 0; k < group_member_count(player_group); ++k)
        if (group_member(player_group, k) == u) return k;
    return -1;
}

// Ties keep the earlier unit in the list; an empty list gives null.
const unit* nearest(const std::vector<const unit*>& found) {
    const unit* best = nullptr;
    for (const unit* u : found)
        if (best == nullptr || distance(cell_of(*u), cell_of(*hero)) < distance(cell_of(*best), cell_of(*hero))) best = u;
    return best;
}

// Only a merchant's, healer's or smith's screen counts; a ground pile's exchange does not.
bool trading_screen() {
    return panel_mode == panel_exchange &&
           (exchange_kind == exchange_kind_merchant || exchange_kind == exchange_kind_healer ||
            exchange_kind == exchange_kind_smith);
}

// Only the first slot of each offer row is looked at.
bool offers_empty() { return exchange_lists[list_hero_offer][0] == 0 && exchange_lists[list_partner_offer][0] == 0; }

bool any_item(u16) { return true; }

// An item of the row `from` shown on the screen that `wanted` accepts, drawn
// at random and dragged into the offer row `to`; nothing when there is none.
void drag_into_offer(context& c, i32 from, i32 to, bool (*wanted)(u16), const char* what) {
    // Only the row's visible window, from its scroll position, is searched. The drop point is slot
    // 0 of the target row, adjusted for where the held item's icon is drawn.
    std::vector<i32> slots;
    for (i32 k = 0; k < exchange_row_window; ++k) {
        const u16 item = exchange_lists[from][exchange_scroll[from] + k];
        if (item != 0 && wanted(item)) slots.push_back(k);
    }
    if (slots.empty()) return;
    const i32 k = slots[c.random.below(static_cast<std::uint32_t>(slots.size()))];
    const u16 item = exchange_lists[from][exchange_scroll[from] + k];
    post_drag(exchange_slot_point(from, k), held_icon_drop_point(item, exchange_slot_point(to, 0)), 3);
    note(c, what);
}

// A good of the partner's into his offer (a buy: the hero's coins balance
// it), an item of the bag into the hero's (a sale), or both, and the deal
// button. A deal made opens the trade anew with both offers empty; a deal
// refused (too few coins) leaves them as they were.
stage one_deal(context& c) {
    // kind runs from 0 to 9. Values 0 to 3 buy only, 4 and 5 buy and sell, and 6 to 9 sell only, a
    // 40/20/40 split.
    const std::uint32_t kind = c.random.below(10);
    const bool buy = kind < 6, sell = kind >= 4;
    // Shared with the last stage, so a result is counted only when the deal button was actually
    // clicked.
    auto clicked = std::make_shared<bool>(false);
    return in_turn({once([&c, buy] {
                        if (buy) drag_into_offer(c, list_partner_goods, list_partner_offer, any_item,
                                                 "a good dragged into the partner's offer");
                    }),
                    pause(2), once([&c, sell] {
                        // The potions stay: the party drinks them when hurt.
                        if (sell && trading_screen())
                            drag_into_offer(c, list_bag, list_hero_offer, [](u16 item) { return !is_potion(item); },
                                            "an item of the bag dragged into the hero's offer");
                    }),
                    pause(2), once([&c, clicked] {
                        if (!trading_screen() || offers_empty()) return;
                        post_left_click(exchange_deal_point());
                        note(c, "the deal button");
                        *clicked = true;
                    }),
                    pause(3), once([&c, clicked] {
                        // Empty offers three ticks later mean the deal was made; offers still
                        // filled mean it was refused.
                        if (*clicked && trading_screen()) c.count(offers_empty() ? "trades made" : "deals refused");
                    })});
}

// Answers until the dialogue ends or `enough` holds; the first one in
// `first_percent` of them, else any.
stage answers(context& c, int count, int first_percent, std::function<bool()> enough) {
    // After each answer wait is set to 8, so the next answer comes on the eighth ask at the
    // earliest. left caps the number of answers.
    auto left = std::make_shared<int>(count);
    auto wait = std::make_shared<int>(0);
    return [&c, left, wait, first_percent, enough = std::move(enough)] {
        // enough is checked before anything else, so in a trade the stage ends the moment the
        // trading screen opens.
        if (enough()) return progress::done;
        if (panel_mode != panel_dialogue || *left <= 0) return progress::done;
        if (--*wait > 0) return progress::going;
        if (dialogue_lines[1].right <= 0) return progress::going;  // the line is still coming
        const i32 n = std::min(answer_count, answer_slot_limit);
        // With first_percent 85 the first answer is clicked 85 times in a hundred; a single answer
        // is always the first.
        const i32 k = n <= 1 || c.chance(first_percent) ? 1 : c.random.between(1, n);
        post_left_click(answer_point(k));
        note(c, "answer " + std::to_string(k));
        c.count("answers given");
        --*left;
        *wait = 8;
        return progress::going;
    };
}

}  // namespace

activity fight(context& c) {
    // Shared by the attack stage and the stages it rebuilds. out_of_reach keeps the enemies left
    // for good in this fight.
    struct fight_state {
        const unit* target = nullptr;
        stage strike, approach;
        int wait = 0;
        std::vector<const unit*> out_of_reach;
        bool fought = false;
    };
    auto f = std::make_shared<fight_state>();
    // The stage repeats on every ask until the selection is armed, pressing Space or clicking the
    // weapons button with even odds.
    stage draw = [&c] {
        if (!on_location_map()) return progress::going;
        if (selection_armed()) return progress::done;
        if (c.chance(50)) post_key_press(plat::VK_SPACE);
        else post_left_click(control_point(hit_weapons));
        note(c, "the weapons drawn");
        return progress::going;
    };
    stage attack = [&c, f] {
        // A fallen hero fails the whole fight. With no reachable enemies left, the fight is done.
        if (fallen(*hero)) return progress::failed;
        std::vector<const unit*> enemies = enemies_here();
        std::erase_if(enemies, [f](const unit* u) {
            return std::find(f->out_of_reach.begin(), f->out_of_reach.end(), u) != f->out_of_reach.end();
        });
        if (enemies.empty()) return progress::done;
        if (--f->wait > 0) return progress::going;
        const unit* aim = unit_by_id(hero->target);
        // While the hero is already attacking an able target, no new click is posted.
        if (order_of(*hero) == unit_mode_attack && aim != nullptr && unit_is_able(aim)) return progress::going;
        // A new target, the nearest, is picked only when there is none or the old one has left the
        // enemy list. The strike and approach stages are rebuilt for it, and "fights" is counted
        // once for each activity.
        if (f->target == nullptr || std::find(enemies.begin(), enemies.end(), f->target) == enemies.end()) {
            f->target = nearest(enemies);
            // The stages live in the state they read: they hold it by address.
            fight_state* state = f.get();
            f->strike = click_unit(c, [state] { return state->target; },
                                   [] { return order_of(*hero) == unit_mode_attack; });
            f->approach = walk_toward(c, [state] { return cell_of(*state->target); },
                                      [state] { return !unit_points(*state->target).empty(); });
            c.count("enemies attacked");
            if (!std::exchange(f->fought, true)) c.count("fights");
        }
        // One far off is walked up to until it shows, then clicked; one
        // that cannot be reached is left.
        const progress p = unit_points(*f->target).empty() ? f->approach() : f->strike();
        // A target that fails is left for good. A blow ordered holds off the next click for
        // blow_ticks asks.
        if (p == progress::failed) f->out_of_reach.push_back(f->target), f->target = nullptr;
        else if (p == progress::done) f->wait = blow_ticks;
        return progress::going;
    };
    // One time in four, Shift+A sends the party at the nearest band, and attack starts after a
    // 40-tick pause instead of drawing weapons.
    if (c.chance(25)) return {"a fight", in_turn({once([&c] {
                                                     post_key_press('A', with_shift);
                                                     note(c, "Shift+A, the party at the nearest band");
                                                 }),
                                                 pause(40), attack}),
                              fight_ticks};
    return {"a fight", in_turn({draw, attack}), fight_ticks};
}

activity trade(context& c) {
    // The trader seven times in ten, else the healer; one to three deals follow.
    const i32 who = c.chance(70) ? sample_world::folk::trader : sample_world::folk::healer;
    const unit* partner = &units[who];
    const int deals = c.random.between(1, 3);
    // The hero walks to within four cells, or until a dialogue opens, then clicks the partner, who
    // reads as null when not able here. Up to six answers follow, mostly the first. If no trading
    // screen results, the trade fails before any deal.
    std::vector<stage> stages = {
        ready_to_walk(c),
        lenient(walk_toward(c, [partner] { return cell_of(*partner); }, [partner] {
            return panel_mode == panel_dialogue || distance(cell_of(*hero), cell_of(*partner)) <= 4;
        })),
        ready_to_walk(c),
        click_unit(c, [partner] { return able_here(*partner) ? partner : nullptr; },
                   [] { return panel_mode == panel_dialogue || panel_mode == panel_exchange; }),
        answers(c, 6, 85, trading_screen),
        [] { return trading_screen() ? progress::done : progress::failed; }};
    for (int k = 0; k < deals; ++k) stages.push_back(one_deal(c));
    stages.push_back(leave_the_panel(c));
    return {"a trade", in_turn(std::move(stages)), 2500};
}

activity drink_potion(context& c) {
    // Shared by the stages. before holds a copy of the potion's record, so a change to it can be
    // seen.
    auto member = std::make_shared<unit*>(nullptr);
    auto entry = std::make_shared<i32>(0);
    auto item = std::make_shared<u16>(0);
    auto before = std::make_shared<baseobject>();
    // The trade fails when no able member carries a potion.
    stage choose = [member, entry, item, before] {
        *member = member_with_potion(entry.get());
        if (*member == nullptr) return progress::failed;
        *item = (*member)->bag[*entry];
        *before = *item_at(*item);
        return progress::done;
    };
    // Done only when the member is both the current unit and selected; otherwise his portrait is
    // clicked again on each ask.
    stage select = [&c, member] {
        if (current_unit == *member && std::find(selection, selection + selection_size, *member) != selection + selection_size)
            return progress::done;
        post_left_click(portrait_point(member_place(*member)));
        note(c, "the portrait of the member with the potion");
        return progress::going;
    };
    stage open_strip = [&c, member] {
        if (bag_strip_unit == unit_id_of(*member)) return progress::done;
        post_left_click(control_point(hit_bag_strip));
        note(c, "the bag strip button");
        return progress::going;
    };
    auto tries = std::make_shared<int>(0);
    // A change to the bag entry or to the record's bytes counts as drunk. After three right clicks
    // with no change, it counts as refused.
    stage drink = [&c, member, entry, item, before, tries] {
        // A potion drunk leaves its empty jar, or less of it, or nothing.
        if ((*member)->bag[*entry] != *item || std::memcmp(item_at(*item), before.get(), sizeof(baseobject)) != 0) {
            c.count("potions drunk");
            return progress::done;
        }
        if (*tries >= 3) {
            c.count("potions refused");  // it would do nothing now
            return progress::done;
        }
        // An entry left of the strip's window scrolls with Left, one beyond it with Right. Only a
        // click on a visible slot uses up a try.
        if (*entry < bag_scroll) {
            post_key_press(plat::VK_LEFT);
        } else if (*entry >= bag_scroll + bag_strip_slots) {
            post_key_press(plat::VK_RIGHT);
        } else {
            post_right_click(strip_slot_point(*entry - bag_scroll));
            ++*tries;
        }
        note(c, "a right click on the potion in the bag strip");
        return progress::going;
    };
    return {"a potion", in_turn({ready_hands(c, false), choose, select, open_strip, drink}), 400};
}

activity talk(context& c) {
    // People are the able non-creatures of non-empty bands on the current location, excluding the
    // player's band and bands hostile to the player. When there are none, five random inputs are
    // made instead.
    std::vector<const unit*> people;
    for (i32 g = 0; g < group_count; ++g) {
        const group* band = &groups[g];
        if (band == player_group || band->count <= 0 || band->location_id != current_location ||
            (band->hostility & hostile_to_player))
            continue;
        for (i32 k = 0; k < group_member_count(band); ++k)
            if (unit_is_able(group_member(band, k)) && !unit_is_creature(group_member(band, k)))
                people.push_back(group_member(band, k));
    }
    if (people.empty()) return random_inputs(c, 5);
    const unit* who = people[c.random.below(static_cast<std::uint32_t>(people.size()))];
    return {"a talk",
            in_turn({ready_to_walk(c),
                     lenient(walk_toward(c, [who] { return cell_of(*who); }, [who] {
                         return panel_mode == panel_dialogue || distance(cell_of(*hero), cell_of(*who)) <= 4;
                     })),
                     ready_to_walk(c),
                     click_unit(c, [who] { return able_here(*who) ? who : nullptr; },
                                [] { return panel_mode != panel_map; }),
                     answers(c, c.random.between(1, 6), 50, [] { return false; }), leave_the_panel(c)}),
            1500};
}

bool trading_here() {
    // The trader counts only while the party is in the village and he is able there.
    return current_location == sample_world::places::village && able_here(units[sample_world::folk::trader]);
}

bool potion_for_the_hurt() {
    // True only when a hurt able member carries a potion.
    i32 entry = 0;
    return member_with_potion(&entry, true) != nullptr;
}

bool potion_in_the_party() {
    // True when any able member carries a potion, hurt or not.
    i32 entry = 0;
    return member_with_potion(&entry) != nullptr;
}

}  // namespace test_support::soak
