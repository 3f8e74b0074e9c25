#include "platform/memory_files.h"

#include <cstring>

namespace plat {
namespace {

// Nothing here takes memory from the heap: a fuzzer counts what a run takes
// and does not give back as a leak to look into.
constexpr int file_capacity = 16;
constexpr std::size_t path_capacity = 512;

struct memory_file {
    char path[path_capacity];  // as normalise() leaves it
    const unsigned char* bytes;
    std::size_t size;
};

struct open_memory_file {
    bool used = false;
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;
};

memory_file files[file_capacity];
int file_count = 0;
open_memory_file handles[memory_files::handle_count];

// Game paths name the same file with either slash and in any case. False
// when the path is too long for a memory file.
bool normalise(const char* path, char (&out)[path_capacity]) {
    std::size_t n = 0;
    for (; path[n] != '\0'; ++n) {
        if (n + 1 == path_capacity) return false;
        char c = path[n];
        if (c == '\\') c = '/';
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        out[n] = c;
    }
    out[n] = '\0';
    return true;
}

memory_file* find(const char (&key)[path_capacity]) {
    for (int i = 0; i < file_count; ++i)
        if (std::strcmp(files[i].path, key) == 0) return &files[i];
    return nullptr;
}

open_memory_file* handle_of(file_handle file) {
    if (!memory_files::is_handle(file)) return nullptr;
    open_memory_file& h = handles[file - memory_files::first_handle];
    return h.used ? &h : nullptr;
}

// Up to `bytes` bytes from offset `at` on; fewer at the end of the file.
std::size_t copy_out(const open_memory_file& h, std::size_t at, void* buffer, std::size_t bytes) {
    const std::size_t left = at < h.size ? h.size - at : 0;
    const std::size_t n = bytes < left ? bytes : left;
    if (n != 0) std::memcpy(buffer, h.bytes + at, n);
    return n;
}

}  // namespace

bool memory_file_set(const char* path, const void* bytes, std::size_t size) {
    char key[path_capacity];
    if (!normalise(path, key)) return false;
    memory_file* f = find(key);
    if (!f) {
        if (file_count == file_capacity) return false;
        f = &files[file_count++];
        std::memcpy(f->path, key, sizeof key);
    }
    f->bytes = static_cast<const unsigned char*>(bytes);
    f->size = size;
    return true;
}

void memory_files_clear() { file_count = 0; }

namespace memory_files {

file_handle open(const char* path) {
    char key[path_capacity];
    if (file_count == 0 || !normalise(path, key)) return -1;
    const memory_file* f = find(key);
    if (!f) return -1;
    for (int i = 0; i < handle_count; ++i) {
        if (handles[i].used) continue;
        handles[i] = {true, f->bytes, f->size, 0};
        return first_handle + i;
    }
    return -1;
}

long read(file_handle file, void* buffer, std::size_t bytes) {
    open_memory_file* h = handle_of(file);
    if (!h) return -1;
    const std::size_t n = copy_out(*h, h->position, buffer, bytes);
    h->position += n;
    return static_cast<long>(n);
}

long read_at(file_handle file, long offset, void* buffer, std::size_t bytes) {
    const open_memory_file* h = handle_of(file);
    if (!h || offset < 0) return -1;
    return static_cast<long>(copy_out(*h, static_cast<std::size_t>(offset), buffer, bytes));
}

bool seek(file_handle file, long offset) {
    open_memory_file* h = handle_of(file);
    if (!h || offset < 0) return false;
    h->position = static_cast<std::size_t>(offset);
    return true;
}

long length(file_handle file) {
    const open_memory_file* h = handle_of(file);
    return h ? static_cast<long>(h->size) : -1;
}

void close(file_handle file) {
    if (open_memory_file* h = handle_of(file)) *h = {};
}

}  // namespace memory_files
}  // namespace plat
