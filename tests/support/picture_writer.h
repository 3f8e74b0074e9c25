#pragma once
// Writes a single picture of the PICS folder from its layout: u32 length,
// then one rle_sprite16 (5:5:5) of that length.
#include <string>

#include "support/fixture_bytes.h"

namespace fixture {

bytes single_picture_bytes(const bytes& picture);
// Writes "PICS\" + name under the folder.
bool write_picture(const std::string& folder, const std::string& name, const bytes& picture);

}  // namespace fixture
