#pragma once
// The text requests queued so far, read back for the tests of the screens
// that queue them.
#include <string>
#include <vector>

#include "base/types.h"

struct glyph_font;

namespace test_support {

struct queued_text {
    std::string text;  // code page 866
    const glyph_font* font;
    i32 x, y;
    i32 clip_x0, clip_y0, clip_x1, clip_y1;
};

std::vector<queued_text> queued_texts();
// The texts queued with their left edge at x, in order, joined.
std::string texts_joined_at(i32 x);
// The first text queued at (x, y); null when there is none.
const queued_text* text_at(const std::vector<queued_text>& texts, i32 x, i32 y);

}  // namespace test_support
