// The save slot's layout, byte for byte: a game saved in a slot holds each
// of its twelve header values and each record array at the offset the
// slot's table gives, and a slot written by hand at those offsets loads as
// the game it describes. Saving and loading share their layout, so a
// round trip alone would not notice two values changing places; these
// offsets are written here from the table, not taken from the code.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/game_clock.h"
#include "data/save_slots.h"
#include "data/world_database.h"
#include "items/ground_piles.h"
#include "items/items.h"
#include "saved_game_fixture.h"
#include "shell/game_modes.h"
#include "shell/load_game.h"
#include "sample/sample_world_places.h"
#include "sample/sample_world_world.h"
#include "units/character_rules.h"
#include "units/missiles.h"
#include "units/units.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

namespace pl = sample_world::places;
namespace folk = sample_world::folk;

constexpr std::size_t slot_size = 870248;

// The slot's twelve header values: i32, but for the four floats.
struct header_value {
    const char* name;
    std::size_t offset;
    const void* live;
};
const header_value header_values[] = {
    {"game_ticks", 0, &game_ticks},
    {"reputation", 4, &reputation},
    {"ship_location", 8, &ship_location},
    {"missile_count", 12, &missile_count},
    {"location_pile_count", 16, &location_pile_count},
    {"travel_step_x", 20, &travel_step_x},
    {"travel_step_y", 24, &travel_step_y},
    {"travel_steps_left", 28, &travel_steps_left},
    {"party_map_x", 32, &party_map_x},
    {"party_map_y", 36, &party_map_y},
    {"travel_target_x", 40, &travel_target_x},
    {"travel_target_y", 44, &travel_target_y},
};

// The record arrays after the header, in the order of the file.
struct block {
    const char* name;
    std::size_t offset, bytes;
    void* live;
};
const block blocks[] = {
    {"quest_states", 48, 1200, quest_states},
    {"missiles", 1248, 3200, missiles},
    {"items", 4448, 131072, items},
    {"location_piles", 135520, 20200, location_piles},
    {"groups", 155720, 65280, groups},
    {"world_piles", 221000, 101000, world_piles},
    {"units", 322000, 512000, units},
    {"villages", 834000, 23700, villages},
    {"visited_locations", 857700, 100, visited_locations},
    {"world_map", 857800, 3072, world_map},
    {"raider_parties", 860872, 160, raider_parties},
    {"garrison_state", 861032, 9216, garrison_state},
};

i32 i32_at(const std::vector<u8>& bytes, std::size_t at) {
    i32 value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// Two arrows of the village's archer in flight.
void shoot_two_arrows() {
    for (i32 k = 0; k < 2; ++k) {
        missile m{};
        m.dx = 4.0f;
        m.x = static_cast<float>(hero->cell_x - 300 + 40 * k);
        m.y = static_cast<float>(hero->cell_y - 30);
        m.shooter = folk::archer_guard;
        m.side = units[folk::archer_guard].group_index;
        m.life = 30;
        missiles[missile_count++] = m;
    }
}

class SaveSlotLayout : public test_support::saved_game_test {
protected:
    // A game whose header values all differ from one another, so that two
    // of them changing places shows.
    void SetUp() override {
        saved_game_test::SetUp();
        game_ticks = 0x01020304;
        reputation = -7;
        ship_location = 9;
        shoot_two_arrows();
        travel_step_x = 1.25f;
        travel_step_y = -2.5f;
        travel_steps_left = 3;
        party_map_x = 300.5f;
        party_map_y = 200.25f;
        travel_target_x = 411;
        travel_target_y = 522;
        quest_states[299].text = 0x7788;
        ASSERT_EQ(missile_count, 2);
        ASSERT_GT(location_pile_count, 0);
        ASSERT_NE(location_pile_count, missile_count);
    }
};

TEST_F(SaveSlotLayout, EveryHeaderValueAndRecordArrayStandsAtItsOffset) {
    ASSERT_EQ(save_game(7, "layout"), 1);
    const std::vector<u8> bytes = slot_file(7);
    ASSERT_EQ(bytes.size(), slot_size);
    for (const header_value& h : header_values) {
        SCOPED_TRACE(h.name);
        EXPECT_EQ(std::memcmp(bytes.data() + h.offset, h.live, 4), 0);
    }
    // The values as numbers, where they were set.
    EXPECT_EQ(i32_at(bytes, 12), 2);
    EXPECT_EQ(i32_at(bytes, 28), 3);
    EXPECT_EQ(i32_at(bytes, 40), 411);
    EXPECT_EQ(i32_at(bytes, 44), 522);
    std::size_t end = 48;
    for (const block& b : blocks) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(b.offset, end) << "the blocks follow one another";
        EXPECT_EQ(std::memcmp(bytes.data() + b.offset, b.live, b.bytes), 0);
        end = b.offset + b.bytes;
    }
    EXPECT_EQ(end, slot_size);
    EXPECT_EQ(bytes[48 + 299 * 4 + 2], 0x88);
}

// The slot is put together here, value by value and block by block at the
// table's offsets, from the game as it stands; loaded, it is that game
// again: the journey over (the party stands in its place) and the marker at
// the place's icon, as loading always leaves them.
TEST_F(SaveSlotLayout, ASlotWrittenByHandAtTheTablesOffsetsLoads) {
    std::vector<u8> bytes(slot_size);
    for (const header_value& h : header_values) std::memcpy(bytes.data() + h.offset, h.live, 4);
    for (const block& b : blocks) std::memcpy(bytes.data() + b.offset, b.live, b.bytes);
    const i32 piles = location_pile_count;
    folder.write(fixture::save_slot_name(3), bytes);

    // Another game stands before the load.
    game_ticks = 5;
    reputation = 0;
    ship_location = 0;
    missile_count = 0;
    location_pile_count = 0;
    travel_step_x = travel_step_y = 0.0f;
    travel_target_x = travel_target_y = 0;
    quest_states[299].text = 0;
    ASSERT_EQ(load_game(3), 1) << load_refusal;

    EXPECT_EQ(game_ticks, 0x01020304);
    EXPECT_EQ(reputation, -7);
    EXPECT_EQ(ship_location, 9);
    EXPECT_EQ(missile_count, 2);
    EXPECT_EQ(location_pile_count, piles);
    EXPECT_EQ(travel_step_x, 1.25f);
    EXPECT_EQ(travel_step_y, -2.5f);
    EXPECT_EQ(travel_steps_left, 0);
    EXPECT_EQ(travel_target_x, 411);
    EXPECT_EQ(travel_target_y, 522);
    EXPECT_EQ(current_location, pl::village);
    for (const block& b : blocks) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(std::memcmp(bytes.data() + b.offset, b.live, b.bytes), 0);
    }
}

}  // namespace
