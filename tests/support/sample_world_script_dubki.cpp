// The story's end: once the robbers are paid for, the headman Кетиль asks
// the hero to bring the hamlet of Dubki, which has gone over to the desert
// clan, back under Kiringholm. His asking marks Dubki as hostile and shows
// it on the world map; the hamlet is won back when it is at peace with the
// party again (it was taken, or none of its folk still stands), and then his
// last line leads to the victory.
#include "base/cp866.h"
#include "support/sample_world_clan.h"
#include "support/sample_world_places.h"
#include "support/sample_world_script.h"
#include "support/sample_world_script_lines.h"

namespace sample_world {
namespace pl = places;
namespace nodes = script_nodes;
using fixture::and_term;
using fixture::operation_word;
using fixture::state_word;

namespace {

constexpr i32 op_village_peaceful = 35, op_win_video = 61, op_select_village = 72, op_reveal_location = 78;
constexpr i32 op_village_allegiance = 88;
constexpr i32 hostile_to_the_player = -1;
// Dubki's village, at peace with the party: none of its hostility bits set.
constexpr i32 dubki_at_peace = clan::hamlet << 8 | 1;

void add_request(fixture::script_builder& s) {
    const u16 agree = s.program({operation_word(op_select_village, clan::hamlet),
                                 operation_word(op_village_allegiance, hostile_to_the_player),
                                 operation_word(op_select_village, 0), operation_word(op_reveal_location, clan::hamlet),
                                 set(pl::state_dubki_asked)});
    line(s, nodes::headman_dubki_request,
         s.text(bytes_of("Есть у меня к тебе еще одна просьба. Хутор Дубки, что лежит к востоку, в конце дороги за "
                         "пустошью, перешел на сторону клана Желтых собак пустыни: дубковцы платят его всадникам "
                         "дань и пускают их на постой. Ступай в Дубки и приведи хутор снова под руку Кирингхольма. "
                         "Мужики там упрямы, но покорятся, когда увидят силу вдвое больше своей."_cp866)),
         {{s.text(bytes_of("Я пойду в Дубки."_cp866)), fixture::none, agree},
          {s.text(bytes_of("Не сейчас."_cp866))}});
}

void add_waiting_and_victory(fixture::script_builder& s, u16 goodbye) {
    line(s, nodes::headman_dubki_waiting,
         s.text(bytes_of("Дубки все еще держат сторону клана. Дорога туда ведет на восток, за пустошь."_cp866)),
         {{goodbye}});
    line(s, nodes::headman_victory,
         s.text(bytes_of("Дубки снова под рукой Кирингхольма, и всадникам клана там больше нет ни дани, ни постоя! "
                         "Ты сделал для края больше, чем все мои воины, и люди долго будут петь о тебе."_cp866)),
         {{s.text(bytes_of("Рад служить Кирингхольму."_cp866)), fixture::none,
           s.program({operation_word(op_win_video, 0)})}},
         s.program({set(pl::state_dubki_freed), clear(pl::state_dubki_asked)}));
}

}  // namespace

void add_headman_dubki(fixture::script_builder& s, u16 goodbye) {
    const u32 asked = and_term(state_word(pl::state_dubki_asked));
    s.node(nodes::headman_dubki_start,
           {.next = nodes::headman_victory,
            .condition = s.condition({asked, and_term(operation_word(op_village_peaceful, dubki_at_peace))})});
    s.node(nodes::headman_dubki_start + 1, {.next = nodes::headman_dubki_waiting, .condition = s.condition({asked})});
    s.node(nodes::headman_dubki_start + 2, {.next = nodes::headman_dubki_request});
    add_request(s);
    add_waiting_and_victory(s, goodbye);
    s.state(pl::state_dubki_asked,
            s.text(bytes_of("Кетиль просил привести под руку Кирингхольма хутор Дубки, что перешел на сторону клана "
                            "Желтых собак пустыни. Дубки лежат к востоку, в конце дороги за пустошью."_cp866)));
    s.state(pl::state_dubki_freed,
            s.text(bytes_of("Дубки покорились мне и снова под рукой Кирингхольма. Кетиль назвал меня спасителем "
                            "края."_cp866)));
}

}  // namespace sample_world
