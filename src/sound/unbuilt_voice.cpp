#include "sound/unbuilt_voice.h"

// TODO(unbuilt): play one of the unit's three replies (SOUNDS.RES 1500 + 6 x person_id + a draw below 3); nothing for the hero or without sound.
void play_unit_voice(unit*) {}
