#pragma once
// The exchange and trade screen.
#include "shell/types.h"

// Opens the exchange screen as a trade with the speaker: its village's
// stock for a healer, merchant or smith, else its own bag and money. 1.
i32 act_open_trade(i32 n);
