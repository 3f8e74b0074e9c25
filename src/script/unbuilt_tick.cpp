#include "script/conversation.h"

i32 script_wait = 0;

// TODO(unbuilt): resume a conversation that waits for a fade or a journey.
void continue_conversation_tick() {}
