#pragma once
// What arriving at a location and the world-map screen share: the arrival
// location of a cell, raider parties joining the party in a location, and
// the full-screen pictures put up over the per-location sounds.
#include "base/types.h"
#include "gfx/picture.h"

struct group;
struct raider_party;

// The location reached by arriving on the cell: its arrival byte, or the
// fallback location when that names no location (0, or a number past the
// table). A cell outside the map names none.
i32 cell_arrival_location(const u8* cell);

// The band of a raider party on the world map; null when the party has no
// group or names one outside `groups`.
group* raider_band(const raider_party& party);
// A party that holds no location wanders the world map.
bool raider_holds_no_location(const raider_party& party);
// Whether the raider party stands on the player's party's world cell.
bool raider_on_party_cell(const raider_party& party);
// The party and its band go into the location, the band taking its areas.
void raiders_enter(raider_party& party, group* band, i32 location);

// The sound memory above the fixed sounds is given up (the per-location
// sounds are forgotten and none waits to be loaded over the picture) and the
// picture "PICS\" + name read into it. When it loads, the status line's
// timer and the draw lists are cleared for it; null when it is missing.
const rle_sprite16* load_full_screen_picture(const char* name);

// ---------------------------------------------------------------- world-map frame steps

// Draws an 8-bit interface image with its own palette; nothing when the
// image is missing.
void draw_world_map_image(u16* surface, i32 image, i32 x, i32 y);

// Draws the raider parties the party knows of and starts a meeting with one
// that stands on the party's cell; true when a meeting ended the frame.
bool draw_raider_parties(u16* surface);
// While travelling: the encounter roll, else the search for a hidden place.
void roll_travel_events(u16* surface);
