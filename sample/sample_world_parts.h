#pragma once
// The pieces of the sample world, one writer per group of files, and the
// scenery and colours the screens share.
#include <string>

#include "shell/find_rect.h"
#include "sample/sample_world_canvas.h"

namespace fixture {
struct interf_res_contents;
}

namespace sample_world {

constexpr int screen_w = 1024;
constexpr int screen_h = 768;

// Shared colours of the screens (5:5:5).
constexpr u16 panel_face = rgb(6, 5, 3);
constexpr u16 panel_light = rgb(16, 13, 8);
constexpr u16 panel_dark = rgb(2, 2, 1);
constexpr u16 gold = rgb(27, 21, 8);
constexpr u16 box_inside = rgb(3, 3, 2);
constexpr u16 black = rgb(0, 0, 0);

// The painted landscape every full-screen picture starts from: sky, sun,
// far and near hills. `dusk` 0 is daylight, larger values darker.
canvas landscape(int dusk);
// "Хедран" in large letters, centred across the screen with its top at y.
void draw_title(canvas& c, int y, int scale);
// A dark panel framed in gold over the rectangle (the scenery shows
// darkened through its edge).
void draw_panel(canvas& c, int x0, int y0, int x1, int y1);
// A framed box of the kind a check mark or a save name sits in.
void draw_box(canvas& c, int x0, int y0, int x1, int y1);

// The main menu's items are drawn in one width, in the columns every
// item's rectangle shares.
constexpr int menu_item_left = 390, menu_item_right = 630;
// The load and save lists go back to the menu on a click beside the slots:
// this button below them shows the way.
constexpr screen_rect slot_list_back_button{440, 596, 590, 624};
// The creation sheet's panels, none over another: the heroes, their
// description, the hero's level, figure and attributes, his skills.
constexpr screen_rect creation_panels[4] = {
    {40, 20, 528, 392}, {40, 398, 562, 700}, {537, 24, 1012, 253}, {576, 259, 1012, 750}};

// PICS\INTRO.RES, MENU.RES and SAVE.RES.
bool write_menu_pictures(const std::string& folder);
// NEWHERO.RES.
bool write_creation_pictures(const std::string& folder);
// INTERF.RES, and GRAPH.RES with its colour block and the cursors.
bool write_game_screen_pictures(const std::string& folder);
// SOUNDS.RES and HEDRAN2\VOICES.RES.
bool write_sounds(const std::string& folder);
// GAME.0 to GAME.3, QUESTS.RES and FLAMES.RES.
bool write_worlds(const std::string& folder);
// WORLDMAP.RES and the arrival pictures of its two places.
bool write_world_map(const std::string& folder);
// The map files "<n>.HD2" of the places a game starts in and travels to.
bool write_location_maps(const std::string& folder);
// The world map's pictures in INTERF.RES: the world, its icons and markers.
void add_world_map_pictures(fixture::interf_res_contents& set);
// INTERF.RES: a raid's message box with its button, and the raiders' brew.
void add_clan_pictures(fixture::interf_res_contents& set);

}  // namespace sample_world
