// The script file QUESTS.RES (given as its changes to an empty one): read and
// walked (every dialogue through its branch groups and answers, every text,
// program and condition word, every quest state applied with its map
// directive), then played on a small world with the party, a village with its
// defenders and posts, a band of creatures, piles and exit zones: the place
// is entered (its set states' directives applied), every dialogue is begun
// with its person and answered a few times, and the programs and conditions
// the graph names are run through the interpreter with every operation live,
// within a budget of operations per input. Nothing an operation does from a
// damaged script may reach outside an array or leave an item named twice or
// lost.
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/process.h"
#include "data/sprite_cache.h"
#include "harness.h"
#include "items/exchange.h"
#include "script/conversation.h"
#include "script/interpreter.h"
#include "script/person_lookup.h"
#include "script/script_data.h"
#include "support/item_references.h"
#include "support/location_map_writer.h"
#include "support/location_world.h"
#include "sample/sample_world_script.h"
#include "support/script_builder.h"
#include "support/script_walk.h"
#include "small_world.h"
#include "support/world_db_writer.h"
#include "ui/frame.h"
#include "ui/panels.h"
#include "units/units.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/enter_location.h"
#include "world/location_map.h"
#include "world/locations.h"
#include "world/travel.h"

namespace {

using fixture::and_term;
using fixture::operation_word;
using fixture::with_bit_31;

// The rich place of the small world, its villagers persons 20 to 23.
constexpr i32 place = location_world::garrison_place;
constexpr i32 first_villager = 20;
// What one input may do: operations called, conversations held, answers
// chosen in each, and program and condition starts run (each call into the
// interpreter reads within its own budget of steps).
constexpr i32 operation_budget = 4000;
constexpr i32 conversation_budget = 24;
constexpr i32 answers_per_conversation = 6;
constexpr i32 start_budget = 100;
// Operations the seeds name.
constexpr i32 op_give_item = 43, op_open_trade = 46, op_fade_out = 64, op_select_speaker = 80, op_fade_in = 82,
              op_travel = 85;

// ---------------------------------------------------------------- the budget

script_operation live_operations[script_operation_count];
i32 operations_left = 0;

template <i32 n>
i32 within_budget(i32 argument) {
    if (operations_left <= 0) return 0;
    --operations_left;
    return live_operations[n](argument);
}

// Puts a counting stand-in in front of every operation of the table, and
// takes them away again.
template <std::size_t... n>
void install_budget(std::index_sequence<n...>) {
    ((live_operations[n] = script_op_table[n], script_op_table[n] = within_budget<static_cast<i32>(n)>), ...);
}
void remove_budget() { std::memcpy(script_op_table, live_operations, sizeof live_operations); }

// ---------------------------------------------------------------- playing

// What an operation leaves waiting (a fade, a journey, an open trade) is
// settled, as the game's next ticks and the player would.
void settle() {
    if (panel_mode == panel_exchange) exchange_commit(0);
    panel_mode = panel_map;
    script_wait = script_running;
    fade_level = fade_step = 0;
    sprite_queue_length = 0;
}

unit* person_for(i32 id) {
    if (id >= container_dialogue_base) return nullptr;  // a container's script
    unit* person = find_person(id);
    return person != nullptr ? person : &units[first_villager];
}

void converse(i32 id) {
    if (begin_conversation(person_for(id), id) != 1) {
        settle();
        return;
    }
    panel_mode = panel_dialogue;
    for (i32 k = 0; k < answers_per_conversation && panel_mode == panel_dialogue; ++k) {
        if (script_wait != script_running) {
            fade_step = 0;  // the fade has run its course
            continue_conversation_tick();
        } else if (answer_count > 0) {
            choose_answer(1 + k % answer_count);
        }
    }
    settle();
}

// Every program and condition a node names, each start once, within the
// start budget.
void run_every_start() {
    std::vector<bool> programs(script_word_count), conditions(script_word_count);
    i32 starts = 0;
    for (i32 n = 0; n < dialogue_node_count && starts < start_budget; ++n) {
        const dialogue_node& node = dialogue_graph[n];
        if (node.program < script_word_count && !programs[node.program]) {
            programs[node.program] = true;
            speaker = &units[first_villager + starts % 4];
            run_program(node.program);
            settle();
            ++starts;
        }
        if (node.condition < script_word_count && !conditions[node.condition]) {
            conditions[node.condition] = true;
            eval_condition(node.condition);  // its words may act as well
            settle();
            ++starts;
        }
    }
}

void play() {
    install_budget(std::make_index_sequence<script_operation_count>());
    operations_left = operation_budget;
    for (i32 id = 0, held = 0; id < dialogue_count && held < conversation_budget; ++id) {
        if (dialogue_start(id) == script_none) continue;
        converse(id);
        ++held;
    }
    run_every_start();
    remove_budget();
    speaker = nullptr;
}

// The changes of an input are made to the empty script as the builder makes
// it: every node, start and state none, every word the end word.
const fuzz::input& empty_script() {
    static const fuzz::input file = fixture::quests_res_bytes(fixture::script_builder().file);
    return file;
}

// The rich place's map, the same for every input.
const fuzz::input& rich_map() {
    static const fuzz::input file = fixture::location_map_bytes(location_world::rich_map());
    return file;
}

// ---------------------------------------------------------------- the seeds

// A dialogue whose programs call every action and whose answers test every
// condition, each with an argument from the edges of what it takes.
fixture::quests_res_contents every_operation() {
    fixture::script_builder s;
    const i32 arguments[] = {0, 1, 4, 36, 105, 255, -1, 0x7FFF, -0x8000};
    std::vector<u32> actions;
    for (i32 op = first_action_operation; op < script_operation_count; ++op)
        if (op != op_fade_out && op != op_fade_in && op != op_travel)
            actions.push_back(operation_word(op, arguments[op % 9]));
    std::vector<u32> tests;
    for (i32 op = 0; op < first_action_operation; ++op)
        tests.push_back(and_term(operation_word(op, arguments[op % 9])));
    const u16 line = s.text("Every operation.");
    const u16 goodbye = s.text("Farewell.");
    s.node(0, {.program = s.program(actions), .text = line});
    s.node(1, {.program = s.program({operation_word(op_fade_out, 0), operation_word(op_fade_in, 0),
                                     operation_word(op_travel, 0)}),
               .next = 0, .condition = s.condition(tests), .text = goodbye});
    s.node(2, {.text = goodbye});
    s.node(3, {});
    for (const i32 person : {first_villager, first_villager + 1, 256})
        s.start(person, 0);
    s.state(5, s.text("MAP=36,60,30,0x7FFFFFFF"), true);
    s.state(6, s.text("OBJECT=36,3,100,100"), true);
    return s.file;
}

// A trade opened by the first line, a gift given while it shows, another
// speaker chosen with it open, and lines that follow it: what a program does
// with the exchange screen up.
fixture::quests_res_contents trade_and_gifts() {
    fixture::script_builder s;
    const u16 line = s.text("A trade.");
    const u16 trade_and_gift = s.program({operation_word(op_open_trade, 0), operation_word(op_give_item, 39)});
    s.node(0, {.program = trade_and_gift, .text = line});
    s.node(1, {.program =
                   s.program({operation_word(op_open_trade, 0), operation_word(op_select_speaker, first_villager + 1)}),
               .next = 0,
               .text = line});
    s.node(2, {.program = trade_and_gift, .next = 0, .text = line});
    s.node(3, {});
    s.start(first_villager, 0);
    return s.file;
}

std::vector<fuzz::input> quests_seeds() {
    fixture::script_builder script;
    const u16 greeting = script.text("Greetings, traveller.");
    const u16 farewell = script.text("Farewell.");
    const u16 journal = script.text("The trader waits in the village.");
    const u16 directive = script.text("MAP=4,10,10,0x1000");
    const u16 sets_state = script.program({with_bit_31(fixture::state_word(3))});
    const u16 holds = script.condition({fixture::flag_word(1)});
    script.node(0, {.text = greeting});
    script.node(1, {.program = sets_state, .condition = holds, .text = farewell});
    script.node(2, {});
    script.start(0, 0);
    script.state(3, journal);
    script.state(4, directive, true);
    std::vector<fuzz::input> seeds;
    for (const fixture::quests_res_contents& file :
         {fixture::script_builder().file, script.file, every_operation(), trade_and_gifts(),
          sample_world::sample_script(sample_world::lay_out_village()).file})
        seeds.push_back(fuzz::changes_of(fixture::quests_res_bytes(file), empty_script()));
    return seeds;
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
    fuzz::prepare_small_world(fuzz::begin_in_own_world("quests_res"), place);
    clear_patched_arrays();
    const fuzz::file_bytes file = fuzz::file_from_changes(data, size, empty_script());
    fuzz::use_data_file("QUESTS.RES", file.data, file.size);
    fuzz::use_data_file("36.HD2", rich_map());
    const i32 result = load_script_file();
    if (result == 1 && !quit_requested) {
        fuzz::note(fixture::walk_script());
        current_location = place;
        if (enter_location(0) != 1 || quit_requested) fuzz::fail("the place was not entered");
        play();
        if (quit_requested) fuzz::fail("a script stopped the game");
        if (const std::string faults = test_support::item_reference_faults(); !faults.empty()) {
            std::fputs(faults.c_str(), stderr);
            fuzz::fail("an item lost or named twice");
        }
    }
    fuzz::end(result);
}
