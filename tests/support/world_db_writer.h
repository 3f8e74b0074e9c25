#pragma once
// Writes a world database "GAME.0" to "GAME.3" from its layout: seven raw
// record blocks, 838,812 bytes: items (8192 x 16), groups (255 x 256),
// ground piles (1000 x 101), exit zones (350 x 16), units (2000 x 256, the
// first the hero), villages (20 x 1185), raider parties (10 x 16).
// And QUESTS.RES: seven raw script blocks, 616,200 bytes.
#include <string>
#include <vector>

#include "data/world_records.h"
#include "items/items.h"
#include "support/fixture_bytes.h"
#include "units/units.h"

namespace fixture {

struct world_db_contents {
    std::vector<baseobject> items = std::vector<baseobject>(8192);
    std::vector<group> groups = std::vector<group>(255);
    std::vector<ground_pile> piles = std::vector<ground_pile>(1000);
    std::vector<exit_zone> exit_zones = std::vector<exit_zone>(350);
    std::vector<unit> units = std::vector<unit>(2000);
    std::vector<village> villages = std::vector<village>(20);
    std::vector<raider_party> raider_parties = std::vector<raider_party>(10);
    // The smallest world a game can start in: the hero alone in the
    // player's group, standing on location 1.
    world_db_contents() {
        groups[0].count = 1;
        groups[0].location_id = 1;
    }
};

bytes world_db_bytes(const world_db_contents& contents);
// Writes "GAME." + number.
bool write_world_db(const std::string& folder, i32 number, const world_db_contents& contents);

struct quests_res_contents {
    std::vector<dialogue_node> dialogue_graph = std::vector<dialogue_node>(16000);
    std::vector<text_entry> text_table = std::vector<text_entry>(6000);
    std::vector<u32> program_words = std::vector<u32>(10000);
    std::vector<u32> condition_words = std::vector<u32>(10000);
    std::vector<u16> dialogue_starts = std::vector<u16>(300);
    std::vector<char> text_pool = std::vector<char>(358400);
    std::vector<quest_state> quest_states = std::vector<quest_state>(300);
};

bytes quests_res_bytes(const quests_res_contents& contents);
bool write_quests_res(const std::string& folder, const quests_res_contents& contents);

}  // namespace fixture
