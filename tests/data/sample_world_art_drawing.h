/*
 * Draws the sample world's art with the game's own routines into sheet buffers, so that tests can
 * count the pixels drawn and, when HEDRAN_ART_SHEETS is set, write PNG files. A sheet's
 * constructor sets the global surface width and clip, so drawing must go to the sheet made last.
 * draw_object and draw_human draw shadow before body, as the location view does. Human frames are
 * read through two tables of four-byte layer entries: shadows at byte 0 and pictures at byte 224.
 * A failed ASSERT inside a helper returns from that helper only, not from the calling test.
 */
#pragma once
// Drawing the sample world's art the way the location view and the side
// panel draw it, with the game's own routines, into sheets that can be
// written as PNG files (HEDRAN_ART_SHEETS=<folder>) to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "data/interface_pictures.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "gfx/draw2d.h"
#include "gfx/shadow.h"
#include "gfx/sprite.h"
#include "support/png_writer.h"
#include "sample/sample_world_catalogue.h"

namespace sample_world_art_drawing {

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
    // Counts every pixel whose value differs from the background, whatever drew it.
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
        // Each source pixel fills a k by k square. With k = 4, output pixel (9, 5) reads sheet
        // pixel (x0 + 2, y0 + 1). The region is not checked against the sheet's bounds.
        for (int y = 0; y < h * k; ++y)
            for (int x = 0; x < w * k; ++x)
                big[static_cast<std::size_t>(y) * w * k + x] = pixels[static_cast<std::size_t>(y0 + y / k) * width + x0 + x / k];
        png_writer::write(std::string(to) + "/" + name + ".png", big.data(), w * k, h * k, w * k, true);
    }
};

// n is not range-checked: palette n is entry n of graph_colour_block.
inline const palette16* palette_number(int n) { return &graph_colour_block[n]; }

inline void draw_graph_sprite(sheet& s, const cat::sprite_piece& piece, int ground_x, int ground_y) {
    const rle_sprite8* sprite = graph_sprite(piece.number);
    ASSERT_NE(sprite, nullptr) << piece.number;
    // The piece's foot point lands on the ground point: foot (30, 50) at ground (100, 200) puts
    // the sprite's corner at (70, 150).
    draw_sprite8(s.surface(), sprite, palette_number(piece.palette), ground_x - piece.foot_x, ground_y - piece.foot_y);
}

// A map object drawn as the location view draws it: shadow first, then body,
// then (for a building) the inside and the front, then the roof and flames.
inline void draw_object(sheet& s, const cat::object_piece& piece, int frame, int x, int y, bool roof) {
    // The set must already be loaded (see load_sets), and frame indexes both frames and positions.
    const object_sprite_set& set = object_sprite_sets[piece.id];
    const u8* data = sprite_set_address(piece.id);
    ASSERT_NE(data, nullptr) << piece.id;
    const palette16* palette = palette_number(piece.palette);
    const sprite_frame_record& f = set.frames[frame];
    const object_frame_position& at = set.positions[frame];
    // Shadow spans are gathered and applied before the body is drawn, so the body covers them. A
    // frame without a shadow skips this step.
    if (f.shadow_offset != sprite_offset_none) {
        shadow_begin();
        add_shadow_spans(reinterpret_cast<const shadow_mask*>(data + f.shadow_offset), x + at.shadow_dx, y + at.shadow_dy);
        apply_shadow_spans(s.surface());
    }
    const int bx = x + at.body_dx, by = y + at.body_dy;
    draw_sprite8(s.surface(), reinterpret_cast<const rle_sprite8*>(data + f.picture_offset), palette, bx, by);
    // The inside is drawn only for sets with a front, after the body and before the front, so the
    // front covers whatever part of it overlaps. Its pieces are placed around the object point (x,
    // y), not the body point.
    if (set.front_offset != sprite_offset_none) {  // the inside: its floor, a bed and a table
        draw_graph_sprite(s, cat::house_floor, x, y);
        draw_graph_sprite(s, cat::bed, x - 60, y - 20);
        draw_graph_sprite(s, cat::table, x + 40, y + 10);
    }
    if (set.front_offset != sprite_offset_none)
        draw_sprite8(s.surface(), reinterpret_cast<const rle_sprite8*>(data + set.front_offset), palette, bx, by);
    if (roof && set.roof_offset != sprite_offset_none)
        draw_sprite8(s.surface(), reinterpret_cast<const rle_sprite8*>(data + set.roof_offset), palette, bx, by);
    // Flame i uses flame_frames[3 * i], drawn in 16 bits at its offset from the object point.
    for (int i = 0; i < set.flame_count; ++i) {
        const rle_sprite16* flame = reinterpret_cast<const rle_sprite16*>(flame_frames[3 * i]);
        draw_sprite16(s.surface(), flame, x + set.flames[i].dx, y + set.flames[i].dy);
    }
}

// Queues every id, then loads until the queue is empty. Each load must return 1, and a failure
// leaves the rest unloaded.
inline void load_sets(std::initializer_list<int> ids) {
    for (const int id : ids) request_sprite_set(id);
    while (sprite_queue_length > 0) ASSERT_EQ(load_next_sprite_set(), 1);
}

inline void grass_field(sheet& s) {
    // 26 rows 32 pixels apart, with 9 tiles 116 wide in each row. Odd rows shift by half a tile
    // (58), so row 1, column 0 sits at (58, 32).
    for (int row = 0; row < 26; ++row)
        for (int col = 0; col < 9; ++col)
            draw_sprite8(s.surface(), graph_sprite(cat::tile_grass.number), palette_number(cat::tile_grass.palette),
                         116 * col + (row & 1) * 58, 32 * row);
}

// What a figure carries: the item kinds' layers (0 none) and palettes.
struct outfit {
    int main_form = cat::layer_sword, ranged_form = cat::layer_bow, shield_form = cat::layer_shield;
    int helmet_form = cat::layer_helmet, armour_form = cat::layer_armour;
    bool drawn = true;
    int choice = 0;  // 0 melee, 1 ranged
    int palette = cat::villager_blue.palette;
};

// The layer entry {u16 offset, i16 row} of a human frame.
inline bool frame_layer(const u8* frame, int table, int layer, u16& offset, i16& row) {
    std::memcpy(&offset, frame + table + 4 * layer, 2);
    std::memcpy(&row, frame + table + 4 * layer + 2, 2);
    return offset != 0;
}

inline void compose(const u8* frame, int layer, int palette) {
    u16 offset;
    i16 row;
    if (frame_layer(frame, 224, layer, offset, row))
        compose_add_layer(reinterpret_cast<const rle_sprite8*>(frame + offset), palette_number(palette), row);
}

inline void shadow_layer(const u8* frame, int layer, int x, int y) {
    u16 offset;
    i16 row;
    if (frame_layer(frame, 0, layer, offset, row)) add_shadow_spans(reinterpret_cast<const shadow_mask*>(frame + offset), x, y + row);
}

// Composes and draws a human as the location view does, with its shadow,
// feet at (x, y).
inline void draw_human(sheet& s, const outfit& o, int action, int facing, int frame_index, int x, int y) {
    const human_animation& a = human_animation_table[action][facing];
    ASSERT_GT(a.frame_count, frame_index) << action << " " << facing;
    const u8* frame = human_frame_pointers[a.frames[frame_index]];
    ASSERT_NE(frame, nullptr);
    // Moves from the feet to the frame's corner, since the feet stand at column 127, row 144: feet
    // at (300, 400) put the corner at (173, 256).
    x -= 127, y -= 144;
    // An item is in hand only when drawn is set and choice picks it.
    const bool in_hand_melee = o.drawn && o.choice == 0, in_hand_ranged = o.drawn && o.choice == 1;
    shadow_begin();
    shadow_layer(frame, 0, x, y);
    // An item not in hand uses the layer one above its form, and a shield uses the one six above.
    if (o.main_form) shadow_layer(frame, in_hand_melee ? o.main_form : o.main_form + 1, x, y);
    if (o.ranged_form) shadow_layer(frame, in_hand_ranged ? o.ranged_form : o.ranged_form + 1, x, y);
    if (o.helmet_form) shadow_layer(frame, o.helmet_form, x, y);
    if (o.shield_form) shadow_layer(frame, o.drawn && o.choice != 1 ? o.shield_form : o.shield_form + 6, x, y);
    apply_shadow_spans(s.surface());
    compose_begin();
    compose(frame, 0, o.palette);
    if (o.armour_form) compose(frame, o.armour_form, cat::palette_leather_armour);
    // Body and armour go first, and the rest follow one of two orders: facings 0 to 4 take away,
    // and the others take toward, which is away reversed. The codes only label the steps below.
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
    // Static, so one buffer serves every call, and the next figure overwrites it.
    static std::vector<u8> figure(compose_sprite_max_bytes);
    EXPECT_GT(compose_highest_row, 100) << "a figure stands up to its feet at row 144, or lies there";
    compose_build_sprite(figure.data());
    draw_sprite16(s.surface(), reinterpret_cast<const rle_sprite16*>(figure.data()), x, y);
}

inline void draw_image(sheet& s, int index, int x, int y) {
    const auto* picture = static_cast<const rle_sprite8*>(interface_picture(index));
    ASSERT_NE(picture, nullptr) << index;
    // The palette number is palette_offset / 512: an offset of 1536 draws with palette 3.
    draw_sprite8(s.surface(), picture, palette_number(static_cast<int>(image_table[index].palette_offset / 512)), x, y);
}

inline void draw_doll_picture(sheet& s, int n, int x, int y) {
    ASSERT_NE(doll_sprite(n), nullptr) << n;
    draw_sprite8(s.surface(), doll_sprite(n), doll_palette(n), x, y);
}

}  // namespace sample_world_art_drawing
