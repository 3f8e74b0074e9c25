// The script file QUESTS.RES (given as its changes to an empty one): read, then
// every dialogue walked from its start through its branch groups and
// answers, every program, condition and text read and every quest state
// applied with its map directive.
#include <cstring>

#include "data/world_database.h"
#include "harness.h"
#include "support/script_builder.h"
#include "support/script_walk.h"
#include "support/world_db_writer.h"
#include "world/cell_map.h"
#include "world/location_map.h"
#include "world/locations.h"

namespace {

// The changes of an input are made to the empty script as the builder makes
// it: every node, start and state none, every word the end word.
const fuzz::input& empty_script() {
    static const fuzz::input file = fixture::quests_res_bytes(fixture::script_builder().file);
    return file;
}

std::vector<fuzz::input> quests_seeds() {
    fixture::script_builder script;
    const u16 greeting = script.text("Greetings, traveller.");
    const u16 farewell = script.text("Farewell.");
    const u16 journal = script.text("The trader waits in the village.");
    const u16 directive = script.text("MAP=4,10,10,0x1000");
    const u16 sets_state = script.program({fixture::with_bit_31(fixture::state_word(3))});
    const u16 holds = script.condition({fixture::flag_word(1)});
    script.node(0, {.text = greeting});
    script.node(1, {.program = sets_state, .condition = holds, .text = farewell});
    script.node(2, {});
    script.start(0, 0);
    script.state(3, journal);
    script.state(4, directive, true);
    return {fuzz::changes_of(empty_script(), empty_script()),
            fuzz::changes_of(fixture::quests_res_bytes(script.file), empty_script())};
}

// The walk applies the map directives of quest states to the location's
// arrays, the current one's last; each input finds them as the first did.
void clear_patched_arrays() {
    current_location = -1;
    std::memset(cell_map, 0, sizeof cell_map);
    std::memset(static_sprites, 0, sizeof static_sprites);
    std::memset(map_objects, 0, sizeof map_objects);
}

}  // namespace

HEDRAN_FUZZ_TARGET(quests_res, quests_seeds) {
    fuzz::begin(0);
    clear_patched_arrays();
    const fuzz::file_bytes file = fuzz::file_from_changes(data, size, empty_script());
    fuzz::use_data_file("QUESTS.RES", file.data, file.size);
    const i32 result = load_script_file();
    if (result == 1) fuzz::note(fixture::walk_script());
    fuzz::end(result);
}
