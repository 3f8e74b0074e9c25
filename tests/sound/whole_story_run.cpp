/*
 * Plays the sample world's story in two halves by queueing clicks, waits and notes on a
 * scripted_player, then running that queue against the living world. Each half first calls
 * watch_the_half to hook screen hashing and video watching, then queues its steps in story order.
 * It ends with finish_the_half, which runs the whole queue and stores the unfinished text, faults,
 * videos, a hash of every sound buffer and a hash of the running world's slot image. The first
 * half saves into story_slot, and the second loads that slot and checks the loaded world against
 * the file before playing on to the victory. to_text and second_half_from carry the second half's
 * record as text, with fields in one fixed order.
 */
#include "whole_story_run.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>

#include "data/world_database.h"
#include "items/ground_piles.h"
#include "units/missiles.h"
#include "platform/headless/headless.h"
#include "script/interpreter.h"
#include "script/quest_states.h"
#include "script/script_data.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/menu_tables.h"
#include "sound/sound.h"
#include "support/game_screen_points.h"
#include "support/harness/click_fuzz.h"
#include "support/harness/sample_play.h"
#include "support/harness/story_steps.h"
#include "support/picture_builder.h"
#include "support/sample_run.h"
#include "sample/sample_world_camp.h"
#include "sample/sample_world_clan.h"
#include "sample/sample_world_hamlet.h"
#include "sample/sample_world_map.h"
#include "sample/sample_world_places.h"
#include "sample/sample_world_script.h"
#include "sample/sample_world_world.h"
#include "support/save_slot_writer.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "units/units.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/travel.h"
#include "world/world_events.h"
#include "world/world_map.h"

namespace hl = plat::headless;

namespace test_support {
namespace {

namespace sw = sample_world;
namespace clan = sample_world::clan;
namespace pl = sample_world::places;
namespace nodes = sample_world::script_nodes;

// Far more fake time than a half takes; it ends as soon as its last step is
// taken.
constexpr std::uint32_t half_limit = 3000000;

// Returns the screen point (dx, dy) pixels from the top-left corner of the world map cell at (row,
// col), taking that corner from sw::cell_left and sw::cell_top.
screen_point world_point(i32 row, i32 col, i32 dx = 13, i32 dy = 14) {
    return {sw::cell_left(col) + dx, sw::cell_top(row) + dy};
}
// A point of Dubki's oak and of a tent of the camp on the world map (their
// icons are drawn from the cell's corner), and Kiringholm's cell.
const screen_point dubki_oak = world_point(clan::hamlet_row, clan::hamlet_col, 12, 6);
const screen_point camp_tent = world_point(clan::camp_row, clan::camp_col, 7, 20);
const screen_point kiringholm = world_point(sw::village_row, sw::village_col);
// Integer division truncates, so a rect from x1 = 10 to x2 = 15 gives x = 12.
screen_point centre_of(const screen_rect& r) { return {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2}; }

// These helpers read the live globals each time they are called, so a lambda queued now sees the
// state at the moment the step runs, not the state when it was queued.
group& dubki_folk() { return groups[clan::hamlet_group]; }
village& dubki() { return *find_village(clan::hamlet); }
group& camp_band() { return groups[clan::camp_group]; }
village& camp() { return *find_village(clan::camp); }
// taken and at_peace each test one flag; at_peace is true whenever the hostile bit is clear,
// whatever the other flags are.
bool taken(const village& v) { return (v.village_flags & village_taken) != 0; }
bool at_peace(const village& v) { return (v.village_flags & village_hostile) == 0; }

// A place counts as shown only when both hold: its cell has been seen and its icon is not hidden.
bool shown_on_the_world_map(i32 row, i32 col) {
    const u8 flags = world_cell(row, col)[cell_flags];
    return !(flags & world_icon_hidden) && (flags & world_seen);
}

// Each byte is XORed in and the result multiplied, so byte order matters. Passing the previous
// result as h chains several buffers into one value, as sounds_made does.
u64 hash_bytes(const void* p, std::size_t n, u64 h = 1469598103934665603ull) {
    const auto* b = static_cast<const u8*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

// Every sound buffer the half made: its format, its samples, how and when it
// played.
u64 sounds_made() {
    // Starts from hash_bytes' own default seed, so a half that made no buffers hashes to that
    // seed.
    u64 h = 1469598103934665603ull;
    for (const hl::sound_buffer_state& b : hl::sound_buffers()) {
        // The fields are widened to i64 so each one is hashed at a fixed width. Including the data
        // size keeps the boundary between one buffer's data and the next's from blurring.
        const i64 fields[] = {b.id,      b.volume,  b.pan,       b.playing, b.looping,
                              b.released, b.started_at, static_cast<i64>(b.data.size())};
        h = hash_bytes(fields, sizeof fields, h);
        h = hash_bytes(&b.format, sizeof b.format, h);
        h = hash_bytes(b.data.data(), b.data.size(), h);
    }
    return h;
}

u64 world_now() {
    // The hash covers every byte of the slot image object, so any change anywhere in the running
    // world's image changes the result.
    const auto image = fixture::running_world_slot();
    return hash_bytes(image.get(), sizeof *image);
}

// The first half keeps these bytes as saved_slot, and the second compares the loaded world against
// them.
std::vector<u8> slot_file() { return sample_world_folder().read(fixture::save_slot_name(story_slot)); }

// The able member of the band nearest the hero; none when none stands.
const unit* nearest_standing(const group& band) {
    // A linear scan where the comparison is strict, so on equal distances the earlier member wins.
    // Members that are not able are skipped, and the result is null when the band has no able
    // member.
    const unit* nearest = nullptr;
    for (i32 k = 0; k < group_member_count(&band); ++k) {
        const unit* u = group_member(&band, k);
        if (unit_is_able(u) && (!nearest || distance(cell_of(*hero), cell_of(*u)) < distance(cell_of(*hero), cell_of(*nearest))))
            nearest = u;
    }
    return nearest;
}

// The screen of every step, the videos, and on the way the raids' boxes
// answered.
void watch_the_half(scripted_player& p, half_record& r, video_watch& videos, const std::string& name) {
    // Both halves set up videos the same way, so their records can be compared between plays.
    hl::set_video_playable(true);
    hl::set_video_length(story_video_length);
    // Screens are named with the half's number and a space, e.g. "1 " or "2 ".
    p.name_screens(name + " ");
    // One hash is pushed per step. r and videos are captured by reference, so they must live until
    // finish_the_half has run the player, as they do in both play functions.
    p.after_each_step([&r](const std::string&) { r.screens.push_back(screen_hash()); });
    // Tells videos after every message whether that message was WM_USER.
    p.watch_messages([&videos](std::uint32_t message) { videos.after_message(message == plat::WM_USER); });
}

void finish_the_half(scripted_player& p, half_record& r, const video_watch& videos) {
    // Runs everything queued so far, up to half_limit of fake time. The fields below are copied
    // afterwards, so sounds and world describe the half's end.
    const living_run run = run_living_world(p, half_limit);
    r.unfinished = run.unfinished;
    r.faults = run.fault;
    r.videos = videos.videos();
    r.sounds = sounds_made();
    r.world = world_now();
}

// ---------------------------------------------------------------- the first half

// After Марфа's brew her portrait led alone: the hero's leads again, and
// the others follow him.
void lead_the_hero(scripted_player& p) {
    // Clicks the first portrait, then waits until the hero is the first selected unit and the
    // second slot is empty.
    p.then("the hero's portrait", [] { post_left_click(portrait_point(0)); })
        .wait_for("the hero leading", [] { return selection[0] == hero && selection[1] == nullptr; });
}

void wait_for_the_raid_on_dubki(scripted_player& p, first_half& r) {
    // r.raids is filled by the answer_raids hook set up before this step is queued. The wait ends
    // once any recorded raid is at the hamlet.
    read_the_journal_until(p, "the clan's riders in Dubki", [&r] {
        return std::any_of(r.raids.begin(), r.raids.end(), [](const raid_seen& s) { return s.location == clan::hamlet; });
    });
}

void take_the_second_request(scripted_player& p, first_half& r) {
    const unit& ketil = units[sw::folk::headman];
    walk_near(p, "to the headman", ketil, 4);
    talk_to(p, "Кетиль", ketil, nodes::headman_thanks);
    // Both answers choose option 1: the first waits for the request line, the second for the world
    // map.
    answer(p, "asking what more", 1, line_shown(nodes::headman_dubki_request));
    answer(p, "agreeing", 1, map_shown);
    // These values are read when the step runs, right after the map appears, not when it is
    // queued.
    p.then("noting the request", [&r] {
        r.asked_in_journal = quest_state_in_journal(pl::state_dubki_asked);
        r.dubki_hostile = (dubki().village_flags & village_hostile) == village_hostile;
        r.dubki_shown = shown_on_the_world_map(clan::hamlet_row, clan::hamlet_col);
        r.camp_shown = shown_on_the_world_map(clan::camp_row, clan::camp_col);
    });
}

// Down the track to the green until the hamlet's men rise against the
// party, then the fight until the hamlet gives up.
void take_dubki(scripted_player& p, first_half& r) {
    walk_to_the_world_map(p);
    travel_and_enter(p, "Dubki", dubki_oak, clan::hamlet);
    // The walk stops as soon as the hamlet's folk have alarm 1, or earlier if the hamlet is
    // already taken.
    walk_to(p, "down to the green", [] { return sw::hamlet::green; },
            [] { return dubki_folk().alarm == 1 || taken(dubki()); });
    // The target is picked afresh each time: null once the hamlet is taken, otherwise the able
    // member nearest the hero.
    fight(p, "fighting Dubki's men", clan::hamlet_group,
          [] { return taken(dubki()) ? nullptr : nearest_standing(dubki_folk()); });
    // Waiting for both the game mode and the video to end makes the notes describe the hamlet
    // after its video.
    p.wait_for("the game screen after the hamlet's video", [] { return game_mode == mode_in_game && !video_playing; })
        .then("noting the hamlet", [&r] {
            r.dubki_taken = taken(dubki());
            r.dubki_at_peace = at_peace(dubki());
            r.folk_alarm_after = dubki_folk().alarm;
        });
}

void save_the_game(scripted_player& p, first_half& r) {
    // The bag strip is closed before the menu is opened.
    close_the_bag_strip(p);
    through_the_menu(p, menu_save, mode_save_list);
    // The slot file is read only once the game screen is back, after the save has completed.
    p.then("the story's slot", [] { post_left_click(centre_of(save_slot_rects[story_slot])); })
        .wait_for("the game again", [] { return game_mode == mode_in_game; })
        .then("noting the slot", [&r] { r.saved_slot = slot_file(); });
}

// ---------------------------------------------------------------- the second half

void load_the_game(scripted_player& p, second_half& r) {
    // Each screen gets two ticks before it is clicked. The final step takes the first differing
    // byte between the running world's slot bytes and the file; the test expects -1, meaning none.
    p.wait_for("the main menu", [] { return game_mode == mode_main_menu; })
        .wait_ticks("reading it", 2)
        .then("load", [] { post_left_click(centre_of(main_menu_rects[menu_load])); })
        .wait_for("the slots", [] { return game_mode == mode_load_list; })
        .wait_ticks("reading them", 2)
        .then("the story's slot", [] { post_left_click(centre_of(save_slot_rects[story_slot])); })
        .when("the loaded game, held against the slot", [] { return game_mode == mode_in_game; }, [&r] {
            r.difference_from_save =
                fixture::first_difference(fixture::save_slot_bytes(*fixture::running_world_slot()), slot_file());
        });
}

// By the track north to the map's edge, the way out of Dubki and the camp.
void leave_by_the_way_north(scripted_player& p, const sw::exit_rect& out) {
    // The column midway across the exit, truncated; e.g. columns 10 to 13 give 11.
    const i32 middle = (out.first_col + out.last_col) / 2;
    close_the_bag_strip(p);
    // Two waypoints down the middle column, then three exit cells to try: the last row at the
    // middle, the row above it, and the last row one column to the right.
    walk_out(p, {{30, middle}, {14, middle}},
             {{out.last_row, middle}, {out.last_row - 1, middle}, {out.last_row, middle + 1}});
}

i32 parties_out() {
    // Counts the entries of raider_parties whose group is nonzero; end_the_story uses it as a
    // before-and-after difference.
    return static_cast<i32>(std::count_if(std::begin(raider_parties), std::end(raider_parties),
                                          [](const raider_party& party) { return party.group != 0; }));
}

// Down the track to the fire until the clan's men rise against the party,
// then the fight until the camp gives up; told to go, they leave.
void take_the_camp(scripted_player& p, second_half& r) {
    leave_by_the_way_north(p, sw::hamlet::way_out);
    travel_and_enter(p, "the clan's camp", camp_tent, clan::camp);
    walk_to(p, "down to the fire", [] { return sw::camp::fire; },
            [] { return camp_band().alarm == 1 || taken(camp()); });
    fight(p, "fighting the clan's men", clan::camp_group,
          [] { return taken(camp()) ? nullptr : nearest_standing(camp_band()); });
    p.wait_for("the game screen after the camp's video", [] { return game_mode == mode_in_game && !video_playing; })
        .then("noting the camp", [&r] {
            r.camp_taken = taken(camp());
            r.camp_at_peace = at_peace(camp());
            // Stored into an i32, so the test sees 1 or 0.
            r.clansmen_standing_after = nearest_standing(camp_band()) != nullptr;
        });
    // A lambda rather than a unit, so the clansman is looked up again whenever the step asks for
    // one.
    auto a_clansman = [] { return nearest_standing(camp_band()); };
    walk_near(p, "to a man of the clan", a_clansman, 4);
    talk_to(p, "a man of the clan", a_clansman, nodes::clansman_surrender);
    // This answer completes only when the band is empty, the script is running again and the map
    // panel is up.
    answer(p, "telling them to go", 1,
           [] { return camp_band().count == 0 && script_wait == script_running && panel_mode == panel_map; });
    p.then("noting the clan gone", [&r] {
        r.clan_gone_in_journal = quest_state_in_journal(pl::state_clan_gone);
        r.band_after_leaving = camp_band().count;
        // The baseline that end_the_story subtracts once the party reaches Kiringholm.
        r.parties_out_when_gone = parties_out();
    });
}

void end_the_story(scripted_player& p, second_half& r) {
    leave_by_the_way_north(p, sw::camp::way_out);
    travel_and_enter(p, "Kiringholm", kiringholm, pl::village);
    // For example, two parties out when the clan left and two on arrival gives 0.
    p.then("noting the clan's riders", [&r] { r.parties_set_out_after = parties_out() - r.parties_out_when_gone; });
    const unit& ketil = units[sw::folk::headman];
    walk_near(p, "back to the headman", ketil, 4);
    talk_to(p, "Кетиль again", ketil, nodes::headman_thanks);
    answer(p, "telling of Dubki and the camp", 1, line_shown(nodes::headman_victory));
    p.then("noting the journal", [&r] {
        r.freed_in_journal = quest_state_in_journal(pl::state_dubki_freed);
        r.asked_left_journal = !quest_state_in_journal(pl::state_dubki_asked);
    });
    // The last answer waits until the game has fallen back to the main menu.
    answer(p, "the last answer", 1, [] { return game_mode == mode_main_menu; });
    // game_in_progress is read at the menu, before continue is clicked.
    p.then("the menu after the victory", [&r] { r.in_progress_at_the_menu = game_in_progress; })
        .wait_ticks("reading the menu", 2)
        .then("continuing", [] { post_left_click(centre_of(main_menu_rects[menu_continue])); })
        .wait_for("the arrival's picture", [] { return game_mode == mode_location_picture; })
        .then("clicking it away", [] { post_left_click({512, 384}); })
        .wait_for("the game again", [] { return game_mode == mode_in_game && panel_mode == panel_map; })
        .then("noting the world", [&r] {
            r.location_after_continuing = current_location;
            // True only if the cell under the hero's row and column lists the hero's own id as its
            // occupant.
            r.hero_on_the_map = cell_occupant_id(cell_at(hero->row, hero->col)) == unit_id_of(hero);
        });
}

// ---------------------------------------------------------------- text

std::string one_line(std::string text) {
    // Newlines become '|' so unfinished and faults each stay on the single line that
    // second_half_from reads with getline.
    std::replace(text.begin(), text.end(), '\n', '|');
    return text;
}

}  // namespace

first_half play_the_first_half() {
    first_half r;
    start_sample_run();
    // A program starts with these arrays empty, and a new game fills only the
    // records it uses; a second play in this process would otherwise save the
    // first one's records beyond the counts.
    std::memset(missiles, 0, sizeof missiles);
    std::memset(location_piles, 0, sizeof location_piles);
    scripted_player p;
    video_watch videos;
    // Screen names in this half are prefixed "1 ".
    watch_the_half(p, r, videos, "1");
    set_the_options(p, {option_panel_backdrop});
    start_new_game(p, prince);
    // Raids are recorded into r.raids before any story step is queued.
    answer_raids(p, r.raids);
    play_the_quest(p, r);
    lead_the_hero(p);
    wait_for_the_raid_on_dubki(p, r);
    take_the_second_request(p, r);
    take_dubki(p, r);
    save_the_game(p, r);
    // Runs everything queued above, then fills the record.
    finish_the_half(p, r, videos);
    return r;
}

second_half play_the_second_half() {
    second_half r;
    start_sample_run();
    scripted_player p;
    video_watch videos;
    watch_the_half(p, r, videos, "2");
    // The second half answers raid boxes too, but second_half has no place for them, so this
    // vector is dropped.
    std::vector<raid_seen> raids;
    answer_raids(p, raids);
    load_the_game(p, r);
    take_the_camp(p, r);
    end_the_story(p, r);
    finish_the_half(p, r, videos);
    return r;
}

std::string to_text(const second_half& r) {
    std::ostringstream out;
    // The two free-text fields come first, each on its own line, because they may contain spaces.
    // Every field after them is separated by whitespace.
    out << one_line(r.unfinished) << "\n" << one_line(r.faults) << "\n";
    out << r.sounds << " " << r.world << " " << r.difference_from_save << " " << r.camp_taken << " " << r.camp_at_peace
        << " " << r.clan_gone_in_journal << " " << r.clansmen_standing_after << " " << r.band_after_leaving << " "
        << r.parties_out_when_gone << " " << r.parties_set_out_after << " " << r.freed_in_journal << " "
        << r.asked_left_journal << " " << r.in_progress_at_the_menu << " " << r.location_after_continuing << " "
        << r.hero_on_the_map << "\n";
    // Each list is written after its count, so the reader can size the vector before filling it.
    out << r.screens.size();
    for (const u64 s : r.screens) out << " " << s;
    out << "\n" << r.videos.size() << "\n";
    for (const video_seen& v : r.videos)
        out << v.name << " " << v.playing << " " << v.music_during << " " << v.music_after << " " << v.mode_after << " "
            << v.frames_during << " " << v.first_copy_left << " " << v.first_copy_top << "\n";
    return out.str();
}

second_half second_half_from(const std::string& text) {
    second_half r;
    std::istringstream in(text);
    // The getlines take the first two lines whole; everything after is read with >>.
    std::getline(in, r.unfinished);
    std::getline(in, r.faults);
    in >> r.sounds >> r.world >> r.difference_from_save >> r.camp_taken >> r.camp_at_peace >> r.clan_gone_in_journal >>
        r.clansmen_standing_after >> r.band_after_leaving >> r.parties_out_when_gone >> r.parties_set_out_after >>
        r.freed_in_journal >> r.asked_left_journal >> r.in_progress_at_the_menu >> r.location_after_continuing >>
        r.hero_on_the_map;
    std::size_t n = 0;
    in >> n;
    // If the count could not be read, n stays 0 and the vector is left empty.
    r.screens.resize(n);
    for (u64& s : r.screens) in >> s;
    in >> n;
    r.videos.resize(n);
    for (video_seen& v : r.videos)
        in >> v.name >> v.playing >> v.music_during >> v.music_after >> v.mode_after >> v.frames_during >>
            v.first_copy_left >> v.first_copy_top;
    // Any failed extraction leaves the stream failed, and this message makes the test's check on
    // unfinished fail.
    if (!in) r.unfinished = "the second program's record could not be read";
    return r;
}

}  // namespace test_support
