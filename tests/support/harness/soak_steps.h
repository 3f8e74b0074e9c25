#pragma once
// The pieces of the soak's player: what it knows of the run (its generator,
// its tally, what it wants of the menus), the stages an activity goes
// through, and the small moves every activity makes (keys, walks, leaving a
// panel). Each stage is asked on the ticks when the input posted before has
// been handled, looks at the game as a player would and answers with input.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/types.h"
#include "support/harness/click_fuzz.h"
#include "sample/sample_world_painter.h"

struct unit;

namespace test_support::soak {

enum class progress { going, done, failed };
using stage = std::function<progress()>;

// What the menus are to do when the player reaches them.
enum class menu_wish { none, save, load, options, new_game };

constexpr i32 slot_count = 10;

struct context {
    explicit context(std::uint64_t seed) : random(seed) {}
    fuzz_random random;
    std::map<std::string, int> tally;
    menu_wish wish = menu_wish::none;
    i32 wish_slot = 0;
    bool saved[slot_count] = {};  // slots this run has saved into
    std::string last_input;  // for the report of a fault
    int tick = 0;
    // The screens outside the game: the one last answered, the clicks made
    // on it, and the ticks to wait before the next (a release within the
    // tick after the one before is not seen there).
    i32 menu_screen = -1;
    int menu_clicks = 0, menu_wait = 0;

    void count(const std::string& what, int n = 1) { tally[what] += n; }
    bool chance(int percent) { return static_cast<int>(random.below(100)) < percent; }
};

// A thing the player does over many ticks, given up when its budget of
// ticks runs out.
struct activity {
    std::string name;
    stage next;
    int budget = 0;
};

// The stages one after another: done when the last one is, failed as soon
// as one fails.
stage in_turn(std::vector<stage> stages);
// A stage that acts once and is done.
stage once(std::function<void()> act);
// The stage, its failure taken for done (a walk that got as near as it
// could).
stage lenient(stage s);
// A stage that waits this many ticks.
stage pause(int ticks);

// ---------------------------------------------------------------- what the screen shows

bool on_location_map();  // the game screen on a place, no panel open
bool on_the_road();      // the world map, the party between places
bool hero_standing();    // the hero lives and is not walking
bool selection_armed();  // someone selected holds his weapons drawn
// A unit that is able and belongs to a group standing on this place.
bool able_here(const unit& u);
// The able units of groups on this place that attack the party.
std::vector<const unit*> enemies_here();
// The marker on the world map, as a screen point.
screen_point marker_point();

// ---------------------------------------------------------------- input

enum key_modifier { plain = 0, with_shift = 1, with_ctrl = 2 };
// A key pressed and let go, with Shift and Ctrl held around it as asked.
void post_key_press(u32 key, int modifiers = plain);
// The stage's input and a note of it for the report.
void note(context& c, const std::string& input);

// ---------------------------------------------------------------- moves

// One step out of the panel or exchange shown, by its own way out: the
// exchange's leave button, a dialogue's answers (most often the last), Esc
// for the other panels, the marker's place on the road; done on the
// location's map.
stage leave_the_panel(context& c);
// The hero chosen and his hands empty on the location's map; to walk or
// talk, the hero alone, his weapons put away and the bag strip closed.
stage ready_hands(context& c, bool to_walk);
stage ready_to_walk(context& c);
// The hero walks toward the cell, leg by leg, whenever he stands, the view
// moved along (centred on him, or scrolled by the screen's edge toward the
// cell); done once `there` holds, failed when his clicks no longer move him.
stage walk_toward(context& c, std::function<sample_world::cell()> target, std::function<bool()> there);
// The pointer over the unit and a click, again until `answered` holds
// (the hero walks up to a person to talk, or strikes an enemy).
stage click_unit(context& c, std::function<const unit*()> who, std::function<bool()> answered);

}  // namespace test_support::soak
