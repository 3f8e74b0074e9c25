// The picture series of the menu screens: MENU.RES (a background and 14
// pictures), NEWHERO.RES (9) and SAVE.RES (2). The input is read as each of
// the three in turn.
#include "data/game_data.h"
#include "data/interface_pictures.h"
#include "gfx/display.h"
#include "gfx/sprite.h"
#include "gfx/tint.h"
#include "harness.h"
#include "support/interface_res_writer.h"

namespace {

std::vector<fuzz::input> series_seeds() {
    const fixture::bytes picture = fixture::solid_sprite16(6, 4, 0x03E0);
    return {fixture::picture_series_bytes(std::vector<fixture::bytes>(15, picture)),
            fixture::picture_series_bytes(std::vector<fixture::bytes>(9, fixture::empty_sprite())),
            fixture::picture_series_bytes({picture, fixture::solid_sprite16(1, 30, 1)})};
}

// Draws every picture the series holds whole.
void draw_series() {
    u16* surface = fuzz::scratch_surface();
    if (const rle_sprite16* background = menu_background()) draw_sprite16(surface, background, 0, 0);
    for (i32 i = 498; i <= 511; ++i)
        if (const void* picture = interface_picture(i))
            draw_sprite16(surface, static_cast<const rle_sprite16*>(picture), 1000, 700);
}

}  // namespace

HEDRAN_FUZZ_TARGET(picture_series, series_seeds) {
    const struct {
        const char* name;
        i32 (*load)();
    } series[] = {{"MENU.RES", load_menu_screen}, {"NEWHERO.RES", load_newhero_res}, {"SAVE.RES", load_save_res}};
    for (const auto& s : series) {
        fuzz::begin(8u << 20);
        pixel_format = fuzz::pixel_format_for(size);
        palette_block = graph_colour_block;
        fuzz::use_data_file(s.name, data, size);
        const i32 result = reserve_screen_block() && s.load();
        if (result) draw_series();
        forget_screen_block();
        fuzz::end(result);
    }
}
