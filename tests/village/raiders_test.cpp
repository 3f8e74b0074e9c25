// The raider parties: setting out while the clan's bands stand, the template
// each takes, the band made as a fresh copy (or refused whole), and the
// wandering with every cell a party may not step on.
#include "village/raiders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/random.h"
#include "data/world_database.h"
#include "items/item_types.h"
#include "slow_clock_world.h"
#include "support/item_references.h"
#include "support/unit_records.h"
#include "units/units.h"
#include "world/travel.h"
#include "world/world_map.h"

using namespace slow_clock;
using test_support::new_item;

namespace {

#define EXPECT_EVERY_ITEM_ONCE() EXPECT_EQ(test_support::item_reference_faults(), "")

constexpr i32 template_count = 7;
constexpr i32 sword_type = 102;
constexpr i32 start_row = 3, start_col = 4;

// Template of kind k in slot 40 + 2k (members from unit 500 + 20k), its
// band's slot right after it (members from unit 700 + 20k).
i32 template_slot(i32 k) { return 40 + 2 * k; }
i32 band_slot(i32 k) { return template_slot(k) + 1; }
i32 template_unit(i32 k) { return 500 + 20 * k; }
i32 band_unit(i32 k) { return 700 + 20 * k; }

class Raiders : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        make_band(30, 900, 1, 30);  // the clan's bands
        make_band(31, 910, 1, 18);
        for (i32 k = 0; k < template_count; ++k) {
            group& t = make_band(template_slot(k), template_unit(k), 2, static_cast<i16>(raider_template_first + k), 60);
            t.nation = static_cast<i8>(k);
            for (i32 m = 0; m < 2; ++m) {
                unit& u = units[template_unit(k) + m];
                u.bag[0] = new_item(category_melee, sword_type);
                u.equipment[0] = new_item(category_melee, sword_type);
            }
            groups[band_slot(k)].first_unit = static_cast<i16>(band_unit(k));
        }
    }
    // Party n, off the map, that sets out whenever the clan lets it.
    static raider_party& ready(i32 n) {
        raider_party& p = raider_parties[n];
        p.threshold = -1;
        p.start_row = start_row;
        p.start_col = start_col;
        return p;
    }
    // Party n that never sets out (no roll lies above its threshold).
    static void idle(i32 n) { raider_parties[n].threshold = 9999; }
    // Party n on the map with the band of template k, holding a place.
    static void out_with(i32 n, i32 k) {
        raider_parties[n].threshold = 9999;
        raider_parties[n].group = static_cast<u8>(band_slot(k));
        raider_parties[n].held_location = static_cast<i8>(elsewhere);
    }
    // The template kind the next setting out draws.
    static i32 next_kind() {
        const u32 seed = random_seed;
        random_below(10000);
        const i32 k = random_below(template_count);
        random_seed = seed;
        return k;
    }
};

TEST_F(Raiders, APartySetsOutAsAFreshCopyOfATemplate) {
    raider_party& party = ready(0);
    party.world_row = 20;
    const i32 k = next_kind();
    raiders_update();
    ASSERT_EQ(party.group, band_slot(k));
    EXPECT_EQ(party.world_row, start_row);
    EXPECT_EQ(party.world_col, start_col);
    EXPECT_EQ(party.held_location, -1);
    const group& band = groups[band_slot(k)];
    const group& tmpl = groups[template_slot(k)];
    EXPECT_EQ(band.first_unit, band_unit(k));  // the slot keeps its own records
    EXPECT_EQ(band.location_id, tmpl.location_id);
    EXPECT_EQ(band.nation, k);
    EXPECT_EQ(band.count, 2);
    for (i32 m = 0; m < 2; ++m) {
        const unit& copy = units[band_unit(k) + m];
        const unit& original = units[template_unit(k) + m];
        EXPECT_EQ(copy.group_index, band_slot(k));
        EXPECT_EQ(copy.attributes[attr_strength], 60);
        EXPECT_NE(copy.bag[0], original.bag[0]);
        EXPECT_NE(copy.equipment[0], original.equipment[0]);
        EXPECT_EQ(items[copy.bag[0]].type, sword_type);
    }
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(Raiders, TheTemplateIsTheFirstNotInUseFromTheRoll) {
    const i32 k = next_kind();
    out_with(1, k);
    out_with(2, (k + 1) % template_count);
    out_with(3, (k + 3) % template_count);
    raider_party& party = ready(0);
    raiders_update();
    EXPECT_EQ(party.group, band_slot((k + 2) % template_count));
}

TEST_F(Raiders, WithAllSevenOutNoneMoreSetsOut) {
    for (i32 n = 1; n <= template_count; ++n) out_with(n, n - 1);
    raider_party& party = ready(0);
    raiders_update();
    EXPECT_EQ(party.group, 0);
}

TEST_F(Raiders, ARollAtItsThresholdSetsNothingOut) {
    raider_party& party = ready(0);
    seed_where([] { return random_below(10000) == 1234; });
    party.threshold = 1234;
    raiders_update();
    EXPECT_EQ(party.group, 0);
    seed_where([] { return random_below(10000) == 1235; });
    raiders_update();
    EXPECT_NE(party.group, 0);
}

// The clan's band at 30 must stand for any party; the one at 18 only for the
// first three.
TEST_F(Raiders, TheClansBandsSendTheParties) {
    const struct {
        const char* name;
        bool band_30_stands, band_18_stands;
        bool first_sets_out, fourth_sets_out;
    } cases[] = {
        {"both stand", true, true, true, true},
        {"the band at 18 defeated", true, false, false, true},
        {"the band at 30 defeated", false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (!c.band_30_stands) units[900].kind |= kind_removed;
        if (!c.band_18_stands) units[910].action = action_dying;
        ready(0);
        idle(1);
        idle(2);
        ready(3);
        raiders_update();
        EXPECT_EQ(raider_parties[0].group != 0, c.first_sets_out);
        EXPECT_EQ(raider_parties[3].group != 0, c.fourth_sets_out);
    }
}

TEST_F(Raiders, TheListEndsAtTheFirstPartyWithoutThreshold) {
    ready(0).threshold = 0;
    ready(1);
    raiders_update();
    EXPECT_EQ(raider_parties[1].group, 0);
}

// A band that cannot be made whole is not made at all: the party stays off
// the map and no record changes.
TEST_F(Raiders, ABandThatCannotBeMadeIsRefused) {
    const struct {
        const char* name;
        void (*spoil)(i32 k);
    } cases[] = {
        {"no template of the kind",
         [](i32 k) { groups[template_slot(k)].location_id = 0; }},
        {"the slot after the template is the garrison's",
         [](i32 k) {
             groups[template_slot(k)].location_id = 0;
             groups[garrison_group_slot - 1] = groups[template_slot(k)];
             groups[garrison_group_slot - 1].location_id = static_cast<i16>(raider_template_first + k);
         }},
        {"the slot after the template stands in a place", [](i32 k) { groups[band_slot(k)].location_id = elsewhere; }},
        {"the slot after the template is another template",
         [](i32 k) {
             std::memcpy(&groups[band_slot(k)], &groups[template_slot((k + 1) % template_count)], sizeof(group));
             groups[template_slot((k + 1) % template_count)].location_id = 0;
         }},
        {"the template's members run past the units", [](i32 k) { groups[template_slot(k)].first_unit = unit_count - 1; }},
        {"the band's members would run past the units", [](i32 k) { groups[band_slot(k)].first_unit = unit_count - 1; }},
        {"the band's members are the template's", [](i32 k) { groups[band_slot(k)].first_unit = static_cast<i16>(template_unit(k) + 1); }},
        {"the band's members are the party's", [](i32 k) { groups[band_slot(k)].first_unit = 1; }},
        {"a template of fewer than no members", [](i32 k) { groups[template_slot(k)].count = -1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        raider_party& party = ready(0);
        const i32 k = next_kind();
        c.spoil(k);
        std::vector<u8> before(reinterpret_cast<const u8*>(groups), reinterpret_cast<const u8*>(groups) + sizeof groups);
        std::vector<u8> units_before(reinterpret_cast<const u8*>(units), reinterpret_cast<const u8*>(units) + sizeof units);
        raiders_update();
        EXPECT_EQ(party.group, 0);
        EXPECT_TRUE(std::memcmp(before.data(), groups, sizeof groups) == 0);
        EXPECT_TRUE(std::memcmp(units_before.data(), units, sizeof units) == 0);
        EXPECT_EVERY_ITEM_ONCE();
    }
}

// ---------------------------------------------------------------- wandering

class Wandering : public Raiders {
protected:
    void SetUp() override {
        Raiders::SetUp();
        out_with(0, 0);
        party().held_location = -1;
        party().world_row = 10;
        party().world_col = 10;
        party_cell_row = party_cell_col = 0;
    }
    static raider_party& party() { return raider_parties[0]; }
    // Seeds the generator so that the party tries to move, first in direction d.
    static void move_first_in(i32 d) {
        seed_where([d] { return random_below(60) == 0 && random_below(8) == d; });
    }
    static void close_cell(i32 row, i32 col) { world_cell_of(world_map_layout, row, col)[cell_flags] |= world_closed; }
};

TEST_F(Wandering, APartyMovesOnAboutOnePassInSixty) {
    seed_where([] { return random_below(60) != 0; });
    raiders_update();
    EXPECT_EQ(party().world_row, 10);
    EXPECT_EQ(party().world_col, 10);
}

TEST_F(Wandering, EachDirectionLeadsToItsNeighbour) {
    const i32 steps[8][2] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}};
    for (i32 d = 0; d < 8; ++d) {
        SCOPED_TRACE(d);
        party().world_row = 10;
        party().world_col = 10;
        move_first_in(d);
        raiders_update();
        EXPECT_EQ(party().world_row, 10 + steps[d][0]);
        EXPECT_EQ(party().world_col, 10 + steps[d][1]);
    }
}

// Tried clockwise from west: west closed to raiders, north-west the player's
// party, north another raider party; north-east is taken.
TEST_F(Wandering, RefusedCellsArePassedClockwise) {
    close_cell(10, 9);
    party_cell_row = 9;
    party_cell_col = 9;
    out_with(1, 1);
    raider_parties[1].world_row = 9;
    raider_parties[1].world_col = 10;
    move_first_in(0);
    raiders_update();
    EXPECT_EQ(party().world_row, 9);
    EXPECT_EQ(party().world_col, 11);
}

TEST_F(Wandering, TheMapsEdgesHoldThePartyIn) {
    party().world_row = 0;
    party().world_col = 0;
    move_first_in(0);  // west, north-west, north and north-east lie off the map
    raiders_update();
    EXPECT_EQ(party().world_row, 0);
    EXPECT_EQ(party().world_col, 1);
    party().world_row = world_rows - 1;
    party().world_col = world_cols - 1;
    move_first_in(4);  // east, south-east, south and south-west lie off the map
    raiders_update();
    EXPECT_EQ(party().world_row, world_rows - 1);
    EXPECT_EQ(party().world_col, world_cols - 2);
}

TEST_F(Wandering, WithEveryNeighbourRefusedThePartyStays) {
    for (i32 r = 9; r <= 11; ++r)
        for (i32 c = 9; c <= 11; ++c)
            if (r != 10 || c != 10) close_cell(r, c);
    move_first_in(3);
    raiders_update();
    EXPECT_EQ(party().world_row, 10);
    EXPECT_EQ(party().world_col, 10);
}

TEST_F(Wandering, APartyHoldingAPlaceOrWithoutABandStays) {
    party().held_location = static_cast<i8>(elsewhere);
    raider_parties[1].threshold = 1;
    raider_parties[1].group = 255;  // names no group
    raider_parties[1].world_row = 5;
    raider_parties[1].world_col = 5;
    raider_parties[1].held_location = -1;
    for (i32 d = 0; d < 8; ++d) {
        move_first_in(d);
        raiders_update();
    }
    EXPECT_EQ(party().world_row, 10);
    EXPECT_EQ(party().world_col, 10);
    EXPECT_EQ(raider_parties[1].world_row, 5);
    EXPECT_EQ(raider_parties[1].world_col, 5);
}

}  // namespace
