/*
 * Builds small locations in memory for the view tests by writing straight into the game's globals.
 * reset clears the pictures, then the location arrays, then the game state, and finally places the
 * view. The add_ and set_ functions then fill in sprites, interface images, human frames, object
 * sets, map objects, groups and units. draw renders the location view into a private frame, and
 * pixel reads that frame back. Bytes handed to keep keep a fixed address until the next reset
 * frees them.
 */
#include "support/location_fixture.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "data/game_data.h"
#include "data/interface_pictures.h"
#include "data/random.h"
#include "data/settings.h"
#include "data/world_database.h"
#include "gfx/colour_tables.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/lit_tile.h"
#include "gfx/picture_store.h"
#include "gfx/sprite.h"
#include "gfx/tint.h"
#include "items/ground_piles.h"
#include "items/held_item.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "support/frame_support.h"
#include "support/picture_builder.h"
#include "support/span_sprites.h"
#include "support/unit_records.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "units/missiles.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/hover.h"
#include "view/location_view.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/location_map.h"
#include "world/travel.h"
#include "world/locations.h"

namespace location_fixture {

namespace {

// Each store holds 4 MiB. Sprites and interface images are copied into their store one after
// another.
constexpr u32 store_bytes = 4u << 20;
// 160 * 58 = 9280 pixels, the view's right limit set by reset.
constexpr i32 map_width = 160 * 58;
constexpr i32 map_height = 4096;
// reset starts game_ticks here, inside the tint-free span.
constexpr i32 quiet_hour = 3600;  // no tint from 3600 to 5399

std::vector<u16> frame_pixels(screen_width * screen_height, background);
std::vector<u8> graph_store(store_bytes);
std::vector<u8> image_store(store_bytes);
// Frames and set data, each in its own block so that its address stays put.
std::vector<std::unique_ptr<std::vector<u8>>> blocks;

u8* keep(std::vector<u8> bytes) {
    blocks.push_back(std::make_unique<std::vector<u8>>(std::move(bytes)));
    return blocks.back()->data();
}

// Copies the value's bytes in the host's own byte order.
void put_u16(std::vector<u8>& b, u32 at, u16 v) { std::memcpy(b.data() + at, &v, 2); }

// The width and height are the picture's first two u16s. An empty picture gives 0, so a missing
// front or roof never raises a maximum.
u16 width_of(const std::vector<u8>& picture) { return picture.empty() ? 0 : load_u16(picture.data()); }
u16 height_of(const std::vector<u8>& picture) { return picture.empty() ? 0 : load_u16(picture.data() + 2); }

void reset_pictures() {
    // Colour i of palette p becomes p << 8 | i; for example, palette 3 index 7 gives 0x0307.
    for (i32 p = 0; p < palette_count; ++p)
        for (i32 i = 0; i < 256; ++i) graph_colour_block[p].colour[i] = colour(p, i);
    palette_block = graph_colour_block;
    unpack_tile_component_palettes(graph_colour_block[0].colour);
    std::fill(tinted_palette_tags, tinted_palette_tags + palette_count, tint_tag_stale);
    global_tint = 0;
    std::memset(sprite_directory, 0, sizeof sprite_directory);
    // The sprite store is emptied by setting its size to 0, which also makes add_graph_sprite
    // number from 0 again.
    sprite_data = graph_store.data();
    sprite_data_size = 0;
    for (image_entry& e : image_table) e = {image_offset_none, 0};
    screen_block = image_store.data();
    screen_block_fill = 0;
    // The frame pointers are zeroed here, before blocks.clear below frees the records they point
    // at.
    std::memset(human_frame_pointers, 0, sizeof human_frame_pointers);
    std::memset(human_frame_sizes, 0, sizeof human_frame_sizes);
    human_frame_count = 0;
    for (const rle_sprite*& f : flame_frames) f = nullptr;
    std::memset(missile_light, 0, sizeof missile_light);
    std::memset(pile_light, 0, sizeof pile_light);
    std::memset(tile_light_masks, 0, sizeof tile_light_masks);
    clear_sprite_sets();
    blocks.clear();
    // Frames and pictures of the next scene take the addresses of these.
    forget_kept_pictures();
}

void reset_location_arrays() {
    std::memset(tile_map, 0, sizeof tile_map);
    std::memset(light_map, 0, sizeof light_map);
    std::memset(cell_map, 0, sizeof cell_map);
    std::memset(static_sprites, 0, sizeof static_sprites);
    std::memset(map_objects, 0, sizeof map_objects);
    std::memset(water_mask, 0, sizeof water_mask);
    std::memset(interior_sprites, 0, sizeof interior_sprites);
    std::memset(interior_sprite_counts, 0, sizeof interior_sprite_counts);
    // Picture pointers are set to nullptr one by one, not by memset.
    std::fill(std::begin(static_sprite_pictures), std::end(static_sprite_pictures), nullptr);
    for (auto& list : interior_sprite_pictures) std::fill(std::begin(list), std::end(list), nullptr);
    static_sprite_count = map_object_count = 0;
    water_tileset = 0;
    water_flags = 0;
    location_pile_count = 0;
    pile_glow = 0;
    missile_count = 0;
    std::memset(missiles, 0, sizeof missiles);
    ripple_phase = ripple_scroll = 0;
}

void reset_game_state() {
    // Unit records are reset first; the selection cleared next holds unit pointers.
    test_support::reset_unit_records();
    std::fill(std::begin(selection), std::end(selection), nullptr);
    game_mode = mode_in_game;
    game_paused = 0;
    game_ticks = quiet_hour;
    location_tint = 0;
    // make_group stamps each group with this location.
    current_location = 1;
    current_village = nullptr;
    default_settings();
    // Turned off after default_settings, so the defaults cannot switch them back on.
    glowing_flames = 0;
    animated_water = 0;
    bag_strip_unit = bag_strip_saved = 0;
    band_drag = 0;
    cursor_mode = cursor_plain;
    clear_hover_results();
    hit_probe = {-1000, -1000};
    // A fixed seed makes random draws repeat from run to run.
    random_seed = 12345;
    view_main_pass = 0;
}

}  // namespace

void reset() {
    // The pixel format is set ahead of build_colour_tables.
    pixel_format = 16;
    build_colour_tables();
    set_surface_width(screen_width);
    set_clip(0, 0, screen_width - 1, screen_height - 1);
    // Pictures, then arrays, then game state; the view is placed only after all three.
    reset_pictures();
    reset_location_arrays();
    reset_game_state();
    view_top = 0;
    view_min_x = 0;
    view_max_x = map_width;
    view_max_y = map_height;
    look_at(140, 32);
    // The frame is cleared last, so a test can read the background from it before anything is
    // drawn.
    std::fill(frame_pixels.begin(), frame_pixels.end(), background);
}

std::vector<u16>& frame() { return frame_pixels; }

// Row-major: for example, (3, 2) is element 2 * screen_width + 3.
u16 pixel(i32 x, i32 y) { return frame_pixels[static_cast<size_t>(y) * screen_width + x]; }

void draw() {
    std::fill(frame_pixels.begin(), frame_pixels.end(), background);
    // Clearing the hover results before drawing drops results left over from an earlier draw.
    clear_hover_results();
    draw_location_view(frame_pixels.data());
}

void look_at(i32 x, i32 y) {
    // The point passed to center_view is 512 right and 384 below the requested one, so the
    // requested point ends up at the corner.
    center_view(x + 512, y + 384);
    update_view_offsets();
}

std::vector<u8> solid8(i32 w, i32 h, u8 index) { return frame_support::solid_sprite8(w, h, index); }

std::vector<u8> rows8(const std::vector<const char*>& rows) {
    return span_sprites::sprite8(span_sprites::rows(rows.begin(), rows.end()));
}

std::vector<u8> solid_mask(i32 w, i32 h) {
    // h rows of w 'x' characters each, so every pixel of the mask is covered.
    return span_sprites::mask(span_sprites::rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), 'x')));
}

i32 add_graph_sprite(const std::vector<u8>& picture, u32 palette_offset) {
    // The index lives across calls but restarts at 0 whenever the store is empty, so the first
    // sprite after a reset is always 0.
    static i32 next = 0;
    if (sprite_data_size == 0) next = 0;
    std::memcpy(graph_store.data() + sprite_data_size, picture.data(), picture.size());
    // The directory entry stores the sprite's offset in the store and its palette offset.
    sprite_directory[next] = {sprite_data_size, palette_offset};
    sprite_data_size += static_cast<u32>(picture.size());
    return next++;
}

void set_interface_image(i32 image, const std::vector<u8>& picture, u32 palette_offset) {
    std::memcpy(image_store.data() + screen_block_fill, picture.data(), picture.size());
    image_table[image] = {screen_block_fill, palette_offset};
    screen_block_fill += static_cast<u32>(picture.size());
}

u32 add_human_frame(const std::vector<layer_picture>& pictures, const std::vector<layer_picture>& shadows) {
    // The 448-byte head holds two tables of 56 four-byte entries: shadows at 0 and pictures at
    // 224. Each entry is a u16 offset from the record's start and an i16 row. Layers that are not
    // given keep offset 0.
    std::vector<u8> record(448, 0);
    auto add_layer = [&record](u32 table, const layer_picture& l) {
        // The offset is the record's size before the picture is appended: the first layer's
        // picture lands at 448, the next one at 448 plus that picture's size.
        put_u16(record, table + 4 * static_cast<u32>(l.layer), static_cast<u16>(record.size()));
        put_u16(record, table + 4 * static_cast<u32>(l.layer) + 2, static_cast<u16>(l.row));
        record.insert(record.end(), l.picture.begin(), l.picture.end());
    };
    // Shadows are appended before pictures, so shadow data comes first in the record.
    for (const layer_picture& l : shadows) add_layer(0, l);
    for (const layer_picture& l : pictures) add_layer(224, l);
    // Frame numbers count up from 0 after each reset.
    const i32 n = human_frame_count++;
    human_frame_sizes[n] = static_cast<u32>(record.size());
    human_frame_pointers[n] = keep(std::move(record));
    return static_cast<u32>(n);
}

u32 set_builder::add(const std::vector<u8>& picture) {
    // An empty picture adds no bytes and gives sprite_offset_none.
    if (picture.empty()) return sprite_offset_none;
    const u32 at = static_cast<u32>(data.size());
    data.insert(data.end(), picture.begin(), picture.end());
    return at;
}

namespace {

void install_set_data(i32 id, std::vector<u8> data) {
    // The directory entry covers the whole data, from offset 0 to its size.
    object_directory[id] = {0, static_cast<u32>(data.size())};
    // The directory length grows to cover the highest id installed, and never shrinks here.
    object_directory_length = std::max(object_directory_length, id + 1);
    sprite_set_data[id] = keep(std::move(data));
}

}  // namespace

void set_creature_set(i32 id, const std::vector<creature_frame_data>& frames) {
    set_builder b;
    creature_sprite_set& set = creature_sprite_sets[id];
    for (size_t k = 0; k < frames.size(); ++k) {
        const creature_frame_data& f = frames[k];
        // Each picture is preceded by an 8-byte placement: shadow dx and dy, then dx and dy, each
        // stored as a u16. add_creature reads the size just past these 8 bytes.
        std::vector<u8> placed(8, 0);
        put_u16(placed, 0, static_cast<u16>(f.shadow_dx));
        put_u16(placed, 2, static_cast<u16>(f.shadow_dy));
        put_u16(placed, 4, static_cast<u16>(f.dx));
        put_u16(placed, 6, static_cast<u16>(f.dy));
        placed.insert(placed.end(), f.picture.begin(), f.picture.end());
        set.frames[k].picture_offset = b.add(placed);
        // The shadow offset is sprite_offset_none when the frame has no shadow.
        set.frames[k].shadow_offset = b.add(f.shadow);
    }
    install_set_data(id, std::move(b.data));
    sprite_set_refs[id] = 1;
}

void set_object_set(i32 id, const object_set_data& d, bool loaded) {
    set_builder b;
    object_sprite_set& set = object_sprite_sets[id];
    // The set is zeroed first, then every frame slot is marked as having no pictures.
    std::memset(&set, 0, sizeof set);
    for (sprite_frame_record& f : set.frames) f = {sprite_offset_none, sprite_offset_none};
    // Frame 0 holds the shadow first and the body second, as offsets into the builder's data.
    set.frames[0] = {b.add(d.shadow), b.add(d.body)};
    set.positions[0] = {d.shadow_dx, d.shadow_dy, d.body_dx, d.body_dy};
    // Every later slot copies frame 0, so any frame the animation reaches shows the same picture.
    for (i32 f = 1; f < object_frame_slots; ++f) {
        set.frames[f] = set.frames[0];
        set.positions[f] = set.positions[0];
    }
    set.front_offset = b.add(d.front);
    set.roof_offset = b.add(d.roof);
    set.frame_count = d.frame_count;
    set.frame_delay = d.frame_delay;
    set.flame_count = static_cast<i8>(d.flames.size());
    std::copy(d.flames.begin(), d.flames.end(), set.flames);
    // The width is taken over the body, front and roof, but the height only over the body and
    // front.
    set.max_width = std::max({width_of(d.body), width_of(d.front), width_of(d.roof)});
    set.max_height = std::max(height_of(d.body), height_of(d.front));
    install_set_data(id, std::move(b.data));
    // A set that is not loaded gets -2 and the not-loaded flag; a loaded one gets 0.
    sprite_set_refs[id] = loaded ? 0 : -2;
    if (!loaded) set.flags |= object_set_not_loaded;
}

i32 add_map_object(i32 set_id, i32 x, i32 y, u32 palette_offset, u8 flags) {
    const i32 i = map_object_count++;
    map_object& o = map_objects[i];
    // Object kinds count from the first set after the creature sets: if creature_set_count is 30,
    // set 30 is kind 0.
    o.kind = set_id - creature_set_count;
    o.palette = palette_offset;
    o.x = static_cast<i16>(x);
    o.y = static_cast<i16>(y);
    o.flags = flags;
    return i;
}

void make_group(i32 g, i32 first, i32 count) {
    group& band = groups[g];
    band.first_unit = static_cast<i16>(first);
    band.count = static_cast<i8>(count);
    band.sides = g == player_group_index ? side_player : 0x02;
    band.location_id = static_cast<i16>(current_location);
    // Each member's group_index points back to g, with the units counted from first.
    for (i32 k = 0; k < count; ++k) units[first + k].group_index = static_cast<u8>(g);
}

namespace {

unit* stand_on(unit* u, i32 row, i32 col) {
    u->row = static_cast<u8>(row);
    u->col = static_cast<u8>(col);
    // The destination equals the cell, and the path is filled with path_end, so the unit starts
    // with no steps queued.
    u->dest_row = u->row;
    u->dest_col = u->col;
    i32 x, y;
    cell_to_pixel(&x, &y, row, col);
    u->cell_x = x;
    u->cell_y = y;
    std::memset(u->path, path_end, sizeof u->path);
    return u;
}

}  // namespace

unit* add_human(i32 index, i32 row, i32 col, u32 frame, u32 palette_offset) {
    unit* u = stand_on(test_support::make_human(index), row, col);
    // The drawing origin is 127 left of and 144 above the cell's pixel position, for the 256 x 150
    // figure box.
    u->sprite_x = u->cell_x - 127;
    u->sprite_y = u->cell_y - 144;
    u->sprite_width = 256;
    u->sprite_height = 150;
    u->frame_record = frame;
    u->palette_offset = static_cast<i32>(palette_offset);
    u->facing = 6;
    return u;
}

unit* add_creature(i32 index, u8 letter, i32 set, i32 row, i32 col, u32 frame, u32 palette_offset) {
    // Creatures start from a human record, then kind and body_type are overwritten.
    unit* u = stand_on(test_support::make_human(index), row, col);
    u->kind = letter;
    u->body_type = static_cast<i8>(set);
    u->sprite_x = u->cell_x;
    u->sprite_y = u->cell_y;
    u->frame_record = frame;
    u->palette_offset = static_cast<i32>(palette_offset);
    // The size is read from set data, so set_creature_set must already have built set `set` with a
    // frame `frame`.
    const u32 at = creature_sprite_sets[set].frames[frame].picture_offset;
    const u8* picture = sprite_set_data[set] + at + 8;
    u->sprite_width = load_u16(picture);
    u->sprite_height = load_u16(picture + 2);
    return u;
}

// The position adds the view offsets that update_view_offsets computes.
i32 screen_x(const unit* u) { return u->sprite_x + view_offset_x; }
i32 screen_y(const unit* u) { return u->sprite_y + view_offset_y; }

}  // namespace location_fixture
