#include "sound/unbuilt_units.h"

// TODO(unbuilt): start a buffer of the loaded sound with its pitch variant, volume and pan; 0 when refused.
i32 play_sound(i32, i32, i32, i32) { return 0; }
