#pragma once
// Journal state the click handling reads, whose real home is not written yet.
#include "shell/types.h"

// How many journal entries the last drawn journal page counted.
extern i32 journal_count;
