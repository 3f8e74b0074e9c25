/*
 * Generates seeded random mouse input for the click-sequence fuzz and checks the game's rules
 * after it. post_random_input draws a family from the weighted list and asks random_point for a
 * point of that family as the game state shows it now. It then posts one of seven kinds of input
 * there. invariant_watch hooks the scripted player so that click_sequence_faults runs after each
 * press, release, double click, delayed click and tick, keeping the first fault with the step then
 * played. run_watched wraps a whole sample-world run in that watch.
 */
#include "support/harness/click_fuzz.h"

#include <algorithm>

#include "gfx/display.h"
#include "items/exchange.h"
#include "platform/platform.h"
#include "script/script_data.h"
#include "shell/game_modes.h"
#include "support/click_invariants.h"
#include "support/game_screen_points.h"
#include "support/item_references.h"
#include "support/sample_run.h"
#include "ui/bag_strip.h"
#include "ui/exchange_screen.h"
#include "ui/selection.h"
#include "ui/hit_test.h"
#include "ui/panels.h"
#include "ui/screen_rects.h"
#include "units/units.h"
#include "world/locations.h"
#include "world/world_map.h"

namespace test_support {

// Each call adds a fixed step to the state and mixes a copy, so the sequence depends only on the
// seed and the number of calls so far.
std::uint32_t fuzz_random::below(std::uint32_t n) {
    // splitmix64
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The state advances even when n is 0, so a zero n still uses up one draw.
    return n == 0 ? 0 : static_cast<std::uint32_t>(z % n);
}

int fuzz_random::between(int low, int high) {
    // between(-6, 6) asks below(13) and adds -6, giving -6 .. 6; low must not exceed high.
    return low + static_cast<int>(below(static_cast<std::uint32_t>(high - low + 1)));
}

namespace {

// The character sheet's rows of screen_rects, indexed by hit kind minus one as control_point does.
constexpr i32 first_sheet_row = hit_first_attribute - 1, last_sheet_row = hit_sheet - 1;
// More coins than the whole world holds; a wrapped sum lands beyond it.
constexpr i64 money_limit = 1 << 28;

// One of the items, none of them empty.
template <class T>
const T& any_of(const std::vector<T>& items, fuzz_random& random) {
    return items[random.below(static_cast<std::uint32_t>(items.size()))];
}

screen_point jittered(screen_point p, fuzz_random& random, int by) {
    return {p.x + random.between(-by, by), p.y + random.between(-by, by)};
}

screen_point inside(int x1, int y1, int x2, int y2, fuzz_random& random) {
    return {random.between(x1, x2), random.between(y1, y2)};
}

// The units of the groups standing on the current location (on the world
// map, the party).
std::vector<const unit*> units_here() {
    std::vector<const unit*> found;
    for (i32 g = 0; g < group_count; ++g) {
        const group* band = &groups[g];
        // Empty groups are skipped; the player group is taken wherever its location_id points, so
        // on the world map only the party counts.
        if (band->count <= 0 || (band != player_group && band->location_id != current_location)) continue;
        for (i32 k = 0; k < group_member_count(band); ++k) found.push_back(group_member(band, k));
    }
    return found;
}

screen_point unit_spot(fuzz_random& random) {
    const std::vector<const unit*> here = units_here();
    if (!here.empty()) {
        const unit& u = *any_of(here, random);
        // A unit with kind_removed set lies as a body, so points are taken around its feet rather
        // than up its figure.
        const std::vector<screen_point> points = (u.kind & kind_removed) ? body_points(u) : unit_points(u);
        if (!points.empty()) return jittered(any_of(points, random), random, 6);
    }
    // With no unit here or no point of one in view, any point of the map area is drawn instead.
    return inside(side_panel_width + 1, 1, screen_width - 2, map_area_bottom - 1, random);
}

screen_point bag_strip_spot(fuzz_random& random) {
    switch (random.below(4)) {
    // Cases 0 and 1 each take a quarter of the draws in two fixed x bands of the strip; the other
    // half land within 30 pixels of a random slot's centre.
    case 0: return inside(140, bag_strip_top, 167, map_area_bottom, random);
    case 1: return inside(996, bag_strip_top, 1023, map_area_bottom, random);
    default: return jittered(strip_slot_point(random.between(0, bag_strip_slots - 1)), random, 30);
    }
}

screen_point exchange_spot(fuzz_random& random) {
    const i32 row = random.between(0, exchange_list_count - 1);
    const screen_rect& r = exchange_row_rects[row];
    // The deal button more often than the leave button, which ends the screen.
    switch (random.below(8)) {
    // Cases 0 and 1 take 26-pixel bands at each end of a random row; case 2, one draw in eight,
    // picks a button, the leave button one time in five; the other five eighths go near a visible
    // slot of the row.
    case 0: return inside(r.x1, r.y1, r.x1 + 25, r.y2, random);
    case 1: return inside(r.x2 - 25, r.y1, r.x2, r.y2, random);
    case 2: return jittered(random.below(5) == 0 ? exchange_leave_point() : exchange_deal_point(), random, 20);
    default: return jittered(exchange_slot_point(row, random.between(0, exchange_row_window - 1)), random, 30);
    }
}

screen_point answer_spot(fuzz_random& random) {
    // Only answers the page can show are counted; when there are some, three draws in four land
    // within 8 pixels of one, the rest anywhere right of the side panel above the status line.
    const i32 answers = std::min(answer_count, answer_slot_limit);
    if (answers > 0 && random.below(4) != 0) return jittered(answer_point(random.between(1, answers)), random, 8);
    return inside(side_panel_width, 0, screen_width - 1, map_area_bottom, random);
}

screen_point sheet_spot(fuzz_random& random) {
    const screen_rect& r = screen_rects[random.between(first_sheet_row, last_sheet_row)];
    // max keeps the range ordered for a rect whose second corner is not past its first, so between
    // never gets high below low.
    return inside(r.x1, r.y1, std::max(r.x1, r.x2), std::max(r.y1, r.y2), random);
}

screen_point world_map_spot(fuzz_random& random) {
    if (random.below(4) == 0) {
        // One draw in four goes within 8 pixels of the party's map position, rounded from its
        // float coordinates.
        const screen_point marker{float_to_i32(party_map_x), float_to_i32(party_map_y)};
        return jittered(marker, random, 8);
    }
    // Otherwise any pixel of the world grid: world_cols cells of world_cell_width pixels across
    // from world_grid_x, likewise down.
    return inside(world_grid_x, world_grid_y, world_grid_x + world_cols * world_cell_width - 1,
                  world_grid_y + world_rows * world_cell_height - 1, random);
}

screen_point edge_spot(fuzz_random& random) {
    // Both coordinates are drawn before the side, so every call uses three draws whichever edge is
    // chosen.
    const int x = random.between(0, screen_width - 1), y = random.between(0, screen_height - 1);
    switch (random.below(4)) {
    case 0: return {0, y};
    case 1: return {screen_width - 1, y};
    case 2: return {x, 0};
    default: return {x, screen_height - 1};
    }
}

// The visible slots of a 42-entry list that hold an item, as points.
void add_item_slots(std::vector<screen_point>& points, const u16* list, i32 first, i32 window,
                    screen_point (*slot_point)(i32 row, i32 slot), i32 row) {
    // Slot k of the window shows entry first + k; entries outside the list and empty entries (0)
    // add no point.
    for (i32 k = 0; k < window; ++k)
        if (first + k >= 0 && first + k < exchange_list_size && list[first + k] != 0)
            points.push_back(slot_point(row, k));
}

// Fits strip_slot_point to the row-and-slot signature add_item_slots takes; the row is ignored.
screen_point strip_slot(i32, i32 slot) { return strip_slot_point(slot); }

screen_point item_spot(fuzz_random& random) {
    std::vector<screen_point> points;
    if (panel_mode == panel_exchange) {
        for (i32 row = 0; row < exchange_list_count; ++row)
            add_item_slots(points, exchange_lists[row], exchange_scroll[row], exchange_row_window, exchange_slot_point,
                           row);
    } else if (const unit* owner = unit_by_id(bag_strip_unit); owner != nullptr && random.below(3) != 0) {
        add_item_slots(points, owner->bag, bag_scroll, bag_strip_slots, strip_slot, 0);
    }
    // With no item slot to aim at, the point falls on the doll.
    if (points.empty()) return random_point(spot::doll, random);
    return any_of(points, random);
}

// Where a dragged item is let go most often: a slot of another row, of the
// bag strip, or the doll.
screen_point item_target(fuzz_random& random) {
    // In the exchange, three in four go to a random slot of any row, filled or not; otherwise half
    // go to a strip slot while a strip is open, and the rest to the doll.
    if (panel_mode == panel_exchange && random.below(4) != 0)
        return exchange_slot_point(random.between(0, exchange_list_count - 1),
                                   random.between(0, exchange_row_window - 1));
    if (bag_strip_unit != 0 && random.below(2) != 0) return strip_slot_point(random.between(0, bag_strip_slots - 1));
    return random_point(spot::doll, random);
}

spot draw_spot(const std::vector<weighted_spot>& spots, fuzz_random& random) {
    int total = 0;
    for (const weighted_spot& s : spots) total += s.weight;
    // Picks by cumulative weight: with weights 3 and 1, picks 0-2 give the first family and 3 the
    // second.
    int pick = static_cast<int>(random.below(static_cast<std::uint32_t>(total)));
    for (const weighted_spot& s : spots) {
        if (pick < s.weight) return s.where;
        pick -= s.weight;
    }
    // Reached only when no weight exceeds the remaining pick, as when every weight is 0: then any
    // point of the screen.
    return spot::anywhere;
}

std::string at(screen_point p) {
    std::string s = "(";
    s += std::to_string(p.x);
    s += ", ";
    s += std::to_string(p.y);
    return s + ")";
}

// The messages after which the invariants are checked, by name; null for
// the others (pointer moves, paints).
const char* checked_message_name(std::uint32_t message) {
    switch (message) {
    case plat::WM_LBUTTONDOWN: return "the left press";
    case plat::WM_LBUTTONUP: return "the left release";
    case plat::WM_LBUTTONDBLCLK: return "the double click";
    case plat::WM_RBUTTONDOWN: return "the right press";
    case plat::WM_RBUTTONUP: return "the right release";
    case plat::WM_USER: return "the tick";
    case plat::WM_USER + 1: return "the delayed click";
    default: return nullptr;
    }
}

void add_member_money_faults(const unit* u, std::string& faults) {
    // The unit's index is its pointer distance from the start of units.
    if (u->money < 0 || u->money > money_limit)
        faults += "units[" + std::to_string(u - units) + "].money " + std::to_string(u->money) + "\n";
}

}  // namespace

screen_point random_point(spot where, fuzz_random& random) {
    switch (where) {
    case spot::anywhere: return inside(0, 0, screen_width - 1, screen_height - 1, random);
    case spot::map_area: return inside(side_panel_width + 1, 1, screen_width - 2, map_area_bottom - 1, random);
    case spot::unit: return unit_spot(random);
    case spot::portrait: return jittered(portrait_point(random.between(0, portrait_row_count - 1)), random, 25);
    // One action bar control is drawn from the hit kinds hit_weapon_choice to hit_bag_strip, then
    // jittered by up to 12 pixels.
    case spot::action_bar: return jittered(control_point(random.between(hit_weapon_choice, hit_bag_strip)), random, 12);
    case spot::doll: return inside(3, 293, 133, 627, random);
    case spot::bag_strip: return bag_strip_spot(random);
    case spot::exchange: return exchange_spot(random);
    case spot::answers: return answer_spot(random);
    case spot::sheet: return sheet_spot(random);
    case spot::world_map: return world_map_spot(random);
    case spot::edge: return edge_spot(random);
    case spot::status_line:
        return inside(side_panel_width, map_area_bottom + 2, screen_width - 1, screen_height - 1, random);
    case spot::item: return item_spot(random);
    }
    return {0, 0};
}

std::string post_random_input(const std::vector<weighted_spot>& spots, fuzz_random& random) {
    const screen_point p = random_point(draw_spot(spots, random), random);
    // hand is a percent roll: 0-14 move, 15-49 click, 50-59 right click, 60-69 double click, 70-84
    // drag, 85-91 lone press, 92-99 lone release.
    const std::uint32_t hand = random.below(100);
    if (hand < 15) {
        post_move(p);
        return "move to " + at(p);
    }
    if (hand < 50) {
        post_left_click(p);
        return "click at " + at(p);
    }
    if (hand < 60) {
        post_right_click(p);
        return "right click at " + at(p);
    }
    if (hand < 70) {
        post_double_click(p);
        return "double click at " + at(p);
    }
    if (hand < 85) {
        // Three drags in four start on an item slot; of those, half end on item_target and the
        // rest on a fresh weighted draw.
        const bool item = random.below(4) != 0;
        const screen_point from = item ? random_point(spot::item, random) : p;
        const screen_point to =
            item && random.below(2) != 0 ? item_target(random) : random_point(draw_spot(spots, random), random);
        const int moves = random.between(1, 5);
        post_drag(from, to, moves);
        return "drag from " + at(from) + " to " + at(to) + " in " + std::to_string(moves) + " moves";
    }
    if (hand < 92) {
        // Half of the lone presses go on an item slot rather than on p.
        const screen_point on = random.below(2) != 0 ? random_point(spot::item, random) : p;
        post_left_press(on);
        return "press at " + at(on);
    }
    // The release is posted whether or not a press is down.
    post_left_release(p);
    return "release at " + at(p);
}

std::string money_faults() {
    std::string faults;
    // Only the units of groups on this location are checked, not every unit record.
    for (const unit* u : units_here()) add_member_money_faults(u, faults);
    if (panel_mode == panel_exchange) {
        // The exchange's four sums are checked only while its panel is open.
        const std::pair<const char*, i32> purses[] = {{"purse_hero", purse_hero},
                                                      {"purse_speaker", purse_speaker},
                                                      {"pay_hero", pay_hero},
                                                      {"pay_speaker", pay_speaker}};
        for (const auto& [name, value] : purses)
            if (value < 0 || value > money_limit) faults += std::string(name) + " " + std::to_string(value) + "\n";
    }
    return faults;
}

void invariant_watch::watch(scripted_player& player) {
    player.watch_messages([this](std::uint32_t message) {
        const char* name = checked_message_name(message);
        // The callback runs for every message; checks run only for the named ones, only while on,
        // and only until a fault is kept, so a later fault never replaces the first.
        if (!on || !fault.empty() || name == nullptr) return;
        // The kept text reads like: during "step", after the left press:, then the faults one per
        // line.
        if (const std::string f = click_sequence_faults(); !f.empty()) fault = doing + ", after " + name + ":\n" + f;
    });
}

void invariant_watch::watch_steps(scripted_player& player) {
    watch(player);
    player.watch([this, &player] {
        // Refreshed at each step of the player: checks run only while a hero exists and the game
        // screen's mode is on.
        on = hero != nullptr && game_mode == mode_in_game;
        doing = "during \"" + player.unfinished() + "\"";
    });
}

watched_run run_watched(scripted_player& player, std::uint32_t end) {
    // The watch is local and its callbacks hold its address, so the player is uninstalled before
    // it goes out of scope.
    invariant_watch checks;
    checks.watch_steps(player);
    player.install();
    run_sample_world(end);
    player.uninstall();  // the watch ends here
    return {player.unfinished(), checks.fault};
}

std::string click_sequence_faults() {
    // Before a hero and a party exist there is nothing to check, so no fault is reported.
    if (hero == nullptr || player_group == nullptr) return "";
    // Each checker returns its own lines, "" when its rules hold; the sum keeps them in this
    // order.
    const std::string faults = item_reference_faults() + money_faults() + party_order_faults() + cell_mark_faults();
    // The hero's death ends the game: the rules leave him in the selection,
    // which is never empty, until the game-over screen takes over.
    return hero_fallen() ? faults : faults + selection_faults();
}

// Death is the kind_removed bit on the hero's unit.
bool hero_fallen() { return hero != nullptr && (hero->kind & kind_removed) != 0; }

}  // namespace test_support
