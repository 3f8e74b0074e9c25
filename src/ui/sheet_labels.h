#pragma once
// The labels of the character sheet, which the creation sheet shares.
#include "base/types.h"

struct sheet_label {
    const char* text;  // code page 866
    i16 x, y;          // where the character sheet puts it
};

constexpr i32 sheet_label_count = 42;
constexpr i32 label_free_points = 2;
constexpr i32 label_first_attribute = 8;  // 8-13 in attribute order
constexpr i32 label_first_skill = 14;     // 14-33 in skill order
constexpr i32 label_max_weight = 40;
constexpr i32 label_max_squad = 41;       // the creation sheet's only

extern const sheet_label sheet_labels[sheet_label_count];
