// Saving the game into a slot and loading it back on the sample world: the
// files' layout, worlds that come back byte for byte, the world rebuilt
// around the party, and a slot's name that changes only with a save that
// succeeded.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "data/save_slots.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "items/ground_piles.h"
#include "items/items.h"
#include "items/location_piles.h"
#include "sample/sample_world_catalogue.h"
#include "sample/sample_world_map.h"
#include "sample/sample_world_places.h"
#include "sample/sample_world_world.h"
#include "saved_game_fixture.h"
#include "shell/creation.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/load_game.h"
#include "shell/winmain.h"
#include "support/save_slot_writer.h"
#include "ui/bag_strip.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "ui/status_line.h"
#include "ui/toggles.h"
#include "units/character_rules.h"
#include "units/missiles.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/exit_zones.h"
#include "world/garrison.h"
#include "world/locations.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

namespace sw = sample_world;
namespace pl = sample_world::places;
namespace folk = sample_world::folk;
using test_support::first_difference;
using test_support::world_now;

class SaveSlots : public test_support::saved_game_test {
protected:
    // Saves into the slot, loads it and saves it again: the two files must be
    // the same, byte for byte.
    void expect_round_trip(i32 slot) {
        ASSERT_EQ(save_game(slot, "round trip"), 1);
        const std::vector<u8> first = slot_file(slot);
        const auto saved = world_now();
        ASSERT_EQ(load_game(slot), 1) << exit_message << load_refusal;
        EXPECT_EQ(first_difference(*saved, *world_now()), -1);
        ASSERT_EQ(save_game(slot, "round trip"), 1);
        const std::vector<u8> again = slot_file(slot);
        ASSERT_EQ(again.size(), save_slot_bytes);
        EXPECT_EQ(first_difference(again, first), -1);
    }
};

// ---------------------------------------------------------------- what a world holds

void go_to_the_thicket() {
    party_map_x = static_cast<float>(sw::cell_left(sw::forest_col) + 13);
    party_map_y = static_cast<float>(sw::cell_top(sw::forest_row) + 14);
    update_party_cell();
    garrison_record* record = garrison_at(sw::forest_row, sw::forest_col);
    record->template_location = pl::robbers_and_wolves_template;
    record->survivors = ~0u;
    sprite_queue_length = -pl::forest;  // the travel request the arrival makes
}

// Two arrows of the village's archer in flight past the hero.
void shoot_past_the_hero() {
    for (i32 k = 0; k < 2; ++k) {
        missile m{};
        m.dx = 4.0f;
        m.dy = 0.5f * static_cast<float>(k);
        m.x = static_cast<float>(hero->cell_x - 300 + 40 * k);
        m.y = static_cast<float>(hero->cell_y - 30);
        m.shooter = folk::archer_guard;
        m.side = units[folk::archer_guard].group_index;
        m.life = 30;
        m.sprite = static_cast<u8>(missile_sprite_arrow);
        m.bane = -1;
        m.ammo_type = static_cast<u8>(sw::catalogue::arrows.type);
        m.hit_chance = 50;
        m.multiplier = 1;
        missiles[missile_count++] = m;
    }
}

// The hero drops his first bag item at his feet: a pile the world does not
// hold yet.
void drop_a_pile() {
    const u16 item = hero->bag[0];
    ASSERT_NE(item, 0);
    bag_remove(hero, item);
    ASSERT_EQ(drop_item(hero->row, hero->col, item), 1);
}

i32 group_standing_on(i32 location_id) {
    for (i32 g = 1; g < group_count; ++g)
        if (groups[g].location_id == location_id) return g;
    return -1;
}

// A band of robbers roams the world map as a raider party.
void raiders_on_the_map() {
    const i32 band = group_standing_on(pl::robbers_template);
    ASSERT_GT(band, 0);
    raider_party& party = raider_parties[0];
    party.threshold = 40;
    party.group = static_cast<u8>(band);
    party.world_row = 12;
    party.start_row = 12;
    party.world_col = 6;
    party.start_col = 6;
    party.held_location = -1;
}

struct saved_world {
    const char* name;
    std::function<void()> make;
    i32 ticks;  // played after making it
    std::function<bool()> holds;  // what the world shows when it is saved
};

bool a_pile_made_here() {
    for (i32 i = 0; i < location_pile_count; ++i)
        if (location_piles[i].template_index == -1) return true;
    return false;
}

TEST_F(SaveSlots, EachWorldComesBackByteForByte) {
    const saved_world worlds[] = {
        {"Kiringholm after a while", [] {}, 40, [] { return current_location == pl::village; }},
        {"the thicket with its garrison", go_to_the_thicket, 30,
         [] { return current_location == pl::forest && groups[garrison_group_slot].count > 0; }},
        {"arrows in flight", shoot_past_the_hero, 1, [] { return missile_count == 2; }},
        {"a pile made during the stay", drop_a_pile, 5, a_pile_made_here},
        {"a raider party on the world map", raiders_on_the_map, 5, [] { return raider_parties[0].group != 0; }},
    };
    for (const saved_world& w : worlds) {
        SCOPED_TRACE(w.name);
        start_new_game(2);
        w.make();
        play_ticks(w.ticks);
        ASSERT_EQ(quit_requested, 0) << exit_message;
        ASSERT_TRUE(w.holds());
        expect_round_trip(4);
    }
}

TEST_F(SaveSlots, TheArrowsInFlightFlyOnAfterLoading) {
    shoot_past_the_hero();
    ASSERT_EQ(save_game(1, "arrows"), 1);
    missile_count = 0;
    ASSERT_EQ(load_game(1), 1);
    EXPECT_EQ(missile_count, 2);
}

TEST_F(SaveSlots, EverySlotHasItsOwnFileAndName) {
    for (i32 slot = 0; slot < save_slot_count; ++slot) {
        SCOPED_TRACE(slot);
        play_ticks(1);
        const std::string name = "slot " + std::to_string(slot);
        expect_round_trip(slot);
        ASSERT_EQ(save_game(slot, name.c_str()), 1);
        EXPECT_STREQ(save_slot_names[slot], name.c_str());
        const std::vector<u8> names = file("HEDRAN2.SAV");
        ASSERT_EQ(names.size(), 500u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(names.data()) + 50 * slot), name);
        EXPECT_EQ(slot_file(slot).size(), save_slot_bytes);
    }
}

TEST_F(SaveSlots, TheFileHoldsTheHeaderValuesAndBlocksAtTheirOffsets) {
    game_ticks = 0x01020304;
    reputation = -7;
    party_map_x = 300.5f;
    world_map[5] = 0x02;
    quest_states[299].text = 0x7788;
    ASSERT_EQ(save_game(7, "seven"), 1);
    const std::vector<u8> bytes = slot_file(7);
    ASSERT_EQ(bytes.size(), save_slot_bytes);
    auto i32_at = [&](std::size_t at) {
        i32 v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    EXPECT_EQ(i32_at(0), 0x01020304);
    EXPECT_EQ(i32_at(4), -7);
    float x;
    std::memcpy(&x, bytes.data() + 32, 4);
    EXPECT_EQ(x, 300.5f);
    EXPECT_EQ(bytes[857800 + 5], 0x02);
    EXPECT_EQ(bytes[48 + 299 * 4 + 2], 0x88);
    EXPECT_EQ(std::memcmp(bytes.data() + 322000, &units[0], sizeof(unit)), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 4448, items, sizeof items), 0);
    // The names: the eighth field, the rest of it cleared.
    const std::vector<u8> names = file("HEDRAN2.SAV");
    ASSERT_EQ(names.size(), 500u);
    EXPECT_EQ(std::memcmp(names.data() + 350, "seven\0\0\0", 8), 0);
}

// The menu cannot be reached on the road, but a slot saved there (by an
// older game, say) loads as the rules say: in the place the party left,
// standing where it stood, the journey over. Nothing else changes, and the
// game saved again comes back byte for byte.
TEST_F(SaveSlots, AGameSavedOnTheRoadLoadsInThePlaceThePartyLeft) {
    play_ticks(5);
    const i32 row = hero->row, col = hero->col;
    leave_location_to_worldmap(0);
    ASSERT_EQ(current_location, -1);
    order_travel(sw::cell_left(2) + 21, sw::cell_top(10) + 14);  // the meadow south-east of the village
    ASSERT_GT(travel_steps_left, 0);
    static u16 surface[1024 * 768];
    for (i32 frame = 0; frame < 10; ++frame) world_map_frame(surface);
    ASSERT_GT(travel_steps_left, 0);
    ASSERT_EQ(save_game(2, "on the road"), 1);
    const std::vector<u8> on_the_road = slot_file(2);

    ASSERT_EQ(load_game(2), 1);
    EXPECT_EQ(current_location, pl::village);
    EXPECT_EQ(hero->row, row);
    EXPECT_EQ(hero->col, col);
    EXPECT_EQ(travel_steps_left, 0);
    ASSERT_EQ(save_game(2, "on the road"), 1);
    const std::vector<u8> in_the_village = slot_file(2);
    // Only the journey's values differ: the steps, the marker, and nothing of
    // the world's arrays.
    constexpr std::size_t travel_first = offsetof(save_slot_header, travel_step_x);
    for (std::size_t at = 0; at < save_slot_bytes; ++at)
        if (on_the_road[at] != in_the_village[at]) {
            EXPECT_GE(at, travel_first) << at;
            EXPECT_LT(at, sizeof(save_slot_header)) << at;
        }
    expect_round_trip(2);
}

TEST_F(SaveSlots, ALoadedGameSelectsTheHeroAloneWithNoPanelOpen) {
    ASSERT_EQ(save_game(0, "plain"), 1);
    select_unit(&units[folk::companion], 1, 0);
    set_current_unit(&units[folk::companion], 0);
    panel_mode = panel_character;
    game_paused = 1;
    bag_scroll = 6;
    status_timer = 9;
    ASSERT_EQ(load_game(0), 1);
    EXPECT_EQ(selection[0], hero);
    for (i32 k = 1; k < selection_size; ++k) EXPECT_EQ(selection[k], nullptr) << k;
    EXPECT_EQ(current_unit, hero);  // the bag strip of the hero is shown again
    EXPECT_EQ(panel_mode, panel_map);
    EXPECT_EQ(game_paused, 0);
    EXPECT_EQ(bag_scroll, 0);
    EXPECT_EQ(status_timer, 0);
    EXPECT_EQ(hero_backup.body_type, hero->body_type);
}

// The party stands on its cells again, and the piles of the location lie on
// theirs or in their containers.
TEST_F(SaveSlots, TheLocationIsRebuiltAroundTheParty) {
    play_ticks(10);
    drop_a_pile();
    const i32 piles = location_pile_count;
    ASSERT_EQ(save_game(0, "rebuilt"), 1);
    std::memset(cell_map, 0, sizeof cell_map);
    ASSERT_EQ(load_game(0), 1);
    for (i32 k = 0; k < player_group->count; ++k) {
        const unit& member = units[player_group->first_unit + k];
        EXPECT_EQ(cell_occupant_id(cell_at(member.row, member.col)), unit_id_of(&member)) << k;
    }
    ASSERT_EQ(location_pile_count, piles);
    for (i32 i = 0; i < piles; ++i) {
        const ground_pile& pile = location_piles[i];
        EXPECT_TRUE(!pile_on_ground(pile) || (cell_at(pile.row, pile.col) & cell_pile)) << i;
    }
}

// The world's piles count up to the last one in use, wherever a free record
// lies before it; a last pile in the very last record counts all 1000.
TEST_F(SaveSlots, TheWorldsPilesAreCountedDownFromTheEnd) {
    ASSERT_EQ(save_game(6, "piles"), 1);
    auto image = world_now();
    const i32 first_free = world_pile_count;
    for (const i32 last_used : {first_free + 5, 999}) {
        SCOPED_TRACE(last_used);
        std::memset(&image->world_piles[last_used], 0, sizeof(ground_pile));
        image->world_piles[last_used].location = pl::forest;
        image->world_piles[last_used].owner_object = -1;
        image->world_piles[last_used].owner_sprite = -1;
        image->world_piles[last_used].template_index = -1;
        ASSERT_TRUE(fixture::write_save_slot(dir(), 6, *image));
        ASSERT_EQ(load_game(6), 1) << load_refusal;
        EXPECT_EQ(world_pile_count, last_used + 1);
    }
}

// A hidden place whose icon the world map already shows cannot be found again.
TEST_F(SaveSlots, PlacesAlreadyFoundLeaveTheRandomPool) {
    auto image = world_now();
    image->world_map[(3 * world_cols + 3) * world_cell_bytes + cell_icon] = 45;
    image->world_map[(4 * world_cols + 9) * world_cell_bytes + cell_icon] = 53;
    ASSERT_TRUE(fixture::write_save_slot(dir(), 8, *image));
    ASSERT_EQ(load_game(8), 1) << load_refusal;
    const i32 expected[random_location_pool_size] = {0, 50, 51, 52, 0, 54};
    for (i32 k = 0; k < random_location_pool_size; ++k) EXPECT_EQ(random_location_pool[k], expected[k]) << k;
}

// The marker's cell comes from its position in whole cells, the reciprocals
// taken as 32-bit floats and the result cut toward zero.
TEST_F(SaveSlots, ThePartysWorldCellComesFromTheMarker) {
    auto image = world_now();
    // A place without an icon leaves the marker where the slot puts it.
    image->groups[player_group_index].location_id = pl::forest;
    const struct {
        float x, y;
        i32 row, col;
    } cases[] = {{167.0f, 25.0f, 0, 0}, {192.99f, 52.99f, 0, 0}, {193.0f, 53.0f, 1, 1}, {1000.0f, 700.0f, 24, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        image->header.party_map_x = c.x;
        image->header.party_map_y = c.y;
        ASSERT_TRUE(fixture::write_save_slot(dir(), 9, *image));
        ASSERT_EQ(load_game(9), 1) << load_refusal;
        EXPECT_EQ(party_cell_row, c.row);
        EXPECT_EQ(party_cell_col, c.col);
    }
}

TEST_F(SaveSlots, ASlotNeverSavedLoadsNothingAndSaysNothing) {
    const auto before = world_now();
    EXPECT_EQ(load_game(5), 0);
    EXPECT_STREQ(load_refusal, "");
    EXPECT_EQ(first_difference(*before, *world_now()), -1);
    EXPECT_EQ(load_game(-1), 0);
    EXPECT_EQ(load_game(10), 0);
    EXPECT_EQ(save_game(10, "no slot"), 0);
}

}  // namespace
