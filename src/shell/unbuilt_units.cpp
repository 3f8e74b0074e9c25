#include "shell/unbuilt_units.h"

// TODO(unbuilt): the keyboard commands own and toggle the debug switch.
i32 debug_mode = 0;
