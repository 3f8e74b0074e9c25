/*
 * Builds the small world the slow-clock tests run in, plus helpers that reshape it. reset clears
 * the inventory state and then puts the player's party, villages[0] and the garrison group at
 * `here`. It also empties the raider parties and the world map layout, and starts an unpaused game
 * screen on tick 1 with seed 1, so every test starts from the same draws. The other helpers read
 * or extend what reset set up: garrison members, building plans, bands, a chosen seed and a single
 * world update. Call reset before any of them.
 */
#include "slow_clock_world.h"

#include <cstring>

#include "data/random.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "gfx/draw_requests.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "sound/sound.h"
#include "support/inventory_state.h"
#include "support/unit_records.h"
#include "ui/info_panel.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "village/buildings.h"
#include "village/villages.h"
#include "village/world_update.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace slow_clock {

void reset() {
    test_support::reset_inventory_state();
    // The village's place must be the place the inventory support puts the party, or the party and
    // its village would stand apart.
    static_assert(here == test_support::inventory_location);
    group& party = groups[player_group_index];
    party.sides = side_player;
    party.location_id = here;
    std::fill(std::begin(selection), std::end(selection), nullptr);
    // Only the hero and one member stay selected; every other selection entry is null.
    selection[0] = hero;
    selection[1] = test_support::party_member();
    std::memset(raider_parties, 0, sizeof raider_parties);
    std::memset(world_map_layout, 0, sizeof world_map_layout);
    party_cell_row = party_cell_col = 0;
    village& v = villages[0];
    v.location = here;
    v.defenders = garrison_group;
    v.smith_product = -1;
    for (building_slot& s : v.slots) s = {-1, 0, 0, 0, 0};
    current_village = &v;
    group& g = groups[garrison_group];
    g.first_unit = garrison_first_unit;
    g.location_id = here;
    g.sides = side_village_defenders;
    game_ticks = 1;
    game_mode = mode_in_game;
    return_mode = mode_enter_menu;
    game_paused = 0;
    picture_shown = 0;
    video_playing = 0;
    message_box_shown = 0;
    message_box_text[0] = '\0';
    sprite_queue_length = 0;
    random_seed = 1;
    empty_draw_lists();
}

village& the_village() { return villages[0]; }
group& garrison() { return groups[garrison_group]; }

unit* add_defender(u8 attribute, i8 body_type) {
    group& g = garrison();
    // New defenders take consecutive units from first_unit + count, so the first call gives unit
    // 100 and the second unit 101; the count grows only after the unit is made.
    unit* u = test_support::make_human(g.first_unit + g.count, attribute);
    u->group_index = garrison_group;
    u->body_type = body_type;
    ++g.count;
    return u;
}

building_slot& plan(i32 n, i32 type, i32 state, i32 timer) {
    building_slot& s = the_village().slots[n];
    // The narrowing casts wrap any value outside i8 or i16 rather than reject it.
    s.type = static_cast<i8>(type);
    s.state = static_cast<i8>(state);
    s.timer = static_cast<i16>(timer);
    return s;
}

group& make_band(i32 g, i32 first, i32 count, i16 location, u8 attribute) {
    group& band = groups[g];
    band.first_unit = static_cast<i16>(first);
    band.count = static_cast<i8>(count);
    band.location_id = location;
    band.sides = 0x02;
    for (i32 k = 0; k < count; ++k) test_support::make_human(first + k, attribute)->group_index = static_cast<u8>(g);
    return band;
}

// The loop tries seeds 1, 2, 3 and so on, and never ends if no seed satisfies `draws`. Because
// `draws` uses up the generator, the winning seed is set again, so the caller's next draws repeat
// the ones that passed.
u32 seed_where(const std::function<bool()>& draws) {
    for (u32 seed = 1;; ++seed) {
        random_seed = seed;
        if (!draws()) continue;
        random_seed = seed;
        return seed;
    }
}

void update_on(i32 t) {
    // The tick is set before the update because each working pass is keyed to the tick it runs on.
    game_ticks = t;
    world_update();
}

}  // namespace slow_clock
