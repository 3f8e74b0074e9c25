// What the art's pictures share besides the renderer: ramp palettes, value
// noise, and canvases of rendered shapes made into outlined, cut and
// encoded pictures and shadow masks.
#include "support/fast_in_debug.h"

#include <algorithm>
#include <cmath>

#include "sample/sample_world_art.h"

namespace sample_world::art {

// ---------------------------------------------------------------- palettes

palette ramp_palette(const std::vector<u16>& bases) {
    // Ramps past the end of `bases`, or past ramp_count, are left as the zeroed entries of `p`.
    palette p{};
    for (std::size_t r = 0; r < bases.size() && r < ramp_count; ++r) {
        const u16 base = bases[r];
        // Each ramp runs between two ends made from its base colour: one mixed toward black and
        // one mixed toward a warm near-white.
        const u16 dark = mix(base, rgb(0, 0, 0), 4, 5);
        const u16 pale = mix(base, rgb(31, 31, 28), 3, 5);
        // Shades up to base_shade climb from the dark end to the base colour, and shades above it
        // climb from the base toward the pale end, with that upper stretch divided into 15 -
        // base_shade steps.
        for (int s = 0; s < shade_count; ++s)
            p[index_of(static_cast<int>(r), s)] =
                s <= base_shade ? mix(dark, base, s, base_shade) : mix(base, pale, s - base_shade, 15 - base_shade);
    }
    return p;
}

std::array<u16, 256> to_565(const palette& colours) {
    std::array<u16, 256> out{};
    for (int i = 0; i < 256; ++i)
        out[i] = static_cast<u16>(((colours[i] << 1) & 0xFFC0) | (colours[i] & 0x1F));
    return out;
}

// ---------------------------------------------------------------- noise

double hash01(int x, int y, int seed) {
    // The arithmetic is unsigned, so overflow wraps and the same (x, y, seed) always gives the
    // same value.
    u32 h = static_cast<u32>(x) * 374761393u + static_cast<u32>(y) * 668265263u + static_cast<u32>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Only the low 24 bits are kept and divided by 2^24, so the result lies in [0, 1).
    return (h & 0xFFFFFF) / 16777216.0;
}

double smooth_noise(double x, double y, double cell, int seed, int period) {
    const double fx = x / cell, fy = y / cell;
    // floor is used here rather than truncation so that negative coordinates fall into the cell
    // below them. For example, fx = -0.5 gives x0 = -1 and tx = 0.5.
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const double tx = fx - x0, ty = fy - y0;
    // With a period, the corner lattice repeats every period / cell cells, so the noise tiles. For
    // example, period 100 with cell 2.5 wraps every 40 corners.
    const int wrap = period > 0 ? static_cast<int>(std::lround(period / cell)) : 0;
    auto corner = [&](int cx, int cy) {
        // The double modulo keeps negative corners inside [0, wrap). For example, -1 with wrap 40
        // becomes 39.
        if (wrap > 0) cx = ((cx % wrap) + wrap) % wrap, cy = ((cy % wrap) + wrap) % wrap;
        return hash01(cx, cy, seed);
    };
    // The curve 3t² - 2t³ has zero slope at both cell edges, so the bilinear blend shows no
    // creases along the lattice lines.
    auto ease = [](double t) { return t * t * (3 - 2 * t); };
    const double top = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * ease(tx);
    const double bottom = corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * ease(tx);
    return top + (bottom - top) * ease(ty);
}

// ---------------------------------------------------------------- canvases

canvas model_picture(const std::vector<shape>& shapes, int w, int h, int foot_x, int foot_y) {
    render r(w, h);
    draw_shapes(r, shapes, {static_cast<double>(foot_x), static_cast<double>(foot_y)});
    canvas c = layer_canvas(r);
    // The outline is added after the layers are flattened, so it rings the whole model rather than
    // each layer.
    outline(c);
    return c;
}

canvas model_shadow(const std::vector<shape>& shapes, int w, int h, int foot_x, int foot_y) {
    return mask_canvas(w, h, shadow_of(w, h, shapes, {static_cast<double>(foot_x), static_cast<double>(foot_y)}));
}

canvas in_front(const render& part, const render& base, int dx, int dy) {
    canvas c(part.width, part.height);
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x) {
            const std::size_t i = part.at(x, y);
            if (part.index[i] < 0) continue;
            // A part pixel is hidden when the base pixel at the shifted spot is opaque and its
            // depth is no greater than the part's. Ties go to the base.
            const bool covered = base.inside(x + dx, y + dy) && base.index[base.at(x + dx, y + dy)] >= 0 &&
                                 base.depth[base.at(x + dx, y + dy)] <= part.depth[i];
            if (!covered) c.pixels[i] = part.index[i];
        }
    return c;
}

// A negative layer takes the opaque pixels of every layer.
canvas layer_canvas(const render& r, int layer) {
    canvas c(r.width, r.height);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            if (r.index[r.at(x, y)] >= 0 && (layer < 0 || r.layer[r.at(x, y)] == layer))
                c.set(x, y, r.index[r.at(x, y)]);
    return c;
}

void outline(canvas& c, const canvas* keep_clear) {
    const auto box = opaque_bounds(c);
    if (box[0] < 0) return;
    // Neighbours are read from this copy, so outline pixels set during the scan do not spread into
    // further rings.
    const canvas before = c;
    const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
    // The scan covers the opaque box grown by one pixel on each side, clipped to the canvas, since
    // only those pixels can touch an opaque one.
    for (int y = std::max(0, box[1] - 1); y <= std::min(c.height - 1, box[3] + 1); ++y)
        for (int x = std::max(0, box[0] - 1); x <= std::min(c.width - 1, box[2] + 1); ++x) {
            if (before.pixels[static_cast<std::size_t>(y) * c.width + x] != clear) continue;
            if (keep_clear && keep_clear->get(x, y) != clear) continue;
            for (int k = 0; k < 4; ++k)
                if (const int n = before.get(x + dx[k], y + dy[k]); n != clear) {
                    // The outline pixel takes shade 1 of the first opaque neighbour's ramp, trying
                    // right, left, below and above in that order.
                    c.set(x, y, index_of(n / shade_count, 1));
                    break;
                }
        }
}

canvas mask_canvas(int w, int h, const std::vector<bool>& covered) {
    canvas c(w, h);
    // `covered` is read in row order with one entry per pixel, so it must hold at most w * h
    // entries.
    for (std::size_t i = 0; i < covered.size(); ++i)
        if (covered[i]) c.pixels[i] = 0;
    return c;
}

objects_res::frame_art posed_frame(const std::vector<shape>& shapes) {
    objects_res::frame_art frame;
    auto cut = [&](bool shadows, std::vector<u8>& out, i16& dx, i16& dy) {
        const auto [x0, y0, x1, y1] = shapes_bounds(shapes, shadows);
        // The canvas leaves a 2-pixel margin around the shapes' bounds. For example, x0 = -10 and
        // x1 = 20 give foot_x = 12 and w = 35.
        const int foot_x = 2 - x0, foot_y = 2 - y0, w = x1 - x0 + 5, h = y1 - y0 + 5;
        const canvas c = shadows ? model_shadow(shapes, w, h, foot_x, foot_y) : model_picture(shapes, w, h, foot_x, foot_y);
        const auto box = opaque_bounds(c);
        // An empty cut leaves its bytes and offsets as they were.
        if (box[0] < 0) return;
        out = encode_part(c, box, shadows ? 0 : 1);
        // The offsets are from the foot to the trimmed picture's top-left. In the example above,
        // box[0] = 3 gives dx = -9.
        dx = static_cast<i16>(box[0] - foot_x), dy = static_cast<i16>(box[1] - foot_y);
    };
    cut(false, frame.picture, frame.dx, frame.dy);
    cut(true, frame.shadow, frame.shadow_dx, frame.shadow_dy);
    return frame;
}

bytes encode_mask(const canvas& c) { return encode_part(c, {0, 0, c.width - 1, c.height - 1}, 0); }

bytes encode_part(const canvas& c, const std::array<int, 4>& box, int pixel_bytes, int lead) {
    const int* first = c.pixels.data() + static_cast<std::ptrdiff_t>(box[1]) * c.width + box[0];
    // Passing c.width as the row stride lets the builder skip the columns outside the box.
    return picture_builder::encode(first, box[2] - box[0] + 1, box[3] - box[1] + 1, c.width, pixel_bytes, lead);
}

std::array<int, 4> opaque_bounds(const canvas& c) {
    std::array<int, 4> b = {c.width, c.height, -1, -1};
    const int* p = c.pixels.data();
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x, ++p)
            if (*p != clear) {
                if (x < b[0]) b[0] = x;
                if (x > b[2]) b[2] = x;
                if (y < b[1]) b[1] = y;
                // Rows are scanned in increasing order, so the last opaque row found is always the
                // lowest.
                b[3] = y;
            }
    if (b[2] < 0) return {-1, -1, -1, -1};
    return b;
}

canvas crop(const canvas& c, int x0, int y0, int x1, int y1) {
    // Corners are inclusive, and an inverted range gives an empty canvas.
    canvas out(std::max(0, x1 - x0 + 1), std::max(0, y1 - y0 + 1));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.set(x, y, c.get(x0 + x, y0 + y));
    return out;
}

}  // namespace sample_world::art
