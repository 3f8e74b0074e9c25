#include "village/village_capture.h"

#include <algorithm>

#include "data/game_state.h"
#include "data/interface_events.h"
#include "items/held_item.h"
#include "sound/media.h"
#include "sound/sound.h"
#include "units/animation.h"
#include "units/combat.h"
#include "units/movement.h"
#include "units/units.h"
#include "village/garrison.h"
#include "village/villages.h"
#include "world/cell_map.h"

namespace {

// Every member of the player's group counts, whatever its state.
i64 party_strength() {
    i64 sum = 0;
    for (i32 k = 0; k < group_member_count(player_group); ++k)
        sum += unit_strength_rating(group_member(player_group, k));
    return sum;
}

// Only the garrison's fighters count.
i64 fighters_strength(const group& g) {
    i64 sum = 0;
    for (i32 k = 0; k < group_member_count(&g); ++k) {
        unit* u = group_member(&g, k);
        if (is_village_fighter(u)) sum += unit_strength_rating(u);
    }
    return sum;
}

// A / D of at least 2, taken without dividing: D of 0 gives up to any A
// above 0.
bool surrenders(i64 attack, i64 defence) { return defence > 0 ? attack >= 2 * defence : attack > 0; }

// The dying lie dead at once, off the cell map; the able stand down.
void stand_down(group& g) {
    for (i32 k = 0; k < group_member_count(&g); ++k) {
        unit* u = group_member(&g, k);
        if (is_dying_action(u->action)) {
            u->frame = static_cast<u8>(std::max(u->frame_count - 1, 0));
            u->mode = 0;
            u->kind |= kind_removed;
            cell_release_occupant(u->row, u->col, unit_id_of(u));
            unit_anim_refresh(u);
        } else if (unit_is_able(u)) {
            unit_stop(u);
        }
    }
}

// The party stops fighting: weapons away, the held item back, everyone still.
void party_stands_down() {
    player_group->alarm = 0;
    post_selection_sheathed();
    cancel_drag(0);
    for (i32 k = 0; k < group_member_count(player_group); ++k) {
        unit* u = group_member(player_group, k);
        if (unit_is_able(u)) unit_stop(u);
    }
}

}  // namespace

void try_capture(village& v, group& g) {
    if (!surrenders(party_strength(), fighters_strength(g))) return;
    g.alarm = 0;
    g.hostility &= static_cast<u8>(~side_player);
    stand_down(g);
    v.village_flags = static_cast<u8>((v.village_flags | village_taken) & ~village_hostile);
    v.last_income = 0;
    v.treasury = 0;
    party_stands_down();
    // The video comes last: when it cannot start, the game screen it gives
    // back already shows the party as it now stands. A video already
    // playing keeps its own way back.
    if (video_playing) return;
    return_mode = mode_in_game;
    play_video(g.nation == 0 ? "DEFEAT0.AVI" : "DEFEAT1.AVI");
}
