// The human figures of the sample world (HEROES.RES), loaded back by the
// game's start-up: every action plays in every facing with the timing the
// unit code reads from it, and every layer lies within the figure.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "data/game_data.h"
#include "sample_world_art_fixture.h"

namespace {

using namespace sample_world_art_test;

// ---------------------------------------------------------------- HEROES.RES

struct layer_entry {
    u16 offset;
    i16 row;
};

layer_entry entry_of(const u8* frame, int table, int layer) {
    layer_entry e{};
    std::memcpy(&e.offset, frame + table + 4 * layer, 2);
    std::memcpy(&e.row, frame + table + 4 * layer + 2, 2);
    return e;
}

constexpr int picture_table = 224, shadow_table = 0;
const int item_layers[] = {1, 2, 3, 4, 5, 6, 7, 8, 19, 20, 23, 30, 36, 43};

const u8* frame_of(int action, int facing, int index) {
    const human_animation& a = human_animation_table[action][facing];
    return human_frame_pointers[a.frames[index]];
}

TEST_F(SampleWorldArt, EveryHumanActionPlaysInEveryFacingWithItsTimingAndSteps) {
    // Frames a blow must reach (its hit frames), a shot (frame count - 6 >=
    // 0) and a death (frame count - 2 >= 0).
    const std::pair<int, int> at_least[] = {{5, 6}, {8, 8}, {9, 10}, {4, 6}, {10, 6}, {3, 2}, {11, 2}, {12, 2}};
    for (int action = 0; action < human_action_count; ++action) {
        std::set<std::vector<i16>> lists;
        for (int facing = 0; facing < human_facing_count; ++facing) {
            SCOPED_TRACE(testing::Message() << "action " << action << " facing " << facing);
            const human_animation& a = human_animation_table[action][facing];
            ASSERT_GE(a.frame_count, 1);
            ASSERT_LE(a.frame_count, human_anim_frames);
            int needed = 1;
            for (const auto& [act, count] : at_least) needed = act == action ? count : needed;
            EXPECT_GE(a.frame_count, needed);
            for (int i = 0; i < a.frame_count; ++i) {
                ASSERT_TRUE(a.frames[i] >= 0 && a.frames[i] < human_frame_count);
                ASSERT_NE(human_frame_pointers[a.frames[i]], nullptr);
            }
            lists.insert(std::vector<i16>(a.frames, a.frames + a.frame_count));
        }
        EXPECT_EQ(lists.size(), 8u) << "action " << action << ": each facing plays its own frames";
    }
    // The dead lie as their dying ends.
    const std::pair<int, int> dying_then_dead[] = {{3, 13}, {11, 14}, {12, 15}};
    for (const auto& [dying, dead] : dying_then_dead)
        for (int facing = 0; facing < 8; ++facing) {
            const human_animation& d = human_animation_table[dying][facing];
            EXPECT_EQ(human_animation_table[dead][facing].frames[0], d.frames[d.frame_count - 1]);
        }
    // A walk steps: its frames in one facing show different bodies.
    for (int facing = 0; facing < 8; ++facing) {
        std::set<u64> bodies;  // a hash of each body picture's bytes
        const human_animation& walk = human_animation_table[1][facing];
        for (int i = 0; i < walk.frame_count; ++i) {
            const u8* frame = frame_of(1, facing, i);
            const layer_entry body = entry_of(frame, picture_table, 0);
            const u32 length = rle_sprite_length(frame + body.offset, human_frame_sizes[walk.frames[i]] - body.offset);
            u64 hash = 14695981039346656037ull;
            for (u32 k = 0; k < length; ++k) hash = (hash ^ frame[body.offset + k]) * 1099511628211ull;
            bodies.insert(hash);
        }
        EXPECT_EQ(static_cast<int>(bodies.size()), walk.frame_count) << facing;
    }
}

TEST_F(SampleWorldArt, HumanFrameLayersLieWithinTheFigure) {
    for (int n = 0; n < human_frame_count; ++n) {
        SCOPED_TRACE(n);
        const u8* frame = human_frame_pointers[n];
        const u32 size = human_frame_sizes[n];
        ASSERT_GE(size, 448u);
        const layer_entry body = entry_of(frame, picture_table, 0);
        ASSERT_NE(body.offset, 0);
        for (int type = 1; type < 8; ++type) {
            EXPECT_EQ(entry_of(frame, picture_table, 48 + type).offset, body.offset);
            EXPECT_EQ(entry_of(frame, shadow_table, 48 + type).offset, entry_of(frame, shadow_table, 0).offset);
        }
        EXPECT_EQ(entry_of(frame, shadow_table, cat::layer_armour).offset, 0) << "armour casts no shadow";
        std::vector<int> layers(std::begin(item_layers), std::end(item_layers));
        layers.push_back(0);
        for (const int layer : layers) {
            const layer_entry picture = entry_of(frame, picture_table, layer);
            if (picture.offset != 0) {
                const grid g = decoded(frame + picture.offset, size - picture.offset);
                ASSERT_FALSE(g.empty()) << layer;
                EXPECT_GE(picture.row, 0) << layer;
                EXPECT_LE(picture.row + static_cast<int>(g.size()), 150) << layer;
                EXPECT_LE(width_of(g), 255) << layer;
            }
            const layer_entry shadow = entry_of(frame, shadow_table, layer);
            if (shadow.offset != 0) {
                EXPECT_FALSE(decoded(frame + shadow.offset, size - shadow.offset, 0).empty()) << layer;
            }
        }
    }
    // A figure standing ready shows every item layer in some facing (a layer
    // wholly hidden behind the body is left out); one shooting shows the bow
    // in hand and no melee weapon or shield there.
    for (const int layer : item_layers) {
        int facings = 0;
        for (int facing = 0; facing < 8; ++facing) facings += entry_of(frame_of(0, facing, 0), picture_table, layer).offset != 0;
        EXPECT_GE(facings, 3) << layer;
    }
    const u8* aiming = frame_of(4, 6, 4);
    EXPECT_NE(entry_of(aiming, picture_table, cat::layer_bow).offset, 0);
    EXPECT_EQ(entry_of(aiming, picture_table, cat::layer_sword).offset, 0);
    EXPECT_EQ(entry_of(aiming, picture_table, cat::layer_shield).offset, 0);
}

}  // namespace
