#pragma once
// Conversation calls and state of the items whose real home is not written yet.
#include "shell/types.h"

struct unit;
struct village;

// The village the running script acts for; null outside a village.
extern village* script_village;

// Starts dialogue `dialogue_id` with the unit (null for a scripted
// container); 1 when the dialogue page is to open.
i32 begin_conversation(unit* u, i32 dialogue_id);
