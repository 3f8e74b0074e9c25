/*
 * Builds save-slot images and the slot-name file for tests and writes them into a folder. A slot
 * can be all zero, filled from a world database file's bytes and a world map, or captured from the
 * running world. Each database block is copied from its fixed offset in the file. A file too short
 * to hold a whole block leaves that block zero. first_difference compares two files byte by byte
 * for test assertions.
 */
#include "support/save_slot_writer.h"

#include <algorithm>
#include <cstring>

namespace fixture {
namespace {

// Where the world database keeps the blocks a slot holds too.
constexpr std::size_t database_items = 0, database_groups = 131072, database_piles = 196352;
constexpr std::size_t database_units = 302952, database_villages = 814952, database_raiders = 838652;
constexpr std::size_t name_bytes = 50;

// Copies only when the whole block lies inside `from`, so a short file leaves the destination as
// it was (zero in a fresh slot) and never gets a partial block.
void copy_block(void* to, std::size_t size, const bytes& from, std::size_t offset) {
    if (from.size() >= offset + size) std::memcpy(to, from.data() + offset, size);
}

}  // namespace

std::unique_ptr<save_slot_image> empty_save_slot() { return std::make_unique<save_slot_image>(); }

std::unique_ptr<save_slot_image> save_slot_of_world_database(const bytes& database, const bytes& world_map) {
    auto slot = empty_save_slot();
    slot->header.game_ticks = 1;
    copy_block(slot->items, sizeof slot->items, database, database_items);
    copy_block(slot->groups, sizeof slot->groups, database, database_groups);
    copy_block(slot->world_piles, sizeof slot->world_piles, database, database_piles);
    copy_block(slot->units, sizeof slot->units, database, database_units);
    copy_block(slot->villages, sizeof slot->villages, database, database_villages);
    copy_block(slot->raider_parties, sizeof slot->raider_parties, database, database_raiders);
    // With the default empty map the size check fails and the slot's world map stays zero.
    copy_block(slot->world_map, sizeof slot->world_map, world_map, 0);
    return slot;
}

std::unique_ptr<save_slot_image> running_world_slot() {
    auto slot = empty_save_slot();
    capture_world(slot.get());
    return slot;
}

bytes save_slot_bytes(const save_slot_image& image) { return record_bytes(&image, 1); }

std::string save_slot_name(i32 slot) { return "HEDRAN2.SA" + std::to_string(slot); }

bool write_save_slot(const std::string& folder, i32 slot, const save_slot_image& image) {
    return write_file(folder, save_slot_name(slot), save_slot_bytes(image));
}

bytes save_names_bytes(const std::vector<std::string>& names) {
    // Ten fixed 50-byte records; names past the tenth are dropped, and copying at most 49 bytes
    // leaves at least one zero at the end of each record.
    bytes out(10 * name_bytes, 0);
    for (std::size_t i = 0; i < names.size() && i < 10; ++i)
        std::memcpy(out.data() + i * name_bytes, names[i].data(), std::min(names[i].size(), name_bytes - 1));
    return out;
}

bool write_save_names(const std::string& folder, const std::vector<std::string>& names) {
    return write_file(folder, "HEDRAN2.SAV", save_names_bytes(names));
}

long first_difference(const bytes& a, const bytes& b) {
    const std::size_t common = std::min(a.size(), b.size());
    // mismatch runs over the common prefix only, so `at` equals `common` when that prefix matches.
    // Example: "abc" against "abcd" gives common 3 and at 3, and the sizes differ, so the result
    // is 3; "abc" against "abc" gives -1.
    const auto at = std::mismatch(a.begin(), a.begin() + static_cast<long>(common), b.begin()).first - a.begin();
    if (static_cast<std::size_t>(at) < common || a.size() != b.size()) return static_cast<long>(at);
    return -1;
}

}  // namespace fixture
