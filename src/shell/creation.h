#pragma once
// Character creation as the menu starts it.
#include "shell/types.h"

struct unit;

extern unit hero_backup;

// Reads class k's starting hero and its preset.
void choose_class(i32 k);
// Sets up the creation screen's display items.
void prepare_creation_screen();
