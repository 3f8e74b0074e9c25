#pragma once
// SOUNDS.RES and VOICES.RES: their directories, and the sound memory that
// holds the loaded SOUNDS.RES entries. The fixed sounds lie at the bottom of
// the sound memory for the whole game; the sounds of the current location
// lie above them and are replaced on every location entry, one per tick.
#include "base/types.h"
#include "data/sound_memory.h"
#include "data/sprite_cache.h"
#include "platform/platform.h"

constexpr i32 voice_entry_count = 6000;
constexpr u32 sound_memory_size = 4000000;
constexpr i32 sound_queue_capacity = 100;
// The location sounds' ids; their pointers are cleared before pictures are
// put above the fixed sounds.
constexpr i32 location_sound_first = 88;
constexpr i32 location_sound_last = 1199;
// The four voice sounds of body type t are 1200 + 4t to 1203 + 4t.
constexpr i32 class_sound_first = 1200;

constexpr const char* sounds_res_name = "SOUNDS.RES";
constexpr const char* voices_res_name = "HEDRAN2\\VOICES.RES";

// SOUNDS.RES's directory and pointers (`sound_directory`, `sound_pointers`)
// are in data/sound_memory.h. VOICES.RES's directory, read the same way
// (offsets from the file's start, an entry below 2 bytes absent):
extern archive_entry voice_directory[voice_entry_count];
// Open from start-up until the stop; -1 while closed.
extern plat::file_handle sounds_res_file;
extern plat::file_handle voices_res_file;

// The sound memory block (null before start-up) and its two fill marks: the
// end of the fixed sounds and the end of the current location's sounds.
extern u8* sound_memory;
extern u8* sound_fill_fixed;
extern u8* sound_fill_location;
// SOUNDS.RES ids waiting to be loaded, first in front.
extern i32 sound_load_queue[sound_queue_capacity];
extern i32 sound_queue_length;

// The end of the sound memory; null before start-up.
u8* sound_memory_end();

// Start-up: opens both archives, reads and checks their directories. 1, or 0
// after exit_program (missing file, or an entry beyond the file's end).
i32 open_sound_archives();
// Reserves the sound memory: fill marks at its start, nothing loaded.
i32 reserve_sound_memory();
// Closes both archives where they are open.
void close_sound_archives();

// Reads entry `id` at `*fill` and moves the mark past it. An absent entry,
// an id outside the directory or an entry that does not fit in the sound
// memory is not loaded (its pointer stays as it was). 1 when loaded.
i32 load_sound_entry(i32 id, u8** fill);
// Loads entries first..last in id order at `*fill`, as load_sound_entry
// would one by one; entries that lie back to back in the file come in one
// read.
void load_sound_entries(i32 first, i32 last, u8** fill);
// Loads the fixed sounds at `sound_fill_fixed`, in id order: 0-27, then
// 40 + 6k + j for the creature kinds k = 0..7, j = 0..5.
void preload_fixed_sounds();
// Empties the sound memory: fill marks at its start, every pointer null.
void reset_sound_memory();
// Location sounds start again where the fixed sounds end. Every load of the
// fixed sounds ends with it, so that a sound queued before the next location
// entry never lands on a fixed sound.
void drop_location_sounds();
// Appends an id to the load queue; 0 (nothing queued) when it is full or the
// id is outside the directory.
i32 queue_sound_load(i32 id);
// Loads the first queued id at `sound_fill_location` and drops it from the
// queue. Does nothing on an empty queue.
void load_queued_sound();
