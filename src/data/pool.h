#pragma once
// The memory pool: the one heap for large data (sounds, pictures, sprite sets).
// Blocks are stacked from the base without gaps; freeing one moves every block
// above it down, so a block is named by a stable handle and its address is
// looked up again after any free.
#include "base/types.h"

constexpr u32 pool_default_size = 0x5000000;
constexpr i32 pool_handle_count = 1000;

struct pool_block {
    u32 address;  // offset of the block from pool_base
    u32 size;     // 0 = the handle is free
};

extern pool_block pool_blocks[pool_handle_count];
extern u8* pool_base;
extern u32 pool_size;
extern u32 pool_free_bytes;
extern i32 pool_first_free;

// Reserves the pool; returns its size, or 0 when the memory cannot be had.
u32 create_pool(u32 size);
void destroy_pool();
// Frees every block and clears the bytes blocks have held since the pool was
// made or last cleared: the pool as create_pool made it, in the same memory.
// The fuzz targets run thousands of inputs on one pool this way.
void clear_pool();
// Returns a handle, or -1 when fewer than n bytes (or no handle) are free. A
// request for 0 bytes takes 1, so that its handle never reads as free.
i32 pool_alloc(u32 n);
// Frees the block and moves every block above it down.
void pool_free(i32 handle);
// Asks the code that can give blocks back to free them until n bytes are free
// at the end (the sprite cache drops loaded but unused sets, lowest id first),
// then lets it fetch again the addresses it keeps; 1 when n bytes are free,
// else 0.
i32 pool_make_room(u32 n);

// What pool_make_room asks of the code that keeps blocks it can give back:
// `give_back` frees blocks until `wanted_free` bytes are free (or nothing more
// can go), `after_move` fetches again every address kept outside the pool.
// The sprite cache registers itself when it is cleared at start-up.
struct pool_room_maker {
    void (*give_back)(u32 wanted_free);
    void (*after_move)();
};
void set_pool_room_maker(pool_room_maker maker);
// The block's current address; null for a free or invalid handle.
u8* pool_address(i32 handle);
