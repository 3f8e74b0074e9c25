#include "ui/game_screen.h"

i32 journal_scroll = 0;
i32 dialogue_id = 0;
