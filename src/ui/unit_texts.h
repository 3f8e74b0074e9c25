#pragma once
// The texts the interface shows about a character.
#include "shell/types.h"

constexpr i32 reputation_title_count = 15;
extern const char* const reputation_titles[reputation_title_count];

// The title of a reputation: the villains below -139, the great hero from
// 140, and a step every 20 points between (-19 to 19 neutral).
const char* reputation_title(i32 reputation);
