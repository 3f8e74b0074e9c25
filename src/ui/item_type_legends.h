#pragma once
// The legend of each item type: the line the status line shows below an
// identified item's description while legends are on.
#include "base/types.h"

constexpr i32 item_type_legend_count = 212;
extern const char* const item_type_legends[item_type_legend_count];
