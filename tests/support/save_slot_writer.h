#pragma once
// Writes a save slot "HEDRAN2.SA0" to "HEDRAN2.SA9" from its layout (twelve
// header values, then the world's record arrays: 870,248 bytes, see
// data/save_slot_image.h) and the slot-name file "HEDRAN2.SAV" (ten names of
// 50 bytes).
#include <memory>
#include <string>
#include <vector>

#include "data/save_slot_image.h"
#include "support/fixture_bytes.h"

namespace fixture {

// A slot image with every byte zero, on the heap (it is large).
std::unique_ptr<save_slot_image> empty_save_slot();
// A new game's world as a slot holds it, from the bytes of a world database
// file: its record arrays, the clock at 1, no missiles and no location
// piles, the party's marker at the world map's origin and the world map
// given (3,072 bytes; all zero when none is).
std::unique_ptr<save_slot_image> save_slot_of_world_database(const bytes& database, const bytes& world_map = {});

// The running world as a slot holds it (data/save_slot_image.h).
std::unique_ptr<save_slot_image> running_world_slot();

bytes save_slot_bytes(const save_slot_image& image);
bool write_save_slot(const std::string& folder, i32 slot, const save_slot_image& image);
// The slot's file name, "HEDRAN2.SA" and its digit.
std::string save_slot_name(i32 slot);

// Ten names (fewer are followed by zero bytes), each cut to 49 bytes.
bytes save_names_bytes(const std::vector<std::string>& names);
bool write_save_names(const std::string& folder, const std::vector<std::string>& names);

// The first offset at which two files differ (the shorter one's length when
// one is the start of the other); -1 when they are the same.
long first_difference(const bytes& a, const bytes& b);

}  // namespace fixture
