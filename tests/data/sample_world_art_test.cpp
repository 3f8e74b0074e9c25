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
#include "support/sample_world.h"
#include "support/sample_world_catalogue.h"
#include "support/startup_harness.h"

namespace {

namespace cat = sample_world::catalogue;
using picture_builder::grid;

const std::string& art_folder() {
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

int width_of(const grid& g) { return g.empty() ? 0 : static_cast<int>(g[0].size()); }

// A picture at `data` that lies whole in `room` bytes, decoded; empty when
// it does not.
grid decoded(const void* data, u32 room, int pixel_bytes = 1) {
    if (data == nullptr || rle_sprite_length(data, room) == 0) return {};
    return picture_builder::decode(static_cast<const u8*>(data), pixel_bytes);
}

bool opaque_near(const grid& g, int x, int y, int distance) {
    for (int dy = -distance; dy <= distance; ++dy)
        for (int dx = -distance; dx <= distance; ++dx) {
            const int px = x + dx, py = y + dy;
            if (py >= 0 && py < static_cast<int>(g.size()) && px >= 0 && px < width_of(g) && g[py][px] != picture_builder::clear)
                return true;
        }
    return false;
}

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
        std::set<std::vector<u8>> bodies;
        const human_animation& walk = human_animation_table[1][facing];
        for (int i = 0; i < walk.frame_count; ++i) {
            const u8* frame = frame_of(1, facing, i);
            const layer_entry body = entry_of(frame, picture_table, 0);
            const u32 length = rle_sprite_length(frame + body.offset, human_frame_sizes[walk.frames[i]] - body.offset);
            bodies.insert(std::vector<u8>(frame + body.offset, frame + body.offset + length));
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
    for (const cat::human_palette& h : cat::human_palettes) numbers.insert(numbers.end(), {h.doll_body, h.doll_body + 1});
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
