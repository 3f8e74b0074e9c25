#include "gfx/mask_rows.h"

#include <cstring>

#include "gfx/picture_store.h"

namespace {

struct mask_key {
    const void* mask;
};

// A scene's masks take a few kilobytes each.
constexpr i32 mask_sets = 256;
constexpr u32 mask_ring_bytes = 1u << 20;
picture_store<mask_key, mask_sets, mask_ring_bytes> mask_store;

// A kept mask: u32 the mask's length, u32 words a row, the mask's own bytes
// (to check it against), then from the next multiple of 8 the runs of each
// row (u16), and from the next multiple of 8 the rows' bits.
constexpr u32 kept_header_bytes = 8;
constexpr u32 build_room = decltype(mask_store)::largest;
alignas(8) u8 build_buffer[build_room];

u32 align8(u32 n) { return (n + 7) & ~7u; }

// The mask's bytes: its header, row table and codes (its row table is exact,
// as the callers' checks made sure).
u32 mask_length(const shadow_mask* mask) {
    u32 length = 4 + 2 * static_cast<u32>(mask->height);
    for (i32 r = 0; r < mask->height; ++r) length += sprite_row_bytes(mask, r);
    return length;
}

u32 runs_at(u32 length) { return kept_header_bytes + align8(length); }
u32 bits_at(u32 length, i32 height) { return runs_at(length) + align8(2 * static_cast<u32>(height)); }

// Whether the mask is the one kept: its header, then its row table, then its
// codes are compared, so that nothing past the mask's own bytes is read.
bool same_mask(const u8* kept, const shadow_mask* mask) {
    u32 length;
    std::memcpy(&length, kept, 4);
    const u8* copy = kept + kept_header_bytes;
    const u8* bytes = sprite_bytes(mask);
    const u32 table = 4 + 2 * static_cast<u32>(mask->height);
    return std::memcmp(copy, bytes, 4) == 0 && table <= length && std::memcmp(copy + 4, bytes + 4, table - 4) == 0 &&
           std::memcmp(copy + table, bytes + table, length - table) == 0;
}

// Writes the kept form of the mask into build_buffer; its length, 0 when it
// does not fit.
u32 build_mask_rows(const shadow_mask* mask) {
    const i32 width = mask->width, height = mask->height;
    const i32 words = width / 64 + 3;
    const u32 length = mask_length(mask);
    const u32 bits = bits_at(length, height);
    const u64 total = bits + 8 * static_cast<u64>(height) * static_cast<u64>(words);
    if (total > build_room) return 0;
    std::memset(build_buffer, 0, static_cast<size_t>(total));
    std::memcpy(build_buffer, &length, 4);
    std::memcpy(build_buffer + 4, &words, 4);
    std::memcpy(build_buffer + kept_header_bytes, mask, length);
    auto* runs = reinterpret_cast<u16*>(build_buffer + runs_at(length));
    auto* row_bits = reinterpret_cast<u64*>(build_buffer + bits);
    const u8* codes = sprite_stream(mask);
    for (i32 r = 0; r < height; ++r) {
        const u8* end = codes + sprite_row_bytes(mask, r);
        u64* out = row_bits + static_cast<i64>(r) * words;
        // The runs as a shadow pass takes them: cut at the mask's width.
        for_each_literal_run<0>(codes, end, width, [&](i32 column, i32 n, const u8*) {
            ++runs[r];
            for (i32 c = column; c < column + n; ++c) out[1 + c / 64] |= u64{1} << (c % 64);
            return true;
        });
        codes = end;
    }
    return static_cast<u32>(total);
}

}  // namespace

bool find_mask_rows(const shadow_mask* mask, kept_mask_rows& out) {
    if (!keep_pictures) return false;
    const mask_key key{mask};
    const u64 hash = picture_key_hash(&key, sizeof key);
    kept_picture kept = mask_store.find(key, hash);
    if (kept.bytes == nullptr || !same_mask(kept.bytes, mask)) {
        const u32 total = build_mask_rows(mask);
        if (total == 0) return false;
        kept = mask_store.keep(key, hash, build_buffer, total, 0, 0);
        if (kept.bytes == nullptr) return false;
    }
    u32 length;
    std::memcpy(&length, kept.bytes, 4);
    std::memcpy(&out.words, kept.bytes + 4, 4);
    out.runs = reinterpret_cast<const u16*>(kept.bytes + runs_at(length));
    out.bits = reinterpret_cast<const u64*>(kept.bytes + bits_at(length, mask->height));
    return true;
}
