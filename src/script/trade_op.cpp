// Operation 46: the answer that opens the exchange screen as a trade with the
// speaker. The exchange screen sets the trade up by the speaker's post: a
// village's healer, merchant or smith shows the village's stock, anyone else
// (the dead included) its own bag and money.
#include "data/game_state.h"
#include "items/exchange.h"
#include "script/interpreter.h"
#include "script/script_ops.h"

i32 act_open_trade(i32) {
    // A container's script has nobody to trade with.
    if (speaker == nullptr || current_unit == nullptr) return 0;
    // A trade already open is written back before its rows are set up anew:
    // a gift may lie in them alone.
    if (!leave_exchange_screen()) return 0;
    open_trade_exchange();
    return 1;
}
