#pragma once
// Conversation calls of the ground piles whose real home is not written yet.
#include "shell/types.h"

struct unit;

// Starts dialogue `dialogue_id` with the unit (null for a scripted
// container); 1 when the dialogue page is to open.
i32 begin_conversation(unit* u, i32 dialogue_id);
