#pragma once
// Moving runs of 16-bit pixels. Runs are short (a picture's row at most):
// they are moved in blocks of a fixed size, the last one overlapping the one
// before, without the cost of a call or of a string move's start.
#include <cstddef>
#include <cstring>

#include "base/types.h"

template <size_t Block>
inline void copy_ends(u8* d, const u8* s, size_t bytes) {
    u8 head[Block], tail[Block];
    std::memcpy(head, s, Block);
    std::memcpy(tail, s + bytes - Block, Block);
    std::memcpy(d, head, Block);
    std::memcpy(d + bytes - Block, tail, Block);
}

// Blocks of 32 bytes, moved as two halves so that they stay in registers.
inline void copy_blocks(u8* d, const u8* s, size_t bytes) {
    constexpr size_t half = 16;
    for (size_t i = 0; i + 2 * half < bytes; i += 2 * half) {
        u8 first[half], second[half];
        std::memcpy(first, s + i, half);
        std::memcpy(second, s + i + half, half);
        std::memcpy(d + i, first, half);
        std::memcpy(d + i + half, second, half);
    }
    copy_ends<2 * half>(d + bytes - 2 * half, s + bytes - 2 * half, 2 * half);
}

// Copies `bytes` (an even number, at least 2) from s to d.
inline void copy_run(u8* d, const u8* s, size_t bytes) {
    if (bytes > 64) copy_blocks(d, s, bytes);
    else if (bytes > 32) copy_ends<32>(d, s, bytes);
    else if (bytes > 16) copy_ends<16>(d, s, bytes);
    else if (bytes > 8) copy_ends<8>(d, s, bytes);
    else if (bytes > 4) copy_ends<4>(d, s, bytes);
    else if (bytes > 2) copy_ends<2>(d, s, bytes);
    else std::memcpy(d, s, 2);
}

// Each of eight pixels left (0) or taken (0xFFFF), by the bits of a byte,
// lowest bit first (a shadow pass darkens through it).
struct byte_lanes {
    u16 lanes[256][8];
    constexpr byte_lanes() : lanes() {
        for (i32 b = 0; b < 256; ++b)
            for (i32 i = 0; i < 8; ++i) lanes[b][i] = (b >> i) & 1 ? 0xFFFF : 0;
    }
};
inline constexpr byte_lanes lanes_of_byte;

// Eight pixels: d takes s where the mask is 0xFFFF and keeps its own where
// it is 0. Copied out and back, so that the eight go through the operations
// side by side.
inline void blend8(u16* d, const u8* s, const u8* mask) {
    u16 source[8], keep[8], dest[8];
    std::memcpy(source, s, sizeof source);
    std::memcpy(keep, mask, sizeof keep);
    std::memcpy(dest, d, sizeof dest);
    for (i32 i = 0; i < 8; ++i) dest[i] = static_cast<u16>((source[i] & keep[i]) | (dest[i] & ~keep[i]));
    std::memcpy(d, dest, sizeof dest);
}

// n pixels (n >= 1) blended so: blocks of eight, the last one overlapping the
// one before (blending a pixel twice gives what blending it once gives).
inline void blend_run(u16* d, const u8* s, const u8* mask, i32 n) {
    if (n < 8) {
        for (i32 i = 0; i < n; ++i)
            if (mask[2 * i] != 0) std::memcpy(d + i, s + 2 * i, 2);
        return;
    }
    for (i32 i = 0; i + 8 < n; i += 8) blend8(d + i, s + 2 * i, mask + 2 * i);
    blend8(d + n - 8, s + 2 * (n - 8), mask + 2 * (n - 8));
}
