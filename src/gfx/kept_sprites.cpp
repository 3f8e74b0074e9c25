#include "gfx/kept_sprites.h"

#include <algorithm>
#include <cstring>

#include "gfx/lit_tile.h"
#include "gfx/picture_store.h"
#include "gfx/row_picture.h"
#include "gfx/sprite.h"
#include "gfx/tint.h"

namespace {

// Everything that decides a kept picture's pixels. Palettes and masks are
// named by address: they are loaded once, and a tinted copy is the same for
// the same frame tint.
struct sprite_key {
    const rle_sprite8* layers[2];
    const void* palettes[2];
    const u8* mask;      // lit tiles only
    const u16* rows[3];  // lit tiles: the tint rows of the moment
    u32 tint;            // the frame tint the palettes or rows were made for
    i32 red_level;       // lit tiles: the flicker
    i32 green_level;
    u32 lit;
};

constexpr i32 sprite_sets = 1024;
constexpr u32 sprite_ring_bytes = 6u << 20;
picture_store<sprite_key, sprite_sets, sprite_ring_bytes> sprite_store;

// Room for the pictures made here; a larger one is drawn directly.
constexpr u32 build_buffer_bytes = 256u << 10;
u8 build_buffer[build_buffer_bytes];

sprite_key blank_key() {
    sprite_key key;
    std::memset(&key, 0, sizeof key);
    return key;
}

// Layer 2 over layer 1, each row of each layer decoded in turn.
u32 build_layers(const rle_sprite8* const layers[2], const palette16* const palettes[2]) {
    i32 width = 0, height = 0;
    const u8* rows[2] = {};
    for (i32 k = 0; k < 2; ++k) {
        if (layers[k] == nullptr) continue;
        width = std::max<i32>(width, layers[k]->width);
        height = std::max<i32>(height, layers[k]->height);
        rows[k] = sprite_stream(layers[k]);
    }
    return build_row_picture(build_buffer, sizeof build_buffer, width, height, [&](i32 r, u16* colours, u8* opaque) {
        for (i32 k = 0; k < 2; ++k) {
            if (layers[k] == nullptr || r >= layers[k]->height) continue;
            const u8* end = rows[k] + sprite_row_bytes(layers[k], r);
            const u16* palette = palettes[k]->colour;
            for_each_literal_run<1>(rows[k], end, layers[k]->width, [&](i32 column, i32 n, const u8* pixels) {
                palette_run(colours + column, pixels, palette, n);
                std::memset(opaque + column, 1, static_cast<size_t>(n));
                return true;
            });
            rows[k] = end;
        }
    });
}

// The picture found last and its key: the ground draws the same tile many
// times over, one after another. It stands while the store has kept
// nothing since and not been emptied.
struct last_found {
    sprite_key key;
    const row_picture* picture = nullptr;
    u64 written = 0;
    u32 generation = 0;
};
last_found last;

bool found_last(const sprite_key& key) {
    return last.picture != nullptr && last.written == sprite_store.written &&
           last.generation == kept_picture_generation && std::memcmp(&last.key, &key, sizeof key) == 0;
}

// The kept picture of the key, made by `build` (into build_buffer) when
// there is none; null when it cannot be made or kept.
template <class Build>
const row_picture* kept_sprite(const sprite_key& key, Build&& build) {
    if (found_last(key)) return last.picture;
    const u64 hash = picture_key_hash(&key, sizeof key);
    kept_picture kept = sprite_store.find(key, hash);
    if (kept.bytes == nullptr) {
        const u32 length = build();
        if (length == 0) return nullptr;
        kept = sprite_store.keep(key, hash, build_buffer, length, 0, 0);
    }
    const auto* picture = reinterpret_cast<const row_picture*>(kept.bytes);
    if (picture != nullptr) last = {key, picture, sprite_store.written, kept_picture_generation};
    return picture;
}

}  // namespace

void draw_kept_sprite8(u16* surface, const rle_sprite8* sprite, const palette16* palette, i32 x, i32 y) {
    draw_kept_layers(surface, sprite, palette, nullptr, nullptr, x, y);
}

void draw_kept_layers(u16* surface, const rle_sprite8* layer1, const palette16* palette1, const rle_sprite8* layer2,
                      const palette16* palette2, i32 x, i32 y) {
    const rle_sprite8* const layers[2] = {layer1, layer2};
    const palette16* const palettes[2] = {palette1, palette2};
    const row_picture* picture = nullptr;
    if (keep_pictures && (layer1 != nullptr || layer2 != nullptr)) {
        sprite_key key = blank_key();
        for (i32 k = 0; k < 2; ++k) {
            key.layers[k] = layers[k];
            key.palettes[k] = layers[k] != nullptr ? palettes[k] : nullptr;
        }
        key.tint = global_tint;
        picture = kept_sprite(key, [&] { return build_layers(layers, palettes); });
    }
    if (picture != nullptr) {
        draw_row_picture(surface, picture, x, y);
        return;
    }
    for (i32 k = 0; k < 2; ++k)
        if (layers[k] != nullptr) draw_sprite8(surface, layers[k], palettes[k], x, y);
}

void draw_kept_lit_tile(u16* surface, const rle_sprite8* layer1, const u8* palette1, const rle_sprite8* layer2,
                        const u8* palette2, const u8* mask, i32 x, i32 y) {
    const row_picture* picture = nullptr;
    if (keep_pictures) {
        sprite_key key = blank_key();
        key.layers[0] = layer1;
        key.layers[1] = layer2;
        key.palettes[0] = layer1 != nullptr ? palette1 : nullptr;
        key.palettes[1] = layer2 != nullptr ? palette2 : nullptr;
        key.mask = mask;
        key.rows[0] = tint_rows.blue;
        key.rows[1] = tint_rows.green;
        key.rows[2] = tint_rows.red;
        key.tint = tile_light_prepared.tint;
        key.red_level = tile_light_prepared.red_level;
        key.green_level = tile_light_prepared.green_level;
        key.lit = 1;
        picture = kept_sprite(key, [&] {
            return build_lit_tile(build_buffer, sizeof build_buffer, layer1, palette1, layer2, palette2, mask);
        });
    }
    if (picture != nullptr)
        draw_row_picture(surface, picture, x, y);
    else
        draw_lit_tile(surface, layer1, palette1, layer2, palette2, mask, x, y);
}
