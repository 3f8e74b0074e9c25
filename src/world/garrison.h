#pragma once
// The random garrison of a wilderness place: drawn once per world-map cell
// from the cell's terrain, cloned from its template group into group 253 on
// every entry, and thinned by the members that fell, who come back one by
// one as time passes.
#include "base/types.h"

struct unit;
struct garrison_record;

// The garrison's clones take the units from here on; an encounter's band
// takes the last ones, so each keeps to 32 of those 64 records.
constexpr i32 garrison_first_unit = 1936;
constexpr i32 garrison_member_limit = 32;
// A fallen member comes back for every this many ticks the party stayed away.
constexpr i32 garrison_reform_ticks = 4500;

// The garrison record of world-map cell (row, col); null off the map.
garrison_record* garrison_at(i32 row, i32 col);

// Entering location n from the party's world cell: rolls the cell's
// template when it has none, and clones the template's living members (and
// as many fallen ones as have had time to come back) into group 253. A
// template of more than 32 members, one whose members lie among the clone
// records, or a value that names no template group makes no garrison.
void form_garrison(i32 location);
// Leaving location n: the members that fell lose their bits of the survivor
// mask, the leave tick is stamped, and group 253 and its items are gone.
void disband_garrison(i32 location);

// A member of a band cloned from its template, with its own copy of every
// item it carries, a creature's gear included: destroying the band's items
// on leaving never reaches the template's.
void clone_band_member(unit* destination, const unit* source, i32 group_index);
// Frees every item each member of the band (a group index) carries, and
// clears the group record.
void disband_group(i32 group_index);
