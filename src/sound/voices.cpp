#include "sound/voices.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "base/process.h"
#include "data/data_file.h"
#include "data/random.h"
#include "data/settings.h"
#include "data/sound_archive.h"
#include "data/units.h"
#include "sound/media.h"
#include "sound/sound.h"

i32 voice_handle = -1, speech_handle = -1;
plat::wave_format voice_formats[voice_format_limit];
i32 voice_format_count = 0;
i32 voice_format_map[voice_person_limit];
i32 dialogue_id = 0;

namespace {

constexpr plat::wave_format voice_format(u32 rate) { return {1, 1, rate, rate * 2, 2, 16}; }

// The voice-rate file line by line, as a text file is read: each line up to
// its first `voice_rate_line_limit` characters, the rest of a longer line
// dropped.
struct line_reader {
    plat::file_handle file;
    char chunk[512] = {};
    long length = 0, at = 0;
    bool ended = false;

    // -1 at the end of the file.
    int next_char() {
        if (at == length) {
            if (ended) return -1;
            length = plat::file_read(file, chunk, sizeof chunk);
            at = 0;
            if (length <= 0) {
                length = 0;
                ended = true;
                return -1;
            }
        }
        return static_cast<unsigned char>(chunk[at++]);
    }
    // False at the end of the file.
    bool read_line(char (&line)[voice_rate_line_limit + 1]) {
        int c = next_char();
        if (c < 0) return false;
        i32 n = 0;
        for (; c >= 0 && c != '\n'; c = next_char())
            if (n < voice_rate_line_limit) line[n++] = static_cast<char>(c);
        line[n] = 0;
        return true;
    }
};

// Reads one "%i" integer at `text`; false when none is there or it does not
// fit in 32 bits.
bool read_integer(const char*& text, i32& value) {
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 0);
    if (end == text || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<i32>(v);
    text = end;
    return true;
}

// The index of the format of `rate`, appending it (and setting it on the
// primary) when it is new. -1 when the primary refuses it, -2 when the table
// is full.
i32 format_of_rate(u32 rate) {
    for (i32 i = 0; i < voice_format_count; ++i)
        if (voice_formats[i].samples_per_second == rate) return i;
    if (voice_format_count == voice_format_limit) return -2;
    voice_formats[voice_format_count] = voice_format(rate);
    if (!plat::sound_set_primary_format(voice_formats[voice_format_count])) return -1;
    return voice_format_count++;
}

// The rate of a person's voice; 0 when no wave format can hold it.
u32 voice_rate(i32 offset) {
    const i64 rate = static_cast<i64>(normal_voice_rate) + offset;
    if (rate < 1 || rate > INT32_MAX) return 0;
    return static_cast<u32>(rate);
}

// Reads "person,offset" as "%i,%i" would (decimal, 0x hexadecimal, leading-0
// octal, a sign; the comma right after the person). False when the line does
// not hold two integers that fit in 32 bits.
bool parse_voice_rate_line(const char* line, i32& person, i32& offset) {
    i32 p = 0, d = 0;
    if (!read_integer(line, p) || *line != ',') return false;
    ++line;
    if (!read_integer(line, d)) return false;
    person = p;
    offset = d;
    return true;
}

// Reads the file's lines into the map; false when the primary refuses a rate.
bool read_voice_rates(plat::file_handle file) {
    line_reader reader{file};
    char line[voice_rate_line_limit + 1];
    while (reader.read_line(line)) {
        i32 person = 0, offset = 0;
        if (!parse_voice_rate_line(line, person, offset)) continue;
        const u32 rate = voice_rate(offset);
        if (person < 0 || person >= voice_person_limit || rate == 0) continue;
        const i32 format = format_of_rate(rate);
        if (format == -1) return false;
        if (format >= 0) voice_format_map[person] = format;
    }
    return true;
}

const plat::wave_format& format_of_person(i32 person) {
    const bool known = person >= 0 && person < voice_person_limit;
    return voice_formats[known ? voice_format_map[person] : 0];
}

// Counts a playing recording as the pool's last buffer; its handle, or -1
// when it could not be made. The caller has purged and checked the pool.
i32 keep_recording(const plat::wave_format& format, plat::file_handle file, const archive_entry& entry) {
    const plat::sound_buffer buffer = start_archive_buffer(format, file, entry, 0, false);
    return buffer ? keep_sound_buffer(buffer) : -1;
}

bool voice_entry_present(i32 id) {
    return id >= 0 && id < voice_entry_count && voice_directory[id].size >= sound_entry_min_size;
}

}  // namespace

i32 VELT_createwfss() {
    std::memset(voice_format_map, 0, sizeof voice_format_map);
    std::fill(std::begin(voice_formats), std::end(voice_formats), plat::wave_format{});
    voice_format_count = 1;
    voice_formats[0] = voice_format(normal_voice_rate);
    if (!plat::sound_set_primary_format(voice_formats[0])) return 0;
    char path[sizeof data_dir + 32];
    std::snprintf(path, sizeof path, "%s%s", data_dir, voice_rate_file_name);
    const plat::file_handle file = plat::file_open_read(path);
    if (file < 0) return 1;
    const bool read = read_voice_rates(file);
    plat::file_close(file);
    return read ? 1 : 0;
}

void play_unit_voice(unit* u) {
    if (u == nullptr || u == hero || !sound_output || !sound_on) return;
    const i32 entry = unit_voice_first + voice_entries_per_person * u->person_id + random_below(3);
    if (!sound_entry_present(entry)) return;
    purge_finished_sounds();
    // A reply never cuts off another one.
    if (sound_buffer_count >= sound_buffer_limit || voice_handle >= 1) return;
    const i32 handle = keep_recording(format_of_person(u->person_id), sounds_res_file, sound_directory[entry]);
    if (handle >= 1) voice_handle = handle;
}

void play_speech(i32 from_voices, i32 id) {
    if (!sound_output || !sound_on) return;
    if (from_voices ? !voice_entry_present(id) : !sound_entry_present(id)) return;
    if (voice_handle >= 1) stop_sound(voice_handle);
    if (speech_handle >= 1) stop_sound(speech_handle);
    purge_finished_sounds();
    if (sound_buffer_count >= sound_buffer_limit) return;
    const archive_entry& entry = from_voices ? voice_directory[id] : sound_directory[id];
    const plat::file_handle file = from_voices ? voices_res_file : sounds_res_file;
    const i32 handle = keep_recording(format_of_person(dialogue_id), file, entry);
    if (handle >= 1) speech_handle = handle;
}
