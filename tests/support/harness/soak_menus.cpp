// The soak's player on the screens outside the game: the main menu, the
// creation sheet, the options and the slot lists, and the pictures over the
// game (a place's picture, a raid's message box).
#include "platform/platform.h"
#include "shell/creation.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/menu_tables.h"
#include "support/harness/soak_goals.h"
#include "ui/info_panel.h"

namespace test_support::soak {

namespace {

// The message box's OK button over a place's picture.
constexpr screen_point message_box_ok{615, 345};
constexpr int menu_click_ticks = 2;

screen_point centre_of(const screen_rect& r) { return {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2}; }

bool inside(const screen_rect& r, screen_point p) { return p.x >= r.x1 && p.x <= r.x2 && p.y >= r.y1 && p.y <= r.y2; }

void click(context& c, screen_point p, const std::string& what) {
    post_left_click(p);
    note(c, what);
    ++c.menu_clicks;
    c.menu_wait = menu_click_ticks;
}

// A click anywhere on the menu screen but on its exit.
void stray_click(context& c) {
    screen_point p{c.random.between(0, 1023), c.random.between(0, 767)};
    while (inside(main_menu_rects[menu_exit], p)) p.y = c.random.between(0, 767);
    click(c, p, "a stray click on the menu screen");
}

i32 a_saved_slot(context& c) {
    std::vector<i32> saved;
    for (i32 k = 0; k < slot_count; ++k)
        if (c.saved[k]) saved.push_back(k);
    if (saved.empty()) return -1;
    return saved[c.random.below(static_cast<std::uint32_t>(saved.size()))];
}

// Without a wish: back to the game that runs, now and then by way of the
// options or a load; after a death (no game runs) a load of a saved slot or
// a new game.
void choose_a_wish(context& c) {
    if (game_in_progress) {
        const std::uint32_t roll = c.random.below(100);
        if (roll < 5) c.wish = menu_wish::options;
        else if (roll < 10 && a_saved_slot(c) >= 0) c.wish = menu_wish::load, c.wish_slot = a_saved_slot(c);
        return;
    }
    const i32 slot = a_saved_slot(c);
    if (slot >= 0 && c.chance(70)) c.wish = menu_wish::load, c.wish_slot = slot;
    else c.wish = menu_wish::new_game;
}

void answer_main_menu(context& c) {
    if (c.menu_clicks == 0 && c.wish == menu_wish::none) choose_a_wish(c);
    if (c.chance(10)) return stray_click(c);
    switch (c.wish) {
    case menu_wish::save:
        if (game_in_progress) return click(c, centre_of(main_menu_rects[menu_save]), "the menu's save");
        c.wish = menu_wish::none;  // the hero fell on the way
        return;
    case menu_wish::load: return click(c, centre_of(main_menu_rects[menu_load]), "the menu's load");
    case menu_wish::options: return click(c, centre_of(main_menu_rects[menu_options]), "the menu's options");
    case menu_wish::new_game: return click(c, centre_of(main_menu_rects[menu_new_game]), "the menu's new game");
    case menu_wish::none:
        if (game_in_progress) return click(c, centre_of(main_menu_rects[menu_continue]), "the menu's continue");
        choose_a_wish(c);
        return;
    }
}

// A few of the sheet's controls, then the start.
void answer_creation(context& c) {
    if (c.menu_clicks == 0) return click(c, centre_of(creation_rects[control_class + c.random.between(0, hero_class_count - 1)]), "a hero");
    if (c.menu_clicks < 6 && c.chance(70)) {
        const i32 control = c.random.between(control_raise_attribute, control_lower_skill + 19);
        return click(c, centre_of(creation_rects[control]), "a control of the creation sheet");
    }
    c.wish = menu_wish::none;
    click(c, centre_of(creation_rects[control_start]), "the start");
}

void answer_slot_list(context& c, menu_wish wanted) {
    if (c.wish == wanted) {
        const i32 slot = c.wish_slot;
        if (wanted == menu_wish::save) c.saved[slot] = true;
        c.wish = menu_wish::none;
        return click(c, centre_of(save_slot_rects[slot]), "slot " + std::to_string(slot));
    }
    // Beside the slots: back to the menu.
    click(c, {c.random.between(20, 280), c.random.between(100, 700)}, "beside the slots");
}

void answer_options(context& c) {
    if (c.menu_clicks < 4 && c.chance(70)) {
        i32 row = c.random.between(option_animated_water, option_panel_backdrop);
        if (row == option_ok || row == option_cancel) row = option_music;
        return click(c, centre_of(options_rects[row]), "an option");
    }
    c.wish = menu_wish::none;
    if (c.chance(20)) {
        post_key_press(plat::VK_ESCAPE);
        note(c, "Esc on the options");
        c.menu_wait = menu_click_ticks;
        return;
    }
    click(c, centre_of(options_rects[c.chance(70) ? option_ok : option_cancel]), "OK or cancel on the options");
}

void answer_picture(context& c) {
    if (message_box_shown != 0) return click(c, message_box_ok, "the message box's OK");
    if (c.chance(20)) {
        post_key_press(plat::VK_SPACE);
        note(c, "a key on the place's picture");
        c.menu_wait = menu_click_ticks;
        return;
    }
    click(c, {512, 384}, "a click on the place's picture");
}

}  // namespace

void answer_menu_screens(context& c) {
    if (game_mode != c.menu_screen) {
        c.menu_screen = game_mode;
        c.menu_clicks = 0;
        c.menu_wait = menu_click_ticks;
    }
    if (--c.menu_wait > 0) return;
    switch (game_mode) {
    case mode_main_menu: return answer_main_menu(c);
    case mode_new_hero: return answer_creation(c);
    case mode_save_list: return answer_slot_list(c, menu_wish::save);
    case mode_load_list: return answer_slot_list(c, menu_wish::load);
    case mode_options: return answer_options(c);
    case mode_location_picture: return answer_picture(c);
    default: return;  // a screen that goes on by itself
    }
}

activity through_the_menu(context& c, menu_wish wish, i32 slot) {
    const char* names[] = {"the menu", "a save", "a load", "the options", "a new game"};
    return {names[static_cast<int>(wish)],
            in_turn({leave_the_panel(c), once([&c, wish, slot] {
                         c.wish = wish;
                         c.wish_slot = slot;
                     }),
                     // Asked only in the game: the menu answers the wish
                     // and clears it.
                     [&c] {
                         if (c.wish == menu_wish::none) return progress::done;
                         if (on_location_map()) {
                             post_key_press(plat::VK_ESCAPE);
                             note(c, "Esc to the menu");
                         }
                         return progress::going;
                     }}),
            800};
}

}  // namespace test_support::soak
