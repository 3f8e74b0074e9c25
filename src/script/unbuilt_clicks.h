#pragma once
// Conversation calls of the click handling whose real homes are not written yet.
#include "shell/types.h"

// The player chose answer `slot` (1 to `answer_count`) of the dialogue page.
void choose_dialogue_answer(i32 slot);
// Opens the exchange screen as a trade with the speaker; 1.
i32 act_open_trade(i32 n);
