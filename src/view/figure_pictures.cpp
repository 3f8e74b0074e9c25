#include "view/figure_pictures.h"

#include <cstddef>
#include <cstring>

#include "gfx/picture_store.h"
#include "gfx/shadow.h"
#include "gfx/sprite.h"
#include "gfx/tint.h"

namespace {

// The composed figure and its rescaled copy. A figure is at most 256 pixels
// wide and its layers may reach any of the span buffer's rows.
constexpr i32 scaled_width_max = 264;  // 256 x the largest factor, 1.03
constexpr i32 scaled_height_max = 792;
u8 figure_buffer[compose_sprite_max_bytes];
u8 scaled_figure_buffer[scale_buffer_bytes(scaled_width_max, scaled_height_max, 2)];

// Everything that decides a finished figure's pixels. The palettes are named
// by address: untinted ones never change after loading, and a tinted copy
// is the same for the same frame tint.
struct figure_key {
    u32 tint;
    i32 count;
    float width_factor;  // 0 and 0 when not rescaled
    float height_factor;
    struct {
        const rle_sprite8* picture;
        const palette16* palette;
        i64 first_row;
    } layers[figure_layer_max];
};

constexpr i32 figure_sets = 512;
constexpr u32 figure_ring_bytes = 2u << 20;
picture_store<figure_key, figure_sets, figure_ring_bytes> figure_store;

figure_key key_of(const figure_recipe& r) {
    figure_key key;
    std::memset(&key, 0, sizeof key);
    key.tint = global_tint;
    key.count = r.count;
    if (r.scaled) {
        key.width_factor = r.width_factor;
        key.height_factor = r.height_factor;
    }
    for (i32 i = 0; i < r.count; ++i) {
        key.layers[i].picture = r.layers[i].picture;
        key.layers[i].palette = r.layers[i].palette;
        key.layers[i].first_row = r.layers[i].first_row;
    }
    return key;
}

const rle_sprite16* as_picture(const u8* buffer) { return reinterpret_cast<const rle_sprite16*>(buffer); }
const row_picture* as_row_picture(const u8* buffer) { return reinterpret_cast<const row_picture*>(buffer); }

void compose_layers(const figure_recipe& r) {
    compose_begin();
    for (i32 i = 0; i < r.count; ++i) compose_add_layer(r.layers[i].picture, r.layers[i].palette, r.layers[i].first_row);
}

// Merges the layers as spans and writes them out once; rescaled, the figure
// moves so that its feet stay where they were.
finished_figure compose_figure(const figure_recipe& r) {
    compose_layers(r);
    compose_build_sprite(figure_buffer);
    const rle_sprite16* figure = as_picture(figure_buffer);
    if (!r.scaled) return {figure, nullptr, 0, 0};
    const i32 w = figure->width, h = figure->height;
    // The exact product of the size and the single-precision factor, truncated.
    const i32 new_w = static_cast<i32>(w * static_cast<double>(r.width_factor));
    const i32 new_h = static_cast<i32>(h * static_cast<double>(r.height_factor));
    scale_sprite16(scaled_figure_buffer, figure, new_w, new_h);
    return {as_picture(scaled_figure_buffer), nullptr, (w - new_w) / 2, h - new_h};
}

// The figure to keep, in figure_buffer: cut to its opaque pixels and laid
// out for copying. At its own size it is written so straight from the
// spans; rescaled, from the rescaled picture. A length of 0: it does not fit.
finished_figure figure_to_keep(const figure_recipe& r, u32* length) {
    i32 left = 0, top = 0;
    if (!r.scaled) {
        compose_layers(r);
        *length = compose_build_trimmed(figure_buffer, sizeof figure_buffer, &left, &top);
        return {nullptr, as_row_picture(figure_buffer), left, top};
    }
    const finished_figure scaled = compose_figure(r);  // in scaled_figure_buffer
    *length = trim_to_row_picture(figure_buffer, sizeof figure_buffer, scaled.composed, &left, &top);
    return {nullptr, as_row_picture(figure_buffer), scaled.dx + left, scaled.dy + top};
}

}  // namespace

finished_figure make_figure(const figure_recipe& recipe) {
    const bool keep = keep_pictures && recipe.keepable;
    if (!keep) return compose_figure(recipe);
    const figure_key key = key_of(recipe);
    // The layers past the figure's own are all zero: only its own are hashed.
    const u64 hash = picture_key_hash(&key, offsetof(figure_key, layers) + recipe.count * sizeof key.layers[0]);
    kept_picture kept = figure_store.find(key, hash);
    if (kept.bytes == nullptr) {
        u32 length = 0;
        const finished_figure made = figure_to_keep(recipe, &length);
        if (length == 0) return compose_figure(recipe);  // too large to lay out: made for this drawing
        kept = figure_store.keep(key, hash, figure_buffer, length, made.dx, made.dy);
        if (kept.bytes == nullptr) return made;
    }
    return {nullptr, as_row_picture(kept.bytes), kept.dx, kept.dy};
}

void draw_finished_figure(u16* surface, const finished_figure& figure, i32 x, i32 y, bool translucent) {
    if (figure.kept != nullptr) {
        if (translucent)
            draw_row_picture_half(surface, figure.kept, x, y);
        else
            draw_row_picture(surface, figure.kept, x, y);
    } else if (translucent) {
        draw_sprite16_half(surface, figure.composed, x, y);
    } else {
        draw_built_sprite16(surface, figure.composed, x, y);
    }
}

i32 hit_test_finished_figure(const finished_figure& figure, i32 x, i32 y) {
    return figure.kept != nullptr ? hit_test_row_picture(figure.kept, x, y) : hit_test_sprite16(figure.composed, x, y);
}
