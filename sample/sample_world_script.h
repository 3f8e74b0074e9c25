#pragma once
// The sample world's script file: the trader's, the headman's, the healer's
// and the herb-woman's dialogues, the journal lines and the headman's gate,
// whose directives name cells and sprites of Kiringholm's map, and the
// story's end: the headman's request to win Dubki back and drive the clan
// from its camp, the camp's men leaving, and the victory.
#include <string>

#include "sample/sample_world_locations.h"
#include "support/script_builder.h"

namespace sample_world {

// The dialogue nodes the tests walk from (dialogue ids are the persons').
namespace script_nodes {
constexpr i32 trader_greeting = 0;   // answers 1 trade, 2 the forest, 3 goodbye
constexpr i32 trader_forest = 5;     // answers 6 trade, 7 goodbye
constexpr i32 headman_start = 10;    // a branch: paid, robbers gone, asked, or not yet
constexpr i32 headman_greeting = 15; // answers 16 how to help, 17 goodbye
constexpr i32 headman_request = 19;  // answers 20 agree, 21 not now
constexpr i32 headman_agree = 20;
constexpr i32 headman_gate_open = 23;  // answer 24 goodbye
constexpr i32 headman_waiting = 26;    // the robbers still stand; answer 27 goodbye
constexpr i32 headman_reward = 29;     // pays; answer 30 goodbye
constexpr i32 headman_thanks = 32;     // answers 33 what more (until Dubki is won), 34 goodbye
// The headman's second request: Dubki, which has gone over to the desert
// clan, and the clan's camp beyond it.
constexpr i32 headman_dubki_start = 70;    // a branch: both done, Dubki won back, asked, or not yet
constexpr i32 headman_dubki_request = 74;  // answers 75 agree, 76 not now
constexpr i32 headman_dubki_waiting = 78;  // answer 79 goodbye
constexpr i32 headman_camp_waiting = 81;   // Dubki won back, the camp not; answer 82 goodbye
constexpr i32 headman_victory = 84;        // answer 85: the story's end, the victory
// The men of the clan's camp: defiant, or, once the camp has given up,
// ready to leave for the desert when told to.
constexpr i32 clansman_start = 90;      // a branch: given up, or not
constexpr i32 clansman_surrender = 92;  // answer 93: go, and the band leaves
constexpr i32 clansman_defiant = 95;    // answer 96 goodbye
constexpr i32 villager_greeting = 40;  // answers 41 come along, 42 goodbye
constexpr i32 villager_joins = 47;     // answer 48 let us go
constexpr i32 villager_refuses = 50;   // answer 51 goodbye
constexpr i32 healer_greeting = 60;    // answers 61 trade, 62 heal me (when hurt), 63 goodbye
constexpr i32 healer_healed = 65;      // answer 66 goodbye
}  // namespace script_nodes

// The map directives that open the yard's gate: its cell's blocked bit, and
// the fence pieces on either side slid along the fence.
struct gate_directives {
    std::string cell, left_piece, right_piece;
};
gate_directives gate_directives_of(const village_layout& village);

fixture::script_builder sample_script(const village_layout& village);
// The headman's talk of Dubki and the clan's camp, his branch and lines from
// `script_nodes::headman_dubki_start` on, and its journal lines.
void add_headman_dubki(fixture::script_builder& s, u16 goodbye);
// What the camp's men say, from `script_nodes::clansman_start` on.
void add_clansmen(fixture::script_builder& s);

}  // namespace sample_world
