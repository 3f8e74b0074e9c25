#pragma once
// Unit voices and speech. A person's recordings play in a wave format of its
// own rate, read from the voice-rate file: one line "person,offset" per person
// whose voice is deeper (negative offset) or higher than the normal rate.
// Recordings are read from their archive when they play.
#include "base/types.h"
#include "platform/platform.h"

struct unit;

constexpr i32 voice_format_limit = 20;
constexpr i32 voice_person_limit = 300;
constexpr u32 normal_voice_rate = 22050;
// Lines longer than this are read only this far.
constexpr i32 voice_rate_line_limit = 255;
// Relative to `data_dir`; the only text file of the game.
constexpr const char* voice_rate_file_name = "HEDRAN25\\_VOICES";
// A unit's three replies start at this SOUNDS.RES entry + 6 x person_id;
// its three idle remarks follow them.
constexpr i32 unit_voice_first = 1500;
constexpr i32 voice_entries_per_person = 6;

// Entry 0 is the normal rate; one more for each distinct rate of the file.
extern plat::wave_format voice_formats[voice_format_limit];
extern i32 voice_format_count;
// The voice format of each person number (or dialogue id), 0 by default.
extern i32 voice_format_map[voice_person_limit];

// The conversation's dialogue id; also names the voice its lines are spoken in.
extern i32 dialogue_id;

// Builds the voice formats and the person map from the voice-rate file,
// setting the normal format and each new rate on the primary buffer. Each
// line "person,offset" is read as "%i,%i" reads it: decimal, 0x hexadecimal,
// leading-0 octal, a sign, the comma right after the person. 1, or 0 when the
// primary refuses a rate (the persons read so far keep their formats). A
// missing file leaves everyone at the normal rate. A line naming a person
// outside 0-299 or a rate no wave format can hold is skipped like a malformed
// one; a rate that would be the 21st format leaves its person at the normal
// rate.
i32 VELT_createwfss();

// The person's short reply when it is selected alone: one of its three
// replies, never over another reply, never the hero's.
void play_unit_voice(unit* u);
