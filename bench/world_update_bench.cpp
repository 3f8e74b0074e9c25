// The world update's two working ticks on a full world: all 255 groups
// active (the party, 20 village garrisons, bands in their places, 20 of
// them in the party's place keeping watch, half the units poisoned and a
// quarter under a potion's effect), 20 villages using all 119 building slots
// in every state, and 10 raider parties (seven wandering with the bands of
// the seven templates, three waiting to set out). Beside them, in the same
// run, a plain pass that reads and writes the same records once.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "data/random.h"
#include "data/world_database.h"
#include "items/item_types.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "support/location_state.h"
#include "support/unit_records.h"
#include "ui/panels.h"
#include "units/units.h"
#include "village/buildings.h"
#include "village/villages.h"
#include "village/world_update.h"
#include "world/locations.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

constexpr i32 members = 7;
constexpr i32 here = 5;
constexpr i32 garrisons = village_count;      // groups 1-20
constexpr i32 first_template = 230;           // templates 230, 232, ...; their bands right after
constexpr i32 watching_groups = 20;           // bands standing in the party's place
constexpr i32 window_passes = 100;            // passes measured from the same state
constexpr i32 body_clock_tick = 16 * 1000;
constexpr i32 village_tick = body_clock_tick + 9;

bool is_raider_slot(i32 g) { return g >= first_template && g < first_template + 14; }

void fill_group(i32 g, i16 location, u8 sides, u8 hostility) {
    group& band = groups[g];
    band.first_unit = static_cast<i16>(members * g);
    band.count = members;
    band.location_id = location;
    band.sides = sides;
    band.hostility = hostility;
    band.home_row_min = 0;
    band.home_row_max = 255;
    band.home_col_max = 159;
    for (i32 k = 0; k < members; ++k) {
        const i32 index = members * g + k;
        unit* u = test_support::make_human(index, static_cast<u8>(30 + (index % 90)));
        u->group_index = static_cast<u8>(g);
        u->row = static_cast<u8>(10 + (index * 7) % 230);
        u->col = static_cast<u8>(10 + (index * 13) % 140);
        u->equipment[0] = test_support::new_item(category_melee, 102);
        if (index % 2 == 0) u->poison_level = 1;
        if (index % 4 == 1) u->effect_timer = static_cast<u16>(1 + index % 300);
    }
}

void fill_village(i32 n) {
    village& v = villages[n];
    v.location = static_cast<u8>(n + 1);
    v.defenders = static_cast<u8>(n + 1);
    v.extra_slots = 100;
    v.defence_slots = village_building_slots - fixed_building_slots - 100;
    v.level = static_cast<u8>(n % 4);
    v.tax_level = static_cast<u8>(n % 3);
    v.last_income = 0;
    v.smith_product = -1;
    for (i32 k = 0; k < village_posts; ++k) v.specialist[k] = static_cast<u16>(members * (n + 1) + k);
    for (i32 s = 0; s < village_building_slots; ++s) {
        const i32 type = (s + n) % building_type_count;
        const i32 state = (s + 2 * n) % building_state_count;
        v.slots[s] = {static_cast<i8>(type), static_cast<i8>(state), static_cast<u16>(s), 0,
                      static_cast<i16>(state == building_standing ? 0 : 1 + (s * 37 + n) % 2000)};
    }
}

void fill_raiders() {
    for (i32 k = 0; k < 7; ++k) {
        const i32 t = first_template + 2 * k;
        fill_group(t, static_cast<i16>(raider_template_first + k), 0x02, 0);
        fill_group(t + 1, static_cast<i16>(raider_template_first + k), 0x02, 0);
        raider_party& party = raider_parties[k];
        party.threshold = 5000;
        party.group = static_cast<u8>(t + 1);
        party.world_row = static_cast<i8>(2 + 3 * k);
        party.world_col = static_cast<i8>(4 + 4 * k);
        party.held_location = -1;
    }
    for (i32 k = 7; k < raider_party_count; ++k) raider_parties[k].threshold = 5000;
    // The villages' icons lie about the map for the wanderers to find.
    for (i32 n = 0; n < village_count; ++n)
        world_cell_of(world_map_layout, n % world_rows, (5 * n) % world_cols)[cell_icon] = static_cast<u8>(n + 1);
    party_cell_row = party_cell_col = 0;
}

struct saved_world {
    std::vector<u8> bytes;
    u32 seed = 0;
};

// Everything a working tick can change.
struct world_block {
    void* at;
    size_t size;
};
const world_block world_blocks[] = {
    {units, sizeof units},     {groups, sizeof groups},           {items, sizeof items},
    {villages, sizeof villages}, {raider_parties, sizeof raider_parties},
};

saved_world save_world() {
    saved_world w;
    for (const world_block& b : world_blocks)
        w.bytes.insert(w.bytes.end(), static_cast<u8*>(b.at), static_cast<u8*>(b.at) + b.size);
    w.seed = random_seed;
    return w;
}

void restore_world(const saved_world& w) {
    size_t at = 0;
    for (const world_block& b : world_blocks) {
        std::memcpy(b.at, w.bytes.data() + at, b.size);
        at += b.size;
    }
    random_seed = w.seed;
}

struct full_world {
    saved_world start;

    full_world() {
        test_support::reset_location_state(here);
        std::memset(raider_parties, 0, sizeof raider_parties);
        std::memset(world_map_layout, 0, sizeof world_map_layout);
        fill_group(player_group_index, here, side_player, 0);
        for (i32 n = 0; n < garrisons; ++n) fill_group(n + 1, static_cast<i16>(n + 1), side_village_defenders, 0x80);
        for (i32 g = garrisons + 1; g < group_count; ++g) {
            if (is_raider_slot(g)) continue;
            const bool watching = g <= garrisons + watching_groups;
            fill_group(g, static_cast<i16>(watching ? here : 1 + g % 99), 0x02, watching ? 0x41 : 0);
        }
        for (i32 n = 0; n < village_count; ++n) fill_village(n);
        current_village = find_village(here);
        fill_raiders();
        game_mode = mode_in_game;
        panel_mode = panel_map;
        random_seed = 99;
        start = save_world();
    }
};

void run_working_tick(benchmark::State& state, i32 tick) {
    full_world world;
    i32 window = 0;
    for (auto _ : state) {
        if (window == window_passes) {
            state.PauseTiming();
            restore_world(world.start);
            window = 0;
            state.ResumeTiming();
        }
        // Each pass its own cycle, so that the poison's 128-tick fading and
        // the income clock see time go by.
        game_ticks = tick + 16 * window;
        world_update();
        ++window;
        benchmark::ClobberMemory();
    }
    // What the last window did: units poison reached, buildings that
    // changed state, parties on the map.
    i32 poisoned = 0, changed = 0, on_map = 0;
    const saved_world end = save_world();
    restore_world(world.start);
    const std::vector<unit> first(units, units + unit_count);
    const std::vector<village> first_villages(villages, villages + village_count);
    restore_world(end);
    for (i32 i = 0; i < unit_count; ++i) poisoned += units[i].health != first[i].health;
    for (i32 n = 0; n < village_count; ++n)
        for (i32 s = 0; s < village_building_slots; ++s)
            changed += villages[n].slots[s].state != first_villages[n].slots[s].state;
    for (const raider_party& party : raider_parties) on_map += party.group != 0;
    state.counters["units_poisoned"] = poisoned;
    state.counters["buildings_changed"] = changed;
    state.counters["parties_on_map"] = on_map;
}

void BM_WorldUpdateBodyClockTick(benchmark::State& state) { run_working_tick(state, body_clock_tick); }
BENCHMARK(BM_WorldUpdateBodyClockTick)->Unit(benchmark::kMicrosecond);

void BM_WorldUpdateVillageTick(benchmark::State& state) { run_working_tick(state, village_tick); }
BENCHMARK(BM_WorldUpdateVillageTick)->Unit(benchmark::kMicrosecond);

// The floor: every member of every active group, every used building slot
// and every party read and written once.
void BM_PlainPassOverWorldRecords(benchmark::State& state) {
    full_world world;
    for (auto _ : state) {
        for (group& g : groups) {
            if (g.sides == 0) continue;
            for (i32 k = 0; k < group_member_count(&g); ++k) {
                unit* u = group_member(&g, k);
                u->health = static_cast<i16>(u->health - u->poison_level);
            }
        }
        for (village& v : villages)
            for (i32 s = 0; s < building_slot_count(v); ++s) v.slots[s].timer = static_cast<i16>(v.slots[s].timer ^ 1);
        for (raider_party& party : raider_parties) party.world_col = static_cast<i8>(party.world_col ^ 1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainPassOverWorldRecords)->Unit(benchmark::kMicrosecond);

}  // namespace
