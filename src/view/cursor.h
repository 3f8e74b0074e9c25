#pragma once
// The pointer's picture over the location view, which tells the player what
// a click would do there, and the rubber band that selects the members of
// the party dragged around.
#include "base/types.h"

// The cursor pictures, by code.
enum cursor_code : i32 {
    cursor_attack = 0,
    cursor_no_action = 1,
    cursor_plain_pointer = 2,
    cursor_talk = 3,
    cursor_fire_arrows = 4,
    cursor_take = 5,        // also the place-targeting pointer
    cursor_leave_to_map = 6,
    cursor_other_location = 7,
    cursor_item_picture = 8,  // not drawn: the held item's picture is
};

// Exit-zone targets besides a location number (another negative value -n is
// a threshold locked by a key that leads to location n).
constexpr i32 exit_target_world_map = -1;
constexpr i32 exit_target_ship = -2;

struct unit;

// The unit would shoot fire arrows: its ranged weapon chosen and held, and an
// incendiary stack (one without a bane) in use.
bool shoots_fire_arrows(const unit* u);

// The target of the exit zone under the pointer (set by the cursor choice
// every frame); 0 over no exit.
extern i32 hovered_exit;

// The cursor code for what this frame found under the pointer and the cell
// there; off the map area, on another panel or while something is carried,
// the pointer's own mode. Sets `hovered_exit`.
i32 cursor_under_mouse();

// A left release on the game screen ends the drag: 1 when the band was
// dragged long and far enough to select the able members inside it (no
// click follows), 0 when the release is an ordinary click.
i32 finish_rubber_band();
