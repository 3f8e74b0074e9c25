#include "sound/unbuilt_output.h"

// TODO(unbuilt): read the voice-rate file into the voice formats and the person map, setting each new format on the primary.
i32 VELT_createwfss() { return 0; }
