#pragma once
#include "shell/types.h"

extern i32 script_wait;  // 0 running, 1 waiting for a fade, 2 waiting for a journey

// Advances a waiting conversation by one tick.
void continue_conversation_tick();
