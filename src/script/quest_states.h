#pragma once
// Quest states: the story's lasting memory. A set state is a journal line, or,
// when its text is a map directive, a lasting change of one location's map.
// A location's map is read afresh on every entry, so entering it applies every
// set state again.
//
// A directive is a keyword and four integers separated by commas, read as
// scanf's %i reads them (blanks before a number, an optional sign, then
// decimal, hexadecimal after "0x" or octal after a leading 0):
//   "LANDSCAPE=location,static sprite,x,y"  moves a static sprite
//   "MAP=location,row,column,mask"          XORs the mask into a cell
//   "OBJECT=location,map object,x,y"        moves a map object
// Each acts only while its location is the current one. Numbers are taken
// modulo 2^32 (a mask may name any bits of the cell), x and y are cut to
// their 16-bit fields. A directive that does not read whole, or names a cell,
// sprite or object outside the map's tables, changes nothing.
#include "base/types.h"
#include "data/world_records.h"

enum directive_kind : i32 {
    directive_none = 0,  // not a directive: a journal line
    directive_landscape,
    directive_map,
    directive_object,
};

struct map_directive {
    directive_kind kind;
    i32 location;
    i32 index;   // LANDSCAPE=: the static sprite; OBJECT=: the map object; MAP=: the row
    i32 column;  // MAP=
    i32 x, y;    // LANDSCAPE=, OBJECT=
    u32 mask;    // MAP=
};

// The keyword a text begins with (case as written), whether or not the rest
// reads.
directive_kind map_directive_kind(const char* text);
// Reads a directive; false when the text is no directive or does not read
// whole (text after the fourth integer is ignored).
bool parse_map_directive(const char* text, map_directive* out);

// Sets the state and carries out its directive on the current location's map.
// Setting an already set MAP= state again flips the cell back. Nothing for a
// null state.
void apply_quest_state(quest_state* state);
// After a location's map file is read: every set state again, in state order
// 0..299, so that their directives patch the fresh map.
void apply_known_quest_states();

// True when state n belongs in the journal: it is set and its text is a text
// that is not a map directive.
bool quest_state_in_journal(i32 n);
