#pragma once
// The platform layer's in-memory files (see memory_file_set in platform.h):
// the file functions hand a handle from this range to these instead of the
// operating system.
#include <cstddef>

#include "platform/platform.h"

namespace plat::memory_files {

// Far above any descriptor the system gives out.
constexpr file_handle first_handle = 0x40000000;
constexpr int handle_count = 64;

inline bool is_handle(file_handle file) { return file >= first_handle && file < first_handle + handle_count; }

// A handle on the memory file standing for `path`; -1 when none does, or
// when every handle is taken.
file_handle open(const char* path);
long read(file_handle file, void* buffer, std::size_t bytes);
long read_at(file_handle file, long offset, void* buffer, std::size_t bytes);
bool seek(file_handle file, long offset);
long length(file_handle file);
void close(file_handle file);

}  // namespace plat::memory_files
