#pragma once
// Script operations and checks the interface calls, whose real home is not
// written yet.
#include "shell/types.h"

// 1 when the victory at this exit ended the game (the exit is then not
// taken), else 0.
i32 check_victory_exit();
// 1 + the bag entry of the hero's first item of type n; 0 when none.
i32 cond_hero_has_item(i32 type);
// Frees the hero's first bag item of type n (the later entries move up, the
// mixing place is emptied when it held such an item); 0 when the bag has none.
i32 act_take_hero_item(i32 type);
