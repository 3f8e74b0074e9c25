#pragma once
// The legends: the longer descriptive texts of the items, of the character
// sheet's values and of the creation sheet's controls, code page 866.
#include <array>

#include "base/types.h"

constexpr i32 item_legend_count = 265;
constexpr i32 first_sheet_value_legend = 212;  // 212-226 the character sheet's values
constexpr i32 first_creation_legend = 227;     // 227-264 the creation sheet's descriptions

extern const std::array<const char*, item_legend_count> item_legends;
