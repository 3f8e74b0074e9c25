/*
 * Draws test pictures as index grids with picture_builder, then encodes them as sprites or turns
 * them into span masks. fill_tile_light_masks writes the game's tile light mask array directly
 * instead of returning bytes.
 */
#include "support/scene_pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/game_data.h"
#include "support/span_sprites.h"

namespace scene_pictures {

namespace pb = picture_builder;

pb::grid ellipse(i32 w, i32 h, i32 base, bool holes) {
    pb::grid g(static_cast<size_t>(h), std::vector<int>(static_cast<size_t>(w), pb::clear));
    for (i32 y = 0; y < h; ++y)
        for (i32 x = 0; x < w; ++x) {
            // Coordinates are scaled so the ellipse becomes the unit circle. Pixels outside it
            // stay clear, and with `holes` so does every pixel where (x/3 + y/5) % 4 is 0.
            const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
            if (dx * dx + dy * dy > 1.0 || (holes && (x / 3 + y / 5) % 4 == 0)) continue;
            // The index steps every 4 pixels along a row and cycles through 16 values, so each row
            // splits into many runs.
            g[y][x] = base + (x / 4 + y / 8) % 16;
        }
    return g;
}

std::vector<u8> ellipse8(i32 w, i32 h, i32 base, bool holes) { return pb::encode(ellipse(w, h, base, holes), 1); }

std::vector<u8> ellipse_mask(i32 w, i32 h) {
    span_sprites::rows rows;
    for (const auto& row : ellipse(w, h, 1)) {
        std::string r;
        for (int v : row) r += v == pb::clear ? '.' : 'x';
        rows.push_back(r);
    }
    return span_sprites::mask(rows);
}

std::vector<u8> diamond_tile(bool tufts, bool black) {
    pb::grid g(64, std::vector<int>(114, pb::clear));
    for (i32 y = 0; y < 64; ++y) {
        // The half-width grows from 1 at y = 0 (1 * 58 / 32) to 58 at y = 31, then shrinks back to
        // 1 at y = 63. Columns 57 - half to 57 + half are clipped to 0..113.
        const i32 half = (y < 32 ? y + 1 : 64 - y) * 58 / 32;
        for (i32 x = std::max(0, 57 - half); x < std::min(114, 57 + half); ++x)
            if (!tufts || (x / 6 + y / 4) % 3 == 0) g[y][x] = black && (x + y) % 40 == 0 ? 0 : 20 + (x + y) % 30;
    }
    return pb::encode(g, 1);
}

void fill_tile_light_masks() {
    for (i32 m = 0; m < tile_light_mask_count; ++m)
        for (i32 y = 0; y < 64; ++y)
            for (i32 x = 0; x < 114; ++x) {
                // The vertical offset is stretched by 1.8 so the ellipse reaches the tile's edges
                // (57 across, about 32 down). Brightness is (m + 8) * (1 - d), so mask m peaks
                // near m + 8 at the centre and is 0 outside.
                const double d = std::hypot(x - 57.0, (y - 32.0) * 1.8) / 57.0;
                tile_light_masks[m][y * 114 + x] = static_cast<u8>(d < 1.0 ? (m + 8) * (1.0 - d) : 0);
            }
}

}  // namespace scene_pictures
