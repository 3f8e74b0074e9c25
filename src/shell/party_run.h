#pragma once
// What a double click and a single click do to the pace of the party: a
// double click sends the selected members running, a single click walks.
#include "base/types.h"

// Every selected member of the player's group runs, unless the load it
// carries is more than its endurance allows.
void set_run_flag_of_selected_members();
// Every selected member of the player's group walks.
void clear_run_flag_of_selected_members();
// Centres the view on member `index` of the player's group (0 = the hero).
void center_view_on_member(i32 index);
