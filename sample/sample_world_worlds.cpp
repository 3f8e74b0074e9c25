// The world databases GAME.0 to GAME.3 (one world, each with the hero of
// its class and his companion, Kiringholm and its folk, the thicket's bands,
// the desert clan with its camp and the hamlet it raids), the script file
// QUESTS.RES, and
// FLAMES.RES with a few flickering flame frames.
#include <cstdlib>

#include "support/flames_res_writer.h"
#include "sample/sample_world_clan.h"
#include "sample/sample_world_parts.h"
#include "sample/sample_world_script.h"
#include "sample/sample_world_world.h"
#include "support/world_db_writer.h"

namespace sample_world {
namespace {

constexpr int class_count = 4;

fixture::world_db_contents world_of_class(int k, const village_layout& village, const forest_layout& forest) {
    fixture::world_db_contents world;
    for (std::size_t i = 1; i < world.items.size(); ++i) world.items[i].category = item_free_mark;
    item_maker make(world.items);
    add_party(world, make, k);
    add_village_folk(world, make, village);
    add_garrison_templates(world, make);
    add_thicket_robbers(world, make);
    add_village_record(world, make, village);
    add_piles_and_exits(world, make, village, forest);
    add_desert_clan(world, make);
    add_hamlet(world, make);
    add_camp(world, make);
    return world;
}

// Frame `phase` of a small flame: a tongue of fire whose tip sways and whose
// height flickers, yellow at its heart and red at its edge.
bytes flame_frame(int phase) {
    constexpr int w = 16, h = 26;
    const int sway[8] = {0, 1, 2, 1, 0, -1, -2, -1};
    const int tip_y = 2 + (phase * 3) % 5;
    canvas c(w, h);
    for (int y = tip_y; y < h; ++y) {
        const int from_tip = y - tip_y, span = h - tip_y;
        const int half = 1 + 6 * from_tip / span;
        const int cx = w / 2 + sway[phase] * (h - y) / h;
        for (int x = cx - half; x <= cx + half; ++x) {
            const int edge = std::abs(x - cx) * 8 / (half + 1);
            c.set(x, y, mix(rgb(31, 29, 12), rgb(26, 6, 1), edge, 8));
        }
    }
    return encode16(c);
}

}  // namespace

bool write_worlds(const std::string& folder) {
    const village_layout village = lay_out_village();
    const forest_layout forest = lay_out_forest();
    for (int k = 0; k < class_count; ++k)
        if (!fixture::write_world_db(folder, k, world_of_class(k, village, forest))) return false;
    fixture::flames_res_contents flames;
    for (int i = 0; i < 74; ++i) flames.frames.push_back(flame_frame(i % 8));
    return fixture::write_quests_res(folder, sample_script(village).file) && fixture::write_flames_res(folder, flames);
}

}  // namespace sample_world
