#include "ui/word_wrap.h"

#include <cstring>

#include "gfx/draw2d.h"
#include "gfx/draw_requests.h"
#include "gfx/frame_buffer.h"

namespace {

constexpr i32 screen_right = 1023, screen_bottom = 767;

void put_line(const char* line, const glyph_font* font, i32 x, i32 y, i32 direct) {
    if (direct) draw_text(frame_pixels, font, x, y, line);
    else queue_text(line, font, x, y, x, y, screen_right, screen_bottom);
}

}  // namespace

i32 next_word(char* dst, const char* src) {
    constexpr i32 longest = word_buffer_size - 1;
    i32 n = 0;
    while (n < longest && static_cast<u8>(src[n]) > 32) {
        dst[n] = src[n];
        ++n;
    }
    if (n < longest && src[n] != 0) {
        dst[n] = src[n];
        ++n;
    }
    dst[n] = 0;
    return n;
}

i32 queue_wrapped_text(const char* text, const glyph_font* font, i32 x, i32* y, i32 width, i32 direct) {
    // A queued line never holds more than a queued text can carry.
    const i32 room = direct ? line_buffer_size : text_slot_size;
    char line[line_buffer_size];
    char word[word_buffer_size];
    i32 line_length = 0, line_width = 0;
    line[0] = 0;
    for (i32 n = next_word(word, text); n > 0; n = next_word(word, text)) {
        text += n;
        const i32 w = text_width(font, word);
        if (line_width + w >= width || line_length + n >= room) {
            // A word wider than the whole width thus stands on a line of its
            // own, after an empty one when it opens the text.
            put_line(line, font, x, *y, direct);
            *y += wrapped_line_height;
            line_length = line_width = 0;
        }
        std::memcpy(line + line_length, word, static_cast<std::size_t>(n) + 1);
        line_length += n;
        line_width += w;
    }
    if (line_length > 0) {
        put_line(line, font, x, *y, direct);
        *y += wrapped_line_height;
    }
    return *y;
}

i32 draw_wrapped_text(const char* text, const glyph_font* font, i32 x, i32* y, i32 width) {
    return queue_wrapped_text(text, font, x, y, width, 1);
}
