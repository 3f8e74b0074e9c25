/*
 * Holds the SOUNDS.RES directory and each loaded entry's address, asserting the directory is 32000
 * bytes.
 */
#include "data/sound_memory.h"

archive_entry sound_directory[sound_entry_count];
u8* sound_pointers[sound_entry_count];

static_assert(sound_directory_bytes == 32000 && sizeof sound_directory == sound_directory_bytes);
