#pragma once
// The ten save slots and their names. A slot's file (data/save_slot_image.h)
// holds the world's record arrays; "HEDRAN2.SAV" holds the ten names.
#include "base/types.h"

struct save_slot_header;
struct unit;

constexpr i32 save_slot_count = 10;
constexpr i32 save_name_size = 50;
extern char save_slot_names[save_slot_count][save_name_size];

constexpr const char* save_names_file = "HEDRAN2.SAV";
// The file of slot 0-9: "HEDRAN2.SA" and the slot's digit.
constexpr i32 save_file_name_size = 12;
void save_slot_file_name(i32 slot, char (&name)[save_file_name_size]);

// Reads slot `slot` whole and checks it before anything of the running game
// changes; 1 when it holds a sound save of this data, which
// restore_read_slot then makes the running game. 0 when the slot holds no
// save (its file is not there), or its file cannot be opened (a link in a
// loop, a file the user may not read) or is not a whole, sound save (a size
// other than a slot's, or a record that names what does not exist): then
// nothing of the running game has changed, and but for a slot never saved
// `load_refusal` says why to the player, naming the slot's file.
i32 read_save_slot(i32 slot);
// Makes the slot read last the running world; 1, or 0 after a fatal stop.
// Entering the party's location again (read_slot_header has what it needs)
// and the game screen's own part (what the interface of the game left behind
// holds, the view and the panels of the loaded one) are the caller's.
i32 restore_read_slot();
// The header values of the slot read last.
const save_slot_header& read_slot_header();
// The hero's record in the slot read last.
const unit& read_slot_hero();
// Why the last load was refused, for the player ("" when it was not).
extern char load_refusal[96];

// Writes the game to slot `slot` under `name`: the slot's file and the
// names file are each written whole to a temporary file and put in place of
// the old ones, and only then does the slot take the name. Returns 1 when the
// game was saved; 0 when anything failed, and then the slot, its file and
// the names are as they were.
i32 save_game(i32 slot, const char* name);
// What the status line says after a save that failed.
extern const char* const game_not_saved_text;
