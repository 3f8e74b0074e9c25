// The soak's player on whatever screen shows: random input and keys, a
// panel looked at, the screen left, time let pass.
#include <memory>

#include "platform/platform.h"
#include "shell/game_modes.h"
#include "support/game_screen_points.h"
#include "support/harness/soak_goals.h"
#include "ui/panels.h"
#include "world/locations.h"

namespace test_support::soak {

namespace {

// The places a random input may land, weighted by the screen on show. The world map's list is used
// when the party is in no place or the world-map panel is open; otherwise the list follows the
// open panel, with the location map as the default. The weights in each list add up to 100.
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

// A key the fuzz may press: its code, its modifier flags combined with or, its weight in the draw,
// and the name written to the notes.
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

// A weighted draw. The pick falls below the sum of all the weights, which is 93 for this table.
// Each key in turn takes the pick if it is below that key's weight; otherwise the key's weight is
// subtracted. A pick of 11 passes Esc (leaving 7) and Tab (leaving 1) and lands on Space.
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

}  // namespace

// The count is held in a shared pointer so that every copy of the step counts down the same
// number. Each step posts one input, and the activity ends on the step after the last one. The
// last figure allows 25 per input, so 8 inputs allow 200.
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

// The same countdown, used for key presses, with 20 per press in the last figure.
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

// The panel's button is drawn once, when the activity is built. The steps are the click, a pause
// of two, between 2 and 12 random inputs (only the inner activity's step is kept, not its name or
// figure), and then the way out of the panel.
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

// Whether the journal opens is decided once, with a 30 in 100 chance, and its button is clicked
// only if the journal is not already open. The allowance is the wait plus 600, so 1000 ticks give
// 1600.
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

// Presses P on each step while the game stays paused. It ends on the first step that finds the
// game running, which is immediately if the game was never paused.
activity unpause(context& c) {
    return {"unpausing", [&c] {
                if (!game_paused) return progress::done;
                post_key_press('P');
                note(c, "P to go on");
                return progress::going;
            },
            100};
}

}  // namespace test_support::soak
