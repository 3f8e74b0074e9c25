#pragma once
// The side panel, the left column of the game screen: the portraits of the
// hero's group with their missing health tinted and the selected ones
// framed, and the seven buttons of the action bar. Nothing here is drawn
// every frame: whatever changes the panel queues its pictures again, and the
// frame renderer draws them over the last frame.
#include "base/types.h"
#include "gfx/picture.h"

struct unit;

constexpr i32 action_bar_slots = 7;
// The click every interface button and toggle plays.
constexpr i32 button_click_sound = 8;
constexpr u8 action_button_pressed = 0x80;  // the button is drawn 2 pixels higher
// The buttons' interface images.
constexpr u8 icon_pause = 7;
constexpr u8 icon_axe = 8;
constexpr u8 icon_bow = 9;
constexpr u8 icon_weapons_drawn = 10;
constexpr u8 icon_character = 11;
constexpr u8 icon_journal = 12;
constexpr u8 icon_bag_strip = 13;
constexpr u8 icon_world_map = 14;
constexpr u8 icon_weapons_sheathed = 15;
constexpr u8 icon_sword = 16;
constexpr u8 icon_crossbow = 22;
constexpr u8 icon_no_weapon = 23;
constexpr u8 icon_club = 24;

// The image of each button, by slot: 0 weapon choice, 1 weapons drawn or
// sheathed, 2 world map, 3 character screen, 4 pause, 5 journal, 6 bag strip.
extern u8 action_bar[action_bar_slots];
// Which controls are shown pressed: the tick lets them up at its next run.
extern u32 ui_pressed_flags;
constexpr u32 pressed_action_button = 0x1;  // an action-bar button (the bar is rebuilt)
constexpr u32 pressed_bag_arrow = 0x4;      // a bag-strip arrow (the strip is redrawn)
// The tinted copy of each member slot's portrait palette.
constexpr i32 portrait_slots = 7;
extern palette16 portrait_palettes[portrait_slots];

// The frame picture, the action bar and every member's portrait.
void draw_side_panel();
void draw_member_portrait(unit* member);
void draw_action_bar();
// Shows the button of `slot` pressed with `icon` until the next tick.
void set_action_button(i32 slot, u8 icon);
// The buttons as they stand for the first selected unit (on the character and
// exchange screens for the current unit), then drawn.
void rebuild_action_bar();
// Brings back the bag strip a panel hid, when the screen shown has a strip.
void restore_bag_strip();
