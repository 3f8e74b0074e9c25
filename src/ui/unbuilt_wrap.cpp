#include "ui/word_wrap.h"

#include "gfx/draw_requests.h"

// TODO(unbuilt): break the text at word ends into lines narrower than `width`, 15 pixels apart, and queue or draw each. Until then the text is queued as one line.
i32 queue_wrapped_text(const char* text, const glyph_font* font, i32 x, i32* y, i32, i32) {
    queue_text(text, font, x, *y, x, *y, 1023, 767);
    *y += 15;
    return *y;
}
