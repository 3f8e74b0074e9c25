#include "script/unbuilt_items.h"

// TODO(unbuilt): the script interpreter owns and sets the script's village.
village* script_village = nullptr;

// TODO(unbuilt): select the hero alone, enter the dialogue's first node with the speaker; 1 when the page opens.
i32 begin_conversation(unit*, i32) { return 0; }
