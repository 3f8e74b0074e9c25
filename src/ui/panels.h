#pragma once
// What the game screen shows, and the interface calls the input handlers make.
#include "base/types.h"
#include "data/game_state.h"
#include "gfx/display.h"
#include "ui/bag_strip.h"
#include "ui/clicks.h"
#include "ui/hit_test.h"
#include "ui/selection.h"
#include "ui/side_panel.h"

// The low byte of the hit code of a party portrait; the member's place in the
// party lies above it.
constexpr u32 portrait_hit_kind = 0x01;
