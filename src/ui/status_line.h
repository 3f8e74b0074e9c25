#pragma once
// The status line below the map area: one text at a time, each living 12
// ticks with a priority (0 hints and descriptions, 4 notes of special items,
// 8 refusals); a lower priority cannot replace a higher one while it stands.
#include "shell/types.h"

struct unit;

// Shows the text (null only clears the line).
void show_status_text(const char* text, i32 priority);
// Writes the unit's shown name into buffer and returns buffer.
char* unit_name(char* buffer, unit* u);
