#pragma once
// Little helpers the data-file writers share: appending little-endian values,
// records as their bytes, a one-colour picture, and writing a file into a
// folder (making the folders on its path).
#include <cstring>
#include <string>
#include <vector>

#include "base/types.h"

namespace fixture {

using bytes = std::vector<u8>;

void put_u16(bytes& out, u16 value);
void put_u32(bytes& out, u32 value);
void set_u32(bytes& out, std::size_t at, u32 value);
void append(bytes& out, const bytes& more);

template <typename T>
bytes record_bytes(const T* records, std::size_t count) {
    bytes out(sizeof(T) * count);
    if (count) std::memcpy(out.data(), records, out.size());
    return out;
}

// A width x height rle_sprite16 of one colour, every pixel opaque.
bytes solid_sprite16(u16 width, u16 height, u16 colour);
// The smallest picture: 1 x 1 with its one pixel transparent (7 bytes).
bytes empty_sprite();

// Writes `name` (a game path: backslashes name folders) under `folder`;
// true on success.
bool write_file(const std::string& folder, const std::string& name, const bytes& content);

}  // namespace fixture
