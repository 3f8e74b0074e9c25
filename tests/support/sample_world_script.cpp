// The sample world's script file QUESTS.RES: the trader Путята, who talks of
// the forest and opens his goods, and the headman Кетиль, who calls the hero,
// asks him to clear the forest and opens the gate of his yard in return.
#include <string>

#include "shell/cp866.h"
#include "support/sample_world_places.h"
#include "support/sample_world_script.h"

namespace sample_world {
namespace pl = places;
using fixture::and_term;
using fixture::none;
using fixture::node_fields;
using fixture::operation_word;
using fixture::state_word;
using fixture::with_bit_31;

namespace {

constexpr i32 op_open_trade = 46;
constexpr i32 op_stop_hailing = 76;

// Turns a cp866 literal into a std::string through its c_str(), so the text ends at the first zero
// byte; the builder's text() takes std::string.
template <class Text>
std::string bytes_of(const Text& t) {
    return std::string(t.c_str());
}

void add_trader(fixture::script_builder& s) {
    // One program word list, built once and shared by nodes 1 and 6, so both answers open the same
    // goods.
    const u16 trade = s.program({operation_word(op_open_trade, 0)});
    s.start(pl::trader_person, script_nodes::trader_greeting);
    s.node(script_nodes::trader_greeting,
           {.text = s.text(bytes_of("Здравствуй, путник! У Путяты товар добрый: мечи, топоры, луки, доспехи "
                                    "да целебный бальзам."_cp866))});
    // The numbered nodes after the greeting are the player's answers: 1 runs the trade program, 2
    // leads on to the forest talk, 3 has neither and so only closes the talk.
    s.node(1, {.program = trade, .text = s.text(bytes_of("Покажи свой товар."_cp866))});
    s.node(2, {.next = script_nodes::trader_forest, .text = s.text(bytes_of("Что слышно о Лесной чаще?"_cp866))});
    s.node(3, {.text = s.text(bytes_of("Прощай."_cp866))});
    // Node 4 ends the answers (a node without text).
    s.node(script_nodes::trader_forest,
           {.text = s.text(bytes_of("В чаще к востоку от деревни нынче неспокойно: разбойники жгут костры на "
                                    "поляне, а по ночам воют волки. Без доброго оружия туда не ходи."_cp866))});
    // The answers under the forest talk repeat the pattern: 6 opens trade, 7 closes.
    s.node(6, {.program = trade, .text = s.text(bytes_of("Тогда покажи оружие."_cp866))});
    s.node(7, {.text = s.text(bytes_of("Спасибо. Прощай."_cp866))});
}

void add_headman(fixture::script_builder& s, const gate_directives& gate) {
    s.start(pl::headman_person, script_nodes::headman_start);
    // Once the gate is open he only wishes the hero well (a condition of OR
    // terms alone always holds: the test is an AND term).
    s.node(script_nodes::headman_start, {.next = script_nodes::headman_gate_open,
                                         .condition = s.condition({and_term(state_word(pl::state_gate_cell))})});
    // Node 11 carries no text and only leads on to the greeting.
    s.node(11, {.next = script_nodes::headman_greeting});
    // The greeting's program stops the headman's hailing, so he calls the hero only until this
    // node is reached.
    s.node(script_nodes::headman_greeting,
           {.program = s.program({operation_word(op_stop_hailing, 0)}),
            .text = s.text(bytes_of("Здравствуй, чужеземец. Я Кетиль, староста Кирингхольма. Волки из Лесной "
                                    "чащи таскают наш скот, а разбойники грабят путников на дороге."_cp866))});
    s.node(14, {.next = script_nodes::headman_request, .text = s.text(bytes_of("Чем я могу помочь?"_cp866))});
    s.node(15, {.text = s.text(bytes_of("Прощай."_cp866))});
    s.node(script_nodes::headman_request,
           {.text = s.text(bytes_of("Очисти чащу от разбойников и волков. А за труды возьми всё, что лежит в "
                                    "сундуке у меня во дворе: я велю открыть ворота."_cp866))});
    // Agreeing sets bit 31 on all four state words: the gate cell, both gate pieces and the wolves
    // note. The start node's AND term tests the gate cell, so every later talk goes straight to
    // the gate-open node.
    s.node(script_nodes::headman_agree,
           {.program = s.program({with_bit_31(state_word(pl::state_gate_cell)), with_bit_31(state_word(pl::state_gate_left)),
                                  with_bit_31(state_word(pl::state_gate_right)), with_bit_31(state_word(pl::state_wolves))}),
            .next = script_nodes::headman_gate_open,
            .text = s.text(bytes_of("Я согласен."_cp866))});
    s.node(19, {.text = s.text(bytes_of("Мне нужно подумать."_cp866))});
    s.node(script_nodes::headman_gate_open,
           {.text = s.text(bytes_of("Ворота во двор открыты, сундук твой. Ступай в чащу и возвращайся "
                                    "живым."_cp866))});
    s.node(31, {.text = s.text(bytes_of("Прощай."_cp866))});
    // Each state carries a text: the three gate directives made by gate_directives_of, then the
    // quest note the hero receives on agreeing.
    s.state(pl::state_gate_cell, s.text(gate.cell));
    s.state(pl::state_gate_left, s.text(gate.left_piece));
    s.state(pl::state_gate_right, s.text(gate.right_piece));
    s.state(pl::state_wolves, s.text(bytes_of("Староста Кирингхольма Кетиль просил очистить Лесную чащу от "
                                              "разбойников и волков и открыл мне свой двор с сундуком."_cp866)));
    // He calls the hero when he comes near, until they have spoken.
    s.file.quest_states[pl::headman_person].flags = 0x01;
}

}  // namespace

// Builds the directive strings from the village layout. For example, with a village number of 5
// and the gate at row 3, col 7, cell becomes "MAP=5,3,7,0x1000".
gate_directives gate_directives_of(const village_layout& v) {
    gate_directives d;
    d.cell = "MAP=" + std::to_string(pl::village) + "," + std::to_string(v.gate.row) + "," +
             std::to_string(v.gate.col) + ",0x1000";
    // k = 0 fills left_piece from gate_pieces[0] and its open position gate_pieces_open[0]; k = 1
    // fills right_piece from index 1, each as "LANDSCAPE=village,piece,x,y".
    for (int k = 0; k < 2; ++k)
        (k == 0 ? d.left_piece : d.right_piece) =
            "LANDSCAPE=" + std::to_string(pl::village) + "," + std::to_string(v.gate_pieces[k]) + "," +
            std::to_string(v.gate_pieces_open[k].x) + "," + std::to_string(v.gate_pieces_open[k].y);
    return d;
}

// Adds the arrival note first, then the trader, then the headman with directives taken from this
// village's gate, and returns the builder for the caller to write out.
fixture::script_builder sample_script(const village_layout& village) {
    fixture::script_builder s;
    s.state(pl::state_arrival,
            s.text(bytes_of("Я прибыл в Кирингхольм. Говорят, здешний староста ищет смельчака, а купец у "
                            "колодца торгует оружием."_cp866)),
            true);
    add_trader(s);
    add_headman(s, gate_directives_of(village));
    return s;
}

}  // namespace sample_world
