#include "script/unbuilt_clicks.h"

// TODO(unbuilt): the answer's node becomes current, its speech stops, its program runs; then wait, go on or close.
void choose_dialogue_answer(i32) {}

// TODO(unbuilt): fill the four exchange rows from the hero's and the speaker's side and show the trade screen.
i32 act_open_trade(i32) { return 1; }
