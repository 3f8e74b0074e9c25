#include "support/harness/story_steps.h"

#include <cmath>
#include <memory>
#include <vector>

#include "script/interpreter.h"
#include "script/script_data.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "support/game_screen_points.h"
#include "support/harness/sample_play.h"
#include "sample/sample_world_locations.h"
#include "data/world_database.h"
#include "ui/bag_strip.h"
#include "ui/panels.h"
#include "units/units.h"
#include "ui/info_panel.h"
#include "view/hover.h"
#include "world/geometry.h"
#include "world/travel.h"
#include "world/world_events.h"
#include "world/world_map.h"

namespace test_support {

using sample_world::cell;

namespace {

// How far from the hero a walk's next click lies on the screen.
constexpr i32 walk_reach = 300;
constexpr screen_point view_centre = {(side_panel_width + 1023) / 2, map_area_bottom / 2};
// Ticks that outlast the double-click time (500 ms).
constexpr int double_click_ticks = 7;

// The free cell nearest `c` within a few steps whose centre shows on the map
// area clear of every figure; false when there is none.
bool clear_ground_near(cell c, screen_point* found) {
    for (i32 reach = 0; reach <= 4; ++reach)
        for (i32 dr = -2 * reach; dr <= 2 * reach; ++dr)
            for (i32 dc = -reach; dc <= reach; ++dc) {
                if (!cell_is_free(hero, c.row + dr, c.col + dc)) continue;
                const screen_point p = cell_point(c.row + dr, c.col + dc);
                if (!on_map_area(p) || on_a_figure(p)) continue;
                *found = p;
                return true;
            }
    return false;
}

// The ground a walk toward `target` clicks next: the target itself when it
// shows within reach, else the ground on the way there at the reach; the
// nearest free ground clear of the figures.
screen_point next_walk_point(cell target) {
    const screen_point from = cell_point(hero->row, hero->col), to = cell_point(target.row, target.col);
    const double dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
    cell aim = target;
    screen_point at = to;
    if (length > walk_reach || !on_map_area(to)) {
        const double scale = walk_reach / length;
        at = inside_map_area({from.x + static_cast<i32>(dx * scale), from.y + static_cast<i32>(dy * scale)});
        pixel_to_cell(&aim.row, &aim.col, at.x - view_offset_x, at.y - view_offset_y);
    }
    clear_ground_near(aim, &at);
    return at;
}

bool selection_armed() {
    for (const unit* u : selection)
        if (u != nullptr && (u->flags & unit_flag_weapons_drawn)) return true;
    return false;
}

bool selection_all_armed() {
    for (const unit* u : selection)
        if (u != nullptr && !(u->flags & unit_flag_weapons_drawn)) return false;
    return true;
}

}  // namespace

bool on_a_figure(screen_point p) {
    for (i32 g = 0; g < group_count; ++g) {
        const group* band = &groups[g];
        if (band->count <= 0 || (band != player_group && band->location_id != current_location)) continue;
        for (i32 k = 0; k < group_member_count(band); ++k) {
            const unit* u = group_member(band, k);
            const screen_point foot = cell_point(u->row, u->col);
            // A body lies wide and low, a figure stands narrow and tall.
            const bool lying = fallen(*u);
            if (std::abs(p.x - foot.x) < (lying ? 75 : 45) && p.y > foot.y - (lying ? 50 : 125) && p.y < foot.y + 30)
                return true;
        }
    }
    return false;
}

cell cell_of(const unit& u) { return {u.row, u.col}; }
i32 distance(cell a, cell b) { return cell_distance(a.row, a.col, b.row, b.col); }
bool walking(const unit& u) { return u.path[0] != path_end; }
i32 order_of(const unit& u) { return u.mode & mode_low_nibble; }
bool fallen(const unit& u) { return (u.kind & kind_removed) != 0; }
bool on_the_game_screen_in(i32 location) {
    return game_mode == mode_in_game && current_location == location && panel_mode == panel_map;
}
bool map_shown() { return panel_mode == panel_map; }

void sheathe(scripted_player& p) {
    p.then("putting the weapons away", [] {
         if (panel_mode != panel_dialogue && selection_armed()) post_left_click(control_point(hit_weapons));
     })
        .wait_for("the weapons away", [] { return panel_mode == panel_dialogue || !selection_armed(); });
}

void close_the_bag_strip(scripted_player& p) {
    p.then("closing the bag strip", [] {
         if (bag_strip_unit != 0) post_left_click(control_point(hit_bag_strip));
     })
        .wait_for("the strip closed", [] { return bag_strip_unit == 0; });
}

void walk_to(scripted_player& p, std::string name, std::function<cell()> target, std::function<bool()> there) {
    sheathe(p);
    auto centred = std::make_shared<bool>(false);
    p.add(std::move(name), [=] {
        if (there()) return true;
        // A click that found a body or a pile after all opened it: leave it.
        if (panel_mode == panel_exchange) post_left_click(exchange_leave_point());
        if (walking(*hero) || game_mode != mode_in_game || panel_mode != panel_map) return false;
        const screen_point at = cell_point(hero->row, hero->col);
        const bool near_edge = std::abs(at.x - view_centre.x) > 250 || std::abs(at.y - view_centre.y) > 180;
        *centred = near_edge && !*centred;
        if (*centred) post_double_click(portrait_point(0));
        else post_double_click(next_walk_point(target()));
        return false;
    });
}

void walk_near(scripted_player& p, std::string name, const unit& u, i32 within) {
    walk_near(p, std::move(name), [&u] { return &u; }, within);
}

void walk_near(scripted_player& p, std::string name, std::function<const unit*()> who, i32 within) {
    walk_to(p, std::move(name), [who] { return who() ? cell_of(*who()) : cell_of(*hero); }, [who, within] {
        return panel_mode == panel_dialogue || !who() || distance(cell_of(*hero), cell_of(*who())) <= within;
    });
}

void talk_to(scripted_player& p, std::string name, const unit& u, i32 first_node) {
    talk_to(p, std::move(name), [&u] { return &u; }, first_node);
}

void talk_to(scripted_player& p, std::string name, std::function<const unit*()> who, i32 first_node) {
    sheathe(p);
    p.then("looking for " + name, [] {
        if (panel_mode != panel_dialogue) post_double_click(portrait_point(0));
    });
    // A press soon after the double click's would make a pair with it.
    p.wait_ticks("a look around", double_click_ticks);
    // The pointer over the person and a click; again while the hero is not
    // on his way to him (a person who turned away between the press and the
    // release was not clicked), until the dialogue opens.
    struct attempt {
        std::size_t point = 0;
        int wait = 0;
    };
    p.add(name + "'s greeting", [who, first_node, a = std::make_shared<attempt>()] {
        if (panel_mode == panel_dialogue) return line_shown(first_node)();
        const unit* u = who();
        if (u == nullptr || order_of(*hero) == unit_mode_talk || a->wait-- > 0) return false;
        if (hovered_unit == unit_id_of(u)) {
            post_left_click(pointer_point());
            a->wait = double_click_ticks;
            return false;
        }
        const std::vector<screen_point> points = unit_points(*u);
        if (!points.empty()) post_move(points[a->point++ % points.size()]);
        return false;
    });
}

void answer(scripted_player& p, std::string name, i32 k, std::function<bool()> then_shown) {
    p.then(name, [k] { post_left_click(answer_point(k)); }).wait_for("after " + name, std::move(then_shown));
}

std::function<bool()> line_shown(i32 node) {
    return [node] { return panel_mode == panel_dialogue && current_node == node && dialogue_lines[1].right > 0; };
}

void fight(scripted_player& p, std::string name, i32 enemy_group, std::function<const unit*()> next_enemy) {
    band_around_the_party(p);
    p.then("drawing the weapons", [] { post_left_click(control_point(hit_weapons)); })
        .wait_for("the weapons drawn", selection_all_armed);
    p.add(std::move(name), [=, tried = std::make_shared<std::size_t>(0)] {
        const unit* enemy = next_enemy();
        if (enemy == nullptr) return true;
        // Whoever else falls on him, the band's own first.
        const unit* target = unit_by_id(hero->target);
        const i32 band = enemy_group >= 0 ? enemy_group : enemy->group_index;
        if (order_of(*hero) == unit_mode_attack && target != nullptr && !fallen(*target) && target->group_index == band)
            return false;
        if (hovered_unit == unit_id_of(enemy)) {
            post_left_click(pointer_point());
            return false;
        }
        const std::vector<screen_point> points = unit_points(*enemy);
        if (points.empty()) post_double_click(portrait_point(0));  // out of view: centre on the hero
        else post_move(points[(*tried)++ % points.size()]);
        return false;
    });
}

namespace {

// A place's picture before the player asked to enter one: raiders met the
// party (a raid's box is no picture of a place).
bool meeting_shown() { return game_mode == mode_location_picture && message_box_shown == 0; }

// The marker sent to `to` (again whenever it stands elsewhere), until it
// stands there or raiders meet the party on the way.
scripted_player::step travel_until_there_or_met(screen_point to, std::shared_ptr<bool> met) {
    return [to, met] {
        *met = meeting_shown();
        if (*met) return true;
        if (game_mode != mode_in_game || panel_mode != panel_world_map || travel_steps_left != 0) return false;
        if (float_to_i32(party_map_x) == to.x && float_to_i32(party_map_y) == to.y) return true;
        post_left_click(to);
        return false;
    };
}

// The raider band that holds the place the party stands in; its nearest
// able member.
const unit* nearest_raider_here() {
    const unit* nearest = nullptr;
    for (const raider_party& party : raider_parties) {
        const group* band = raider_band(party);
        if (band == nullptr || party.held_location != current_location) continue;
        for (i32 k = 0; k < group_member_count(band); ++k) {
            const unit* u = group_member(band, k);
            if (unit_is_able(u) &&
                (!nearest || distance(cell_of(*hero), cell_of(*u)) < distance(cell_of(*hero), cell_of(*nearest))))
                nearest = u;
        }
    }
    return nearest;
}

// Raiders met on the road: the meeting's picture clicked away, the raiders
// fought in the place of the meeting, the way north back out to the world
// map, and the marker sent on.
void fight_out_a_meeting(scripted_player& p, std::string place, screen_point to, std::shared_ptr<bool> met) {
    p.then("clicking the meeting away", [] { post_left_click({512, 384}); })
        .wait_for("the place of the meeting", [] { return game_mode == mode_in_game && current_location > 0; });
    fight(p, "fighting the riders", -1, nearest_raider_here);
    const sample_world::exit_rect north = sample_world::forest_exits[0];
    walk_to(p, "up the north path", [north] { return cell{north.last_row, (north.first_col + north.last_col) / 2}; },
            [] { return current_location == -1; });
    p.add("the marker sent on to " + place, travel_until_there_or_met(to, std::move(met)));
}

}  // namespace

void travel_and_enter(scripted_player& p, std::string place, screen_point to, i32 location) {
    auto met = std::make_shared<bool>(false);
    p.wait_for("the world map", [] { return game_mode == mode_in_game && panel_mode == panel_world_map; })
        .add("the marker sent to " + place, travel_until_there_or_met(to, met));
    // At most twice on one journey.
    for (const char* which : {"a meeting on the road", "another meeting on the road"})
        p.add_if(which, [met] { return *met; },
                 [place, to, met](scripted_player& meeting) { fight_out_a_meeting(meeting, place, to, met); });
    p.then("entering " + place, [to] { post_left_click(to); })
        .wait_for(place + "'s picture", [] { return game_mode == mode_location_picture; })
        .then("clicking it away", [] { post_left_click({512, 384}); })
        .wait_for(place + " on the screen", [location] { return on_the_game_screen_in(location); });
}

}  // namespace test_support
