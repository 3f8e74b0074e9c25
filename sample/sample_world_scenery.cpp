// The scenery behind the sample world's screens.
#include <algorithm>
#include <cmath>

#include "gfx/fonts.h"
#include "base/cp866.h"
#include "sample/sample_world_parts.h"

namespace sample_world {
namespace {

constexpr int horizon = 500;

// Height of a hill line at column x: a base row with two waves on it.
int hill_row(int x, int base, double a1, double f1, double p1, double a2, double f2, double p2) {
    // Two sine waves are summed onto the base row; for the far line the offset stays within 28 +
    // 12 = 40 rows of 470.
    return base + static_cast<int>(a1 * std::sin(x * f1 + p1) + a2 * std::sin(x * f2 + p2));
}

void paint_sky(canvas& c) {
    // The sky fades down to the horizon row, and everything below it takes the horizon's colour so
    // that no black shows under the hills.
    vertical_gradient(c, 0, 0, screen_w - 1, horizon, rgb(4, 7, 18), rgb(28, 18, 11));
    fill_rect(c, 0, horizon + 1, screen_w - 1, screen_h - 1, rgb(28, 18, 11));
    // The sun low over the hills, with a soft glow around it.
    for (int r = 90; r > 40; r -= 10) {
        // Rings are painted from radius 90 inward, so pixels near the sun are mixed again on each
        // pass with a rising weight, and the glow brightens toward the disc.
        const int glow = (90 - r) / 10 + 1;
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x) {
                const int px = 740 + x, py = 440 + y;
                if (x * x + y * y > r * r || !c.inside(px, py)) continue;
                c.set(px, py, mix(static_cast<u16>(c.get(px, py)), rgb(31, 26, 14), glow, 12));
            }
    }
    fill_disc(c, 740, 440, 38, rgb(31, 28, 18));
}

void paint_hills(canvas& c) {
    for (int x = 0; x < screen_w; ++x) {
        // Each column paints the far hill first and the near one over it, both reaching the
        // screen's bottom, so the near hill hides the far one below its line.
        const int far = hill_row(x, 470, 28, 0.0081, 1.0, 12, 0.0230, 0.3);
        const int near = hill_row(x, 575, 38, 0.0052, 2.5, 10, 0.0310, 0.7);
        vertical_gradient(c, x, far, x, far + 60, rgb(12, 9, 17), rgb(6, 5, 11));
        fill_rect(c, x, far + 61, x, screen_h - 1, rgb(6, 5, 11));
        vertical_gradient(c, x, near, x, near + 190, rgb(5, 11, 4), rgb(1, 3, 1));
        fill_rect(c, x, near + 191, x, screen_h - 1, rgb(1, 3, 1));
    }
}

}  // namespace

canvas landscape(int dusk) {
    canvas c(screen_w, screen_h, black);
    paint_sky(c);
    paint_hills(c);
    // A dusk of 0 or less leaves the landscape undarkened.
    if (dusk > 0) shade_rect(c, 0, 0, screen_w - 1, screen_h - 1, black, dusk, 8);
    return c;
}

void draw_title(canvas& c, int y, int scale) {
    static constexpr auto name = "Хедран"_cp866;
    canvas letters(label_width(&font_white, name, scale), 18 * scale);
    draw_label(letters, &font_white, 0, 0, name, scale);
    const int x = (screen_w - letters.width) / 2;
    for (int r = 0; r < letters.height; ++r)
        for (int k = 0; k < letters.width; ++k) {
            // The shadow lies scale pixels right and down and only darkens letter pixels that fall
            // on a non-clear background; the letters are pasted over it afterwards.
            const int sx = x + k + scale, sy = y + r + scale;
            if (letters.get(k, r) != clear && c.get(sx, sy) != clear)
                c.set(sx, sy, mix(static_cast<u16>(c.get(sx, sy)), black, 2, 3));
        }
    paste(c, letters, x, y);
}

void draw_panel(canvas& c, int x0, int y0, int x1, int y1) {
    shade_rect(c, x0, y0, x1, y1, black, 3, 4);
    outline_rect(c, x0, y0, x1, y1, panel_dark);
    // The gold outline is two pixels wide (rows 1 and 2), which is why the inner dark line starts
    // at an inset of 3.
    outline_rect(c, x0 + 1, y0 + 1, x1 - 1, y1 - 1, gold, 2);
    outline_rect(c, x0 + 3, y0 + 3, x1 - 3, y1 - 3, panel_dark);
}

void draw_box(canvas& c, int x0, int y0, int x1, int y1) {
    fill_rect(c, x0, y0, x1, y1, box_inside);
    outline_rect(c, x0, y0, x1, y1, rgb(17, 13, 7));
    outline_rect(c, x0 + 1, y0 + 1, x1 - 1, y1 - 1, panel_dark);
}

}  // namespace sample_world
