#include "data/pool.h"

#include <cstring>

#include "base/process.h"
#include "gfx/picture_store.h"
#include "platform/platform.h"

pool_block pool_blocks[pool_handle_count];
u8* pool_base = nullptr;
u32 pool_size = 0;
u32 pool_free_bytes = 0;
i32 pool_first_free = 0;

namespace {
pool_room_maker room_maker{};
// The most bytes the blocks have taken since the pool was made or cleared:
// nothing above has been written.
u32 peak_used = 0;
}  // namespace

void set_pool_room_maker(pool_room_maker maker) { room_maker = maker; }

u32 create_pool(u32 size) {
    destroy_pool();
    pool_base = static_cast<u8*>(plat::memory_reserve(size));
    if (!pool_base) return 0;
    std::memset(pool_blocks, 0, sizeof pool_blocks);
    pool_first_free = 0;
    pool_free_bytes = pool_size = size;
    peak_used = 0;
    release_at_stop(destroy_pool);
    return size;
}

void clear_pool() {
    if (!pool_base) return;
    std::memset(pool_base, 0, peak_used);
    std::memset(pool_blocks, 0, sizeof pool_blocks);
    pool_first_free = 0;
    pool_free_bytes = pool_size;
    peak_used = 0;
    forget_kept_pictures();
}

void destroy_pool() {
    if (!pool_base) return;
    plat::memory_release(pool_base);
    pool_base = nullptr;
    pool_size = pool_free_bytes = 0;
    pool_first_free = 0;
    std::memset(pool_blocks, 0, sizeof pool_blocks);
}

static u32 pool_used_bytes() { return pool_size - pool_free_bytes; }

i32 pool_alloc(u32 n) {
    // A full handle table reports the same failure as a full pool, so no
    // reservation ever writes past the table.
    // A block of 0 bytes would read as a free handle and be given out again
    // while its owner still holds it: such a request takes one byte.
    const u32 size = n == 0 ? 1 : n;
    if (!pool_base || pool_free_bytes < size || pool_first_free >= pool_handle_count) return -1;
    const i32 h = pool_first_free;
    pool_blocks[h].address = pool_used_bytes();
    pool_blocks[h].size = size;
    pool_free_bytes -= size;
    if (pool_used_bytes() > peak_used) peak_used = pool_used_bytes();
    pool_first_free = h + 1;
    while (pool_first_free < pool_handle_count && pool_blocks[pool_first_free].size != 0) ++pool_first_free;
    return h;
}

void pool_free(i32 h) {
    if (!pool_base || h < 0 || h >= pool_handle_count || pool_blocks[h].size == 0) return;
    if (h < pool_first_free) pool_first_free = h;
    const u32 a = pool_blocks[h].address;
    const u32 s = pool_blocks[h].size;
    const u32 e = a + s;
    std::memmove(pool_base + a, pool_base + e, pool_used_bytes() - e);
    pool_blocks[h].size = 0;
    for (pool_block& block : pool_blocks)
        if (block.size != 0 && block.address > a) block.address -= s;
    pool_free_bytes += s;
    // The blocks above moved: a picture kept from their old addresses may
    // now be read from other bytes there.
    forget_kept_pictures();
}

i32 pool_make_room(u32 n) {
    if (room_maker.give_back && pool_free_bytes < n) room_maker.give_back(n);
    if (room_maker.after_move) room_maker.after_move();
    return pool_free_bytes >= n ? 1 : 0;
}

u8* pool_address(i32 h) {
    if (!pool_base || h < 0 || h >= pool_handle_count || pool_blocks[h].size == 0) return nullptr;
    return pool_base + pool_blocks[h].address;
}
