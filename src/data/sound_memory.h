#pragma once
// The directory of SOUNDS.RES and where each loaded effect lies in memory.
// The start-up loader fills both; the effects read them.
#include "base/types.h"
#include "data/sprite_cache.h"

constexpr i32 sound_entry_count = 4000;
constexpr u32 sound_directory_bytes = sound_entry_count * sizeof(archive_entry);
// An entry smaller than this holds no recording.
constexpr u32 sound_entry_min_size = 2;

// SOUNDS.RES entry by sound id: file offset and size in bytes.
extern archive_entry sound_directory[sound_entry_count];
// The address of each loaded entry in the sound memory block; null while it
// is not loaded.
extern u8* sound_pointers[sound_entry_count];

// Whether `id` names an entry that holds a recording; an id outside the
// directory names none.
inline bool sound_entry_present(i32 id) {
    return id >= 0 && id < sound_entry_count && sound_directory[id].size >= sound_entry_min_size;
}
