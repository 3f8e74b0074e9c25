// The script file QUESTS.RES: read, then every dialogue walked from its start
// through its branch groups and answers, every program, condition and text
// read and every quest state applied with its map directive.
#include "base/process.h"
#include "harness.h"
#include "support/script_builder.h"
#include "support/script_walk.h"
#include "support/world_db_writer.h"

namespace {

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
    return {fixture::quests_res_bytes({}), fixture::quests_res_bytes(script.file)};
}

}  // namespace

HEDRAN_FUZZ_TARGET(quests_res, quests_seeds) {
    fuzz::begin(0);
    const i32 result = fixture::load_and_walk_script(data_dir, fixture::bytes(data, data + size));
    fuzz::end(result);
}
