#include "script/unbuilt_clicks.h"

#include "items/exchange.h"

// TODO(unbuilt): the answer's node becomes current, its speech stops, its program runs; then wait, go on or close.
void choose_dialogue_answer(i32) {}

// TODO(unbuilt): the trade operation of the dialogue programs; until then it opens the trade with the speaker.
i32 act_open_trade(i32) {
    open_trade_exchange();
    return 1;
}
