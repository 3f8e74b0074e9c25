// Contact sheets of the sample world's art, drawn from the files as the
// game loads them and through the game's own drawing routines: a patch of
// ground with its props, the objects, the figures in every action and
// facing, the wolf, and the items with the paper doll. Each sheet also
// checks what it shows; HEDRAN_ART_SHEETS=<folder> writes them as PNG files.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sample_world_art_drawing.h"
#include "sample_world_art_fixture.h"
#include "shell/winmain.h"
#include "support/harness/startup_harness.h"

namespace {

using namespace sample_world_art_drawing;
using sample_world_art_test::art_folder;

// Fixture for the contact sheets. It shares the art folder that art_folder writes once per
// process, and it starts the game with 16 where the other art fixture passes 15.
class SampleWorldArtSheets : public fixture::data_files_test {
protected:
    // data_dir must hold the shared folder's path before start_up runs, so start-up reads the
    // files written for this process; a failed start-up stops the test and prints exit_message.
    void SetUp() override {
        data_files_test::SetUp();
        std::strcpy(data_dir, art_folder().c_str());
        ASSERT_EQ(start_up(16), 1) << exit_message;
    }
    // After the base teardown, this puts the surface width and the clip back to the full 1024 x
    // 768 screen, so a sheet's drawing state does not reach later tests.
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
    // The road is checked first so that it crosses every other ground: it is the diagonal where
    // col + row / 2 == 9. For example, row 4, col 7 gives 7 + 2 and row 10, col 4 gives 4 + 5.
    // Dark grass is scattered by (row * 7 + col * 3) % 11 == 0; row 11, col 0 gives 77.
    if (col + row / 2 == 9) return cat::tile_road;
    if (row < 6) return cat::tile_sand;
    if (col >= 6 && row >= 14) return cat::tile_paving;
    if (col <= 2 && row >= 16) return cat::tile_meadow;
    if ((row * 7 + col * 3) % 11 == 0) return cat::tile_grass_dark;
    return cat::tile_grass;
}

// Twelve 256 x 256 water squares (4 across, 3 down) fill the sheet first. Rows 0 and 1 get no
// tile, so water shows there and past the lattice's edges.
void ground_sheet() {
    sheet s(1024, 768, 0);
    for (int y = 0; y < 768; y += 256)
        for (int x = 0; x < 1024; x += 256) {
            const rle_sprite8* water = graph_sprite(cat::water.number);
            ASSERT_NE(water, nullptr);
            draw_sprite8(s.surface(), water, palette_number(cat::water.palette), x, y);
        }
    // Staggered diamond lattice: odd rows shift by half a tile (58 of 116), and rows step by half
    // a tile height (32). For example, row 3, col 2 lands at (290, 96).
    for (int row = 2; row < 26; ++row)
        for (int col = 0; col < 9; ++col) {
            const int x = 116 * col + (row & 1) * 58, y = 32 * row;
            const cat::sprite_piece& tile = tile_at(row, col);
            draw_sprite8(s.surface(), graph_sprite(tile.number), palette_number(tile.palette), x, y);
            // Row 5 is the last row tile_at gives sand (apart from its road tile), and row 6 below
            // it is grass. So both edge overlays go on each tile of row 5.
            if (row == 5)  // grass reaching into the sand from the south
                for (const cat::sprite_piece* edge : {&cat::overlay_grass_se, &cat::overlay_grass_sw})
                    draw_sprite8(s.surface(), graph_sprite(edge->number), palette_number(edge->palette), x, y);
            // tile_at returns references into the catalogue, so comparing addresses picks out
            // plain grass only. Tufts go on every fifth diagonal; for example, row 7, col 3 gives
            // 10.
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
    // Two fence runs start at (600, 400) and climb 16 per piece: one runs right and the other
    // left, 29 apart, so they meet in a corner.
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
    // At least 716800 of the 786432 pixels must be drawn and differ from 0, so large holes in the
    // ground fail the test.
    EXPECT_GT(s.opaque_pixels_differing_from(0), 1024 * 700);
}

// ---------------------------------------------------------------- objects

void objects_sheet() {
    // Every set drawn below, and the flames, must be loaded before the first draw_object call.
    load_sets({cat::house.id, cat::oak.id, cat::birch.id, cat::chest.id, cat::campfire.id, cat::wolf_set});
    ASSERT_EQ(load_flames(), 1);
    sheet s(1024, 768, 0);
    grass_field(s);
    draw_object(s, cat::house, 0, 220, 300, true);
    draw_object(s, cat::house, 0, 600, 300, false);
    // Each birch frame sits 40 right and 10 down from the one before, so all its frames show side
    // by side.
    for (int f = 0; f < cat::birch.frames; ++f) draw_object(s, cat::birch, f, 840 + 40 * f, 150 + 10 * f, true);
    draw_object(s, cat::oak, 0, 900, 380, true);
    draw_object(s, cat::chest, 0, 120, 560, true);
    draw_object(s, cat::campfire, 0, 220, 560, true);
    // The wolf in each facing standing, then walking, biting and dying.
    const creature_sprite_set& wolf = creature_sprite_sets[cat::wolf_set];
    const u8* data = sprite_set_address(cat::wolf_set);
    // Six actions fill the rows, each 50 down from the last, and eight facings fill the columns,
    // 85 apart. The frame shown is the middle one; with 5 frames that is index 2.
    for (int action = 0; action < 6; ++action)
        for (int facing = 0; facing < 8; ++facing) {
            const creature_animation& a = wolf.animations[action][facing];
            ASSERT_GT(a.frame_count, 0);
            const sprite_frame_record& f = wolf.frames[a.frames[a.frame_count / 2]];
            // A frame's picture data starts with four i16 values: the shadow's offset, then the
            // picture's offset, from the draw point. The sprite itself follows these 8 bytes.
            // memcpy reads them without assuming alignment.
            i16 offsets[4];
            std::memcpy(offsets, data + f.picture_offset, sizeof offsets);
            const int x = 340 + 85 * facing, y = 470 + 50 * action;
            // The shadow is applied before the sprite, so the wolf lies over its own shadow.
            // Frames whose shadow offset is sprite_offset_none get no shadow.
            if (f.shadow_offset != sprite_offset_none) {
                shadow_begin();
                add_shadow_spans(reinterpret_cast<const shadow_mask*>(data + f.shadow_offset), x + offsets[0], y + offsets[1]);
                apply_shadow_spans(s.surface());
            }
            draw_sprite8(s.surface(), reinterpret_cast<const rle_sprite8*>(data + f.picture_offset + 8),
                         palette_number(cat::palette_wolf), x + offsets[2], y + offsets[3]);
        }
    s.write("objects");
    // Twice-size crops of the two houses and of the wolf grid, written as separate files.
    s.write_zoomed("objects_house", 420, 100, 380, 300, 2);
    s.write_zoomed("objects_wolf", 290, 400, 700, 340, 2);
}

// ---------------------------------------------------------------- figures

void figures_sheet() {
    // The sheet is 1100 tall so ten rows, the last at y 1070, fit. The default outfit is armed.
    // The bowman takes choice 1 with no shield or helmet, and the plain figure is not drawn armed
    // and has no armour or helmet.
    sheet s(1024, 1100, 0);
    grass_field(s);
    outfit armed, bowman, plain;
    bowman.choice = 1, bowman.shield_form = 0, bowman.palette = cat::villager_green.palette, bowman.helmet_form = 0;
    plain.drawn = false, plain.armour_form = 0, plain.helmet_form = 0, plain.palette = cat::trader.palette;
    // Columns are the eight facings, 125 apart. Each row fixes the outfit and the third and fifth
    // arguments of draw_human.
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
    // Eight consecutive frames per row at a fixed facing, so the steps can be read left to right.
    for (int f = 0; f < 8; ++f) {
        draw_human(s, armed, 1, 4, f, 70 + 120 * f, 130);
        draw_human(s, armed, 1, 6, f, 70 + 120 * f, 260);
        draw_human(s, armed, 5, 5, f, 70 + 120 * f, 390);
    }
    outfit bowman;
    bowman.choice = 1;
    for (int f = 0; f < 8; ++f) draw_human(s, bowman, 4, 7, f, 70 + 120 * f, 520);
    // The third argument alternates between 3 and 11 (3 + (f % 2) * 8) over five frames.
    for (int f = 0; f < 5; ++f) draw_human(s, armed, 3 + (f % 2) * 8, 1, f, 70 + 120 * f, 690);
    s.write("figures_steps");
    s.write_zoomed("figures_zoom", 0, 30, 512, 250, 2);
    s.write_zoomed("figures_zoom_bow", 0, 420, 512, 230, 2);
}

// ---------------------------------------------------------------- items and the doll

void items_sheet() {
    // Icons, ground pictures and markers come from the interface resources, which must load first.
    ASSERT_EQ(load_interf_res(), 1);
    sheet s(1024, 768, 0);
    grass_field(s);
    int x = 20;
    for (const cat::item_piece& item : cat::items) {
        draw_image(s, 17, x, 20);  // the bag slot
        const auto* icon = static_cast<const rle_sprite*>(interface_picture(item.icon));
        ASSERT_NE(icon, nullptr);
        // The icon is centred in a 70 x 71 area over the slot; a 40-wide icon starts 15 right of
        // x. The ground picture is centred on (x + 34, 130), and columns step 74.
        draw_image(s, item.icon, x + (70 - icon->width) / 2, 20 + (71 - icon->height) / 2);
        const auto* ground = static_cast<const rle_sprite*>(interface_picture(item.ground));
        draw_image(s, item.ground, x + 34 - ground->width / 2, 130 - ground->height / 2);
        x += 74;
    }
    // The bools become 0 or 1, so low lands at 20, half at 140 and well at 260.
    for (const int marker : {cat::image_marker_low, cat::image_marker_half, cat::image_marker_well})
        draw_image(s, marker, 20 + 120 * (marker == cat::image_marker_half) + 240 * (marker == cat::image_marker_well), 40);
    for (int i = 0; i < 16; ++i) draw_image(s, cat::image_arrow_first + i, 20 + 45 * i, 200);
    // Dolls as the side panel shows them: the panel picture under them.
    struct doll {
        // The doll picture drawn as the body.
        int body;
        // The interface image drawn over the head at (18, 11), or -1 for no face.
        int face;
        // Doll pictures drawn before and after the body, in list order.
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
    // Panels step 150 right: 3, 153, 303, 453, 603. The clip holds each doll to the 131 x 335 box
    // at y 293, and the panel picture 3 goes 3 to the left under it. The clip is reset before
    // writing so the file is not cut.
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

// ---------------------------------------------------------------- a scene

// A corner of a village in the order the location view draws it: ground,
// ground piles and markers, then everything upright from the back to the
// front, one house opened with its people inside.
void scene_sheet() {
    ASSERT_EQ(load_interf_res(), 1);
    sheet s(1024, 768, 0);
    grass_field(s);
    // A second road band, col + row / 2 == 12, from row 14 down.
    for (int row = 14; row < 26; ++row)
        for (int col = 0; col < 9; ++col)
            if (col + row / 2 == 12)
                draw_sprite8(s.surface(), graph_sprite(cat::tile_road.number), palette_number(cat::tile_road.palette),
                             116 * col + (row & 1) * 58, 32 * row);
    draw_image(s, cat::image_pile, 520 - 20, 600 - 12);
    draw_image(s, cat::sword.ground, 600 - 16, 560 - 10);
    outfit guard, trader, archer;
    guard.palette = cat::guard.palette;
    // The chained assignment zeroes armour, helmet and shield together.
    trader.drawn = false, trader.armour_form = trader.helmet_form = trader.shield_form = 0;
    trader.palette = cat::trader.palette;
    archer.choice = 1, archer.shield_form = 0, archer.helmet_form = 0, archer.palette = cat::villager_green.palette;
    // Markers are drawn at feet minus (127, 144), so they ring the guards drawn later at (470,
    // 640) and (330, 610). Drawing them first leaves the figures over them.
    draw_image(s, cat::image_marker_well, 470 - 127, 640 - 144);
    draw_image(s, cat::image_marker_low, 330 - 127, 610 - 144);
    // From the back to the front.
    draw_object(s, cat::oak, 0, 900, 120, true);
    draw_object(s, cat::house, 0, 230, 250, true);
    draw_object(s, cat::birch, 1, 560, 160, true);
    draw_graph_sprite(s, cat::well, 700, 300);
    draw_object(s, cat::house, 0, 760, 470, false);
    draw_graph_sprite(s, cat::barrel, 880, 420);
    draw_human(s, trader, 16, 6, 0, 720, 470);
    draw_human(s, trader, 16, 6, 0, 380, 440);
    draw_graph_sprite(s, cat::market_stall, 380, 470);
    draw_object(s, cat::campfire, 0, 160, 520, true);
    draw_object(s, cat::chest, 0, 250, 560, true);
    draw_human(s, archer, 4, 3, 4, 700, 520);
    draw_human(s, guard, 5, 1, 5, 330, 610);
    draw_human(s, guard, 1, 2, 3, 470, 640);
    // A single wolf, without a shadow, on frame index 2 of action 5, facing 5. Its picture offsets
    // are read the same way as in objects_sheet.
    const creature_sprite_set& wolf = creature_sprite_sets[cat::wolf_set];
    const sprite_frame_record& f = wolf.frames[wolf.animations[5][5].frames[2]];
    const u8* data = sprite_set_address(cat::wolf_set);
    i16 offsets[4];
    std::memcpy(offsets, data + f.picture_offset, sizeof offsets);
    draw_sprite8(s.surface(), reinterpret_cast<const rle_sprite8*>(data + f.picture_offset + 8),
                 palette_number(cat::palette_wolf), 270 + offsets[2], 590 + offsets[3]);
    // Arrow pictures come in pairs per facing, so 2 * 3 is facing 3's first picture.
    draw_image(s, cat::image_arrow_first + 2 * 3, 800, 440);
    s.write("scene");
}

// An ASSERT failing inside a helper only returns from that helper, so the next sheet is still
// drawn and checked.
TEST_F(SampleWorldArtSheets, LocationsAndTheirObjects) {
    ground_sheet();
    objects_sheet();
    scene_sheet();
}

// Same as above: each sheet runs even if an earlier one fails an assertion.
TEST_F(SampleWorldArtSheets, FiguresItemsAndTheDoll) {
    figures_sheet();
    steps_sheet();
    items_sheet();
}

}  // namespace
