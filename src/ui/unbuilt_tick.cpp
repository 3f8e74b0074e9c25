/*
 * Holds the journal's scroll offset, which opening the journal resets.
 */
#include "ui/game_screen.h"

i32 journal_scroll = 0;
