#pragma once
// Interface calls of the frame renderer whose real homes are not written yet.
#include "shell/types.h"

struct unit;

// Non-zero while a message box is shown (-n: it names location n).
extern i32 message_box_shown;

// Draws info-panel page 0 (dialogue), 1 (journal) or 2 (character sheet).
void draw_info_panel(i32 page);
void draw_message_box();
