#include "gfx/picture_store.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct small_key {
    u64 id;
};

// Four sets of two slots over a ring of 2048 bytes: a picture of up to 256
// bytes is kept.
using small_store = picture_store<small_key, 4, 2048>;

std::vector<u8> bytes_of(u8 value, u32 n) { return std::vector<u8>(n, value); }

// Keeps picture `id` (n bytes of the value id) in set `set`.
kept_picture keep(small_store& store, u64 id, u64 set, u32 n) {
    const std::vector<u8> picture = bytes_of(static_cast<u8>(id), n);
    return store.keep({id}, set, picture.data(), n, static_cast<i32>(id), -static_cast<i32>(id));
}

bool holds(small_store& store, u64 id, u64 set, u32 n) {
    const kept_picture found = store.find({id}, set);
    if (found.bytes == nullptr) return false;
    EXPECT_EQ(found.dx, static_cast<i32>(id));
    EXPECT_EQ(found.dy, -static_cast<i32>(id));
    EXPECT_EQ(std::vector<u8>(found.bytes, found.bytes + n), bytes_of(static_cast<u8>(id), n)) << "picture " << id;
    return true;
}

TEST(PictureStore, FindsAKeptPictureByItsKeyOnly) {
    static small_store store;
    forget_kept_pictures();
    ASSERT_NE(keep(store, 1, 0, 40).bytes, nullptr);
    EXPECT_TRUE(holds(store, 1, 0, 40));
    EXPECT_FALSE(holds(store, 2, 0, 40)) << "another key of the same set";
    EXPECT_EQ(keep(store, 3, 1, 257).bytes, nullptr) << "more than an eighth of the ring is not kept";
    EXPECT_FALSE(holds(store, 3, 1, 257));
}

// A ring of 2048 bytes: pictures take their size rounded up to 8.
struct ring_case {
    const char* name;
    std::vector<u32> sizes;  // kept one after another
    std::vector<bool> held;  // which are still found afterwards
};

TEST(PictureStore, TheRingOverwritesTheOldestPictures) {
    const ring_case cases[] = {
        {"everything fits", {256, 256, 256, 256}, {true, true, true, true}},
        {"the ninth 256 overwrites the first", {256, 256, 256, 256, 256, 256, 256, 256, 256},
         {false, true, true, true, true, true, true, true, true}},
        {"a picture that does not fit before the end starts the next lap",
         {256, 256, 256, 256, 256, 256, 256, 200, 100},
         {false, true, true, true, true, true, true, true, true}},
        {"a small one overwrites only the start", {256, 256, 256, 256, 256, 256, 256, 256, 8, 8},
         {false, true, true, true, true, true, true, true, true, true}},
    };
    for (const ring_case& c : cases) {
        // Each picture in a set of its own: only the ring evicts here.
        static picture_store<small_key, 16, 2048> store;
        forget_kept_pictures();
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            const std::vector<u8> picture = bytes_of(static_cast<u8>(i + 1), c.sizes[i]);
            store.keep({i + 1}, i, picture.data(), c.sizes[i], 0, 0);
        }
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            const kept_picture found = store.find({i + 1}, i);
            EXPECT_EQ(found.bytes != nullptr, c.held[i]) << c.name << ": picture " << i + 1;
            if (found.bytes == nullptr) continue;
            EXPECT_EQ(std::vector<u8>(found.bytes, found.bytes + c.sizes[i]), bytes_of(static_cast<u8>(i + 1), c.sizes[i]))
                << c.name << ": picture " << i + 1;
        }
    }
}

TEST(PictureStore, AThirdPictureOfASetTakesTheOlderSlot) {
    static small_store store;
    forget_kept_pictures();
    keep(store, 1, 2, 16);
    keep(store, 2, 2, 16);
    keep(store, 3, 2, 16);
    EXPECT_FALSE(holds(store, 1, 2, 16));
    EXPECT_TRUE(holds(store, 2, 2, 16));
    EXPECT_TRUE(holds(store, 3, 2, 16));
    keep(store, 4, 2, 16);
    EXPECT_FALSE(holds(store, 2, 2, 16));
    EXPECT_TRUE(holds(store, 3, 2, 16));
}

TEST(PictureStore, ForgettingEmptiesEveryStore) {
    static small_store first, second;
    forget_kept_pictures();
    keep(first, 1, 0, 16);
    keep(second, 1, 0, 16);
    forget_kept_pictures();
    EXPECT_FALSE(holds(first, 1, 0, 16));
    EXPECT_FALSE(holds(second, 1, 0, 16));
    keep(first, 1, 0, 16);
    EXPECT_TRUE(holds(first, 1, 0, 16)) << "kept again after forgetting";
}

// A picture's checked length is remembered by its address and the bytes
// that hold it, and found anew once the loaded bytes may have changed.
TEST(PictureStore, AKeptLengthIsTheLengthOfThePictureAsItStandsSinceTheLastForgetting) {
    forget_kept_pictures();
    // 2 x 2: rows of 3 and 1 bytes after the 8-byte header.
    std::vector<u8> picture = {2, 0, 2, 0, 3, 0, 1, 0, 1, 7, 0, 0};
    EXPECT_EQ(kept_sprite_length(picture.data(), 12), 12u);
    EXPECT_EQ(kept_sprite_length(picture.data(), 11), 0u) << "the same picture in fewer bytes";
    EXPECT_EQ(kept_sprite_length(picture.data(), 12), 12u);
    picture[4] = 200;  // the loader wrote other bytes there and forgot the kept pictures
    forget_kept_pictures();
    EXPECT_EQ(kept_sprite_length(picture.data(), 12), 0u);
    keep_pictures = false;
    picture[4] = 3;
    EXPECT_EQ(kept_sprite_length(picture.data(), 12), 12u) << "nothing remembered with keeping off";
    keep_pictures = true;
    forget_kept_pictures();  // the picture's bytes are about to go
}

}  // namespace
