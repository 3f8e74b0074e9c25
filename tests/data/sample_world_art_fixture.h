#pragma once
// What the sample world art tests share: the start-up part of the sample
// world written once per test process and loaded by the game's start-up,
// and small helpers to look at decoded pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gfx/picture.h"
#include "shell/winmain.h"
#include "support/picture_builder.h"
#include "sample/sample_world.h"
#include "sample/sample_world_catalogue.h"
#include "support/harness/startup_harness.h"

namespace sample_world_art_test {

namespace cat = sample_world::catalogue;
using picture_builder::grid;

inline const std::string& art_folder() {
    static test_support::temp_folder folder;
    static const bool written = fixture::write_sample_world_start_up(folder.path());
    EXPECT_TRUE(written);
    return folder.path();
}

class SampleWorldArt : public fixture::data_files_test {
protected:
    void SetUp() override {
        data_files_test::SetUp();
        std::strcpy(data_dir, art_folder().c_str());
        ASSERT_EQ(start_up(15), 1) << exit_message;  // 5:5:5: the colours as stored
    }
};

inline int width_of(const grid& g) { return g.empty() ? 0 : static_cast<int>(g[0].size()); }

// A picture at `data` that lies whole in `room` bytes, decoded; empty when
// it does not.
inline grid decoded(const void* data, u32 room, int pixel_bytes = 1) {
    if (data == nullptr || rle_sprite_length(data, room) == 0) return {};
    return picture_builder::decode(static_cast<const u8*>(data), pixel_bytes);
}

inline bool opaque_near(const grid& g, int x, int y, int distance) {
    for (int dy = -distance; dy <= distance; ++dy)
        for (int dx = -distance; dx <= distance; ++dx) {
            const int px = x + dx, py = y + dy;
            if (py >= 0 && py < static_cast<int>(g.size()) && px >= 0 && px < width_of(g) && g[py][px] != picture_builder::clear)
                return true;
        }
    return false;
}

}  // namespace sample_world_art_test
