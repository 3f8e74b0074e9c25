// The pictures the location view keeps between drawings (composed figures,
// terrain tiles, object pictures, shadow masks, the rows of light spots)
// must leave every pixel, every hover result and every random draw as
// drawing everything afresh does. Each case draws
// the same scripted frames twice, once with `keep_pictures` on and once off,
// and compares them frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_data.h"
#include "data/random.h"
#include "data/settings.h"
#include "data/world_database.h"
#include "items/ground_piles.h"
#include "gfx/colour_tables.h"
#include "gfx/display.h"
#include "gfx/lit_tile.h"
#include "gfx/picture_store.h"
#include "gfx/sprite.h"
#include "items/item_types.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "support/location_fixture.h"
#include "support/picture_builder.h"
#include "support/scene_pictures.h"
#include "support/unit_records.h"
#include "ui/bag_strip.h"
#include "ui/selection.h"
#include "units/missiles.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/hover.h"
#include "view/location_view.h"
#include "view/figure_pictures.h"
#include "view/map_objects.h"
#include "world/cell_map.h"
#include "world/location_map.h"
#include "world/travel.h"

namespace lf = location_fixture;
namespace pb = picture_builder;
namespace sp = scene_pictures;

namespace {

constexpr i32 sword = 101, axe = 104, bow = 115, armour = 120, shield = 125, helmet = 130;
// Figures i and i + 24 look alike but for the scale: only the scale tells
// their pictures apart.
constexpr i32 figure_count = 48;
constexpr i32 twin_distance = 24;

i32 form(i32 type) { return item_type_row(type).form; }

std::vector<u8> picture(i32 w, i32 h, i32 base, bool holes = false) { return sp::ellipse8(w, h, base, holes); }
std::vector<u8> mask(i32 w, i32 h) { return sp::ellipse_mask(w, h); }

// Terrain of two tiles (the second with a second layer of tufts and a black
// index that lit tiles leave out), lit in places by every mask, with a hole
// over the water.
void build_terrain() {
    // Tile colours spread over every component value, so that each step of
    // the flicker shows somewhere; index 0 stays black.
    for (i32 p = 11; p <= 13; ++p)
        for (i32 i = 0; i < 256; ++i)
            graph_colour_block[p].colour[i] = static_cast<u16>((i * 7 + p) % 32 << 10 | (i * 13) % 32 << 5 | (i * 3) % 32);
    unpack_tile_component_palettes(graph_colour_block[0].colour);
    const i32 ground = lf::add_graph_sprite(sp::diamond_tile(false, true), lf::palette(11));
    const i32 meadow = lf::add_graph_sprite(sp::diamond_tile(false, true), lf::palette(13));
    const i32 tufts = lf::add_graph_sprite(sp::diamond_tile(true, true), lf::palette(12));
    for (i32 r = 0; r < 30; ++r)
        for (i32 k = 0; k < 12; ++k) {
            if (r >= 16 && r < 24 && k >= 2 && k < 5) continue;  // a pond shows through
            const bool plain = (r + k) % 3 == 0;
            tile_map[r][k] = {static_cast<u8>((plain ? meadow : ground) + 1), static_cast<u8>(plain ? 0 : tufts + 1)};
            light_map[r][k] = static_cast<u8>(k % 2 == 0 ? (r * 5 + k) % 20 : 0);
        }
    sp::fill_tile_light_masks();
}

void build_water() {
    pb::grid g(256, std::vector<int>(256));
    for (i32 y = 0; y < 256; ++y)
        for (i32 x = 0; x < 256; ++x) g[y][x] = 60 + (x * 3 + y * 5) % 40;
    water_tileset = static_cast<u32>(lf::add_graph_sprite(pb::encode(g, 1), lf::palette(15)));
    water_mask[2][1] = 1;
    water_flags = 1;
}

// A house with its inside, a tree, a rock, a fire with two flames, and a
// chest inside the house and another on the ground.
void build_objects() {
    lf::object_set_data house;
    house.body = picture(200, 150, 100);
    house.shadow = mask(220, 70);
    house.shadow_dy = 100;
    house.front = picture(200, 50, 120);
    house.roof = picture(210, 150, 140, true);
    lf::set_object_set(30, house);
    lf::object_set_data tree;
    tree.body = picture(80, 140, 160, true);
    tree.shadow = mask(100, 40);
    tree.shadow_dy = 115;
    lf::set_object_set(31, tree);
    lf::object_set_data fire;
    fire.body = picture(40, 30, 180);
    fire.flames = {{0, 5, -20}, {1, 15, -25}};
    lf::set_object_set(32, fire);
    lf::object_set_data rock;
    rock.body = picture(50, 40, 200);
    rock.shadow = mask(60, 20);
    rock.shadow_dy = 25;
    lf::set_object_set(33, rock);
    // The last two lay their shade across the map area's edges: a rock over
    // its left edge and the bag strip's, a tree over its bottom.
    const i32 places[][3] = {{30, 420, 300}, {31, 200, 150}, {31, 700, 420}, {33, 600, 200}, {32, 300, 600},
                             {31, 850, 100}, {33, 150, 500}, {31, 500, 550}, {33, 110, 640}, {31, 760, 620}};
    for (i32 i = 0; i < 10; ++i)
        lf::add_map_object(places[i][0], places[i][1], places[i][2], lf::palette(20 + i % 3),
                           i == 3 ? object_targetable : 0);
    const i32 chest = lf::add_graph_sprite(picture(30, 24, 210), lf::palette(16));
    interior_sprites[0][0] = {static_cast<u32>(chest), lf::palette(16) | 0x01000000u, 480, 360};
    interior_sprite_pictures[0][0] = graph_sprite(chest);
    interior_sprite_counts[0] = 1;
    static_sprites[0] = {static_cast<u32>(chest), lf::palette(17) | 0x02000000u, 640, 260};
    static_sprite_pictures[0] = graph_sprite(chest);
    static_sprite_count = 1;
    static std::vector<std::vector<u8>> flames;
    flames.clear();
    for (i32 n = 0; n < flame_picture_count; ++n) {
        pb::grid g = sp::ellipse(12, 20, 0);
        for (auto& row : g)
            for (int& v : row)
                if (v != pb::clear) v = 0x8000 | n << 6 | v;
        flames.push_back(pb::encode(g, 2));
        flame_frames[n] = reinterpret_cast<const rle_sprite*>(flames.back().data());
    }
}

// Missiles in flight, two of them burning, and two ground piles; the light
// maps rise in steps to levels beyond the tables (no light).
void build_missiles_and_piles() {
    lf::set_interface_image(40, picture(40, 8, 220), lf::palette(17));
    lf::set_interface_image(41, picture(40, 8, 222), lf::palette(17));
    for (i32 i = 0; i < 4; ++i) {
        missiles[i].sprite = 40;
        missiles[i].x = 250.0f + 170.0f * static_cast<float>(i);
        missiles[i].y = 330.0f + 60.0f * static_cast<float>(i);
        missiles[i].bane = static_cast<i8>(i % 2 == 0 ? 0 : -1);
    }
    missile_count = 4;
    for (i32 i = 0; i < 64 * 64; ++i) missile_light[i] = static_cast<u8>((i % 64 + i / 64) * 2 % 130);
    for (i32 i = 0; i < 64 * 43; ++i) pile_light[i] = static_cast<u8>((i % 64 + i / 64 * 3) % 110);
    lf::set_interface_image(163, picture(16, 12, 4), lf::palette(33));
    const i32 cells[][4] = {{40, 20, 500, 400}, {52, 9, 220, 520}};  // row, column, map x, map y
    for (i32 k = 0; k < 2; ++k) {
        ground_pile& p = location_piles[k];
        p = {};
        p.row = static_cast<u8>(cells[k][0]);
        p.col = static_cast<u8>(cells[k][1]);
        p.x = static_cast<i16>(cells[k][2]);
        p.y = static_cast<i16>(cells[k][3]);
        p.location = 1;
        p.owner_object = p.owner_sprite = -1;
        p.sprite = 163;
        p.template_index = -1;
        cell_at(cells[k][0], cells[k][1]) |= cell_pile;
    }
    location_pile_count = 2;
}

// A figure frame with every layer the equipment below can show, each its own
// shape and first row, and shadows for the body, weapons, shield and helmet.
u32 figure_frame(i32 variant) {
    std::vector<lf::layer_picture> pictures = {{0, picture(44, 104, 1 + variant), 40}};
    for (i32 b = 1; b < 8; ++b) pictures.push_back({48 + b, picture(40 + 2 * b, 100, 1 + b), 44});
    const i32 sizes[][3] = {{armour, 40, 44}, {helmet, 18, 16}, {sword, 10, 56}, {axe, 12, 40}, {bow, 8, 70},
                            {shield, 28, 36}};
    for (const auto& s : sizes)
        for (i32 d : {0, 1, 2, 3, 6}) {
            if (d != 0 && (s[0] == armour || s[0] == helmet)) continue;
            pictures.push_back({form(s[0]) + d, picture(s[1] + d, s[2], 40 + 10 * d + variant, d == 6), 50 + 3 * d});
        }
    std::vector<lf::layer_picture> shadows = {{0, mask(80, 24), 132},          {form(sword), mask(26, 8), 136},
                                              {form(sword) + 1, mask(20, 8), 134}, {form(shield), mask(24, 10), 134},
                                              {form(helmet), mask(12, 6), 132}};
    return lf::add_human_frame(pictures, shadows);
}

struct outfit {
    i32 main, ranged, off, body, head;
};

void build_figures() {
    for (i32 image : {172, 126, 178}) lf::set_interface_image(image, picture(60, 20, 230), lf::palette(30));
    u32 frames[3];
    for (i32 v = 0; v < 3; ++v) frames[v] = figure_frame(v);
    const outfit outfits[] = {{sword, bow, shield, armour, helmet}, {axe, 0, sword, 0, helmet},
                              {0, bow, 0, armour, 0},               {sword, 0, 0, 0, 0}};
    for (i32 i = 0; i < figure_count; ++i) {
        const i32 j = i % twin_distance;
        unit* u = lf::add_human(i, 10 + i % 20, 10 + i / 20, frames[j % 3], lf::palette(40 + j % 4));
        u->sprite_x = (i * 173) % 980 - 60;
        u->sprite_y = (i * 97) % 700 - 50;
        const outfit& o = outfits[j % 4];
        const i32 slots[][2] = {{slot_main_hand, o.main}, {slot_ranged, o.ranged}, {slot_off_hand, o.off},
                                {slot_body_armour, o.body}, {slot_helmet, o.head}};
        for (const auto& [slot, type] : slots) {
            if (type == 0) continue;
            const i8 category = type == bow ? category_ranged : type == armour ? category_body_armour
                                : type == helmet ? category_helmet : type == shield ? category_shield : category_melee;
            u->equipment[slot] = test_support::new_item(category, type);
        }
        u->scale = (j % 3 == 1) != (i >= twin_distance) ? 1 : 0;
        u->body_type = static_cast<i8>(j % 7 == 2 ? 3 : j % 3 == 1 ? j % 8 : 0);
        u->flags = i == 9 ? unit_flag_phantom : 0;
        u->health = static_cast<i16>(300 + 100 * i);
    }
    lf::creature_frame_data wolf;
    wolf.picture = picture(70, 40, 90, true);
    wolf.dx = -35;
    wolf.dy = -30;
    wolf.shadow = mask(60, 14);
    wolf.shadow_dy = 5;
    lf::set_creature_set(4, {wolf});
    for (i32 i = 0; i < 2; ++i) {
        unit* w = lf::add_creature(figure_count + i, 'W', 4, 20 + i, 30, 0, lf::palette(44 + i));
        w->sprite_x = 300 + 260 * i;
        w->sprite_y = 380;
    }
    lf::make_group(0, 0, 6);
    lf::make_group(1, 6, figure_count - 6);
    lf::make_group(2, figure_count, 2);
    // Members of the hero's group behind walls, one selected: drawn again
    // see-through, with its marker.
    for (i32 i : {1, 2}) cell_at(units[i].row, units[i].col) |= cell_see_through;
    // One standing in the pond, its shade on the water.
    units[5].sprite_x = 250;
    units[5].sprite_y = 440;
    cell_at(units[3].row, units[3].col) |= cell_untinted;
    selection[0] = &units[1];
    selection[1] = &units[4];
}

// What one frame leaves behind.
struct frame_result {
    std::vector<u16> pixels;
    i32 hovered, object, static_sprite, interior_sprite, pile;
    std::vector<const unit*> see_through;
    u32 seed;
};

struct scene_case {
    const char* name;
    i32 format;       // 16: 5:6:5, 15: 5:5:5
    i32 first_tick;
    i32 tick_step;    // a step through a dusk changes the tint every frame
    bool shadows;
    bool night_lit;
    u32 location_tint;
    bool water_moves;
    bool strip_open = false;  // the bag strip cuts the view at row 638
    bool piles_glow = false;
};

// The scripted frames: figures turn and draw or sheathe their weapons, the
// first selected unit's attack target blinks while paused, and the mouse
// moves over a different figure each frame.
void step(const scene_case& c, i32 frame) {
    game_ticks = c.first_tick + frame * c.tick_step;
    for (i32 i = 0; i < figure_count; ++i) {
        const i32 j = i % twin_distance;
        units[i].facing = static_cast<i8>((j + frame) % 8);
        units[i].flags = static_cast<u8>((units[i].flags & unit_flag_phantom) |
                                         ((j + frame) % 2 ? unit_flag_weapons_drawn : 0));
        units[i].weapon_choice = static_cast<i8>((j / 2 + frame) % 3 == 0 ? 1 : 0);
    }
    game_paused = frame % 2;
    units[1].mode = order_attack;
    units[1].target = static_cast<i16>(unit_id_of(&units[7 + frame]));
    const unit& probe = units[(frame * 7 + 1) % figure_count];
    hit_probe = {probe.sprite_x + view_offset_x + 127, probe.sprite_y + view_offset_y + 100};
}

std::vector<frame_result> draw_frames(const scene_case& c, bool keep, i32 frames) {
    lf::reset();
    pixel_format = c.format;
    build_colour_tables();
    build_terrain();
    build_water();
    build_objects();
    build_figures();
    build_missiles_and_piles();
    cast_shadows = c.shadows ? 1 : 0;
    bag_strip_unit = c.strip_open ? 1 : 0;
    pile_glow = c.piles_glow ? 1 : 0;
    night_lighting = c.night_lit ? 1 : 0;
    location_tint = static_cast<i32>(c.location_tint);
    animated_water = c.water_moves ? 1 : 0;
    glowing_flames = 1;
    keep_pictures = keep;
    std::vector<frame_result> results;
    for (i32 f = 0; f < frames; ++f) {
        step(c, f);
        lf::draw();
        results.push_back({lf::frame(), hovered_unit, hovered_map_object, hovered_static_sprite,
                           hovered_interior_sprite, hovered_pile,
                           std::vector<const unit*>(see_through_units, see_through_units + see_through_count),
                           random_seed});
    }
    keep_pictures = true;
    bag_strip_unit = 0;
    pile_glow = 0;
    return results;
}

TEST(KeptPictures, DrawEveryFrameAsDrawingAfreshDoes) {
    const scene_case cases[] = {
        {"noon, 5:6:5", 16, 4000, 1, true, true, 0, true},
        {"dusk, the tint changing every frame, 5:5:5", 15, 8100, 9, true, true, 0, true},
        {"night with lights and shadows", 16, 9000, 3, true, true, 0, false},
        {"deep night without shadows, 5:5:5", 15, 13000, 5, false, true, 0, true},
        {"night with the lights off", 16, 9000, 1, true, false, 0, true},
        {"a location of a fixed tint", 16, 4000, 1, true, true, 0x01F0E8F0, false},
        {"the bag strip open, piles aglow, 5:5:5", 15, 9000, 2, true, true, 0, true, true, true},
        {"the bag strip open at dusk", 16, 8100, 7, true, true, 0, false, true, false},
    };
    constexpr i32 frames = 5;
    for (const scene_case& c : cases) {
        const std::vector<frame_result> kept = draw_frames(c, true, frames);
        const std::vector<frame_result> afresh = draw_frames(c, false, frames);
        bool hovered = false, collected = false;
        for (i32 f = 0; f < frames; ++f) {
            const frame_result &k = kept[f], &a = afresh[f];
            i32 differing = 0, first = -1;
            for (size_t p = 0; p < a.pixels.size(); ++p)
                if (k.pixels[p] != a.pixels[p] && differing++ == 0) first = static_cast<i32>(p);
            EXPECT_EQ(differing, 0) << c.name << ", frame " << f << ": first at (" << first % 1024 << ", "
                                    << first / 1024 << ")";
            EXPECT_EQ(k.hovered, a.hovered) << c.name << ", frame " << f;
            EXPECT_EQ(k.object, a.object) << c.name << ", frame " << f;
            EXPECT_EQ(k.static_sprite, a.static_sprite) << c.name << ", frame " << f;
            EXPECT_EQ(k.interior_sprite, a.interior_sprite) << c.name << ", frame " << f;
            EXPECT_EQ(k.pile, a.pile) << c.name << ", frame " << f;
            EXPECT_EQ(k.see_through, a.see_through) << c.name << ", frame " << f;
            EXPECT_EQ(k.seed, a.seed) << c.name << ", frame " << f;
            hovered = hovered || a.hovered != 0;
            collected = collected || !a.see_through.empty();
        }
        EXPECT_TRUE(hovered) << c.name << ": the mouse lay on no figure in any frame";
        EXPECT_TRUE(collected) << c.name << ": no member was drawn see-through";
    }
}

// A kept figure is found again only by everything that decides its pixels:
// a recipe that differs from a kept one in any part of it gets a figure of
// its own, the one composing it afresh gives.
TEST(KeptPictures, EveryPartOfAFigureRecipeFindsAFigureOfItsOwn) {
    lf::reset();
    const std::vector<u8> body = picture(30, 40, 10), cloak = picture(24, 30, 50, true);
    auto sprite = [](const std::vector<u8>& v) { return reinterpret_cast<const rle_sprite8*>(v.data()); };
    const u32 first_palette = lf::palette(40), second_palette = lf::palette(41);
    constexpr u32 dusk = 0x00E0E8F0, night = 0x00C0C8D0;
    figure_recipe base;
    base.layers[0] = {sprite(body), nullptr, 10};
    base.layers[1] = {sprite(cloak), nullptr, 30};
    base.count = 2;
    struct variant {
        const char* name;
        void (*change)(figure_recipe& r, const rle_sprite8* body, const rle_sprite8* cloak);
        u32 tint;
        u32 palette;
        bool kept_rescaled = false;  // the figure kept first is rescaled by 0.97 and 0.96
    };
    const variant variants[] = {
        {"the same", [](figure_recipe&, const rle_sprite8*, const rle_sprite8*) {}, dusk, first_palette},
        {"another picture", [](figure_recipe& r, const rle_sprite8* b, const rle_sprite8*) { r.layers[1].picture = b; },
         dusk, first_palette},
        {"another first row", [](figure_recipe& r, const rle_sprite8*, const rle_sprite8*) { r.layers[1].first_row = 31; },
         dusk, first_palette},
        {"a layer fewer", [](figure_recipe& r, const rle_sprite8*, const rle_sprite8*) { r.count = 1; }, dusk,
         first_palette},
        {"the layers the other way", [](figure_recipe& r, const rle_sprite8*, const rle_sprite8*) {
             std::swap(r.layers[0], r.layers[1]);
         }, dusk, first_palette},
        {"rescaled", [](figure_recipe& r, const rle_sprite8*, const rle_sprite8*) {
             r.scaled = true;
             r.width_factor = 0.97f;
             r.height_factor = 0.96f;
         }, dusk, first_palette},
        {"rescaled wider", [](figure_recipe& r, const rle_sprite8*, const rle_sprite8*) {
             r.scaled = true;
             r.width_factor = 1.03f;
             r.height_factor = 0.96f;
         }, dusk, first_palette, true},
        {"rescaled taller", [](figure_recipe& r, const rle_sprite8*, const rle_sprite8*) {
             r.scaled = true;
             r.width_factor = 0.97f;
             r.height_factor = 1.03f;
         }, dusk, first_palette, true},
        {"another palette", [](figure_recipe&, const rle_sprite8*, const rle_sprite8*) {}, dusk, second_palette},
        // The same tinted copy's address, made anew for another tint.
        {"another tint", [](figure_recipe&, const rle_sprite8*, const rle_sprite8*) {}, night, first_palette},
    };
    auto draw = [](const figure_recipe& r) {
        std::fill(lf::frame().begin(), lf::frame().end(), lf::background);
        const finished_figure f = make_figure(r);
        draw_finished_figure(lf::frame().data(), f, 300 + f.dx, 200 + f.dy, false);
        return lf::frame();
    };
    for (const variant& v : variants) {
        forget_kept_pictures();
        global_tint = dusk;
        figure_recipe kept = base;
        for (i32 i = 0; i < 2; ++i) kept.layers[i].palette = tinted_palette(first_palette);
        if (v.kept_rescaled) {
            kept.scaled = true;
            kept.width_factor = 0.97f;
            kept.height_factor = 0.96f;
        }
        const std::vector<u16> first = draw(kept);  // now kept
        figure_recipe other = base;
        v.change(other, sprite(body), sprite(cloak));
        global_tint = v.tint;
        for (i32 i = 0; i < other.count; ++i) other.layers[i].palette = tinted_palette(v.palette);
        const std::vector<u16> found = draw(other);
        keep_pictures = false;
        const std::vector<u16> afresh = draw(other);
        keep_pictures = true;
        EXPECT_EQ(found, afresh) << v.name;
        EXPECT_EQ(found == first, std::string(v.name) == "the same") << v.name;
    }
    global_tint = 0;
}

}  // namespace
