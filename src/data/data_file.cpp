/*
 * Opens and reads data files named under data_dir, reads front to back through data_reader's
 * buffer, turns data errors into a fatal stop through exit_program, and reserves pool blocks for
 * start-up data. A replacement file goes through a ".new" temporary that is renamed over the old
 * file. The functions that build a path leave it in the shared text_buffer, so the next such call
 * overwrites it.
 */
#include "data/data_file.h"

#include <cstdio>
#include <cstring>

#include "base/process.h"
#include "data/pool.h"

plat::file_handle open_data_file(const char* name) {
    std::snprintf(text_buffer, sizeof text_buffer, "%s%s", data_dir, name);
    return plat::file_open_read(text_buffer);
}

bool data_file_absent(const char* name) {
    std::snprintf(text_buffer, sizeof text_buffer, "%s%s", data_dir, name);
    return plat::file_absent(text_buffer);
}

u32 data_file_length(plat::file_handle file) {
    const long length = plat::file_length(file);
    // A failed length call and an empty file both give 0, and a length beyond 32 bits is held at
    // 0xFFFFFFFF.
    if (length <= 0) return 0;
    return length > 0xFFFFFFFFL ? 0xFFFFFFFFu : static_cast<u32>(length);
}

bool read_exactly(plat::file_handle file, void* buffer, u32 bytes) {
    if (bytes == 0) return true;
    // A short read counts as failure, and the buffer may then hold part of the bytes.
    return plat::file_read(file, buffer, bytes) == static_cast<long>(bytes);
}

bool read_u32(plat::file_handle file, u32* value) { return read_exactly(file, value, sizeof *value); }

bool read_at(plat::file_handle file, u32 offset, void* buffer, u32 bytes) {
    // The sum is taken in 64 bits, so an offset near 0xFFFFFFFF plus the byte count cannot wrap
    // round and pass the check; a length of 0 from an error fails every non-empty request.
    if (static_cast<u64>(offset) + bytes > data_file_length(file)) return false;
    return plat::file_seek(file, static_cast<long>(offset)) && read_exactly(file, buffer, bytes);
}

bool read_exactly_at(plat::file_handle file, u32 offset, void* buffer, u32 bytes) {
    if (bytes == 0) return true;
    return plat::file_read_at(file, static_cast<long>(offset), buffer, bytes) == static_cast<long>(bytes);
}

bool data_reader::read(void* out, u32 bytes) {
    u8* to = static_cast<u8*>(out);
    while (bytes > 0) {
        if (next == filled) {
            // What the buffer cannot hold goes straight to its place.
            if (bytes >= sizeof buffer) {
                if (!read_exactly(file, to, bytes)) return false;
                position += bytes;
                return true;
            }
            // Any positive count refills the buffer, even a short one; only 0 or an error ends the
            // read, and `position` already counts what was copied before.
            const long got = plat::file_read(file, buffer, sizeof buffer);
            if (got <= 0) return false;
            filled = static_cast<u32>(got);
            next = 0;
        }
        const u32 take = bytes < filled - next ? bytes : filled - next;
        std::memcpy(to, buffer + next, take);
        next += take;
        to += take;
        bytes -= take;
        position += take;
    }
    return true;
}

bool data_reader::skip(u32 bytes) {
    // filled - next is what still waits in the buffer, so a skip that fits only moves the cursor.
    if (bytes <= filled - next) {
        next += bytes;
        position += bytes;
        return true;
    }
    // Otherwise the buffered bytes are dropped and the file is positioned at `position`, taken as
    // an absolute offset.
    position += bytes;
    filled = next = 0;
    return plat::file_seek(file, static_cast<long>(position));
}

i32 fail_data(const char* message) {
    // exit_program copies the text into exit_message, cut at 255 bytes, so the callers' stack
    // buffers may end afterwards.
    exit_program(message, exit_code_fatal);
    return 0;
}

i32 fail_naming_file(const char* message, const char* name) {
    char text[200];
    std::snprintf(text, sizeof text, "%s (%s)", message, name);
    return fail_data(text);
}

i32 fail_missing_file(const char* name) {
    char message[160];
    std::snprintf(message, sizeof message, "No file %s", name);
    return fail_data(message);
}

i32 fail_bad_file(const char* name) {
    char message[160];
    std::snprintf(message, sizeof message, "Bad file %s", name);
    return fail_data(message);
}

i32 fail_unopened(plat::file_handle result, const char* name) {
    return result == plat::file_not_regular ? fail_bad_file(name) : fail_missing_file(name);
}

namespace {

// temp is path plus ".new", which is why it has 10 more bytes; snprintf cuts a name that is too
// long instead of overrunning.
struct aside_paths {
    char path[600];
    char temp[610];
    explicit aside_paths(const char* name) {
        std::snprintf(path, sizeof path, "%s%s", data_dir, name);
        std::snprintf(temp, sizeof temp, "%s.new", path);
    }
};

}  // namespace

bool write_data_file_aside(const char* name, const void* bytes, u32 size) {
    const aside_paths p(name);
    // A temporary left by a run that stopped half-way goes first.
    plat::file_remove(p.temp);
    const plat::file_handle file = plat::file_create_new(p.temp);
    if (file < 0) return false;
    // The sync comes before the close, so the rename never puts an unflushed file in place; a
    // short write or a failed sync removes the temporary.
    const bool written = plat::file_write(file, bytes, size) == static_cast<long>(size) && plat::file_sync(file);
    plat::file_close(file);
    if (!written) plat::file_remove(p.temp);
    return written;
}

bool put_data_file_in_place(const char* name) {
    const aside_paths p(name);
    // On failure the temporary goes as well, so no stale ".new" is left for the next write.
    if (plat::file_rename(p.temp, p.path)) return true;
    plat::file_remove(p.temp);
    return false;
}

void drop_data_file_aside(const char* name) { plat::file_remove(aside_paths(name).temp); }

bool replace_data_file(const char* name, const void* bytes, u32 size) {
    return write_data_file_aside(name, bytes, size) && put_data_file_in_place(name);
}

i32 reserve_startup_block(u32 bytes) {
    // Sizes go up to a multiple of 4 so that every start-up block starts
    // aligned for the 16- and 32-bit values in it; this also keeps a block of
    // 0 bytes, which would read as a free handle, from being made.
    const u32 rounded = bytes > 0xFFFFFFF0u ? bytes : ((bytes + 3) & ~3u) + (bytes == 0 ? 4 : 0);
    // Following the rounding above, 5 bytes become 8, 8 stays 8 and 0 becomes 4; a size above
    // 0xFFFFFFF0 is passed on unrounded, since adding 3 could wrap it to a small size.
    const i32 handle = pool_alloc(rounded);
    // The negative handle is still returned after the stop, and callers test it.
    if (handle < 0) fail_data("Not enough memory for the game data");
    return handle;
}
