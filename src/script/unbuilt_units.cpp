#include "script/unbuilt_units.h"

// TODO(unbuilt): the conversation code owns and sets the speaker.
unit* speaker = nullptr;
