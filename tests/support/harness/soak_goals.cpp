#include "support/harness/soak_goals.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "items/exchange.h"
#include "items/item_types.h"
#include "items/items.h"
#include "platform/platform.h"
#include "script/script_data.h"
#include "shell/game_modes.h"
#include "support/game_screen_points.h"
#include "support/harness/story_steps.h"
#include "support/sample_world_map.h"
#include "support/sample_world_places.h"
#include "support/sample_world_world.h"
#include "ui/panels.h"
#include "units/units.h"
#include "world/locations.h"
#include "world/location_groups.h"
#include "world/travel.h"
#include "world/world_events.h"
#include "data/world_database.h"
#include "world/world_map.h"

namespace test_support::soak {

namespace {

using sample_world::cell;

// Ticks a fight's clicks wait for the blow they ordered.
constexpr int blow_ticks = 6;
// A blow at a band takes some 600 ticks for each of its members.
constexpr int fight_ticks = 6000;

std::vector<weighted_spot> spots_of_the_screen() {
    if (current_location == -1 || panel_mode == panel_world_map)
        return {{spot::world_map, 50}, {spot::action_bar, 15}, {spot::portrait, 10}, {spot::doll, 5}, {spot::edge, 5},
                {spot::anywhere, 15}};
    switch (panel_mode) {
    case panel_dialogue:
        return {{spot::answers, 50}, {spot::portrait, 10}, {spot::action_bar, 10}, {spot::doll, 10},
                {spot::anywhere, 20}};
    case panel_exchange:
        return {{spot::exchange, 40}, {spot::item, 20}, {spot::doll, 15}, {spot::portrait, 10},
                {spot::action_bar, 5}, {spot::anywhere, 10}};
    case panel_character:
        return {{spot::sheet, 40}, {spot::bag_strip, 15}, {spot::item, 10}, {spot::doll, 15}, {spot::portrait, 10},
                {spot::action_bar, 5}, {spot::anywhere, 5}};
    case panel_journal:
        return {{spot::anywhere, 40}, {spot::action_bar, 30}, {spot::portrait, 10}, {spot::doll, 10},
                {spot::map_area, 10}};
    default:
        return {{spot::map_area, 28}, {spot::unit, 28}, {spot::portrait, 8}, {spot::action_bar, 10}, {spot::edge, 4},
                {spot::doll, 5}, {spot::status_line, 3}, {spot::anywhere, 6}, {spot::bag_strip, 5}, {spot::item, 3}};
    }
}

struct key_choice {
    u32 key;
    int modifiers, weight;
    const char* name;
};

// The keys of the game screen, the debug ones rare and the money gift left
// out (its sums are no player's).
const key_choice keys[] = {
    {plat::VK_ESCAPE, plain, 4, "Esc"},    {plat::VK_TAB, plain, 6, "Tab"},
    {plat::VK_SPACE, plain, 8, "Space"},   {'1', plain, 4, "1"},
    {'2', plain, 4, "2"},                  {'1', with_shift, 2, "Shift+1"},
    {'2', with_shift, 2, "Shift+2"},       {'A', plain, 6, "A"},
    {'A', with_shift, 4, "Shift+A"},       {'F', plain, 4, "F"},
    {'I', plain, 5, "I"},                  {'Q', plain, 5, "Q"},
    {'M', plain, 5, "M"},                  {'P', plain, 3, "P"},
    {plat::VK_OEM_3, plain, 5, "`"},       {plat::VK_LEFT, plain, 4, "Left"},
    {plat::VK_RIGHT, plain, 4, "Right"},   {plat::VK_UP, plain, 3, "Up"},
    {plat::VK_DOWN, plain, 3, "Down"},     {'R', plain, 2, "R"},
    {'S', plain, 2, "S"},                  {'T', plain, 2, "T"},
    {'S', with_ctrl, 3, "Ctrl+S"},         {'L', with_ctrl | with_shift, 1, "Ctrl+Shift+L"},
    {'O', with_ctrl | with_shift, 1, "Ctrl+Shift+O"}, {'9', with_ctrl | with_shift, 1, "Ctrl+Shift+9"},
};

const key_choice& any_key(fuzz_random& random) {
    int total = 0;
    for (const key_choice& k : keys) total += k.weight;
    int pick = static_cast<int>(random.below(static_cast<std::uint32_t>(total)));
    for (const key_choice& k : keys) {
        if (pick < k.weight) return k;
        pick -= k.weight;
    }
    return keys[0];
}

screen_point cell_middle(i32 row, i32 col) {
    return {sample_world::cell_left(col) + 13, sample_world::cell_top(row) + 14};
}

bool known(i32 row, i32 col) {
    const u8* c = world_cell(row, col);
    return c != nullptr && (c[cell_flags] & (world_explored | world_seen)) != 0;
}

// A known cell whose middle the party may walk to.
bool known_ground(i32 row, i32 col) {
    const screen_point p = cell_middle(row, col);
    return known(row, col) && (mask_value_at(p.x, p.y, travel_mask_offsets, travel_mask_runs) & mask_on_foot) != 0;
}

// Where a journey on the world map heads: a known cell the party may walk
// to most often, a place's icon there, a raider party in sight, or anywhere.
screen_point journey_target(context& c) {
    std::vector<screen_point> icons, known_cells, raiders;
    for (i32 row = 0; row < world_rows; ++row)
        for (i32 col = 0; col < world_cols; ++col) {
            if (!known_ground(row, col)) continue;
            known_cells.push_back(cell_middle(row, col));
            const u8* w = world_cell(row, col);
            if (w[cell_icon] != 0 && !(w[cell_flags] & world_icon_hidden)) icons.push_back(cell_middle(row, col));
        }
    for (const raider_party& party : raider_parties)
        if (raider_band(party) != nullptr && known(party.world_row, party.world_col))
            raiders.push_back(cell_middle(party.world_row, party.world_col));
    const std::uint32_t roll = c.random.below(100);
    const auto any = [&c](const std::vector<screen_point>& points) {
        const screen_point p = points[c.random.below(static_cast<std::uint32_t>(points.size()))];
        return screen_point{p.x + c.random.between(-10, 10), p.y + c.random.between(-10, 10)};
    };
    if (roll < 40 && !known_cells.empty()) return any(known_cells);
    if (roll < 70 && !icons.empty()) return any(icons);
    if (roll < 85 && !raiders.empty()) return any(raiders);
    return {c.random.between(world_grid_x, world_grid_x + world_cols * world_cell_width - 1),
            c.random.between(world_grid_y, world_grid_y + world_rows * world_cell_height - 1)};
}

bool in_a_place() { return game_mode == mode_in_game && current_location > 0; }

// The middle of the nearest exit zone of the place that leads to the world
// map; the hero's own cell when there is none.
cell nearest_way_out() {
    cell best{hero->row, hero->col};
    i32 nearest = 1 << 30;
    for (i32 k = 0; k < std::clamp(exit_zone_count, 0, exit_zone_capacity); ++k) {
        const exit_zone& z = exit_zones[k];
        if (z.location != current_location || z.target != -1) continue;
        const cell middle{(z.first_row + z.last_row) / 2, (z.first_col + z.last_col) / 2};
        const i32 d = distance({hero->row, hero->col}, middle);
        if (d < nearest) nearest = d, best = middle;
    }
    return best;
}

stage walk_out(context& c) {
    return in_turn({ready_to_walk(c), walk_toward(c, nearest_way_out, [] { return current_location == -1; })});
}

// Journeys on the world map, then a click on the marker until the party is
// in the place under it (or a meeting on the way took it to one).
stage journeys(context& c, std::function<screen_point()> target, int hops) {
    auto left = std::make_shared<int>(hops);
    return [&c, target = std::move(target), left] {
        if (in_a_place()) return progress::done;
        if (!on_the_road() || travel_steps_left != 0) return progress::going;
        if (panel_mode != panel_world_map) {
            post_key_press('M');  // the map stays open on the road; a key brings it back
            return progress::going;
        }
        const screen_point to = *left > 0 ? target() : marker_point();
        post_left_click(to);
        note(c, (*left > 0 ? "a journey to (" : "the marker clicked at (") + std::to_string(to.x) + ", " +
                    std::to_string(to.y) + ")");
        --*left;
        return progress::going;
    };
}

// A potion or an ingredient, not an empty jar.
bool is_potion(u16 item) {
    const baseobject* record = item_at(item);
    return record != nullptr && record->category == category_potion && record->type != type_empty_jar;
}

// A member and a bag entry holding a potion; null when the party has none.
unit* member_with_potion(i32* entry) {
    for (i32 k = 0; k < group_member_count(player_group); ++k) {
        unit* u = group_member(player_group, k);
        if (!unit_is_able(u)) continue;
        for (i32 e = 0; e < bag_size; ++e)
            if (is_potion(u->bag[e])) {
                *entry = e;
                return u;
            }
    }
    return nullptr;
}

i32 member_place(const unit* u) {
    for (i32 k = 0; k < group_member_count(player_group); ++k)
        if (group_member(player_group, k) == u) return k;
    return -1;
}

const unit* nearest(const std::vector<const unit*>& found) {
    const unit* best = nullptr;
    for (const unit* u : found)
        if (best == nullptr || distance(cell_of(*u), cell_of(*hero)) < distance(cell_of(*best), cell_of(*hero))) best = u;
    return best;
}

bool trading_screen() {
    return panel_mode == panel_exchange &&
           (exchange_kind == exchange_kind_merchant || exchange_kind == exchange_kind_healer ||
            exchange_kind == exchange_kind_smith);
}

// A good into the partner's offer (the coins balance it), sometimes an item
// of the bag into the hero's, and the deal button.
stage one_deal(context& c) {
    auto offered = std::make_shared<u16>(0);
    return in_turn({once([&c, offered] {
                        std::vector<i32> goods;
                        for (i32 k = 0; k < exchange_row_window; ++k)
                            if (exchange_lists[list_partner_goods][exchange_scroll[list_partner_goods] + k] != 0)
                                goods.push_back(k);
                        if (goods.empty()) return;
                        const i32 k = goods[c.random.below(static_cast<std::uint32_t>(goods.size()))];
                        *offered = exchange_lists[list_partner_goods][exchange_scroll[list_partner_goods] + k];
                        post_drag(exchange_slot_point(list_partner_goods, k),
                                  held_icon_drop_point(*offered, exchange_slot_point(list_partner_offer, 0)), 3);
                        note(c, "a good dragged into the partner's offer");
                    }),
                    pause(2), once([&c] {
                        if (!trading_screen() || !c.chance(30) || exchange_lists[list_bag][0] == 0) return;
                        const u16 item = exchange_lists[list_bag][exchange_scroll[list_bag]];
                        if (item == 0) return;
                        post_drag(exchange_slot_point(list_bag, 0),
                                  held_icon_drop_point(item, exchange_slot_point(list_hero_offer, 0)), 3);
                        note(c, "an item of the bag dragged into the hero's offer");
                    }),
                    pause(2), once([&c] {
                        if (!trading_screen()) return;
                        post_left_click(exchange_deal_point());
                        note(c, "the deal button");
                    }),
                    pause(3), once([&c, offered] {
                        if (*offered != 0 && trading_screen() &&
                            std::find(std::begin(exchange_lists[list_partner_offer]),
                                      std::end(exchange_lists[list_partner_offer]), *offered) ==
                                std::end(exchange_lists[list_partner_offer]) &&
                            std::find(std::begin(exchange_lists[list_partner_goods]),
                                      std::end(exchange_lists[list_partner_goods]), *offered) ==
                                std::end(exchange_lists[list_partner_goods]))
                            c.count("trades made");
                    })});
}

// Answers until the dialogue ends or `enough` holds; the first one in
// `first_percent` of them, else any.
stage answers(context& c, int count, int first_percent, std::function<bool()> enough) {
    auto left = std::make_shared<int>(count);
    auto wait = std::make_shared<int>(0);
    return [&c, left, wait, first_percent, enough = std::move(enough)] {
        if (enough()) return progress::done;
        if (panel_mode != panel_dialogue || *left <= 0) return progress::done;
        if (--*wait > 0) return progress::going;
        if (dialogue_lines[1].right <= 0) return progress::going;  // the line is still coming
        const i32 n = std::min(answer_count, answer_slot_limit);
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

activity random_inputs(context& c, int count) {
    auto left = std::make_shared<int>(count);
    return {"random input", [&c, left] {
                if (*left <= 0) return progress::done;
                note(c, post_random_input(spots_of_the_screen(), c.random));
                c.count("random inputs");
                --*left;
                return progress::going;
            },
            count * 25};
}

activity random_keys(context& c, int count) {
    auto left = std::make_shared<int>(count);
    return {"random keys", [&c, left] {
                if (*left <= 0) return progress::done;
                const key_choice& k = any_key(c.random);
                post_key_press(k.key, k.modifiers);
                note(c, std::string("the key ") + k.name);
                c.count("keys pressed");
                --*left;
                return progress::going;
            },
            count * 20};
}

activity look_around(context& c) {
    static constexpr i32 buttons[] = {hit_character, hit_journal, hit_world_map, hit_bag_strip};
    const i32 button = buttons[c.random.below(4)];
    return {"a look at a panel",
            in_turn({once([&c, button] {
                         post_left_click(control_point(button));
                         note(c, "the button of a panel");
                     }),
                     pause(2), random_inputs(c, c.random.between(2, 12)).next, leave_the_panel(c)}),
            600};
}

activity leave_screen(context& c) { return {"leaving the screen", leave_the_panel(c), 1500}; }

activity travel(context& c) {
    const int hops = c.random.between(1, 4);
    return {"travel", in_turn({walk_out(c), journeys(c, [&c] { return journey_target(c); }, hops)}), 4000};
}

activity go_home(context& c) {
    return {"the way home",
            in_turn({walk_out(c), journeys(c, [] { return cell_middle(sample_world::village_row, sample_world::village_col); }, 1)}),
            4000};
}

activity fight(context& c) {
    struct fight_state {
        const unit* target = nullptr;
        stage strike, approach;
        int wait = 0;
        std::vector<const unit*> out_of_reach;
    };
    auto f = std::make_shared<fight_state>();
    stage draw = [&c] {
        if (!on_location_map()) return progress::going;
        if (selection_armed()) return progress::done;
        if (c.chance(50)) post_key_press(plat::VK_SPACE);
        else post_left_click(control_point(hit_weapons));
        note(c, "the weapons drawn");
        return progress::going;
    };
    stage attack = [&c, f] {
        if (fallen(*hero)) return progress::failed;
        std::vector<const unit*> enemies = enemies_here();
        std::erase_if(enemies, [f](const unit* u) {
            return std::find(f->out_of_reach.begin(), f->out_of_reach.end(), u) != f->out_of_reach.end();
        });
        if (enemies.empty()) return progress::done;
        if (--f->wait > 0) return progress::going;
        const unit* aim = unit_by_id(hero->target);
        if (order_of(*hero) == unit_mode_attack && aim != nullptr && unit_is_able(aim)) return progress::going;
        if (f->target == nullptr || std::find(enemies.begin(), enemies.end(), f->target) == enemies.end()) {
            f->target = nearest(enemies);
            // The stages live in the state they read: they hold it by address.
            fight_state* state = f.get();
            f->strike = click_unit(c, [state] { return state->target; },
                                   [] { return order_of(*hero) == unit_mode_attack; });
            f->approach = walk_toward(c, [state] { return cell_of(*state->target); },
                                      [state] { return !unit_points(*state->target).empty(); });
            c.count("enemies attacked");
        }
        // One far off is walked up to until it shows, then clicked; one
        // that cannot be reached is left.
        const progress p = unit_points(*f->target).empty() ? f->approach() : f->strike();
        if (p == progress::failed) f->out_of_reach.push_back(f->target), f->target = nullptr;
        else if (p == progress::done) f->wait = blow_ticks;
        return progress::going;
    };
    if (c.chance(25)) return {"a fight", in_turn({once([&c] {
                                                     post_key_press('A', with_shift);
                                                     note(c, "Shift+A, the party at the nearest band");
                                                 }),
                                                 pause(40), attack}),
                              fight_ticks};
    return {"a fight", in_turn({draw, attack}), fight_ticks};
}

activity trade(context& c) {
    const i32 who = c.chance(70) ? sample_world::folk::trader : sample_world::folk::healer;
    const unit* partner = &units[who];
    const int deals = c.random.between(1, 3);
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
    auto member = std::make_shared<unit*>(nullptr);
    auto entry = std::make_shared<i32>(0);
    auto item = std::make_shared<u16>(0);
    auto before = std::make_shared<baseobject>();
    stage choose = [member, entry, item, before] {
        *member = member_with_potion(entry.get());
        if (*member == nullptr) return progress::failed;
        *item = (*member)->bag[*entry];
        *before = *item_at(*item);
        return progress::done;
    };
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

activity pass_time(context& c, int ticks) {
    const bool journal = c.chance(30);
    return {"time passing",
            in_turn({once([&c, journal] {
                         if (journal && panel_mode != panel_journal) post_left_click(control_point(hit_journal));
                         note(c, journal ? "the journal opened" : "nothing");
                     }),
                     pause(ticks), leave_the_panel(c)}),
            ticks + 600};
}

activity unpause(context& c) {
    return {"unpausing", [&c] {
                if (!game_paused) return progress::done;
                post_key_press('P');
                note(c, "P to go on");
                return progress::going;
            },
            100};
}

bool trading_here() {
    return current_location == sample_world::places::village && able_here(units[sample_world::folk::trader]);
}

bool potion_in_the_party() {
    i32 entry = 0;
    return member_with_potion(&entry) != nullptr;
}

}  // namespace test_support::soak
