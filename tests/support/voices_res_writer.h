#pragma once
// Writes "HEDRAN2\VOICES.RES" from its layout: a directory of 6000 {offset,
// size} entries (offsets from the file's start), then the recordings.
#include <string>

#include "support/sounds_res_writer.h"

namespace fixture {

bytes voices_res_bytes(const archive_entries& entries);
// Writes it into the folder's HEDRAN2 subfolder.
bool write_voices_res(const std::string& folder, const archive_entries& entries);

}  // namespace fixture
