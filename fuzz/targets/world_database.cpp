// The world database GAME.0 of a new game (given as its changes to zeros):
// seven raw record blocks, the counts of the world's ground piles and exit
// zones, and the fixed sounds loaded again with the hero's class sounds.
#include <cstring>

#include "data/sound_archive.h"
#include "data/world_database.h"
#include "harness.h"
#include "shell/creation.h"
#include "support/sounds_res_writer.h"
#include "support/voices_res_writer.h"
#include "support/world_db_writer.h"
#include "units/units.h"

namespace {

std::vector<fuzz::input> world_seeds() {
    fixture::world_db_contents some;
    some.units[0].money = 300;
    some.piles[0].location = 4;
    some.piles[0].money = 12;
    some.piles[1].location = 9;
    some.exit_zones[0].target = 3;
    return {fuzz::changes_of(fixture::world_db_bytes({})), fuzz::changes_of(fixture::world_db_bytes(some))};
}

void use_fixed_files() {
    static const fuzz::input sounds = fixture::sounds_res_bytes({{3, fixture::pcm_bytes(20)}});
    static const fuzz::input voices = fixture::voices_res_bytes({});
    static const fuzz::input script = fixture::quests_res_bytes({});
    fuzz::use_data_file(sounds_res_name, sounds);
    fuzz::use_data_file(voices_res_name, voices);
    fuzz::use_data_file("QUESTS.RES", script);
}

}  // namespace

HEDRAN_FUZZ_TARGET(world_database, world_seeds) {
    fuzz::begin(8u << 20);
    use_fixed_files();
    const fuzz::file_bytes world = fuzz::file_from_changes(data, size);
    fuzz::use_data_file("GAME.0", world.data, world.size);
    std::memset(&hero_backup, 0, sizeof hero_backup);
    const i32 result = open_sound_archives() && reserve_sound_memory() && load_world(hero_backup.body_type);
    if (result && (world_pile_count < 0 || world_pile_count > world_pile_capacity || exit_zone_count < 0 ||
                   exit_zone_count > exit_zone_capacity))
        fuzz::fail("a count out of range");
    close_sound_archives();
    fuzz::end(result);
}
