// The desert clan on the sample world, played with the mouse and the keys
// alone, twice: the sellsword reads his journal in Kiringholm while the
// clan's parties set out; one walks the road to the hamlet of Dubki and
// takes it, the message box telling him so; then he walks down the west
// road to the world map, finds a party roaming the heath east of the
// meadow, steps onto its cell and is taken into the meeting in the forest
// thicket.
//
// HEDRAN_SAMPLE_SCREENS=<folder> keeps the screens the steps were taken on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "data/world_database.h"
#include "base/cp866.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "support/harness/click_fuzz.h"
#include "support/harness/sample_play.h"
#include "support/sample_run.h"
#include "sample/sample_world_clan.h"
#include "sample/sample_world_places.h"
#include "units/units.h"
#include "support/harness/life_run_steps.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/locations.h"
#include "world/travel.h"
#include "world/world_events.h"
#include "world/world_map.h"

namespace {

using namespace test_support;
namespace clan = sample_world::clan;
namespace pl = sample_world::places;

inline constexpr auto text_taken = "Поселение захвачено воинами клана Желтых собак пустыни"_cp866;

struct world_step {
    i32 tick, row, col;
    friend bool operator==(const world_step&, const world_step&) = default;
};
using outing = std::vector<world_step>;  // the cells of one party from its setting out on

struct run_record {
    std::string unfinished, faults;
    std::vector<raid_seen> raids;
    std::vector<outing> outings[raider_party_count];
    i32 met = -1;
    raider_party met_party{};
    group met_band{};
    bool met_band_on_its_cells = false;
    std::vector<u64> hashes;
};

// Every party's cells, one outing from each setting out on.
void watch_the_parties(scripted_player& p, run_record& r) {
    p.watch([&r] {
        if (game_mode != mode_in_game && game_mode != mode_location_picture) return;
        for (i32 k = 0; k < raider_party_count; ++k) {
            const raider_party& party = raider_parties[k];
            std::vector<outing>& outings = r.outings[k];
            if (party.group == 0) {
                if (!outings.empty() && !outings.back().empty()) outings.push_back({});
                continue;
            }
            if (outings.empty()) outings.push_back({});
            outing& now = outings.back();
            if (now.empty() || now.back().row != party.world_row || now.back().col != party.world_col)
                now.push_back({game_ticks, party.world_row, party.world_col});
        }
    });
}

bool hamlet_raided(const run_record& r) {
    return std::any_of(r.raids.begin(), r.raids.end(), [](const raid_seen& s) { return s.location == clan::hamlet; });
}

bool party_on_the_heath() {
    for (const i32 k : {clan::heath_party, clan::scouts_party})
        if (raider_band(raider_parties[k]) != nullptr && raider_holds_no_location(raider_parties[k])) return true;
    return false;
}

bool stands_on_its_cell(const unit& u) { return cell_occupant_id(cell_at(u.row, u.col)) == unit_id_of(&u); }

run_record play_once() {
    run_record r;
    scripted_player p;
    begin_a_new_game(p, r.raids);
    watch_the_parties(p, r);
    read_the_journal_until(p, "the hamlet raided and a party on the heath",
                           [&r] { return hamlet_raided(r) && party_on_the_heath(); });
    walk_to_the_world_map(p);
    meet_a_raider_party(p, r.met);
    p.then("noting the meeting", [&r] {
        r.met_party = raider_parties[r.met];
        const group* band = raider_band(r.met_party);
        if (band == nullptr) return;
        r.met_band = *band;
        r.met_band_on_its_cells = true;
        for (i32 k = 0; k < group_member_count(band); ++k)
            r.met_band_on_its_cells = r.met_band_on_its_cells && stands_on_its_cell(*group_member(band, k));
        r.hashes.push_back(screen_hash());
    });
    const living_run run = run_living_world(p, living_run_limit);
    r.unfinished = run.unfinished;
    r.faults = run.fault;
    for (const raid_seen& s : r.raids) r.hashes.push_back(s.hash);
    return r;
}

bool neighbours(const world_step& a, const world_step& b) {
    return std::max(std::abs(a.row - b.row), std::abs(a.col - b.col)) == 1;
}

// Each party sets out on its start cell and steps from cell to neighbouring
// cell, never onto a cell closed to raiders.
void expect_walks(const run_record& r) {
    for (i32 k = 0; k < raider_party_count; ++k)
        for (const outing& o : r.outings[k]) {
            if (o.empty()) continue;
            SCOPED_TRACE(testing::Message() << "party " << k << " out at tick " << o.front().tick);
            EXPECT_EQ(o.front().row, i32{raider_parties[k].start_row});
            EXPECT_EQ(o.front().col, i32{raider_parties[k].start_col});
            for (std::size_t s = 1; s < o.size(); ++s) {
                EXPECT_TRUE(neighbours(o[s - 1], o[s])) << s;
                EXPECT_FALSE(world_cell_of(world_map_layout, o[s].row, o[s].col)[cell_flags] & world_closed) << s;
            }
        }
    // The road party walked the road into the hamlet.
    ASSERT_FALSE(r.outings[clan::road_party].empty());
    const outing& road = r.outings[clan::road_party].front();
    EXPECT_EQ(road.back(), (world_step{road.back().tick, clan::hamlet_row, clan::hamlet_col}));
}

// The hamlet's three folk are no match: the raiders hold it and the folk
// have lost all they carried; its treasury and flags are as they were.
void expect_hamlet_taken(const raid_seen& s) {
    EXPECT_EQ(s.text, std::string(text_taken));
    EXPECT_EQ(s.party, clan::road_party);
    EXPECT_EQ(i32{s.party_after.held_location}, clan::hamlet);
    EXPECT_EQ(i32{s.party_after.group}, i32{s.party_before.group});
    EXPECT_EQ(i32{s.band_after.location_id}, clan::hamlet);
    const cell_area home = location_row(clan::hamlet).home, alarm = location_row(clan::hamlet).alarm;
    EXPECT_EQ(i32{s.band_after.home_row_min}, home.row_min);
    EXPECT_EQ(i32{s.band_after.alarm_col_max}, alarm.col_max);
    EXPECT_FALSE(s.garrison_items_before.empty());
    EXPECT_TRUE(s.garrison_items_after.empty());
    EXPECT_EQ(s.band_items_after, s.band_items_before);
    EXPECT_EQ(i32{s.after.treasury}, i32{s.before.treasury});
    EXPECT_EQ(i32{s.after.village_flags}, i32{s.before.village_flags});
}

TEST(SampleWorldRaidersRun, AClanPartyTakesTheHamletAndAnotherIsMetOnTheHeath) {
    const run_record a = play_once();
    ASSERT_EQ(a.unfinished, "");
    EXPECT_EQ(a.faults, "");
    expect_walks(a);
    // The one raid: the hamlet's, the road's only end.
    ASSERT_EQ(a.raids.size(), 1u);
    expect_hamlet_taken(a.raids.front());
    // The meeting: the party met holds the thicket with the player's, its
    // band placed there with the thicket's areas.
    ASSERT_GE(a.met, clan::heath_party);
    EXPECT_EQ(current_location, pl::forest);
    EXPECT_EQ(i32{a.met_party.held_location}, pl::forest);
    EXPECT_EQ(i32{a.met_band.location_id}, pl::forest);
    EXPECT_EQ(i32{a.met_band.home_row_min}, location_row(pl::forest).home.row_min);
    EXPECT_TRUE(a.met_band_on_its_cells);

    // The same input gives the same raids, walks and screens.
    const run_record b = play_once();
    EXPECT_EQ(b.unfinished, "");
    EXPECT_EQ(b.hashes, a.hashes);
    for (i32 k = 0; k < raider_party_count; ++k) EXPECT_EQ(b.outings[k], a.outings[k]) << k;
}

}  // namespace
