/*
 * Builds an in-memory game screen for interface tests. Each test's set-up resets the headless
 * platform, unit records, interface globals, pointer and world state, and the draw lists, and
 * points the interface picture table at a shared block of generated pictures. A test queues panel
 * drawing, then reads the draw lists back through `overlays`, `images` and `texts`, each request
 * resolved to the picture and palette it names. Tear-down detaches every global pointer into the
 * fixture's storage and clears the image table.
 */
#include "support/harness/panel_fixture.h"

#include <cstring>

#include "data/interface_pictures.h"
#include "data/random.h"
#include "data/settings.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "gfx/draw_requests.h"
#include "gfx/fonts.h"
#include "gfx/tint.h"
#include "items/held_item.h"
#include "items/exchange.h"
#include "platform/headless/headless.h"
#include "shell/game_modes.h"
#include "shell/input.h"
#include "shell/winmain.h"
#include "support/frame_support.h"
#include "support/start_state.h"
#include "support/unit_records.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "ui/paper_doll.h"
#include "units/units.h"
#include "view/hover.h"
#include "view/cursor.h"
#include "world/cell_map.h"
#include "world/travel.h"
#include "world/locations.h"
#include "world/world_map.h"

namespace panel_fixture {
namespace {

// Owned here for the whole test program, so the globals that point into them stay valid between
// set-up and tear-down.
std::vector<u8> block;
palette16 palettes[palette_count];

// The pictures are made once; every test gets the table pointing at them.
void build_picture_set() {
    // The pixels depend only on the image number, so they are generated on the first set-up only;
    // later set-ups reuse the block.
    if (block.empty())
        for (i32 i = 0; i < interf_image_count; ++i) {
            const std::vector<u8> p =
                frame_support::solid_sprite8(picture_width(i), picture_height(i), static_cast<u8>(i));
            block.insert(block.end(), p.begin(), p.end());
        }
    // Clears every entry first, so any entry past the generated pictures reads as having no
    // picture.
    for (image_entry& entry : image_table) entry = {image_offset_none, 0};
    u32 offset = 0;
    for (i32 i = 0; i < interf_image_count; ++i) {
        // The palette offset cycles through the palette slots: with a palette_count of 256,
        // picture 300 uses slot 44.
        image_table[i] = {offset, static_cast<u32>(i % palette_count) * palette_bytes};
        // The sprites were appended in image order, so each picture starts where the encoded
        // length of the one before ends.
        offset += rle_sprite_length(block.data() + offset, static_cast<u32>(block.size()) - offset);
    }
    screen_block = block.data();
    screen_block_fill = static_cast<u32>(block.size());
    for (i32 p = 0; p < palette_count; ++p)
        for (i32 c = 0; c < 256; ++c) palettes[p].colour[c] = static_cast<u16>(p * 256 + c);
    palette_block = palettes;
}

std::vector<request> list_of(const draw_request* list, i32 count, const void* const* pictures,
                             const palette16* const* list_palettes) {
    std::vector<request> out;
    for (i32 i = 0; i < count; ++i) {
        const draw_request& r = list[i];
        // The image number of each request indexes both parallel arrays, giving the picture and
        // palette it was queued with.
        out.push_back({pictures[r.image], list_palettes[r.image], r.x, r.y, r.clip_x0, r.clip_y0, r.clip_x1,
                       r.clip_y1});
    }
    return out;
}

void reset_interface_state() {
    test_support::clear_settings();
    for (unit*& entry : selection) entry = nullptr;
    current_unit = nullptr;
    doll_unit = nullptr;
    bag_strip_unit = bag_strip_saved = 0;
    bag_scroll = 0;
    mixing_item = 0;
    panel_mode = panel_map;
    game_mode = mode_in_game;
    status_timer = status_priority = 0;
    picture_shown = 0;
    ui_pressed_flags = 0;
    std::memset(action_bar, 0, sizeof action_bar);
    icon_palette_next = 0;
    cursor_mode = cursor_plain;
    // Taken from this fixture's size rule, so it matches the arrow picture in the generated set.
    arrow_width = picture_width(arrow_image);
    view_top = 0;
    item_legend_on = 0;
    status_font = &font_brown;
    legend_font = &font_white;
    std::memset(exchange_lists, 0, sizeof exchange_lists);
    std::memset(exchange_scroll, 0, sizeof exchange_scroll);
}

void reset_pointer_and_world() {
    test_support::reset_camera();
    reset_input_state();
    clear_hover_results();
    hover_code = 0xFFFFFFFFu;
    mouse_x = mouse_y = 500;
    hovered_exit = 0;
    hovered_location = 0;
    current_location = 1;
    // Zeroing must come before any test places units, or it would wipe their cells.
    std::memset(cell_map, 0, sizeof cell_map);  // open ground: no cell of a location run before
    std::memset(visited_locations, 0, sizeof visited_locations);
    // A village's lists name items; an exchange test before this one may have
    // left its goods there, naming records this test's units now hold.
    std::memset(villages, 0, sizeof villages);
    sprite_queue_length = 0;
    loop_time = button_down_time = 0;
    half_double_click_time = 250;
    text_buffer[0] = '\0';
    // A fixed seed, so every test sees the same random numbers.
    random_seed = 1;
}

}  // namespace

// Widths run 10 to 59 and heights 8 to 47: image 57 is 17 by 25.
i32 picture_width(i32 image) { return 10 + image % 50; }
i32 picture_height(i32 image) { return 8 + image % 40; }

// Read back through the table the panels use, so a test compares against exactly what was queued.
const void* picture(i32 image) { return interface_picture(image); }
const palette16* own_palette(i32 image) { return interface_palette(image); }

std::vector<request> overlays() {
    return list_of(overlay_list, overlay_list_count, overlay_list_pictures, overlay_list_palettes);
}

std::vector<request> images() { return list_of(image_list, image_list_count, image_list_pictures, image_list_palettes); }

std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (i32 i = 0; i < text_list_count; ++i) out.emplace_back(text_list_strings[text_list[i].image]);
    return out;
}

std::vector<request> overlays_of(i32 image) {
    std::vector<request> out;
    for (const request& r : overlays())
        if (r.picture == picture(image)) out.push_back(r);
    return out;
}

void make_party(i32 first, i32 count) {
    groups[player_group_index].first_unit = static_cast<i16>(first);
    // Narrowed to i8, so `count` must fit that type.
    groups[player_group_index].count = static_cast<i8>(count);
    player_group = &groups[player_group_index];
    hero = &units[first];
    for (i32 k = 0; k < count; ++k) {
        unit* u = test_support::make_human(first + k);
        u->group_index = player_group_index;
        u->portrait = static_cast<u8>(k);
        u->action = action_stand_sheathed;
        u->level = 1;
    }
}

// Only valid after `make_party` has set `player_group`.
unit* member(i32 k) { return &units[player_group->first_unit + k]; }

void select_members(std::initializer_list<i32> members) {
    for (unit*& entry : selection) entry = nullptr;
    i32 n = 0;
    for (i32 k : members)
        if (n < selection_size) selection[n++] = member(k);
}

void game_screen::SetUp() {
    plat::headless::reset();
    test_support::reset_unit_records();
    // The picture set comes before the interface reset and the pointer reset, so anything they
    // read from the table already exists.
    build_picture_set();
    reset_interface_state();
    reset_pointer_and_world();
    empty_draw_lists();
}

void game_screen::TearDown() {
    empty_draw_lists();
    // Leaves no global pointing into the fixture's block or palettes once the test is over.
    screen_block = nullptr;
    screen_block_fill = 0;
    palette_block = nullptr;
    for (image_entry& entry : image_table) entry = {image_offset_none, 0};
    set_tint(0, 0, 0);
}

}  // namespace panel_fixture
