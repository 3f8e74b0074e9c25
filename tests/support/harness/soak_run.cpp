/*
 * Plays a long seeded soak of the sample world and reports what it did. run_soak clears the save
 * slots, starts the sample run and hooks a soak_driver into a scripted_player, so the driver sees
 * the game after every tick and gives the next input on every settled tick. The driver runs one
 * activity at a time, choosing each by weight, answers menu screens itself and tallies, from the
 * game's globals, what the run actually caused. It finishes on a fault from the invariant checks,
 * on a screen left up too long, or when the tick count is reached. The tally then feeds the
 * summary helpers at the end.
 */
#include "support/harness/soak_run.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

#include "base/process.h"
#include "data/game_clock.h"
#include "data/world_database.h"
#include "platform/headless/headless.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "support/harness/click_fuzz.h"
#include "support/harness/scripted_player.h"
#include "support/harness/soak_goals.h"
#include "support/harness/story_steps.h"
#include "support/sample_run.h"
#include "ui/info_panel.h"
#include "ui/panels.h"
#include "units/units.h"
#include "world/locations.h"
#include "world/travel.h"

namespace test_support {

namespace hl = plat::headless;
using namespace soak;

namespace {

// A screen other than the location's map that has shown this long is left
// by its own way out; one that still shows twice as long is a fault.
constexpr int screen_limit_ticks = 2500;
constexpr int forget_every = 100;
// The villages live their step when the clock plus this is a multiple of 16.
constexpr u32 village_tick_offset = 7;

// Names the current screen for the tally's "ticks on" keys and for the stuck check; observe
// compares against "the location's map" by string, so renaming that case would set must_leave_ on
// the map itself. In game, a current_location of -1 is the road, whatever the panel.
std::string screen_name() {
    switch (game_mode) {
    case mode_main_menu: return "the main menu";
    case mode_new_hero: return "the creation sheet";
    case mode_load_list: return "the load list";
    case mode_save_list: return "the save list";
    case mode_options: return "the options";
    case mode_location_picture: return message_box_shown != 0 ? "a message box" : "a place's picture";
    case mode_enter_menu: return "the way into the menu";
    case mode_start_game: return "a game starting";
    case mode_poster_video: return "the poster";
    case mode_in_game: break;
    default: return "screen " + std::to_string(game_mode);
    }
    if (current_location == -1) return "the road";
    switch (panel_mode) {
    case panel_map: return "the location's map";
    case panel_dialogue: return "a dialogue";
    case panel_journal: return "the journal";
    case panel_character: return "the character sheet";
    case panel_world_map: return "the world map in a place";
    case panel_exchange: return "the exchange screen";
    default: return "panel " + std::to_string(panel_mode);
    }
}

// The slots are the run's own: those an earlier run left would make a load
// play differently from one test order to another.
void remove_save_slots() {
    // The error_code overload of remove reports a missing file there instead of throwing, so a
    // first run with no slots goes on.
    std::error_code ignored;
    const std::string folder = sample_world_folder().path();
    // One file per slot index from 0 to slot_count - 1, then the one without an index.
    for (int k = 0; k < slot_count; ++k) std::filesystem::remove(folder + "HEDRAN2.SA" + std::to_string(k), ignored);
    std::filesystem::remove(folder + "HEDRAN2.SAV", ignored);
}

// Holds the run's state between the two hooks: c_ is the context every activity reads and writes
// (random source, tally, last input, menu wish), and current_ is the single activity under way
// while busy_ is set.
class soak_driver {
public:
    soak_driver(const soak_settings& settings, soak_result& result)
        : settings_(settings), result_(result), c_(settings.seed) {}

    // After every tick: the count, the samples, what the run did, and the
    // checks' report of what is being done.
    void after_tick() {
        if (finished_) return;
        // Pre-incremented, so the first tick is 1; c_.tick lets the activities read the same
        // count.
        c_.tick = ++result_.ticks;
        observe();
        // The headless machine's records of messages and sounds would grow
        // with the run: they are forgotten as it goes.
        if (result_.ticks % forget_every == 0) hl::forget_history();
        // With sample_every 1000 and 3000 ticks, samples are taken at ticks 1000, 2000 and 3000.
        if (result_.ticks % settings_.sample_every == 0) result_.series.push_back(sample_memory(result_.ticks));
        if (settings_.trace && result_.ticks % 250 == 0 && hero != nullptr)
            std::fprintf(stderr, "%s: the hero at %d,%d, order %d, target %d, health %d\n", where().c_str(), hero->row,
                         hero->col, order_of(*hero), hero->target, hero->health);
        checks.on = hero != nullptr && (game_mode == mode_in_game || game_mode == mode_location_picture);
        checks.doing = where() + ", after " + c_.last_input;
        // After finish() both hooks return at once, so no input follows the first fault.
        if (!checks.fault.empty() || !stuck_fault_.empty() || result_.ticks >= settings_.ticks) finish();
    }

    // On every tick whose input has been handled: the next input.
    bool settled_tick() {
        // True only once the run has finished; every other path returns false.
        if (finished_) return true;
        if (game_mode != mode_in_game) {
            answer_menu_screens(c_);
            return false;
        }
        if (hero_fallen()) return false;  // the game goes over to the menu
        // std::exchange clears the flag even when idle, so a load noticed between activities
        // cannot end a later one. The activity gets one more step: if it reports done, the load or
        // new game was its own.
        if (std::exchange(new_world_, false) && busy_) {
            // A load or a new game ends what was under way in the world
            // before, unless it was that load or new game.
            end(current_.next() == progress::done ? " done" : " cut short by another game");
            return false;
        }
        // The escape replaces whatever was under way without calling end(), so the replaced
        // activity is counted as started but never as ended.
        if (must_leave_ && (!busy_ || current_.name != "leaving the screen")) start(leave_screen(c_));
        if (!busy_) start(choose());
        const progress p = current_.next();
        if (p != progress::going) end(p == progress::done ? " done" : " failed");
        else if (result_.ticks - started_ > current_.budget) end(" given up");
        return false;
    }

    invariant_watch checks;

    std::string fault() const {
        if (!checks.fault.empty()) return checks.fault;
        return stuck_fault_;
    }
    const std::map<std::string, int>& tally() const { return c_.tally; }

private:
    std::string where() const {
        return "seed " + std::to_string(settings_.seed) + ", tick " + std::to_string(result_.ticks) + ", " +
               (busy_ ? current_.name : std::string("no activity")) + " on " + screen_;
    }

    void finish() {
        finished_ = true;
        hl::quit_when_idle_at(plat::time_ms());
    }

    void start(activity a) {
        current_ = std::move(a);
        busy_ = true;
        started_ = result_.ticks;
        c_.count(current_.name + " started");
        if (settings_.trace) std::fprintf(stderr, "%s: started\n", where().c_str());
    }

    void end(const char* how) {
        c_.count(current_.name + how);
        if (settings_.trace) std::fprintf(stderr, "%s:%s after %s\n", where().c_str(), how, c_.last_input.c_str());
        busy_ = false;
        // Out of the game the wish is kept, so the menu trip it asked for goes on being answered
        // by answer_menu_screens.
        if (game_mode == mode_in_game) c_.wish = menu_wish::none;
    }

    activity choose() {
        // A paused game, the road and an open panel are handled first; the weighted table below
        // only applies on a location's map.
        if (game_paused && c_.chance(80)) return unpause(c_);
        if (on_the_road()) return c_.chance(80) ? travel(c_) : random_inputs(c_, c_.random.between(3, 15));
        if (panel_mode != panel_map) return c_.chance(50) ? leave_screen(c_) : random_inputs(c_, c_.random.between(3, 20));
        // The activities the soak is for (those with a name here) weigh four
        // times as much until the run has started each once, so that a short
        // run does most of them too.
        struct weighted {
            int weight;
            const char* started;
            activity (*make)(context&);
        };
        const bool enemies = !enemies_here().empty();
        // A weight of 0 leaves a choice out: fights only where enemies stand, potions only when
        // someone can drink.
        const weighted choices[] = {
            {18, nullptr, [](context& c) { return random_inputs(c, c.random.between(5, 40)); }},
            {8, nullptr, [](context& c) { return random_keys(c, c.random.between(1, 10)); }},
            {8, nullptr, look_around},
            {10, "travel started", travel},
            {enemies ? 16 : 0, "a fight started", fight},
            {trading_here() ? 8 : 3, "a trade started", [](context& c) { return trading_here() ? trade(c) : go_home(c); }},
            {potion_for_the_hurt() ? 12 : potion_in_the_party() ? 2 : 0, "a potion started", drink_potion},
            {6, nullptr, talk},
            {5, "a save started",
             [](context& c) { return through_the_menu(c, menu_wish::save, c.random.between(0, slot_count - 1)); }},
            {3, "a load started", [](context& c) {
                 i32 slot = c.random.between(0, slot_count - 1);
                 // Walks forward to the next saved slot, each step taken with an 80% chance, so a
                 // load sometimes aims at an empty slot and the menu refuses it.
                 for (i32 k = 0; k < slot_count && !c.saved[slot] && c.chance(80); ++k) slot = (slot + 1) % slot_count;
                 return through_the_menu(c, menu_wish::load, slot);
             }},
            {8, "time passing started", [](context& c) { return pass_time(c, c.random.between(100, 1500)); }},
            {1, nullptr, [](context& c) { return through_the_menu(c, menu_wish::options, 0); }},
            {1, nullptr, [](context& c) { return through_the_menu(c, menu_wish::new_game, 0); }},
        };
        // The "started" keys must equal an activity's name plus " started", as start() counts
        // them; otherwise the fourfold weight never drops.
        const auto weight = [this](const weighted& w) {
            return w.started != nullptr && !c_.tally.contains(w.started) ? 4 * w.weight : w.weight;
        };
        int total = 0;
        for (const weighted& w : choices) total += weight(w);
        // Walks the cumulative weights: with weights 18 and 8 first, a pick of 20 passes the first
        // (20 - 18 = 2) and lands in the second.
        int pick = static_cast<int>(c_.random.below(static_cast<std::uint32_t>(total)));
        for (const weighted& w : choices) {
            if (pick < weight(w)) return w.make(c_);
            pick -= weight(w);
        }
        return random_inputs(c_, 1);
    }

    // What the run did, seen from the game's side.
    void observe() {
        const std::string screen = screen_name();
        c_.count("ticks on " + screen);
        if (screen != screen_) {
            screen_ = screen;
            screen_since_ = result_.ticks;
        }
        const int shown = result_.ticks - screen_since_;
        // A dialogue opened at tick 1000 makes the driver start leave_screen from tick 3501 and
        // records a stuck fault at tick 6001.
        must_leave_ = screen != "the location's map" && shown > screen_limit_ticks;
        if (must_leave_ && shown > 2 * screen_limit_ticks)
            stuck_fault_ = where() + ": " + screen + " has shown since tick " + std::to_string(screen_since_) +
                           ", last input " + c_.last_input;
        observe_changes();
    }

    void observe_changes() {
        if (current_location != location_) {
            // Only positive ids are places; the road's -1 is not counted.
            if (current_location > 0) c_.count("entered place " + std::to_string(current_location));
            location_ = current_location;
            // On a change of place the removed units are recorded without counting, so those
            // already down on arrival are not taken as fallen there.
            note_the_fallen(false);
        }
        note_the_fallen(true);
        // Counts a journey once, when the steps left turn from zero to non-zero on the road.
        if (travel_steps_left != 0 && travel_steps_ == 0 && current_location == -1) c_.count("journeys on the world map");
        travel_steps_ = travel_steps_left;
        // A negative message box value appearing where none showed is taken as a raid.
        if (message_box_shown < 0 && box_ == 0) c_.count("raids seen");
        box_ = message_box_shown;
        if (hero_fallen() && !hero_fallen_) c_.count("deaths of the hero");
        hero_fallen_ = hero_fallen();
        // These compare the mode seen a tick ago with the current one, so each leaving of the
        // save, load or creation screen is counted once; a load or new game also marks the world
        // as new for settled_tick.
        if (mode_ == mode_save_list && game_mode == mode_in_game) c_.count("games saved");
        if (mode_ == mode_load_list && game_mode == mode_in_game) c_.count("games loaded"), new_world_ = true;
        if (mode_ == mode_load_list && game_mode == mode_enter_menu) c_.count("loads refused");
        if (mode_ == mode_new_hero && game_mode != mode_enter_menu && game_mode != mode_new_hero)
            c_.count("new games"), new_world_ = true;
        mode_ = game_mode;
        // Compares with the value stored after observe_the_village_clock, which needs the previous
        // tick's clock too.
        if (game_mode == mode_in_game && !game_paused && game_ticks != game_ticks_) c_.count("game ticks run");
        observe_the_village_clock();
        game_ticks_ = game_ticks;
    }

    // A pass of the villages the game's clock ran in this tick (it runs one
    // tick at a time; a load or a new game sets it anew), and whether it
    // changed a village's record.
    void observe_the_village_clock() {
        const u32 now = static_cast<u32>(game_ticks);
        // Only a step of exactly one counts, so a clock set anew by a load is not a pass. A clock
        // moving from 8 to 9 counts, as 9 + 7 = 16 has no low four bits.
        if (now == static_cast<u32>(game_ticks_) + 1 && ((now + village_tick_offset) & 15) == 0) {
            c_.count("village passes");
            if (std::memcmp(villages_, villages, sizeof villages) != 0) c_.count("village passes that changed a village");
        }
        // Copied every tick, so a change is measured against the state just before this tick's
        // pass.
        std::memcpy(villages_, villages, sizeof villages);
    }

    // Units of the place that fall while the party is there.
    void note_the_fallen(bool count) {
        // resize keeps the existing entries; units added since start as not fallen.
        fallen_.resize(unit_count);
        for (i32 k = 0; k < unit_count; ++k) {
            const bool now = (units[k].kind & kind_removed) != 0;
            // Counts a unit newly marked removed only when it is outside the player's group and
            // its group is in the current place.
            if (count && now && !fallen_[k] && !unit_in_player_group(&units[k]) && able_here_once(units[k]))
                c_.count("others fallen");
            fallen_[k] = now;
        }
    }

    static bool able_here_once(const unit& u) {
        const group* band = group_of(&u);
        return band != nullptr && band->location_id == current_location;
    }

    const soak_settings& settings_;
    soak_result& result_;
    context c_;
    activity current_;
    bool busy_ = false, finished_ = false, must_leave_ = false, hero_fallen_ = false, new_world_ = false;
    int started_ = 0, screen_since_ = 0, travel_steps_ = 0, box_ = 0, game_ticks_ = 0;
    i32 location_ = 0, mode_ = mode_none;
    std::string screen_, stuck_fault_;
    std::vector<bool> fallen_;
    village villages_[village_count] = {};
};

}  // namespace

soak_result run_soak(const soak_settings& settings) {
    soak_result result;
    remove_save_slots();
    start_sample_run();
    soak_driver driver(settings, result);
    scripted_player player;
    player.watch([&driver] { driver.after_tick(); });
    player.add("the soak", [&driver] { return driver.settled_tick(); });
    driver.checks.watch(player);
    player.install();
    // A limit for run_sample_world that grows with the ticks asked for: 3000 ticks give 3000 * 200
    // + 600000 = 1200000, clamped to the largest u32.
    const std::uint64_t enough_time = static_cast<std::uint64_t>(settings.ticks) * 200 + 600000;
    run_sample_world(static_cast<std::uint32_t>(std::min<std::uint64_t>(enough_time, std::numeric_limits<std::uint32_t>::max())));
    player.uninstall();
    result.fault = driver.fault();
    result.tally = driver.tally();
    // No fault but fewer ticks than asked means the program ended on its own; its exit message
    // goes into the fault.
    if (result.fault.empty() && result.ticks < settings.ticks)
        result.fault = "seed " + std::to_string(settings.seed) + ": the program stopped at tick " +
                       std::to_string(result.ticks) + " (\"" + exit_message + "\")";
    return result;
}

std::string tally_text(const std::map<std::string, int>& tally) {
    std::string text;
    // std::map iterates in key order, so the lines come out sorted by name.
    for (const auto& [name, count] : tally) text += name + " " + std::to_string(count) + "\n";
    return text;
}

std::vector<activity_count> activity_counts(const std::map<std::string, int>& tally) {
    // Names never counted give 0 rather than adding an entry to the tally.
    const auto of = [&tally](const char* name) {
        const auto found = tally.find(name);
        return found == tally.end() ? 0 : found->second;
    };
    int screens = 0;
    // Counts distinct screens, one per "ticks on" key with a positive count.
    for (const auto& [name, count] : tally) screens += name.starts_with("ticks on ") && count > 0;
    return {{"screens shown", screens},
            {"journeys on the world map", of("journeys on the world map")},
            {"fights", of("fights")},
            {"trades made", of("trades made")},
            {"potions drunk", of("potions drunk")},
            {"games saved", of("games saved")},
            {"games loaded", of("games loaded")},
            {"raids seen", of("raids seen")},
            {"village passes", of("village passes")}};
}

std::string activity_summary(const std::map<std::string, int>& tally) {
    std::string text = "what the run did:\n";
    for (const activity_count& a : activity_counts(tally)) text += "  " + a.name + " " + std::to_string(a.count) + "\n";
    return text;
}

}  // namespace test_support
