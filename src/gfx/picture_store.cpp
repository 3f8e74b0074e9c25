#include "gfx/picture_store.h"

#include <cstdint>

#include "gfx/picture.h"

bool keep_pictures = true;
u32 kept_picture_generation = 0;

void forget_kept_pictures() { ++kept_picture_generation; }

namespace {

u64 mix(u64 hash, u64 word) {
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
    return hash ^ (hash >> 32);
}

}  // namespace

u64 picture_key_hash(const void* key, u32 bytes) {
    // Four words at a time into four hashes of their own, so that a long key
    // does not wait on one chain of multiplications.
    const u8* p = static_cast<const u8*>(key);
    u64 hash[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull, 0x27D4EB2F165667C5ull};
    u32 i = 0;
    for (; i + 32 <= bytes; i += 32)
        for (i32 k = 0; k < 4; ++k) {
            u64 word;
            std::memcpy(&word, p + i + 8 * k, 8);
            hash[k] = mix(hash[k], word);
        }
    for (i32 k = 0; i < bytes; i += 8, ++k) {
        u64 word;
        std::memcpy(&word, p + i, 8);
        hash[k] = mix(hash[k], word);
    }
    u64 h = mix(mix(mix(hash[0], hash[1]), hash[2]), hash[3]);
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

namespace {

struct checked_picture {
    const void* data;
    u32 available;
    u32 length;
    u32 generation;
};

// Direct-mapped by address: a location's frames check some hundreds of
// pictures, most of them every frame, and the table stays small enough to
// stay near.
constexpr u32 checked_slots = 2048;
checked_picture checked_pictures[checked_slots];

}  // namespace

u32 kept_sprite_length(const void* data, u32 available) {
    if (!keep_pictures) return rle_sprite_length(data, available);
    const auto address = reinterpret_cast<std::uintptr_t>(data);
    checked_picture& slot = checked_pictures[(address ^ address >> 12) % checked_slots];
    // A slot of an older generation counts as empty (a fresh slot's null
    // data never matches a picture).
    if (slot.data == data && slot.available == available && slot.generation == kept_picture_generation)
        return slot.length;
    slot = {data, available, rle_sprite_length(data, available), kept_picture_generation};
    return slot.length;
}
