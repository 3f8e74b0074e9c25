#include "story_end_run.h"

#include <memory>

#include "data/world_database.h"
#include "platform/headless/headless.h"
#include "script/quest_states.h"
#include "script/script_data.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/menu_tables.h"
#include "sound/sound.h"
#include "support/game_screen_points.h"
#include "support/harness/click_fuzz.h"
#include "support/harness/life_run_steps.h"
#include "support/harness/sample_play.h"
#include "support/harness/story_steps.h"
#include "support/sample_run.h"
#include "support/sample_world_clan.h"
#include "support/sample_world_hamlet.h"
#include "support/sample_world_map.h"
#include "support/sample_world_places.h"
#include "support/sample_world_script.h"
#include "support/sample_world_world.h"
#include "ui/panels.h"
#include "units/units.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace hl = plat::headless;

namespace test_support {
namespace {

namespace sw = sample_world;
namespace clan = sample_world::clan;
namespace pl = sample_world::places;
namespace nodes = sample_world::script_nodes;

constexpr i32 hunter = 1;
constexpr std::uint32_t run_limit = 400000;
// A party sets out when a draw below 10,000 is above its threshold.
constexpr i32 never_rides = 9999;

screen_point world_point(i32 row, i32 col, i32 dx = 13, i32 dy = 14) {
    return {sw::cell_left(col) + dx, sw::cell_top(row) + dy};
}
// A point of Dubki's oak on the world map (its icon is drawn from the
// cell's corner), and Kiringholm's cell.
const screen_point dubki_oak = world_point(clan::hamlet_row, clan::hamlet_col, 12, 6);
const screen_point kiringholm = world_point(sw::village_row, sw::village_col);

group& dubki_folk() { return groups[clan::hamlet_group]; }
village& dubki() { return *find_village(clan::hamlet); }

void take_the_second_request(scripted_player& p, story_record& r) {
    const unit& ketil = units[sw::folk::headman];
    // The test's own step: the robbers were paid for (the quest run plays
    // it), so the headman has spoken with the hero and calls him no more.
    p.then("the robbers paid for", [] {
        quest_state_at(pl::state_robbers_paid)->flags |= quest_state_set;
        quest_states[pl::headman_person].flags &= static_cast<u8>(~quest_state_hail);
    });
    walk_near(p, "to the headman", ketil, 4);
    talk_to(p, "Кетиль", ketil, nodes::headman_thanks);
    answer(p, "asking what more", 1, line_shown(nodes::headman_dubki_request));
    answer(p, "agreeing", 1, map_shown);
    p.then("noting the request", [&r] {
        r.asked_in_journal = quest_state_in_journal(pl::state_dubki_asked);
        r.dubki_hostile = (dubki().village_flags & village_hostile) == village_hostile;
        const u8 flags = world_cell(clan::hamlet_row, clan::hamlet_col)[cell_flags];
        r.dubki_shown = !(flags & world_icon_hidden) && (flags & world_seen);
    });
}

void go_to_dubki(scripted_player& p) {
    walk_to_the_world_map(p);
    travel_and_enter(p, "Dubki", dubki_oak, clan::hamlet);
}

const unit* nearest_standing_man_of_dubki() {
    if (dubki().village_flags & village_taken) return nullptr;
    const unit* nearest = nullptr;
    for (i32 k = 0; k < group_member_count(&dubki_folk()); ++k) {
        const unit* u = group_member(&dubki_folk(), k);
        if (unit_is_able(u) && (!nearest || distance(cell_of(*hero), cell_of(*u)) < distance(cell_of(*hero), cell_of(*nearest))))
            nearest = u;
    }
    return nearest;
}

// Down the track to the green until the hamlet's men rise against the
// party, then the fight until the hamlet gives up.
void take_dubki(scripted_player& p, story_record& r) {
    walk_to(p, "down to the green", [] { return sw::hamlet::green; },
            [] { return dubki_folk().alarm == 1 || (dubki().village_flags & village_taken); });
    fight(p, "fighting Dubki's men", clan::hamlet_group, nearest_standing_man_of_dubki);
    p.wait_for("the game screen after the hamlet's video", [] { return game_mode == mode_in_game && !video_playing; })
        .then("noting the hamlet", [&r] {
            r.dubki_taken = (dubki().village_flags & village_taken) != 0;
            r.dubki_at_peace = (dubki().village_flags & village_hostile) == 0;
            r.folk_alarm_after = dubki_folk().alarm;
            r.hashes.push_back(screen_hash());
        });
}

void come_home(scripted_player& p) {
    const sw::exit_rect out = sw::hamlet::way_out;
    const i32 middle = (out.first_col + out.last_col) / 2;
    close_the_bag_strip(p);
    walk_out(p, {{30, middle}, {14, middle}},
             {{out.last_row, middle}, {out.last_row - 1, middle}, {out.last_row, middle + 1}});
    travel_and_enter(p, "Kiringholm", kiringholm, pl::village);
}

void end_the_story(scripted_player& p, story_record& r) {
    const unit& ketil = units[sw::folk::headman];
    walk_near(p, "back to the headman", ketil, 4);
    talk_to(p, "Кетиль again", ketil, nodes::headman_thanks);
    answer(p, "telling of Dubki", 1, line_shown(nodes::headman_victory));
    p.then("noting the journal", [&r] {
        r.freed_in_journal = quest_state_in_journal(pl::state_dubki_freed);
        r.asked_left_journal = !quest_state_in_journal(pl::state_dubki_asked);
    });
    answer(p, "the last answer", 1, [] { return game_mode == mode_main_menu; });
    p.then("the menu after the victory", [&r] {
        r.in_progress_at_the_menu = game_in_progress;
        r.hashes.push_back(screen_hash());
    });
    p.wait_ticks("reading the menu", 2)
        .then("continuing", [] {
            const screen_rect& c = main_menu_rects[menu_continue];
            post_left_click({(c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2});
        })
        .wait_for("the arrival's picture", [] { return game_mode == mode_location_picture; })
        .then("clicking it away", [] { post_left_click({512, 384}); })
        .wait_for("the game again", [] { return game_mode == mode_in_game && panel_mode == panel_map; })
        .then("noting the world", [&r] {
            r.location_after_continuing = current_location;
            r.hero_on_the_map = cell_occupant_id(cell_at(hero->row, hero->col)) == unit_id_of(hero);
            r.hashes.push_back(screen_hash());
        });
}

}  // namespace

story_record play_the_story_end(std::uint32_t video_length) {
    story_record r;
    start_sample_run();
    hl::set_video_playable(true);
    hl::set_video_length(video_length);
    scripted_player p;
    std::vector<raid_seen> raids;
    start_new_game(p, hunter);
    // The test's own step: the clan keeps its riders at home in this run,
    // so that none meets the party on the heath it crosses.
    p.then("the clan at home", [] {
        for (raider_party& party : raider_parties) party.threshold = never_rides;
    });
    answer_raids(p, raids);
    video_watch videos;
    p.watch_messages([&videos](std::uint32_t message) { videos.after_message(message == plat::WM_USER); });
    take_the_second_request(p, r);
    go_to_dubki(p);
    take_dubki(p, r);
    come_home(p);
    end_the_story(p, r);
    const watched_run run = run_watched(p, run_limit);
    r.unfinished = run.unfinished;
    r.faults = run.fault;
    r.raids = static_cast<i32>(raids.size());
    r.videos = videos.videos();
    return r;
}

}  // namespace test_support
