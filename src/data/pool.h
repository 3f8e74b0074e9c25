#pragma once
// The memory pool: the one heap for large data (sounds, pictures, sprite sets).
// Blocks are stacked from the base without gaps; freeing one moves every block
// above it down, so a block is named by a stable handle and its address is
// looked up again after any free.
#include "shell/types.h"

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
// Returns a handle, or -1 when fewer than n bytes (or no handle) are free.
i32 pool_alloc(u32 n);
// Frees the block and moves every block above it down.
void pool_free(i32 handle);
// Drops loaded but unused sprite sets, lowest id first, until n bytes are
// free at the end; 1 when they are, else 0.
i32 pool_make_room(u32 n);
// The block's current address; null for a free or invalid handle.
u8* pool_address(i32 handle);
