// The sample world's art, loaded back through the game's loaders and held
// against its catalogue: every catalogued picture exists where the
// catalogue says, decodes, has the size the formats expect, and keeps the
// timing and placement rules the game reads from it.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "data/interface_pictures.h"
#include "data/sprite_cache.h"
#include "gfx/colour_tables.h"
#include "items/item_types.h"
#include "shell/winmain.h"
#include "support/picture_builder.h"
#include "sample/sample_world.h"
#include "sample/sample_world_catalogue.h"
#include "support/harness/startup_harness.h"
#include "sample_world_art_fixture.h"

namespace {

using namespace sample_world_art_test;

// ---------------------------------------------------------------- GRAPH.RES

TEST_F(SampleWorldArt, GraphSpritesHaveTheirSizesPalettesAndFeet) {
    std::vector<cat::sprite_piece> pieces(std::begin(cat::terrain_tiles), std::end(cat::terrain_tiles));
    pieces.insert(pieces.end(), std::begin(cat::terrain_overlays), std::end(cat::terrain_overlays));
    pieces.insert(pieces.end(), std::begin(cat::outdoor_sprites), std::end(cat::outdoor_sprites));
    pieces.insert(pieces.end(), std::begin(cat::interior_sprites), std::end(cat::interior_sprites));
    pieces.push_back(cat::water);
    std::set<int> numbers;
    for (const cat::sprite_piece& piece : pieces) {
        SCOPED_TRACE(piece.number);
        EXPECT_TRUE(numbers.insert(piece.number).second) << "two pieces share a number";
        const rle_sprite8* sprite = graph_sprite(piece.number);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->width, piece.width);
        EXPECT_EQ(sprite->height, piece.height);
        EXPECT_EQ(sprite_directory[piece.number].palette_offset, 512u * piece.palette);
        const grid g = decoded(sprite, sprite_data_size - sprite_directory[piece.number].offset);
        EXPECT_TRUE(opaque_near(g, piece.foot_x, piece.foot_y, 8)) << "nothing stands at the foot";
    }
    // Terrain tiles use only the lit tiles' palettes 11-18.
    for (const cat::sprite_piece& tile : cat::terrain_tiles) EXPECT_TRUE(tile.palette >= 11 && tile.palette <= 18);
    for (const cat::sprite_piece& tile : cat::terrain_overlays) EXPECT_TRUE(tile.palette >= 11 && tile.palette <= 18);
}

// A ground tile covers its whole diamond, so neighbouring tiles leave no
// gap; and no pixel of a tile is pure black, which the lit tiles would
// leave transparent. The water fills its square.
TEST_F(SampleWorldArt, GroundTilesAndWaterFillTheirShapes) {
    for (const cat::sprite_piece& tile : cat::terrain_tiles) {
        SCOPED_TRACE(tile.number);
        const rle_sprite8* sprite = graph_sprite(tile.number);
        ASSERT_NE(sprite, nullptr);
        const grid g = decoded(sprite, sprite_data_size - sprite_directory[tile.number].offset);
        int holes = 0, black = 0;
        for (int y = 0; y < tile.height; ++y)
            for (int x = 0; x < width_of(g); ++x) {
                const double d = std::abs(x + 0.5 - 58) / 58 + std::abs(y + 0.5 - 32) / 32;
                const int p = g[y][x];
                if (d < 0.97 && p == picture_builder::clear) ++holes;
                if (p == picture_builder::clear) continue;
                const u8* c = tile_component_palettes[tile.palette - 11][p];
                if (c[0] == 0 && c[1] == 0 && c[2] == 0) ++black;
            }
        EXPECT_EQ(holes, 0);
        EXPECT_EQ(black, 0);
    }
    // The water is drawn whole into its 256 x 256 square.
    const rle_sprite8* water = graph_sprite(cat::water.number);
    ASSERT_NE(water, nullptr);
    const grid g = decoded(water, sprite_data_size - sprite_directory[cat::water.number].offset);
    ASSERT_EQ(static_cast<int>(g.size()), 256);
    for (const auto& row : g) {
        ASSERT_EQ(static_cast<int>(row.size()), 256);
        for (const int p : row) ASSERT_NE(p, picture_builder::clear);
    }
}

// ---------------------------------------------------------------- LIGHTS.RES

TEST_F(SampleWorldArt, LightLevelsStayWithinTheTablesAndTheTile) {
    for (const u8 level : missile_light) EXPECT_LE(level, 99);
    for (const u8 level : pile_light) EXPECT_LE(level, 99);
    EXPECT_GT(missile_light[32 * 64 + 32], 50);  // bright in the middle
    EXPECT_EQ(missile_light[0], 0);              // and nothing in the corners
    EXPECT_GT(pile_light[21 * 64 + 32], 50);
    for (int m = 0; m < tile_light_mask_count; ++m) {
        int lit = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 114; ++x) {
                const u8 level = tile_light_masks[m][y * 114 + x];
                EXPECT_LE(level, 31);
                lit += level > 0;
                if (std::abs(x + 0.5 - 58) / 58 + std::abs(y + 0.5 - 32) / 32 > 1.05) {
                    EXPECT_EQ(level, 0) << m;
                }
            }
        EXPECT_GT(lit, 100) << m;
    }
}

// ---------------------------------------------------------------- OBJECTS.RES

void load_set(i32 id) {
    ASSERT_TRUE(sprite_set_exists(id)) << id;
    request_sprite_set(id);
    while (sprite_queue_length > 0) ASSERT_EQ(load_next_sprite_set(), 1);
    ASSERT_NE(sprite_set_address(id), nullptr) << id;
}

// The picture at `offset` of a loaded set, decoded; empty when it does not
// lie whole in the set's data.
grid set_picture(i32 id, u32 offset, int pixel_bytes = 1) {
    if (offset == sprite_offset_none || offset >= sprite_set_data_size(id)) return {};
    return decoded(sprite_set_address(id) + offset, sprite_set_data_size(id) - offset, pixel_bytes);
}

TEST_F(SampleWorldArt, MapObjectSetsMatchTheCatalogueAndTheRoofHidesTheInside) {
    for (const cat::object_piece& piece : cat::object_sets) {
        SCOPED_TRACE(piece.id);
        load_set(piece.id);
        const object_sprite_set& set = object_sprite_sets[piece.id];
        EXPECT_EQ(set.frame_count, piece.frames);
        EXPECT_EQ(set.frame_delay, piece.frame_delay);
        EXPECT_EQ(set.flame_count, piece.flames);
        for (int f = 0; f < set.frame_count; ++f) {
            EXPECT_FALSE(set_picture(piece.id, set.frames[f].picture_offset).empty()) << f;
            // Everything that burns casts no shadow; everything else does.
            EXPECT_EQ(set_picture(piece.id, set.frames[f].shadow_offset, 0).empty(), piece.flames >= 2) << f;
        }
        const bool building = piece.id == cat::house.id;
        EXPECT_EQ(set.front_offset != sprite_offset_none, building);
        EXPECT_EQ(set.roof_offset != sprite_offset_none, building);
        for (int i = 0; i < set.flame_count; ++i) EXPECT_TRUE(set.flames[i].type >= 0 && set.flames[i].type <= 6);
    }
    // With its roof on, the house hides everything inside: the roof covers
    // every pixel of the back walls, the front stubs and the floor laid at
    // its origin.
    const object_sprite_set& set = object_sprite_sets[cat::house.id];
    const grid body = set_picture(cat::house.id, set.frames[0].picture_offset);
    const grid front = set_picture(cat::house.id, set.front_offset);
    const grid roof = set_picture(cat::house.id, set.roof_offset);
    ASSERT_FALSE(body.empty() || front.empty() || roof.empty());
    const rle_sprite8* floor = graph_sprite(cat::house_floor.number);
    ASSERT_NE(floor, nullptr);
    const grid floor_pixels = decoded(floor, sprite_data_size - sprite_directory[cat::house_floor.number].offset);
    // Floor pixel (x, y) lies at roof pixel (x - foot - body offset).
    const int fx = -cat::house_floor.foot_x - set.positions[0].body_dx, fy = -cat::house_floor.foot_y - set.positions[0].body_dy;
    auto covered = [&](int x, int y) {
        return y >= 0 && y < static_cast<int>(roof.size()) && x >= 0 && x < width_of(roof) &&
               roof[y][x] != picture_builder::clear;
    };
    int uncovered = 0;
    for (const grid* part : {&body, &front})
        for (int y = 0; y < static_cast<int>(part->size()); ++y)
            for (int x = 0; x < width_of(*part); ++x)
                if ((*part)[y][x] != picture_builder::clear && !covered(x, y)) ++uncovered;
    for (int y = 0; y < static_cast<int>(floor_pixels.size()); ++y)
        for (int x = 0; x < width_of(floor_pixels); ++x)
            if (floor_pixels[y][x] != picture_builder::clear && !covered(x + fx, y + fy)) ++uncovered;
    EXPECT_EQ(uncovered, 0);
}

TEST_F(SampleWorldArt, TheWolfHasEveryActionInEveryFacing) {
    load_set(cat::wolf_set);
    const creature_sprite_set& wolf = creature_sprite_sets[cat::wolf_set];
    const i32 id = cat::wolf_set;
    for (int action = 0; action < creature_action_count; ++action) {
        std::set<std::vector<i16>> seen;
        for (int facing = 0; facing < creature_facing_count; ++facing) {
            SCOPED_TRACE(testing::Message() << "action " << action << " facing " << facing);
            const creature_animation& a = wolf.animations[action][facing];
            ASSERT_GE(a.frame_count, 1);
            ASSERT_LE(a.frame_count, creature_anim_frames);
            seen.insert(std::vector<i16>(a.frames, a.frames + a.frame_count));
            for (int i = 0; i < a.frame_count; ++i) {
                ASSERT_TRUE(a.frames[i] >= 0 && a.frames[i] < creature_frame_records);
                const sprite_frame_record& f = wolf.frames[a.frames[i]];
                EXPECT_FALSE(set_picture(id, f.picture_offset + 8).empty());
                EXPECT_FALSE(set_picture(id, f.shadow_offset, 0).empty());
            }
        }
        EXPECT_EQ(seen.size(), 8u) << "each facing plays its own frames";
    }
    // A dormant wolf lies on the first frame of its rising, the last of its dying.
    for (int facing = 0; facing < 8; ++facing) {
        const creature_animation& dying = wolf.animations[3][facing];
        EXPECT_EQ(wolf.animations[4][facing].frames[0], dying.frames[dying.frame_count - 1]);
    }
}

// ---------------------------------------------------------------- items, INTERF.RES and DOLL.RES

// The catalogue's numbers are the ones the game's item table names.
TEST(SampleWorldArtCatalogue, ItemKindsAreTheTablesOwn) {
    for (const cat::item_piece& item : cat::items) {
        SCOPED_TRACE(item.type);
        const item_type& kind = item_types[item.type];
        EXPECT_EQ(u16{kind.icon}, item.icon);
        EXPECT_EQ(u16{kind.ground_sprite}, item.ground);
        EXPECT_EQ(u16{kind.doll_sprite}, item.doll_count > 0 ? item.doll_first : 0);
    }
    const std::pair<const cat::item_piece*, int> layers[] = {{&cat::sword, cat::layer_sword}, {&cat::axe, cat::layer_axe},
                                                             {&cat::bow, cat::layer_bow}, {&cat::armour, cat::layer_armour},
                                                             {&cat::shield, cat::layer_shield}, {&cat::helmet, cat::layer_helmet}};
    for (const auto& [item, layer] : layers) EXPECT_EQ(u8{item_types[item->type].form}, layer) << item->type;
    EXPECT_EQ(u32{item_types[cat::armour.type].doll_palette}, 512u * cat::palette_leather_armour);
    EXPECT_EQ(u32{item_types[cat::helmet.type].doll_palette}, 512u * cat::palette_helmet);
    EXPECT_EQ(u32{item_types[cat::shield.type].doll_palette}, 512u * cat::palette_shield);
}

grid image(int index) {
    const void* picture = interface_picture(index);
    if (picture == nullptr) return {};
    return decoded(picture, screen_block_fill - static_cast<u32>(static_cast<const u8*>(picture) - screen_block));
}

TEST_F(SampleWorldArt, ItemPicturesMarkersAndArrowsSitWhereTheGameDrawsThem) {
    ASSERT_EQ(load_interf_res(), 1);
    for (const cat::item_piece& item : cat::items) {
        SCOPED_TRACE(item.type);
        const grid icon = image(item.icon), ground = image(item.ground);
        ASSERT_FALSE(icon.empty());
        ASSERT_FALSE(ground.empty());
        EXPECT_LE(width_of(icon), 60);  // centred in a 69 x 69 bag slot
        EXPECT_LE(static_cast<int>(icon.size()), 60);
        EXPECT_EQ(image_table[item.icon].palette_offset, 512u * cat::palette_items);
        EXPECT_EQ(image_table[item.ground].palette_offset, 512u * cat::palette_items);
    }
    // A marker is drawn at the figure's top-left: its ring runs round the feet.
    for (const int marker : {cat::image_marker_low, cat::image_marker_half, cat::image_marker_well}) {
        const grid ring = image(marker);
        EXPECT_TRUE(opaque_near(ring, 127 - 23, 144, 2) && opaque_near(ring, 127 + 23, 144, 2)) << marker;
        EXPECT_FALSE(opaque_near(ring, 127, 144, 6)) << marker;
    }
    // Picture 184 + 2 f (and the next) is placed at the missile plus the
    // draw offset of facing f, so the arrow's tip lies on the missile.
    const int draw_offsets[8][2] = {{0, -3}, {0, 0}, {-3, 0}, {-29, 0}, {-32, -3}, {-29, -17}, {-3, -23}, {0, -17}};
    for (int i = 0; i < 16; ++i) {
        const grid arrow = image(cat::image_arrow_first + i);
        const int* offset = draw_offsets[i / 2];
        ASSERT_FALSE(arrow.empty()) << i;
        EXPECT_NE(arrow[-offset[1]][-offset[0]], picture_builder::clear) << i;
        EXPECT_EQ(image_table[cat::image_arrow_first + i].palette_offset, 0u);
    }
    for (int face = 0; face < cat::face_count; ++face) EXPECT_EQ(width_of(image(cat::image_face_first + face)), 62);
}

TEST_F(SampleWorldArt, DollPicturesFitThePanel) {
    std::vector<int> numbers = {cat::wolf_doll_picture};
    for (const cat::human_palette& h : cat::human_palettes) {
        numbers.push_back(h.doll_body);
        numbers.push_back(h.doll_body + 1);
    }
    for (const cat::item_piece& item : cat::items)
        for (int k = 0; k < item.doll_count; ++k) numbers.push_back(item.doll_first + k);
    for (const int n : numbers) {
        SCOPED_TRACE(n);
        const rle_sprite8* sprite = doll_sprite(n);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(doll_palette(n), nullptr);
        EXPECT_LE(sprite->width, 131);
        EXPECT_LE(sprite->height, 335);
        EXPECT_FALSE(decoded(sprite, doll_data_size - static_cast<u32>(reinterpret_cast<const u8*>(sprite) - doll_data)).empty());
    }
    // The face picture goes over the body's head, at (18, 11), 62 x 62.
    for (const cat::human_palette& h : cat::human_palettes) {
        const rle_sprite8* body = doll_sprite(h.doll_body);
        const grid g = decoded(body, doll_data_size - static_cast<u32>(reinterpret_cast<const u8*>(body) - doll_data));
        EXPECT_TRUE(opaque_near(g, 18 + 31, 11 + 24, 3)) << h.palette;
    }
}

}  // namespace
