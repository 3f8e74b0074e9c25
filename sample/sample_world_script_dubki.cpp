// The story's end: once the robbers are paid for, the headman Кетиль asks
// the hero to bring the hamlet of Dubki, which has gone over to the desert
// clan, back under Kiringholm, and to drive the clan from its camp beyond
// it. His asking marks Dubki as hostile and shows both places on the world
// map. The hamlet is won back when it is at peace with the party again (it
// was taken, or none of its folk still stands); the clan is driven off when
// none of its camp's men still stands there: they fell, or, once the camp
// gave up, the hero told them to go. Then the headman's last line leads to
// the victory.
#include "base/cp866.h"
#include "sample/sample_world_clan.h"
#include "sample/sample_world_places.h"
#include "sample/sample_world_script.h"
#include "sample/sample_world_script_lines.h"

namespace sample_world {
namespace pl = places;
namespace nodes = script_nodes;
using fixture::and_term;
using fixture::operation_word;
using fixture::state_word;

namespace {

constexpr i32 op_band_defeated = 0, op_village_peaceful = 35, op_disband_speaker_band = 54, op_win_video = 61;
constexpr i32 op_fade_out = 64, op_select_village = 72, op_reveal_location = 78, op_fade_in = 82;
constexpr i32 op_village_allegiance = 88;
constexpr i32 hostile_to_the_player = -1;
// A village at peace with the party: none of its hostility bits set.
constexpr i32 at_peace(i32 location) { return location << 8 | 1; }

void add_request(fixture::script_builder& s) {
    const u16 agree = s.program({operation_word(op_select_village, clan::hamlet),
                                 operation_word(op_village_allegiance, hostile_to_the_player),
                                 operation_word(op_select_village, 0), operation_word(op_reveal_location, clan::hamlet),
                                 operation_word(op_reveal_location, clan::camp), set(pl::state_dubki_asked)});
    line(s, nodes::headman_dubki_request,
         s.text(bytes_of("Есть у меня к тебе еще одна просьба. Хутор Дубки, что к востоку, в конце дороги за пустошью, "
                         "перешел на сторону клана Желтых собак пустыни. Приведи его снова под руку Кирингхольма: "
                         "мужики там упрямы, но покорятся силе вдвое больше своей. А за Дубками, в песках, стоит "
                         "стан клана - пока он там, всадники будут возвращаться. Прогони их оттуда."_cp866)),
         {{s.text(bytes_of("Я пойду в Дубки и в стан клана."_cp866)), fixture::none, agree},
          {s.text(bytes_of("Не сейчас."_cp866))}});
}

void add_waiting(fixture::script_builder& s, u16 goodbye) {
    line(s, nodes::headman_dubki_waiting,
         s.text(bytes_of("Дубки все еще держат сторону клана. Дорога туда ведет на восток, за пустошь."_cp866)),
         {{goodbye}});
    line(s, nodes::headman_camp_waiting,
         s.text(bytes_of("Дубки снова под рукой Кирингхольма, спасибо тебе. Но клан все еще стоит станом в песках за "
                         "Дубками: пока его воины там, всадники будут возвращаться."_cp866)),
         {{goodbye}});
}

void add_victory(fixture::script_builder& s) {
    line(s, nodes::headman_victory,
         s.text(bytes_of("Дубки снова под рукой Кирингхольма, а клан Желтых собак ушел в пески, и всадникам его здесь "
                         "больше нет ни дани, ни постоя! Ты сделал для края больше, чем все мои воины, и люди долго "
                         "будут петь о тебе."_cp866)),
         {{s.text(bytes_of("Рад служить Кирингхольму."_cp866)), fixture::none,
           s.program({operation_word(op_win_video, 0)})}},
         s.program({set(pl::state_dubki_freed), clear(pl::state_dubki_asked), clear(pl::state_clan_gone)}));
}

}  // namespace

void add_headman_dubki(fixture::script_builder& s, u16 goodbye) {
    const u32 asked = and_term(state_word(pl::state_dubki_asked));
    const u32 dubki_won = and_term(operation_word(op_village_peaceful, at_peace(clan::hamlet)));
    const u32 clan_gone = and_term(operation_word(op_band_defeated, clan::camp));
    s.node(nodes::headman_dubki_start,
           {.next = nodes::headman_victory, .condition = s.condition({asked, dubki_won, clan_gone})});
    s.node(nodes::headman_dubki_start + 1,
           {.next = nodes::headman_camp_waiting, .condition = s.condition({asked, dubki_won})});
    s.node(nodes::headman_dubki_start + 2, {.next = nodes::headman_dubki_waiting, .condition = s.condition({asked})});
    s.node(nodes::headman_dubki_start + 3, {.next = nodes::headman_dubki_request});
    add_request(s);
    add_waiting(s, goodbye);
    add_victory(s);
    s.state(pl::state_dubki_asked,
            s.text(bytes_of("Кетиль просил привести под руку Кирингхольма хутор Дубки, что перешел на сторону клана "
                            "Желтых собак пустыни, и прогнать клан из его стана в песках за Дубками. Дубки лежат к "
                            "востоку, в конце дороги за пустошью."_cp866)));
    s.state(pl::state_dubki_freed,
            s.text(bytes_of("Дубки снова под рукой Кирингхольма, а клан Желтых собак пустыни ушел в пески. Кетиль "
                            "назвал меня спасителем края."_cp866)));
}

void add_clansmen(fixture::script_builder& s) {
    s.start(clan::clansman_person, nodes::clansman_start);
    s.node(nodes::clansman_start,
           {.next = nodes::clansman_surrender,
            .condition = s.condition({and_term(operation_word(op_village_peaceful, at_peace(clan::camp)))})});
    s.node(nodes::clansman_start + 1, {.next = nodes::clansman_defiant});
    // Told to go, they strike their tents while the screen is dark.
    const u16 leave = s.program({operation_word(op_fade_out, 0), operation_word(op_disband_speaker_band, 0),
                                 set(pl::state_clan_gone), operation_word(op_fade_in, 0)});
    line(s, nodes::clansman_surrender,
         s.text(bytes_of("Твоя взяла, чужеземец, мы сложили оружие. Скажи слово - и мы свернем шатры и уйдем в пески, "
                         "а всадники клана больше не придут в этот край."_cp866)),
         {{s.text(bytes_of("Уходите в свои пески и не возвращайтесь."_cp866)), fixture::none, leave}});
    line(s, nodes::clansman_defiant, s.text(bytes_of("Прочь из нашего стана, чужеземец!"_cp866)),
         {{s.text(bytes_of("Прощай."_cp866))}});
    s.state(pl::state_clan_gone,
            s.text(bytes_of("Воины клана Желтых собак пустыни сложили оружие в своем стане за Дубками и ушли в пески. "
                            "Их всадники больше не придут."_cp866)));
}

}  // namespace sample_world
