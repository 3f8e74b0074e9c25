#pragma once
// What the game screen shows, and the interface calls the input handlers make.
#include "base/types.h"
#include "gfx/display.h"
#include "ui/bag_strip.h"
#include "ui/clicks.h"
#include "ui/hit_test.h"
#include "ui/selection.h"
#include "ui/side_panel.h"

enum panel_mode_value : i32 {
    panel_map = 0,
    panel_dialogue = 1,
    panel_journal = 2,
    panel_character = 3,
    panel_world_map = 5,
    panel_exchange = 7,
};

// The low byte of the hit code of a party portrait; the member's place in the
// party lies above it.
constexpr u32 portrait_hit_kind = 0x01;

extern i32 panel_mode;
