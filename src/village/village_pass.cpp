// The village pass of the second working tick: for each village, its
// garrison's fighters, the calm of a village without any, the surrender to
// a party at least twice as strong, the watch, the income, the buildings,
// and the work of the healer, the smith and the commander.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "data/game_clock.h"
#include "data/world_database.h"
#include "units/alarm.h"
#include "units/units.h"
#include "village/garrison.h"
#include "village/village_capture.h"
#include "village/village_posts.h"
#include "village/villages.h"
#include "village/world_update.h"
#include "world/locations.h"

namespace {

// Ticks between two incomes.
constexpr i64 income_period = 10080;
constexpr i32 income_per_extra_slot = 50;
constexpr i32 income_per_defender = 10;
constexpr i32 top_divided_level = 2;
constexpr i32 top_tax_level = 2;

// The garrison of a village record in use. An unused record (no place) has
// none, nor one whose `defenders` names no garrison: such a village is
// passed over.
group* garrison_of(const village& v) { return is_location(v.location) ? village_defenders(v) : nullptr; }

i32 count_fighters(const group& g) {
    i32 n = 0;
    for (i32 k = 0; k < group_member_count(&g); ++k) n += is_village_fighter(group_member(&g, k));
    return n;
}

i32 posts_in_use(const village& v) {
    i32 n = 0;
    for (i32 k = 0; k < village_posts; ++k) n += v.specialist[k] != 0;
    return n;
}

// A village without a fighter calms down, is hostile no more, and its
// income clock starts again.
void calm_village(village& v, group& g) {
    g.alarm = 0;
    g.hostility &= static_cast<u8>(~side_player);
    v.village_flags &= static_cast<u8>(~village_hostile);
    v.last_income = static_cast<u32>(game_ticks);
}

// The party fights the garrison of the village it stands in.
bool capture_due(const village& v, const group& g) {
    return g.alarm == 1 && g.enemy_group == player_group_index && &v == current_village &&
           !(v.village_flags & village_taken);
}

// The income clock reads as the game clock does, a signed count, so the
// distance between them is taken in 64 bits.
bool income_due(const village& v) {
    const i64 since = static_cast<i64>(game_ticks) - static_cast<i32>(v.last_income);
    return !(v.village_flags & village_sides_with_clan) && std::llabs(since) >= income_period;
}

void pay_income(village& v, const group& g) {
    if (!income_due(v)) return;
    const double management = std::sqrt(static_cast<double>(hero->skills[skill_village_management]));
    const double raw = v.extra_slots * income_per_extra_slot * management +
                       group_member_count(&g) * income_per_defender + 1;
    add_to_treasury(v, static_cast<i64>(raw) / income_divisor(v.level, v.tax_level));
    v.last_income = static_cast<u32>(game_ticks);
}

void village_step(village& v) {
    group* g = garrison_of(v);
    if (!g) return;
    const i32 fighters = count_fighters(*g);
    if (fighters == 0) calm_village(v, *g);
    if (capture_due(v, *g)) try_capture(v, *g);
    if (g->location_id == current_location) group_watch(g);
    pay_income(v, *g);
    const i32 builders = g->alarm == 1 ? 0 : fighters - posts_in_use(v);
    const bool construction_started = building_clock(v, builders);
    village_alchemist(&v);
    village_smith(&v);
    // The garrison builds instead of training.
    if (!construction_started) village_trainer(&v);
}

}  // namespace

i32 income_divisor(i32 level, i32 tax_level) {
    if (level < 0 || level > top_divided_level) return 1;
    // Level 0 divides by 4, each level doubles it; each tax level halves it.
    return (4 << level) >> std::clamp(tax_level, 0, top_tax_level);
}

void add_to_treasury(village& v, i64 coins) {
    v.treasury = static_cast<i32>(std::clamp<i64>(static_cast<i64>(v.treasury) + coins, INT32_MIN, INT32_MAX));
}

void village_pass() {
    for (village& v : villages) village_step(v);
}
