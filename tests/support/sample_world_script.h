#pragma once
// The sample world's script file: the trader's and the headman's dialogues,
// the journal lines and the headman's gate, whose directives name cells and
// sprites of Kiringholm's map.
#include <string>

#include "support/sample_world_locations.h"
#include "support/script_builder.h"

namespace sample_world {

// The dialogue nodes the tests walk from (dialogue ids are the persons').
namespace script_nodes {
constexpr i32 trader_greeting = 0;   // answers 1 trade, 2 the forest, 3 goodbye
constexpr i32 trader_forest = 5;     // answers 6 trade, 7 goodbye
constexpr i32 headman_start = 10;    // a branch: the gate open or not
constexpr i32 headman_greeting = 13; // answers 14 how to help, 15 goodbye
constexpr i32 headman_request = 17;  // answers 18 agree, 19 not now
constexpr i32 headman_agree = 18;
constexpr i32 headman_gate_open = 30;
}  // namespace script_nodes

// The map directives that open the yard's gate: its cell's blocked bit, and
// the fence pieces on either side slid along the fence.
struct gate_directives {
    std::string cell, left_piece, right_piece;
};
gate_directives gate_directives_of(const village_layout& village);

fixture::script_builder sample_script(const village_layout& village);

}  // namespace sample_world
