#pragma once
// The click executors: a left or right click on the game screen becomes what
// the hit code in `hover_code` names there: an order, a move, an item move,
// travel, a conversation's answer or a panel change.
#include "base/types.h"

// A left click the window procedure accepted (at once, delayed, or a double
// click off the portraits). Nothing while the hero cannot act.
void do_click();
// The right button went down.
void do_right_click();
