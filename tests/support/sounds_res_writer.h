#pragma once
// Writes SOUNDS.RES from its layout: a directory of 4000 {offset, size}
// entries (offsets from the file's start), then the entries' bytes. An entry
// of fewer than 2 bytes is absent for the game.
#include <map>
#include <string>

#include "support/fixture_bytes.h"

namespace fixture {

// Entry bytes by id; ids not given have offset 0 and size 0.
using archive_entries = std::map<i32, bytes>;

// A directory of `entry_count` records followed by the entries in id order.
bytes archive_bytes(i32 entry_count, const archive_entries& entries);
// The byte position of entry id's directory record.
constexpr std::size_t archive_record_at(i32 id) { return static_cast<std::size_t>(id) * 8; }

bytes sounds_res_bytes(const archive_entries& entries);
bool write_sounds_res(const std::string& folder, const archive_entries& entries);

// A short recording: n bytes of a simple rising pattern (for 16-bit mono
// PCM, n / 2 samples).
bytes pcm_bytes(u32 n, u8 seed = 1);

}  // namespace fixture
