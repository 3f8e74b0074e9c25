// The game tick: keys, the escape key by screen, the click latch, the options
// screen and the state a running game's tick changes.
#include <gtest/gtest.h>

#include <cstring>

#include "data/random.h"
#include "data/save_slots.h"
#include "data/settings.h"
#include "data/sound_archive.h"
#include "data/world_database.h"
#include "gfx/fonts.h"
#include "platform/headless/headless.h"
#include "script/interpreter.h"
#include "base/cp866.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "shell/menu_tables.h"
#include "shell/winmain.h"
#include "sound/sound.h"
#include "items/ground_piles.h"
#include "support/location_map_writer.h"
#include "support/settings_file.h"
#include "support/shell_harness.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "units/units.h"
#include "world/travel.h"

namespace {

class GameTick : public ::testing::Test {
protected:
    test_support::temp_folder folder;
    void SetUp() override {
        test_support::reset_shell();
        test_support::open_logged_window();
        std::strcpy(data_dir, folder.path().c_str());
        default_settings();
        game_in_progress = 0;
        return_mode = 0;
        current_location = 1;
        game_ticks = 1;
        status_timer = 0;
        sound_queue_length = 0;
        std::memset(units, 0, sizeof(unit) * 4);
        std::memset(&groups[0], 0, sizeof(group));
        player_group = &groups[0];
        hero = &units[0];
        player_group->count = 1;
        random_seed = 1;
    }
    void TearDown() override { data_dir[0] = '\0'; }
    static void key(u32 k) { window_proc(main_window, plat::WM_KEYDOWN, k, 1); }
    static void click_at(const screen_rect& r, u32 buttons = 1) {
        mouse_x = (r.x1 + r.x2) / 2;
        mouse_y = (r.y1 + r.y2) / 2;
        mouse_clicks = buttons;
    }
};

TEST_F(GameTick, TheEscapeKeyActsByScreen) {
    struct row {
        const char* name;
        i32 mode, panel, location, in_progress;
        i32 mode_after, return_after, panel_after, in_progress_after;
    };
    const row rows[] = {
        {"game, no panel: the menu", mode_in_game, panel_map, 1, 0, mode_enter_menu, 0, panel_map, 1},
        {"game, journal: closed", mode_in_game, panel_journal, 1, 0, mode_in_game, 0, panel_map, 0},
        {"game, dialogue: nothing", mode_in_game, panel_dialogue, 1, 0, mode_in_game, 0, panel_dialogue, 0},
        {"game, exchange: nothing", mode_in_game, panel_exchange, 1, 0, mode_in_game, 0, panel_exchange, 0},
        {"world map while travelling: nothing", mode_in_game, panel_world_map, -1, 0, mode_in_game, 0,
         panel_world_map, 0},
        {"world map inside a location: closed", mode_in_game, panel_world_map, 3, 0, mode_in_game, 0, panel_map,
         0},
        {"menu without a game: nothing", mode_main_menu, panel_map, 1, 0, mode_main_menu, 0, panel_map, 0},
        {"creation: the menu", mode_new_hero, panel_map, 1, 1, mode_enter_menu, mode_new_hero, panel_map, 0},
        {"load list: the menu", mode_load_list, panel_map, 1, 0, mode_enter_menu, mode_save_list, panel_map, 0},
        {"save list: the menu", mode_save_list, panel_map, 1, 1, mode_enter_menu, mode_save_list, panel_map, 1},
    };
    for (const row& r : rows) {
        SetUp();
        game_mode = r.mode;
        panel_mode = r.panel;
        current_location = r.location;
        game_in_progress = r.in_progress;
        hero->kind = 0;
        key(plat::VK_ESCAPE);
        game_tick();
        EXPECT_EQ(panel_mode, r.panel_after) << r.name;
        EXPECT_EQ(game_in_progress, r.in_progress_after) << r.name;
        if (r.mode_after == mode_enter_menu) {
            // The same tick goes on into the menu, which needs MENU.RES: this
            // folder has none, so entering stops the program there.
            EXPECT_TRUE(game_mode == mode_main_menu && quit_requested) << r.name;
            EXPECT_EQ(return_mode, r.return_after) << r.name;
        } else {
            EXPECT_EQ(game_mode, r.mode_after) << r.name;
        }
    }
}

TEST_F(GameTick, OneKeyIsTakenPerTickAndDroppedOutsideTheGame) {
    game_mode = mode_options;
    key('A');
    key('B');
    game_tick();
    EXPECT_EQ(read_key(), static_cast<u32>('B'));
    EXPECT_EQ(read_key(), 0u);
}

TEST_F(GameTick, TheClickLatchShowsEachReleaseToOneTick) {
    game_mode = mode_options;  // a screen that reads `mouse_clicks`
    mouse_x = mouse_y = 0;     // outside every option
    mouse_clicks = 1;
    game_tick();
    EXPECT_EQ(click_latch, 1u);
    EXPECT_EQ(mouse_clicks, 1u);  // this tick sees the release
    game_tick();
    EXPECT_EQ(mouse_clicks, 0u);  // the next one does not
    EXPECT_EQ(click_latch, 0u);   // and the latch lets go: the button is up
    mouse_held = 2;
    mouse_clicks = 2;
    game_tick();
    mouse_clicks = 2;  // a second release while the latch still holds it
    game_tick();
    EXPECT_EQ(mouse_clicks, 0u);
    EXPECT_EQ(click_latch, 2u);  // held: kept until the button is up
}

TEST_F(GameTick, OptionsToggleTheirSwitchesAndOkWritesTheFile) {
    // Open the screen as the menu does, so the backup holds the defaults.
    game_mode = mode_main_menu;
    click_at(main_menu_rects[menu_options]);
    game_tick();
    ASSERT_EQ(game_mode, mode_options);

    const struct {
        i32 row;
        i32* value;
        i32 expected;
    } clicks[] = {
        {option_animated_water, &animated_water, 0}, {option_sound, &sound_on, 0},
        {option_panel_backdrop, &panel_backdrop, 1}, {option_easy, &difficulty, 2},
        {option_hard, &difficulty, 0},
    };
    for (const auto& c : clicks) {
        click_latch = 0;
        click_at(options_rects[c.row]);
        game_tick();
        EXPECT_EQ(*c.value, c.expected) << "row " << c.row;
    }
    click_latch = 0;
    click_at(options_rects[option_legend_font]);
    game_tick();
    EXPECT_EQ(legend_font, &font_white);

    // The flame option switched twice is back where it was: nothing to reload.
    for (int i = 0; i < 2; ++i) {
        click_latch = 0;
        click_at(options_rects[option_glowing_flames]);
        game_tick();
    }
    click_latch = 0;
    click_at(options_rects[option_ok]);
    game_tick();
    EXPECT_EQ(quit_requested, 0);
    EXPECT_EQ(game_mode, mode_enter_menu);
    EXPECT_EQ(return_mode, mode_options);
    const auto written = test_support::settings_from_bytes(folder.read("HEDRAN25.CFG"));
    EXPECT_EQ(written, (test_support::settings_values{0, 1, 0, 1, 1, 1, 1, 1, 0, 5, 1, 1, 1}));
}

TEST_F(GameTick, CancelAndEscapeRestoreTheOptionsAndWriteNothing) {
    for (const bool by_escape : {false, true}) {
        SetUp();
        game_mode = mode_main_menu;
        click_at(main_menu_rects[menu_options]);
        game_tick();
        click_latch = 0;
        click_at(options_rects[option_music]);
        game_tick();
        ASSERT_EQ(music_on, 0);
        click_latch = 0;
        if (by_escape) {
            mouse_clicks = 0;
            key(plat::VK_ESCAPE);
        } else {
            click_at(options_rects[option_cancel]);
        }
        game_tick();
        EXPECT_EQ(music_on, 1) << by_escape;
        EXPECT_TRUE(folder.read("HEDRAN25.CFG").empty()) << by_escape;
    }
}

TEST_F(GameTick, WithoutAGameTheMenuOffersNeitherContinueNorSave) {
    game_mode = mode_main_menu;
    click_at(main_menu_rects[menu_continue]);
    game_tick();
    EXPECT_EQ(game_mode, mode_main_menu);
    click_latch = 0;
    click_at(main_menu_rects[menu_save]);
    game_tick();
    EXPECT_EQ(game_mode, mode_main_menu);
}

TEST_F(GameTick, TheSlotListsGoBackToTheMenuUnlessASlotIsUsed) {
    struct row {
        const char* name;
        i32 mode, slot;  // slot -1: a click outside every slot
        i32 mode_after, return_after;
        const char* name_after;
    };
    const row rows[] = {
        {"load list, outside", mode_load_list, -1, mode_enter_menu, mode_load_list, "Old"},
        {"load list, a slot that cannot be loaded", mode_load_list, 2, mode_enter_menu, mode_load_list, "Old"},
        {"save list, outside", mode_save_list, -1, mode_enter_menu, mode_save_list, "Old"},
        {"save list, a slot", mode_save_list, 2, mode_in_game, 0, "Name"},
    };
    for (const row& r : rows) {
        SetUp();
        game_mode = r.mode;
        std::strcpy(save_name, "Name");
        std::strcpy(save_slot_names[2], "Old");
        if (r.slot >= 0) click_at(save_slot_rects[r.slot]);
        else click_at({0, 0, 0, 0});
        game_tick();
        EXPECT_EQ(game_mode, r.mode_after) << r.name;
        EXPECT_EQ(return_mode, r.return_after) << r.name;
        // Only a slot saved into takes the new name.
        EXPECT_STREQ(save_slot_names[2], r.name_after) << r.name;
    }
}

// The menu reads MENU.RES again on every entry except from the options
// screen, whose background is still in memory. This folder has no MENU.RES.
TEST_F(GameTick, EnteringTheMenuReloadsItsPicturesExceptFromTheOptions) {
    for (const i32 from : {mode_options, mode_load_list}) {
        SetUp();
        game_mode = mode_enter_menu;
        return_mode = from;
        game_tick();
        EXPECT_EQ(game_mode, mode_main_menu) << from;
        EXPECT_EQ(quit_requested, from == mode_options ? 0 : 1) << from;
        quit_requested = 0;
    }
}

TEST_F(GameTick, TheMenuExitStopsTheProgramNormally) {
    game_mode = mode_main_menu;
    click_at(main_menu_rects[menu_exit]);
    game_tick();
    EXPECT_EQ(quit_requested, 1);
    EXPECT_EQ(exit_code, 0);
    EXPECT_STREQ(exit_message, "");
}

TEST_F(GameTick, ARunningGameCountsItsTicksAndHoldsTheClockWhilePaused) {
    game_mode = mode_in_game;
    game_ticks = 30;
    band_drag = 1;
    game_tick();
    EXPECT_EQ(game_ticks, 31);
    EXPECT_EQ(band_drag, 2);

    game_paused = 1;
    game_ticks = 46;  // 47 after the count, the last of its 16-tick window
    game_tick();
    EXPECT_EQ(game_ticks, 32);
    for (int i = 0; i < 20; ++i) game_tick();
    EXPECT_GE(game_ticks, 32);
    EXPECT_LE(game_ticks, 47);
}

TEST_F(GameTick, ADeadHeroEndsTheGameThroughTheVideo) {
    game_mode = mode_in_game;
    game_in_progress = 1;
    hero->kind = 0x80;
    game_ticks = 5;
    status_timer = 3;
    ASSERT_EQ(queue_sound_load(100), 1);
    game_tick();
    EXPECT_EQ(game_in_progress, 0);
    // No video can play, so the game goes straight on to the menu.
    EXPECT_EQ(game_mode, mode_enter_menu);
    // Nothing after the first step ran: no draw, no count, no load.
    EXPECT_EQ(random_seed, 1u);
    EXPECT_EQ(game_ticks, 5);
    EXPECT_EQ(status_timer, 3);
    EXPECT_EQ(sound_queue_length, 1);
}

// The tick's late steps (loading, the pressed buttons, the key) wait while a
// video plays; its early steps (the status line, the clock) have run.
TEST_F(GameTick, TheLateStepsOfARunningTickWaitWhileAVideoPlays) {
    for (const i32 playing : {0, 1}) {
        SetUp();
        game_mode = mode_in_game;
        video_playing = playing;
        status_timer = 3;
        ui_pressed_flags = 5;
        for (const i32 id : {100, 101, 102}) ASSERT_EQ(queue_sound_load(id), 1);
        game_tick();
        EXPECT_EQ(status_timer, 2) << playing;
        EXPECT_EQ(game_ticks, 2) << playing;
        EXPECT_EQ(sound_queue_length, playing ? 3 : 2) << playing;  // one sound a tick
        EXPECT_EQ(ui_pressed_flags, playing ? 5u : 0u) << playing;
        video_playing = 0;
    }
}

// Every 2048 ticks a member other than the hero may speak; the clock is read
// before this tick counts it.
TEST_F(GameTick, AnIdleRemarkComesOnTheClocksMultipleOf2048FromAnIdleMember) {
    struct row {
        const char* name;
        i32 clock;
        u8 kind, action;
        i32 paused;
        bool speaks;
    };
    const row rows[] = {
        {"standing, on the multiple", 2048, 0, 0, 0, true},
        {"fidgeting", 4096, 0, 6, 0, true},
        {"one before the multiple", 2047, 0, 0, 0, false},
        {"walking", 2048, 0, 1, 0, false},
        {"removed", 2048, 0x80, 0, 0, false},
        {"dying", 2048, 0, 3, 0, false},
        {"paused", 2048, 0, 0, 1, false},
    };
    for (const row& r : rows) {
        SetUp();
        game_mode = mode_in_game;
        player_group->count = 2;
        units[1].kind = r.kind;
        units[1].action = static_cast<i8>(r.action);
        units[1].person_id = 9;
        voice_handle = speech_handle = -1;
        game_paused = r.paused;
        game_ticks = r.clock;
        dialogue_id = -1;
        game_tick();
        EXPECT_EQ(dialogue_id, r.speaks ? 9 : -1) << r.name;
    }
}

TEST_F(GameTick, ATravelRequestToTheCurrentLocationOnlyPlacesTheParty) {
    game_mode = mode_in_game;
    current_location = 4;
    sprite_queue_length = -4;
    game_tick();
    EXPECT_EQ(sprite_queue_length, 0);
    EXPECT_EQ(current_location, 4);
}

// A won game continued arrives where the party's world cell leads: when that
// is the place it stands in, the arrival's picture stays up until a click
// closes it, as after an entry, and the game screen is back after the click.
TEST_F(GameTick, AnArrivalPictureOverTheCurrentLocationWaitsForAClick) {
    game_mode = mode_in_game;
    current_location = 4;
    sprite_queue_length = -4;
    picture_shown = 2;  // queued by the arrival and drawn by the frame since
    game_tick();
    EXPECT_EQ(sprite_queue_length, 0);
    EXPECT_EQ(game_mode, mode_location_picture);
    close_location_picture(0);
    EXPECT_EQ(game_mode, mode_in_game);
    EXPECT_EQ(picture_shown, 0);
}

TEST_F(GameTick, ATravelRequestElsewhereLeavesThisLocationAndEntersTheNewOne) {
    // The new place's map marks a wall where the old one had none, and the
    // party's anchor is a free cell of it.
    fixture::location_map_contents map = fixture::ringed_map();
    map.cell(100, 50) |= cell_wall;
    ASSERT_TRUE(fixture::write_location_map(folder.path(), 7, map));
    std::memset(cell_map, 0, sizeof cell_map);
    game_mode = mode_in_game;
    current_location = 4;
    location_left = 0;
    player_group->location_id = 4;
    player_group->home_row_min = 60;
    player_group->home_col_min = 40;
    hero->row = 10;
    hero->col = 10;
    // A pile made during the stay in 4 goes back to the world when the party leaves.
    world_pile_count = 0;
    std::memset(&world_piles[0], 0, sizeof world_piles[0]);
    location_pile_count = 1;
    location_piles[0] = {};
    location_piles[0].location = 4;
    location_piles[0].row = 20;
    location_piles[0].col = 20;
    location_piles[0].owner_object = location_piles[0].owner_sprite = -1;
    location_piles[0].template_index = -1;
    location_piles[0].money = 5;
    sprite_queue_length = -7;
    game_tick();
    ASSERT_EQ(quit_requested, 0) << exit_message;
    EXPECT_EQ(current_location, 7);
    EXPECT_EQ(world_piles[0].location, 4);
    EXPECT_EQ(i32{world_piles[0].money}, 5);
    EXPECT_NE(cell_at(100, 50) & cell_wall, 0u);
    EXPECT_EQ(hero->row, 60);
    EXPECT_EQ(hero->col, 40);
    EXPECT_EQ(cell_occupant_id(cell_at(60, 40)), unit_id_of(hero));
}

TEST_F(GameTick, TheStatusLineCountsDown) {
    game_mode = mode_in_game;
    status_timer = 2;
    game_tick();
    EXPECT_EQ(status_timer, 1);
    game_tick();
    EXPECT_EQ(status_timer, 0);
    game_tick();
    EXPECT_EQ(status_timer, 0);
}

TEST_F(GameTick, ThePosterStepGoesToTheMenuWhenNoVideoCanPlay) {
    game_mode = mode_poster_video;
    game_in_progress = 1;
    game_tick();
    EXPECT_EQ(game_in_progress, 0);
    EXPECT_EQ(return_mode, mode_enter_menu);
    EXPECT_EQ(game_mode, mode_enter_menu);
}

TEST_F(GameTick, SaveNamesTellThePlaceAndTheTime) {
    struct row {
        plat::local_time time;
        std::string expected;
    };
    const std::string place = "Кирингхольм"_cp866.c_str();
    const row rows[] = {
        {{2026, 12, 14, 9, 5, 0, 0}, place + " 14" + " Дек "_cp866.c_str() + "9:05"},
        {{2026, 1, 3, 23, 45, 0, 0}, place + " 3" + " Янв "_cp866.c_str() + "23:45"},
        {{2026, 5, 31, 0, 0, 0, 0}, place + " 31" + " Май "_cp866.c_str() + "0:00"},
    };
    current_location = 4;
    for (const row& r : rows) {
        plat::headless::set_local_time(r.time);
        build_save_name();
        EXPECT_EQ(std::string(save_name), r.expected) << r.time.day;
    }
}

}  // namespace
