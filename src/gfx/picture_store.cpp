#include "gfx/picture_store.h"

bool keep_pictures = true;
u32 kept_picture_generation = 0;

void forget_kept_pictures() { ++kept_picture_generation; }

u64 picture_key_hash(const void* key, u32 bytes) {
    const u8* p = static_cast<const u8*>(key);
    u64 hash = 0x9E3779B97F4A7C15ull;
    for (u32 i = 0; i < bytes; i += 8) {
        u64 word;
        std::memcpy(&word, p + i, 8);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    return hash ^ (hash >> 33);
}
