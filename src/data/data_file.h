#pragma once
// Reading the data files: every file is a raw little-endian memory image
// named relative to `data_dir`. A file that is shorter than its layout stops
// the program with a message naming it, like a missing one.
#include "base/types.h"
#include "platform/platform.h"

// Opens data_dir + name for reading; -1 when it is not there,
// plat::file_not_regular when the name is no regular file (a folder, a named
// pipe). The full path is left in `text_buffer`.
plat::file_handle open_data_file(const char* name);
// Whether nothing by that name is in the data folder, as against a name that
// is there but cannot be opened.
bool data_file_absent(const char* name);
// The file's length in bytes, 0 on error.
u32 data_file_length(plat::file_handle file);
// Reads exactly `bytes` bytes; false when the file ends first.
bool read_exactly(plat::file_handle file, void* buffer, u32 bytes);
bool read_u32(plat::file_handle file, u32* value);
// Reads `bytes` bytes at `offset`; false when they do not all lie in the file.
bool read_at(plat::file_handle file, u32 offset, void* buffer, u32 bytes);
// The same in one request that leaves the file's position alone; the buffer
// may hold part of the bytes when false.
bool read_exactly_at(plat::file_handle file, u32 offset, void* buffer, u32 bytes);
// Reads the spans one after the other from the file's position, in one
// request; false when the file ends first.
template <std::size_t N>
bool read_spans(plat::file_handle file, const plat::file_span (&spans)[N]) {
    u64 total = 0;
    for (const plat::file_span& span : spans) total += span.bytes;
    return plat::file_read_spans(file, spans, static_cast<int>(N)) == static_cast<long>(total);
}

// exit_program with the message and code 0x10; returns 0 for the caller to
// hand on.
i32 fail_data(const char* message);
// `message` + " (" + name + ")": a stop whose own text does not name the
// file it could not read.
i32 fail_naming_file(const char* message, const char* name);
// "No file " + name: a file the game cannot start without is missing.
i32 fail_missing_file(const char* name);
// "Bad file " + name: the file is shorter than its layout or names bytes
// beyond its end, or the name is no regular file.
i32 fail_bad_file(const char* name);
// A file the game cannot start without could not be opened (`result` of the
// open): "Bad file " + name when the name is no regular file, else
// "No file " + name.
i32 fail_unopened(plat::file_handle result, const char* name);
// Reserves a start-up block of at least `bytes` bytes, starting 4-aligned;
// -1 after exit_program when the pool has no room for it.
i32 reserve_startup_block(u32 bytes);

// Writes data_dir + name whole so that a failure never destroys the old file:
// the bytes go to a temporary file beside it ("<name>.new"), which takes the
// old file's place in one step only once it was written and put on the disk.
// A link by the file's name is replaced, not written through. False when the
// file could not be written; the old one then stands as it was.
bool replace_data_file(const char* name, const void* bytes, u32 size);
// The two halves of replace_data_file, for files that are replaced together:
// every temporary is written first, and only then put in place.
// False when the temporary could not be written whole (none is left then).
bool write_data_file_aside(const char* name, const void* bytes, u32 size);
// The temporary takes the old file's place; false when it cannot (the
// temporary is then removed and the old file stands).
bool put_data_file_in_place(const char* name);
// Removes a temporary that was written but is not wanted any more.
void drop_data_file_aside(const char* name);

// Reads an open data file front to back through a buffer of its own, so
// that many small reads cost few calls on the system. It starts where the
// file stands and keeps the position from then on.
struct data_reader {
    explicit data_reader(plat::file_handle f) : file(f) {}
    // Exactly `bytes` bytes; false when the file ends first.
    bool read(void* out, u32 bytes);
    // Passes over `bytes` bytes; false when the file cannot be positioned.
    bool skip(u32 bytes);

    plat::file_handle file;
    u32 position = 0;  // bytes read or passed over
    u32 filled = 0, next = 0;
    u8 buffer[16384];
};

// Closes the file when it goes out of scope, so an early return on a data
// error leaves nothing open.
struct scoped_file {
    plat::file_handle handle;
    explicit scoped_file(plat::file_handle h) : handle(h) {}
    ~scoped_file() {
        if (handle >= 0) plat::file_close(handle);
    }
    scoped_file(const scoped_file&) = delete;
    scoped_file& operator=(const scoped_file&) = delete;
};
