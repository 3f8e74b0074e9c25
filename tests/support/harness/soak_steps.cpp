#include "support/harness/soak_steps.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "items/held_item.h"
#include "platform/headless/headless.h"
#include "script/script_data.h"
#include "shell/game_modes.h"
#include "shell/winmain.h"
#include "support/game_screen_points.h"
#include "support/harness/story_steps.h"
#include "ui/panels.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/hover.h"
#include "world/location_groups.h"
#include "world/locations.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace test_support::soak {

namespace hl = plat::headless;

namespace {

// How far from the hero a walk's click lies on the screen.
constexpr int walk_reach = 280;
// Clicks that leave the hero where he stood before a walk gives up.
constexpr int walk_clicks_in_place = 12;
// Clicks on a unit that leave it unanswered before they are given up.
constexpr int unit_clicks = 8;
// Moves that make the hands ready before they are given up.
constexpr int ready_moves = 10;
// Rounds of the pointer over a unit's figure before it is taken for hidden.
constexpr std::size_t pointer_rounds = 4;
// Ticks that outlast the double-click time, so that two clicks on a thing
// are two clicks.
constexpr int double_click_ticks = 7;

std::uint32_t now() { return plat::time_ms(); }

struct sequence_state {
    std::vector<stage> stages;
    std::size_t at = 0;
};

constexpr screen_point view_middle{(side_panel_width + 1023) / 2, map_area_bottom / 2};

// Where a walk toward the cell aims next: the cell when it shows within
// reach, else the point on the way there at the reach.
screen_point walk_aim(sample_world::cell target) {
    const screen_point from = cell_point(hero->row, hero->col), to = cell_point(target.row, target.col);
    const double dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
    if (length <= walk_reach && on_map_area(to)) return to;
    const double scale = walk_reach / std::max(length, 1.0);
    return {from.x + static_cast<int>(dx * scale), from.y + static_cast<int>(dy * scale)};
}

// The ground near the aim clear of the figures, moved aside by up to
// `spread` pixels at random (the hero did not get on from the last click).
screen_point clear_ground(screen_point aim, int spread, fuzz_random& random) {
    for (int tries = 0; tries < 8; ++tries) {
        const screen_point p = inside_map_area(
            {aim.x + random.between(-spread, spread), aim.y + random.between(-spread, spread)});
        if (!on_a_figure(p)) return p;
    }
    return inside_map_area(aim);
}

// The screen's outermost pixel toward the aim, where the pointer scrolls
// the view that way: across or up and down, whichever the aim lies further
// along, or the other one.
screen_point edge_toward(screen_point aim, bool other_way) {
    const int dx = aim.x - view_middle.x, dy = aim.y - view_middle.y;
    if ((std::abs(dy) * (1023 - side_panel_width) > std::abs(dx) * map_area_bottom) != other_way)
        return {std::clamp(aim.x, side_panel_width + 1, 1022), dy < 0 ? 0 : 767};
    return {dx < 0 ? 0 : 1023, std::clamp(aim.y, 1, map_area_bottom - 1)};
}

// What a walk keeps from one leg to the next.
struct walk_state {
    sample_world::cell last{};
    int clicks_in_place = 0;
    bool centred = false;
    // The view when the last scroll began, and the scrolls that left it
    // where it was (the map's edge is in view that way).
    i32 view_x = -1, view_y = -1;
    int stuck_scrolls = 0;
};

// The aim lies beyond the map area: the pointer goes to the screen's edge
// that way for a few ticks, then back, unless the view did not move the
// last two times (the map's edge is in view). True when it scrolls.
bool scrolled_toward(walk_state& w, screen_point aim) {
    w.stuck_scrolls = view_x == w.view_x && view_y == w.view_y ? w.stuck_scrolls + 1 : 0;
    if (on_map_area(aim) || w.stuck_scrolls >= 2) {
        w.view_x = w.view_y = -1;
        return false;
    }
    w.view_x = view_x;
    w.view_y = view_y;
    post_move(edge_toward(aim, w.stuck_scrolls == 1));
    post_move(view_middle, 5 * tick_interval_ms);
    return true;
}

}  // namespace

stage in_turn(std::vector<stage> stages) {
    auto s = std::make_shared<sequence_state>();
    s->stages = std::move(stages);
    return [s] {
        while (s->at < s->stages.size()) {
            const progress p = s->stages[s->at]();
            if (p != progress::done) return p;
            ++s->at;
            // The next stage waits for the game to answer this one's input.
            if (hl::queued_messages() != 0) return progress::going;
        }
        return progress::done;
    };
}

stage once(std::function<void()> act) {
    return [act = std::move(act)] {
        act();
        return progress::done;
    };
}

stage lenient(stage s) {
    return [s = std::move(s)] {
        const progress p = s();
        return p == progress::failed ? progress::done : p;
    };
}

stage pause(int ticks) {
    auto left = std::make_shared<int>(ticks);
    return [left] { return --*left < 0 ? progress::done : progress::going; };
}

bool on_location_map() {
    return game_mode == mode_in_game && panel_mode == panel_map && current_location > 0 && hero != nullptr;
}

bool on_the_road() { return game_mode == mode_in_game && current_location == -1; }

// A path left over from an order that ended does not make a walk: the
// action says whether he moves.
bool hero_standing() {
    return hero != nullptr && !fallen(*hero) && (!walking(*hero) || !is_movement_action(hero->action));
}

bool selection_armed() {
    for (const unit* u : selection)
        if (u != nullptr && (u->flags & unit_flag_weapons_drawn)) return true;
    return false;
}

bool able_here(const unit& u) {
    const group* band = group_of(&u);
    return band != nullptr && band->location_id == current_location && unit_is_able(&u);
}

std::vector<const unit*> enemies_here() {
    std::vector<const unit*> found;
    if (current_location <= 0) return found;
    for (i32 g = 0; g < group_count; ++g) {
        const group* band = &groups[g];
        if (band == player_group || band->count <= 0 || band->location_id != current_location ||
            !(band->hostility & hostile_to_player))
            continue;
        for (i32 k = 0; k < group_member_count(band); ++k)
            if (unit_is_able(group_member(band, k))) found.push_back(group_member(band, k));
    }
    return found;
}

screen_point marker_point() { return {float_to_i32(party_map_x), float_to_i32(party_map_y)}; }

void post_key_press(u32 key, int modifiers) {
    std::uint32_t at = now() + 1;
    if (modifiers & with_ctrl) hl::post_at(at++, plat::WM_KEYDOWN, plat::VK_CONTROL, 1);
    if (modifiers & with_shift) hl::post_at(at++, plat::WM_KEYDOWN, plat::VK_SHIFT, 1);
    hl::post_at(at + 10, plat::WM_KEYDOWN, key, 1);
    hl::post_at(at + 50, plat::WM_KEYUP, key, 0xC0000001u);
    // The modifiers stay down until the tick that reads the key has seen them.
    if (modifiers & with_shift) hl::post_at(at + 300, plat::WM_KEYUP, plat::VK_SHIFT, 0xC0000001u);
    if (modifiers & with_ctrl) hl::post_at(at + 300, plat::WM_KEYUP, plat::VK_CONTROL, 0xC0000001u);
}

void note(context& c, const std::string& input) {
    c.last_input = input;
}

stage leave_the_panel(context& c) {
    auto wait = std::make_shared<int>(0);
    return [&c, wait] {
        if (on_location_map()) return progress::done;
        if (game_mode != mode_in_game || --*wait > 0) return progress::going;
        *wait = double_click_ticks;
        if (current_location == -1) {
            // On the road the place under the marker is the one way out.
            if (travel_steps_left == 0) post_left_click(marker_point());
            note(c, "the marker clicked to enter its place");
            return progress::going;
        }
        switch (panel_mode) {
        case panel_exchange:
            post_left_click(exchange_leave_point());
            note(c, "the exchange's leave button");
            break;
        case panel_dialogue: {
            const i32 answers = std::min(answer_count, answer_slot_limit);
            const i32 k = answers <= 1 || c.chance(60) ? answers : c.random.between(1, answers);
            post_left_click(k > 0 ? answer_point(k) : screen_point{600, 300});
            note(c, "answer " + std::to_string(k) + " to leave the dialogue");
            break;
        }
        default:
            post_key_press(plat::VK_ESCAPE);
            note(c, "Esc to close the panel");
            break;
        }
        return progress::going;
    };
}

stage ready_hands(context& c, bool to_walk) {
    auto leave = std::make_shared<stage>(leave_the_panel(c));
    auto moves = std::make_shared<int>(0);
    return [&c, leave, to_walk, moves] {
        if (!on_location_map()) {
            if (game_mode == mode_in_game) (*leave)();
            return progress::going;
        }
        // A member who fights on draws his weapons again.
        if (++*moves > ready_moves) return progress::failed;
        const bool hero_alone = selection[0] == hero && selection[1] == nullptr;
        if (cursor_mode == cursor_item_held) {
            post_right_click(pointer_point());
            note(c, "a right click to put the held item back");
        } else if (to_walk ? !hero_alone : std::find(selection, selection + selection_size, hero) == selection + selection_size) {
            post_left_click(portrait_point(0));
            note(c, "the hero's portrait");
        } else if (to_walk && (hero->flags & unit_flag_weapons_drawn)) {
            post_left_click(control_point(hit_weapons));
            note(c, "the weapons button to put them away");
        } else if (to_walk && bag_strip_unit != 0) {
            post_left_click(control_point(hit_bag_strip));
            note(c, "the bag strip closed");
        } else {
            return progress::done;
        }
        return progress::going;
    };
}

stage ready_to_walk(context& c) { return ready_hands(c, true); }

stage walk_toward(context& c, std::function<sample_world::cell()> target, std::function<bool()> there) {
    auto w = std::make_shared<walk_state>();
    auto leave = std::make_shared<stage>(leave_the_panel(c));
    return [&c, target = std::move(target), there = std::move(there), w, leave] {
        if (there()) return progress::done;
        if (game_mode != mode_in_game || current_location <= 0) return progress::going;
        if (panel_mode != panel_map) {
            (*leave)();
            return progress::going;
        }
        // The walk moves the view itself: the edges of a map are shown only
        // by scrolling there.
        if (follow_hero) {
            post_key_press('S', with_ctrl);
            note(c, "Ctrl+S, the view left where it is");
            return progress::going;
        }
        if (!hero_standing()) return progress::going;
        const sample_world::cell to = target();
        const std::string toward = " toward " + std::to_string(to.row) + "," + std::to_string(to.col);
        w->centred = !on_map_area(cell_point(hero->row, hero->col)) && !w->centred;
        if (w->centred) {
            post_double_click(portrait_point(0));
            note(c, "the view centred on the hero");
            return progress::going;
        }
        const screen_point aim = walk_aim(to);
        if (scrolled_toward(*w, aim)) {
            note(c, "the view scrolled" + toward);
            return progress::going;
        }
        const sample_world::cell at{hero->row, hero->col};
        w->clicks_in_place = at == w->last ? w->clicks_in_place + 1 : 0;
        w->last = at;
        if (w->clicks_in_place > walk_clicks_in_place) return progress::failed;  // no way on from here
        // Where the view shows no more that way, as far as it shows.
        post_double_click(clear_ground(inside_map_area(aim), 30 * std::min(w->clicks_in_place, 6), c.random));
        note(c, "a run" + toward);
        return progress::going;
    };
}

stage click_unit(context& c, std::function<const unit*()> who, std::function<bool()> answered) {
    struct attempt {
        std::size_t point = 0;
        int wait = 0, clicks = 0;
    };
    auto a = std::make_shared<attempt>();
    return [&c, who = std::move(who), answered = std::move(answered), a] {
        if (answered()) return progress::done;
        const unit* u = who();
        if (u == nullptr) return progress::failed;
        if (!on_location_map() || --a->wait > 0) return progress::going;
        if (hovered_unit == unit_id_of(u)) {
            // Someone with nothing to say, or out of reach, is left.
            if (++a->clicks > unit_clicks) return progress::failed;
            post_left_click(pointer_point());
            note(c, "a click on units[" + std::to_string(u - units) + "]");
            a->wait = double_click_ticks;
            return progress::going;
        }
        const std::vector<screen_point> points = unit_points(*u);
        if (points.empty()) {
            post_double_click(portrait_point(0));  // out of view: centred on the hero
            note(c, "the view centred on the hero");
            a->wait = double_click_ticks;
            return progress::going;
        }
        // A figure hidden behind a wall never shows under the pointer.
        if (a->point >= points.size() * pointer_rounds) return progress::failed;
        post_move(points[a->point++ % points.size()]);
        note(c, "the pointer over units[" + std::to_string(u - units) + "]");
        return progress::going;
    };
}

}  // namespace test_support::soak
