#pragma once
// Word wrapping of the interface's long texts: a text is cut into lines at the
// ends of its words so that no line reaches the given width.
#include "base/types.h"

struct glyph_font;

constexpr i32 wrapped_line_height = 15;
// The room a word is copied into, its closing zero included; a longer word is
// taken in pieces.
constexpr i32 word_buffer_size = 128;
// The room a line drawn at once is built in; a line queued for the frame is
// kept within a queued text's room (text_slot_size).
constexpr i32 line_buffer_size = 512;

// Copies the next word of `src` (its bytes above 32, taken as unsigned, so
// the code-page-866 letters belong to it) with the one byte that ends it into
// `dst` (word_buffer_size bytes), closes it with 0 and returns its length; 0
// at the end of the text.
i32 next_word(char* dst, const char* src);
// Lays the text out from (x, *y), a line every 15 pixels: a line is put out
// when the next word would make it reach `width`. Direct 0 queues each line
// as a text request clipped from (x, line's y) to the screen's corner, direct
// 1 draws it into the frame at once. A line is also put out early when the
// next word would overfill its room. Stores and returns the y below the last
// line.
i32 queue_wrapped_text(const char* text, const glyph_font* font, i32 x, i32* y, i32 width, i32 direct);
// The same, drawn into the frame at once.
i32 draw_wrapped_text(const char* text, const glyph_font* font, i32 x, i32* y, i32 width);
