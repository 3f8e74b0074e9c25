#pragma once
// Exchange-screen state the character rules read, whose real home is not written yet.
#include "shell/types.h"

// For a trade: the partner's village post (2-4) or 6; a positive value makes
// the trade prices apply the partner factors. For a pile: its index.
extern i32 exchange_kind;
