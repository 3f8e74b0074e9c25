#include "support/harness/life_run_steps.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "data/settings.h"
#include "data/world_database.h"
#include "platform/headless/headless.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/menu_tables.h"
#include "support/harness/click_fuzz.h"
#include "support/game_screen_points.h"
#include "support/harness/sample_play.h"
#include "support/harness/sample_screens.h"
#include "support/sample_run.h"
#include "sample/sample_world_map.h"
#include "sample/sample_world_painter.h"
#include "sample/sample_world_places.h"
#include "ui/hit_test.h"
#include "ui/info_panel.h"
#include "ui/panels.h"
#include "units/units.h"
#include "village/garrison.h"
#include "world/geometry.h"
#include "world/locations.h"
#include "world/travel.h"
#include "world/world_events.h"
#include "world/world_map.h"

namespace test_support {

namespace {

constexpr screen_point ok_button{615, 345};
constexpr screen_point picture_middle{512, 384};

// What a raid may change, as it stood after the last tick.
struct world_before {
    village villages_then[village_count]{};
    raider_party parties_then[raider_party_count]{};
    std::vector<std::vector<u16>> garrison_items, band_items;

    void take() {
        std::memcpy(villages_then, villages, sizeof villages_then);
        std::memcpy(parties_then, raider_parties, sizeof parties_then);
        garrison_items.assign(village_count, {});
        band_items.assign(raider_party_count, {});
        for (i32 v = 0; v < village_count; ++v)
            if (const group* g = village_defenders(villages[v])) garrison_items[v] = items_of_group(*g);
        for (i32 p = 0; p < raider_party_count; ++p)
            if (const group* band = raider_band(raider_parties[p])) band_items[p] = items_of_group(*band);
    }
};

// The party that raided: the one whose cell is the village's icon cell now.
i32 raiding_party(i32 location) {
    for (i32 p = 0; p < raider_party_count; ++p) {
        const raider_party& party = raider_parties[p];
        const u8* cell = world_cell_of(world_map_layout, party.world_row, party.world_col);
        if (cell != nullptr && cell[cell_icon] == location) return p;
    }
    return -1;
}

raid_seen note_raid(const world_before& then) {
    raid_seen r;
    r.tick = game_ticks;
    r.location = -message_box_shown;
    r.text = message_box_text;
    r.hash = screen_hash();
    save_screen("raid on " + std::to_string(r.location) + " at " + std::to_string(r.tick));
    const village* v = find_village(r.location);
    const i32 index = v != nullptr ? static_cast<i32>(v - villages) : -1;
    if (index >= 0) {
        r.before = then.villages_then[index];
        r.after = *v;
        r.garrison_items_before = then.garrison_items[index];
        if (const group* g = village_defenders(*v)) r.garrison_items_after = items_of_group(*g);
    }
    r.party = raiding_party(r.location);
    if (r.party >= 0) {
        r.party_before = then.parties_then[r.party];
        r.party_after = raider_parties[r.party];
        r.band_items_before = then.band_items[r.party];
        const group& band = groups[r.party_before.group];
        r.band_after = band;
        r.band_items_after = items_of_group(band);
        r.template_location = groups[r.party_before.group - 1].location_id;
    }
    return r;
}

bool world_map_cell_known(i32 row, i32 col) {
    const u8* cell = world_cell(row, col);
    return cell != nullptr && (cell[cell_flags] & (world_explored | world_seen)) != 0;
}

bool band_can_fight(const group& band) {
    for (i32 k = 0; k < group_member_count(&band); ++k)
        if (unit_is_able(group_member(&band, k))) return true;
    return false;
}

// A raider party on the map, holding no place, on a cell the player knows.
i32 raider_party_in_sight() {
    for (i32 p = 0; p < raider_party_count; ++p) {
        const raider_party& party = raider_parties[p];
        const group* band = raider_band(party);
        if (band != nullptr && raider_holds_no_location(party) && band_can_fight(*band) &&
            world_map_cell_known(party.world_row, party.world_col))
            return p;
    }
    return -1;
}

bool checked_message(std::uint32_t message) {
    switch (message) {
    case plat::WM_LBUTTONDOWN:
    case plat::WM_LBUTTONUP:
    case plat::WM_LBUTTONDBLCLK:
    case plat::WM_RBUTTONDOWN:
    case plat::WM_RBUTTONUP:
    case plat::WM_USER:
    case plat::WM_USER + 1: return true;
    default: return false;
    }
}

// The world update works on two ticks of every 16.
bool slow_clock_worked() { return (game_ticks & 15) == 0 || ((game_ticks + 7) & 15) == 0; }

// A place's picture on arrival, not a raid's message box over the screen.
bool arrival_picture_shown() { return game_mode == mode_location_picture && message_box_shown == 0; }

screen_point cell_middle(i32 row, i32 col) { return {sample_world::cell_left(col) + 13, sample_world::cell_top(row) + 14}; }

}  // namespace

std::vector<u16> items_of_group(const group& g) {
    std::vector<u16> items;
    for (i32 k = 0; k < group_member_count(&g); ++k)
        for (i32 n = 0; n < unit_entry_count; ++n)
            if (const u16 item = unit_item_entry(group_member(&g, k), n); item != 0) items.push_back(item);
    return items;
}

living_run run_living_world(scripted_player& player, std::uint32_t end) {
    struct watch_state {
        std::string fault;
        i32 location = 0;
    };
    auto state = std::make_shared<watch_state>();
    player.watch_messages([state, &player](std::uint32_t message) {
        if (!state->fault.empty() || !checked_message(message) || hero == nullptr || game_mode != mode_in_game) return;
        const bool moved = current_location != state->location;
        state->location = current_location;
        if (message == plat::WM_USER && !slow_clock_worked() && !moved) return;
        if (const std::string f = click_sequence_faults(); !f.empty())
            state->fault = "during \"" + player.unfinished() + "\" at tick " + std::to_string(game_ticks) + ":\n" + f;
    });
    player.install();
    run_sample_world(end);
    player.uninstall();
    return {player.unfinished(), state->fault};
}

void answer_raids(scripted_player& player, std::vector<raid_seen>& raids) {
    auto before = std::make_shared<world_before>();
    auto noted = std::make_shared<bool>(false);
    player.watch([&raids, before, noted] {
        const bool box = message_box_shown < 0 && game_mode == mode_location_picture;
        if (!box) {
            *noted = false;
            before->take();
            return;
        }
        // The clock stands while the box shows, so no other raid comes
        // before it is closed.
        if (!*noted) {
            raids.push_back(note_raid(*before));
            *noted = true;
            return;
        }
        if (input_settled() && plat::headless::queued_messages() == 0) post_left_click(ok_button);
    });
}

void begin_a_new_game(scripted_player& player, std::vector<raid_seen>& raids, std::initializer_list<i32> options) {
    start_sample_run();
    set_the_options(player, options);
    start_new_game(player, sellsword);
    answer_raids(player, raids);
}

void toggle_the_journal() { post_left_click(control_point(hit_journal)); }

void set_the_options(scripted_player& player, std::initializer_list<i32> rows) {
    const auto centre = [](const screen_rect& r) { return screen_point{(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2}; };
    player
        .when("the main menu", [] { return game_mode == mode_main_menu; },
              [centre] { post_left_click(centre(main_menu_rects[menu_options])); })
        .wait_for("the options", [] { return game_mode == mode_options; });
    // A release within the tick after the one before is not seen on the
    // menu screens: the player takes a moment between clicks.
    for (const i32 row : rows)
        player.wait_ticks("reading them", 2).then("option " + std::to_string(row), [centre, row] {
            post_left_click(centre(options_rects[row]));
        });
    player.wait_ticks("looking them over", 2)
        .then("OK", [centre] { post_left_click(centre(options_rects[option_ok])); })
        .wait_for("the main menu again", [] { return game_mode == mode_main_menu; });
}

void read_the_journal_until(scripted_player& player, const std::string& name, std::function<bool()> done) {
    player.when("the journal", [] { return panel_mode == panel_map && game_mode == mode_in_game; }, toggle_the_journal)
        .wait_for(name, std::move(done))
        .when("closing the journal", [] { return game_mode == mode_in_game; },
              [] {
                  if (panel_mode == panel_journal) toggle_the_journal();
              })
        .wait_for("the map again", [] { return panel_mode == panel_map; });
}

namespace {

// Near enough to go on from: a few cells off (another stands on the cell).
bool near_cell(sample_world::cell a, sample_world::cell b) {
    i32 ax = 0, ay = 0, bx = 0, by = 0;
    cell_to_pixel(&ax, &ay, a.row, a.col);
    cell_to_pixel(&bx, &by, b.row, b.col);
    return std::abs(ax - bx) <= 120 && std::abs(ay - by) <= 70;
}

// Where the player clicks to send the hero toward the cell: the cell itself
// when the view shows it, else as far toward it as the map area goes.
screen_point toward_cell(sample_world::cell c) {
    const screen_point to = cell_point(c.row, c.col), from = cell_point(hero->row, hero->col);
    constexpr i32 margin = 40;
    const auto inside = [](screen_point p) {
        return on_map_area({p.x - margin, p.y - margin}) && on_map_area({p.x + margin, p.y + margin});
    };
    for (i32 tenths = 10; tenths > 0; --tenths) {
        const screen_point p{from.x + (to.x - from.x) * tenths / 10, from.y + (to.y - from.y) * tenths / 10};
        if (tenths == 10 ? on_map_area(p) : inside(p)) return p;
    }
    return to;
}

// A step that is passed over once `done` holds.
scripted_player::step unless(const scripted_player::condition& done, scripted_player::step s) {
    if (!done) return s;
    return [done, s = std::move(s)] { return done() || s(); };
}

scripted_player::step acting(scripted_player::action act) {
    return [act = std::move(act)] {
        act();
        return true;
    };
}

// The hero sent to the cell: clicked once, and again whenever he has stood
// still short of it for a while (he went only part of the way, a raid's box
// took the click, or someone stands there; the last leg then tries the next
// cell of its list).
// Done once he stands on it, or still near it when `near_will_do`, or the
// party is on the world map.
scripted_player::step walk_leg(std::vector<sample_world::cell> to, bool near_will_do) {
    auto still = std::make_shared<i32>(-1);
    auto tries = std::make_shared<std::size_t>(0);
    auto last = std::make_shared<sample_world::cell>();
    return [to, near_will_do, still, tries, last] {
        if (current_location == -1) return true;
        const sample_world::cell at{hero->row, hero->col}, target = to[*tries % to.size()];
        if (at == target) return true;
        if (*still >= 0) *still = at == *last ? *still + 1 : 0;
        *last = at;
        if (game_mode != mode_in_game || (*still >= 0 && *still < 24)) return false;
        if (*still >= 0 && near_will_do && near_cell(at, target)) return true;
        if (*still >= 0) ++*tries;
        *still = 0;
        post_left_click(toward_cell(to[*tries % to.size()]));
        return false;
    };
}

}  // namespace

void follow_the_hero(scripted_player& player, const scripted_player::condition& done) {
    player.add("the view following the hero", unless(done, acting([] {
                   if (!follow_hero) post_ctrl_key(plat::time_ms() + 1, 'S');
               })));
}

void walk_out(scripted_player& player, const std::vector<sample_world::cell>& legs,
              const std::vector<sample_world::cell>& exit_cells, const scripted_player::condition& done) {
    follow_the_hero(player, done);
    for (const sample_world::cell to : legs)
        player.add("walking to " + std::to_string(to.row) + "," + std::to_string(to.col),
                   unless(done, walk_leg({to}, true)));
    player.add("walking into the exit zone", unless(done, walk_leg(exit_cells, false)));
    player.add("the world map",
               unless(done, [] { return current_location == -1 && game_mode == mode_in_game; }));
}

void walk_to_the_world_map(scripted_player& player, const scripted_player::condition& done) {
    // Back past the market to the village's entry, then the legs of the west
    // road, each in view of the one before, and cells of its exit zone.
    const entry_point entry = location_row(sample_world::places::village).entries[entry_centre];
    const sample_world::cell from_entry{entry.row, entry.col};
    const sample_world::cell by_the_market{from_entry.row + 3, from_entry.col + 6};
    const auto by_the_entry = [from_entry] { return near_cell({hero->row, hero->col}, from_entry); };
    follow_the_hero(player, done);
    player.add("walking back past the market",
               unless(done, unless(by_the_entry, walk_leg({by_the_market}, true))));
    walk_out(player, {from_entry, {133, 24}, {146, 19}, {157, 12}, {166, 8}}, {{168, 2}, {166, 2}, {170, 1}, {164, 1}},
             done);
}

void enter_the_place_under_the_marker(scripted_player& player, const scripted_player::condition& done) {
    player
        .add("clicking the marker", unless(done, acting([] {
                 post_left_click({float_to_i32(party_map_x), float_to_i32(party_map_y)});
             })))
        .add("the place's picture", unless(done, arrival_picture_shown))
        .add("clicking it away", unless(done, acting([] { post_left_click(picture_middle); })))
        .add("the place", unless(done, [] { return game_mode == mode_in_game && current_location > 0; }));
}

void meet_a_raider_party(scripted_player& player, i32& met) {
    // Where the player looks for raiders when none is in sight: over the heath.
    const screen_point lookouts[] = {cell_middle(10, 3), cell_middle(12, 4), cell_middle(9, 5), cell_middle(11, 5)};
    auto lookout = std::make_shared<i32>(0);
    auto heading = std::make_shared<screen_point>(screen_point{-1, -1});
    player.add("meeting a raider party", [lookouts, lookout, heading] {
        if (arrival_picture_shown() || current_location != -1) return true;
        if (game_mode != mode_in_game) return false;
        const i32 p = raider_party_in_sight();
        screen_point to;
        if (p >= 0) {
            to = cell_middle(raider_parties[p].world_row, raider_parties[p].world_col);
        } else {
            if (travel_steps_left != 0) return false;
            to = lookouts[*lookout];
            if (to.x == heading->x && to.y == heading->y) *lookout = (*lookout + 1) % 4;
            to = lookouts[*lookout];
        }
        const bool there = float_to_i32(party_map_x) == to.x && float_to_i32(party_map_y) == to.y;
        if (there || (to.x == heading->x && to.y == heading->y && travel_steps_left != 0)) return false;
        *heading = to;
        post_left_click(to);
        return false;
    });
    player.wait_for("the meeting's picture", arrival_picture_shown)
        .then("clicking it away", [] { post_left_click(picture_middle); })
        .wait_for("the place of the meeting", [] { return game_mode == mode_in_game && current_location > 0; })
        .then("noting who was met", [&met] {
            // The party on whose cell the marker stopped, which may not be
            // the one it was sent to.
            for (i32 p = 0; p < raider_party_count; ++p)
                if (raider_band(raider_parties[p]) != nullptr && raider_parties[p].held_location == current_location)
                    met = p;
        });
}

}  // namespace test_support
