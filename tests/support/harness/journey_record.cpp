/*
 * Watches a sample-world run tick by tick and records what it shows at set moments into a journey.
 * record_journey hands a journey_watch to watch_ticks, and the watch moves through the phases
 * village, road_out, thicket, road_home and home. In each place, look_at_place takes the screen
 * hash, the party, the piles and the item census, and saves the screen. travel_frames collects the
 * world-map frames of each trip. expect_same_journey then compares two runs made with the same
 * input, and expect_same_people checks that the party and defenders lived through the trip with
 * their items unchanged.
 */
#include "support/harness/journey_record.h"

#include <gtest/gtest.h>

#include <cstring>

#include "data/world_database.h"
#include "items/ground_piles.h"
#include "items/location_piles.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "support/item_references.h"
#include "support/harness/sample_screens.h"
#include "support/sample_run.h"
#include "sample/sample_world_places.h"
#include "ui/panels.h"
#include "world/cell_map.h"
#include "world/garrison.h"
#include "world/locations.h"
#include "world/world_map.h"

namespace test_support {

namespace {

namespace pl = sample_world::places;

template <class T>
bool same_record(const T& a, const T& b) {
    // Compares the whole object byte for byte, padding included, so records are checked without
    // listing their fields.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

std::vector<unit> members_of(const group& g) {
    std::vector<unit> members;
    // Copies each member, so later changes to the global groups leave the recorded look as it was.
    for (i32 k = 0; k < group_member_count(&g); ++k) members.push_back(*group_member(&g, k));
    return members;
}

bool living_units_hold_their_cells() {
    for (const group& g : groups) {
        // Groups whose sides are 0, and groups on another location, are skipped.
        if (g.sides == 0 || g.location_id != current_location) continue;
        for (i32 k = 0; k < group_member_count(&g); ++k) {
            const unit* u = group_member(&g, k);
            // Removed units need not hold a cell; any other unit fails when its cell's occupant id
            // is not its own.
            if ((u->kind & kind_removed) == 0 && cell_occupant_id(cell_at(u->row, u->col)) != unit_id_of(u))
                return false;
        }
    }
    return true;
}

std::vector<ground_pile> world_piles_of(i32 location) {
    std::vector<ground_pile> piles;
    for (i32 i = 0; i < world_piles_in_use(); ++i)
        if (world_piles[i].location == location) piles.push_back(world_piles[i]);
    return piles;
}

i32 members_of_template(i32 template_location) {
    // Searches slots 1 up to but not including the garrison slot, and returns the first matching
    // group's count; 0 when none matches.
    for (i32 g = 1; g < garrison_group_slot; ++g)
        if (groups[g].location_id == template_location) return groups[g].count;
    return 0;
}

// The marker's float position is rounded to whole pixels, so positions can be compared exactly.
map_point marker() { return {float_to_i32(party_map_x), float_to_i32(party_map_y)}; }

void look_at_place(place_look& look, const char* name) {
    look.seen = true;
    look.hash = screen_hash();
    look.hero_cell = {hero->row, hero->col};
    look.party_location = player_group->location_id;
    look.everyone_on_their_cells = living_units_hold_their_cells();
    look.item_faults = item_reference_faults();
    look.party = members_of(*player_group);
    // Defenders are taken only in the village; elsewhere the vector stays empty.
    if (current_location == pl::village) look.defenders = members_of(groups[pl::defenders_group]);
    look.piles.assign(location_piles, location_piles + location_piles_in_use());
    save_screen(name);
}

bool on_game_screen(i32 location) { return game_mode == mode_in_game && current_location == location; }

// The frames of a travel: every frame with a step, and the one that ends it.
class travel_frames {
public:
    void look(std::vector<map_frame>& frames) {
        // Records every frame with steps left, and also the first frame after they reach 0,
        // because was_travelling_ is still true then. For example, steps 2, 1, 0, 0 give three
        // frames.
        const bool travelling = travel_steps_left != 0;
        if (panel_mode == panel_world_map && picture_shown == 0 && (travelling || was_travelling_))
            frames.push_back({party_map_x, party_map_y, travel_steps_left, screen_hash()});
        was_travelling_ = travelling;
    }

private:
    bool was_travelling_ = false;
};

enum class phase { village, road_out, thicket, road_home, home };

class journey_watch {
public:
    journey_watch(journey& j, std::uint32_t lived_at, i32 row, i32 col)
        : j_(j), lived_at_(lived_at), meadow_row_(row), meadow_col_(col) {}

    // The home phase does nothing, so ticks after the return leave the journey untouched.
    void operator()(std::uint32_t at) {
        switch (phase_) {
        case phase::village: in_village(at); break;
        case phase::road_out: on_road_out(); break;
        case phase::thicket: in_thicket(); break;
        case phase::road_home: on_road_home(); break;
        case phase::home: break;
        }
    }

private:
    void in_village(std::uint32_t at) {
        if (on_game_screen(pl::village) && !j_.arrival.seen) look_at_place(j_.arrival, "journey_arrival");
        // The lived look is taken at the first village game-screen tick at or after lived_at, and
        // only once.
        if (on_game_screen(pl::village) && at >= lived_at_ && !j_.lived.seen) look_at_place(j_.lived, "journey_lived");
        // The village is left only once current_location is -1 (the world map) and the arrival
        // look exists.
        if (current_location != -1 || !j_.arrival.seen) return;
        j_.left_village_from = {hero->row, hero->col};
        j_.marker_on_leaving_village = marker();
        j_.thicket_piles_before = world_piles_of(pl::forest);
        phase_ = phase::road_out;
    }

    void on_road_out() {
        frames_.look(j_.outward);
        if (current_location != pl::forest) return;
        phase_ = phase::thicket;
        // Called in the same tick, so the first tick in the forest is not skipped.
        in_thicket();
    }

    void in_thicket() {
        // This is set when the forest's location picture shows; the game-screen look follows once
        // it is clicked away.
        if (game_mode == mode_location_picture && current_location == pl::forest) j_.thicket.picture_shown = true;
        if (on_game_screen(pl::forest) && !j_.thicket.seen) {
            look_at_place(j_.thicket, "journey_thicket");
            j_.thicket.garrison = groups[garrison_group_slot];
            // This takes the garrison record as it is on arrival, and thicket_left holds it after
            // leaving, so the two can be compared.
            j_.thicket.record = *garrison_at(meadow_row_, meadow_col_);
            j_.thicket.template_members = members_of_template(j_.thicket.record.template_location);
        }
        if (current_location != -1 || !j_.thicket.seen) return;
        j_.left_thicket_from = {hero->row, hero->col};
        j_.marker_on_leaving_thicket = marker();
        j_.thicket_left = *garrison_at(meadow_row_, meadow_col_);
        j_.ticks_on_leaving_thicket = game_ticks;
        j_.thicket_piles_after = world_piles_of(pl::forest);
        j_.item_faults_on_the_road = item_reference_faults();
        // Resetting frames_ clears was_travelling_, so no end-of-trip frame from the outward trip
        // is added to the homeward frames.
        frames_ = {};
        phase_ = phase::road_home;
    }

    void on_road_home() {
        frames_.look(j_.homeward);
        if (!on_game_screen(pl::village)) return;
        look_at_place(j_.home, "journey_home");
        phase_ = phase::home;
    }

    journey& j_;
    std::uint32_t lived_at_;
    i32 meadow_row_, meadow_col_;
    phase phase_ = phase::village;
    travel_frames frames_;
};

void expect_same_frames(const std::vector<map_frame>& a, const std::vector<map_frame>& b) {
    // On differing sizes the ASSERT leaves only this helper, and the calling comparison goes on.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(a[k].x, b[k].x) << k;
        EXPECT_EQ(a[k].y, b[k].y) << k;
        EXPECT_EQ(a[k].steps_left, b[k].steps_left) << k;
        EXPECT_EQ(a[k].hash, b[k].hash) << k;
    }
}

}  // namespace

void record_journey(journey& j, std::uint32_t lived_at, i32 meadow_row, i32 meadow_col) {
    watch_ticks(journey_watch(j, lived_at, meadow_row, meadow_col));
}

void expect_same_journey(const journey& a, const journey& b) {
    EXPECT_EQ(a.arrival.hash, b.arrival.hash);
    EXPECT_EQ(a.lived.hash, b.lived.hash);
    EXPECT_EQ(a.thicket.hash, b.thicket.hash);
    EXPECT_EQ(a.home.hash, b.home.hash);
    expect_same_frames(a.outward, b.outward);
    expect_same_frames(a.homeward, b.homeward);
    // Garrisons are compared as raw bytes, so any field that differs fails the check.
    EXPECT_TRUE(same_record(a.thicket.garrison, b.thicket.garrison));
    EXPECT_TRUE(same_record(a.thicket_left, b.thicket_left));
    EXPECT_TRUE(same_bytes(a.home.party, b.home.party));
    EXPECT_TRUE(same_bytes(a.home.defenders, b.home.defenders));
    EXPECT_TRUE(same_bytes(a.home.piles, b.home.piles));
    EXPECT_EQ(a.final_location, b.final_location);
    EXPECT_EQ(a.final_ticks, b.final_ticks);
    EXPECT_EQ(a.final_world_map, b.final_world_map);
}

void expect_same_people(const place_look& before, const place_look& after) {
    // The same checks are run over the party and the defenders, pairing units by their index.
    for (const auto& [then, now] : {std::pair{&before.party, &after.party}, std::pair{&before.defenders, &after.defenders}}) {
        ASSERT_EQ(then->size(), now->size());
        for (std::size_t k = 0; k < then->size(); ++k) {
            const unit &was = (*then)[k], &is = (*now)[k];
            SCOPED_TRACE(k);
            EXPECT_EQ(is.person_id, was.person_id);
            // Every unit must be alive and not removed afterwards, whatever it was before.
            EXPECT_GT(is.health, 0);
            EXPECT_EQ(is.kind & kind_removed, 0);
            EXPECT_EQ(is.ammo, was.ammo);
            EXPECT_EQ(std::memcmp(is.equipment, was.equipment, sizeof is.equipment), 0);
            EXPECT_EQ(std::memcmp(is.bag, was.bag, sizeof is.bag), 0);
            EXPECT_EQ(std::memcmp(is.worn, was.worn, sizeof is.worn), 0);
        }
    }
}

}  // namespace test_support
