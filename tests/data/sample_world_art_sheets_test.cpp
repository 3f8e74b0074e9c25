// Contact sheets of the sample world's art, drawn from the files as the
// game loads them and through the game's own drawing routines: a patch of
// ground with its props, the objects, the figures in every action and
// facing, the wolf, and the items with the paper doll. Each sheet also
// checks what it shows; HEDRAN_ART_SHEETS=<folder> writes them as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "data/interface_pictures.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "gfx/shadow.h"
#include "gfx/draw2d.h"
#include "gfx/sprite.h"
#include "shell/winmain.h"
#include "support/png_writer.h"
#include "support/sample_world.h"
#include "support/sample_world_catalogue.h"
#include "support/startup_harness.h"
#include "sample_world_art_fixture.h"

namespace {

using sample_world_art_test::art_folder;
namespace cat = sample_world::catalogue;

// A 16-bit picture the size of the screen (or larger) to draw into.
struct sheet {
    int width, height;
    std::vector<u16> pixels;
    sheet(int w, int h, u16 background) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, background) {
        set_surface_width(w);
        set_clip(0, 0, w - 1, h - 1);
    }
    u16* surface() { return pixels.data(); }
    int opaque_pixels_differing_from(u16 background) const {
        int n = 0;
        for (const u16 p : pixels) n += p != background;
        return n;
    }
    void write(const char* name) const {
        if (const char* to = std::getenv("HEDRAN_ART_SHEETS"))
            png_writer::write(std::string(to) + "/" + name + ".png", pixels.data(), width, height, width, true);
    }
    // A part of the sheet k times larger, to look at single pixels.
    void write_zoomed(const char* name, int x0, int y0, int w, int h, int k) const {
        const char* to = std::getenv("HEDRAN_ART_SHEETS");
        if (!to) return;
        std::vector<u16> big(static_cast<std::size_t>(w) * k * h * k);
        for (int y = 0; y < h * k; ++y)
            for (int x = 0; x < w * k; ++x)
                big[static_cast<std::size_t>(y) * w * k + x] = pixels[static_cast<std::size_t>(y0 + y / k) * width + x0 + x / k];
        png_writer::write(std::string(to) + "/" + name + ".png", big.data(), w * k, h * k, w * k, true);
    }
};

const palette16* palette_number(int n) { return &graph_colour_block[n]; }

void draw_graph_sprite(sheet& s, const cat::sprite_piece& piece, int ground_x, int ground_y) {
    const rle_sprite8* sprite = graph_sprite(piece.number);
    ASSERT_NE(sprite, nullptr) << piece.number;
    draw_sprite8(s.surface(), sprite, palette_number(piece.palette), ground_x - piece.foot_x, ground_y - piece.foot_y);
}

class SampleWorldArtSheets : public fixture::data_files_test {
protected:
    void SetUp() override {
        data_files_test::SetUp();
        std::strcpy(data_dir, art_folder().c_str());
        ASSERT_EQ(start_up(16), 1) << exit_message;
    }
    void TearDown() override {
        data_files_test::TearDown();
        set_surface_width(1024);
        set_clip(0, 0, 1023, 767);
    }
};

// ---------------------------------------------------------------- ground

// The tile for a spot of the patch: a road across grass, sand by the water,
// a paved square and a meadow.
const cat::sprite_piece& tile_at(int row, int col) {
    if (col + row / 2 == 9) return cat::tile_road;
    if (row < 6) return cat::tile_sand;
    if (col >= 6 && row >= 14) return cat::tile_paving;
    if (col <= 2 && row >= 16) return cat::tile_meadow;
    if ((row * 7 + col * 3) % 11 == 0) return cat::tile_grass_dark;
    return cat::tile_grass;
}

void ground_sheet() {
    sheet s(1024, 768, 0);
    for (int y = 0; y < 768; y += 256)
        for (int x = 0; x < 1024; x += 256) {
            const rle_sprite8* water = graph_sprite(cat::water.number);
            ASSERT_NE(water, nullptr);
            draw_sprite8(s.surface(), water, palette_number(cat::water.palette), x, y);
        }
    for (int row = 2; row < 26; ++row)
        for (int col = 0; col < 9; ++col) {
            const int x = 116 * col + (row & 1) * 58, y = 32 * row;
            const cat::sprite_piece& tile = tile_at(row, col);
            draw_sprite8(s.surface(), graph_sprite(tile.number), palette_number(tile.palette), x, y);
            if (row == 5)  // grass reaching into the sand from the south
                for (const cat::sprite_piece* edge : {&cat::overlay_grass_se, &cat::overlay_grass_sw})
                    draw_sprite8(s.surface(), graph_sprite(edge->number), palette_number(edge->palette), x, y);
            if ((row + col) % 5 == 0 && &tile == &cat::tile_grass) {
                const cat::sprite_piece& tufts = cat::overlay_tufts;
                draw_sprite8(s.surface(), graph_sprite(tufts.number), palette_number(tufts.palette), x, y);
            }
        }
    draw_graph_sprite(s, cat::ship, 300, 110);
    draw_graph_sprite(s, cat::boulder, 120, 330);
    draw_graph_sprite(s, cat::stones, 180, 380);
    draw_graph_sprite(s, cat::bush, 250, 300);
    draw_graph_sprite(s, cat::shrub, 300, 420);
    for (int k = 0; k < 4; ++k) draw_graph_sprite(s, cat::fence_ne, 600 + 29 * k, 400 - 16 * k);
    for (int k = 0; k < 3; ++k) draw_graph_sprite(s, cat::fence_nw, 600 - 29 * k, 400 - 16 * k);
    draw_graph_sprite(s, cat::well, 780, 560);
    draw_graph_sprite(s, cat::market_stall, 520, 600);
    draw_graph_sprite(s, cat::house_floor, 200, 640);
    draw_graph_sprite(s, cat::bed, 170, 610);
    draw_graph_sprite(s, cat::table, 250, 650);
    draw_graph_sprite(s, cat::bench, 230, 690);
    draw_graph_sprite(s, cat::barrel, 320, 620);
    s.write("ground");
    EXPECT_GT(s.opaque_pixels_differing_from(0), 1024 * 700);
}

// ---------------------------------------------------------------- objects

// A map object drawn as the location view draws it: shadow first, then body,
// then (for a building) the inside and the front, then the roof and flames.
void draw_object(sheet& s, const cat::object_piece& piece, int frame, int x, int y, bool roof) {
    const object_sprite_set& set = object_sprite_sets[piece.id];
    const u8* data = sprite_set_address(piece.id);
    ASSERT_NE(data, nullptr) << piece.id;
    const palette16* palette = palette_number(piece.palette);
    const sprite_frame_record& f = set.frames[frame];
    const object_frame_position& at = set.positions[frame];
    if (f.shadow_offset != sprite_offset_none) {
        shadow_begin();
        add_shadow_spans(reinterpret_cast<const shadow_mask*>(data + f.shadow_offset), x + at.shadow_dx, y + at.shadow_dy);
        apply_shadow_spans(s.surface());
    }
    const int bx = x + at.body_dx, by = y + at.body_dy;
    draw_sprite8(s.surface(), reinterpret_cast<const rle_sprite8*>(data + f.picture_offset), palette, bx, by);
    if (set.front_offset != sprite_offset_none) {  // the inside: its floor, a bed and a table
        draw_graph_sprite(s, cat::house_floor, x, y);
        draw_graph_sprite(s, cat::bed, x - 60, y - 20);
        draw_graph_sprite(s, cat::table, x + 40, y + 10);
    }
    if (set.front_offset != sprite_offset_none)
        draw_sprite8(s.surface(), reinterpret_cast<const rle_sprite8*>(data + set.front_offset), palette, bx, by);
    if (roof && set.roof_offset != sprite_offset_none)
        draw_sprite8(s.surface(), reinterpret_cast<const rle_sprite8*>(data + set.roof_offset), palette, bx, by);
    for (int i = 0; i < set.flame_count; ++i) {
        const rle_sprite16* flame = reinterpret_cast<const rle_sprite16*>(flame_frames[3 * i]);
        draw_sprite16(s.surface(), flame, x + set.flames[i].dx, y + set.flames[i].dy);
    }
}

void load_sets(std::initializer_list<int> ids) {
    for (const int id : ids) request_sprite_set(id);
    while (sprite_queue_length > 0) ASSERT_EQ(load_next_sprite_set(), 1);
}

void grass_field(sheet& s) {
    for (int row = 0; row < 26; ++row)
        for (int col = 0; col < 9; ++col)
            draw_sprite8(s.surface(), graph_sprite(cat::tile_grass.number), palette_number(cat::tile_grass.palette),
                         116 * col + (row & 1) * 58, 32 * row);
}

void objects_sheet() {
    load_sets({cat::house.id, cat::oak.id, cat::birch.id, cat::chest.id, cat::campfire.id, cat::wolf_set});
    ASSERT_EQ(load_flames(), 1);
    sheet s(1024, 768, 0);
    grass_field(s);
    draw_object(s, cat::house, 0, 220, 300, true);
    draw_object(s, cat::house, 0, 600, 300, false);
    for (int f = 0; f < cat::birch.frames; ++f) draw_object(s, cat::birch, f, 840 + 40 * f, 150 + 10 * f, true);
    draw_object(s, cat::oak, 0, 900, 380, true);
    draw_object(s, cat::chest, 0, 120, 560, true);
    draw_object(s, cat::campfire, 0, 220, 560, true);
    // The wolf in each facing standing, then walking, biting and dying.
    const creature_sprite_set& wolf = creature_sprite_sets[cat::wolf_set];
    const u8* data = sprite_set_address(cat::wolf_set);
    for (int action = 0; action < 6; ++action)
        for (int facing = 0; facing < 8; ++facing) {
            const creature_animation& a = wolf.animations[action][facing];
            ASSERT_GT(a.frame_count, 0);
            const sprite_frame_record& f = wolf.frames[a.frames[a.frame_count / 2]];
            i16 offsets[4];
            std::memcpy(offsets, data + f.picture_offset, sizeof offsets);
            const int x = 340 + 85 * facing, y = 470 + 50 * action;
            if (f.shadow_offset != sprite_offset_none) {
                shadow_begin();
                add_shadow_spans(reinterpret_cast<const shadow_mask*>(data + f.shadow_offset), x + offsets[0], y + offsets[1]);
                apply_shadow_spans(s.surface());
            }
            draw_sprite8(s.surface(), reinterpret_cast<const rle_sprite8*>(data + f.picture_offset + 8),
                         palette_number(cat::palette_wolf), x + offsets[2], y + offsets[3]);
        }
    s.write("objects");
    s.write_zoomed("objects_house", 420, 100, 380, 300, 2);
    s.write_zoomed("objects_wolf", 290, 400, 700, 340, 2);
}

// ---------------------------------------------------------------- figures

// What a figure carries: the item kinds' layers (0 none) and palettes.
struct outfit {
    int main_form = cat::layer_sword, ranged_form = cat::layer_bow, shield_form = cat::layer_shield;
    int helmet_form = cat::layer_helmet, armour_form = cat::layer_armour;
    bool drawn = true;
    int choice = 0;  // 0 melee, 1 ranged
    int palette = cat::villager_blue.palette;
};

// The layer entry {u16 offset, i16 row} of a human frame.
bool frame_layer(const u8* frame, int table, int layer, u16& offset, i16& row) {
    std::memcpy(&offset, frame + table + 4 * layer, 2);
    std::memcpy(&row, frame + table + 4 * layer + 2, 2);
    return offset != 0;
}

void compose(const u8* frame, int layer, int palette) {
    u16 offset;
    i16 row;
    if (frame_layer(frame, 224, layer, offset, row))
        compose_add_layer(reinterpret_cast<const rle_sprite8*>(frame + offset), palette_number(palette), row);
}

void shadow_layer(const u8* frame, int layer, int x, int y) {
    u16 offset;
    i16 row;
    if (frame_layer(frame, 0, layer, offset, row)) add_shadow_spans(reinterpret_cast<const shadow_mask*>(frame + offset), x, y + row);
}

// Composes and draws a human as the location view does, with its shadow,
// feet at (x, y).
void draw_human(sheet& s, const outfit& o, int action, int facing, int frame_index, int x, int y) {
    const human_animation& a = human_animation_table[action][facing];
    ASSERT_GT(a.frame_count, frame_index) << action << " " << facing;
    const u8* frame = human_frame_pointers[a.frames[frame_index]];
    ASSERT_NE(frame, nullptr);
    x -= 127, y -= 144;
    const bool in_hand_melee = o.drawn && o.choice == 0, in_hand_ranged = o.drawn && o.choice == 1;
    shadow_begin();
    shadow_layer(frame, 0, x, y);
    if (o.main_form) shadow_layer(frame, in_hand_melee ? o.main_form : o.main_form + 1, x, y);
    if (o.ranged_form) shadow_layer(frame, in_hand_ranged ? o.ranged_form : o.ranged_form + 1, x, y);
    if (o.helmet_form) shadow_layer(frame, o.helmet_form, x, y);
    if (o.shield_form) shadow_layer(frame, o.drawn && o.choice != 1 ? o.shield_form : o.shield_form + 6, x, y);
    apply_shadow_spans(s.surface());
    compose_begin();
    compose(frame, 0, o.palette);
    if (o.armour_form) compose(frame, o.armour_form, cat::palette_leather_armour);
    const int away[5] = {100, 101, 3, 111, 110}, toward[5] = {110, 111, 3, 101, 100};
    for (const int code : facing <= 4 ? away : toward) {
        if (code == 3 && o.helmet_form) compose(frame, o.helmet_form, cat::palette_helmet);
        if (code == 100 && o.shield_form && o.drawn && o.choice != 1) compose(frame, o.shield_form, cat::palette_shield);
        if (code == 101 && o.drawn) compose(frame, o.choice == 1 ? o.ranged_form : o.main_form, cat::palette_weapons);
        if (code == 110 && o.shield_form && (!o.drawn || o.choice == 1)) compose(frame, o.shield_form + 6, cat::palette_shield);
        if (code == 111) {
            if (o.main_form && (!o.drawn || o.choice == 1)) compose(frame, o.main_form + 1, cat::palette_weapons);
            if (o.ranged_form && (!o.drawn || o.choice != 1)) compose(frame, o.ranged_form + 1, cat::palette_weapons);
        }
    }
    static std::vector<u8> figure(compose_sprite_max_bytes);
    EXPECT_GT(compose_highest_row, 100) << "a figure stands up to its feet at row 144, or lies there";
    compose_build_sprite(figure.data());
    draw_sprite16(s.surface(), reinterpret_cast<const rle_sprite16*>(figure.data()), x, y);
}

void figures_sheet() {
    sheet s(1024, 1100, 0);
    grass_field(s);
    outfit armed, bowman, plain;
    bowman.choice = 1, bowman.shield_form = 0, bowman.palette = cat::villager_green.palette, bowman.helmet_form = 0;
    plain.drawn = false, plain.armour_form = 0, plain.helmet_form = 0, plain.palette = cat::trader.palette;
    for (int facing = 0; facing < 8; ++facing) {
        const int x = 70 + 125 * facing;
        draw_human(s, armed, 0, facing, 0, x, 120);
        draw_human(s, plain, 16, facing, 0, x, 230);
        draw_human(s, armed, 1, facing, 2, x, 340);
        draw_human(s, bowman, 4, facing, 4, x, 450);
        draw_human(s, armed, 5, facing, 5, x, 560);
        draw_human(s, armed, 3, facing, 4, x, 670);
        draw_human(s, plain, 11, facing, 4, x, 760);
        draw_human(s, armed, 12, facing, 4, x, 850);
        draw_human(s, armed, 20, facing, 2, x, 960);
        draw_human(s, bowman, 2, facing, 0, x, 1070);
    }
    s.write("figures");
    s.write_zoomed("figures_ready", 0, 30, 1024, 100, 2);
}

void steps_sheet() {
    sheet s(1024, 768, 0);
    grass_field(s);
    outfit armed;
    for (int f = 0; f < 8; ++f) {
        draw_human(s, armed, 1, 4, f, 70 + 120 * f, 130);
        draw_human(s, armed, 1, 6, f, 70 + 120 * f, 260);
        draw_human(s, armed, 5, 5, f, 70 + 120 * f, 390);
    }
    outfit bowman;
    bowman.choice = 1;
    for (int f = 0; f < 8; ++f) draw_human(s, bowman, 4, 7, f, 70 + 120 * f, 520);
    for (int f = 0; f < 5; ++f) draw_human(s, armed, 3 + (f % 2) * 8, 1, f, 70 + 120 * f, 690);
    s.write("figures_steps");
    s.write_zoomed("figures_zoom", 0, 30, 512, 250, 2);
    s.write_zoomed("figures_zoom_bow", 0, 420, 512, 230, 2);
}

// ---------------------------------------------------------------- items and the doll

void draw_image(sheet& s, int index, int x, int y) {
    const auto* picture = static_cast<const rle_sprite8*>(interface_picture(index));
    ASSERT_NE(picture, nullptr) << index;
    draw_sprite8(s.surface(), picture, palette_number(static_cast<int>(image_table[index].palette_offset / 512)), x, y);
}

void draw_doll_picture(sheet& s, int n, int x, int y) {
    ASSERT_NE(doll_sprite(n), nullptr) << n;
    draw_sprite8(s.surface(), doll_sprite(n), doll_palette(n), x, y);
}

void items_sheet() {
    ASSERT_EQ(load_interf_res(), 1);
    sheet s(1024, 768, 0);
    grass_field(s);
    int x = 20;
    for (const cat::item_piece& item : cat::items) {
        draw_image(s, 17, x, 20);  // the bag slot
        const auto* icon = static_cast<const rle_sprite*>(interface_picture(item.icon));
        ASSERT_NE(icon, nullptr);
        draw_image(s, item.icon, x + (70 - icon->width) / 2, 20 + (71 - icon->height) / 2);
        const auto* ground = static_cast<const rle_sprite*>(interface_picture(item.ground));
        draw_image(s, item.ground, x + 34 - ground->width / 2, 130 - ground->height / 2);
        x += 74;
    }
    for (const int marker : {cat::image_marker_low, cat::image_marker_half, cat::image_marker_well})
        draw_image(s, marker, 20 + 120 * (marker == cat::image_marker_half) + 240 * (marker == cat::image_marker_well), 40);
    for (int i = 0; i < 16; ++i) draw_image(s, cat::image_arrow_first + i, 20 + 45 * i, 200);
    // Dolls as the side panel shows them: the panel picture under them.
    struct doll {
        int body;
        int face;
        std::vector<int> behind, in_front;
    };
    const doll dolls[] = {
        {cat::villager_blue.doll_body, 274, {cat::bow.doll_first, cat::shield.doll_first + 1, cat::arrows.doll_first},
         {cat::armour.doll_first, cat::sword.doll_first, cat::helmet.doll_first}},
        {cat::guard.doll_body + 1, 275, {cat::bow.doll_first}, {cat::armour.doll_first + 1, cat::shield.doll_first,
                                                                cat::sword.doll_first + 3, cat::helmet.doll_first}},
        {cat::villager_green.doll_body, 276, {cat::arrows.doll_first}, {cat::bow.doll_first + 1, cat::axe.doll_first}},
        {cat::trader.doll_body, 315, {}, {cat::axe.doll_first + 3}},
        {cat::wolf_doll_picture, -1, {}, {}},
    };
    int origin_x = 3;
    for (const doll& d : dolls) {
        set_clip(origin_x, 293, origin_x + 130, 627);
        draw_image(s, 3, origin_x - 3, 0);
        for (const int n : d.behind) draw_doll_picture(s, n, origin_x, 293);
        draw_doll_picture(s, d.body, origin_x, 293);
        if (d.face >= 0) draw_image(s, d.face, origin_x + 18, 293 + 11);
        for (const int n : d.in_front) draw_doll_picture(s, n, origin_x, 293);
        origin_x += 150;
    }
    set_clip(0, 0, 1023, 767);
    s.write("items");
}

TEST_F(SampleWorldArtSheets, LocationsAndTheirObjects) {
    ground_sheet();
    objects_sheet();
}

TEST_F(SampleWorldArtSheets, FiguresItemsAndTheDoll) {
    figures_sheet();
    steps_sheet();
    items_sheet();
}

}  // namespace
