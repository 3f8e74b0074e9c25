// The sprite-set cache: OBJECTS.RES headers, requests, loading into the pool,
// dropping when room is needed and fetching addresses again after a move.
#include "data/sprite_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/pool.h"
#include "shell/winmain.h"
#include "support/objects_res_writer.h"

namespace {

using namespace objects_res;

// Bytes counting up from first, wrapping past 255 through the u8 cast; a different first for each
// set lets data_is tell one set's data from another's.
std::vector<u8> filled(u32 size, u8 first) {
    std::vector<u8> out(size);
    for (u32 i = 0; i < size; ++i) out[i] = static_cast<u8>(first + i);
    return out;
}

// An object set whose frame data is its body sprite followed by `extra`
// bytes of padding.
objects_res_set object_set(u16 width, u16 height, u32 extra = 0) {
    // Frame 0's picture sits at offset 0 of the frame data, and the delay of 3 is what the header
    // test reads back.
    object_sprite_set h = blank_object_header();
    h.frames[0].picture_offset = 0;
    h.frame_count = 1;
    h.frame_delay = 3;
    objects_res_set set{header_bytes(h), rle_sprite8_bytes(width, height)};
    // Padding of 0xEE makes the frame data longer than the sprite without changing the sprite, so
    // the set's size can be told apart from the sprite's.
    set.frame_data.resize(set.frame_data.size() + extra, 0xEE);
    return set;
}

objects_res_set creature_set(u32 data_size, u8 first) {
    creature_sprite_set h = blank_creature_header();
    // Four frames in animation [1][2] is the marker the header test checks; the frame data is
    // data_size filled bytes.
    h.animations[1][2].frame_count = 4;
    h.frames[0] = {sprite_offset_none, 0};
    return {header_bytes(h), filled(data_size, first)};
}

class SpriteCache : public ::testing::Test {
protected:
    // A folder per process id keeps runs side by side from sharing OBJECTS.RES; quit_requested and
    // exit_message are cleared because the fatal-error tests read them.
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("hedran_sprite_cache_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        quit_requested = 0;
        exit_message[0] = '\0';
        clear_sprite_sets();
    }
    // Closing the archive and destroying the pool before removing the folder leaves no open handle
    // or pool from one test to the next.
    void TearDown() override {
        close_object_archive();
        destroy_pool();
        std::filesystem::remove_all(folder);
    }

    // Writes the archive, opens it and reads its headers as start-up does.
    i32 open_archive(const std::vector<u8>& bytes) {
        // Returns what read_object_headers returns: 1 when the headers were read, 0 for a bad
        // file, as the tests below expect.
        const std::string path = (folder / "OBJECTS.RES").string();
        const plat::file_handle out = plat::file_create(path.c_str());
        EXPECT_GE(out, 0);
        EXPECT_EQ(plat::file_write(out, bytes.data(), bytes.size()), static_cast<long>(bytes.size()));
        plat::file_close(out);
        const plat::file_handle file = plat::file_open_read(path.c_str());
        EXPECT_GE(file, 0);
        return read_object_headers(file);
    }
    i32 open_archive(const objects_res_contents& sets) { return open_archive(objects_res_bytes(sets)); }

    // Each load_next_sprite_set takes the first queued set off the queue, so this runs until every
    // requested set is in the pool.
    static void load_all() {
        while (sprite_queue_length > 0) load_next_sprite_set();
    }

    // True only when the set is loaded, its data size equals the expected length exactly, and
    // every byte matches.
    static bool data_is(i32 id, const std::vector<u8>& expected) {
        const u8* data = sprite_set_bytes(id, 0, static_cast<u32>(expected.size()));
        return data && sprite_set_data_size(id) == expected.size() &&
               std::memcmp(data, expected.data(), expected.size()) == 0;
    }

    std::filesystem::path folder;
};

TEST_F(SpriteCache, HeadersAreReadAndEntriesNameTheFrameDataAlone) {
    // Only ids 0 and 30 get frame data; the ids between hold bare headers, and the directory
    // length is 31, one past the highest id.
    const objects_res_contents sets = {{0, creature_set(100, 1)}, {30, object_set(10, 7)}};
    ASSERT_EQ(open_archive(sets), 1);
    EXPECT_EQ(object_directory_length, 31);
    // Set 0's header starts right after the directory.
    EXPECT_EQ(object_directory[0].offset, object_directory_bytes + sizeof(creature_sprite_set));
    // The size counts the 100 bytes of frame data only, not the header.
    EXPECT_EQ(object_directory[0].size, 100u);
    EXPECT_EQ(creature_sprite_sets[0].animations[1][2].frame_count, 4);
    EXPECT_EQ(object_directory[30].size, rle_sprite8_bytes(10, 7).size());
    EXPECT_EQ(object_sprite_sets[30].frame_delay, 3);
    // Reading the headers alone leaves an object set marked not loaded.
    EXPECT_EQ(object_sprite_sets[30].flags & object_set_not_loaded, object_set_not_loaded);
    EXPECT_TRUE(sprite_set_exists(0));
    EXPECT_TRUE(sprite_set_exists(30));
    EXPECT_FALSE(sprite_set_exists(5));    // a bare header: no frame data
    EXPECT_FALSE(sprite_set_exists(31));   // past the directory's end mark
    EXPECT_FALSE(sprite_set_exists(-1));
    EXPECT_FALSE(sprite_set_exists(1000));
}

TEST_F(SpriteCache, ADirectoryEndingAtOnceLoadsNoHeader) {
    std::vector<u8> bytes(object_directory_bytes, 0);
    // Filling the first eight bytes with 0xFF ends the directory at its first entry, so no header
    // is read and there is no set to request.
    std::memset(bytes.data(), 0xFF, 8);
    ASSERT_EQ(open_archive(bytes), 1);
    EXPECT_EQ(object_directory_length, 0);
    EXPECT_EQ(request_sprite_set(0), 0u);
    EXPECT_EQ(sprite_queue_length, 0);
}

TEST_F(SpriteCache, AFileShorterThanItsLayoutIsAFatalDataError) {
    const std::vector<u8> whole = objects_res_bytes({{0, creature_set(100, 1)}, {30, object_set(10, 7)}});
    // The cuts fall at 100 bytes, ten bytes into set 0's header (which starts right after the
    // directory), and one byte short of the whole file; each must end in the same fatal message.
    const std::size_t cuts[] = {100, object_directory_bytes + 10, whole.size() - 1};
    for (std::size_t cut : cuts) {
        quit_requested = 0;
        exit_message[0] = '\0';
        EXPECT_EQ(open_archive(std::vector<u8>(whole.begin(), whole.begin() + static_cast<long>(cut))), 0) << cut;
        EXPECT_EQ(quit_requested, 1) << cut;
        EXPECT_STREQ(exit_message, "Bad file OBJECTS.RES") << cut;
        // Each cut opens the archive anew, so the previous one is closed first.
        close_object_archive();
    }
}

TEST_F(SpriteCache, RequestsQueueOnceAndCountOnlyLoadedSets) {
    ASSERT_EQ(create_pool(100000), 100000u);
    const objects_res_contents sets = {{0, creature_set(100, 1)}, {30, object_set(10, 7)}, {31, object_set(4, 4)}};
    ASSERT_EQ(open_archive(sets), 1);
    const u32 size30 = object_directory[30].size;
    // The first request returns the bytes the set will take in the pool and queues it; while it
    // waits, further requests return 0 and queue nothing.
    EXPECT_EQ(request_sprite_set(30), size30);
    EXPECT_EQ(request_sprite_set(30), 0u);
    EXPECT_EQ(request_sprite_set(30), 0u);
    EXPECT_EQ(request_sprite_set(0), 100u);
    EXPECT_EQ(request_sprite_set(31), object_directory[31].size);
    EXPECT_EQ(sprite_queue_length, 3);
    EXPECT_EQ(sprite_load_queue[0], 30);
    EXPECT_EQ(sprite_load_queue[1], 0);
    EXPECT_EQ(sprite_load_queue[2], 31);
    // -2 marks a queued set; -1, seen below, marks a set that is not in the pool.
    EXPECT_EQ(sprite_set_refs[30], -2);
    // Ids that name no set are none: nothing is queued.
    for (i32 id : {-1, 5, 32, 999, 1000}) EXPECT_EQ(request_sprite_set(id), 0u) << id;
    EXPECT_EQ(sprite_queue_length, 3);

    load_all();
    // The object sets wait for the drawing to count them; the creature set
    // counts the request that queued it.
    EXPECT_EQ(sprite_set_refs[30], 0);
    EXPECT_EQ(sprite_set_refs[31], 0);
    EXPECT_EQ(sprite_set_refs[0], 1);
    // Each request of a loaded set returns 0 and adds one to its count, so two requests give 2.
    EXPECT_EQ(request_sprite_set(30), 0u);
    EXPECT_EQ(request_sprite_set(30), 0u);
    EXPECT_EQ(sprite_set_refs[30], 2);

    reset_sprite_set_counts();  // the next location entry
    EXPECT_EQ(sprite_set_refs[30], 0);
    EXPECT_EQ(sprite_set_refs[0], 0);
    // Set 1 has only a bare header and was never loaded, so the reset leaves it at -1.
    EXPECT_EQ(sprite_set_refs[1], -1);
}

TEST_F(SpriteCache, LoadingReadsTheFrameDataIntoThePool) {
    ASSERT_EQ(create_pool(100000), 100000u);
    const objects_res_contents sets = {{0, creature_set(100, 1)}, {30, object_set(10, 7, 5)}};
    ASSERT_EQ(open_archive(sets), 1);
    request_sprite_set(30);
    request_sprite_set(0);
    // Set 30 was requested first, so it is loaded first and set 0 is left alone in the queue.
    EXPECT_EQ(load_next_sprite_set(), 1);
    EXPECT_EQ(sprite_queue_length, 1);
    EXPECT_EQ(sprite_load_queue[0], 0);
    EXPECT_EQ(load_next_sprite_set(), 1);
    EXPECT_EQ(sprite_queue_length, 0);

    EXPECT_TRUE(data_is(0, filled(100, 1)));
    EXPECT_TRUE(data_is(30, sets.at(30).frame_data));
    const object_sprite_set& objects = object_sprite_sets[30];
    EXPECT_EQ(objects.flags & object_set_not_loaded, 0);
    // data_address holds the block's offset in the pool, and sprite_set_address turns that offset
    // into a pointer through pool_address.
    EXPECT_EQ(objects.data_address, pool_blocks[objects.pool_handle].address);
    EXPECT_EQ(sprite_set_address(30), pool_address(objects.pool_handle));
    const creature_sprite_set& creatures = creature_sprite_sets[0];
    EXPECT_EQ(creatures.data_address, pool_blocks[creatures.pool_handle].address);
    EXPECT_EQ(sprite_set_address(0), pool_address(static_cast<i32>(creatures.pool_handle)));
    // Free bytes fall by the two frame-data sizes only: the headers take no room in the pool.
    EXPECT_EQ(pool_free_bytes, 100000u - 100u - sets.at(30).frame_data.size());
}

TEST_F(SpriteCache, LargestFrameSizeFromBodyFrontAndRoof) {
    ASSERT_EQ(create_pool(100000), 100000u);
    // body 10 x 7 at 0; front and roof behind it.
    auto with_extras = [](u16 fw, u16 fh, u16 rw, u16 rh) {
        objects_res_set set = object_set(10, 7);
        object_sprite_set h;
        std::memcpy(&h, set.header.data(), sizeof h);
        const std::vector<u8> front = rle_sprite8_bytes(fw, fh), roof = rle_sprite8_bytes(rw, rh);
        h.front_offset = static_cast<u32>(set.frame_data.size());
        set.frame_data.insert(set.frame_data.end(), front.begin(), front.end());
        h.roof_offset = static_cast<u32>(set.frame_data.size());
        set.frame_data.insert(set.frame_data.end(), roof.begin(), roof.end());
        set.header = header_bytes(h);
        return set;
    };
    objects_res_set stray = object_set(10, 7);
    object_sprite_set h;
    std::memcpy(&h, stray.header.data(), sizeof h);
    h.frames[0].picture_offset = 0x7FFFFFF0;  // lies outside the data
    h.front_offset = static_cast<u32>(stray.frame_data.size()) - 2;  // runs past the end
    stray.header = header_bytes(h);

    const objects_res_contents sets = {
        {30, object_set(10, 7)},          {31, with_extras(12, 5, 20, 30)},
        {32, with_extras(8, 9, 4, 40)},   {33, stray},
    };
    ASSERT_EQ(open_archive(sets), 1);
    for (i32 id = 30; id <= 33; ++id) request_sprite_set(id);
    load_all();
    // Worked through: set 31 is 20 wide from its roof but 7 high, since the roof's 30 does not
    // count toward height; set 32 is 9 high from its front, the roof's 40 again left out; set 33's
    // body and front lie outside its data, and it gives 0 by 0.
    struct {
        i32 id;
        u16 width, height;
    } cases[] = {{30, 10, 7}, {31, 20, 7}, {32, 10, 9}, {33, 0, 0}};
    for (const auto& t : cases) {
        EXPECT_EQ(object_sprite_sets[t.id].max_width, t.width) << t.id;
        EXPECT_EQ(object_sprite_sets[t.id].max_height, t.height) << t.id;
    }
}

TEST_F(SpriteCache, AFailedReservationLeavesTheSetNotLoaded) {
    // 150 bytes hold one 100-byte set but not two.
    ASSERT_EQ(create_pool(150), 150u);
    const objects_res_contents sets = {{0, creature_set(100, 1)}, {1, creature_set(100, 2)}};
    ASSERT_EQ(open_archive(sets), 1);
    request_sprite_set(0);
    request_sprite_set(1);
    EXPECT_EQ(load_next_sprite_set(), 1);
    // The second set does not fit: the load returns 0, yet this is no fatal error, and the set
    // goes back to not loaded with the pool's free bytes unchanged.
    EXPECT_EQ(load_next_sprite_set(), 0);
    EXPECT_EQ(sprite_set_refs[1], -1);
    EXPECT_EQ(sprite_set_address(1), nullptr);
    EXPECT_EQ(sprite_set_bytes(1, 0, 1), nullptr);
    EXPECT_EQ(pool_free_bytes, 50u);
    EXPECT_EQ(quit_requested, 0);
    // It can be asked for again later.
    EXPECT_EQ(request_sprite_set(1), 100u);
}

// The pool holds two sets. After a location entry the set the new location
// keeps using stays, the unused one with the lowest id is dropped, and the
// kept set, moved down, is found again at its new address.
TEST_F(SpriteCache, ASmallPoolDropsUnusedSetsAndMovesTheRest) {
    // At 260 bytes, two 100-byte sets fit at offsets 0 and 100 and leave 60, too few for a third.
    ASSERT_EQ(create_pool(260), 260u);
    const objects_res_contents sets = {{0, creature_set(100, 10)}, {1, creature_set(100, 20)},
                                       {2, creature_set(100, 30)}, {30, object_set(2, 2)}};
    ASSERT_EQ(open_archive(sets), 1);
    request_sprite_set(0);
    request_sprite_set(1);
    load_all();
    EXPECT_EQ(pool_blocks[creature_sprite_sets[1].pool_handle].address, 100u);

    reset_sprite_set_counts();  // the next location uses sets 1 and 2
    // A loaded set asked for again returns 0 but counts as used by the new location; set 0 is not
    // asked for and stays at 0.
    EXPECT_EQ(request_sprite_set(1), 0u);
    const u32 needed = request_sprite_set(2);
    EXPECT_EQ(needed, 100u);
    ASSERT_LT(pool_free_bytes, needed);
    // Room for 100 is made by dropping set 0, the unused one, and moving set 1 from 100 down to 0,
    // which leaves 160 free for set 2.
    ASSERT_EQ(pool_make_room(needed), 1);
    load_all();

    EXPECT_EQ(sprite_set_refs[0], -1);
    EXPECT_EQ(sprite_set_address(0), nullptr);
    EXPECT_EQ(creature_sprite_sets[1].data_address, 0u);
    EXPECT_EQ(sprite_set_address(1), pool_base);
    EXPECT_TRUE(data_is(1, filled(100, 20)));
    EXPECT_TRUE(data_is(2, filled(100, 30)));

    // In use by the location: never dropped; making more room fails.
    EXPECT_EQ(pool_make_room(200), 0);
    EXPECT_TRUE(data_is(1, filled(100, 20)));
    EXPECT_TRUE(data_is(2, filled(100, 30)));
}

TEST_F(SpriteCache, ADroppedObjectSetIsMarkedNotLoadedWhenAskedForAgain) {
    ASSERT_EQ(create_pool(1000), 1000u);
    ASSERT_EQ(open_archive({{30, object_set(4, 4)}}), 1);
    request_sprite_set(30);
    load_all();
    ASSERT_EQ(object_sprite_sets[30].flags & object_set_not_loaded, 0);
    reset_sprite_set_counts();
    ASSERT_EQ(pool_make_room(1000), 1);  // drops it
    EXPECT_EQ(sprite_set_refs[30], -1);
    // Asking again queues the set and marks it not loaded until load_all reads it back in.
    EXPECT_GT(request_sprite_set(30), 0u);
    EXPECT_EQ(object_sprite_sets[30].flags & object_set_not_loaded, object_set_not_loaded);
    load_all();
    EXPECT_EQ(object_sprite_sets[30].flags & object_set_not_loaded, 0);
}

TEST_F(SpriteCache, BytesAreHandedOutOnlyInsideTheLoadedData) {
    ASSERT_EQ(create_pool(1000), 1000u);
    ASSERT_EQ(open_archive({{0, creature_set(100, 1)}}), 1);
    EXPECT_EQ(sprite_set_bytes(0, 0, 1), nullptr);  // not loaded yet
    request_sprite_set(0);
    load_all();
    // A range must lie within the 100 loaded bytes, and an empty range at 100 still counts as
    // inside; 0xFFFFFFFF + 1 and 1 + 0xFFFFFFFF both wrap to 0 in 32 bits, and both must still be
    // refused.
    struct {
        u32 offset, length;
        bool inside;
    } cases[] = {{0, 100, true},  {99, 1, true},          {100, 0, true},         {100, 1, false},
                 {0, 101, false}, {0xFFFFFFFF, 1, false}, {1, 0xFFFFFFFF, false}};
    for (const auto& t : cases)
        EXPECT_EQ(sprite_set_bytes(0, t.offset, t.length) != nullptr, t.inside) << t.offset << "+" << t.length;
}

TEST_F(SpriteCache, AShortReadWhileLoadingIsAFatalDataError) {
    ASSERT_EQ(create_pool(1000), 1000u);
    ASSERT_EQ(open_archive({{0, creature_set(100, 1)}}), 1);
    request_sprite_set(0);
    // The archive changed under the running program: it now ends early.
    const std::string path = (folder / "OBJECTS.RES").string();
    // The cut falls ten bytes past the set's offset, so only 10 of its 100 bytes of frame data
    // remain to be read.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(object_directory[0].offset + 10)), 0);
    EXPECT_EQ(load_next_sprite_set(), 0);
    EXPECT_EQ(sprite_set_refs[0], -1);
    EXPECT_EQ(quit_requested, 1);
    EXPECT_STREQ(exit_message, "Bad file OBJECTS.RES");
}

}  // namespace
