// Files for both backends: game paths use backslashes and upper-case names;
// the host folder may hold the same names in another case.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/file_faults.h"
#include "platform/memory_files.h"
#include "platform/platform.h"

namespace plat {
namespace {

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// Finds `name` in `folder` ("" = the working folder) ignoring case; an exact
// match wins. Returns the name as it stands on disk, or `name` when absent.
std::string find_in_folder(const std::string& folder, const std::string& name) {
    struct stat st;
    if (name == ".." || ::stat(join(folder, name).c_str(), &st) == 0) return name;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return name;
    std::string found = name;
    while (dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// The host path of a game path: backslashes become slashes and each name is
// looked up without regard to case. Names not on disk yet (a file about to be
// created) are kept as written.
std::string host_path(const char* path) {
    std::string rest(path);
    for (char& c : rest)
        if (c == '\\') c = '/';
    // A path that is there as written needs no search: every name on it is
    // its own exact match.
    struct stat st;
    if (!rest.empty() && ::stat(rest.c_str(), &st) == 0) return rest;
    std::string result = !rest.empty() && rest[0] == '/' ? "/" : "";
    std::size_t pos = 0;
    while (pos < rest.size()) {
        std::size_t slash = rest.find('/', pos);
        if (slash == std::string::npos) slash = rest.size();
        const std::string part = rest.substr(pos, slash - pos);
        pos = slash + 1;
        if (part.empty() || part == ".") continue;
        result = join(result, find_in_folder(result, part));
    }
    return result;
}

// How many of `bytes` bytes a write at the file's position may put on the
// disk before an injected full disk or size limit stops it.
std::size_t writable_bytes(int file, std::size_t bytes) {
    const file_faults& faults = injected_file_faults();
    std::size_t allowed = bytes < faults.disk_space ? bytes : faults.disk_space;
    if (faults.file_size_limit != file_faults::no_limit) {
        const off_t position = ::lseek(file, 0, SEEK_CUR);
        const std::size_t at = position < 0 ? 0 : static_cast<std::size_t>(position);
        const std::size_t room = at < faults.file_size_limit ? faults.file_size_limit - at : 0;
        if (room < allowed) allowed = room;
    }
    return allowed;
}

}  // namespace

file_faults& injected_file_faults() {
    static file_faults faults;
    return faults;
}

bool resolve_path(const char* path, char* out, std::size_t out_size) {
    const std::string host = host_path(path);
    if (host.size() + 1 > out_size) return false;
    std::memcpy(out, host.c_str(), host.size() + 1);
    return true;
}

bool full_path(const char* path, char* out, std::size_t out_size) {
    const std::string host = host_path(path);
    char* absolute = ::realpath(host.empty() ? "." : host.c_str(), nullptr);
    if (!absolute) return false;
    const std::size_t length = std::strlen(absolute);
    const bool fits = length + 1 <= out_size;
    if (fits) std::memcpy(out, absolute, length + 1);
    std::free(absolute);
    return fits;
}

file_handle file_open_read(const char* path) {
    const file_handle in_memory = memory_files::open(path);
    if (in_memory >= 0) return in_memory;
    // Opened without waiting, so that a named pipe cannot hold up the game
    // until something writes to it; the file is then checked before use.
    const int file = ::open(host_path(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) return -1;
    struct stat st;
    if (::fstat(file, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(file);
        return file_not_regular;
    }
    const int flags = ::fcntl(file, F_GETFL);
    if (flags >= 0) ::fcntl(file, F_SETFL, flags & ~O_NONBLOCK);
    return file;
}

bool file_absent(const char* path) {
    struct stat st;
    if (::lstat(host_path(path).c_str(), &st) == 0) return false;
    return errno == ENOENT || errno == ENOTDIR;
}

file_handle file_create(const char* path) {
    return ::open(host_path(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

file_handle file_create_new(const char* path) {
    return ::open(host_path(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

long file_read(file_handle file, void* buffer, std::size_t bytes) {
    if (memory_files::is_handle(file)) return memory_files::read(file, buffer, bytes);
    std::size_t got = 0;
    while (got < bytes) {
        const ssize_t n = ::read(file, static_cast<char*>(buffer) + got, bytes - got);
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<long>(got);
}

long file_read_at(file_handle file, long offset, void* buffer, std::size_t bytes) {
    if (memory_files::is_handle(file)) return memory_files::read_at(file, offset, buffer, bytes);
    if (offset < 0) return -1;
    std::size_t got = 0;
    while (got < bytes) {
        const off_t at = offset + static_cast<off_t>(got);
        const ssize_t n = ::pread(file, static_cast<char*>(buffer) + got, bytes - got, at);
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<long>(got);
}

long file_read_spans(file_handle file, const file_span* spans, int count) {
    long total = 0;
    if (memory_files::is_handle(file)) {
        for (int i = 0; i < count; ++i) {
            const long n = memory_files::read(file, spans[i].buffer, spans[i].bytes);
            if (n < 0) return -1;
            total += n;
        }
        return total;
    }
    // The system takes a bounded number of spans a request; a short read goes
    // on from where it stopped.
    constexpr int batch = 16;
    int next = 0;           // the first span not read whole
    std::size_t done = 0;   // the bytes of it read so far
    while (next < count) {
        iovec parts[batch];
        int n = 0;
        for (; n < batch && next + n < count; ++n) {
            const std::size_t skip = n == 0 ? done : 0;
            parts[n] = {static_cast<char*>(spans[next + n].buffer) + skip, spans[next + n].bytes - skip};
        }
        const ssize_t got = ::readv(file, parts, n);
        if (got < 0) return -1;
        if (got == 0) break;
        total += got;
        std::size_t left = done + static_cast<std::size_t>(got);
        while (next < count && left >= spans[next].bytes) left -= spans[next++].bytes;
        done = left;
    }
    return total;
}

long file_write(file_handle file, const void* buffer, std::size_t bytes) {
    if (memory_files::is_handle(file)) return -1;
    // A full disk or a size limit takes what fits and then refuses the rest,
    // as the system's own write does.
    const std::size_t allowed = writable_bytes(file, bytes);
    std::size_t put = 0;
    while (put < allowed) {
        const ssize_t n = ::write(file, static_cast<const char*>(buffer) + put, allowed - put);
        if (n <= 0) return -1;
        put += static_cast<std::size_t>(n);
    }
    file_faults& faults = injected_file_faults();
    if (faults.disk_space != file_faults::no_limit) faults.disk_space -= put;
    return put < bytes ? -1 : static_cast<long>(put);
}

bool file_seek(file_handle file, long offset) {
    if (memory_files::is_handle(file)) return memory_files::seek(file, offset);
    return offset >= 0 && ::lseek(file, offset, SEEK_SET) == offset;
}

long file_length(file_handle file) {
    if (memory_files::is_handle(file)) return memory_files::length(file);
    struct stat st;
    if (::fstat(file, &st) != 0) return -1;
    return static_cast<long>(st.st_size);
}

bool file_sync(file_handle file) {
    return !memory_files::is_handle(file) && !injected_file_faults().fail_sync && ::fsync(file) == 0;
}

void file_close(file_handle file) {
    if (memory_files::is_handle(file)) memory_files::close(file);
    else if (file >= 0) ::close(file);
}

bool file_rename(const char* from, const char* to) {
    if (injected_file_faults().fail_rename) return false;
    return std::rename(host_path(from).c_str(), host_path(to).c_str()) == 0;
}

bool file_remove(const char* path) { return ::unlink(host_path(path).c_str()) == 0; }

}  // namespace plat
