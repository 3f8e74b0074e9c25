#include "sound/sound_output.h"

#include <cstring>

#include "data/data_file.h"
#include "data/random.h"
#include "data/settings.h"
#include "data/sprite_cache.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "sound/sound_memory.h"
#include "sound/voices.h"

namespace {

constexpr plat::wave_format mono_16(u32 rate) { return {1, 1, rate, rate * 2, 2, 16}; }

}  // namespace

u8 sound_output = 0;
u8 sound_primary = 0;

const plat::wave_format music_format{1, 2, 44100, 176400, 4, 16};
const plat::wave_format effect_formats[effect_format_count]{mono_16(22050), mono_16(19050), mono_16(25050)};

plat::sound_buffer sound_buffers[sound_buffer_limit];
i32 sound_buffer_count = 0;

namespace {

// A handle kept across the removal of the buffer at `removed`: the removed
// buffer's handle is gone, later ones move down with their buffers.
void follow_removal(i32& handle, i32 removed) {
    if (handle == removed) handle = -1;
    else if (handle > removed) --handle;
}

void remove_buffer_at(i32 index) {
    plat::sound_release_buffer(sound_buffers[index]);
    for (i32 i = index; i + 1 < sound_buffer_count; ++i) sound_buffers[i] = sound_buffers[i + 1];
    --sound_buffer_count;
    sound_buffers[sound_buffer_count] = 0;
    follow_removal(voice_handle, index + 1);
    follow_removal(speech_handle, index + 1);
}

// Effects that sound the same every time play at one of three rates.
bool has_pitch_variants(sound_id id) {
    if (id >= 40 && id < 1200) return true;
    return id == 3 || id == 7 || id == 18 || id == 19 || id == 21;
}

bool set_primary_formats() {
    if (!plat::sound_set_primary_format(music_format)) return false;
    for (const plat::wave_format& format : effect_formats)
        if (!plat::sound_set_primary_format(format)) return false;
    return true;
}

// Where a recording comes from: memory already loaded, or an archive entry
// read straight into the buffer.
struct recording_source {
    const u8* memory;
    plat::file_handle file;
    const archive_entry* entry;
};

// A playing buffer holding the recording, or 0; nothing is left behind on
// failure, and a recording that cannot be read whole is not played as noise.
plat::sound_buffer start_buffer(const plat::wave_format& format, const recording_source& source, u32 bytes,
                                i32 volume, i32 pan, bool loop) {
    const plat::sound_buffer buffer = plat::sound_create_buffer(format, bytes);
    if (!buffer) return 0;
    void* memory = plat::sound_lock(buffer, bytes);
    if (!memory) {
        plat::sound_release_buffer(buffer);
        return 0;
    }
    bool filled = true;
    if (source.memory != nullptr) std::memcpy(memory, source.memory, bytes);
    else filled = read_exactly_at(source.file, source.entry->offset, memory, bytes);
    plat::sound_unlock(buffer);
    plat::sound_set_pan(buffer, pan);
    plat::sound_set_volume(buffer, volume);
    if (!filled || !plat::sound_play(buffer, loop)) {
        plat::sound_release_buffer(buffer);
        return 0;
    }
    return buffer;
}

}  // namespace

plat::sound_buffer start_archive_buffer(const plat::wave_format& format, plat::file_handle file,
                                        const archive_entry& entry, i32 volume, bool loop) {
    return start_buffer(format, {nullptr, file, &entry}, entry.size, volume, 0, loop);
}

i32 open_sound(plat::window_handle /*window*/) {
    sound_output = 0;
    sound_primary = 0;
    music_buffer = 0;
    sound_buffer_count = 0;
    if (!plat::sound_create()) return 0;
    sound_output = 1;
    // The output is the program's alone, so the primary buffer's format may be set.
    if (!plat::sound_create_primary()) {
        close_sound();
        return 0;
    }
    sound_primary = 1;
    if (!set_primary_formats()) {
        close_sound();
        return 0;
    }
    VELT_createwfss();  // without voice formats every voice speaks at the normal rate
    return 1;
}

void close_sound() {
    stop_all_sounds();
    stop_music();
    if (!sound_output) return;
    if (sound_primary) plat::sound_release_primary();
    sound_primary = 0;
    plat::sound_release();
    sound_output = 0;
}

void stop_all_sounds() {
    for (i32 i = sound_buffer_count - 1; i >= 0; --i) {
        plat::sound_stop(sound_buffers[i]);
        plat::sound_release_buffer(sound_buffers[i]);
        sound_buffers[i] = 0;
    }
    sound_buffer_count = 0;
}

void purge_finished_sounds() {
    i32 i = 0;
    while (i < sound_buffer_count) {
        u32 status = 0;
        if (plat::sound_get_status(sound_buffers[i], status) && (status & plat::SOUND_STATUS_PLAYING)) ++i;
        else remove_buffer_at(i);
    }
}

sound_handle keep_sound_buffer(plat::sound_buffer buffer) {
    sound_buffers[sound_buffer_count++] = buffer;
    return sound_buffer_count;
}

sound_handle play_sound(sound_id id, i32 volume, i32 pan, i32 loop) {
    if (!sound_output || !sound_on || volume < sound_volume_floor) return 0;
    if (!sound_entry_present(id) || !sound_pointers[id]) return 0;
    purge_finished_sounds();
    if (sound_buffer_count >= sound_buffer_limit) return 0;
    const i32 variant = has_pitch_variants(id) ? random_next() % effect_format_count : 0;
    const plat::sound_buffer buffer =
        start_buffer(effect_formats[variant], {sound_pointers[id], -1, nullptr}, sound_directory[id].size, volume, pan,
                     loop != 0);
    if (!buffer) return 0;
    return keep_sound_buffer(buffer);
}

i32 sound_is_playing(sound_handle h) {
    if (!sound_output) return 0;
    // A handle outside the pool names no buffer (it may be left over from a
    // pool that was emptied at once).
    if (h < 1 || h > sound_buffer_count) return 0;
    u32 status = 0;
    if (!plat::sound_get_status(sound_buffers[h - 1], status)) return 0;
    return (status & plat::SOUND_STATUS_PLAYING) ? 1 : 0;
}

void stop_sound(sound_handle h) {
    if (!sound_output) return;
    if (voice_handle == h) voice_handle = -1;
    if (speech_handle == h) speech_handle = -1;
    if (h < 1 || h > sound_buffer_count) return;  // stale: nothing there any more
    plat::sound_stop(sound_buffers[h - 1]);
    remove_buffer_at(h - 1);
}
