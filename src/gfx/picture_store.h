#pragma once
// Kept pictures: a 16-bit picture that frames make again and again (a
// composed figure, a terrain tile through the palettes of the hour) is made
// once and found again by a key of everything that decides its pixels.
//
// A store keeps its pictures one after another in a ring of bytes: a new
// picture overwrites the oldest ones, and a slot whose bytes were overwritten
// is found no more. Slots are two per set, chosen by the key's hash; a key
// is a plain record compared byte for byte, so it is zeroed before it is
// filled (padding included).
#include <cstring>

#include "base/types.h"

// Whether pictures are kept at all (on). Off, every picture is made for its
// drawing only, and nothing else a frame could keep between drawings (a
// checked length, a light spot's rows) is kept either: the pixels are the
// same, only slower, which the tests and benchmarks compare.
extern bool keep_pictures;

// Raised whenever pictures, palettes, light masks or colour tables may have
// been loaded or built anew: every store empties itself at its next use.
extern u32 kept_picture_generation;
void forget_kept_pictures();

// A kept picture and where it goes from the drawing position.
struct kept_picture {
    const u8* bytes = nullptr;  // null: not kept
    i32 dx = 0;
    i32 dy = 0;
};

// The hash of a key's bytes (a multiple of 8 of them).
u64 picture_key_hash(const void* key, u32 bytes);

// rle_sprite_length of a picture read from loaded data, which every frame
// checks again before drawing it: worked out once and remembered by its
// address while the loaded bytes stay as they are (until
// forget_kept_pictures), like the pictures kept from them. With
// `keep_pictures` off it is worked out every time.
u32 kept_sprite_length(const void* data, u32 available);

template <class Key, i32 Sets, u32 RingBytes>
struct picture_store {
    static_assert(sizeof(Key) % 8 == 0 && (Sets & (Sets - 1)) == 0);
    static constexpr i32 ways = 2;
    // A picture larger than this is never kept: it would push out too many.
    static constexpr u32 largest = RingBytes / 8;

    struct slot {
        Key key;
        u64 at;     // where its bytes start, counted over every lap of the ring
        u32 bytes;  // 0: empty
        i32 dx, dy;
    };

    slot slots[Sets][ways];
    u64 written = 0;  // bytes handed out over every lap
    u32 generation = 0;
    alignas(8) u8 ring[RingBytes];

    bool holds(const slot& s) const { return s.bytes != 0 && written <= s.at + RingBytes; }

    void empty_if_stale() {
        if (generation == kept_picture_generation) return;
        generation = kept_picture_generation;
        written = 0;
        for (auto& set : slots)
            for (slot& s : set) s.bytes = 0;
    }

    kept_picture find(const Key& key, u64 hash) {
        empty_if_stale();
        for (slot& s : slots[hash & (Sets - 1)])
            if (holds(s) && std::memcmp(&s.key, &key, sizeof key) == 0)
                return {ring + s.at % RingBytes, s.dx, s.dy};
        return {};
    }

    // Copies the picture into the ring in place of the older slot of its set
    // (or of one whose bytes are gone); returns the kept copy, or nothing
    // when the picture is too large to keep.
    kept_picture keep(const Key& key, u64 hash, const u8* picture, u32 bytes, i32 dx, i32 dy) {
        empty_if_stale();
        if (bytes == 0 || bytes > largest) return {};
        const u64 offset = written % RingBytes;
        if (offset + bytes > RingBytes) written += RingBytes - offset;  // the next lap
        slot* set = slots[hash & (Sets - 1)];
        slot& s = !holds(set[0]) ? set[0] : !holds(set[1]) ? set[1] : set[0].at < set[1].at ? set[0] : set[1];
        s.key = key;
        s.at = written;
        s.bytes = bytes;
        s.dx = dx;
        s.dy = dy;
        written += (bytes + 7) & ~7u;
        u8* copy = ring + s.at % RingBytes;
        std::memcpy(copy, picture, bytes);
        return {copy, dx, dy};
    }
};
