/*
 * Serialises the world database and QUESTS.RES as back-to-back raw record blocks. Each block is
 * padded or cut to a fixed record count, so the file size never depends on the vectors' lengths.
 */
#include "support/world_db_writer.h"

namespace fixture {
namespace {

template <typename T>
void append_records(bytes& out, const std::vector<T>& records, std::size_t count) {
    // The copy is resized: a shorter vector is padded with value-initialised records and a longer
    // one is cut, so 3 villages become 20.
    std::vector<T> exact = records;
    exact.resize(count, T{});
    append(out, record_bytes(exact.data(), exact.size()));
}

}  // namespace

bytes world_db_bytes(const world_db_contents& c) {
    bytes out;
    // Block order and counts set each block's position in the file.
    append_records(out, c.items, 8192);
    append_records(out, c.groups, 255);
    append_records(out, c.piles, 1000);
    append_records(out, c.exit_zones, 350);
    append_records(out, c.units, 2000);
    append_records(out, c.villages, 20);
    append_records(out, c.raider_parties, 10);
    return out;
}

bool write_world_db(const std::string& folder, i32 number, const world_db_contents& contents) {
    // A number of 2 gives "GAME.2".
    return write_file(folder, "GAME." + std::to_string(number), world_db_bytes(contents));
}

bytes quests_res_bytes(const quests_res_contents& c) {
    bytes out;
    append_records(out, c.dialogue_graph, 16000);
    append_records(out, c.text_table, 6000);
    append_records(out, c.program_words, 10000);
    append_records(out, c.condition_words, 10000);
    append_records(out, c.dialogue_starts, 300);
    append_records(out, c.text_pool, 358400);
    append_records(out, c.quest_states, 300);
    return out;
}

bool write_quests_res(const std::string& folder, const quests_res_contents& contents) {
    return write_file(folder, "QUESTS.RES", quests_res_bytes(contents));
}

}  // namespace fixture
