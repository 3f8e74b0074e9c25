#pragma once
// Figure-drawing state the creation sheet sets, whose real home is not written yet.
#include "shell/types.h"

// 1 while the location view's main pass draws: figures are drawn opaque.
extern i32 view_main_pass;
