#include "data/sound_archive.h"

#include <cstring>

#include "data/data_file.h"
#include "data/pool.h"

archive_entry voice_directory[voice_entry_count];
plat::file_handle sounds_res_file = -1;
plat::file_handle voices_res_file = -1;
u8* sound_memory = nullptr;
u8* sound_fill_fixed = nullptr;
u8* sound_fill_location = nullptr;
i32 sound_load_queue[sound_queue_capacity];
i32 sound_queue_length = 0;

static_assert(sizeof voice_directory == 48000);

namespace {

// The fixed sounds: 0-27, then 40 + 6k + j for the creature kinds k = 0..7,
// j = 0..5.
constexpr i32 fixed_sound_last = 27;
constexpr i32 creature_sound_first = 40;
constexpr i32 creature_kinds = 8;
constexpr i32 sounds_per_creature = 6;
constexpr i32 creature_sound_last = creature_sound_first + creature_kinds * sounds_per_creature - 1;

// Every present entry must lie inside its file: the directory is the file's
// layout, and a file shorter than it is a data error found at start-up, not
// in the middle of a game.
bool directory_fits(const archive_entry* directory, i32 count, u32 file_length) {
    for (i32 id = 0; id < count; ++id) {
        const archive_entry& entry = directory[id];
        if (entry.size < sound_entry_min_size) continue;
        if (static_cast<u64>(entry.offset) + entry.size > file_length) return false;
    }
    return true;
}

// Opens one archive and reads its directory; 1, or 0 after exit_program.
i32 open_archive(const char* path, const char* shown_name, archive_entry* directory, i32 count,
                 plat::file_handle* out) {
    const plat::file_handle file = open_data_file(path);
    if (file < 0) return fail_unopened(file, shown_name);
    *out = file;
    const u32 bytes = static_cast<u32>(count) * sizeof(archive_entry);
    if (!read_exactly(file, directory, bytes) || !directory_fits(directory, count, data_file_length(file)))
        return fail_bad_file(shown_name);
    return 1;
}

// Whether entry `id` can be loaded at `at`: it holds a recording, the
// archive is open and the entry fits the sound memory from there.
bool entry_fits(i32 id, const u8* at) {
    if (!sound_entry_present(id) || sound_memory == nullptr || sounds_res_file < 0) return false;
    return at >= sound_memory && at <= sound_memory_end() &&
           sound_directory[id].size <= static_cast<u32>(sound_memory_end() - at);
}

// The entries from `first` on, up to `last`, that lie back to back in the
// file and would be loaded one after the other from `at`. Absent entries
// take no room and are passed over.
struct entry_run {
    i32 after;    // the id after the run
    i32 entries;  // the entries it loads
    u32 offset;   // in the file
    u32 bytes;
};
entry_run back_to_back_entries(i32 first, i32 last, const u8* at) {
    entry_run run{first, 0, 0, 0};
    u64 end_in_file = 0;
    for (; run.after <= last; ++run.after) {
        const i32 id = run.after;
        if (!sound_entry_present(id)) continue;
        const archive_entry& entry = sound_directory[id];
        if (!entry_fits(id, at + run.bytes) || (run.entries > 0 && entry.offset != end_in_file)) break;
        if (run.entries == 0) run.offset = entry.offset;
        end_in_file = static_cast<u64>(entry.offset) + entry.size;
        run.bytes += entry.size;
        ++run.entries;
    }
    return run;
}

}  // namespace

u8* sound_memory_end() { return sound_memory ? sound_memory + sound_memory_size : nullptr; }

i32 open_sound_archives() {
    if (!open_archive(sounds_res_name, "SOUNDS.RES", sound_directory, sound_entry_count, &sounds_res_file))
        return 0;
    return open_archive(voices_res_name, "VOICES.RES", voice_directory, voice_entry_count, &voices_res_file);
}

i32 reserve_sound_memory() {
    const i32 handle = reserve_startup_block(sound_memory_size);
    if (handle < 0) return 0;
    sound_memory = pool_address(handle);
    reset_sound_memory();
    return 1;
}

void close_sound_archives() {
    if (sounds_res_file >= 0) plat::file_close(sounds_res_file);
    if (voices_res_file >= 0) plat::file_close(voices_res_file);
    sounds_res_file = voices_res_file = -1;
    // The sound memory goes with the pool.
    sound_memory = sound_fill_fixed = sound_fill_location = nullptr;
    std::memset(sound_pointers, 0, sizeof sound_pointers);
    sound_queue_length = 0;
}

i32 load_sound_entry(i32 id, u8** fill) {
    u8* at = *fill;
    if (!entry_fits(id, at)) return 0;
    const u32 size = sound_directory[id].size;
    if (!read_exactly_at(sounds_res_file, sound_directory[id].offset, at, size)) return 0;
    sound_pointers[id] = at;
    *fill = at + size;
    return 1;
}

void load_sound_entries(i32 first, i32 last, u8** fill) {
    i32 id = first;
    while (id <= last) {
        const entry_run run = back_to_back_entries(id, last, *fill);
        // A lone entry, or a file that came short since the start: one entry
        // at a time, each loaded or left as it is.
        if (run.entries < 2 || !read_exactly_at(sounds_res_file, run.offset, *fill, run.bytes)) {
            load_sound_entry(id++, fill);
            continue;
        }
        for (; id < run.after; ++id) {
            if (!sound_entry_present(id)) continue;
            sound_pointers[id] = *fill;
            *fill += sound_directory[id].size;
        }
    }
}

void preload_fixed_sounds() {
    load_sound_entries(0, fixed_sound_last, &sound_fill_fixed);
    load_sound_entries(creature_sound_first, creature_sound_last, &sound_fill_fixed);
}

void reset_sound_memory() {
    sound_fill_fixed = sound_fill_location = sound_memory;
    std::memset(sound_pointers, 0, sizeof sound_pointers);
}

void drop_location_sounds() { sound_fill_location = sound_fill_fixed; }

i32 queue_sound_load(i32 id) {
    if (id < 0 || id >= sound_entry_count) return 0;
    if (sound_queue_length < 0 || sound_queue_length >= sound_queue_capacity) return 0;
    sound_load_queue[sound_queue_length++] = id;
    return 1;
}

void load_queued_sound() {
    if (sound_queue_length <= 0) return;
    if (sound_queue_length > sound_queue_capacity) sound_queue_length = sound_queue_capacity;
    const i32 id = sound_load_queue[0];
    --sound_queue_length;
    std::memmove(sound_load_queue, sound_load_queue + 1, sizeof(i32) * static_cast<u32>(sound_queue_length));
    load_sound_entry(id, &sound_fill_location);
}
