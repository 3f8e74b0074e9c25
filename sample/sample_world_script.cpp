// The sample world's script file QUESTS.RES: the trader Путята, who talks of
// the forest and opens his goods; the headman Кетиль, who calls the hero,
// asks him to drive the robbers from the thicket, opens his yard and pays
// once they are gone; the herb-woman Марфа, who goes with a hero people
// follow; and the healer Малуша, who sells her draughts and heals. The
// headman's talk of Dubki and the clan's camp, and the camp's men, are in
// sample_world_script_dubki.cpp.
#include <string>

#include "base/cp866.h"
#include "sample/sample_world_catalogue.h"
#include "sample/sample_world_map.h"
#include "sample/sample_world_places.h"
#include "sample/sample_world_script.h"
#include "sample/sample_world_script_lines.h"

namespace sample_world {
namespace pl = places;
namespace nodes = script_nodes;
using fixture::and_term;
using fixture::operation_word;
using fixture::state_word;
using fixture::with_bit_31;

namespace {

// The operations the dialogues use.
constexpr i32 op_band_defeated = 0, op_party_has_room = 7, op_hero_charisma = 10, op_speaker_can_heal = 12;
constexpr i32 op_give_item = 43, op_hire_speaker = 44, op_open_trade = 46, op_add_reputation = 49;
constexpr i32 op_speaker_heals_hero = 66, op_add_gold = 74, op_stop_hailing = 76, op_reveal_location = 78;

void add_trader(fixture::script_builder& s) {
    const u16 trade = s.program({operation_word(op_open_trade, 0)});
    s.start(pl::trader_person, nodes::trader_greeting);
    line(s, nodes::trader_greeting,
         s.text(bytes_of("Здравствуй, путник! У Путяты товар добрый: мечи, топоры, луки, доспехи да целебный "
                         "бальзам."_cp866),
                pl::trader_greeting_voice),
         {{s.text(bytes_of("Покажи свой товар."_cp866)), fixture::none, trade},
          {s.text(bytes_of("Что слышно о Лесной чаще?"_cp866)), nodes::trader_forest},
          {s.text(bytes_of("Прощай."_cp866))}});
    line(s, nodes::trader_forest,
         s.text(bytes_of("В чаще к востоку от деревни нынче неспокойно: разбойники жгут костры на поляне, а по ночам "
                         "воют волки. Без доброго оружия туда не ходи."_cp866),
                pl::trader_forest_voice),
         {{s.text(bytes_of("Тогда покажи оружие."_cp866)), fixture::none, trade},
          {s.text(bytes_of("Спасибо. Прощай."_cp866))}});
}

// The first talk: the request, and the gate opened on agreeing.
void add_headman_request(fixture::script_builder& s, u16 goodbye) {
    line(s, nodes::headman_greeting,
         s.text(bytes_of("Здравствуй, чужеземец. Я Кетиль, староста Кирингхольма. Разбойники из Лесной чащи грабят "
                         "путников на дороге, и никто не смеет их прогнать."_cp866)),
         {{s.text(bytes_of("Чем я могу помочь?"_cp866)), nodes::headman_request}, {goodbye}},
         // Spoken to, he calls the hero no more.
         s.program({operation_word(op_stop_hailing, 0)}));
    line(s, nodes::headman_request,
         s.text(bytes_of("Прогони разбойников из Лесной чащи: двое их сторожат северную тропу. Вернешься с победой - "
                         "заплачу триста монет. А пока возьми все, что лежит в сундуке у меня во дворе: я велю "
                         "открыть ворота."_cp866)),
         {{s.text(bytes_of("Я согласен."_cp866)), nodes::headman_gate_open,
           s.program({set(pl::state_gate_cell), set(pl::state_gate_left), set(pl::state_gate_right),
                      set(pl::state_robbers_asked)})},
          {s.text(bytes_of("Мне нужно подумать."_cp866))}},
         // Asked, the hero knows where the thicket lies on the world map.
         s.program({operation_word(op_reveal_location, thicket_mark)}));
    line(s, nodes::headman_gate_open,
         s.text(bytes_of("Ворота во двор открыты, сундук твой. Ступай в чащу и возвращайся живым."_cp866)),
         {{goodbye}});
}

// Later talks: he waits while the thicket's robbers stand, pays once
// they are gone, and thanks the hero after.
void add_headman_report(fixture::script_builder& s, u16 goodbye) {
    line(s, nodes::headman_waiting,
         s.text(bytes_of("Разбойники все еще сторожат тропу в Лесной чаще. Возвращайся, когда их не станет."_cp866)),
         {{goodbye}});
    line(s, nodes::headman_reward,
         s.text(bytes_of("Так ты прогнал разбойников! Вот тебе триста монет, как обещано, и чаша моего отца, "
                         "воеводы: испей из нее, и люди охотнее пойдут за тобой."_cp866)),
         {{s.text(bytes_of("Благодарю. Прощай."_cp866))}},
         s.program({operation_word(op_add_gold, pl::reward_coins / 10),
                    operation_word(op_add_reputation, pl::reward_reputation),
                    operation_word(op_give_item, catalogue::cup.type), set(pl::state_robbers_paid),
                    clear(pl::state_robbers_asked)}));
    // Until Dubki is won back he has more to ask.
    line(s, nodes::headman_thanks,
         s.text(bytes_of("Спасибо тебе, путник. Дорога через чащу снова безопасна."_cp866)),
         {{s.text(bytes_of("Чем еще я могу помочь?"_cp866)), nodes::headman_dubki_start, fixture::none,
           s.condition({and_term(with_bit_31(state_word(pl::state_dubki_freed)))})},
          {goodbye}});
}

void add_headman(fixture::script_builder& s, const gate_directives& gate) {
    const u16 goodbye = s.text(bytes_of("Прощай."_cp866));
    s.start(pl::headman_person, nodes::headman_start);
    // Which talk it is (a condition of OR terms alone always holds: the
    // tests are AND terms). The robbers are gone when no member of their
    // band stands.
    const i32 asked = pl::state_robbers_asked;
    s.node(nodes::headman_start,
           {.next = nodes::headman_thanks, .condition = s.condition({and_term(state_word(pl::state_robbers_paid))})});
    s.node(nodes::headman_start + 1,
           {.next = nodes::headman_reward,
            .condition =
                s.condition({and_term(state_word(asked)), and_term(operation_word(op_band_defeated, pl::forest))})});
    s.node(nodes::headman_start + 2,
           {.next = nodes::headman_waiting, .condition = s.condition({and_term(state_word(asked))})});
    s.node(nodes::headman_start + 3, {.next = nodes::headman_greeting});
    add_headman_request(s, goodbye);
    add_headman_report(s, goodbye);
    add_headman_dubki(s, goodbye);
    s.state(pl::state_gate_cell, s.text(gate.cell));
    s.state(pl::state_gate_left, s.text(gate.left_piece));
    s.state(pl::state_gate_right, s.text(gate.right_piece));
    s.state(pl::state_robbers_asked,
            s.text(bytes_of("Староста Кирингхольма Кетиль просил прогнать разбойников из Лесной чащи и обещал триста "
                            "монет. Он открыл мне свой двор с сундуком."_cp866)));
    s.state(pl::state_robbers_paid,
            s.text(bytes_of("Я прогнал разбойников из Лесной чащи. Кетиль заплатил мне триста монет и подарил чашу "
                            "воеводы."_cp866)));
    // He calls the hero when he comes near, until they have spoken.
    s.file.quest_states[pl::headman_person].flags = 0x01;
}

// Марфа goes with a hero of charisma enough, when the party has room for
// her (the room test sets the party's limit from the hero's charisma).
void add_villager(fixture::script_builder& s) {
    s.start(pl::villager_person, nodes::villager_greeting);
    const i32 choice = nodes::villager_greeting + 4;
    line(s, nodes::villager_greeting,
         s.text(bytes_of("Здравствуй, путник. Я Марфа, собираю травы для знахарки Малуши. Из белого корня да "
                         "пустой банки я и сама сварю бальзам."_cp866),
                pl::villager_greeting_voice),
         {{s.text(bytes_of("Пойдем со мной, Марфа."_cp866)), static_cast<u16>(choice)},
          {s.text(bytes_of("Прощай."_cp866))}});
    s.node(choice, {.next = nodes::villager_joins,
                    .condition = s.condition({and_term(operation_word(op_hero_charisma, pl::villager_charisma)),
                                              and_term(operation_word(op_party_has_room, 0))})});
    s.node(choice + 1, {.next = nodes::villager_refuses});
    line(s, nodes::villager_joins, s.text(bytes_of("Что ж, за таким человеком я пойду. Веди."_cp866)),
         {{s.text(bytes_of("Идем."_cp866))}},
         s.program({operation_word(op_hire_speaker, 0), set(pl::state_villager_joined)}));
    line(s, nodes::villager_refuses,
         s.text(bytes_of("Нет, путник. Пойду я только за тем, за кем люди идут охотно. Сослужи службу старосте "
                         "Кетилю - он даст тебе чашу воеводы. Испей из нее, тогда и зови. Да и в отряде твоем "
                         "должно найтись мне место."_cp866)),
         {{s.text(bytes_of("Прощай."_cp866))}});
    s.state(pl::state_villager_joined, s.text(bytes_of("Травница Марфа пошла со мной."_cp866)));
}

// Малуша sells her shelf and heals a wounded hero as far as her skill goes.
void add_healer(fixture::script_builder& s) {
    s.start(pl::healer_person, nodes::healer_greeting);
    line(s, nodes::healer_greeting,
         s.text(bytes_of("Здравствуй. Я Малуша, знахарка. Есть у меня бальзамы, зелья и травы, а раны твои я и так "
                         "залечу."_cp866)),
         {{s.text(bytes_of("Покажи свои снадобья."_cp866)), fixture::none,
           s.program({operation_word(op_open_trade, 0)})},
          {s.text(bytes_of("Вылечи мои раны."_cp866)), nodes::healer_healed,
           s.program({operation_word(op_speaker_heals_hero, 0)}),
           s.condition({and_term(operation_word(op_speaker_can_heal, 0))})},
          {s.text(bytes_of("Прощай."_cp866))}});
    line(s, nodes::healer_healed, s.text(bytes_of("Вот и все. Береги себя."_cp866)),
         {{s.text(bytes_of("Спасибо. Прощай."_cp866))}});
}

}  // namespace

gate_directives gate_directives_of(const village_layout& v) {
    gate_directives d;
    d.cell = "MAP=" + std::to_string(pl::village) + "," + std::to_string(v.gate.row) + "," +
             std::to_string(v.gate.col) + ",0x1000";
    for (int k = 0; k < 2; ++k)
        (k == 0 ? d.left_piece : d.right_piece) =
            "LANDSCAPE=" + std::to_string(pl::village) + "," + std::to_string(v.gate_pieces[k]) + "," +
            std::to_string(v.gate_pieces_open[k].x) + "," + std::to_string(v.gate_pieces_open[k].y);
    return d;
}

fixture::script_builder sample_script(const village_layout& village) {
    fixture::script_builder s;
    s.state(pl::state_arrival,
            s.text(bytes_of("Я прибыл в Кирингхольм. Говорят, здешний староста ищет смельчака, а купец у "
                            "колодца торгует оружием."_cp866)),
            true);
    add_trader(s);
    add_headman(s, gate_directives_of(village));
    add_villager(s);
    add_healer(s);
    add_clansmen(s);
    return s;
}

}  // namespace sample_world
