#pragma once
#include "shell/types.h"

// Ends a rubber-band drag; 1 when it selected units (no click follows).
i32 finish_rubber_band();
