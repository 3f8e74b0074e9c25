#pragma once
// The world database: the starting contents of every world record array, one
// file per hero class ("GAME.0" to "GAME.3"), read with the script file
// QUESTS.RES when a game starts or is loaded. And the flames: the frames of
// every flame of the locations, from FLAMES.RES.
#include "base/types.h"
#include "data/world_records.h"
#include "gfx/picture.h"

constexpr i32 world_pile_capacity = 1000;
constexpr i32 exit_zone_capacity = 350;
constexpr i32 village_count = 20;
constexpr i32 raider_party_count = 10;
constexpr u32 world_database_bytes = 838812;
constexpr u32 world_database_hero_offset = 302952;  // the first unit record

constexpr i32 dialogue_node_count = 16000;
constexpr i32 text_entry_count = 6000;
constexpr i32 script_word_count = 10000;
constexpr i32 dialogue_count = 300;
constexpr u32 text_pool_bytes = 358400;
constexpr i32 quest_state_count = 300;
constexpr u32 quests_res_bytes = 616200;

constexpr i32 flame_frame_count = 74;
constexpr u32 flame_block_size = 1580000;

extern ground_pile world_piles[world_pile_capacity];
extern exit_zone exit_zones[exit_zone_capacity];
extern village villages[village_count];
extern raider_party raider_parties[raider_party_count];
// The leading records in use: piles up to the first with location 0, exit
// zones up to the first with target 0.
extern i32 world_pile_count;
extern i32 exit_zone_count;

extern dialogue_node dialogue_graph[dialogue_node_count];
extern text_entry text_table[text_entry_count];
extern u32 program_words[script_word_count];
extern u32 condition_words[script_word_count];
extern u16 dialogue_starts[dialogue_count];
// The file's text block plus one zero byte that no read overwrites, so every
// text that starts inside the pool ends inside it.
extern char text_pool[text_pool_bytes + 1];
extern quest_state quest_states[quest_state_count];

// The flame block (null before start-up) and the 74 frames in it, in the
// display's format: glow sprites while `glowing_flames` was on when they were
// read, else rle_sprite16 pictures. Null for a frame the file does not hold
// whole or that does not fit in the block.
extern u8* flame_block;
extern const rle_sprite* flame_frames[flame_frame_count];

// The world database file of each hero body type 0-6: the four classes have
// their own, body types 4, 5 and 6 use "GAME.0".
constexpr i32 world_database_name_count = 7;
extern const char* const world_database_names[world_database_name_count];
// world_database_names[body_type]; "GAME.0" for a value outside the table.
const char* world_database_name(i32 body_type);

// Reads the script file QUESTS.RES into the script arrays. 1, or 0 after
// exit_program (missing or short: the arrays are left as they were).
i32 load_script_file();
// Reads the world database named for the created hero's body type and
// QUESTS.RES, counts the piles and exit zones, and reloads the fixed sounds
// with the hero's class sounds. 1, or 0 after exit_program. A database whose
// records do not hold together (data/world_checks.h) is a bad file; loading
// a saved game, whose own checked records replace them at once, passes
// `check_records` 0.
i32 load_world(i32 body_type, bool check_records = true);
// Reads FLAMES.RES into the flame block. 1, or 0 after exit_program.
i32 load_flames();

// Start-up: reserves the flame block. 1, or 0 after exit_program.
i32 reserve_flame_block();
// The block went with the pool at the stop.
void forget_flame_block();
