#pragma once
// Condition operations other subsystems call directly, whose real home (the
// script operation table) is not written yet.
#include "shell/types.h"

// Script condition 4: building slot n of `script_village` (105 the pier's
// slot 5; 7 or more the first defence slot) stands or is being built.
i32 cond_building_present(i32 n);
