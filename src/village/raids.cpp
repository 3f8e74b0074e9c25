// A raid: the raiders' strength against the garrison's, strengthened by a
// standing first defence building and changed by the tax level. Winners hold
// the place and strip the garrison of everything it carries; losers are
// stripped themselves, leave their loot in the treasury and are gone.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "base/cp866.h"
#include "data/game_state.h"
#include "data/world_database.h"
#include "items/exchange.h"
#include "items/held_item.h"
#include "items/items.h"
#include "units/combat.h"
#include "units/units.h"
#include "village/buildings.h"
#include "village/garrison.h"
#include "village/raiders.h"
#include "village/villages.h"
#include "village/world_update.h"
#include "world/locations.h"
#include "world/world_events.h"

namespace {

inline constexpr auto text_village_taken = "Поселение захвачено воинами клана Желтых собак пустыни"_cp866;
inline constexpr auto text_village_held = "Поселение отразило нападение воинов клана Желтых собак пустыни"_cp866;

constexpr i64 loot_per_strength = 5;
constexpr u8 tax_light = 0;
constexpr u8 tax_heavy = 2;

i64 band_strength(const group& band) {
    i64 sum = 0;
    for (i32 k = 0; k < group_member_count(&band); ++k) sum += unit_strength_rating(group_member(&band, k));
    return sum;
}

// Every human of the garrison counts, dead or alive.
i64 garrison_strength(const village& v) {
    const group* g = village_defenders(v);
    if (!g) return 0;
    i64 sum = 0;
    for (i32 k = 0; k < group_member_count(g); ++k) {
        unit* u = group_member(g, k);
        if (!unit_is_creature(u)) sum += unit_strength_rating(u);
    }
    return sum;
}

bool first_defence_stands(const village& v) {
    const i32 slot = fixed_building_slots + v.extra_slots;
    return v.defence_slots != 0 && slot < village_building_slots && v.slots[slot].state == building_standing;
}

void show_raid_message(const char* text) { std::snprintf(message_box_text, sizeof message_box_text, "%s", text); }

// Everything the units carry is gone. The exchange screen showing one of
// them closes first, as it stood: its rows copy what is now destroyed.
void strip_band(const group& g) {
    for (i32 k = 0; k < group_member_count(&g); ++k) {
        unit* u = group_member(&g, k);
        close_exchange_showing(u);
        unit_destroy_items(u);
    }
}

void raiders_win(raider_party& party, group& band, village& v, i32 location) {
    show_raid_message(text_village_taken);
    raiders_enter(party, &band, location);
    if (const group* garrison = village_defenders(v)) strip_band(*garrison);
}

void raiders_lose(raider_party& party, group& band, village& v, i32 loot) {
    add_to_treasury(v, loot);
    strip_band(band);
    band.location_id = groups[party.group - 1].location_id;
    party.group = 0;
    party.held_location = -1;
    show_raid_message(text_village_held);
}

}  // namespace

void raid_village_at(raider_party& party, i32 location) {
    village* v = is_location(location) ? find_village(location) : nullptr;
    group* band = raider_band(party);
    if (!v || !band) return;
    if (v->village_flags & village_sides_with_clan) {
        raiders_enter(party, band, location);
        return;
    }
    cancel_drag(0);
    game_mode = mode_location_picture;
    message_box_shown = -location;
    const i32 loot = VELT_village_raiders(band, v);
    if (loot == 0) raiders_win(party, *band, *v, location);
    else raiders_lose(party, *band, *v, loot);
}

extern "C" i32 VELT_village_raiders(group* band, village* v) {
    const i64 raiders = band ? band_strength(*band) : 0;
    i64 defence = v ? garrison_strength(*v) : 0;
    if (v && first_defence_stands(*v)) defence += defence / 2;
    if (v && v->tax_level == tax_light) defence += defence / 8;
    else if (v && v->tax_level >= tax_heavy) defence -= defence / 4;
    if (defence <= raiders) return 0;
    // Beaten off, a band of no strength still leaves the village holding:
    // 0 would read as the raiders' win.
    return static_cast<i32>(std::clamp<i64>(loot_per_strength * raiders, 1, INT32_MAX));
}
