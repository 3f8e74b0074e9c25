#pragma once
// The in-game keys: one pressed key (a Windows virtual-key code) becomes the
// same command as its action-bar button or click, or, held with Ctrl and
// Shift together, one of the four direct commands on the hero and the world.
#include "base/types.h"
#include "data/game_state.h"

// Carries out the key on the game screen; every key is ignored while the
// party is on the world map.
void keyboard_command(u32 key);
