#pragma once
// The sound output and the sound effects. Sound is optional: without an output
// every routine returns at once and the game runs silent.
//
// Effects, unit voices and speech share one pool of live one-shot buffers,
// packed from the front. A buffer's handle is its 1-based position when it was
// made; removing an earlier buffer moves the later ones down, and only
// `voice_handle` and `speech_handle` follow that move.
#include "base/types.h"
#include "platform/platform.h"

struct archive_entry;

using sound_handle = i32;  // 0 = not played
using sound_id = i32;      // entry of SOUNDS.RES

constexpr i32 sound_buffer_limit = 45;
// Quieter requests than this are not worth a buffer.
constexpr i32 sound_volume_floor = -4000;
constexpr i32 effect_format_count = 3;

// The output device and its primary buffer: 1 while open.
extern u8 sound_output;
extern u8 sound_primary;

extern const plat::wave_format music_format;
// Normal pitch, lower pitch, higher pitch.
extern const plat::wave_format effect_formats[effect_format_count];

extern plat::sound_buffer sound_buffers[sound_buffer_limit];
extern i32 sound_buffer_count;

// Opens the output and sets the primary formats; 1, or 0 without sound.
i32 open_sound(plat::window_handle window);
// Stops every sound and the music and releases the output.
void close_sound();
// Stops and releases every live buffer, last first.
void stop_all_sounds();
// Plays a loaded effect at a volume (hundredths of a decibel, 0 full) and pan
// (-10000 left to 10000 right), repeating while `loop` is not 0. Returns its
// handle, or 0 when refused or when the buffer could not be made.
sound_handle play_sound(sound_id id, i32 volume, i32 pan, i32 loop);
// 1 when the buffer at position h reports that it plays, else 0.
i32 sound_is_playing(sound_handle h);
// Stops and releases the buffer at position h.
void stop_sound(sound_handle h);

// A playing buffer, centred, holding an archive entry's recording read
// straight from `file`; 0, with nothing left behind, when it cannot be made,
// read whole or played.
plat::sound_buffer start_archive_buffer(const plat::wave_format& format, plat::file_handle file,
                                        const archive_entry& entry, i32 volume, bool loop);

// Releases every buffer that has finished (or cannot tell), moving the later
// ones down. Done before every new buffer is counted.
void purge_finished_sounds();
// Counts a playing buffer as the last of the pool; returns its handle. The
// caller has purged and checked that the pool is not full.
sound_handle keep_sound_buffer(plat::sound_buffer buffer);
